// Benchmark of the catalogue quick search on the large generated company database
// (200 000 products), signed in as the demo customer:
//  - a common word (several hundred hits) and a part number: from "Bul" on the search page to
//    the grid holding the rows (search, log row, model, current row, information panel), and on
//    to the grid painted once by the event loop (the paints per search are printed), against the body of ap_Liste run statement by statement on the
//    raw SQLite handle of a second connection (same functions, same parameter values, every
//    column of every row read). Prints both medians and their ratio, and where the page's time
//    goes: Database::query alone, TArama::ara (query and search log row), fitting the columns
//    and painting the grid;
//  - the largest main category (a result of tens of thousands of rows): the grid is scrolled
//    from top to bottom and the statements run while scrolling are counted; the growth of the
//    resident memory of the process is printed.
//
//   bench_arama [--dosya FILE] [--yeniden] [--tur N]   (FILE is kept between runs unless --yeniden)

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

// Resident memory of the process in bytes.
qint64 yerlesikBellek() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> alanlar = f.readAll().split(' ');
    return alanlar.size() > 1 ? alanlar[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringList args = app.arguments();
    QString file = QStringLiteral("bench-buyuk.db");
    const int fi = int(args.indexOf(QStringLiteral("--dosya")));
    if (fi > 0 && fi + 1 < args.size()) file = args[fi + 1];
    const bool rebuild = args.contains(QStringLiteral("--yeniden"));
    int turlar = 9;
    const int ti = int(args.indexOf(QStringLiteral("--tur")));
    if (ti > 0 && ti + 1 < args.size()) turlar = std::max(3, args[ti + 1].toInt());

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    buyukVeritabaniAc(db, file, rebuild);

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

    // "Bul" to a painted grid holding the rows: the click runs the search and fills the model;
    // the event loop then lays the grid out and paints it, once, as it does for the user.
    BoyamaSayaci boyamalar;
    grid->viewport()->installEventFilter(&boyamalar);
    double doluMs = 0; // the last search: "Bul" until the grid's model holds the rows
    auto sayfadaAra = [&](const QString& metin) {
        edt->setText(metin);
        const int once = boyamalar.sayi;
        QElapsedTimer t;
        t.start();
        bul->click();
        doluMs = double(t.nsecsElapsed()) / 1e6;
        for (int i = 0; i < 1000 && boyamalar.sayi == once; ++i) QApplication::processEvents();
        return sayfa.model()->rowCount();
    };

    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    DogrudanYordam dogrudan(raw, yordamGovdesi(raw, "ap_Liste"));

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
        std::vector<double> ekran, dolu, sqlite, katman, aramaIslemi, sutunlar, boyama;
        int boyamaSayisi = 0;
        qsizetype satirEkran = 0, satirSqlite = 0;
        sayfadaAra(d.metin); // warm-up: statements prepared, pages read once
        dogrudan.calistir(params);
        for (int i = 0; i < turlar; ++i) {
            sayfa.temizle();
            QApplication::processEvents();
            const int once = boyamalar.sayi;
            ekran.push_back(timeMs([&] { satirEkran = sayfadaAra(d.metin); }));
            dolu.push_back(doluMs);
            QApplication::processEvents();
            boyamaSayisi += boyamalar.sayi - once;
            sqlite.push_back(timeMs([&] { satirSqlite = dogrudan.calistir(params).back(); }));
            katman.push_back(timeMs([&] { db.query(arama::AramaMetni(false), params); }));
            aramaIslemi.push_back(timeMs([&] { sayfa.arama().ara(k, false); }));
            sutunlar.push_back(timeMs([&] { grid->resizeColumnsToContents(); }));
            boyama.push_back(timeMs([&] { grid->viewport()->repaint(); }));
        }
        const double e = median(ekran), s = median(sqlite), dl = median(dolu);
        out() << d.ad << " \"" << d.metin << "\" (" << satirEkran << " satır; doğrudan " << satirSqlite << "): doğrudan SQLite "
            << ms(s) << " ms; Bul → satırları tutan tablo " << ms(dl) << " ms, oran " << QString::number(dl / s, 'f', 2)
            << "; Bul → boyanmış tablo " << ms(e) << " ms, oran " << QString::number(e / s, 'f', 2)
            << " (hedef ≤ 1,20 ve ≤ 100 ms)\n";
        out() << "    ayrıntı: Database::query " << ms(median(katman)) << " ms, TArama::ara (sorgu ve arama kaydı) "
            << ms(median(aramaIslemi)) << " ms, resizeColumnsToContents " << ms(median(sutunlar)) << " ms, boyama "
            << ms(median(boyama)) << " ms; arama başına boyama " << QString::number(double(boyamaSayisi) / turlar, 'f', 1)
            << "\n";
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
    const qint64 bellekOnce = yerlesikBellek();
    cmbAna->setCurrentIndex(enBuyuk);
    edt->clear();
    int satirlar = 0;
    const double sure = timeMs([&] {
        bul->click();
        grid->viewport()->repaint();
        QApplication::processEvents();
        satirlar = sayfa.model()->rowCount();
    });
    const qint64 bellekArama = yerlesikBellek();
    const qint64 ifadeOnce = db.statementCount();
    QScrollBar* kaydirma = grid->verticalScrollBar();
    int adim = 0;
    const double kaydirmaSuresi = timeMs([&] {
        for (int v = kaydirma->minimum(); v <= kaydirma->maximum(); v += std::max(1, kaydirma->pageStep())) {
            kaydirma->setValue(v);
            grid->viewport()->repaint();
            ++adim;
        }
        kaydirma->setValue(kaydirma->maximum());
        grid->viewport()->repaint();
        QApplication::processEvents();
    });
    const qint64 ifadeSonra = db.statementCount();
    const qint64 bellekSonra = yerlesikBellek();
    out() << "Ana kategori \"" << cmbAna->itemText(enBuyuk).trimmed() << "\" (" << cmbAna->itemData(enBuyuk).toString()
        << "%, " << enBuyukSayi << " ürün; en büyük kategori" << (enBuyukSayi < 50000 ? ", 50 000'den küçük" : "")
        << "): " << satirlar << " satır, Bul → tablo " << ms(sure) << " ms\n";
    out() << "  kaydırma: " << adim << " sayfa, " << ms(kaydirmaSuresi) << " ms, kaydırırken çalışan ifade "
        << (ifadeSonra - ifadeOnce) << " (hedef 0)\n";
    out() << "  yerleşik bellek artışı: arama " << ms(double(bellekArama - bellekOnce) / 1048576.0) << " MB, kaydırma sonrası toplam "
        << ms(double(bellekSonra - bellekOnce) / 1048576.0) << " MB (hedef ≤ 100 MB)\n";
    sqlite3_close(raw);
    return 0;
}
