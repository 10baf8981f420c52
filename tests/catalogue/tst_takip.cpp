// The tracking list: adding a product once with a quantity above 0, the arrivals (only the
// products in stock or at critical stock), the "Onay" ticks, moving the approved products into
// the basket and off the list in one transaction (a failure in the middle leaves both as they
// were), the customer's list with "Satır Sil", the salesman's view; and through the real
// program: adding from the search grid, "Takip Listesi Denetle", the hourly check.

#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/takip.h"
#include "catalogue/takippencereleri.h"
#include "companydb/generator.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

using namespace companydb;

namespace {

qint64 sayi(Database& db, const QString& sql, const Params& p = {}) { return db.query(sql, p).first().integer(0); }

// The whole content of a table, for comparing before and after.
QString icerik(Database& db, const QString& tablo) {
    QStringList satirlar;
    const ResultSet rs = db.query("SELECT * FROM " + tablo + " ORDER BY 1");
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList hucreler;
        for (int c = 0; c < rs.columnCount(); ++c) hucreler << rs.cell(r, c).toString();
        satirlar << hucreler.join('|');
    }
    return satirlar.join('\n');
}

// A product of the main warehouse in that stock status, with a card and a price, on nobody's
// tracking list (the kacinci'th of them, or the last when there are fewer); empty when none.
QString durumdaUrun(Database& db, const QString& durum, int kacinci = 0) {
    const ResultSet rs = db.query("SELECT stok_kodu FROM vw_liste WHERE stok_durum = :D AND LISTE_FIAT > 0 AND stok_kodu NOT IN "
                                  "(SELECT STOK_KODU FROM tb_stoktakiplistesi) ORDER BY stok_kodu LIMIT :N",
                                  {{"D", durum}, {"N", kacinci + 1}});
    return rs.empty() ? QString() : rs.row(rs.rowCount() - 1).text(0);
}

qint64 takibeKoy(Database& db, const QString& cari, const QString& kod, double miktar) {
    db.exec("INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR) VALUES (:C, :K, :M)",
            {{"C", cari}, {"K", kod}, {"M", miktar}});
    return sayi(db, "SELECT MAX(INCKEYNO) FROM tb_stoktakiplistesi");
}

} // namespace

class TestTakip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void statements() {
        QCOMPARE(TTakipListesi::ListeMetni(), "EXEC ap_TakipListesi :CARIKOD");
        QCOMPARE(TTakipListesi::TumListeMetni(), "EXEC ap_TakipListesiTum :PLASIYERKODU");
        QCOMPARE(TTakipListesi::VarMiMetni(),
                 "SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU");
    }

    // The same product twice for one account is refused; a quantity of 0 is not stored.
    void addOnceWithAQuantity_data() {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<int>("satir");
        QTest::newRow("quantity") << 3.0 << int(TTakipListesi::EklemeSonucu::Eklendi) << 1;
        QTest::newRow("zero") << 0.0 << int(TTakipListesi::EklemeSonucu::MiktarYok) << 0;
        QTest::newRow("negative") << -2.0 << int(TTakipListesi::EklemeSonucu::MiktarYok) << 0;
    }
    void addOnceWithAQuantity() {
        QFETCH(double, miktar);
        QFETCH(int, sonuc);
        QFETCH(int, satir);
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = DemoMusteriOturumu();
        TTakipListesi takip(t.db(), u, ui);
        const QString kod = durumdaUrun(t.db(), "5YOK", 1);
        const Params p{{"C", u.CariKodu}, {"K", kod}};
        const QString say = "SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = :C AND STOK_KODU = :K";
        QCOMPARE(sayi(t.db(), say, p), 0);
        QCOMPARE(int(takip.Ekle(kod, miktar)), sonuc);
        QCOMPARE(sayi(t.db(), say, p), satir);
        QVERIFY(ui.messages.isEmpty());
        if (satir == 0) return;
        QCOMPARE(t->query("SELECT MIKTAR FROM tb_stoktakiplistesi WHERE CARI_KODU = :C AND STOK_KODU = :K", p).first().number(0),
                 miktar);
        QCOMPARE(int(takip.Ekle(kod, 5)), int(TTakipListesi::EklemeSonucu::ZatenVar));
        QCOMPARE(ui.lastMessage(), "Daha önce Takip listesine eklemişsiniz.");
        QCOMPARE(ui.messages.last().kind, int(Ui::Dikkat));
        QCOMPARE(sayi(t.db(), say, p), 1);
    }

    // The arrivals are the account's tracked products in stock or at critical stock, nothing else.
    void arrivalsOnlyInStock() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = DemoMusteriOturumu();
        int eklenen = 0;
        for (const char* d : {"2KRT", "3MAL", "3YOL", "4SU", "5YOK"})
            if (const QString kod = durumdaUrun(t.db(), d, 2); !kod.isEmpty()) {
                takibeKoy(t.db(), u.CariKodu, kod, 1);
                ++eklenen;
            }
        QVERIFY(eklenen >= 3);
        takibeKoy(t.db(), kLinkedCustomerCode.toString(), durumdaUrun(t.db(), "1VAR", 3), 1); // another account's
        TTakipListesi takip(t.db(), u, ui);
        const ResultSet gelen = takip.Gelenler();
        const qint64 beklenen = sayi(t.db(),
                                     "SELECT COUNT(*) FROM tb_stoktakiplistesi t JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU "
                                     "WHERE t.CARI_KODU = :C AND v.stok_durum IN ('1VAR', '2KRT')",
                                     {{"C", u.CariKodu}});
        QVERIFY(beklenen >= 1);
        QCOMPARE(gelen.rowCount(), int(beklenen));
        for (const Row r : gelen) QVERIFY(r.text("stok_durum") == "1VAR" || r.text("stok_durum") == "2KRT");
        // The account's list shows them all, each with its status.
        QCOMPARE(takip.Liste().rowCount(),
                 int(sayi(t.db(), "SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = :C", {{"C", u.CariKodu}})));
    }

    // Approved products go into the basket with the tracked quantity and leave the list in one
    // step; a product with a basket line gets its quantity added there, not a second line.
    void moveApprovedIntoBasket() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = DemoMusteriOturumu();
        t->exec("DELETE FROM tb_stoktakiplistesi");
        const QString a = durumdaUrun(t.db(), "1VAR", 10), b = durumdaUrun(t.db(), "1VAR", 11), c = durumdaUrun(t.db(), "1VAR", 12);
        t->exec("DELETE FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu IN (:A, :B, :D)",
                {{"C", u.CariKodu}, {"A", a}, {"B", b}, {"D", c}});
        t->exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, kayit_id, sp_onay) VALUES (:C, :A, 4, :C, 0)",
                {{"C", u.CariKodu}, {"A", a}});
        const qint64 ka = takibeKoy(t.db(), u.CariKodu, a, 6);
        const qint64 kb = takibeKoy(t.db(), u.CariKodu, b, 2);
        const qint64 kc = takibeKoy(t.db(), u.CariKodu, c, 9); // not approved
        TTakipListesi takip(t.db(), u, ui);
        QCOMPARE(takip.SepeteAktar({ka, kb}), 2);
        const Params pa{{"C", u.CariKodu}, {"K", a}}, pb{{"C", u.CariKodu}, {"K", b}};
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :K", pa), 1);
        const Row la = t->query("SELECT miktar, sp_onay FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :K", pa).first();
        QCOMPARE(la.number("miktar"), 10.0);
        QCOMPARE(la.integer("sp_onay"), 1);
        const Row lb = t->query("SELECT * FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :K", pb).first();
        QCOMPARE(lb.number("miktar"), 2.0);
        QCOMPARE(lb.text("plasiyermi"), "H");
        QCOMPARE(lb.integer("terminal_no"), 1);
        QCOMPARE(lb.number("cep_isk"), 0.0);
        QCOMPARE(lb.number("OZELFIYAT"), 0.0);
        QVERIFY(lb.isNull("kayit_id"));
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_stoktakiplistesi"), 1);
        QCOMPARE(sayi(t.db(), "SELECT INCKEYNO FROM tb_stoktakiplistesi"), kc);
        // A key that is gone, or another account's, moves nothing.
        const qint64 baska = takibeKoy(t.db(), kLinkedCustomerCode.toString(), c, 1);
        QCOMPARE(takip.SepeteAktar({ka, baska}), 0);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE INCKEYNO = :K", {{"K", baska}}), 1);
    }

    // A failure in the middle of the move leaves the basket and the list as they were.
    void failureInTheMiddleChangesNothing() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = DemoMusteriOturumu();
        const QString a = durumdaUrun(t.db(), "1VAR", 20), b = durumdaUrun(t.db(), "1VAR", 21);
        const qint64 ka = takibeKoy(t.db(), u.CariKodu, a, 3);
        const qint64 kb = takibeKoy(t.db(), u.CariKodu, b, 4);
        // The second product's delete fails, after the first product was moved.
        const QByteArray tetik = "CREATE TRIGGER tr_test_hata BEFORE DELETE ON tb_stoktakiplistesi WHEN OLD.INCKEYNO = "
            + QByteArray::number(kb) + " BEGIN SELECT RAISE(ABORT, 'disk dolu'); END";
        QCOMPARE(sqlite3_exec(static_cast<sqlite3*>(t->sqliteHandle()), tetik.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        const QString sepet = icerik(t.db(), "tb_sepet"), liste = icerik(t.db(), "tb_stoktakiplistesi");
        TTakipListesi takip(t.db(), u, ui);
        bool hata = false;
        try {
            takip.SepeteAktar({ka, kb});
        } catch (const DatabaseError& e) {
            hata = e.message().contains("disk dolu");
        }
        QVERIFY(hata);
        QCOMPARE(t->transactionDepth(), 0);
        QCOMPARE(icerik(t.db(), "tb_sepet"), sepet);
        QCOMPARE(icerik(t.db(), "tb_stoktakiplistesi"), liste);
    }

    // The "Onay" tick is stored as it is made; "Sepete Ekle" with nothing approved keeps the
    // window open with the attention message; "Vazgeç" changes nothing.
    void arrivalWindow() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = DemoMusteriOturumu();
        TTakipListesi takip(t.db(), u, ui);
        const ResultSet gelen = takip.Gelenler();
        QVERIFY(gelen.rowCount() >= 1);
        TfrmTakipListesi w(takip, gelen);
        QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(w.windowTitle(), "Takip Listesi Gelenler");
        QStringList basliklar;
        for (int c = 0; c < w.model()->columnCount(); ++c) basliklar << w.model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(basliklar, QStringList({"Stok Kodu", "Stok Adı", "Marka", "Üretici Kodu", "Miktar", "Stok Durumu", "Onay"}));
        w.show();
        w.findChild<QPushButton*>("btnSepeteEkle")->click();
        QCOMPARE(ui.lastMessage(), "Sepete ekleme istediğiniz satırları Onaylamalısınız...");
        QCOMPARE(ui.messages.last().kind, int(Ui::Dikkat));
        QVERIFY(w.isVisible());
        const int onay = w.model()->kolon("onay");
        QVERIFY(w.model()->setData(w.model()->index(0, onay), Qt::Checked, Qt::CheckStateRole));
        const qint64 key = w.model()->anahtar(0);
        QCOMPARE(sayi(t.db(), "SELECT onay FROM tb_stoktakiplistesi WHERE INCKEYNO = :K", {{"K", key}}), 1);
        QVERIFY(w.model()->setData(w.model()->index(0, onay), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(sayi(t.db(), "SELECT onay FROM tb_stoktakiplistesi WHERE INCKEYNO = :K", {{"K", key}}), 0);
        const QString sepet = icerik(t.db(), "tb_sepet");
        w.findChild<QPushButton*>("btnVazgec")->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(icerik(t.db(), "tb_sepet"), sepet);
    }

    // The customer's list: "Satır Sil" asks first and removes the focused row on "yes".
    void customerListDelete() {
        TestDatabase t;
        ScriptedUi ui;
        const TProgramUser u = DemoMusteriOturumu();
        TakipListesiSayfasi s(t.db(), u, ui);
        s.yenile();
        const int n = s.model()->rowCount();
        QVERIFY(n >= 2);
        QCOMPARE(s.model()->headerData(1, Qt::Horizontal).toString(), "Stok Adı");
        s.satirSil(); // "Hayır"
        QCOMPARE(ui.questions.last(), "Satır silinecek eminmisiniz...");
        QCOMPARE(s.model()->rowCount(), n);
        const QString ilk = s.model()->metin(0, "stok_kodu");
        ui.answer({true});
        s.satirSil();
        QCOMPARE(s.model()->rowCount(), n - 1);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = :C AND STOK_KODU = :K",
                      {{"C", u.CariKodu}, {"K", ilk}}),
                 0);
        // Another account's row is never removed by its key.
        const qint64 baska = takibeKoy(t.db(), kLinkedCustomerCode.toString(), ilk, 1);
        TTakipListesi(t.db(), u, ui).Sil(baska);
        QCOMPARE(sayi(t.db(), "SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE INCKEYNO = :K", {{"K", baska}}), 1);
    }

    // The salesman sees the lists of his own customers only; without a filter every account's.
    void salesmanView() {
        TestDatabase t;
        ScriptedUi ui;
        TProgramUser u = DemoPlasiyerOturumu();
        const QString baskaPlasiyer = t->query("SELECT CARI_KOD FROM TB_CARISABIT WHERE PLASIYER_KODU <> :P AND PLASIYER_KODU <> '' "
                                               "ORDER BY CARI_KOD LIMIT 1",
                                               {{"P", kDemoSalesmanCode.toString()}})
                                          .first()
                                          .text(0);
        takibeKoy(t.db(), baskaPlasiyer, durumdaUrun(t.db(), "5YOK"), 2);
        u.CariPlasiyerKodu = kDemoSalesmanCode.toString();
        TakipKontrolSayfasi s(t.db(), u, ui);
        s.findChild<QPushButton*>("btnTakipKontrolYenile")->click();
        QVERIFY(s.model()->rowCount() >= 3);
        for (int r = 0; r < s.model()->rowCount(); ++r)
            QCOMPARE(s.model()->metin(r, "PLASIYER_KODU"), kDemoSalesmanCode.toString());
        QVERIFY(s.model()->metin(0, "CARI_ISIM").size() > 0);
        u.CariPlasiyerKodu.clear();
        s.yenile();
        QCOMPARE(s.model()->rowCount(), int(sayi(t.db(), "SELECT COUNT(*) FROM tb_stoktakiplistesi")));
    }

    // ---- through the real program ----

    // The customer puts a product on the list from the search grid (twice: refused), presses
    // "Takip Listesi Denetle", approves what has arrived and moves it into the basket.
    void customerTracksAndMovesArrivals() {
        GirisliProgram w(GirisliProgram::Kim::Musteri);
        const QString kod = durumdaUrun(w.db(), "5YOK", 4);
        AramaSayfasi* s = w.ana().aramaSayfasi();
        w.w<QLineEdit>("edtHizliArama")->setText(kod);
        w.tikla("btnBul");
        int r = -1;
        for (int i = 0; i < s->model()->rowCount(); ++i)
            if (s->model()->metin(i, "STOK_KODU") == kod) r = i;
        QVERIFY(r >= 0);
        s->grid()->setCurrentIndex(s->model()->index(r, 0));
        QString urunAdi;
        w.ui.dialogs.push_back([&](QDialog& d) {
            urunAdi = d.findChild<QLineEdit*>("edtUrunAdi")->text();
            auto* miktar = d.findChild<QSpinBox*>("numMiktar");
            d.findChild<QPushButton*>("btnTakibeEkle")->click(); // 0: nothing stored
            miktar->setValue(5);
            d.findChild<QPushButton*>("btnTakibeEkle")->click();
            d.findChild<QPushButton*>("btnTakibeEkle")->click(); // again: refused
            return 0;
        });
        s->findChild<QAction*>("akipListesineEkle1")->trigger();
        QCOMPARE(urunAdi, s->model()->metin(r, "STOK_ADI"));
        QCOMPARE(w.ui.lastMessage(), "Daha önce Takip listesine eklemişsiniz.");
        const Params p{{"C", kDemoCustomerCode.toString()}, {"K", kod}};
        QCOMPARE(w.db().query("SELECT MIKTAR FROM tb_stoktakiplistesi WHERE CARI_KODU = :C AND STOK_KODU = :K", p).first().number(0),
                 5.0);

        // The customer's list on the orders page shows it.
        w.tikla("btnSiparis");
        auto* pgc = w.w<QTabWidget>("pgcSiparis");
        pgc->setCurrentWidget(w.w<QWidget>("tab_stoktakibi"));
        auto* liste = w.w<QTableView>("grdStokTakipView");
        QStringList listede;
        for (int i = 0; i < liste->model()->rowCount(); ++i) listede << liste->model()->index(i, 0).data().toString();
        QVERIFY(listede.contains(kod));

        // "Takip Listesi Denetle": the arrived product is approved and moved.
        const QString gelen = w.db()
                                  .query("SELECT t.STOK_KODU FROM tb_stoktakiplistesi t JOIN vw_liste v ON v.stok_kodu = t.STOK_KODU "
                                         "WHERE t.CARI_KODU = :C AND v.stok_durum IN ('1VAR','2KRT')",
                                         {{"C", kDemoCustomerCode.toString()}})
                                  .first()
                                  .text(0);
        QStringList gosterilen;
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto& f = dynamic_cast<TfrmTakipListesi&>(d);
            for (int i = 0; i < f.model()->rowCount(); ++i) gosterilen << f.model()->metin(i, "stok_kodu");
            f.model()->setData(f.model()->index(0, f.model()->kolon("onay")), Qt::Checked, Qt::CheckStateRole);
            d.findChild<QPushButton*>("btnSepeteEkle")->click();
            return d.result();
        });
        w.tikla("btnTakipDenetle");
        w.ana().takipDenetimi().bekle();
        QCOMPARE(gosterilen, QStringList{gelen});
        QCOMPARE(w.ui.lastMessage(), "Takip listesindeki ürünler sepete eklendi...");
        QCOMPARE(w.ui.messages.last().kind, int(Ui::Olumlu));
        const Params g{{"C", kDemoCustomerCode.toString()}, {"K", gelen}};
        QCOMPARE(sayi(w.db(), "SELECT COUNT(*) FROM tb_stoktakiplistesi WHERE CARI_KODU = :C AND STOK_KODU = :K", g), 0);
        QCOMPARE(sayi(w.db(), "SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :K", g), 1);
        QVERIFY(w.ana().tmrTakipListesi.isActive());

        // Nothing arrived any more: the check shows nothing.
        int acilan = 0;
        w.ui.dialogs.push_back([&](QDialog&) {
            ++acilan;
            return 0;
        });
        w.tikla("btnTakipDenetle");
        w.ana().takipDenetimi().bekle();
        QCOMPARE(acilan, 0);
        w.ui.dialogs.clear();
        QVERIFY(w.ana().tmrTakipListesi.isActive());
    }

    // The hourly check opens the arrivals on its own (answered from the unsolicited queue),
    // then the timer runs again.
    void hourlyCheckOpensTheArrivals() {
        GirisliProgram w(GirisliProgram::Kim::Musteri);
        QVERIFY(w.ana().tmrTakipListesi.isActive());
        QCOMPARE(w.ana().tmrTakipListesi.interval(), 3600000);
        // The timer is made to run out now; the window it opens puts the hour back.
        bool kendiliginden = false;
        w.ui.unsolicited.push_back([&](QDialog& d) {
            kendiliginden = d.property(Ui::kKendiliginden).toBool();
            w.ana().tmrTakipListesi.setInterval(3600000);
            return 0;
        });
        w.ana().tmrTakipListesi.start(0);
        QTRY_VERIFY(w.ui.unsolicitedOpened.contains("TfrmTakipListesi"));
        QVERIFY(kendiliginden);
        QVERIFY(w.ana().tmrTakipListesi.isActive());
        QCOMPARE(w.ana().tmrTakipListesi.interval(), 3600000);
    }

    // A salesman sees his customers' lists on the salesman page.
    void salesmanSeesCustomersLists() {
        GirisliProgram w(GirisliProgram::Kim::Plasiyer);
        auto* pgc = w.w<QTabWidget>("pgcPlasiyer");
        pgc->setCurrentWidget(w.w<QWidget>("tabTakipKontrol"));
        w.tikla("btnTakipKontrolYenile");
        auto* grid = w.w<QTableView>("grdTakipKontrolView");
        const qint64 beklenen = sayi(w.db(),
                                     "SELECT COUNT(*) FROM tb_stoktakiplistesi t JOIN TB_CARISABIT c ON c.CARI_KOD = t.CARI_KODU "
                                     "WHERE c.PLASIYER_KODU = :P",
                                     {{"P", w.user().CariPlasiyerKodu}});
        QVERIFY(beklenen >= 3);
        QCOMPARE(grid->model()->rowCount(), int(beklenen));
    }
};

QTEST_MAIN(TestTakip)
#include "tst_takip.moc"
