// Card payments through the virtual POS: the prepayment check, the payment requests of the
// POS page and of an order, the addresses of the POS page and of the second payment system;
// through the real program: the POS page, a payment on the demo's stand-in and its receipt
// printed, the salesman's POS report and the payment notice.

#include "app/anapencere.h"
#include "app/uygulama.h"
#include "companydb/generator.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/version.h"
#include "finance/sanalpos.h"
#include "finance/sanalposraporu.h"
#include "finance/sanalpossayfasi.h"
#include "fixtures/pdfmetni.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testkurulum.h"
#include "fixtures/testoturum.h"
#include "tools/torvalaweb/websunucusu.h"
#include "ui/dialogs/masaustubildirimi.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QWebEngineView>

using namespace companydb;

namespace {

// Counts the stored payment requests. Tests read it before and after a step, so the difference
// proves exactly how many requests that step wrote: none, one or more.
int istekSayisi(Database& db) { return int(db.query("SELECT COUNT(*) FROM TB_ODEMEISTEK").first().integer(0)); }

// The real program on a fresh test database, signed in through the sign-in screen; with
// standIn, the demo's web stand-in serves the POS page from the same database file.
struct Program {
    // Fresh test database. The constructor edits its settings while it is open, then closes it so
    // the program and the optional web server open the file themselves.
    TestDatabase t;
    // Created only when standIn is set. It serves from the same database file, so a card payment
    // posted to it becomes a receipt the program can list.
    std::unique_ptr<torvalaweb::WebSunucusu> web;
    std::unique_ptr<TestKurulum> kurulum;
    // Scripted answers for the program's UI. Queued dialog handlers are consumed in order as
    // dialogs open, and shown messages and externally opened addresses are recorded for the tests
    // to inspect.
    ScriptedUi ui;
    // Built only after the sign-in handlers are queued, because start-up opens the sign-in dialog
    // and takes the first handler.
    std::unique_ptr<Uygulama> uygulama;
    // Holds the PDF that the print preview is written to.
    QTemporaryDir dir;

    // The order of steps matters. Database edits come first, the connection is closed, dialog
    // handlers are queued, and only then is the program built and started.
    explicit Program(bool plasiyer = false, const QString& ayarlar = QString(),
                     const std::function<void(Database&)>& hazirla = {}, bool standIn = false) {
        t->exec("UPDATE tb_ayarlar SET VERSIYON = :V", {{"V", ProgramVersiyonu()}});
        // ayarlar is a raw SET fragment such as "SANALPOS_EXTERNAL = 1", appended unquoted, so it
        // must be valid SQL on its own.
        if (!ayarlar.isEmpty()) t->exec("UPDATE tb_ayarlar SET " + ayarlar);
        // Runs on the still-open database before start-up, so the program reads the changed demo
        // data, for example a cleared POS right or a prepayment flag.
        if (hazirla) hazirla(t.db());
        if (standIn) {
            web = std::make_unique<torvalaweb::WebSunucusu>(t.file());
            // Silences the server's log output.
            web->gunluk = [](const QString&) {};
            // dinle returns the port it listens on; 0 means it could not listen, which stops the
            // whole run.
            const quint16 port = web->dinle();
            if (port == 0) qFatal("the stand-in did not listen");
            t->exec("UPDATE tb_ayarlar SET SANALPOS_WEB_ADRESYENI = :U", {{"U", QString("http://127.0.0.1:%1/").arg(port)}});
        }
        t.db().close();
        // The demo salesman or the demo customer signs in, depending on plasiyer. The same choice
        // selects the password and the TestKurulum flag (0 for the salesman, 1 for the customer).
        const QString kod = plasiyer ? kDemoSalesmanCode.toString() : kDemoCustomerCode.toString();
        const QString sifre = plasiyer ? kDemoSalesmanPassword.toString() : kDemoCustomerPassword.toString();
        kurulum = std::make_unique<TestKurulum>(t.file(), kod, plasiyer ? 0 : 1);
        // First queued handler: fills the sign-in dialog with the chosen code and password,
        // presses btnEvet and returns the dialog's result to the program.
        ui.dialogs.push_back([kod, sifre](QDialog& d) {
            d.show();
            d.findChild<QLineEdit*>("edtKullaniciKodu")->setText(kod);
            d.findChild<QLineEdit*>("edtKullaniciSifre")->setText(sifre);
            d.findChild<QPushButton*>("btnEvet")->click();
            return d.result();
        });
        if (plasiyer) {
            // The account lookup of the start-up: the first account of the salesman.
            ui.dialogs.push_back([](QDialog& d) {
                // dynamic_cast with a reference throws if the second dialog is not a lookup form,
                // so a change in start-up order shows up at once.
                auto& f = dynamic_cast<TBaseRehberForm&>(d);
                f.Bul();
                f.Sec();
                return f.result();
            });
        }
        uygulama = std::make_unique<Uygulama>(&ui);
        ana().show();
        // A failed start-up aborts the whole run instead of letting each test fail on a half-built
        // window.
        if (!ana().baslat()) qFatal("start-up failed");
        // Start-up messages are dropped, so tests that count messages see only the ones their own
        // steps cause.
        ui.messages.clear();
        ui.waitShown = 0;
    }
    ~Program() {
        // Gives the scripted UI a true answer before the main window closes, so a question asked
        // on closing gets an answer.
        ui.answer({true});
        ana().close();
    }
    TfrmListeMain& ana() { return uygulama->ana(); }
    Database& db() { return uygulama->data.dbSirket; }
    SanalPosSayfasi* pos() { return ana().sanalPosSayfasi(); }
    // Finds a widget, button or action by object name anywhere under the main window. A missing
    // name aborts with that name instead of dereferencing null.
    template <class W> W* w(const char* name) {
        W* x = ana().findChild<W*>(name);
        if (!x) qFatal("no widget %s", name);
        return x;
    }
    void tikla(const char* name) { w<QAbstractButton>(name)->click(); }
    QString sekme() { return pos()->sayfalar()->currentWidget()->objectName(); }
    // Switching to "tabPos" is the step that registers a payment request in the program tests;
    // switching to other tabs does not.
    void sekmeAc(const char* name) { pos()->sayfalar()->setCurrentWidget(w<QWidget>(name)); }
    int istekler() { return istekSayisi(db()); }
    // Highest request number, or 0 on an empty table because of IFNULL. Tests use it as the number
    // of the request just stored.
    int sonIstek() { return int(db().query("SELECT IFNULL(MAX(ODEMENO), 0) FROM TB_ODEMEISTEK").first().integer(0)); }
    QString posAdresi(int no) {
        return QString("%1Home/IndexNewLite?SiparisOnNo=%2").arg(uygulama->properties.SanalPosUrl).arg(no);
    }

    // The next preview is written to a PDF and read back; its text, spaces folded.
    QString* onizlemeyiOku() {
        // The string is owned by m_okunan. A later call frees the previous string, so only the
        // pointer from the latest call may be read.
        auto* metin = new QString;
        m_okunan.reset(metin);
        // Queued before the preview is opened. A dialog that is not a RaporOnizleme is rejected
        // and leaves the text empty.
        ui.dialogs.push_back([this, metin](QDialog& d) {
            auto* o = qobject_cast<RaporOnizleme*>(&d);
            if (!o) return int(QDialog::Rejected);
            const QString pdf = dir.filePath("onizleme.pdf");
            // Pages are joined with spaces and simplified, so a phrase split across lines or pages
            // still matches one contains() check. If pdfYaz fails, the text stays empty and the
            // checks that follow fail.
            if (o->rapor().pdfYaz(pdf)) *metin = PdfSayfalari(pdf).join(' ').simplified();
            return int(QDialog::Accepted);
        });
        return metin;
    }
    std::unique_ptr<QString> m_okunan;
};

// tutar is passed as typed in Turkish format, such as "1.250,50". The expiry year is two years
// ahead so the card is never expired on the day the test runs.
QUrlQuery kartFormu(const QString& tutar) {
    QUrlQuery f;
    f.addQueryItem("Tutar", tutar);
    f.addQueryItem("KartSahibi", "Ayşe Yılmaz");
    f.addQueryItem("KartNo", "4111 1111 1111 1111");
    f.addQueryItem("SonKullanmaAy", "12");
    f.addQueryItem("SonKullanmaYil", QString::number(QDate::currentDate().year() + 2));
    f.addQueryItem("Cvv", "123");
    f.addQueryItem("Taksit", "1");
    f.addQueryItem("Guvenli3D", "1");
    return f;
}

// The card form posted to a POS page address, as the payer's browser sends it.
int odemeYap(const QUrl& adres, const QUrlQuery& form) {
    // A local manager per call. The reply is deleted before the manager goes out of scope.
    QNetworkAccessManager nam;
    QNetworkRequest q(adres);
    q.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // FullyEncoded form encoding lets spaces and non-ASCII letters in the holder's name reach the
    // server as the payer's browser would send them.
    QNetworkReply* r = nam.post(q, form.toString(QUrl::FullyEncoded).toUtf8());
    QSignalSpy bitti(r, &QNetworkReply::finished);
    // The spy is created after post(). If the reply had already finished, its finished signal
    // would be missed, so isFinished() is checked first. Otherwise the wait is at most ten
    // seconds.
    if (!r->isFinished() && !bitti.wait(10000)) qFatal("no answer from the stand-in");
    // toInt() of a missing status attribute gives 0, so a connection failure reads as status 0.
    const int durum = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    delete r;
    return durum;
}

} // namespace

class TestSanalPos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Prepayment cases. tutar is the amount to pay first and 0 when no payment is needed. The
    // first row checks rounding to two decimals: 1234.565 becomes 1234.57.
    void prepaymentCheck_data() {
        QTest::addColumn<QString>("cari");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<bool>("gerekli");
        QTest::addColumn<double>("tutar");
        QTest::newRow("prepayment account pays its total first")
            << kPrepaymentCustomerCode.toString() << 1234.565 << false << true << 1234.57;
        QTest::newRow("the same for a salesman") << kPrepaymentCustomerCode.toString() << 800.0 << true << true << 800.0;
        QTest::newRow("an empty order is not paid") << kPrepaymentCustomerCode.toString() << 0.0 << false << false << 0.0;
        QTest::newRow("an ordinary account orders") << kDemoCustomerCode.toString() << 5000.0 << false << false << 0.0;
        // A code not in the database is treated like an ordinary account: no prepayment.
        QTest::newRow("an unknown account orders") << QString("999.99.999") << 5000.0 << false << false << 0.0;
    }
    void prepaymentCheck() {
        QFETCH(QString, cari);
        QFETCH(double, toplam);
        QFETCH(bool, plasiyer);
        QFETCH(bool, gerekli);
        QFETCH(double, tutar);
        TestDatabase t;
        TProperties p;
        TProgramUser u = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        // The session's account code is overridden, so the same demo session can stand for the
        // prepayment account or an unknown one.
        u.CariKodu = cari;
        TSanalPos pos(t.db(), u, p);
        const int once = istekSayisi(t.db());
        const TSanalPos::Yonlendirme y = pos.OdemeyeYonlendir(toplam, true);
        QCOMPARE(y.gerekli, gerekli);
        QCOMPARE(y.tutar, tutar);
        // OdemeyeYonlendir only decides. Requests are stored by OdemeIstekKaydet or
        // SiparisOdemesi.
        QCOMPARE(istekSayisi(t.db()), once); // the check writes nothing
    }

    // The POS page's own request: "DIREK POS", no salesman code, nothing else; the sender is
    // the account for a customer and the salesman for a salesman.
    void directPosRequest_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::newRow("customer") << false;
        QTest::newRow("salesman") << true;
    }
    void directPosRequest() {
        QFETCH(bool, plasiyer);
        TestDatabase t;
        TProperties p;
        TProgramUser u = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        TSanalPos pos(t.db(), u, p);
        const int once = istekSayisi(t.db());
        // Returns the new ODEMENO. Any number above 0 means a row was stored.
        const int no = pos.OdemeIstekKaydet(OdemeIstegi::direkPos(), false);
        QVERIFY(no > 0);
        QCOMPARE(istekSayisi(t.db()), once + 1);
        const Row r = t->query("SELECT * FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", no}}).first();
        // The demo salesman's session carries the demo customer as its account, so CARI_KOD is the
        // same for both rows; only PLASIYERMI and GONDERENID differ.
        QCOMPARE(r.text("CARI_KOD"), kDemoCustomerCode.toString());
        QCOMPARE(r.text("PLASIYERMI"), QString(plasiyer ? "E" : "H"));
        QCOMPARE(r.text("PLASIYER_KODU"), QString());
        QCOMPARE(r.integer("TERMINALNO"), 1);
        QCOMPARE(r.integer("TUMU"), 0);
        QCOMPARE(r.text("SIPARISNOT"), QString("DIREK POS"));
        QCOMPARE(r.text("SEVKTIPI"), QString());
        QCOMPARE(r.text("SEVKFIRMA"), QString());
        QCOMPARE(r.text("GONDERENID"), plasiyer ? kDemoSalesmanCode.toString() : kDemoCustomerCode.toString());
        QCOMPARE(r.number("NAKLIYE"), 0.0);
        QCOMPARE(r.number("TUTAR"), 0.0);
        QCOMPARE(r.text("DURUM"), QString("B"));
        // The next request gets the next number.
        QCOMPARE(pos.OdemeIstekKaydet(OdemeIstegi::direkPos(), false), no + 1);
    }

    // An order's payment carries the order's choices and the salesman's code.
    void orderPaymentRequest() {
        TestDatabase t;
        TProperties p;
        TProgramUser u = DemoPlasiyerOturumu();
        u.CariKodu = kPrepaymentCustomerCode.toString();
        TSanalPos pos(t.db(), u, p);
        OdemeIstegi i;
        i.tumu = true;
        i.siparisNot = "Öğleden önce 'acil'";
        i.nakliye = true;
        i.subeKodu = "1";
        i.depoKodu = "2";
        i.tutar = 1500.25;
        // With true, the salesman's own code is stored in PLASIYER_KODU. The direct POS request,
        // saved with false, leaves it empty.
        const int no = pos.OdemeIstekKaydet(i, true);
        QVERIFY(no > 0);
        const Row r = t->query("SELECT * FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", no}}).first();
        QCOMPARE(r.text("CARI_KOD"), kPrepaymentCustomerCode.toString());
        QCOMPARE(r.text("PLASIYER_KODU"), kDemoSalesmanCode.toString());
        QCOMPARE(r.text("GONDERENID"), kDemoSalesmanCode.toString());
        QCOMPARE(r.integer("TUMU"), 1);
        // The note with a quote and Turkish letters is stored unchanged.
        QCOMPARE(r.text("SIPARISNOT"), i.siparisNot);
        // The boolean nakliye is stored as the number 1.
        QCOMPARE(r.number("NAKLIYE"), 1.0);
        QCOMPARE(r.text("SUBEKODU"), QString("1"));
        QCOMPARE(r.text("DEPOKODU"), QString("2"));
        QCOMPARE(r.number("TUTAR"), 1500.25);
    }

    // An account the database does not know gets no request: number 0, nothing stored.
    void unknownAccountGetsNumberZero() {
        TestDatabase t;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        u.CariKodu = "999.99.999";
        TSanalPos pos(t.db(), u, p);
        const int once = istekSayisi(t.db());
        // 0 is the "nothing stored" result, so callers must test for 0 before building a POS page
        // address.
        QCOMPARE(pos.OdemeIstekKaydet(OdemeIstegi::direkPos(), false), 0);
        QCOMPARE(istekSayisi(t.db()), once);
    }

    // The base is joined with exactly one slash, whether or not it ends in one. Number 0 still
    // gives a full address.
    void posAddress_data() {
        QTest::addColumn<QString>("taban");
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("adres");
        QTest::newRow("number") << "http://127.0.0.1:8089/" << 42 << "http://127.0.0.1:8089/Home/IndexNewLite?SiparisOnNo=42";
        QTest::newRow("zero") << "https://pos.example.com.tr/" << 0 << "https://pos.example.com.tr/Home/IndexNewLite?SiparisOnNo=0";
        QTest::newRow("base without slash") << "https://pos.example.com.tr" << 7
                                            << "https://pos.example.com.tr/Home/IndexNewLite?SiparisOnNo=7";
    }
    void posAddress() {
        QFETCH(QString, taban);
        QFETCH(int, no);
        QFETCH(QString, adres);
        TestDatabase t;
        TProperties p;
        p.SanalPosUrl = taban;
        TProgramUser u = DemoMusteriOturumu();
        QCOMPARE(TSanalPos(t.db(), u, p).PosAdresi(no).toString(), adres);
    }

    // The second payment system: only its active row gives the address.
    void secondSystemIsReadWhenActive() {
        TestDatabase t;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        TSanalPos pos(t.db(), u, p);
        // Before the row is active, Pos2Hazirla returns false and leaves SanalPOsUrl2 empty.
        QVERIFY(!pos.Pos2Hazirla());
        QVERIFY(p.SanalPOsUrl2.isEmpty());
        // The row is switched on after the TSanalPos is built, so Pos2Hazirla reads the table on
        // each call rather than once.
        t->exec("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 1, URL = 'http://127.0.0.1:9/' WHERE SISTEM_ADI = 'ORVENTAL'");
        QVERIFY(pos.Pos2Hazirla());
        // The URL lands in the test's own TProperties object, so TSanalPos writes through to the
        // properties it was given.
        QCOMPARE(p.SanalPOsUrl2, QString("http://127.0.0.1:9/"));
    }

    // The user id is the account for a customer and the salesman's code for a salesman; both
    // codes are URL-encoded.
    void secondSystemAddress_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QString>("kullId");
        QTest::newRow("customer") << false << kDemoCustomerCode.toString() << kDemoCustomerCode.toString();
        QTest::newRow("salesman") << true << kDemoCustomerCode.toString() << kDemoSalesmanCode.toString();
        // A code with &, +, # and a space must decode back to itself. Unencoded, it would split or
        // cut off the query.
        QTest::newRow("codes with & + # and space") << true << QString("120 A&B+C#1") << kDemoSalesmanCode.toString();
    }
    void secondSystemAddress() {
        QFETCH(bool, plasiyer);
        QFETCH(QString, cari);
        QFETCH(QString, kullId);
        TestDatabase t;
        TProperties p;
        p.SanalPOsUrl2 = "https://odeme.example.com.tr/";
        TProgramUser u = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        u.CariKodu = cari;
        // The base comes from SanalPOsUrl2 and the path "/sanalpos3" is appended to it.
        const QUrl url = TSanalPos(t.db(), u, p).Pos2Adresi();
        QVERIFY(url.isValid());
        QCOMPARE(url.host(), QString("odeme.example.com.tr"));
        QCOMPARE(url.path(), QString("/sanalpos3"));
        const QUrlQuery q(url);
        // Exactly five items: amount and order number 0, no fixed amount, and the two codes. Any
        // extra parameter fails here.
        QCOMPARE(q.queryItems(QUrl::FullyDecoded).size(), 5);
        QCOMPARE(q.queryItemValue("Tutar"), QString("0"));
        QCOMPARE(q.queryItemValue("SabitTutar"), QString("false"));
        QCOMPARE(q.queryItemValue("KullId", QUrl::FullyDecoded), kullId);
        QCOMPARE(q.queryItemValue("CariKod", QUrl::FullyDecoded), cari);
        QCOMPARE(q.queryItemValue("SiparisNo"), QString("0"));
    }

    // ---- through the real program ----

    // Showing the payment page registers one request and opens its POS page; "Sayfayı
    // Yenile" registers the next. In this edition "Sanal Pos" opens the receipts.
    void directPosRegistersExactlyOneRequest() {
        Program p;
        // QAction is a QObject child of the window, so the same lookup finds actions and buttons.
        QVERIFY(p.w<QAction>("btnSanalPos")->isVisible());
        const int once = p.istekler();
        p.tikla("btnSanalPos");
        QCOMPARE(p.ana().aktifSayfa(), QString("tabSanalPOS"));
        QVERIFY(p.w<QToolButton>("btnSanalPos")->isChecked());
        // Opening the POS page shows the receipts tab first, and that alone stores no request.
        QCOMPARE(p.sekme(), QString("tabPosMakbuz"));
        QCOMPARE(p.istekler(), once);
        p.sekmeAc("tabPos");
        QCOMPARE(p.istekler(), once + 1);
        const Row r = p.db().query("SELECT * FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", p.sonIstek()}}).first();
        QCOMPARE(r.text("SIPARISNOT"), QString("DIREK POS"));
        QCOMPARE(r.text("CARI_KOD"), kDemoCustomerCode.toString());
        // The embedded browser is loaded with the address of the newest request.
        QCOMPARE(p.pos()->posTarayici()->url().toString(), p.posAdresi(p.sonIstek()));
        p.tikla("btnPos");
        QCOMPARE(p.istekler(), once + 2);
        QCOMPARE(p.pos()->posTarayici()->url().toString(), p.posAdresi(p.sonIstek()));
        // Nothing was handed to the system browser: in the default settings the embedded browser
        // is used.
        QVERIFY(p.ui.addresses.isEmpty());
        // Leaving the program's page and coming back shows the payment page again: a new request.
        p.tikla("btnArama");
        p.tikla("btnSanalPos");
        // The count is unchanged until tabPos is shown again; coming back to the page alone stores
        // nothing.
        QCOMPARE(p.istekler(), once + 2);
        p.sekmeAc("tabPos");
        QCOMPARE(p.istekler(), once + 3);
    }

    // An order that must be paid first: one request of the order's values, the page in front
    // with btnSanalPos pressed, the message, the page of the number; the marker is used once.
    void orderPaymentRegistersExactlyOneRequest_data() {
        QTest::addColumn<bool>("posSayfasindan");
        QTest::newRow("from another page") << false;
        QTest::newRow("with the payment page in front") << true;
    }
    void orderPaymentRegistersExactlyOneRequest() {
        QFETCH(bool, posSayfasindan);
        // ONODEME = 1 makes the demo customer a prepayment account, so OdemeyeYonlendir reports
        // that payment is required.
        Program p(false, QString(), [](Database& db) {
            db.exec("UPDATE TB_CARISABIT SET ONODEME = 1 WHERE CARI_KOD = :K", {{"K", kDemoCustomerCode.toString()}});
        });
        // Two starting points: the payment page already showing tabPos, or the basket page in
        // front.
        if (posSayfasindan) {
            p.tikla("btnSanalPos");
            p.sekmeAc("tabPos");
        } else {
            p.tikla("btnSepet");
        }
        TSanalPos& pos = p.pos()->sanalPos();
        const TSanalPos::Yonlendirme y = pos.OdemeyeYonlendir(2500.0, false);
        QVERIFY(y.gerekli);
        const int once = p.istekler();
        OdemeIstegi istek;
        istek.tumu = true;
        istek.siparisNot = "Sipariş notu";
        istek.subeKodu = "0";
        istek.depoKodu = "1";
        istek.tutar = y.tutar;
        // SiparisOdemesi stores one request from the order's values, brings the POS page and
        // tabPos to the front, shows one positive message and loads the page of the returned
        // number.
        const int no = p.pos()->SiparisOdemesi(istek);
        QCOMPARE(p.istekler(), once + 1);
        QCOMPARE(no, p.sonIstek());
        QCOMPARE(p.ana().aktifSayfa(), QString("tabSanalPOS"));
        QCOMPARE(p.sekme(), QString("tabPos"));
        QVERIFY(p.w<QToolButton>("btnSanalPos")->isChecked());
        // The marker is cleared once the order's showing has used it, so it cannot suppress a
        // later request.
        QVERIFY(!p.pos()->posEtiketi());
        QCOMPARE(p.ui.messages.size(), 1);
        QCOMPARE(p.ui.lastMessage(), QString("Ödeme için Sanal pos'a yönlendiriliyorsunuz."));
        QCOMPARE(p.ui.messages.back().kind, int(Ui::Olumlu));
        QCOMPARE(p.pos()->posTarayici()->url().toString(), p.posAdresi(no));
        const Row r = p.db().query("SELECT * FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", no}}).first();
        QCOMPARE(r.number("TUTAR"), 2500.0);
        QCOMPARE(r.integer("TUMU"), 1);
        QCOMPARE(r.text("SIPARISNOT"), QString("Sipariş notu"));
        // The next showing of the page is the user's own: a request again.
        p.sekmeAc("tabPosMakbuz");
        p.sekmeAc("tabPos");
        // After the marker is used, the user's own next showing of tabPos stores a request as
        // usual.
        QCOMPARE(p.istekler(), once + 2);
    }

    // With PosExternal the embedded browser and its button are hidden and every showing opens
    // the POS page in the system's browser.
    void posExternalOpensTheSystemBrowser() {
        // With external mode on, every showing of tabPos stores a request and passes its address
        // to the system browser, recorded in ui.addresses. The embedded browser stays on
        // about:blank.
        Program p(false, "SANALPOS_EXTERNAL = 1");
        p.tikla("btnSanalPos");
        p.sekmeAc("tabPos");
        QVERIFY(!p.pos()->posTarayici()->isVisible());
        QVERIFY(!p.w<QPushButton>("btnPos")->isVisible());
        QVERIFY(p.w<QLabel>("lblPosBilgi")->isVisible());
        QCOMPARE(p.ui.addresses.size(), 1);
        QCOMPARE(p.ui.addresses.front().toString(), p.posAdresi(p.sonIstek()));
        QCOMPARE(p.pos()->posTarayici()->url().toString(), QString("about:blank"));
        p.sekmeAc("tabPosMakbuz");
        p.sekmeAc("tabPos");
        // A second showing gives a second request and a second opened address, the newest one.
        QCOMPARE(p.ui.addresses.size(), 2);
        QCOMPARE(p.ui.addresses.back().toString(), p.posAdresi(p.sonIstek()));
    }

    // The Lodrin edition opens the payment page with "Sanal Pos".
    void lodrinOpensThePaymentPage() {
        Program p;
        // The edition is changed after start-up, and the next press of btnSanalPos goes straight
        // to tabPos and stores one request there.
        p.uygulama->properties.FCompanyBr = "Lodrin";
        const int once = p.istekler();
        p.tikla("btnSanalPos");
        QCOMPARE(p.sekme(), QString("tabPos"));
        QCOMPARE(p.istekler(), once + 1);
    }

    // A customer without the POS right sees neither the button nor the payment page.
    void posRightHidesButtonAndPage() {
        Program p(false, QString(), [](Database& db) {
            // POS_KULLANIM = 0 on terminal 1 of the demo customer removes the POS right. It is set
            // before start-up, which is when the button and tab are shown or hidden.
            db.exec("UPDATE TB_CARITERMINAL SET POS_KULLANIM = 0 WHERE CARI_KOD = :K AND TERMINALNO = 1",
                    {{"K", kDemoCustomerCode.toString()}});
        });
        QVERIFY(!p.w<QAction>("btnSanalPos")->isVisible());
        QTabWidget* t = p.pos()->sayfalar();
        QVERIFY(!t->isTabVisible(t->indexOf(p.w<QWidget>("tabPos"))));
    }

    // The customer pays on the stand-in; the receipt appears in "Pos Makbuzları" and prints.
    void paymentOnTheStandInPrintsItsReceipt() {
        // The demo's own payments of today are announced already: some are dated later in the
        // day and would otherwise be the newest one before their hour.
        Program p(false, QString(), [](Database& db) { db.exec("UPDATE TB_SANALPOSODEME SET BILDIRILDI = 1"); }, true);
        p.tikla("btnSanalPos");
        QTableView* grid = p.pos()->makbuzGrid();
        ResultSetModel* m = p.pos()->makbuzModeli();
        const int once = m->rowCount();
        // The receipts list shows every payment of the signed-in account and no others.
        QCOMPARE(once,
                 int(p.db()
                         .query("SELECT COUNT(*) FROM TB_SANALPOSODEME WHERE CARI_KOD = :K", {{"K", kDemoCustomerCode.toString()}})
                         .first()
                         .integer(0)));
        p.sekmeAc("tabPos");
        const QUrl adres = p.pos()->posTarayici()->url();
        QVERIFY(adres.toString().startsWith("http://127.0.0.1:"));
        // Status 200 means the server accepted the card form.
        QCOMPARE(odemeYap(adres, kartFormu("1.250,50")), 200);

        p.sekmeAc("tabPosMakbuz");
        // Returning to the receipts tab reloads the list: one new row, and the current row moves
        // to the last index.
        QCOMPARE(m->rowCount(), once + 1);
        QCOMPARE(grid->currentIndex().row(), once);
        // The row is found by the holder's name rather than by position, so the checks do not
        // depend on the sort order.
        int satir = -1;
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->metin(i, "KARTUZERINDEKIISIM") == "Ayşe Yılmaz") satir = i;
        QVERIFY(satir >= 0);
        // The stored card number keeps only the first six and the last four digits.
        QCOMPARE(m->metin(satir, "KARTNO"), QString("4111 11** **** 1111"));
        grid->setCurrentIndex(m->index(satir, 0));
        // The preview handler must be queued before the double-click opens the preview.
        QString* pdf = p.onizlemeyiOku();
        const QPoint hucre = grid->visualRect(m->index(satir, 1)).center();
        // A single click first selects the cell, then the double-click on column 1 opens the
        // receipt preview.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, hucre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, hucre);
        QVERIFY2(pdf->contains("Kredi Kartı Makbuzu"), qPrintable(*pdf));
        QVERIFY(pdf->contains(p.uygulama->properties.FirmaUnvan));
        QVERIFY(pdf->contains("K.KART NO : 4111 11** **** 1111"));
        QVERIFY(pdf->contains("TUTAR : 1.250,50 TL"));
        QVERIFY(pdf->contains(kDemoCustomerCode.toString()));
        QVERIFY2(pdf->contains("Bu işlem ile 1.250,50 TL lik tutar 1 Taksit ile ilgili cari tarafından 127.0.0.1 Ip Adresinden "
                               "Bağlanılarak ödenmiştir. "
                               + p.uygulama->properties.FirmaUnvan + "'deki hesabına alacak olarak kaydedilmiştir."),
                 qPrintable(*pdf));
        QVERIFY(!pdf->contains("4111 1111"));

        // The payment notice of sales support: the next tick of its timer shows the desktop
        // notice of this payment.
        p.ana().TimerPos.setInterval(1);
        p.ana().TimerPos.start();
        MasaustuBildirimi* bildirim = nullptr;
        QTRY_VERIFY((bildirim = p.ana().findChild<MasaustuBildirimi*>()) != nullptr);
        p.ana().TimerPos.stop();
        // Title "Uyari (1)". The message starts with the account code and ends with the formatted
        // amount.
        QCOMPARE(bildirim->baslik(), QString("Uyari (1)"));
        QVERIFY2(bildirim->mesaj().endsWith("1.250,50 TL Ödeme"), qPrintable(bildirim->mesaj()));
        QVERIFY(bildirim->mesaj().startsWith(kDemoCustomerCode.toString()));
    }

    // "Sanal Pos Makbuz" with no receipts prints nothing.
    void printingAnEmptyListDoesNothing() {
        // Deletes every receipt of the demo customer, so the list is empty when the page opens.
        Program p(false, QString(), [](Database& db) {
            db.exec("DELETE FROM TB_SANALPOSODEME WHERE CARI_KOD = :K", {{"K", kDemoCustomerCode.toString()}});
        });
        p.tikla("btnSanalPos");
        QCOMPARE(p.pos()->makbuzModeli()->rowCount(), 0);
        bool acildi = false;
        p.ui.dialogs.push_back([&acildi](QDialog&) {
            acildi = true;
            return int(QDialog::Rejected);
        });
        p.w<QAction>("mmPosMakbuz")->trigger();
        QVERIFY(!acildi);
        // The handler is still queued, so no dialog was opened. It is cleared so it cannot answer
        // a later dialog, including one shown on closing.
        QCOMPARE(p.ui.dialogs.size(), size_t(1));
        p.ui.dialogs.clear();
    }

    // The salesman's second payment system: tabPos2 shown when active, his code as KullId and
    // the customer he works for as CariKod.
    void salesmanSecondSystemCarriesHisCode() {
        // The active row is set before start-up, which is when tabPos2 is shown or hidden.
        Program p(true, QString(), [](Database& db) {
            db.exec("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 1, URL = 'http://127.0.0.1:9/' WHERE SISTEM_ADI = 'ORVENTAL'");
        });
        QTabWidget* t = p.pos()->sayfalar();
        QVERIFY(t->isTabVisible(t->indexOf(p.w<QWidget>("tabPos2"))));
        p.ana().sayfaAc("tabSanalPOS");
        p.sekmeAc("tabPos2");
        const QUrl url = p.pos()->pos2Tarayici()->url();
        QCOMPARE(url.host(), QString("127.0.0.1"));
        QCOMPARE(url.path(), QString("/sanalpos3"));
        const QUrlQuery q(url);
        QCOMPARE(q.queryItemValue("KullId"), kDemoSalesmanCode.toString());
        // CariKod is the account chosen in the start-up lookup, not the salesman's code.
        QCOMPARE(q.queryItemValue("CariKod"), p.uygulama->user.CariKodu);
        QVERIFY(!p.uygulama->user.CariKodu.isEmpty());
    }

    // Without the active row tabPos2 stays hidden; the announcement page shows POS_IMAGE.
    void secondSystemHiddenAndAnnouncementPicture() {
        Program p;
        QTabWidget* t = p.pos()->sayfalar();
        QVERIFY(!t->isTabVisible(t->indexOf(p.w<QWidget>("tabPos2"))));
        auto* resim = p.w<QLabel>("imgPOS");
        QCOMPARE(resim->parentWidget(), p.w<QWidget>("tabPosDuyuru"));
        // The announcement picture must actually be loaded, not just present as a label.
        QVERIFY(!resim->pixmap().isNull());
        QCOMPARE(t->tabText(0), QString("Sanal Pos Duyuru"));
        QCOMPARE(t->tabText(t->indexOf(p.w<QWidget>("tabPosMakbuz"))), QString("Pos Makbuzları"));
    }

    // The salesman's POS report: the payments of his accounts between the days, summed.
    void salesmanPosReport() {
        Program p(true);
        auto* rapor = p.ana().findChild<SanalPosRaporuSayfasi*>("tabPlsSanalPOS");
        QVERIFY(rapor);
        // The start day is set 60 days back; the end field already defaults to today.
        const QDate bas = QDate::currentDate().addDays(-60);
        p.w<QDateEdit>("dtsPlsSanalPOSBas")->setDate(bas);
        QCOMPARE(p.w<QDateEdit>("dtsPlsSanalPOSBit")->date(), QDate::currentDate());
        p.tikla("btnPlsSanalPos");
        const QString plasiyer = p.uygulama->user.CariPlasiyerKodu;
        QVERIFY(!plasiyer.isEmpty());
        // Expected values come straight from SQL: the count and the two-decimal sum of payments of
        // accounts whose PLASIYER_KODU is the salesman's. The upper bound "before tomorrow" keeps
        // a payment at 23:59 today but not one at midnight.
        const Row beklenen = p.db()
                                 .query("SELECT COUNT(*), ROUND(IFNULL(SUM(p.TUTAR), 0), 2) FROM TB_SANALPOSODEME p JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD "
                                        "WHERE c.PLASIYER_KODU = :P AND p.ISLEMTARIHI >= :B AND p.ISLEMTARIHI < date('now', 'localtime', '+1 day')",
                                        {{"P", plasiyer}, {"B", bas.toString("yyyy-MM-dd")}})
                                 .first();
        // A positive count keeps the comparisons from passing on an empty report.
        QVERIFY(beklenen.integer(0) > 0);
        QCOMPARE(rapor->model()->rowCount(), int(beklenen.integer(0)));
        for (int i = 0; i < rapor->model()->rowCount(); ++i) QCOMPARE(rapor->model()->metin(i, "PLASIYER_KODU"), plasiyer);
        // The footer total of the TUTAR column must equal the rounded SQL sum.
        QCOMPARE(rapor->altBilgi()->deger("grdPlsSanalPOSViewTUTAR"), beklenen.number(1));
        QVERIFY(rapor->altBilgi()->metin("grdPlsSanalPOSViewTUTAR").startsWith("Toplam"));
        QCOMPARE(rapor->model()->headerData(0, Qt::Horizontal).toString(), QString("Cari Kod"));
        // Column 1 is set to a width of 300 pixels.
        QCOMPARE(rapor->grid()->horizontalHeader()->sectionSize(1), 300);
    }

    // The notice: the newest payment not announced yet, once; its amount in Turkish format.
    void paymentNoticeAnnouncesEachPaymentOnce() {
        TestDatabase t;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        // Marks every demo payment as announced, so only the two rows reset below are candidates.
        t->exec("UPDATE TB_SANALPOSODEME SET BILDIRILDI = 1");
        // The lowest-numbered payment gets the later time and 1234567.5. The highest-numbered gets
        // the earlier time and 10. Order by time, not by number, must pick the first one.
        t->exec("UPDATE TB_SANALPOSODEME SET BILDIRILDI = 0, TUTAR = 1234567.5, ISLEMTARIHI = '2099-01-02 10:00:00' "
                "WHERE ISLEMNO = (SELECT MIN(ISLEMNO) FROM TB_SANALPOSODEME)");
        t->exec("UPDATE TB_SANALPOSODEME SET BILDIRILDI = 0, TUTAR = 10, ISLEMTARIHI = '2099-01-01 10:00:00' "
                "WHERE ISLEMNO = (SELECT MAX(ISLEMNO) FROM TB_SANALPOSODEME)");
        // Read before PosBildirimi, since the expected title is "<code> <name>" of that payment.
        const Row ilk = t->query("SELECT p.CARI_KOD, c.CARI_ISIM FROM TB_SANALPOSODEME p JOIN TB_CARISABIT c ON c.CARI_KOD = p.CARI_KOD "
                                 "WHERE p.ISLEMNO = (SELECT MIN(ISLEMNO) FROM TB_SANALPOSODEME)")
                            .first();
        TSanalPos pos(t.db(), u, p);
        // Each call returns the newest unannounced payment and marks it. The result is title and
        // body, with the amount as "1.234.567,50 TL Ödeme".
        std::optional<QStringList> b = pos.PosBildirimi();
        QVERIFY(b);
        QCOMPARE(*b, QStringList({ilk.text(0) + " " + ilk.text(1), "1.234.567,50 TL Ödeme"}));
        b = pos.PosBildirimi();
        QVERIFY(b);
        QCOMPARE(b->at(1), QString("10,00 TL Ödeme"));
        // Once both are reported, the call returns nothing: no payment is announced twice.
        QVERIFY(!pos.PosBildirimi());
    }
};

// Creates the application object the widget tests need and runs each private slot in order of
// declaration, repeating the data-driven ones once per row.
QTEST_MAIN(TestSanalPos)
#include "tst_sanalpos.moc"
