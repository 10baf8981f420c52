// The main window: its start-up sequence and the branches that end the program, the close
// query, the settings' effects on its controls, and a real sign-in through the real screen.

#include "app/anapencere.h"
#include "app/baslangic.h"
#include "app/hesapmakinesi.h"
#include "app/tekkopya.h"
#include "app/uygulama.h"
#include "basket/carisecimi.h"
#include "basket/rehberturleri.h"
#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "basket/urunsepetlistesi.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/rehberturleri.h"
#include "companydb/generator.h"
#include "content/banner.h"
#include "core/datamodule.h"
#include "core/inifile.h"
#include "core/presence.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/version.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testkurulum.h"
#include "orders/rehberturleri.h"
#include "support/update/guncellemeistemcisi.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/ipucupenceresi.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace companydb;
using namespace Qt::Literals::StringLiterals;

namespace {

// A main window on the test database, signed in by the test instead of the sign-in screen.
struct Pencere {
    // The demo company database of one window; its file is what the installation and the sign-in
    // connection point at.
    TestDatabase t;
    // Built in the constructor rather than here, because it needs the file of t and the sign-in
    // code and mode chosen by the constructor's argument.
    std::unique_ptr<TestKurulum> kurulum;
    ScriptedUi ui;
    // Declared before data so that data, built from p, gets an object that already exists.
    TProperties p;
    TProgramUser user;
    TDataListeModul data{p};
    // Declared last, so it is destroyed first, before the data module, user and settings it was
    // built with.
    std::unique_ptr<TfrmListeMain> ana;
    // Counts the calls of the update wizard; each call answers false, as if the update failed.
    int sihirbaz = 0;

    // With plasiyer the window signs in as salesman P01 with installation mode 0, otherwise as the
    // demo customer with mode 1, the same modes realStartUp_data uses.
    explicit Pencere(bool plasiyer = false) {
        // The lookup kinds the program registers at start.
        catalogue::rehberTurleriniKaydet();
        basket::rehberTurleriniKaydet();
        orders::rehberTurleriniKaydet();
        kurulum = std::make_unique<TestKurulum>(t.file(), plasiyer ? QStringLiteral("P01") : kDemoCustomerCode.toString(), plasiyer ? 0 : 1);
        // Assigned in place, so data keeps the same TProperties object that the window is handed
        // on the next line.
        p = TProperties();
        ana = std::make_unique<TfrmListeMain>(p, user, data, ui);
        // Stands in for the sign-in screen: opens the company connection itself, runs the login
        // procedure directly and fills the user from its first row; returning true lets the
        // start-up go on as after a successful sign-in.
        ana->girisEkrani = [this, plasiyer] {
            data.dbSirket.open(t.connectionString(QStringLiteral("120.01.001.t1.v1")));
            // The procedure takes ten parameters: code, MD5 hex of the password, terminal 1, the
            // salesman flag and five empty texts besides C, which is false.
            const ResultSet rs = data.dbSirket.query(
                QStringLiteral("EXEC ap_LoginKontrolNew :K,:P,:T,:S,:C,:H,:U,:R,:W,:L"),
                {{QStringLiteral("K"), plasiyer ? QStringLiteral("P01") : kDemoCustomerCode.toString()},
                 {QStringLiteral("P"), Md5Hex(plasiyer ? QStringLiteral("plasiyer") : kDemoCustomerPassword.toString())},
                 {QStringLiteral("T"), 1}, {QStringLiteral("S"), plasiyer}, {QStringLiteral("C"), false},
                 {QStringLiteral("H"), QString()}, {QStringLiteral("U"), QString()}, {QStringLiteral("R"), QString()},
                 {QStringLiteral("W"), QString()}, {QStringLiteral("L"), QString()}});
            const Row r = rs.first();
            // The connection id from the login row is kept on the window, as the sign-in screen
            // would leave it.
            ana->fBaglantiID = r.integer(QStringLiteral("BAGLANTIID"));
            user.TerninalNo = 1;
            // The salesman fields the procedure does not return are set by hand: "E" with P01 as
            // both salesman and user code; a customer gets "H" and is loaded from the database on
            // terminal 1.
            if (plasiyer) {
                user.Plasiyermi = QStringLiteral("E");
                user.KullaniciTipi = int(r.integer(QStringLiteral("KULLANICITIPI")));
                user.PlasiyerKodu = QStringLiteral("P01");
                user.KullaniciKodu = QStringLiteral("P01");
                user.CariPlasiyerKodu = r.text(QStringLiteral("PLSKODU"));
                // PLSKISIT becomes a one-element list; the salesman's account lookup later
                // receives this list joined with '|' as its condition.
                user.PlasiyerCariKisit << r.text(QStringLiteral("PLSKISIT"));
            } else {
                user.Plasiyermi = QStringLiteral("H");
                user.CariPlasiyerKodu = r.text(QStringLiteral("PLSKODU"));
                user.MusteriYukle(data.dbSirket, kDemoCustomerCode.toString(), 1);
            }
            return true;
        };
        // The salesman's account choice always answers the demo customer; startUpEnds replaces it
        // with an empty answer to end the start-up.
        ana->cariSec = [](const QStringList&) { return kDemoCustomerCode.toString(); };
        // The wizard runs only when the versions differ; startUpSucceeds expects no call, the
        // version branch of startUpEnds exactly one.
        ana->guncellemeSihirbazi = [this] {
            ++sihirbaz;
            return false;
        };
        // The demo database requires this program's version.
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
        // The demo customer's overdue and cheque reminders at start belong to their own tests.
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0"));
    }
    // Logouts write an exit time into the connection log, so a change of this count between two
    // moments shows whether a logout happened.
    qint64 cikislar() {
        return t->query(QStringLiteral("SELECT COUNT(*) FROM TB_BAGLANTILOG WHERE CIKIS_ZAMANI IS NOT NULL")).first().integer(0);
    }
};

// The program on a test installation with the application-wide handler in place: reports are
// counted, the log goes to a folder of the test.
struct IsleyiciliProgram {
    // Declared before kurulum, because kurulum's initializer first closes this database's
    // connection.
    TestDatabase t;
    std::unique_ptr<TestKurulum> kurulum;
    ScriptedUi ui;
    // Declared before uygulama, which is bound to the object this pointer owns, so the pointer is
    // set before the reference is taken.
    std::unique_ptr<Uygulama> program;
    Uygulama& uygulama;
    // Constructed after program, but first used in the constructor body, when every member exists.
    QTemporaryDir logDir;
    // Each error report shown by the handler adds one here instead of opening a window.
    int reports = 0;

    // Closes the test connection, writes the installation, then builds the program on the scripted
    // ui, in the order the members are declared.
    IsleyiciliProgram()
        : kurulum(kapat(t)), program(std::make_unique<Uygulama>(&ui)), uygulama(*program) {
        uygulama.hata().setLogDosyasi(log());
        // Reports are counted instead of shown, so a test can expect exactly one report per
        // handled error.
        uygulama.hata().raporGoster = [this](const HataBilgisi&) { ++reports; };
        // Exceptions that leave an event handler reach the application object's handler, which
        // forwards them here to the program's own handling; the lambda captures this, so the
        // destructor removes it.
        static_cast<TorvalaApplication*>(qApp)->hataIsleyici = [this](const std::exception& e, QObject* sender) {
            uygulama.hataIsle(e, sender);
        };
        // The company connection is opened directly on the database file, outside any sign-in, so
        // a test can change the schema or settings before the program uses them.
        uygulama.data.dbSirket.open(ConnectionString::embedded(t.file(), QStringLiteral("x")));
        uygulama.data.dbSirket.exec(QStringLiteral("UPDATE tb_ayarlar SET VADE_UYARI = 0, CEKSENET_BUGUN_UYARI = 0"));
    }
    // Without this a later test's exception would call into a destroyed object.
    ~IsleyiciliProgram() { static_cast<TorvalaApplication*>(qApp)->hataIsleyici = nullptr; }
    QString log() const { return logDir.filePath(QStringLiteral("torvala.log")); }

    // Runs inside the member initializer list, so the close happens before kurulum and program are
    // built.
    static std::unique_ptr<TestKurulum> kapat(TestDatabase& t) {
        t.db().close();
        return std::make_unique<TestKurulum>(t.file(), kDemoCustomerCode.toString(), 1);
    }
};

// The sign-in screen answered with a user code and a password.
void girisYap(ScriptedUi& ui, const QString& kod, const QString& sifre) {
    // The handler shows the dialog, fills both boxes and presses the confirm button; the dialog's
    // result tells the program whether the sign-in closed it accepted.
    ui.dialogs.push_back([kod, sifre](QDialog& d) {
        d.show();
        d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(kod);
        d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(sifre);
        d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        return d.result();
    });
}

} // namespace

class TestAnaPencere : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A customer's start-up with the title, the lower banner and a banner time taken from the
    // settings.
    void startUpSucceeds() {
        Pencere w;
        w.t->exec(QStringLiteral("UPDATE tb_ayarlar SET PRG_BASLIK = 'Merivan B2B', ALTBANNER = 'E', BANNER_SURE = 20"));
        w.ana->show();
        // baslat answers true only when the program reached its working state.
        QVERIFY(w.ana->baslat());
        QVERIFY(w.ana->oturumAcik);
        QCOMPARE(w.ana->windowTitle(), QStringLiteral("Merivan B2B"));
        QVERIFY(w.ana->tmrTakipListesi.isActive());
        QVERIFY(w.ana->TimerVersiyonKontrol.isActive());
        QVERIFY(w.ana->tmrReklam.isActive() && w.ana->tmrReklam2.isActive());
        // The footer's first tick started its loader; the timer runs again once it has ended.
        w.ana->memFooterData().bekle();
        QVERIFY(w.ana->tmrFooter.isActive());
        // BANNER_SURE of 20 seconds becomes an interval of 20 × 1000 = 20000 milliseconds.
        QCOMPARE(w.ana->tmrFooter.interval(), 20000);
        QVERIFY(w.ana->findChild<QWidget*>(QStringLiteral("pnlFooter"))->isVisible());
        // The salesman page button is hidden for a customer.
        QVERIFY(!w.ana->findChild<QAction*>(QStringLiteral("btnPlasiyer"))->isVisible());
        QCOMPARE(w.ana->durumPaneli(1)->text(), QStringLiteral("Kodu : ") + kDemoCustomerCode.toString());
        QVERIFY(w.ana->durumPaneli(3)->text().startsWith(QStringLiteral("Terminal No: 1")));
        // The versions match, so the update wizard is never called.
        QCOMPARE(w.sihirbaz, 0);
        QVERIFY(!w.ana->varlik()->tmrKontrol.isActive()); // the hosted server: no presence channel
    }

    // The salesman's start-up asks for an account and gets the demo customer from cariSec.
    void salesmanStartUp() {
        Pencere w(true);
        w.ana->show();
        QVERIFY(w.ana->baslat());
        QVERIFY(w.ana->findChild<QAction*>(QStringLiteral("btnPlasiyer"))->isVisible());
        // The account choice action is enabled for a salesman.
        QVERIFY(w.ana->findChild<QAction*>(QStringLiteral("ackCariSecim"))->isEnabled());
        QCOMPARE(w.user.CariKodu, kDemoCustomerCode.toString());
    }

    // The branches that end the program before the working state: no questions, no logout.
    void startUpEnds_data() {
        // Each row names one way the start-up stops before the working state.
        QTest::addColumn<QString>("branch");
        QTest::newRow("sign-in cancelled") << "giris";
        QTest::newRow("salesman chose no account") << "cari";
        QTest::newRow("program switched off") << "kapali";
        QTest::newRow("version mismatch") << "versiyon";
    }
    void startUpEnds() {
        QFETCH(QString, branch);
        // Only the account branch signs in as salesman, because only a salesman is asked for an
        // account.
        Pencere w(branch == QLatin1String("cari"));
        // A sign-in screen that answers false is a cancelled sign-in.
        if (branch == QLatin1String("giris")) w.ana->girisEkrani = [] { return false; };
        // An empty account code means the salesman chose no account.
        if (branch == QLatin1String("cari")) w.ana->cariSec = [](const QStringList&) { return QString(); };
        if (branch == QLatin1String("kapali"))
            w.t->exec(QStringLiteral("UPDATE tb_ayarlar SET PROGRAMMUSTERI_ISPASSIVE = 1, PROGRAMPASSIVE_MESSAGE = 'Bakımdayız'"));
        // A required version that differs from ProgramVersiyonu starts the wizard, which answers
        // false.
        if (branch == QLatin1String("versiyon")) w.t->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = '9.9.9.9'"));
        w.ana->show();
        // Counted before the start-up so any logout written during it would show in the last
        // comparison.
        const qint64 before = w.cikislar();
        QVERIFY(!w.ana->baslat());
        QVERIFY(!w.ana->isVisible());
        // No close question is asked, because the program never reached the signed-in state.
        QVERIFY(w.ui.questions.isEmpty());
        if (branch == QLatin1String("kapali")) QCOMPARE(w.ui.lastMessage(), QStringLiteral("Bakımdayız"));
        if (branch == QLatin1String("versiyon")) {
            QCOMPARE(w.sihirbaz, 1);
            QCOMPARE(w.ui.lastMessage(), QStringLiteral("Güncelleme başarısız.."));
        }
        QCOMPARE(w.cikislar(), before); // no logout call
    }

    // The basket question reads the account's whole basket from the database.
    void closeQuery() {
        // The whole basket question path on a signed-in window.
        Pencere w;
        // The basket is emptied first so only the line written below counts.
        w.t->exec(QStringLiteral("DELETE FROM tb_sepet"));
        w.ana->show();
        QVERIFY(w.ana->baslat());
        // Turns on the basket question for this window only.
        w.p.IsSepetSorgu = true;
        // A line in the account's basket, written by another terminal of the account: "no" to
        // the basket question shows the basket page, the program goes on.
        w.t->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, "
                                 "kayit_id, sp_onay) SELECT :C, MIN(STOK_KODU), 1, 'H', '', 2, 'test', 1 FROM TB_STOKSABIT"),
                  {{QStringLiteral("C"), kDemoCustomerCode.toString()}});
        // One "no" is queued for the basket question; close then returns false and the window
        // stays.
        w.ui.answer({false});
        QVERIFY(!w.ana->close());
        QCOMPARE(w.ana->aktifSayfa(), QStringLiteral("tabSepet"));
        QCOMPARE(w.ui.questions.last(), QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."));
        // The basket page lists exactly the line written from the other terminal.
        QCOMPARE(w.ana->sepetSayfasi()->model()->rowCount(), 1);
        // Empty basket, "no" to the exit question.
        w.t->exec(QStringLiteral("DELETE FROM tb_sepet"));
        // With the basket empty the exit question comes instead of the basket question.
        w.ui.answer({false});
        QVERIFY(!w.ana->close());
        QCOMPARE(w.ui.questions.last(), QStringLiteral("Programdan çıkılacak eminmisiniz?."));
        // Taken before the final "yes" so the single logout can be counted.
        const qint64 before = w.cikislar();
        // "Yes": logout and close.
        w.ui.answer({true});
        // Closing writes one exit time: the count goes from before to before + 1.
        QVERIFY(w.ana->close());
        QCOMPARE(w.cikislar(), before + 1);
    }

    void closeQueryDecisions_data() {
        // KapanisSorgusu tested alone: sign-in state, basket question setting, basket content,
        // queued answers, expected decision and number of questions asked.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("questions");
        using K = baslangic::Kapanis;
        // Not signed in: closes without any question.
        QTest::newRow("not signed in") << false << true << true << QList<bool>{} << int(K::Kapat) << 0;
        QTest::newRow("basket, yes") << true << true << true << QList<bool>{true} << int(K::Kapat) << 1;
        QTest::newRow("basket, no") << true << true << true << QList<bool>{false} << int(K::SepeteGit) << 1;
        // An empty basket skips the basket question; the one question asked is the exit question.
        QTest::newRow("empty basket, yes") << true << true << false << QList<bool>{true} << int(K::Kapat) << 1;
        // With the basket question off a full basket is not asked about, and "no" to the exit
        // question cancels the close.
        QTest::newRow("no basket question, no") << true << false << true << QList<bool>{false} << int(K::Vazgec) << 1;
    }
    void closeQueryDecisions() {
        QFETCH(bool, signedIn);
        QFETCH(bool, ask);
        QFETCH(bool, full);
        QFETCH(QList<bool>, answers);
        QFETCH(int, result);
        QFETCH(int, questions);
        ScriptedUi ui;
        for (bool a : answers) ui.answers.push_back(a);
        // The basket content comes from a callback, so the decision is tested without any
        // database.
        QCOMPARE(int(baslangic::KapanisSorgusu(signedIn, ask, [full] { return full; }, ui)), result);
        // The number of questions shows which of the two were asked, not only the outcome.
        QCOMPARE(ui.questions.size(), questions);
    }

    // The visibility map from settings and user, without a window.
    void settingsShowAndHideControls() {
        TProperties p;
        TProgramUser u;
        u.Plasiyermi = QStringLiteral("E");
        u.KullaniciTipi = 2;
        u.IsOzelFiyat = true;
        p.PosExternal = true;
        p.SanalPos = true;
        // The result maps control names to their visibility.
        const auto v = baslangic::AyarGorunurlukleri(p, u);
        QCOMPARE(v.value(QStringLiteral("btnSatisDestek")), true);
        QCOMPARE(v.value(QStringLiteral("btnPlasiyer")), true);
        QCOMPARE(v.value(QStringLiteral("grdv_spt_OzelFiyat")), true);
        QCOMPARE(v.value(QStringLiteral("grdv_spt_CepIsk")), true);
        // With a default of true, reading false proves the entry is present and false: the
        // external POS setting hides the embedded POS.
        QCOMPARE(v.value(QStringLiteral("WebBrowserPos"), true), false);
        QCOMPARE(v.value(QStringLiteral("btnSanalPos")), true);
        u.Plasiyermi = QStringLiteral("H");
        u.KullaniciTipi = 0;
        const auto c = baslangic::AyarGorunurlukleri(p, u);
        // A customer of type 0 gets the salesman button and the pocket discount column hidden.
        QCOMPARE(c.value(QStringLiteral("btnPlasiyer")), false);
        QCOMPARE(c.value(QStringLiteral("grdv_spt_CepIsk")), false);
        // For customers the map has no virtual POS entry at all, so another rule decides it.
        QVERIFY(!c.contains(QStringLiteral("btnSanalPos"))); // customers: their POS right decides
        // The name given here yields four changes; any other name yields none.
        QCOMPARE(baslangic::MarkaDegisiklikleri(QStringLiteral("Merivan"), true).size(), size_t(4));
        QVERIFY(baslangic::MarkaDegisiklikleri(QStringLiteral("Baska"), true).empty());
    }

    // A product found on the search page goes into the basket with Enter and the add dialog;
    // Ctrl+S shows it on the basket page, where Enter opens the same line in update mode
    // without the "already added" message.
    void searchToBasket() {
        // Enter on the search grid, then on the basket grid, drives the add dialog through the
        // scripted ui.
        Pencere w;
        w.ana->show();
        QVERIFY(w.ana->baslat());
        QVERIFY(QTest::qWaitForWindowExposed(w.ana.get()));
        // The first product with a first sales price above zero.
        const QString kod =
            w.t->query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE SATIS_FIAT1 > 0 ORDER BY STOK_KODU")).first().text(0);
        // The product's unit divisors are set to 1 and its UYARI cleared before the search; the
        // stored quantity is then compared with the number typed.
        w.t->exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1, BR2_PAYDA = 1, UYARI = '' WHERE STOK_KODU = :S"),
                  {{QStringLiteral("S"), kod}});
        w.t->exec(QStringLiteral("DELETE FROM tb_sepet"));
        w.ana->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(kod);
        w.ana->findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
        QTableView* grid = w.ana->aramaSayfasi()->grid();
        QVERIFY(w.ana->aramaSayfasi()->model()->rowCount() >= 1);
        QStringList basliklar;
        // Queues one answer to the add dialog: records its caption, types the quantity and presses
        // add; the quantity is captured by value because the argument ends when ekle returns.
        const auto ekle = [&](const QString& miktar) {
            w.ui.dialogs.push_back([&basliklar, miktar](QDialog& d) {
                basliklar << d.findChild<QLabel*>(QStringLiteral("lblSepet"))->text();
                d.findChild<QLineEdit*>(QStringLiteral("numMiktar"))->setText(miktar);
                d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
                return d.result();
            });
        };
        ekle(QStringLiteral("3"));
        // Row 0, column 2 becomes current before Enter opens the dialog for that product.
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(basliklar, QStringList{QStringLiteral("Sepete Ürün Ekleme")});
        QCOMPARE(w.t->query(QStringLiteral("SELECT miktar FROM tb_sepet WHERE stok_kodu = :S"), {{QStringLiteral("S"), kod}})
                     .first().number(0), 3.0);

        // Ctrl+S switches to the basket page and checks its tool button.
        QTest::keyClick(w.ana.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.ana->aktifSayfa(), QStringLiteral("tabSepet"));
        QVERIFY(w.ana->findChild<QToolButton*>(QStringLiteral("btnSepet"))->isChecked());
        SepetSayfasi* sepet = w.ana->sepetSayfasi();
        QCOMPARE(sepet->model()->rowCount(), 1);
        // The same dialog opens from the basket with 5 typed over the line's 3.
        ekle(QStringLiteral("5"));
        sepet->grid()->setFocus();
        sepet->grid()->setCurrentIndex(sepet->model()->index(0, 2));
        QTest::keyClick(sepet->grid(), Qt::Key_Return);
        QCOMPARE(basliklar.size(), 2);
        QCOMPARE(basliklar.last(), QStringLiteral("Siparişi Güncelle"));
        QVERIFY(w.ui.messages.isEmpty()); // from the basket: no "already added" message
        // The sum over the whole basket is 5, not 3 + 5 = 8, so the line was updated instead of a
        // second one being added.
        QCOMPARE(w.t->query(QStringLiteral("SELECT COUNT(*), SUM(miktar) FROM tb_sepet")).first().number(1), 5.0);
    }

    // A salesman's account choice (Ctrl+1) on the basket page loads the chosen account and
    // lists its basket; a locked account is announced; the customer information window shows
    // the loaded account; the open-basket lookups pass their conditions.
    void salesmanChoosesAccountFromBasket() {
        // A salesman window: the account lookups, a locked account and the customer information
        // window.
        Pencere w(true);
        w.ana->show();
        QVERIFY(w.ana->baslat());
        QVERIFY(QTest::qWaitForWindowExposed(w.ana.get()));
        // The first account other than the demo customer, whose basket is written below.
        const QString diger = w.t->query(QStringLiteral("SELECT CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD <> :C ORDER BY CARI_KOD"),
                                         {{QStringLiteral("C"), kDemoCustomerCode.toString()}}).first().text(0);
        const QString kod = w.t->query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU")).first().text(0);
        w.t->exec(QStringLiteral("DELETE FROM tb_sepet"));
        w.t->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,"
                                 " kayit_id, sp_not, OZELFIYAT, sp_onay) VALUES (:C, :S, 2, 'E', 'P01', 1, 0, 'P01', '', 0, 1)"),
                  {{QStringLiteral("C"), diger}, {QStringLiteral("S"), kod}});
        // CARI_DURUMU 'C' is what makes the lock message appear when the account is chosen.
        w.t->exec(QStringLiteral("UPDATE TB_CARISABIT SET CARI_DURUMU = 'C' WHERE CARI_KOD = :C"), {{QStringLiteral("C"), diger}});
        QTest::keyClick(w.ana.get(), Qt::Key_S, Qt::ControlModifier);
        // The basket page lists nothing, because the written line belongs to another account than
        // the current one.
        QCOMPARE(w.ana->sepetSayfasi()->model()->rowCount(), 0);

        QStringList kisitlar;
        QList<int> turler;
        // Queues one answer to a lookup: records its kind and its conditions joined with '|', and
        // rejects it when no account is given.
        const auto sec = [&](const QString& cari) {
            w.ui.dialogs.push_back([&kisitlar, &turler, cari](QDialog& d) {
                // A reference cast throws if the dialog is not a lookup form, which fails the
                // test.
                auto& f = dynamic_cast<TBaseRehberForm&>(d);
                turler << int(f.sorgu().tanim().tur);
                kisitlar << f.sorgu().kisitlar().join(QLatin1Char('|'));
                return cari.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted);
            });
        };
        // The scripted lookup cannot pick a row, so the choice goes through the card list:
        // the lookups are checked for their kind and conditions only.
        sec({});
        // Ctrl+1, Ctrl+M and Ctrl+B open three lookups, in the same order as the kinds expected on
        // the next lines.
        QTest::keyClick(w.ana.get(), Qt::Key_1, Qt::ControlModifier);
        sec({});
        QTest::keyClick(w.ana.get(), Qt::Key_M, Qt::ControlModifier);
        sec({});
        QTest::keyClick(w.ana.get(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(turler, (QList<int>{int(rbCari), int(rbPlsAcikSepet), int(rbMusteriAcikSepet)}));
        QCOMPARE(kisitlar[0], w.user.PlasiyerCariKisit.join(QLatin1Char('|')));
        // The salesman's open baskets are limited to his own code.
        QCOMPARE(kisitlar[1], QStringLiteral("and plasiyer_kodu='P01'"));
        QCOMPARE(kisitlar[2], w.user.PlasiyerCariKisit.join(QLatin1Char('|')));
        // Ctrl+N is for sales support only.
        QVERIFY(!w.ana->findChild<QAction*>(QStringLiteral("ackTumSepetSecim"))->isEnabled());

        // Cleared so the last message can only come from the account change below.
        w.ui.messages.clear();
        w.ana->sayfaAc(QStringLiteral("tabSepet"));
        // The card list choice loads the account while the basket page is open.
        w.ana->cariSecimi().KartSecildi(diger);
        QCOMPARE(w.user.CariKodu, diger);
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("Müşteri Tüm işlemlere Kilitli"));
        QCOMPARE(w.ana->sepetSayfasi()->model()->rowCount(), 1); // the open basket page follows

        // The title box is read as plain text, or as text when the first reading is empty.
        QString unvan;
        w.ui.dialogs.push_back([&unvan](QDialog& d) {
            unvan = d.findChild<QWidget*>(QStringLiteral("memUnvan"))->property("plainText").toString();
            if (unvan.isEmpty()) unvan = d.findChild<QWidget*>(QStringLiteral("memUnvan"))->property("text").toString();
            return int(QDialog::Accepted);
        });
        // Ctrl+X opens the customer information window for the loaded account.
        QTest::keyClick(w.ana.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(unvan, w.user.Cariisim);
    }

    // "Ürün Sepet Müşteri Listesi" on the search grid lists the baskets holding the current product.
    void productBasketList() {
        // The search grid's product basket menu, as a salesman.
        Pencere w(true);
        w.ana->show();
        QVERIFY(w.ana->baslat());
        const QString kod = w.t->query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU")).first().text(0);
        // A basket line with the first product, so the list has a row once that product is found.
        w.t->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,"
                                 " kayit_id, sp_not, OZELFIYAT, sp_onay) VALUES (:C, :S, 2, 'E', 'P01', 1, 0, 'P01', '', 0, 1)"),
                  {{QStringLiteral("C"), kDemoCustomerCode.toString()}, {QStringLiteral("S"), kod}});
        auto* menu = w.ana->aramaSayfasi()->findChild<QAction*>(QStringLiteral("mnUrunSepetMusteri"));
        // The menu entry exists and shows for a salesman.
        QVERIFY(menu && menu->isVisible());
        menu->trigger(); // no result yet: nothing opens
        w.ana->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(kod);
        w.ana->findChild<QPushButton*>(QStringLiteral("btnBul"))->click();
        QString acilan;
        int satir = -1;
        // Records the title and the row count of the list that opens from the menu.
        w.ui.dialogs.push_back([&](QDialog& d) {
            acilan = d.windowTitle();
            d.show(); // the list runs its statement when it shows
            if (auto* v = d.findChild<QTableView*>(QStringLiteral("grdSepetListesi"))) satir = v->model()->rowCount();
            return int(QDialog::Accepted);
        });
        menu->trigger();
        QCOMPARE(acilan, QStringLiteral("Stok SepetListesi"));
        // At least the line written above is listed.
        QVERIFY(satir >= 1);
    }

    // The stored grid layout brings the widths back and keeps its first fit from being
    // redone; which columns show stays with the rights and the column layout.
    void storedGridLayout() {
        // Removes any stored grid layout so an earlier run cannot decide what the first window
        // shows; removed again at the end.
        QSettings(QStringLiteral("Torvala"), TProperties().FCompanyBr).remove(QStringLiteral("Duzen"));
        // Finds a basket grid column by its field name.
        const auto kolon = [](Pencere& w, const char* ad) { return w.ana->sepetSayfasi()->model()->kolon(QLatin1String(ad)); };
        {
            // The first window changes the layout and closes, which stores it.
            Pencere w;
            QTableView* g = w.ana->sepetSayfasi()->grid();
            g->setColumnWidth(kolon(w, "Grdv_Spt_StokAdi"), 333);
            // Shown by hand, but the second window hides it again: column visibility is not taken
            // from the stored layout.
            g->setColumnHidden(kolon(w, "grdv_Spt_stokdurum3"), false);
            g->setProperty("genislikAyarli", true); // as after the first fit
            w.ana->aramaSayfasi()->grid()->setColumnWidth(1, 77); // never fitted: not stored
            // Closing the program is what writes the layout.
            w.ana->ProgramClose();
        }
        // A second window on a new database reads the stored layout.
        Pencere w;
        QTableView* g = w.ana->sepetSayfasi()->grid();
        QCOMPARE(g->columnWidth(kolon(w, "Grdv_Spt_StokAdi")), 333);
        QVERIFY(g->isColumnHidden(kolon(w, "grdv_Spt_stokdurum3")));
        QVERIFY(g->property("genislikAyarli").toBool());
        // The search grid was never fitted, so its width of 77 was not stored.
        QVERIFY(w.ana->aramaSayfasi()->grid()->columnWidth(1) != 77);
        QVERIFY(!w.ana->aramaSayfasi()->grid()->property("genislikAyarli").toBool());
        QSettings(QStringLiteral("Torvala"), TProperties().FCompanyBr).remove(QStringLiteral("Duzen"));
    }

    // Keys and the text the display shows at the end.
    void calculator_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("add") << "12+30=" << "42";
        // Under the Turkish locale the comma is the decimal separator: 1,5 × 3 shows 4,5.
        QTest::newRow("decimal comma") << "1,5*3=" << "4,5";
        // Operations run left to right: 2 + 3 = 5, then 5 × 4 = 20.
        QTest::newRow("chain") << "2+3*4=" << "20";
        // The percentage is taken of the first operand: 10% of 200 is 20, and 200 + 20 = 220.
        QTest::newRow("percent") << "200+10%=" << "220";
        QTest::newRow("division by zero") << "5/0=" << "Hata";
        // C after the error clears it, and the next key starts a new number.
        QTest::newRow("clear after error") << "5/0=C7" << "7";
    }
    void calculator() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        // Sets the default locale for the rest of this process as well.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        HesapMakinesi m;
        for (QChar k : keys) m.tus(k);
        QCOMPARE(m.ekran(), shown);
    }

    // An exception that escapes an event handler reaches the application-wide handler: a lost
    // connection is reopened silently, anything else is logged and reported.
    void eventHandlerErrors() {
        // Exceptions thrown from queued calls on the main window, delivered by processEvents.
        IsleyiciliProgram p;
        Uygulama& uygulama = p.uygulama;
        const int& reports = p.reports;

        // A single shot of 0 runs the lambda in the event loop, so the exception leaves an event
        // handler.
        QTimer::singleShot(0, &uygulama.ana(), [] { throw DatabaseError(QStringLiteral("Socket Error # 10054")); });
        QCoreApplication::processEvents();
        QCOMPARE(reports, 0);
        QVERIFY(!QFile::exists(p.log()));
        // The socket error is treated as a lost connection: no report, no log file, and the
        // connection is open again.
        QVERIFY(uygulama.data.dbSirket.isOpen());

        // Any other database error is logged with " : DatabaseError : " and its text, and reported
        // once.
        QTimer::singleShot(0, &uygulama.ana(), [] { throw DatabaseError(QStringLiteral("Invalid column name 'X'.")); });
        QCoreApplication::processEvents();
        QCOMPARE(reports, 1);
        QFile log(p.log());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral(" : DatabaseError : Invalid column name 'X'.")));
    }

    // A list that fails to read (here the product basket list) empties itself and hands the
    // error to the program's handler: a log line and the report, not a raw message box.
    void listErrorsReachTheHandler() {
        // Renaming tb_sepet makes the list's statement fail.
        IsleyiciliProgram p;
        Uygulama& uygulama = p.uygulama;
        const int& reports = p.reports;
        uygulama.data.dbSirket.exec(QStringLiteral("ALTER TABLE tb_sepet RENAME TO tb_sepet_yok"));

        // The list reads when it is shown; processEvents lets the read and the error handling run.
        TfrmUrunSepetListesi liste(uygulama.data.dbSirket, QStringLiteral("X"));
        liste.show();
        QCoreApplication::processEvents();
        QCOMPARE(reports, 1);
        QVERIFY(p.ui.messages.isEmpty());
        // The failed list is empty, with no message box of its own.
        QCOMPARE(liste.findChild<QTableView*>(QStringLiteral("grdSepetListesi"))->model()->rowCount(), 0);
        QFile log(p.log());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral(" : DatabaseError : ")));
    }

    // An error in a start-up step goes to the handler; the program either works without the
    // step and says once what is missing, or ends without running half configured.
    void startUpStepErrors_data() {
        // The statements that break a step, whether the program still works, and the name of the
        // missing step.
        QTest::addColumn<QStringList>("breakIt");
        QTest::addColumn<bool>("works");
        QTest::addColumn<QString>("missing");
        // A dropped settings column or account rights column ends the start-up with no message.
        QTest::newRow("settings column") << QStringList{u"ALTER TABLE tb_ayarlar DROP COLUMN YAZIHIZI"_s} << false << QString();
        QTest::newRow("account rights") << QStringList{u"ALTER TABLE TB_CARITERMINAL DROP COLUMN MIKTAR_GOSTERME"_s} << false << QString();
        // The currency rates are read only when DOVIZ_ISVISIBLE is 1; dropping their table makes
        // that step fail while the rest works.
        QTest::newRow("currency rates") << QStringList{u"UPDATE tb_ayarlar SET DOVIZ_ISVISIBLE = 1"_s, u"DROP TABLE TB_DOVIZ"_s}
                                        << true << u"Döviz kurları"_s;
    }
    void startUpStepErrors() {
        QFETCH(QStringList, breakIt);
        QFETCH(bool, works);
        QFETCH(QString, missing);
        IsleyiciliProgram p;
        Database& db = p.uygulama.data.dbSirket;
        // The version check must pass, so only the broken step can stop the start-up.
        db.exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
        for (const QString& sql : breakIt) db.exec(sql);
        // Closed after breaking the database, so the real sign-in opens its own connection.
        db.close();
        girisYap(p.ui, kDemoCustomerCode.toString(), kDemoCustomerPassword.toString());
        TfrmListeMain& ana = p.uygulama.ana();
        ana.show();
        QCOMPARE(ana.baslat(), works);
        // The handler reports exactly once, whether the program goes on or ends.
        QCOMPARE(p.reports, 1);
        QCOMPARE(ana.calisiyor(), works);
        QCOMPARE(ana.TimerVersiyonKontrol.isActive(), works);
        QCOMPARE(ana.isVisible(), works);
        if (works) {
            QCOMPARE(p.ui.messages.size(), 1);
            // The one message names the missing step, built by the same function from the same
            // list.
            QCOMPARE(p.ui.messages.last().text, baslangic::EksikAdimlarMesaji({missing}));
            // "Yes" to the exit question lets the window close.
            p.ui.answer({true});
            QVERIFY(ana.close());
        } else {
            QVERIFY(p.ui.messages.isEmpty());
        }
    }

    // A search whose reading fails half-way keeps the rows read, and the error reaches the
    // program's handler (log and report) instead of ending the program.
    void searchReadErrorsReachTheHandler() {
        // A search whose read is cut off while it is still reading.
        IsleyiciliProgram p;
        Database& db = p.uygulama.data.dbSirket;
        db.exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
        db.close();
        girisYap(p.ui, kDemoCustomerCode.toString(), kDemoCustomerPassword.toString());
        TfrmListeMain& ana = p.uygulama.ana();
        ana.show();
        QVERIFY(ana.baslat());
        AramaSayfasi* arama = ana.aramaSayfasi();
        arama->arama().ilkSatir = 5; // a first screen of the small test catalogue
        arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
        // The search returns after its first screen while the model goes on reading.
        arama->ara();
        QVERIFY(arama->model()->okunuyor());
        const int okunan = arama->model()->rowCount();
        // The running read fails with this error text.
        db.injectStreamLoss(QStringLiteral("Invalid column name 'X'."));
        // QTRY_COMPARE keeps the event loop running until the report arrives.
        QTRY_COMPARE(p.reports, 1);
        QVERIFY(!arama->model()->okunuyor());
        // The rows read before the failure stay in the model.
        QCOMPARE(arama->model()->rowCount(), okunan);
        QFile log(p.log());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral(" : DatabaseError : Invalid column name 'X'.")));
        p.ui.answer({true});
        QVERIFY(ana.close());
    }

    // The update started from the sign-in screen or the start-up starts the new program only
    // after this copy gave up its single-instance lock.
    void updateGivesUpTheLock() {
        // The key carries the process id so separate runs never share a lock.
        IsleyiciliProgram p;
        const QString key = TekKopya::anahtar(u"/test/guncelleme/"_s + QString::number(QCoreApplication::applicationPid()));
        TekKopya tek(key);
        // No earlier copy holds the key, so this object now holds the lock.
        QVERIFY(!tek.CheckPrevious());
        bool serbest = false;
        // The update client's starter is the call that launches the new program.
        const auto istemci = p.uygulama.guncellemeIstemcisi();
        QVERIFY(istemci->baslatici);
        // The starter's own check: by the time the program is started, a new copy may run.
        p.uygulama.tekKopyaBirak = [&tek, &serbest, &key] {
            tek.birak();
            TekKopya yeni(key);
            serbest = !yeni.CheckPrevious();
        };
        // The starter launches a harmless program; serbest proves the lock was given up before it.
        QVERIFY(istemci->baslatici(u"/bin/true"_s, {}, QDir::tempPath()));
        QVERIFY(serbest);
    }

    // An installation that cannot reach its database says, once, which file or value is wrong,
    // and the log keeps the cause (never a secret).
    void installationFaultsAreNamedOnce_data() {
        // %1 stands for the database file path, %2 for the installation file path; a cause with %2
        // is an installation fault.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing database file") << "missing" << "Veritabanı dosyası bulunamadı: %1";
        QTest::newRow("empty database file") << "empty" << "Veritabanı dosyası boş, bir şirket veritabanı değil: %1";
        QTest::newRow("corrupt database file") << "corrupt" << "Veritabanı dosyası geçerli değil: %1";
        QTest::newRow("bad cipher text") << "cipher"
                                         << "Kurulum.ini: UserName değeri çözülemedi (program anahtarı yanlış ya da değer bozuk)";
        QTest::newRow("junk Kurulum.ini") << "junk"
                                          << "Kurulum dosyası eksik ya da bozuk: %2\nKurulum.ini dosyasının 1., 2., 3., 4. ve 5. "
                                             "satırları okunamadı ve atlandı.\nEksik değerler: ProgramKey, UserName, Database, "
                                             "KullaniciKodu\nProgramın kurulumunu yapan firmaya başvurunuz.";
        QTest::newRow("missing key") << "key"
                                     << "Kurulum dosyası eksik ya da bozuk: %2\nEksik değerler: ProgramKey\nProgramın kurulumunu "
                                        "yapan firmaya başvurunuz.";
    }
    void installationFaultsAreNamedOnce() {
        QFETCH(QString, fault);
        QFETCH(QString, cause);
        // A database that would pass the version check, closed so only the program opens it.
        TestDatabase t;
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
        t.db().close();
        QTemporaryDir dir;
        QString file = t.file();
        // A path in the temporary folder that is never created.
        if (fault == QLatin1String("missing")) file = dir.filePath(QStringLiteral("yok.db"));
        // The empty file has 0 bytes; the corrupt one 8192 bytes of 'x'.
        if (fault == QLatin1String("empty") || fault == QLatin1String("corrupt")) {
            file = dir.filePath(QStringLiteral("bozuk.db"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (fault == QLatin1String("corrupt")) f.write(QByteArray(8192, 'x'));
        }
        // The installation points at the chosen file, good or bad.
        TestKurulum kurulum(file, kDemoCustomerCode.toString(), 1);
        // UserName gets a value that cannot be deciphered; the key case empties ProgramKey
        // instead.
        if (fault == QLatin1String("cipher")) IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("UserName"), QStringLiteral("bozuk+deger=="));
        if (fault == QLatin1String("key")) IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("ProgramKey"), QString());
        // The whole installation file is replaced by five lines that are not valid entries,
        // matching the five skipped lines the message names.
        if (fault == QLatin1String("junk")) {
            QFile f(QDir(kurulum.klasor()).filePath("Kurulum.ini"));
            f.open(QIODevice::WriteOnly);
            f.write("<html>\n<body>404 Not Found</body>\n\x01\x02garbage\n[Kurulum\nProgramKey\n");
        }
        const QString iniPath = QDir(kurulum.klasor()).filePath(QStringLiteral("Kurulum.ini"));
        ScriptedUi ui;
        int attempts = 0;
        // The sign-in handler tries once with valid credentials; attempts shows whether the screen
        // came at all.
        ui.dialogs.push_back([&attempts](QDialog& d) {
            d.show();
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(kDemoCustomerCode.toString());
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(kDemoCustomerPassword.toString());
            d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
            ++attempts;
            // The screen stays open to try again; the user gives up.
            if (d.isVisible()) d.findChild<QPushButton*>(QStringLiteral("btnHayir"))->click();
            return d.result();
        });
        Uygulama uygulama(&ui);
        QTemporaryDir logDir;
        uygulama.hata().setLogDosyasi(logDir.filePath(QStringLiteral("torvala.log")));
        uygulama.ana().show();
        // Every fault ends the start-up.
        QVERIFY(!uygulama.ana().baslat());
        const bool installation = cause.contains(QLatin1String("%2"));
        // A broken installation file never reaches the sign-in screen.
        QCOMPARE(attempts, installation ? 0 : 1);
        // Example: for the missing file, %1 becomes the path of yok.db; for an installation fault,
        // %2 becomes the path of Kurulum.ini.
        const QString expected = installation ? QString(cause).replace(QLatin1String("%2"), iniPath)
            : cause.contains(QLatin1String("%1")) ? cause.arg(file) : cause;
        QCOMPARE(ui.errorBoxes.size(), 0);
        QCOMPARE(ui.messages.size(), 1);
        // Connection faults are prefixed with the general connection failure text and a line
        // break; installation faults are shown as they are.
        QCOMPARE(ui.messages.first().text,
                 installation ? expected : QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...\n") + expected);
        QFile log(logDir.filePath(QStringLiteral("torvala.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // Only the first line is looked for in the log, after " : Kurulum : " or " : Baglanti : ".
        const QString firstLine = expected.section(u'\n', 0, 0);
        QVERIFY2(logged.contains((installation ? QStringLiteral(" : Kurulum : ") : QStringLiteral(" : Baglanti : ")) + firstLine),
                 qPrintable(logged));
        // The connection's password setting must never reach the log.
        QVERIFY(!logged.contains(QStringLiteral("Password=test")));
    }

    // The real program objects with the real sign-in screen, driven by objectName.
    void realSignIn() {
        // The real sign-in screen with one wrong password before the right one.
        TestDatabase t;
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
        t.db().close();
        TestKurulum kurulum(t.file(), kDemoCustomerCode.toString(), 1);
        ScriptedUi ui;
        int shown = 0;
        ui.dialogs.push_back([&shown](QDialog& d) {
            ++shown;
            d.show();
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(QStringLiteral("120.01.001"));
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(QStringLiteral("yanlis"));
            d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
            // If the first press already closed the screen, its result goes back unchanged.
            if (!d.isVisible()) return d.result();
            // Wrong password: the screen stays with both boxes filled; the right one signs in.
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(QStringLiteral("musteri"));
            d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
            return d.result();
        });
        Uygulama uygulama(&ui);
        uygulama.ana().show();
        QVERIFY(uygulama.ana().baslat());
        // One showing: the wrong password kept the same screen open instead of opening a new one.
        QCOMPARE(shown, 1);
        QVERIFY(ui.messages.size() >= 1);
        QCOMPARE(ui.messages.first().text, QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."));
        QCOMPARE(uygulama.user.CariKodu, QStringLiteral("120.01.001"));
        // The real sign-in leaves a connection id above zero.
        QVERIFY(uygulama.ana().fBaglantiID > 0);
        ui.answer({true});
        QVERIFY(uygulama.ana().close());
    }

    // The real program from the sign-in screen: every control a visibility map of the start-up
    // names exists (a misspelt name would change nothing), the salesman's menu items show, and
    // the exit question finds the basket the account has in the database.
    void realStartUp_data() {
        // Sign-in mode 1 is a customer, 0 a salesman; the salesman row also turns the catalogue
        // view on.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("signInMode");
        QTest::addColumn<bool>("catalogueView");
        QTest::newRow("customer") << kDemoCustomerCode.toString() << kDemoCustomerPassword.toString() << 1 << false;
        QTest::newRow("salesman") << kDemoSalesmanCode.toString() << kDemoSalesmanPassword.toString() << 0 << true;
    }
    void realStartUp() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(int, signInMode);
        QFETCH(bool, catalogueView);
        const bool salesman = signInMode == 0;
        TestDatabase t;
        // ISSEPETSORGU turns on the basket question at exit, and KATALOG_GORUNUM decides the
        // search page's view.
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V, ISSEPETSORGU = 1, KATALOG_GORUNUM = :K"),
                {{QStringLiteral("V"), ProgramVersiyonu()}, {QStringLiteral("K"), catalogueView}});
        // The settings row is read before the program starts, to compare the captions with it.
        const Row ayar = t->query(QStringLiteral("SELECT * FROM tb_ayarlar")).first();
        t->exec(QStringLiteral("DELETE FROM tb_sepet"));
        t.db().close();
        TestKurulum kurulum(t.file(), code, signInMode);
        ScriptedUi ui;
        girisYap(ui, code, password);
        // A salesman is asked for an account at start-up: the lookup lists its rows and picks the
        // current one.
        if (salesman) {
            // The account lookup of the start-up: the first account of the salesman.
            ui.dialogs.push_back([](QDialog& d) {
                auto& f = dynamic_cast<TBaseRehberForm&>(d);
                f.Bul();
                f.Sec();
                return f.result();
            });
        }
        Uygulama uygulama(&ui);
        TfrmListeMain& ana = uygulama.ana();
        ana.show();
        QVERIFY(ana.baslat());

        // The captions and the view that the settings decide follow the settings of the database,
        // which are loaded after the pages were built.
        const auto baslik = [](const QAbstractItemModel* m, const GridModeli* g, const char* ad) {
            // The header of the column whose field name is given.
            return m->headerData(g->kolon(QLatin1String(ad)), Qt::Horizontal).toString();
        };
        const AramaModeli* arama = ana.aramaSayfasi()->model();
        const SepetModeli* sepet = ana.sepetSayfasi()->model();
        // A caption that is not empty, so a header left empty cannot pass by matching it.
        QVERIFY(!ayar.text(QStringLiteral("ISK1NAME")).isEmpty());
        QCOMPARE(baslik(arama, arama, "grdAramaViewIsk1"), ayar.text(QStringLiteral("ISK1NAME")));
        QCOMPARE(baslik(arama, arama, "grdAramaViewIsk7"), ayar.text(QStringLiteral("ISK7NAME")));
        QCOMPARE(baslik(sepet, sepet, "grdv_Spt_isk1"), ayar.text(QStringLiteral("ISK1NAME")));
        // The campaign discount column of the basket takes its caption from ISK6NAME.
        QCOMPARE(baslik(sepet, sepet, "grdv_spt_KmpIsk"), ayar.text(QStringLiteral("ISK6NAME")));
        QCOMPARE(ana.findChild<QLabel*>(QStringLiteral("lblGenel1"))->text(), ayar.text(QStringLiteral("ISK1NAME")));
        QCOMPARE(ana.findChild<QLabel*>(QStringLiteral("lblSatir4"))->text(), ayar.text(QStringLiteral("ISK7NAME")));
        // Stock balance captions: the search's first and second columns from captions 1 and 3, the
        // basket's column from caption 2.
        QCOMPARE(baslik(arama, arama, "grdAramaViewStokDurumu"), ayar.text(QStringLiteral("STOKBAKIYECAPTION1")));
        QCOMPARE(baslik(arama, arama, "grdAramaViewStokDurumu2"), ayar.text(QStringLiteral("STOKBAKIYECAPTION3")));
        QCOMPARE(baslik(sepet, sepet, "grdv_Spt_stokdurum1"), ayar.text(QStringLiteral("STOKBAKIYECAPTION2")));
        QCOMPARE(arama->katalog(), catalogueView);
        // The button shows the view it switches to, not the current one.
        QCOMPARE(ana.findChild<QPushButton*>(QStringLiteral("btnGorunum"))->text(),
                 catalogueView ? QStringLiteral("Liste Görünüm") : QStringLiteral("Katalog Görünüm"));

        // Controls of the pages still to be built; each leaves this list when its page comes.
        const QSet<QString> gelecek = {
            "mmBugungiren", "mmEnCokSatan", // sales analyses
        };
        QStringList yok;
        // Every name the visibility maps hold must exist as a control, unless it is listed in
        // gelecek; missing names are sorted for the failure text.
        for (const QString& ad : ana.gorunurlukAdlari())
            if (!ana.gorunurlukAdiVar(ad) && !gelecek.contains(ad)) yok << ad;
        yok.sort();
        QVERIFY2(yok.isEmpty(), qPrintable(yok.join(QLatin1Char(' '))));
        // A name in gelecek must not exist yet, so it is removed from the list as soon as its page
        // is built.
        for (const QString& ad : gelecek) QVERIFY2(!ana.gorunurlukAdiVar(ad), qPrintable(ad));
        // These four actions show for a salesman and stay hidden for a customer.
        for (const char* ad : {"mmStokHareket", "mmSiparisBakiye", "mmSiparisBakiyeCari", "mnUrunSepetMusteri"}) {
            auto* a = ana.findChild<QAction*>(QLatin1String(ad));
            QVERIFY2(a, ad);
            QCOMPARE(a->isVisible(), salesman);
        }

        // A line in the account's basket: "no" to the basket question shows the basket page.
        uygulama.data.dbSirket.exec(
            QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, "
                           "sp_onay) SELECT :C, MIN(STOK_KODU), 1, :PM, :PK, 1, 'test', 1 FROM TB_STOKSABIT"),
            {{QStringLiteral("C"), uygulama.user.CariKodu}, {QStringLiteral("PM"), salesman ? QStringLiteral("E") : QStringLiteral("H")},
             {QStringLiteral("PK"), uygulama.user.PlasiyerKodu}});
        // "No" to the basket question keeps the program open on the basket page.
        ui.answer({false});
        QVERIFY(!ana.close());
        QCOMPARE(ui.questions.last(), QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz."));
        QCOMPARE(ana.aktifSayfa(), QStringLiteral("tabSepet"));
        QCOMPARE(ana.sepetSayfasi()->model()->rowCount(), 1);
        // Its status cell explains itself when the pointer rests on it.
        QTableView* sepetGrid = ana.sepetSayfasi()->grid();
        // The status cell of the basket's one line, which must be a shown column to receive the
        // event.
        const QModelIndex durum = sepet->index(0, sepet->kolon(QStringLiteral("grdv_Spt_stokdurum")));
        QVERIFY(!sepetGrid->isColumnHidden(durum.column()));
        sepetGrid->scrollTo(durum);
        const QPoint nokta = sepetGrid->visualRect(durum).center();
        // A tooltip event at the cell's centre, in viewport and global coordinates, is sent
        // straight to the viewport.
        QHelpEvent he(QEvent::ToolTip, nokta, sepetGrid->viewport()->mapToGlobal(nokta));
        QApplication::sendEvent(sepetGrid->viewport(), &he);
        QVERIFY(ana.sepetSayfasi()->ipucuPenceresi()->isVisible());
        QVERIFY(!ana.sepetSayfasi()->ipucuPenceresi()->metin().isEmpty());
        // "Yes" to the exit question closes the window.
        ui.answer({true});
        QVERIFY(ana.close());
    }

    // A salesman on the basket page opens another account's basket (Ctrl+M): the basket is
    // listed once for the new account, not once per listener.
    void accountChangeListsOnce() {
        // Counts the basket list calls caused by one account change.
        TestDatabase t;
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
        // An open basket of another account of the salesman.
        const QString ilk = t->query(QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT WHERE PLASIYER_KODU = 'P01'")).first().text(0);
        const QString diger = t->query(QStringLiteral("SELECT MAX(CARI_KOD) FROM TB_CARISABIT WHERE PLASIYER_KODU = 'P01'")).first().text(0);
        // The salesman must have two accounts for the change to mean anything.
        QVERIFY(ilk != diger);
        t->exec(QStringLiteral("DELETE FROM tb_sepet"));
        // The open basket belongs to the second account only.
        t->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, kayit_id, "
                               "sp_onay) SELECT :C, MIN(STOK_KODU), 1, 'E', 'P01', 1, 'P01', 1 FROM TB_STOKSABIT"),
                {{QStringLiteral("C"), diger}});
        t.db().close();
        TestKurulum kurulum(t.file(), kDemoSalesmanCode.toString(), 0);
        ScriptedUi ui;
        girisYap(ui, kDemoSalesmanCode.toString(), kDemoSalesmanPassword.toString());
        // The start-up's lookup chooses the salesman's first account, the open baskets the other.
        for (const QString& cari : {ilk, diger}) {
            ui.dialogs.push_back([cari](QDialog& d) {
                auto& f = dynamic_cast<TBaseRehberForm&>(d);
                f.Bul();
                const QAbstractItemModel* m = f.grid()->model();
                for (int r = 0; r < m->rowCount(); ++r)
                    if (m->index(r, 0).data().toString() == cari) f.grid()->selectRow(r);
                f.Sec();
                return f.result();
            });
        }
        Uygulama uygulama(&ui);
        TfrmListeMain& ana = uygulama.ana();
        ana.show();
        QVERIFY(ana.baslat());
        QVERIFY(QTest::qWaitForWindowExposed(&ana));
        QApplication::setActiveWindow(&ana); // the sign-in dialog was the active window
        QVERIFY(QTest::qWaitForWindowActive(&ana));
        // The start-up's lookup chose the first account.
        QCOMPARE(uygulama.user.CariKodu, ilk);
        QTest::keyClick(&ana, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ana.aktifSayfa(), QStringLiteral("tabSepet"));
        Database& db = uygulama.data.dbSirket;
        // Cleared so only the statements of the account change are counted.
        db.clearStatementLog();
        QTest::keyClick(&ana, Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(uygulama.user.CariKodu, diger);
        QCOMPARE(ana.sepetSayfasi()->model()->rowCount(), 1);
        int listeler = 0;
        // Only calls of the basket procedure count; exactly one means the new account's basket was
        // listed once.
        for (const StatementLogEntry& e : db.statementLog())
            if (e.kind == QLatin1String("call") && e.text == QLatin1String("ap_Sepet")) ++listeler;
        QCOMPARE(listeler, 1);
        // "Yes" to the exit question closes the window.
        ui.answer({true});
        QVERIFY(ana.close());
    }
};

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true); // stored layouts go to the test location
    // The application object must be of this class, because the handler tests cast qApp to it to
    // install their handler.
    TorvalaApplication app(argc, argv);
    TestAnaPencere tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_anapencere.moc"
