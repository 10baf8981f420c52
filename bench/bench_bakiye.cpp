// Benchmark of the open order balances on the large generated company database (200 000
// products), on a copy of it kept beside it (the shared file is only read), brought up to the
// views and indexes of this build's schema:
//  - the balance list of the account with the most open lines ("EXEC ap_MSiparisBak ..." from
//    1900 to 2050, as the search grid's "Cari Bazında Sipariş Bakiyelerini Göster" asks it)
//    through the program's database layer, every row read;
//  - the body of ap_MSiparisBak run on the raw SQLite handle of a second connection;
//  - the same order lines read directly: the account's lines by IX_TBLSIPATRA_CARI, every
//    column, on the raw handle;
//  - for information, the balances of the product with the most open lines over every account
//    (ap_StokMusteriSiparis) and the first screen of the salesman's list of every customer's
//    balances (ap_PlsSiparisBakiye without a salesman).
// Each is run warm (once untimed first); the medians are printed with the ratio to the direct
// read, and whether the balance list stays within 200 ms.
//
//   bench_bakiye [--dosya FILE] [--yeniden] [--tur N]
//   (FILE is the shared large database, kept between runs unless --yeniden; the copy is
//   FILE with "-bakiye" before its extension, made again when FILE is newer)

#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/sqlitefunctions.h"
#include "core/session/programuser.h"
#include "orders/siparisbakiye.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

using namespace bench;

volatile quint64 g_okunan = 0; // what the direct read read, so that reading cannot be left out

// Steps the statement to its end with one text parameter, reading every column; the rows.
qsizetype sonunaKadar(sqlite3_stmt* st, const QString& deger) {
    const QByteArray b = deger.toUtf8();
    sqlite3_bind_text(st, 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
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

// The views and indexes of this build's schema that the kept file lacks (it was built by an
// older build): each such statement of the schema is run on it.
void semayiTamamla(Database& db) {
    QFile f(QStringLiteral(":/companydb/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString sema = QString::fromUtf8(f.readAll());
    static const QRegularExpression ifade(QStringLiteral("^CREATE (VIEW|INDEX) (\\w+)[^;]*;"),
                                          QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    for (auto it = ifade.globalMatch(sema); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = :AD"), {{QStringLiteral("AD"), m.captured(2)}}).empty())
            continue;
        out() << "Şemaya eklenen: " << m.captured(2) << "\n";
        db.exec(m.captured(0));
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const Secenekler sec = secenekler(3, 15);
    const int turlar = sec.tur;

    // The shared file is built when missing, then only copied.
    if (sec.yeniden || !QFileInfo::exists(sec.dosya)) {
        Database ortak;
        buyukVeritabaniAc(ortak, sec.dosya, sec.yeniden);
    }
    const QFileInfo kaynak(sec.dosya);
    const QString file = kaynak.dir().filePath(kaynak.completeBaseName() + QStringLiteral("-bakiye.") + kaynak.suffix());
    if (!QFileInfo::exists(file) || QFileInfo(file).lastModified() < kaynak.lastModified()) {
        QFile::remove(file);
        if (!QFile::copy(sec.dosya, file)) {
            out() << "Kopyalanamadı: " << file << "\n";
            return 1;
        }
    }

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    db.open(ConnectionString::embedded(file, QStringLiteral("bench")));
    semayiTamamla(db);
    companydb::installProcedures(db);

    const ResultSet enCok = db.query(QStringLiteral(
        "SELECT STHAR_ACIKLAMA, COUNT(*) FROM VW_SIPARISBAKIYE GROUP BY STHAR_ACIKLAMA ORDER BY COUNT(*) DESC, STHAR_ACIKLAMA LIMIT 1"));
    if (enCok.empty()) {
        out() << "Açık sipariş satırı yok\n";
        return 1;
    }
    const QString cari = enCok.first().text(0);
    TProgramUser u = musteri();
    u.CariKodu = cari;
    out() << "En çok açık satırı olan cari: " << cari << " (" << enCok.first().integer(1) << " satır), " << turlar << " tur\n";

    // The list through the program's database layer.
    TSiparisBakiye bakiye(db, u, ui);
    std::vector<double> liste;
    int satir = 0;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] { satir = bakiye.TumBakiyeler().rowCount(); });
        if (i > 0) liste.push_back(t);
    }

    // The product with the most open lines over every account, and the salesman's first screen.
    const QString stok = db.query(QStringLiteral("SELECT STOK_KODU FROM VW_SIPARISBAKIYE GROUP BY STOK_KODU "
                                                 "ORDER BY COUNT(*) DESC, STOK_KODU LIMIT 1"))
                             .first()
                             .text(0);
    std::vector<double> stokListe;
    int stokSatir = 0;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] { stokSatir = bakiye.StokBakiyeleri(stok).rowCount(); });
        if (i > 0) stokListe.push_back(t);
    }
    std::vector<double> plasiyerIlk;
    for (int i = 0; i <= std::min(turlar, 5); ++i) {
        const double t = timeMs([&] {
            std::unique_ptr<ResultStream> akis = bakiye.PlasiyerBakiyeleri();
            ResultSet ilk(akis->columns());
            akis->fetch(ilk, 64);
        });
        if (i > 0) plasiyerIlk.push_back(t);
    }

    // The procedure's body and the direct read on a raw handle of their own.
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    DogrudanYordam govde(raw, yordamGovdesi(raw, "ap_MSiparisBak"));
    const Params prm{{QStringLiteral("CARKODS"), cari},
                     {QStringLiteral("ILKTARIH"), QStringLiteral("1900-01-01 00:00:00")},
                     {QStringLiteral("SONTARIH"), QStringLiteral("2050-12-31 00:00:00")}};
    std::vector<double> dogrudan;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] { govde.calistir(prm); });
        if (i > 0) dogrudan.push_back(t);
    }
    sqlite3_stmt* ciplak = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT * FROM TBLSIPATRA WHERE STHAR_ACIKLAMA = ?1 AND STHAR_HTUR = 'H' AND STHAR_GCKOD = 'C' "
                       "AND STHAR_GCMIK > FIRMA_DOVTUT",
                       -1, &ciplak, nullptr);
    std::vector<double> yalin;
    qsizetype yalinSatir = 0;
    for (int i = 0; i <= turlar; ++i) {
        const double t = timeMs([&] { yalinSatir = sonunaKadar(ciplak, cari); });
        if (i > 0) yalin.push_back(t);
    }
    sqlite3_finalize(ciplak);
    sqlite3_close(raw);

    const double y = std::max(median(yalin), 0.001);
    const auto ms2 = [](double v) { return QString::number(v, 'f', 2); };
    out() << "Satırlar: liste " << satir << ", doğrudan okuma " << yalinSatir << "\n";
    out() << "ap_MSiparisBak (programın veritabanı katmanı): " << ms2(median(liste)) << " ms  (doğrudan okumanın "
          << QString::number(median(liste) / y, 'f', 0) << " katı)\n";
    out() << "ap_MSiparisBak gövdesi (ham bağlantı): " << ms2(median(dogrudan)) << " ms  (doğrudan okumanın "
          << QString::number(median(dogrudan) / y, 'f', 0) << " katı)\n";
    out() << "Doğrudan okuma (IX_TBLSIPATRA_CARI): " << QString::number(median(yalin), 'f', 3) << " ms\n";
    out() << "ap_StokMusteriSiparis (" << stok << ", " << stokSatir << " satır): " << ms2(median(stokListe)) << " ms\n";
    out() << "ap_PlsSiparisBakiye, tüm cariler, ilk ekran: " << ms2(median(plasiyerIlk)) << " ms\n";
    const bool tamam = median(liste) <= 200;
    out() << "Sınır 200 ms: " << (tamam ? "tamam" : "AŞILDI") << "\n";
    out().flush();
    return tamam ? 0 : 2;
}
