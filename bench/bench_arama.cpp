// Benchmark of the catalogue search on a large generated company database (200 000 products,
// or 1 000 000 with --boyut milyon), signed in as the demo customer, the search page shown.
//
// Word and part-number searches: from "Bul" to the first screen of rows painted (and to the
// grid holding its first rows), against the cheapest queries that give the same rows, each
// run warm (once untimed right before the timed run) on a connection of its own and read
// without building any value of the program's own:
//  - the body of ap_Liste stepped for the same first screen of rows;
//  - the bare trigram index: the codes the MATCH gives, in code order;
//  - the plain LIKE over the search texts a user's own tool would run, in code order.
// The ratios of the program to the last two are printed.
//
// The largest main category: "Bul" to the first screen painted, then the grid scrolled page by
// page to the end of the result as a user would drag it (the longest stall of the window and
// the statements run while scrolling are printed), the growth of the resident memory once the
// whole result is in the grid, and again after the same search a second time.
//
//   bench_arama [--dosya FILE] [--boyut buyuk|milyon] [--yeniden] [--tur N]
//   (FILE is kept between runs unless --yeniden)

#include "catalogue/arama.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>

namespace {

using namespace bench;

// Counts the paints of a widget.
class BoyamaSayaci : public QObject {
public:
    int sayi = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++sayi;
        return QObject::eventFilter(o, e);
    }
};

// Memory of the process's own in bytes: its resident anonymous pages (file pages of the
// program and its libraries are not the result's).
qint64 yerlesikBellek() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& satir : f.readAll().split('\n'))
        if (satir.startsWith("RssAnon:")) return satir.mid(8).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

volatile quint64 g_okunan = 0; // what the references read, so that reading cannot be left out

// Steps a statement to its end with its text parameters, reading every column; the rows.
qsizetype sonunaKadar(sqlite3* db, const QByteArray& sql, const QList<QByteArray>& degerler) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        out() << "SQLite: " << sqlite3_errmsg(db) << "\n";
        return -1;
    }
    for (int i = 0; i < degerler.size(); ++i)
        sqlite3_bind_text(st, i + 1, degerler[i].constData(), int(degerler[i].size()), SQLITE_TRANSIENT);
    qsizetype n = 0;
    quint64 toplam = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) toplam += quint64(sqlite3_column_bytes(st, c));
        ++n;
    }
    sqlite3_finalize(st);
    g_okunan = g_okunan + toplam;
    return n;
}

// The words of a search text as the search texts hold them (upper case, plain Latin).
QStringList duzKelimeler(sqlite3* db, const QString& metin) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT af_EngChange(?1)", -1, &st, nullptr);
    const QByteArray m = metin.toUtf8();
    sqlite3_bind_text(st, 1, m.constData(), int(m.size()), SQLITE_TRANSIENT);
    QString duz;
    if (sqlite3_step(st) == SQLITE_ROW) duz = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return duz.split(u' ', Qt::SkipEmptyParts);
}

// The trigram index query of a search text: every word of three or more letters.
QByteArray eslesmeIfadesi(const QStringList& kelimeler) {
    QStringList parcalar;
    for (const QString& k : kelimeler)
        if (k.size() >= 3) parcalar << u'"' + k + u'"';
    return parcalar.join(QStringLiteral(" AND ")).toUtf8();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringList args = app.arguments();
    const auto secenek = [&](const char* ad, const QString& varsayilan) {
        const int i = int(args.indexOf(QLatin1String(ad)));
        return i > 0 && i + 1 < args.size() ? args[i + 1] : varsayilan;
    };
    const bool milyon = secenek("--boyut", QStringLiteral("buyuk")) == QLatin1String("milyon");
    const QString file = secenek("--dosya", milyon ? QStringLiteral("bench-milyon.db") : QStringLiteral("bench-buyuk.db"));
    const bool rebuild = args.contains(QStringLiteral("--yeniden"));
    const int turlar = std::max(3, secenek("--tur", QStringLiteral("9")).toInt());

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild, milyon ? companydb::DemoSize::huge() : companydb::DemoSize::large());

    TProperties p;
    TProgramUser u = musteri();
    AramaSayfasi sayfa(db, p, u, ui);
    sayfa.aramaSekmesiAktif = [] { return true; };
    sayfa.resize(1280, 800);
    sayfa.show();
    QApplication::processEvents();
    auto* edt = sayfa.findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
    auto* bul = sayfa.findChild<QPushButton*>(QStringLiteral("btnBul"));
    auto* cmbAna = sayfa.findChild<QComboBox*>(QStringLiteral("cmbAna"));
    QTableView* grid = sayfa.grid();
    if (!edt || !bul || !cmbAna || !grid) {
        out() << "Arama sayfasının denetimleri bulunamadı\n";
        return 1;
    }
    // The stored layout shows the grid's columns as the program would.
    sayfa.kolonDuzeniniYukle();
    sayfa.filtreListeleriniYukle();

    // "Bul" to the first paint of the grid with the new rows: the click runs the search and
    // fills the model's first screen; the event loop lays the grid out and paints it.
    BoyamaSayaci boyamalar;
    grid->viewport()->installEventFilter(&boyamalar);
    double doluMs = 0; // "Bul" until the grid's model holds the first rows
    auto bulVeBoya = [&] {
        const int once = boyamalar.sayi;
        QElapsedTimer t;
        t.start();
        bul->click();
        doluMs = double(t.nsecsElapsed()) / 1e6;
        for (int i = 0; i < 1000 && boyamalar.sayi == once; ++i) QApplication::processEvents(QEventLoop::AllEvents, 1);
    };

    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    DogrudanYordam dogrudan(raw, yordamGovdesi(raw, "ap_Liste"));
    const QByteArray eslesme =
        "SELECT s.STOK_KODU FROM FT_STOKARAMA f JOIN TB_STOKSABIT s ON s.rowid = f.rowid WHERE FT_STOKARAMA MATCH ?1 "
        "ORDER BY s.STOK_KODU";
    // Every word in the search text, as a user's own tool would ask.
    const auto benzer = [](int kelime) -> QByteArray {
        QByteArray sql = "SELECT STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1 FROM TB_STOKSABIT WHERE 1";
        for (int i = 1; i <= kelime; ++i) sql += " AND ARAMA_METNI LIKE '%' || ?" + QByteArray::number(i) + " || '%'";
        return sql + " ORDER BY STOK_KODU";
    };

    struct Durum {
        QString ad, metin;
    };
    const std::vector<Durum> durumlar = {{QStringLiteral("Yaygın kelime"), QStringLiteral("XENON")},
                                         {QStringLiteral("İki kelime"), QStringLiteral("BALATA CLIO")},
                                         {QStringLiteral("Parça numarası"), QStringLiteral("0986424")},
                                         {QStringLiteral("Sonuçsuz"), QStringLiteral("ZZQXW")}};
    for (const Durum& d : durumlar) {
        AramaKriterleri k;
        k.hizliArama = d.metin;
        const Params params = arama::AramaParametreleri(k, u, p);
        const QStringList kelimeler = duzKelimeler(raw, d.metin);
        const QByteArray ifade = eslesmeIfadesi(kelimeler);
        QList<QByteArray> desenler;
        for (const QString& w : kelimeler) desenler << w.toUtf8();
        const QByteArray benzerSql = benzer(int(desenler.size()));
        std::vector<double> ekran, dolu, govde, mac, like;
        qsizetype ilkSatir = 0, macSatir = 0, likeSatir = 0;
        edt->setText(d.metin);
        bulVeBoya(); // warm-up: statements prepared, pages read once
        for (int i = 0; i < turlar; ++i) {
            sayfa.temizle();
            QApplication::processEvents();
            edt->setText(d.metin);
            ekran.push_back(timeMs(bulVeBoya));
            dolu.push_back(doluMs);
            ilkSatir = sayfa.model()->rowCount();
            sayfa.model()->okumayiBirak();
            dogrudan.calistir(params, ilkSatir);
            govde.push_back(timeMs([&] { dogrudan.calistir(params, ilkSatir); }));
            if (!ifade.isEmpty()) {
                sonunaKadar(raw, eslesme, {ifade});
                mac.push_back(timeMs([&] { macSatir = sonunaKadar(raw, eslesme, {ifade}); }));
            }
            sonunaKadar(raw, benzerSql, desenler);
            like.push_back(timeMs([&] { likeSatir = sonunaKadar(raw, benzerSql, desenler); }));
        }
        const double e = median(ekran);
        out() << d.ad << " \"" << d.metin << "\": ilk ekran " << ilkSatir << " satır; Bul → boyanmış ilk ekran " << ms(e)
              << " ms (satırları tutan tablo " << ms(median(dolu)) << " ms; hedef ≤ 30 ms)\n";
        out() << "    kaynaklar (sıcak): ap_Liste gövdesi aynı " << ilkSatir << " satır " << ms(median(govde)) << " ms";
        if (!mac.empty())
            out() << "; trigram MATCH → sıralı kodlar (" << macSatir << ") " << ms(median(mac)) << " ms, oran "
                  << QString::number(e / std::max(0.001, median(mac)), 'f', 2);
        out() << "; düz LIKE (" << likeSatir << ") " << ms(median(like)) << " ms, oran "
              << QString::number(e / std::max(0.001, median(like)), 'f', 2) << "\n";
        out().flush();
    }

    // The largest main category.
    sayfa.temizle();
    QApplication::processEvents();
    int enBuyuk = -1;
    qint64 enBuyukSayi = 0;
    for (int i = 1; i < cmbAna->count(); ++i) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM TB_STOKSABIT WHERE KOD_1 LIKE ?1", -1, &st, nullptr);
        const QByteArray desen = QString(cmbAna->itemData(i).toString() + QLatin1Char('%')).toUtf8();
        sqlite3_bind_text(st, 1, desen.constData(), int(desen.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int64(st, 0) > enBuyukSayi) {
            enBuyukSayi = sqlite3_column_int64(st, 0);
            enBuyuk = i;
        }
        sqlite3_finalize(st);
    }
    if (enBuyuk < 0) {
        out() << "Ana kategori listesi boş\n";
        return 1;
    }
    // Clearing the page clears the category too: it is chosen again for every search.
    const auto kategoriyiSec = [&] {
        sayfa.temizle();
        QApplication::processEvents();
        cmbAna->setCurrentIndex(enBuyuk);
        edt->clear();
    };
    kategoriyiSec();
    bulVeBoya(); // warm-up
    std::vector<double> ilkEkran;
    int ilkSatir = 0;
    for (int i = 0; i < turlar; ++i) {
        kategoriyiSec();
        ilkEkran.push_back(timeMs(bulVeBoya));
        ilkSatir = sayfa.model()->rowCount();
    }
    // The longest single fetch of 64 rows over the whole result, on the program's own stream.
    {
        kategoriyiSec();
        const AramaKriterleri kk = sayfa.kriterler();
        auto st = db.stream(arama::AramaMetni(false), arama::AramaParametreleri(kk, u, p));
        ResultSet rs(st->columns());
        double enUzunOkuma = 0;
        int nerede = 0;
        while (!st->atEnd()) {
            const int once = rs.rowCount();
            const double t = timeMs([&] { st->fetch(rs, 64); });
            if (t > enUzunOkuma) { enUzunOkuma = t; nerede = once; }
        }
        out() << "  okuma: " << rs.rowCount() << " satır 64'er okunurken en uzun okuma " << ms(enUzunOkuma) << " ms ("
              << nerede << ". satırdan sonra)\n";
        // The rows of that stretch one by one: which row costs what.
        auto tek = db.stream(arama::AramaMetni(false), arama::AramaParametreleri(kk, u, p));
        ResultSet ts(tek->columns());
        while (ts.rowCount() < nerede && !tek->atEnd()) tek->fetch(ts, std::min(1024, nerede - ts.rowCount()));
        for (int i = 0; i < 64 && !tek->atEnd(); ++i) {
            const double t = timeMs([&] { tek->fetch(ts, 1); });
            if (t > 5) out() << "    satır " << ts.rowCount() - 1 << " " << ts.value(ts.rowCount() - 1, QStringLiteral("STOK_KODU")).toString() << ": " << ms(t) << " ms\n";
        }
    }
    kategoriyiSec();
    const qint64 bellekOnce = yerlesikBellek();
    bulVeBoya();
    const qint64 ifadeOnce = db.statementCount();
    // Dragged page by page to the end: each step moves one page and lets the window paint;
    // the grid reads the rows it reaches, the rest arrives while it is idle.
    QScrollBar* kaydirma = grid->verticalScrollBar();
    int adim = 0;
    double enUzun = 0;
    const double kaydirmaSuresi = timeMs([&] {
        while (sayfa.model()->okunuyor() || kaydirma->value() < kaydirma->maximum()) {
            const double sure = timeMs([&] {
                kaydirma->setValue(std::min(kaydirma->maximum(), kaydirma->value() + kaydirma->pageStep()));
                grid->viewport()->repaint();
                QApplication::processEvents();
            });
            enUzun = std::max(enUzun, sure);
            ++adim;
        }
    });
    const qint64 ifadeSonra = db.statementCount();
    const qint64 bellekBir = yerlesikBellek();
    const int satirlar = sayfa.model()->rowCount();
    // The same search again, read to its end: the old result goes before the new one grows.
    bulVeBoya();
    sayfa.model()->tumunuOku();
    const qint64 bellekIki = yerlesikBellek();
    out() << "Ana kategori \"" << cmbAna->itemText(enBuyuk).trimmed() << "\" (" << cmbAna->itemData(enBuyuk).toString()
          << "%, " << enBuyukSayi << " ürün): Bul → boyanmış ilk ekran (" << ilkSatir << " satır) " << ms(median(ilkEkran))
          << " ms (hedef ≤ 50 ms)\n";
    out() << "  sonuna kadar kaydırma: " << satirlar << " satır, " << adim << " adım, " << ms(kaydirmaSuresi)
          << " ms; en uzun duraklama " << ms(enUzun) << " ms (hedef ≤ 50 ms); kaydırırken çalışan ifade "
          << (ifadeSonra - ifadeOnce) << "\n";
    out() << "  yerleşik bellek artışı: sonucun tamamı " << ms(double(bellekBir - bellekOnce) / 1048576.0)
          << " MB, aynı arama ikinci kez " << ms(double(bellekIki - bellekOnce) / 1048576.0) << " MB (hedef ≤ 100 MB)\n";
    sqlite3_close(raw);
    return 0;
}
