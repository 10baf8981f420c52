// Benchmark of the ready-made product lists and the picture window on the large generated
// company database. Each list is read as the program shows it (the procedure streamed through
// Database, its first screen into the grid's model) and as its body run directly on the raw
// SQLite handle up to the same rows (the yardstick), both warmed by one run first; prints the
// medians and their ratio, and the time to read the whole list into the model.
// The picture window: from opening to the first picture decoded and shown, and one step to the
// next product of a list of products with pictures.
//
//   bench_urunlisteleri [--dosya FILE] [--yeniden] [--tur N]
//   (FILE is kept between runs unless --yeniden)

#include "bench/benchortak.h"
#include "catalogue/resim.h"
#include "catalogue/urunlisteleri.h"
#include "companydb/sirketfonksiyonlari.h"
#include "ui/grid/resultsetmodel.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>

#include <vector>

namespace {

using namespace bench;

const char* Yordam(TUrunListeleri::Tur tur) {
    switch (tur) {
    case TUrunListeleri::BugunGiren: return "ap_BUGUNGIREN";
    case TUrunListeleri::BugunCikan: return "ap_BUGUNCIKAN";
    case TUrunListeleri::EnCokSatan: return "ap_CokSatan";
    case TUrunListeleri::AlinanUrunler: return "ap_AlinanUrunler";
    case TUrunListeleri::HareketsizStok: return "ap_HareketsizStok";
    case TUrunListeleri::FiyatiDegisen: return "ap_FiyatiDegisen";
    case TUrunListeleri::KritikStok: return "ap_KritikStok";
    }
    return "";
}

// The picture of the window's first tab, once it is decoded.
bool resimHazir(TfrmResim& w) {
    auto* alan = w.sayfalar()->count() > 0 ? qobject_cast<QScrollArea*>(w.sayfalar()->widget(0)) : nullptr;
    auto* etiket = alan ? qobject_cast<QLabel*>(alan->widget()) : nullptr;
    return etiket && !etiket->pixmap().isNull();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Secenekler sec = secenekler(1, 7);
    const int tur = sec.tur;

    companydb::registerCompanyFunctions();
    Database db;
    buyukVeritabaniAc(db, sec.dosya, sec.yeniden);
    db.setCommandTimeout(600);
    auto* ham = static_cast<sqlite3*>(db.sqliteHandle());
    SessizUi ui;
    TProgramUser u = musteri();
    // The account with the most purchases, so that its own list is the longest.
    u.CariKodu = db.query(QStringLiteral("SELECT STHAR_ACIKLAMA FROM TBLSTHAR WHERE STHAR_GCKOD = 'C' GROUP BY STHAR_ACIKLAMA "
                                         "ORDER BY COUNT(*) DESC LIMIT 1"))
                     .first()
                     .text(0);
    TUrunListeleri listeler(db, u, ui);
    const QDate bugun = QDate::currentDate();

    out() << "Liste                      satır   ilk ekran ms   doğrudan ms   oran   tamamı ms   (hedef ≤ 300 ms)\n";
    for (auto t : {TUrunListeleri::BugunGiren, TUrunListeleri::BugunCikan, TUrunListeleri::EnCokSatan, TUrunListeleri::AlinanUrunler,
                   TUrunListeleri::HareketsizStok, TUrunListeleri::FiyatiDegisen, TUrunListeleri::KritikStok}) {
        // The widest ranges the lists accept.
        const QDate ilk = bugun.addDays(-TUrunListeleri::EnFazlaGun(t));
        const int gun = t == TUrunListeleri::HareketsizStok ? 30 : 10;
        ResultSetModel model;
        int satir = 0;
        // As the page fills the list: the first screen read, the rest left to the grid.
        const auto program = [&] {
            std::optional<TUrunListeleri::Sonuc> s = listeler.Ac(t, ilk, bugun, gun);
            model.setAkis(s->satirlar, std::move(s->akis), false);
        };
        const auto tamami = [&] {
            program();
            model.tumunuOku();
            satir = model.rowCount();
        };
        Params prm{{QStringLiteral("CARIKOD"), u.CariKodu}, {QStringLiteral("ILK"), ilk}, {QStringLiteral("SON"), bugun},
                   {QStringLiteral("DAY"), gun}};
        DogrudanYordam dogrudan(ham, yordamGovdesi(ham, Yordam(t)));
        tamami();
        dogrudan.calistir(prm, TUrunListeleri::kIlkSatir);
        std::vector<double> a, b, c;
        for (int i = 0; i < tur; ++i) {
            a.push_back(timeMs(program));
            b.push_back(timeMs([&] { dogrudan.calistir(prm, TUrunListeleri::kIlkSatir); }));
            c.push_back(timeMs(tamami));
        }
        model.temizle();
        const double ma = median(a), mb = median(b);
        out() << TUrunListeleri::Baslik(t).leftJustified(26) << QString::number(satir).rightJustified(6)
              << ms(ma).rightJustified(15) << ms(mb).rightJustified(14)
              << QString::number(ma / std::max(mb, 0.001), 'f', 2).rightJustified(7) << ms(median(c)).rightJustified(12) << "\n";
        out().flush();
    }

    // The picture window over a list of products with several pictures.
    QTableView liste;
    ResultSetModel resimli;
    resimli.setKolonlar({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), {}}, {QStringLiteral("stok_adi"), QStringLiteral("Ürün Adı"), {}}});
    resimli.setSonuc(db.query(QStringLiteral("SELECT r.STOK_KODU AS stok_kodu, s.STOK_ADI AS stok_adi FROM TB_STOKRESIM r "
                                             "JOIN TB_STOKSABIT s ON s.STOK_KODU = r.STOK_KODU WHERE r.SIRA = 2 LIMIT 200")));
    liste.setModel(&resimli);
    std::vector<double> ilkResim, adim;
    for (int i = 0; i < tur && i + 1 < resimli.rowCount(); ++i) {
        liste.setCurrentIndex(resimli.index(i * 2, 0));
        const QString kod = resimli.metin(i * 2, QStringLiteral("stok_kodu"));
        ilkResim.push_back(timeMs([&] {
            TfrmResim w(db, kod, resimli.metin(i * 2, QStringLiteral("stok_adi")), &liste);
            w.show();
            if (!resimHazir(w)) out() << "resim yok: " << kod << "\n";
            adim.push_back(timeMs([&] {
                w.Ileri();
                if (!resimHazir(w)) out() << "resim yok (ileri)\n";
            }));
        }));
    }
    // The first measure includes the step: take it out.
    for (size_t i = 0; i < ilkResim.size(); ++i) ilkResim[i] -= adim[i];
    out() << "Resim penceresi: ilk resim " << ms(median(ilkResim)) << " ms (hedef ≤ 100), sonrakine geçiş " << ms(median(adim))
          << " ms (hedef ≤ 50)\n";
    return 0;
}
