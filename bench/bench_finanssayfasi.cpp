// Benchmark of the finance page on the large generated company database, for the busy account
// (about 20 000 movements): "Cari Hesap Getir" until the grid shows the rows and the totals,
// against the procedure called directly (the ratio is what the page adds), and the printed
// statement of that account prepared (filled, laid out and paginated, as before the preview
// shows) with its page count. Prints medians.
//
//   bench_finanssayfasi [--dosya FILE] [--yeniden] [--tur N]
//   (FILE is the one bench_finans keeps; built when missing)

#include "bench/benchortak.h"
#include "companydb/generator.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/properties.h"
#include "finance/carihareket.h"
#include "finance/finanssayfasi.h"
#include "finance/raporlar.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

#include <vector>

using namespace bench;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QCommandLineParser p;
    p.addOption({QStringLiteral("dosya"), QStringLiteral("Veritabanı dosyası"), QStringLiteral("dosya"),
                 QDir::temp().filePath(QStringLiteral("torvala-bench-buyuk.db"))});
    p.addOption({QStringLiteral("yeniden"), QStringLiteral("Veritabanını yeniden üret")});
    p.addOption({QStringLiteral("tur"), QStringLiteral("Tekrar sayısı"), QStringLiteral("n"), QStringLiteral("5")});
    p.process(app);
    const int tur = std::max(1, p.value(QStringLiteral("tur")).toInt());

    companydb::registerCompanyFunctions();
    Database db;
    buyukVeritabaniAc(db, p.value(QStringLiteral("dosya")), p.isSet(QStringLiteral("yeniden")));
    TProperties props;
    TProgramUser user = musteri();
    user.CariKodu = companydb::kBusyCustomerCode.toString();
    SessizUi ui;

    // The procedure alone, as the page calls it.
    std::vector<double> yordam;
    int satir = 0;
    for (int i = 0; i < tur; ++i)
        yordam.push_back(timeMs([&] {
            satir = db.call(QStringLiteral("ap_CariHareket"), {{QStringLiteral("CARIKOD"), user.CariKodu},
                                                               {QStringLiteral("TBORC"), 0.0},
                                                               {QStringLiteral("TALACAK"), 0.0}})
                        .rows.rowCount();
        }));

    // The page: the button's work until the grid has been painted with the rows and totals.
    FinansSayfasi sayfa(db, props, user, ui);
    sayfa.resize(1280, 700);
    sayfa.show();
    QApplication::processEvents();
    auto* grid = sayfa.findChild<QTableView*>(QStringLiteral("grdCarihareketView"));
    std::vector<double> sayfaSure;
    for (int i = 0; i < tur; ++i) {
        sayfa.temizle();
        QApplication::processEvents();
        sayfaSure.push_back(timeMs([&] {
            sayfa.cariHesapGetir();
            grid->viewport()->repaint();
        }));
    }
    const QString borc = sayfa.findChild<QLineEdit*>(QStringLiteral("numBorcToplami"))->text();

    // The printed statement of the same account, prepared as before the preview shows.
    std::vector<double> rapor;
    int sayfalar = 0;
    TCariHareket cari(db, user, props, ui);
    for (int i = 0; i < std::min(tur, 3); ++i) {
        rapor.push_back(timeMs([&] {
            const std::optional<RaporVerisi> v = cari.CariHesapDokumu(user.CariKodu);
            const std::unique_ptr<Rapor> r = raporlar::Hazirla(ui, QStringLiteral("CariHareketReport"), *v);
            sayfalar = r->sayfaSayisi();
        }));
    }

    const double y = median(yordam), s = median(sayfaSure);
    out() << "Yoğun cari " << user.CariKodu << ": " << satir << " hareket, borç toplamı " << borc << "\n";
    out() << "  ap_CariHareket doğrudan: " << ms(y) << " ms\n";
    out() << "  \"Cari Hesap Getir\" → boyanmış tablo ve toplamlar: " << ms(s) << " ms (hedef ≤ 200 ms), oran "
          << QString::number(s / y, 'f', 2) << "\n";
    out() << "  Cari hesap dökümü hazır (doldurulmuş, sayfalanmış): " << ms(median(rapor)) << " ms, " << sayfalar
          << " sayfa (hedef ≤ 2000 ms)\n";
    return 0;
}
