// Benchmark of the finance procedures on the large generated company database (5 000 accounts,
// the busy account with about 20 000 movements): the statement, last year's statement, the
// printed and on-screen aging and the monthly debt of the busy account and of the demo
// customer, the region aging list of a salesman and of every customer, the BA/BS list of every
// customer. Prints the median of each; the statement also against reading the account's
// movements alone on the raw SQLite handle (the yardstick), as a ratio.
//
//   bench_finans [--dosya FILE] [--yeniden] [--tur N]
//   (FILE is kept between runs unless --yeniden)

#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/generator.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace {

using namespace bench;

double olc(int tur, const std::function<int()>& is, int* satir) {
    std::vector<double> sureler;
    for (int i = 0; i < tur; ++i) sureler.push_back(timeMs([&] { *satir = is(); }));
    return median(sureler);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("dosya"), QStringLiteral("Veritabanı dosyası"), QStringLiteral("dosya"),
                 QDir::temp().filePath(QStringLiteral("torvala-bench-buyuk.db"))});
    p.addOption({QStringLiteral("yeniden"), QStringLiteral("Veritabanını yeniden üret")});
    p.addOption({QStringLiteral("tur"), QStringLiteral("Tekrar sayısı"), QStringLiteral("n"), QStringLiteral("7")});
    p.process(app);
    const int tur = std::max(1, p.value(QStringLiteral("tur")).toInt());

    companydb::registerCompanyFunctions();
    Database db;
    buyukVeritabaniAc(db, p.value(QStringLiteral("dosya")), p.isSet(QStringLiteral("yeniden")));
    db.setCommandTimeout(600);
    const QString yogun = companydb::kBusyCustomerCode.toString();
    const QString demo = companydb::kDemoCustomerCode.toString();
    const QString plasiyer = db.query(QStringLiteral("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = :K"),
                                      {{QStringLiteral("K"), demo}})
                                 .first()
                                 .text(0);
    const qint64 hareket = db.query(QStringLiteral("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = :K"), {{QStringLiteral("K"), yogun}})
                               .first()
                               .integer(0);
    out() << "Yoğun cari " << yogun << ": " << hareket << " hareket\n";

    // The yardstick: the busy account's movements read on the raw handle, every column.
    auto* ham = static_cast<sqlite3*>(db.sqliteHandle());
    const QByteArray kod = yogun.toUtf8();
    int satir = 0;
    const double dogrudan = olc(
        tur,
        [&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(ham, "SELECT * FROM TBLCAHAR WHERE CARI_KOD = ?1 ORDER BY TARIH, INCKEYNO", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, kod.constData(), int(kod.size()), SQLITE_STATIC);
            int n = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
                ++n;
            }
            sqlite3_finalize(st);
            return n;
        },
        &satir);
    out() << "Hareketler doğrudan SQLite: " << ms(dogrudan) << " ms (" << satir << " satır)\n";

    const auto cagri = [&](const QString& yordam, const QString& cari) {
        return [&db, yordam, cari] { return db.call(yordam, {{QStringLiteral("@CARIKOD"), cari}}).rows.rowCount(); };
    };
    const auto sorgu = [&](const QString& metin, const QString& ad, const QVariant& deger) {
        return [&db, metin, ad, deger] { return db.query(metin, {{ad, deger}}).rowCount(); };
    };
    struct Is {
        QString ad;
        std::function<int()> is;
    };
    const std::vector<Is> isler = {
        {QStringLiteral("ap_CariHareket (yoğun cari)"), cagri(QStringLiteral("ap_CariHareket"), yogun)},
        {QStringLiteral("ap_CariHareket (demo müşteri)"), cagri(QStringLiteral("ap_CariHareket"), demo)},
        {QStringLiteral("ap_OncekiSeneCariHareket (yoğun cari)"),
         sorgu(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"), QStringLiteral("CARIKOD"), yogun)},
        {QStringLiteral("ap_OncekiSeneCariToplam (yoğun cari)"),
         sorgu(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"), QStringLiteral("CARIKOD"), yogun)},
        {QStringLiteral("ap_GetYaslandirma (yoğun cari)"), cagri(QStringLiteral("ap_GetYaslandirma"), yogun)},
        {QStringLiteral("ap_GetYaslandirmaRNK (demo müşteri)"), cagri(QStringLiteral("ap_GetYaslandirmaRNK"), demo)},
        {QStringLiteral("ap_GetAylikBorc (yoğun cari)"),
         sorgu(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"), QStringLiteral("CARIKOD"), yogun)},
        {QStringLiteral("ap_BolgeYaslandirmaListesi (") + plasiyer + u')',
         sorgu(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"), QStringLiteral("PLASIYERKODU"), plasiyer)},
        {QStringLiteral("ap_BolgeYaslandirmaListesi (tüm müşteriler)"),
         sorgu(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"), QStringLiteral("PLASIYERKODU"), QVariant())},
        {QStringLiteral("ap_BABS (tüm müşteriler)"),
         sorgu(QStringLiteral("EXEC ap_BABS :CARIKOD"), QStringLiteral("CARIKOD"), QVariant())},
    };
    for (const Is& is : isler) {
        const double m = olc(tur, is.is, &satir);
        out() << is.ad << ": " << ms(m) << " ms (" << satir << " satır)";
        if (is.ad.startsWith(QLatin1String("ap_CariHareket (yoğun")))
            out() << ", doğrudan okumanın " << QString::number(m / dogrudan, 'f', 1) << " katı";
        out() << "\n";
        out().flush();
    }
    return 0;
}
