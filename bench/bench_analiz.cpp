// Benchmark of the salesman analyses on the large generated company database (200 000
// products), on a copy of it kept beside it (the shared file is only read), brought up to the
// indexes of this build's schema: every analysis of the current year for the salesman with the
// most account movements this year (the order analysis over the whole year, the brand sales of
// the busy account on the stock page), each through the program's path (TAnaliz: statement,
// parameters, the master and its detail, every row read) and its procedure's body run directly
// on a raw SQLite handle with the same values. Each is run warm (once untimed first); the
// medians are printed with the ratio to the direct run, and whether each stays within 500 ms.
//
//   bench_analiz [--dosya FILE] [--yeniden] [--tur N]
//   (FILE is the shared large database, kept between runs unless --yeniden; the copy is FILE
//   with "-analiz" before its extension, made again when FILE is newer)

#include "analytics/analiz.h"
#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"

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

// The indexes and views of this build's schema that the kept file lacks.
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
        const double t = timeMs([&] { db.exec(m.captured(0)); });
        out() << "Şemaya eklenen: " << m.captured(2) << " (" << ms(t) << " ms)\n";
    }
}

// The procedure a statement calls.
QString yordamAdi(const char* metin) {
    static const QRegularExpression ad(QStringLiteral("(ap_\\w+)"));
    return ad.match(QString::fromUtf8(metin)).captured(1);
}

// A value as the raw handle takes it: dates as the text the program's layer binds.
QVariant hamDeger(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const Secenekler sec = secenekler(3, 7);
    const int turlar = sec.tur;

    if (sec.yeniden || !QFileInfo::exists(sec.dosya)) {
        Database ortak;
        buyukVeritabaniAc(ortak, sec.dosya, sec.yeniden);
    }
    const QFileInfo kaynak(sec.dosya);
    const QString file = kaynak.dir().filePath(kaynak.completeBaseName() + QStringLiteral("-analiz.") + kaynak.suffix());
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
    db.setCommandTimeout(600);
    db.open(ConnectionString::embedded(file, QStringLiteral("bench")));
    semayiTamamla(db);
    companydb::installProcedures(db);

    const QDate bugun = QDate::currentDate();
    const QString yil = QString::number(bugun.year());
    const ResultSet enCok = db.query(QStringLiteral("SELECT PLASIYER_KODU, COUNT(*) FROM TBLCAHAR INDEXED BY IX_TBLCAHAR_PLASIYER "
                                                    "WHERE PLASIYER_KODU >= 'P' AND substr(TARIH, 1, 4) = :Y GROUP BY PLASIYER_KODU "
                                                    "ORDER BY COUNT(*) DESC LIMIT 1"),
                                     {{QStringLiteral("Y"), yil}});
    if (enCok.empty()) {
        out() << "Bu yılın hareketi yok\n";
        return 1;
    }
    const QString plasiyer = enCok.first().text(0);
    out() << "En yoğun plasiyer: " << plasiyer << " (" << enCok.first().integer(1) << " cari hareket, " << yil << "), " << turlar
          << " tur\n";

    TProgramUser u = musteri();
    u.CariKodu = companydb::kBusyCustomerCode.toString();
    u.CariPlasiyerKodu = plasiyer;
    TProperties p;
    TAnaliz analiz(db, u, p, ui);

    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));

    bool tamam = true;
    for (const analiz::Tanim& t : analiz::Tanimlar()) {
        analiz::Secim s;
        s.plasiyer = plasiyer;
        s.bas = t.filtre == analiz::Filtre::Tarih ? QVariant(QDate(bugun.year(), 1, 1)) : QVariant(1);
        s.bit = t.filtre == analiz::Filtre::Tarih ? QVariant(QDate(bugun.year(), 12, 31)) : QVariant(12);
        std::vector<double> program;
        int satir = 0, detay = 0;
        for (int i = 0; i <= turlar; ++i) {
            const double sure = timeMs([&] {
                const analiz::Sonuc r = analiz.Calistir(t, s);
                satir = r.ana.rowCount();
                detay = r.detay.rowCount();
            });
            if (i > 0) program.push_back(sure);
        }
        // The bodies on the raw handle: the master, and the detail when it is read.
        const std::optional<Params> prm = analiz.Parametreler(t, s);
        Params ham;
        for (const auto& [ad, deger] : prm->items()) ham.set(ad, hamDeger(deger));
        DogrudanYordam ana(raw, yordamGovdesi(raw, yordamAdi(t.metin).toUtf8().constData()));
        std::unique_ptr<DogrudanYordam> alt;
        if (t.detayli() && satir > 0)
            alt = std::make_unique<DogrudanYordam>(raw, yordamGovdesi(raw, yordamAdi(t.detayMetni).toUtf8().constData()));
        std::vector<double> dogrudan;
        for (int i = 0; i <= turlar; ++i) {
            const double sure = timeMs([&] {
                ana.calistir(ham);
                if (alt) alt->calistir(ham);
            });
            if (i > 0) dogrudan.push_back(sure);
        }
        const double m = median(program);
        const double d = std::max(median(dogrudan), 0.001);
        const bool icinde = m <= 500;
        tamam = tamam && icinde;
        out() << QString::fromLatin1(t.sayfa).leftJustified(24) << yordamAdi(t.metin).leftJustified(22)
              << QString::number(satir).rightJustified(6) << " satır"
              << (t.detayli() ? QStringLiteral(" + %1 detay").arg(detay) : QString()) << ": " << ms(m) << " ms, gövde " << ms(d)
              << " ms, oran " << QString::number(m / d, 'f', 2) << (icinde ? "" : "  (500 ms AŞILDI)") << "\n";
        out().flush();
    }
    sqlite3_close(raw);
    out() << "Sınır 500 ms: " << (tamam ? "tamam" : "AŞILDI") << "\n";
    out().flush();
    return tamam ? 0 : 2;
}
