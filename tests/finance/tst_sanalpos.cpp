// Card payments through the virtual POS: the prepayment check, the payment requests of the
// POS page and of an order, and the addresses of the POS page and of the second payment system.

#include "companydb/generator.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "finance/sanalpos.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"

#include <QTest>
#include <QUrlQuery>

using namespace companydb;

namespace {

int istekSayisi(Database& db) { return int(db.query("SELECT COUNT(*) FROM TB_ODEMEISTEK").first().integer(0)); }

} // namespace

class TestSanalPos : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        u.CariKodu = cari;
        TSanalPos pos(t.db(), u, p);
        const int once = istekSayisi(t.db());
        const TSanalPos::Yonlendirme y = pos.OdemeyeYonlendir(toplam, true);
        QCOMPARE(y.gerekli, gerekli);
        QCOMPARE(y.tutar, tutar);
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
        const int no = pos.OdemeIstekKaydet(OdemeIstegi::direkPos(), false);
        QVERIFY(no > 0);
        QCOMPARE(istekSayisi(t.db()), once + 1);
        const Row r = t->query("SELECT * FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", no}}).first();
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
        const int no = pos.OdemeIstekKaydet(i, true);
        QVERIFY(no > 0);
        const Row r = t->query("SELECT * FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", no}}).first();
        QCOMPARE(r.text("CARI_KOD"), kPrepaymentCustomerCode.toString());
        QCOMPARE(r.text("PLASIYER_KODU"), kDemoSalesmanCode.toString());
        QCOMPARE(r.text("GONDERENID"), kDemoSalesmanCode.toString());
        QCOMPARE(r.integer("TUMU"), 1);
        QCOMPARE(r.text("SIPARISNOT"), i.siparisNot);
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
        QCOMPARE(pos.OdemeIstekKaydet(OdemeIstegi::direkPos(), false), 0);
        QCOMPARE(istekSayisi(t.db()), once);
    }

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
        QVERIFY(!pos.Pos2Hazirla());
        QVERIFY(p.SanalPOsUrl2.isEmpty());
        t->exec("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 1, URL = 'http://127.0.0.1:9/' WHERE SISTEM_ADI = 'ORVENTAL'");
        QVERIFY(pos.Pos2Hazirla());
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
        const QUrl url = TSanalPos(t.db(), u, p).Pos2Adresi();
        QVERIFY(url.isValid());
        QCOMPARE(url.host(), QString("odeme.example.com.tr"));
        QCOMPARE(url.path(), QString("/sanalpos3"));
        const QUrlQuery q(url);
        QCOMPARE(q.queryItems(QUrl::FullyDecoded).size(), 5);
        QCOMPARE(q.queryItemValue("Tutar"), QString("0"));
        QCOMPARE(q.queryItemValue("SabitTutar"), QString("false"));
        QCOMPARE(q.queryItemValue("KullId", QUrl::FullyDecoded), kullId);
        QCOMPARE(q.queryItemValue("CariKod", QUrl::FullyDecoded), cari);
        QCOMPARE(q.queryItemValue("SiparisNo"), QString("0"));
    }
};

QTEST_MAIN(TestSanalPos)
#include "tst_sanalpos.moc"
