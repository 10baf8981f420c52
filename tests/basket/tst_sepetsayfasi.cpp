// The basket page: listing and totals, the two scopes, marking all and one line, deleting a
// line and the basket, the attainable totals and the double click by column, driven through
// the page's controls on a fresh demo company database.

#include "basket/sepet.h"
#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/properties.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "ui/grid/ipucupenceresi.h"
#include "ui/grid/stokipucu.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QAbstractItemModelTester>
#include <QTest>

namespace {

// The account used unless a call names another; oturum sets it as the session account.
const QString kCari = "T.SPT.1";

// An account with a 15 % general discount and three products of 100 TL with 20 % VAT.
void hazirla(Database& db) {
    // A terms code with a 15 % first general discount, tied to the account; each of the three
    // products costs 100 with 20 % VAT, and both unit dividers are 1.
    db.exec("INSERT INTO TB_KOSUL (KOSUL_KODU, GENEL_ISK1, GENEL_ISK2, GENEL_ISK3) VALUES ('TSPK', 15, 0, 0)");
    db.exec("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, PLASIYER_KODU) VALUES (:K, 'Test', 'TSPK', 'P01')",
            {{"K", kCari}});
    for (const char* s : {"TSP.A", "TSP.B", "TSP.C"})
        db.exec("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, BR1_PAYDA, BR2_PAYDA)"
                " VALUES (:S, :S, 'TSPMARKA', 100, 20, 1, 1)",
                {{"S", QString(s)}});
}

// Adds a ticked line (sp_onay 1); plasiyermi is E when a salesman code is given and H otherwise.
// It returns MAX(inckeyno), taken as the key of the row just added.
int satirEkle(Database& db, const QString& stok, double miktar, const QString& plasiyer = "", int terminal = 1,
              const QString& cari = kCari) {
    db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay)"
            " VALUES (:C, :S, :M, :PM, :PK, :T, 'test', 1)",
            {{"C", cari}, {"S", stok}, {"M", miktar}, {"PM", plasiyer.isEmpty() ? "H" : "E"}, {"PK", plasiyer}, {"T", terminal}});
    return int(db.query("SELECT MAX(inckeyno) AS K FROM tb_sepet").first().integer("K"));
}

// Runs a single-value query with :C bound to kCari and returns the first column as int.
int sayi(Database& db, const QString& sql) { return int(db.query(sql, {{"C", kCari}}).first().integer(0)); }

// A demo customer or salesman session with its account replaced.
TProgramUser oturum(bool plasiyer, const QString& cari = kCari) {
    TProgramUser u = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
    u.CariKodu = cari;
    return u;
}

// Aborts the test run with the control's name when a control is missing, instead of going on with
// a null pointer.
template <class T> T* bul(QWidget& w, const char* ad) {
    T* c = w.findChild<T*>(ad);
    if (!c) qFatal("control %s not found", ad);
    return c;
}

// The displayed text of a total field, in the locale's number format.
QString tutar(QWidget& w, const char* ad) { return bul<QLineEdit>(w, ad)->text(); }

} // namespace

class TestSepetSayfasi : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The company SQL functions are registered before any database is opened, and the Turkish
        // locale gives texts like "1.000,00".
        companydb::registerCompanyFunctions();
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    // The subtotal is gross minus the whole discount, the grand total adds the VAT; an empty
    // basket zeroes the five totals and keeps the line discounts and the attainable totals.
    void toplamHesabi() {
        SepetToplamlari t;
        t.kToplam = 5;
        // With gross 1000, line discount 40, discount 150 and VAT 170: the subtotal is 1000 - 150
        // = 850 and the grand total is 850 + 170 = 1020. The line discount is only carried along.
        sepet::CiktilariYaz(t, 1000, 40, 150, 170);
        QCOMPARE(t.araToplam, 850.0);
        QCOMPARE(t.genelToplam, 1020.0);
        QCOMPARE(t.iskonto, 150.0);
        QCOMPARE(t.satirIsk, 40.0);
        // BosSepet zeroes gross, discount, subtotal, VAT and grand total, and leaves the line
        // discount and kToplam as they were.
        sepet::BosSepet(t);
        QCOMPARE(t.brut + t.iskonto + t.araToplam + t.kdv + t.genelToplam, 0.0);
        QCOMPARE(t.satirIsk, 40.0);
        QCOMPARE(t.kToplam, 5.0);
    }

    // 10 x 100 TL with 15 % off and 20 % VAT through the page; then the empty basket.
    void sayfaToplamlari() {
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        TProperties p;
        TProgramUser u = oturum(false);
        SepetSayfasi s(t.db(), p, u, ui);
        // Checks the model's signals and indexes for consistency through every change the test
        // makes.
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // With no lines yet, listing gives zero rows and "0,00" in each of the five totals.
        bul<QAction>(s, "actSepetOpen")->trigger();
        QCOMPARE(s.model()->rowCount(), 0);
        for (const char* ad : {"numBrutTutar", "numIskonto", "numAraToplam", "numKDV", "numGenelToplam"})
            QCOMPARE(tutar(s, ad), QString("0,00"));

        // 4 + 6 = 10 units at 100: gross 1000, discount 15 % = 150, subtotal 850, VAT 20 % = 170,
        // total 1020.
        satirEkle(t.db(), "TSP.A", 4);
        satirEkle(t.db(), "TSP.B", 6);
        bul<QAction>(s, "actSepetOpen")->trigger();
        QCOMPARE(s.model()->satirSayisi(), 2);
        QCOMPARE(s.model()->miktarToplami(), 10.0);
        QCOMPARE(bul<QLabel>(s, "lblMiktarToplami")->text(), QString("10"));
        QCOMPARE(tutar(s, "numBrutTutar"), QString("1.000,00"));
        QCOMPARE(tutar(s, "numIskonto"), QString("150,00"));
        QCOMPARE(tutar(s, "numAraToplam"), QString("850,00"));
        QCOMPARE(tutar(s, "numKDV"), QString("170,00"));
        QCOMPARE(tutar(s, "numGenelToplam"), QString("1.020,00"));
        // The net price is 100 less 15 %, shown with three decimals.
        QCOMPARE(s.model()->data(s.model()->index(0, s.model()->kolon("Grdv_Spt_NetFiyat"))).toString(), QString("85,000"));
    }

    // Lines A, B (customer, terminal 1), C (customer, terminal 2), D (salesman P01, terminal 1).
    void kapsamVeTumunuIsaretle_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<int>("secim");
        QTest::addColumn<int>("beklenen");
        // A customer's own basket holds A and B; C is on terminal 2 and D is a salesman line. A
        // salesman's own basket holds only D. Either way, the whole basket holds all four.
        QTest::newRow("müşteri, kullanıcı sepeti") << false << 0 << 2;
        QTest::newRow("müşteri, tüm sepet") << false << 1 << 4;
        QTest::newRow("plasiyer, kullanıcı sepeti") << true << 0 << 1;
        QTest::newRow("plasiyer, tüm sepet") << true << 1 << 4;
    }
    void kapsamVeTumunuIsaretle() {
        QFETCH(bool, plasiyer);
        QFETCH(int, secim);
        QFETCH(int, beklenen);
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        satirEkle(t.db(), "TSP.A", 1);
        satirEkle(t.db(), "TSP.B", 1);
        satirEkle(t.db(), "TSP.C", 1, "", 2);
        satirEkle(t.db(), "TSP.A", 1, "P01", 1);
        TProperties p;
        TProgramUser u = oturum(plasiyer);
        SepetSayfasi s(t.db(), p, u, ui);
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The page starts on the whole basket (choice 1); only choice 0 needs a click.
        QCOMPARE(s.sepetSecimi(), 1);
        bul<QAction>(s, "actSepetOpen")->trigger();
        QCOMPARE(s.model()->rowCount(), 4);
        if (secim == 0) bul<QRadioButton>(s, "rdoSepet0")->click();
        QCOMPARE(s.sepetSecimi(), secim);
        QCOMPARE(s.model()->rowCount(), beklenen);

        auto* chk = bul<QCheckBox>(s, "chkSepetOnay");
        QVERIFY(chk->isChecked());
        chk->click();
        QCOMPARE(chk->text(), QString("Tümünü Boşalt"));
        // Emptying the marks writes sp_onay 0 for exactly the listed lines, and the totals drop to
        // zero.
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND sp_onay = 0"), beklenen);
        for (int r = 0; r < s.model()->rowCount(); ++r) QVERIFY(!s.model()->onay(r));
        QCOMPARE(tutar(s, "numGenelToplam"), QString("0,00"));
        chk->click();
        QCOMPARE(chk->text(), QString("Tümünü Seç"));
        // Marking again leaves all four lines ticked, since lines outside the scope were never
        // unticked.
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND sp_onay = 1"), 4);
    }

    // A tick stays pending until the focused column changes; then it is written and listed.
    void tekSatirOnayiSutunDegisinceYazilir() {
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        const int a = satirEkle(t.db(), "TSP.A", 1);
        satirEkle(t.db(), "TSP.B", 1);
        TProperties p;
        TProgramUser u = oturum(false);
        SepetSayfasi s(t.db(), p, u, ui);
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        s.yenile();
        auto* g = bul<QTableView>(s, "grdSepetView");
        const int onayKolon = s.model()->kolon("grdv_spt_onay");
        g->setCurrentIndex(s.model()->index(0, onayKolon));
        QVERIFY(s.model()->flags(s.model()->index(0, onayKolon)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(s.model()->flags(s.model()->index(0, onayKolon + 1)) & Qt::ItemIsUserCheckable));
        // setData accepts the untick and the model shows it at once, but the database keeps 1
        // while the tick is pending.
        QVERIFY(g->model()->setData(s.model()->index(0, onayKolon), Qt::Unchecked, Qt::CheckStateRole));
        QApplication::processEvents();
        QCOMPARE(sayi(t.db(), QString("SELECT sp_onay FROM tb_sepet WHERE inckeyno = %1").arg(a)), 1);
        QVERIFY(!s.model()->onay(0));

        g->setCurrentIndex(s.model()->index(0, s.model()->kolon("Grdv_Spt_Miktar")));
        // Moving the current cell to another column writes the pending tick. The wait is needed
        // because the write runs through the event loop.
        QTRY_COMPARE(sayi(t.db(), QString("SELECT sp_onay FROM tb_sepet WHERE inckeyno = %1").arg(a)), 0);
        QVERIFY(!s.model()->bekleyenVar());
        QCOMPARE(s.model()->sayi(0, "sp_onay"), 0.0);
        QCOMPARE(g->currentIndex().row(), 0); // the position is kept
        // The totals count only ticked lines, so only B's 100 is left.
        QCOMPARE(tutar(s, "numBrutTutar"), QString("100,00"));
    }

    // Deleting asks first; declining keeps the line, the last line gone leaves an empty grid
    // and zero totals.
    void satirSil() {
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        satirEkle(t.db(), "TSP.A", 2);
        TProperties p;
        TProgramUser u = oturum(false);
        SepetSayfasi s(t.db(), p, u, ui);
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        s.yenile();
        s.grid()->setCurrentIndex(s.model()->index(0, 1));
        auto* sil = bul<QAction>(s, "SattrSil1");
        QCOMPARE(sil->text(), QString("Satır Sil"));
        // No answer is queued, so the question is declined and the line stays.
        sil->trigger();
        QCOMPARE(ui.questions, QStringList{"Satır silinecek eminmisiniz..."});
        QCOMPARE(s.model()->rowCount(), 1);
        ui.answer({true});
        sil->trigger();
        QCOMPARE(s.model()->rowCount(), 0);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C"), 0);
        QCOMPARE(tutar(s, "numGenelToplam"), QString("0,00"));
        QCOMPARE(tutar(s, "numBrutTutar"), QString("0,00"));
        // An empty basket: nothing is asked.
        sil->trigger();
        bul<QPushButton>(s, "btnSepetSil")->click();
        QCOMPARE(ui.questions.size(), 2);
    }

    // "Kullanıcı Sepeti" deletes only the session's lines; the attainable totals keep their
    // values when the basket becomes empty.
    void sepetSilKullaniciSepeti() {
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        // The stock row goes into the depot from the first tb_ayarlar row, or depot 1 when there
        // is none.
        const int depo = int(t->query("SELECT IFNULL((SELECT DEPO_KODU FROM tb_ayarlar ORDER BY ID LIMIT 1), 1)").first().integer(0));
        // TSP.A has 100 in stock, so its 2 units can be supplied.
        t->exec("INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR) VALUES ('TSP.A', :D, 100, 2)",
                {{"D", depo}});
        satirEkle(t.db(), "TSP.A", 2);
        satirEkle(t.db(), "TSP.B", 1, "", 2);
        TProperties p;
        p.gorunum.SepetKarsilanabilir = true;
        TProgramUser u = oturum(false);
        SepetSayfasi s(t.db(), p, u, ui);
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The attainable totals group shows only because SepetKarsilanabilir is set.
        QVERIFY(bul<QWidget>(s, "grpKarsilanabilirToplamlar")->isVisibleTo(&s));
        bul<QRadioButton>(s, "rdoSepet0")->click();
        QCOMPARE(s.model()->rowCount(), 1);
        // The own basket holds only A: 2 x 100 less 15 % is 170, VAT is 34 and the total 204.
        QCOMPARE(tutar(s, "numKToplam"), QString("170,00"));
        QCOMPARE(tutar(s, "numKKdv"), QString("34,00"));
        QCOMPARE(tutar(s, "numKGenelToplam"), QString("204,00"));

        ui.answer({true});
        bul<QPushButton>(s, "btnSepetSil")->click();
        QCOMPARE(ui.questions, QStringList{"Sepet silinecektir,Eminmisiniz?"});
        // Only the own basket's line is deleted; B on terminal 2 stays in the table.
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C"), 1);
        QCOMPARE(s.model()->rowCount(), 0);
        QCOMPARE(tutar(s, "numGenelToplam"), QString("0,00"));
        // After the delete the main totals are zero, but the attainable totals keep 170 and 204.
        QCOMPARE(tutar(s, "numKToplam"), QString("170,00"));
        QCOMPARE(s.toplamlar().kGenelToplam, 204.0);
    }

    // Double click: equivalents when muadil > 0, picture when IMG is 1, otherwise change
    // quantity (SiparisEkle with the line's product, then the basket is listed again).
    void ciftTiklama_data() {
        QTest::addColumn<QString>("urun");    // "muadil", "resim" or "duz"
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QString>("beklenen"); // hook called, or "" for none
        QTest::newRow("muadil sütunu, muadili var") << "muadil" << "grdv_spt_Muadil" << "muadil";
        QTest::newRow("muadil sütunu, muadili yok") << "duz" << "grdv_spt_Muadil" << "";
        QTest::newRow("resim sütunu, resmi var") << "resim" << "grdSepetViewResim" << "resim";
        QTest::newRow("resim sütunu, resmi yok") << "duz" << "grdSepetViewResim" << "";
        QTest::newRow("başka sütun") << "duz" << "Grdv_Spt_Miktar" << "siparis";
        QTest::newRow("başka sütun, muadilli ürün") << "muadil" << "grdv_Spt_StokKodu" << "siparis";
    }
    void ciftTiklama() {
        QFETCH(QString, urun);
        QFETCH(QString, kolon);
        QFETCH(QString, beklenen);
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        QString stok = "TSP.A";
        if (urun == "muadil") {
            // Takes a demo-data product that has at least one other product under the same
            // MUADILID.
            stok = t->query("SELECT s.STOK_KODU FROM TB_STOKSABIT s WHERE IFNULL(s.MUADILID, 0) <> 0 AND EXISTS (SELECT 1 FROM"
                            " TB_STOKSABIT m WHERE m.MUADILID = s.MUADILID AND m.STOK_KODU <> s.STOK_KODU) LIMIT 1")
                       .first().text(0);
        } else if (urun == "resim") {
            // A picture row for TSP.B.
            t->exec("INSERT INTO TB_STOKRESIM (STOK_KODU, SIRA, DOSYA_ID) VALUES ('TSP.B', 1, 1)");
            stok = "TSP.B";
        }
        satirEkle(t.db(), stok, 1);
        TProperties p;
        TProgramUser u = oturum(false);
        SepetSayfasi s(t.db(), p, u, ui);
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QStringList cagrilar;
        QString arg;
        QObject::connect(&s, &SepetSayfasi::muadilIstendi, [&](const QString& k) { cagrilar << "muadil"; arg = k; });
        QObject::connect(&s, &SepetSayfasi::resimIstendi, [&](const QString& k, const QString&) { cagrilar << "resim"; arg = k; });
        // The quantity-change hook is replaced so the test sees the call instead of a real order
        // dialog.
        s.siparisEkle = [&](const QString& k) { cagrilar << "siparis"; arg = k; return true; };
        s.yenile();
        QCOMPARE(s.model()->rowCount(), 1);
        const int c = s.model()->kolon(kolon);
        QVERIFY(c >= 0);
        // The statement count before the click shows whether the basket was listed again
        // afterwards.
        const qint64 once = t->statementCount();
        Q_EMIT s.grid()->doubleClicked(s.model()->index(0, c));
        QCOMPARE(cagrilar, beklenen.isEmpty() ? QStringList() : QStringList{beklenen});
        if (beklenen == "muadil") QCOMPARE(arg, s.model()->metin(0, "muadil_kod"));
        if (beklenen == "resim" || beklenen == "siparis") QCOMPARE(arg, stok);
        // Equivalents and quantity changes list the basket again.
        if (beklenen == "muadil" || beklenen == "siparis") QVERIFY(t->statementCount() > once);
    }

    // Resting on a cell shows its hint: the status column, the equivalents with their long
    // texts whatever the search's setting, and the factory note whatever the factory flag.
    void hucreIpuclari() {
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        t->exec("UPDATE TB_STOKSABIT SET TEDARIKCI_NOT = 'Fabrikada 40 adet' WHERE STOK_KODU = 'TSP.A'");
        const QString muadil = t->query("SELECT s.STOK_KODU FROM TB_STOKSABIT s WHERE IFNULL(s.MUADILID, 0) <> 0 AND EXISTS"
                                        " (SELECT 1 FROM TB_STOKSABIT m WHERE m.MUADILID = s.MUADILID AND m.STOK_KODU <> s.STOK_KODU)"
                                        " LIMIT 1").first().text(0);
        satirEkle(t.db(), "TSP.A", 1, "P01");
        satirEkle(t.db(), muadil, 1, "P01");
        TProperties p;
        // Both settings are switched against the basket's rules, to show the hints ignore them.
        p.MuadilVarYok = false;
        p.YoldaSiparisMiktari = true; // the search grid's rule only
        TProgramUser u = oturum(true);
        QWidget pencere;
        pencere.resize(1200, 500);
        SepetSayfasi s(t.db(), p, u, ui, &pencere);
        // The three hinted columns are made visible so their cells have an on-screen rectangle.
        s.kolonGorunurlukleri({{"grdSepetViewFabrikaStok", true}, {"grdv_spt_Muadil", true}, {"grdv_Spt_stokdurum", true}});
        pencere.show();
        // visualRect and the tooltip position only make sense once the window is shown.
        QVERIFY(QTest::qWaitForWindowExposed(&pencere));
        QCOMPARE(s.model()->rowCount(), 2);
        const auto satir = [&](const QString& stok) {
            for (int r = 0; r < s.model()->rowCount(); ++r)
                if (s.model()->metin(r, "stok_kodu") == stok) return r;
            return -1;
        };
        // Sends a tooltip help event at the cell's centre and returns the call-out text, or an
        // empty text when no call-out appears.
        const auto bekle = [&](int r, const char* kolon) {
            const QModelIndex i = s.model()->index(r, s.model()->kolon(kolon));
            s.grid()->scrollTo(i);
            const QPoint nokta = s.grid()->visualRect(i).center();
            QHelpEvent he(QEvent::ToolTip, nokta, s.grid()->viewport()->mapToGlobal(nokta));
            QApplication::sendEvent(s.grid()->viewport(), &he);
            return s.ipucuPenceresi()->isVisible() ? s.ipucuPenceresi()->metin() : QString();
        };
        const int a = satir("TSP.A"), m = satir(muadil);
        QVERIFY(a >= 0 && m >= 0);

        const QString durum = s.model()->metin(a, "stok_durum");
        // The status hint for an on-the-way product differs; the case here needs a product that is
        // not on its way.
        QVERIFY2(durum != "3YOL", "the test product is not on its way");
        t->clearStatementLog();
        QCOMPARE(bekle(a, "grdv_Spt_stokdurum"), stokipucu::DurumMusteriIpucu(durum));
        QVERIFY(!s.ipucuPenceresi()->metin().isEmpty());
        // The status hint is built from the listed data, without running any SQL.
        QVERIFY(t->statementLog().empty());

        const int deger = int(s.model()->sayi(m, "muadil"));
        QVERIFY(deger == 1 || deger == 2);
        // A muadil value of 1 means an equivalent is in stock; 2 means one exists but is not in
        // stock.
        QCOMPARE(bekle(m, "grdv_spt_Muadil"), deger == 1 ? QString("Muadili var, stokta mevcut") : QString("Muadili var, stokta mevcut değil"));

        QCOMPARE(s.model()->sayi(a, "TSTOKDURUM"), 0.0);
        t->clearStatementLog();
        QCOMPARE(bekle(a, "grdSepetViewFabrikaStok"), QString("Fabrikada 40 adet"));
        // The factory hint is read with exactly one statement, even though the line's TSTOKDURUM
        // is 0.
        QCOMPARE(int(t->statementLog().size()), 1);
        // A new listing takes the call-out away.
        s.yenile();
        QVERIFY(!s.ipucuPenceresi()->isVisible());
    }

    // Showing the page lists the basket and tells the main window (a salesman's quick customer
    // list follows); the role columns follow the session.
    void gosterme() {
        TestDatabase t;
        ScriptedUi ui;
        hazirla(t.db());
        satirEkle(t.db(), "TSP.A", 1);
        TProperties p;
        TProgramUser u = oturum(true);
        // With special prices off, the special price column stays hidden even when asked to show
        // below.
        u.IsOzelFiyat = false;
        SepetSayfasi s(t.db(), p, u, ui);
        QAbstractItemModelTester tester(s.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        int gosterildi = 0;
        QObject::connect(&s, &SepetSayfasi::gosterildi, [&] { ++gosterildi; });
        s.show();
        // Showing the page emits gosterildi once and lists the basket.
        QCOMPARE(gosterildi, 1);
        QCOMPARE(s.model()->rowCount(), 1);
        QVERIFY(s.kolonGorunur("grdv_spt_CepIsk"));
        QVERIFY(!s.kolonGorunur("grdv_spt_OzelFiyat"));
        QVERIFY(!s.kolonGorunur("grdSepetViewKampanya"));
        s.kolonGorunurlukleri({{"grdv_spt_OzelFiyat", true}, {"Grdv_Spt_Marka", false}});
        // The role rule beats the column setting: OzelFiyat stays hidden while Marka can be
        // hidden.
        QVERIFY(!s.kolonGorunur("grdv_spt_OzelFiyat"));
        QVERIFY(!s.kolonGorunur("Grdv_Spt_Marka"));
        QVERIFY(bul<QAction>(s, "mmSeciliurunleriFarkliCariyeaktar")->isVisible());
        QVERIFY(!bul<QAction>(s, "mnItemSepet_Excel")->isVisible());

        TProgramUser m = oturum(false);
        SepetSayfasi sm(t.db(), p, m, ui);
        // A customer session hides the pocket discount column and the transfer to another account.
        QVERIFY(!sm.kolonGorunur("grdv_spt_CepIsk"));
        QVERIFY(!bul<QAction>(sm, "mmSeciliurunleriFarkliCariyeaktar")->isVisible());
    }
};

QTEST_MAIN(TestSepetSayfasi)
#include "tst_sepetsayfasi.moc"
