// Benchmark of the equivalents of a product on the large generated company database (200 000
// products), for the demo customer, taking a product of the largest equivalence group:
//  - the equivalents window (TfrmMuadilSiparis) from its creation to its grid holding the group
//    with the buttons of its rows;
//  - the statement the window runs ("EXEC ap_MuadilStok ...") through the program's database
//    layer, every row read;
//  - the body of ap_MuadilStok run on the raw SQLite handle of a second connection;
//  - the bare indexed query for the same rows: the group's cards by IX_STOKSABIT_MUADIL, the
//    same card columns, on the raw handle.
// Each is run warm (once untimed first); the medians are printed with the ratios to the bare
// query, and whether the window stays within 50 ms.
//
//   bench_muadil [--dosya FILE] [--yeniden] [--tur N]
//   (FILE is kept between runs unless --yeniden)

#include "bench/benchortak.h"
#include "catalogue/muadil.h"
#include "catalogue/muadilsiparis.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"

#include <QApplication>
#include <QTableView>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

using namespace bench;

volatile quint64 g_okunan = 0; // what the bare query read, so that reading cannot be left out

// Steps the statement to its end with one integer parameter, reading every column; the rows.
qsizetype sonunaKadar(sqlite3_stmt* st, qint64 deger) {
    sqlite3_bind_int64(st, 1, deger);
    qsizetype n = 0;
    quint64 toplam = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) toplam += quint64(sqlite3_column_bytes(st, c));
        ++n;
    }
    sqlite3_reset(st);
    g_okunan = g_okunan + toplam;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const Secenekler sec = secenekler(3, 15);
    const QString& file = sec.dosya;
    const bool rebuild = sec.yeniden;
    const int turlar = sec.tur;

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild);
    TProperties p;
    TProgramUser u = musteri();

    const ResultSet enBuyuk = db.query(QStringLiteral("SELECT MUADILID, COUNT(*) FROM TB_STOKSABIT WHERE MUADILID <> 0 "
                                                      "GROUP BY MUADILID ORDER BY COUNT(*) DESC, MUADILID LIMIT 1"));
    if (enBuyuk.empty()) {
        out() << "Muadil grubu yok\n";
        return 1;
    }
    const qint64 grup = enBuyuk.first().integer(0);
    const qint64 uye = enBuyuk.first().integer(1);
    out() << "En büyük muadil grubu: " << grup << " (" << uye << " ürün), " << turlar << " tur\n";

    // The window: created, shown, the group read and its rows filled.
    std::vector<double> pencere;
    int satir = 0;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] {
            TfrmMuadilSiparis w(db, u, p, ui);
            w.fMuadilID = QString::number(grup);
            w.show();
            satir = w.model()->rowCount();
            w.hide();
        });
        if (i > 0) pencere.push_back(t);
    }

    // The statement through the program's database layer.
    TMuadil muadil(db, u, p, ui);
    std::vector<double> yordam;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] { satir = std::max(satir, int(muadil.MuadilStok(QString::number(grup)).rowCount())); });
        if (i > 0) yordam.push_back(t);
    }

    // The equivalence upkeep window's first screen: every grouped product, no filter.
    TStokMuadil tanim(db, ui);
    std::vector<double> tanimIlk;
    for (int i = 0; i <= std::min(turlar, 5); ++i) {
        const double t = timeMs([&] { tanim.Bul(QString(), QString(), QString()); });
        if (i > 0) tanimIlk.push_back(t);
    }

    // The procedure's body and the bare indexed query on a raw handle of their own.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    DogrudanYordam govde(raw, yordamGovdesi(raw, "ap_MuadilStok"));
    const Params prm{{QStringLiteral("CARIKOD"), u.CariKodu},
                     {QStringLiteral("MUADILID"), QString::number(grup)},
                     {QStringLiteral("ISPLASIYER"), false}};
    std::vector<double> dogrudan;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] { govde.calistir(prm); });
        if (i > 0) dogrudan.push_back(t);
    }
    sqlite3_stmt* ciplak = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, BR1_PAYDA, BR2_PAYDA, SATIS_FIAT1, KDV_ORANI "
                       "FROM TB_STOKSABIT WHERE MUADILID = ?1 AND MUADILID <> 0 ORDER BY STOK_KODU",
                       -1, &ciplak, nullptr);
    std::vector<double> yalin;
    qsizetype yalinSatir = 0;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] { yalinSatir = sonunaKadar(ciplak, grup); });
        if (i > 0) yalin.push_back(t);
    }
    sqlite3_finalize(ciplak);
    sqlite3_close(raw);

    const double y = std::max(median(yalin), 0.001);
    const auto ms2 = [](double v) { return QString::number(v, 'f', 2); };
    out() << "Satırlar: pencere " << satir << ", yalın sorgu " << yalinSatir << "\n";
    out() << "Muadil penceresi (açılıştan satırlara): " << ms2(median(pencere)) << " ms  (yalın sorgunun "
          << QString::number(median(pencere) / y, 'f', 0) << " katı)\n";
    out() << "ap_MuadilStok (programın veritabanı katmanı): " << ms2(median(yordam)) << " ms  (yalın sorgunun "
          << QString::number(median(yordam) / y, 'f', 0) << " katı)\n";
    out() << "ap_MuadilStok gövdesi (ham bağlantı): " << ms2(median(dogrudan)) << " ms  (yalın sorgunun "
          << QString::number(median(dogrudan) / y, 'f', 0) << " katı)\n";
    out() << "Muadil tanımı, süzgeçsiz ilk ekran (ap_HizliStok): " << ms2(median(tanimIlk)) << " ms\n";
    out() << "Yalın dizinli sorgu: " << QString::number(median(yalin), 'f', 3) << " ms\n";
    const bool tamam = median(pencere) <= 50;
    out() << "Sınır 50 ms: " << (tamam ? "tamam" : "AŞILDI") << "\n";
    out().flush();
    return tamam ? 0 : 2;
}
