// The add-to-basket dialog driven by its controls: a new line, update mode, which fields show
// for whom, the discount/price pair, cancelling, the minimum-multiple refusal, the statements
// one add runs, and two sessions adding the same product at once.

#include "basket/sepeteekle.h"
#include "basket/siparisekle.h"
#include "core/sepetyazimi.h"
#include "basket/siparisekledialog.h"
#include "basket/stokbilgi.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

namespace {

// Account code under which every helper here reads and writes basket lines. The tests expect lines
// written by both demo sessions to land under it, and a customer's `kayit_id` to equal it.
const QString kCari = "120.01.001";

// A product with a list price, its order rules set as the test needs and no basket line.
QString urunHazirla(Database& db, int minSiparis, int koli, int kisit = 0)
{
    // Takes the first product with a positive list price in stock-code order. Each test therefore
    // works on the same product, and every value the dialog relies on is reset on it below.
    const QString kod = db.query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU").first().text(0);
    // `BR1_PAYDA` carries the minimum quantity: `minimumKat` passes 5 and expects `numMinSiparis`
    // to show "5". `KISIT` is the restriction that `gorunurluk` sees in the stock label. The price
    // is fixed at 100 with unit ADET, and `UYARI` is emptied.
    db.exec("UPDATE TB_STOKSABIT SET BR1_PAYDA = :M, BR2_PAYDA = :K, KISIT = :I, UYARI = '', SATIS_FIAT1 = 100,"
            " OLCU_BR1 = 'ADET' WHERE STOK_KODU = :S",
            {{"M", minSiparis}, {"K", koli}, {"I", kisit}, {"S", kod}});
    // Removes this product's lines for every account, so the dialog always opens in add mode
    // unless a test inserts a line itself.
    db.exec("DELETE FROM tb_sepet WHERE stok_kodu = :S", {{"S", kod}});
    return kod;
}

// Inserts a line as salesman P01 (`plasiyermi` 'E', `kayit_id` 'P01', terminal 1). `guncelleme`
// expects the update message to name P01 and this quantity.
void satirEkle(Database& db, const QString& kod, double miktar, double cepIsk, const QString& spNot)
{
    db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,"
            " kayit_id, sp_not, OZELFIYAT) VALUES (:C, :S, :M, 'E', 'P01', 1, :I, 'P01', :N, 0)",
            {{"C", kCari}, {"S", kod}, {"M", miktar}, {"I", cepIsk}, {"N", spNot}});
}

// Ordered by `inckeyno`, so rows come back in insertion order. `eszamanli` relies on this to tell
// the first writer from the second.
ResultSet satirlar(Database& db, const QString& kod)
{
    return db.query("SELECT * FROM tb_sepet WHERE stok_kodu = :S AND cari_kodu = :C ORDER BY inckeyno",
                    {{"S", kod}, {"C", kCari}});
}

// Gives all seven price and stock columns one shared visibility. The four warehouse headings are
// set even when the columns are hidden, and the dialog labels (`pnlDepo` "Merkez", `pnlDepo1`
// "Ankara") take their text from them.
AramaKolonBilgisi kolonlar(bool gorunur)
{
    AramaKolonBilgisi k;
    for (const char* ad : {"grdAramaViewListeFiyati", "grdAramaViewNetMaliyet", "grdAramaViewKDVDahilMaliyet",
                           "grdAramaViewStokDurumu", "grdAramaViewStokDurumu1", "grdAramaViewStokDurumu2",
                           "grdAramaViewFabrikaStok"})
        k.gorunur.insert(ad, gorunur);
    k.baslik.insert("grdAramaViewStokDurumu", "Merkez");
    k.baslik.insert("grdAramaViewStokDurumu1", "Ankara");
    k.baslik.insert("grdAramaViewStokDurumu2", "İzmir");
    k.baslik.insert("grdAramaViewFabrikaStok", "Fabrika");
    return k;
}

// Finds a named descendant of the given type. `qFatal` stops the whole run instead of failing one
// check, because every caller dereferences the pointer at once.
template <class T> T* bul(QDialog& d, const QString& ad)
{
    T* w = d.findChild<T*>(ad);
    if (!w) qFatal("control %s not found", qPrintable(ad));
    return w;
}

// `isVisibleTo` judges visibility relative to the dialog itself. It therefore gives the designed
// visibility even in `gorunurluk`, where the dialog is never shown.
bool gorunur(QDialog& d, const QString& ad) { return bul<QWidget>(d, ad)->isVisibleTo(&d); }

// Shows the dialog as the user would see it, active, so that focus moves deliver focus events.
bool goster(QDialog& d)
{
    d.show();
    d.activateWindow();
    // Returns false if activation does not happen within QtTest's default wait; callers wrap it in
    // `QVERIFY`.
    return QTest::qWaitForWindowActive(&d);
}

void yaz(QDialog& d, const QString& ad, const QString& metin)
{
    auto* e = bul<QLineEdit>(d, ad);
    // Focus goes to the field first, so the field the user leaves gets its focus-out event before
    // typing starts.
    e->setFocus();
    // Selecting everything makes the typed keys replace the old text: "4" typed over "0" gives
    // "4", not "04".
    e->selectAll();
    QTest::keyClicks(e, metin);
}

// Clicks through QTest, so the button emits `clicked` just as it would for the user.
void tikla(QDialog& d, const QString& ad) { QTest::mouseClick(bul<QPushButton>(d, ad), Qt::LeftButton); }

// Keeps only the message texts and drops their kind, so tests can compare against plain string
// lists.
QStringList metinler(const ScriptedUi& ui)
{
    QStringList l;
    for (const auto& m : ui.messages) l << m.text;
    return l;
}

// Demo salesman session whose `CepIsk` right is set as requested (granted by default).
TProgramUser plasiyer(bool cepIsk = true)
{
    TProgramUser u = DemoPlasiyerOturumu();
    u.CepIsk = cepIsk;
    return u;
}

} // namespace

class TestSiparisEkleDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which price and warehouse fields the dialog shows follows the search grid's columns.
    void kolonKurallari_data()
    {
        // Each row lists the grid columns turned on and whether the product has factory stock,
        // then the expected six flags.
        QTest::addColumn<QStringList>("acik");
        QTest::addColumn<bool>("fabrikaVar");
        QTest::addColumn<QList<bool>>("beklenen"); // liste, net, kdvli, depo1, depo2, fabrika
        QTest::newRow("hepsi kapali") << QStringList{} << true << QList<bool>{false, false, false, false, false, false};
        // Two balance columns are enough to show both warehouses. The last row turns on `depo1`
        // from `grdAramaViewStokDurumu1` alone, so either kind of column shows a warehouse.
        QTest::newRow("yalniz bakiye 1 ve 2") << QStringList{"grdAramaViewBakiye1", "grdAramaViewBakiye2"} << false
                                              << QList<bool>{false, false, false, true, true, false};
        // The factory column is on but the product has no factory stock, so the factory field
        // stays hidden. Both conditions are needed.
        QTest::newRow("fabrika stoku yok") << QStringList{"grdAramaViewNetMaliyet", "grdAramaViewFabrikaStok"} << false
                                           << QList<bool>{false, true, false, false, false, false};
        QTest::newRow("fabrika stoku var") << QStringList{"grdAramaViewListeFiyati", "grdAramaViewKDVDahilMaliyet",
                                                          "grdAramaViewStokDurumu1", "grdAramaViewFabrikaStok"}
                                           << true << QList<bool>{true, false, true, true, false, true};
    }
    void kolonKurallari()
    {
        QFETCH(QStringList, acik);
        QFETCH(bool, fabrikaVar);
        QFETCH(QList<bool>, beklenen);
        AramaKolonBilgisi k;
        // Only the named columns enter the map. Every other column is absent rather than false.
        for (const QString& ad : acik) k.gorunur.insert(ad, true);
        // The factory heading is always supplied. The check below shows that it is passed on only
        // when the product has factory stock.
        k.baslik.insert("grdAramaViewFabrikaStok", "Fabrika");
        const SiparisEkleKolonlari s = SiparisEkleKolonlariniHesapla(k, fabrikaVar);
        QCOMPARE((QList<bool>{s.listeFiyati, s.netFiyat, s.kdvliNetFiyat, s.depo1, s.depo2, s.fabrika}), beklenen);
        QCOMPARE(s.fabrikaBaslik, fabrikaVar ? QString("Fabrika") : QString());
    }

    // Sets a Turkish default locale, with '.' as thousands separator and ',' as decimal, which the
    // fixed money strings in every test expect. QtTest runs `initTestCase` before any other slot,
    // whatever the order in which they are declared.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void sayilar()
    {
        // Money text is grouped, has two decimals and ends in " TL".
        QCOMPARE(TfrmSiparisEkle::ParaMetni(1234.56), QString("1.234,56 TL"));
        QCOMPARE(TfrmSiparisEkle::SayiOku("87,50"), 87.5);
        // Reading accepts both the grouping and the " TL" suffix, so a formatted price reads back
        // as its number. An empty text reads as 0.
        QCOMPARE(TfrmSiparisEkle::SayiOku("1.234,56 TL"), 1234.56);
        QCOMPARE(TfrmSiparisEkle::SayiOku(""), 0.0);
    }

    // A new product from a list: the dialog in add mode writes one line with the session's columns.
    void yeniSatir()
    {
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        // Customer session: the written line must carry the customer's own columns.
        TProgramUser u = DemoMusteriOturumu();
        // Left default. The handler captures `b` by reference and reads it only while the dialog
        // is open, so it sees whatever the run has loaded into it by then.
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 1, 1);
        QStringList resim;
        // Scripted answer for the dialog. The run consumes it (the queue is empty afterwards), and
        // the handler's return value is the result the run acts on.
        ui.dialogs.push_back([&](QDialog& d) {
            // The checks sit in an inner lambda because `QVERIFY`/`QCOMPARE` return void on
            // failure. A failed check leaves only the inner lambda, and the outer one still
            // returns an int.
            [&] {
                QVERIFY(goster(d));
                QCOMPARE(d.windowTitle(), QString("Sipariş Ekle"));
                QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
                QCOMPARE(bul<QLabel>(d, "lblSepet")->text(), QString("Sepete Ürün Ekleme"));
                QCOMPARE(bul<QPushButton>(d, "btnSepeteEkle")->text(), QString("Sepete Ekle"));
                QVERIFY(bul<QPushButton>(d, "btnSepeteEkle")->isDefault());
                QCOMPARE(bul<QLabel>(d, "lblStok")->text(), QString("Stok Kodu  :"));
                QCOMPARE(bul<QLineEdit>(d, "edtStokKodu")->text(), kod);
                QVERIFY(bul<QLineEdit>(d, "edtStokKodu")->isReadOnly());
                QCOMPARE(bul<QLineEdit>(d, "edtStokAdi")->text(), b.StokAdi);
                QCOMPARE(bul<QLineEdit>(d, "numListeFiat")->text(), TfrmSiparisEkle::ParaMetni(b.ListeFiat));
                QCOMPARE(bul<QLineEdit>(d, "numMiktar")->text(), QString("0"));
                // The quantity field holds the focus from the moment the dialog opens.
                QCOMPARE(d.focusWidget(), bul<QWidget>(d, "numMiktar"));
                QCOMPARE(bul<QLineEdit>(d, "edtNot")->maxLength(), 35);
                QCOMPARE(bul<QComboBox>(d, "cmbDurum")->currentData().toString(), b.StokDurum);
                // The dialog's status combo holds eight entries. The search page's combo holds
                // nine.
                QCOMPARE(bul<QComboBox>(d, "cmbDurum")->count(), 8);
                // Clicking the picture panel calls the image callback with the product code and
                // name, which is checked after the run.
                bul<QPushButton>(d, "pnlResim")->click();
                yaz(d, "numMiktar", "4");
                tikla(d, "btnSepeteEkle");
            }();
            // After the add button, `result()` is the code the dialog closed with. The run returns
            // true only when a line was written.
            return d.result();
        });
        // The last argument collects each image request, so the picture click can be checked after
        // the dialog closes.
        const bool yazildi = SiparisEkleCalistir(t.db(), u, p, ui, b, kolonlar(true), kod, "liste", nullptr,
                                                 [&](const QString& k, const QString& ad) { resim << k << ad; });
        QVERIFY(ui.dialogs.empty());
        QVERIFY(yazildi);
        QCOMPARE(resim, (QStringList{kod, b.StokAdi}));
        QVERIFY(ui.messages.isEmpty());
        const ResultSet rs = satirlar(t.db(), kod);
        QCOMPARE(rs.rowCount(), 1);
        const Row r = rs.first();
        QCOMPARE(r.number("miktar"), 4.0);
        // A customer's line is marked 'H' and carries the customer's own account in `kayit_id`.
        // The customer has no extra discount or note.
        QCOMPARE(r.text("plasiyermi"), QString("H"));
        QCOMPARE(r.text("kayit_id"), kCari);
        QCOMPARE(int(r.integer("terminal_no")), 1);
        QCOMPARE(r.number("cep_isk"), 0.0);
        QCOMPARE(r.text("sp_not"), QString());
        QCOMPARE(r.number("OZELFIYAT"), 0.0);
    }

    // A product already in the basket opens in update mode with its old quantity; a customer
    // does not see the extra discount, and the line keeps the salesman's discount.
    void guncelleme_data()
    {
        QTest::addColumn<QString>("yer");
        QTest::addColumn<QStringList>("mesajlar");
        // Opened from the list, the product already in the basket raises a message naming the
        // line's writer (P01) and its quantity (4). Opened from the basket, it raises no message.
        QTest::newRow("liste") << "liste"
                               << QStringList{"Bu ürün P01 kullanıcı tarafından 4 adet eklenmiş değiştirmek üzeresiniz.."};
        QTest::newRow("sepet") << "sepet" << QStringList{};
    }
    void guncelleme()
    {
        QFETCH(QString, yer);
        QFETCH(QStringList, mesajlar);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        TStokBilgi b;
        // Restriction 10, so the salesman-only discount would otherwise apply to this product.
        const QString kod = urunHazirla(t.db(), 1, 1, 10);
        // Existing line with discount 3 and note "eski". The update must keep both even though a
        // customer edits it.
        satirEkle(t.db(), kod, 4, 3, "eski");
        ui.dialogs.push_back([&](QDialog& d) {
            [&] {
                // Checked before `goster`, which shows that the message comes before the dialog
                // appears.
                QCOMPARE(metinler(ui), mesajlar); // before the dialog shows
                QVERIFY(goster(d));
                QCOMPARE(bul<QLabel>(d, "lblSepet")->text(), QString("Siparişi Güncelle"));
                QCOMPARE(bul<QPushButton>(d, "btnSepeteEkle")->text(), QString("Sepeti Güncelle"));
                auto* miktar = bul<QLineEdit>(d, "numMiktar");
                QCOMPARE(miktar->text(), QString("4"));
                QVERIFY(miktar->hasFocus());
                // The old quantity is pre-selected, so the quantity typed next replaces it.
                QCOMPARE(miktar->selectedText(), QString("4"));
                // In update mode the quantity field is painted white on red.
                QCOMPARE(miktar->palette().color(QPalette::Base), QColor(Qt::red));
                QCOMPARE(miktar->palette().color(QPalette::Text), QColor(Qt::white));
                QVERIFY(miktar->styleSheet().contains(":focus"));
                // A customer never sees the extra discount field, even on a line that has one.
                QVERIFY(!gorunur(d, "numCepIsk"));
                yaz(d, "numMiktar", "6");
                tikla(d, "btnSepeteEkle");
            }();
            return d.result();
        });
        QVERIFY(SiparisEkleCalistir(t.db(), u, p, ui, b, kolonlar(true), kod, yer));
        QVERIFY(ui.dialogs.empty());
        const ResultSet rs = satirlar(t.db(), kod);
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().number("miktar"), 6.0);
        // Discount and note stay as the salesman left them. `kayit_id`, though, changes from P01
        // to the account of the session that made the update.
        QCOMPARE(rs.first().number("cep_isk"), 3.0);
        QCOMPARE(rs.first().text("sp_not"), QString("eski"));
        QCOMPARE(rs.first().text("kayit_id"), kCari);
    }

    // Which fields show for whom and for which search grid columns.
    void gorunurluk_data()
    {
        QTest::addColumn<bool>("kolonlarAcik");
        QTest::addColumn<bool>("plasiyerMi");
        QTest::addColumn<bool>("cepIskYetki");
        QTest::addColumn<int>("kisit");
        QTest::addColumn<bool>("kalemNot");
        QTest::addColumn<bool>("ozelFiyat");
        QTest::addColumn<bool>("cep");
        QTest::addColumn<bool>("not_");
        QTest::addColumn<QString>("stokEtiketi");
        // Columns follow the search grid. The discount and price pair shows only for a salesman
        // with the discount right and a restricted product, and only then does the stock label
        // carry the restriction in brackets. The note shows for salesmen, and for customers only
        // with `KalemNot`. The special price follows `IsOzelFiyat`.
        QTest::newRow("musteri kolonlar gizli") << false << false << true << 5 << false << false << false << false
                                                << "Stok Kodu  :";
        QTest::newRow("musteri kalem notu ozel fiyat") << true << false << true << 5 << true << true << false << true
                                                       << "Stok Kodu  :";
        QTest::newRow("plasiyer cep yetkili") << true << true << true << 5 << false << false << true << true
                                              << "Stok Kodu  : (5)";
        QTest::newRow("plasiyer cep yetkisiz") << true << true << false << 5 << false << true << false << true
                                               << "Stok Kodu  :";
        // Restriction 0: even a salesman with the right gets neither the discount pair nor the
        // bracketed restriction.
        QTest::newRow("plasiyer kisitsiz urun") << false << true << true << 0 << false << false << false << true
                                                << "Stok Kodu  :";
    }
    void gorunurluk()
    {
        QFETCH(bool, kolonlarAcik);
        QFETCH(bool, plasiyerMi);
        QFETCH(bool, cepIskYetki);
        QFETCH(int, kisit);
        QFETCH(bool, kalemNot);
        QFETCH(bool, ozelFiyat);
        QFETCH(bool, cep);
        QFETCH(bool, not_);
        QFETCH(QString, stokEtiketi);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        p.KalemNot = kalemNot;
        TProgramUser u = plasiyerMi ? plasiyer(cepIskYetki) : DemoMusteriOturumu();
        // Applied again after picking the session, so customer rows also carry the discount right;
        // the customer rows show it alone is not enough.
        u.CepIsk = cepIskYetki;
        u.IsOzelFiyat = ozelFiyat;
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 1, 1, kisit);
        ui.dialogs.push_back([&](QDialog& d) {
            [&] {
                for (const char* ad : {"lblListeFiat", "numListeFiat", "lblNetFiat", "numNetFiat", "lblKDVliNetFiyat",
                                       "numKDVliNetFiyat", "cmbDurum1", "pnlDepo1", "cmbDurum2", "pnlDepo2"})
                    QVERIFY2(gorunur(d, ad) == kolonlarAcik, ad);
                // The factory combo needs the grid columns on and `FabrikaDurum` equal to 1 in the
                // product info the run loaded.
                QCOMPARE(gorunur(d, "cmbDurumFabrika"), kolonlarAcik && b.FabrikaDurum == 1);
                QCOMPARE(gorunur(d, "PnlFabrika"), gorunur(d, "cmbDurumFabrika"));
                // Warehouse headings come from the grid's column headings, whether or not the
                // columns are visible.
                QCOMPARE(bul<QLabel>(d, "pnlDepo")->text(), QString("Merkez"));
                QCOMPARE(bul<QLabel>(d, "pnlDepo1")->text(), QString("Ankara"));
                for (const char* ad : {"lblCep", "numCepIsk", "lblFiyat", "numFiyat"})
                    QVERIFY2(gorunur(d, ad) == cep, ad);
                for (const char* ad : {"lblNOT", "edtNot"})
                    QVERIFY2(gorunur(d, ad) == not_, ad);
                for (const char* ad : {"lblOzelFiyat", "numOzelFıyat"})
                    QVERIFY2(gorunur(d, ad) == ozelFiyat, ad);
                QCOMPARE(bul<QLabel>(d, "lblStok")->text(), stokEtiketi);
            }();
            // Closing without the add button: the run must return false and write nothing.
            return int(QDialog::Rejected);
        });
        QVERIFY(!SiparisEkleCalistir(t.db(), u, p, ui, b, kolonlar(kolonlarAcik), kod, "liste"));
        QVERIFY(ui.dialogs.empty());
        QCOMPARE(satirlar(t.db(), kod).rowCount(), 0);
    }

    // The discount and the price follow each other when either loses the focus; the discount is stored.
    void iskontoFiyat()
    {
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = plasiyer();
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 1, 1, 20);
        // Builds the pieces by hand instead of using `SiparisEkleCalistir`, so the net price can
        // be set between preparation and dialog construction. `DegerleriYukle` comes before
        // `Hazirla`, in the same order the other tests use.
        TSiparisEkle ekle(t.db(), u, p, ui, b);
        QVERIFY(ekle.Baslat(kod, "liste"));
        // Set after `Baslat` and before the dialog is built, so the dialog starts from a net price
        // of 100.
        b.NetFiat = 100;
        TfrmSiparisEkle d(ekle, b, u, p, ui, kolonlar(true));
        d.DegerleriYukle();
        d.Hazirla();
        // The window must be active, or moving the focus below delivers no focus-out event and
        // nothing is recalculated.
        QVERIFY(goster(d));
        auto* iskonto = bul<QLineEdit>(d, "numCepIsk");
        auto* fiyat = bul<QLineEdit>(d, "numFiyat");
        QCOMPARE(fiyat->text(), QString("100,00 TL"));

        yaz(d, "numCepIsk", "12,5");
        // Leaving the discount field recalculates the price: 12,5 % off 100 gives 87,50 TL. The
        // discount itself is rewritten with two decimals.
        bul<QLineEdit>(d, "numMiktar")->setFocus();
        QCOMPARE(fiyat->text(), QString("87,50 TL"));
        QCOMPARE(iskonto->text(), QString("12,50"));

        yaz(d, "numFiyat", "90");
        // The reverse direction: a price of 90 against a net price of 100 gives a discount of (100
        // − 90) / 100 = 10,00 %.
        bul<QLineEdit>(d, "numMiktar")->setFocus();
        QCOMPARE(iskonto->text(), QString("10,00"));
        QCOMPARE(fiyat->text(), QString("90,00 TL"));

        yaz(d, "numMiktar", "2");
        tikla(d, "btnSepeteEkle");
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.yazildi());
        // The discount that was derived last is what is stored, not the price.
        QCOMPARE(satirlar(t.db(), kod).first().number("cep_isk"), 10.0);
    }

    // A product out of stock paints its status red; the borderless dialog is dragged by its background.
    void yokDurumuVeSurukleme()
    {
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 1, 1);
        TSiparisEkle ekle(t.db(), u, p, ui, b);
        QVERIFY(ekle.Baslat(kod, "liste"));
        // Status codes are set before the dialog is built: "5YOK" must show as "Yok" in white on
        // red, while "3YOL" shows as "Tedarik Sürecinde" without the red.
        b.StokDurum = "5YOK";
        b.StokDurum1 = "3YOL";
        TfrmSiparisEkle d(ekle, b, u, p, ui, kolonlar(true));
        d.DegerleriYukle();
        d.Hazirla();
        auto* durum = bul<QComboBox>(d, "cmbDurum");
        QCOMPARE(durum->currentText(), QString("Yok"));
        QCOMPARE(durum->palette().color(QPalette::Button), QColor(Qt::red));
        QCOMPARE(durum->palette().color(QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(bul<QComboBox>(d, "cmbDurum1")->currentText(), QString("Tedarik Sürecinde"));
        QVERIFY(bul<QComboBox>(d, "cmbDurum1")->palette().color(QPalette::Button) != QColor(Qt::red));

        QVERIFY(goster(d));
        const QPoint once = d.pos();
        // Press at (3,3) and release at (43,23) on the dialog's background: the frameless dialog
        // must move by exactly the pointer's travel, (40,20).
        QTest::mousePress(&d, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(&d, QPoint(43, 23));
        QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(43, 23));
        QCOMPARE(d.pos(), once + QPoint(40, 20));
    }

    // Cancelling writes nothing, by the button or by Escape.
    void iptal_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("btnIptal") << false;
        QTest::newRow("Escape") << true;
    }
    void iptal()
    {
        QFETCH(bool, escape);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 1, 1);
        ui.dialogs.push_back([&](QDialog& d) {
            [&] {
                QVERIFY(goster(d));
                yaz(d, "numMiktar", "3");
                // Escape is sent to the quantity field. QDialog turns an unhandled Escape into a
                // rejection.
                if (escape) QTest::keyClick(bul<QLineEdit>(d, "numMiktar"), Qt::Key_Escape);
                else tikla(d, "btnIptal");
                // Either way the dialog is closed right away, and the typed quantity of 3 is never
                // written.
                QVERIFY(!d.isVisible());
            }();
            return d.result();
        });
        QVERIFY(!SiparisEkleCalistir(t.db(), u, p, ui, b, kolonlar(true), kod, "liste"));
        QVERIFY(ui.dialogs.empty());
        QCOMPARE(satirlar(t.db(), kod).rowCount(), 0);
    }

    // Minimum 5: 12 is refused with the dialog left open, 10 is written.
    void minimumKat()
    {
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        TStokBilgi b;
        // Minimum 5 with a case of 1, so only the minimum rule can refuse a quantity.
        const QString kod = urunHazirla(t.db(), 5, 1);
        ui.dialogs.push_back([&](QDialog& d) {
            [&] {
                QVERIFY(goster(d));
                QCOMPARE(bul<QLineEdit>(d, "numMinSiparis")->text(), QString("5"));
                yaz(d, "numMiktar", "12");
                // 12 is not a multiple of 5 (12 mod 5 = 2). The dialog stays open with the button
                // enabled and the focus back on the quantity, and writes nothing.
                tikla(d, "btnSepeteEkle");
                QVERIFY(d.isVisible());
                QCOMPARE(metinler(ui), QStringList{"Sipariş miktarı minimum adedin katları olmak zorunda"});
                QVERIFY(bul<QPushButton>(d, "btnSepeteEkle")->isEnabled());
                QVERIFY(bul<QLineEdit>(d, "numMiktar")->hasFocus());
                QCOMPARE(satirlar(t.db(), kod).rowCount(), 0);
                yaz(d, "numMiktar", "10");
                // 10 mod 5 = 0, so this add is accepted and closes the dialog.
                tikla(d, "btnSepeteEkle");
                QVERIFY(!d.isVisible());
            }();
            return d.result();
        });
        QVERIFY(SiparisEkleCalistir(t.db(), u, p, ui, b, kolonlar(true), kod, "liste"));
        QCOMPARE(satirlar(t.db(), kod).first().number("miktar"), 10.0);
    }

    // One add runs the product read, the pending-order read when so configured, the basket line
    // lookup and the write, and nothing else.
    void deyimler_data()
    {
        QTest::addColumn<bool>("siparisUyarisi");
        QTest::addColumn<bool>("mevcut");
        QTest::addColumn<QStringList>("beklenen");
        // The expected statement texts come from the same functions that build them, so a changed
        // text is caught as a changed sequence, not as a string mismatch.
        const QString bilgi = TStokBilgi::BilgiGetirMetni(), bekleyen = TStokBilgi::SiparisKontrolMetni(),
                      sepet = TStokBilgi::SepetKontrolMetni();
        QTest::newRow("yeni") << false << false << QStringList{bilgi, sepet, sepet::InsertMetni()};
        // With `SiparisUyarisi` the pending-order read runs between the product read and the
        // basket lookup.
        QTest::newRow("yeni siparis uyarisi") << true << false << QStringList{bilgi, bekleyen, sepet, sepet::InsertMetni()};
        // An existing line turns the final insert into an update. The lookup count stays the same.
        QTest::newRow("guncelleme") << false << true << QStringList{bilgi, sepet, sepet::UpdateMetni()};
    }
    void deyimler()
    {
        QFETCH(bool, siparisUyarisi);
        QFETCH(bool, mevcut);
        QFETCH(QStringList, beklenen);
        TestDatabase t;
        ScriptedUi ui;
        TProperties p;
        p.SiparisUyarisi = siparisUyarisi;
        TProgramUser u = DemoMusteriOturumu();
        TStokBilgi b;
        const QString kod = urunHazirla(t.db(), 1, 1);
        if (mevcut) satirEkle(t.db(), kod, 4, 0, "");
        ui.dialogs.push_back([&](QDialog& d) {
            // `setText` and `click()` are used without showing the dialog, because this test needs
            // no focus events.
            bul<QLineEdit>(d, "numMiktar")->setText("2");
            bul<QPushButton>(d, "btnSepeteEkle")->click();
            return d.result();
        });
        // The log is cleared after the setup inserts, so only the run's own statements count.
        t->clearStatementLog();
        const qint64 once = t->statementCount();
        QVERIFY(SiparisEkleCalistir(t.db(), u, p, ui, b, kolonlar(true), kod, "liste"));
        QStringList calisan;
        for (const auto& s : t->statementLog()) calisan << s.text;
        QCOMPARE(calisan, beklenen);
        // The counter difference must match the log length, so the run executed no statement
        // beyond the ones logged.
        QCOMPARE(t->statementCount() - once, qint64(beklenen.size()));
    }

    // Two sessions prepare the same product for the same account before either writes: both
    // insert, and the next add finds the product in the basket.
    void eszamanli()
    {
        TestDatabase t;
        Database ikinci;
        // A second connection to the fixture's database, so the two sessions write independently.
        ikinci.open(t.connectionString("ikinci"));
        ScriptedUi ui;
        TProperties p;
        TProgramUser musteri = DemoMusteriOturumu();
        TProgramUser satici = plasiyer();
        TStokBilgi b1, b2;
        const QString kod = urunHazirla(t.db(), 1, 1);
        TSiparisEkle ekle1(t.db(), musteri, p, ui, b1);
        TSiparisEkle ekle2(ikinci, satici, p, ui, b2);
        // Both preparations run before either write, so both sessions see no line and open in add
        // mode.
        QVERIFY(ekle1.Baslat(kod, "liste"));
        QVERIFY(ekle2.Baslat(kod, "liste"));
        TfrmSiparisEkle d1(ekle1, b1, musteri, p, ui, kolonlar(true));
        TfrmSiparisEkle d2(ekle2, b2, satici, p, ui, kolonlar(true));
        for (TfrmSiparisEkle* d : {&d1, &d2}) {
            d->DegerleriYukle();
            d->Hazirla();
            QCOMPARE(d->findChild<QLabel*>("lblSepet")->text(), QString("Sepete Ürün Ekleme"));
        }
        // The customer writes first, then the salesman. Neither write is refused or reports an
        // error.
        for (TfrmSiparisEkle* d : {&d1, &d2}) {
            d->findChild<QLineEdit*>("numMiktar")->setText("3");
            d->findChild<QPushButton*>("btnSepeteEkle")->click();
            QVERIFY(d->yazildi());
        }
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(ui.errorBoxes.isEmpty());
        const ResultSet rs = satirlar(t.db(), kod);
        // Both inserts land, giving two lines for one product and account. In insertion order they
        // are the customer's line (account code) and then the salesman's line (P01).
        QCOMPARE(rs.rowCount(), 2);
        QCOMPARE(rs.row(0).text("kayit_id"), kCari);
        QCOMPARE(rs.row(1).text("kayit_id"), QString("P01"));

        TStokBilgi sonraki;
        sonraki.StokKodu = kod;
        sonraki.GonderimYeri = "sepet";
        // A fresh basket lookup, as when the basket is opened again, must now find the product and
        // leave `Yeni` false.
        sonraki.SepetKotrol(t.db(), musteri, ui);
        QVERIFY(!sonraki.Yeni);
    }
};

// The `.moc` include is needed because the `Q_OBJECT` class is declared in this .cpp file.
QTEST_MAIN(TestSiparisEkleDialog)
#include "tst_siparisekledialog.moc"
