// The demo's stand-in web server in-process on a free loopback port: the POS page of a payment
// request, the card payment (test cards, Luhn, expiry, CVV) recorded with the masked number
// only, the second payment system's page and the content pages, all values escaped.

#include "companydb/generator.h"
#include "fixtures/testdatabase.h"
#include "tools/torvalaweb/websunucusu.h"

#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

using namespace companydb;
using namespace torvalaweb;

namespace {

// HTTP status and body of one reply. durum is 0 when the reply carries no status code.
struct Yanit {
    int durum = 0;
    QString govde;
};

struct Sunucu {
    TestDatabase t;
    std::unique_ptr<WebSunucusu> web;
    quint16 port = 0;
    QStringList gunluk;
    QNetworkAccessManager nam;

    Sunucu() {
        web = std::make_unique<WebSunucusu>(t.file());
        // Every log line is kept so that testCardPaysOnceAndIsNeverStored can search them for card
        // data.
        web->gunluk = [this](const QString& s) { gunluk << s; };
        // dinle returns the port it listens on. A port of 0 stops the whole run.
        port = web->dinle();
        if (port == 0) qFatal("the stand-in did not listen");
    }
    QUrl url(const QString& yol) const { return QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(yol)); }
    Yanit bekle(QNetworkReply* r) {
        // The spy exists before isFinished is checked, so a finished signal between the check and
        // the wait is not missed. A reply that has already finished skips the wait.
        QSignalSpy bitti(r, &QNetworkReply::finished);
        if (!r->isFinished() && !bitti.wait(10000)) qFatal("no answer");
        Yanit y{r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(r->readAll())};
        // The reply is read first, then released to the event loop.
        r->deleteLater();
        return y;
    }
    Yanit al(const QString& yol) { return bekle(nam.get(QNetworkRequest(url(yol)))); }
    Yanit gonder(const QString& yol, const QUrlQuery& form) {
        QNetworkRequest q(url(yol));
        q.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        return bekle(nam.post(q, form.toString(QUrl::FullyEncoded).toUtf8()));
    }
    // Inserts a direct POS request with status 'B' and returns the highest ODEMENO, which is the
    // new row because nothing else inserts meanwhile. A tutar of 0 makes a request without an
    // amount, which shows an amount box on the page.
    int istek(double tutar = 0, const QString& cari = kDemoCustomerCode.toString()) {
        t->exec("INSERT INTO TB_ODEMEISTEK (CARI_KOD, PLASIYERMI, TUTAR, DURUM, SIPARISNOT) VALUES (:C, 'H', :T, 'B', 'DIREK POS')",
                {{"C", cari}, {"T", tutar}});
        return int(t->query("SELECT MAX(ODEMENO) FROM TB_ODEMEISTEK").first().integer(0));
    }
    // Number of receipt rows, compared before and after each post.
    int odemeSayisi() { return int(t->query("SELECT COUNT(*) FROM TB_SANALPOSODEME").first().integer(0)); }
};

// A form that passes every check. The amount "1.250,50" is in Turkish format and is stored as
// 1250.5. The expiry is two years ahead, so the form does not age into a refusal.
QUrlQuery kartFormu(const QString& kart = "4111 1111 1111 1111", const QString& tutar = "1.250,50") {
    QUrlQuery f;
    f.addQueryItem("Tutar", tutar);
    f.addQueryItem("KartSahibi", "Ayşe Yılmaz");
    f.addQueryItem("KartNo", kart);
    f.addQueryItem("SonKullanmaAy", "12");
    f.addQueryItem("SonKullanmaYil", QString::number(QDate::currentDate().year() + 2));
    f.addQueryItem("Cvv", "123");
    f.addQueryItem("Taksit", "1");
    f.addQueryItem("CepTelefonu", "0532 000 11 22");
    f.addQueryItem("Guvenli3D", "1");
    return f;
}

// The old value is removed before adding, so the field ends up with exactly one value. An empty
// value leaves the field present but blank.
void degistir(QUrlQuery& f, const QString& ad, const QString& deger) {
    f.removeQueryItem(ad);
    f.addQueryItem(ad, deger);
}

} // namespace

class TestWeb : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void luhnAndMask() {
        QVERIFY(LuhnGecerli("4111111111111111"));
        QVERIFY(!LuhnGecerli("4111111111111112"));
        QVERIFY(LuhnGecerli("378282246310005"));
        QVERIFY(TestKartiMi("5555555555554444"));
        QVERIFY(!TestKartiMi("4543600299100712"));
        // Masking ignores spaces in the input and keeps the first six and last four digits in
        // groups of four. The 15-digit number becomes 378282, five stars, then 0005, grouped as
        // "3782 82** ***0 005". Four digits give an empty string.
        QCOMPARE(KartMaskele("4111 1111 1111 1111"), QString("4111 11** **** 1111"));
        QCOMPARE(KartMaskele("378282246310005"), QString("3782 82** ***0 005"));
        QCOMPARE(KartMaskele("1234"), QString());
    }

    // The POS page shows the request's account; an amount box when the request has no amount,
    // the amount otherwise; an unknown number (also 0) is not found.
    void posPageShowsTheRequest() {
        Sunucu s;
        // A request without an amount gets an amount box. The request of 1234.5 below shows
        // "1.234,50 TL" and no box.
        const int bos = s.istek();
        Yanit y = s.al(QString("/Home/IndexNewLite?SiparisOnNo=%1").arg(bos));
        QCOMPARE(y.durum, 200);
        QVERIFY(y.govde.contains(kDemoCustomerCode.toString()));
        QVERIFY(y.govde.contains("name=\"Tutar\""));
        QVERIFY(y.govde.contains("name=\"KartNo\""));
        const int dolu = s.istek(1234.5);
        y = s.al(QString("/Home/IndexNewLite?SiparisOnNo=%1").arg(dolu));
        QVERIFY(y.govde.contains("1.234,50 TL"));
        QVERIFY(!y.govde.contains("name=\"Tutar\""));
        // Both 0 and a non-numeric number give 404.
        QCOMPARE(s.al("/Home/IndexNewLite?SiparisOnNo=0").durum, 404);
        QCOMPARE(s.al("/Home/IndexNewLite?SiparisOnNo=abc").durum, 404);
    }

    // A test card pays the request once: one receipt row with the masked number, the request
    // paid; neither the number nor the CVV reach the database or the log.
    void testCardPaysOnceAndIsNeverStored() {
        Sunucu s;
        const int no = s.istek();
        // The fixture may already hold receipt rows, so counts are relative to this one.
        const int once = s.odemeSayisi();
        const QString yol = QString("/Home/IndexNewLite?SiparisOnNo=%1").arg(no);
        Yanit y = s.gonder(yol, kartFormu());
        QCOMPARE(y.durum, 200);
        QVERIFY(y.govde.contains("Ödemeniz alınmıştır."));
        // Neither the plain form nor the spaced form of the number is written back to the page.
        QVERIFY(!y.govde.contains("4111111111111111"));
        QVERIFY(!y.govde.contains("4111 1111 1111 1111"));
        QCOMPARE(s.odemeSayisi(), once + 1);
        const Row r = s.t->query("SELECT * FROM TB_SANALPOSODEME WHERE ODEMENO = :N", {{"N", no}}).first();
        QCOMPARE(r.text("CARI_KOD"), kDemoCustomerCode.toString());
        QCOMPARE(r.number("TUTAR"), 1250.5);
        // With one instalment the commissioned amount equals the amount;
        // requestAmountAndInstalments covers three.
        QCOMPARE(r.number("KOMISYONLUTUTAR"), 1250.5);
        QCOMPARE(r.text("KARTNO"), QString("4111 11** **** 1111"));
        QCOMPARE(r.text("KARTUZERINDEKIISIM"), QString("Ayşe Yılmaz"));
        QCOMPARE(r.text("IPADRES"), QString("127.0.0.1"));
        QCOMPARE(r.integer("IS3D"), 1);
        QCOMPARE(r.integer("BILDIRILDI"), 0);
        QCOMPARE(r.text("ONAYKODU").size(), 6);
        QVERIFY(r.text("ISLEMNO").startsWith("POS"));
        // A paid request moves from status B to O.
        QCOMPARE(s.t->query("SELECT DURUM FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", no}}).first().text(0), QString("O"));

        // Paid once: the page says so, a second form is refused.
        QVERIFY(s.al(yol).govde.contains("ödeme alınmıştır"));
        // A second post is refused with 409 and adds no receipt row.
        QCOMPARE(s.gonder(yol, kartFormu()).durum, 409);
        QCOMPARE(s.odemeSayisi(), once + 1);

        // Nowhere in the database, nowhere in the log.
        for (const Row t : s.t->query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
            // Every table listed in sqlite_master is scanned cell by cell, as text, for both forms
            // of the number.
            const QString tablo = t.text(0);
            const ResultSet rs = s.t->query("SELECT * FROM \"" + tablo + "\"");
            for (int i = 0; i < rs.rowCount(); ++i)
                for (int c = 0; c < rs.columnCount(); ++c) {
                    const QString v = rs.cell(i, c).toString();
                    if (v.contains("4111111111111111") || v.contains("4111 1111 1111 1111"))
                        QFAIL(qPrintable("card number stored in " + tablo));
                }
        }
        // An empty log would let the checks below pass without testing anything.
        QVERIFY(!s.gunluk.isEmpty());
        for (const QString& satir : s.gunluk) {
            QVERIFY2(!satir.contains("4111"), qPrintable(satir));
            // "123" is the CVV that kartFormu sends. The SiparisOnNo check keeps the request's
            // query string out of the log.
            QVERIFY2(!satir.contains("123"), qPrintable(satir));
            QVERIFY2(!satir.contains("SiparisOnNo"), qPrintable(satir));
        }
    }

    // Refused forms record nothing and tell why; the number is not written back.
    void refusedCards_data() {
        // Each row changes one field of an otherwise valid form.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("Luhn") << "KartNo"
                              << "4111111111111112"
                              << "Kart numarası geçersiz.";
        QTest::newRow("letters") << "KartNo"
                                 << "4111x11111111111"
                                 << "Kart numarası geçersiz.";
        // This number passes Luhn but is not a test card, so it gets its own message.
        QTest::newRow("real-looking card") << "KartNo"
                                           << "4543600299100712"
                                           << "Yalnızca test kartları kabul edilir.";
        // Last year's expiry and month 13 are both refused as invalid dates.
        QTest::newRow("expired") << "SonKullanmaYil" << QString::number(QDate::currentDate().year() - 1)
                                 << "Son kullanma tarihi geçersiz.";
        QTest::newRow("month 13") << "SonKullanmaAy"
                                  << "13"
                                  << "Son kullanma tarihi geçersiz.";
        QTest::newRow("short CVV") << "Cvv"
                                   << "12"
                                   << "Güvenlik kodu geçersiz.";
        QTest::newRow("letters in CVV") << "Cvv"
                                        << "12a"
                                        << "Güvenlik kodu geçersiz.";
        QTest::newRow("no amount") << "Tutar"
                                   << "0"
                                   << "Geçerli bir tutar giriniz.";
        QTest::newRow("amount text") << "Tutar"
                                     << "abc"
                                     << "Geçerli bir tutar giriniz.";
        QTest::newRow("no holder") << "KartSahibi"
                                   << ""
                                   << "Kart üzerindeki ismi giriniz.";
        QTest::newRow("instalments") << "Taksit"
                                     << "5"
                                     << "Taksit sayısı geçersiz.";
    }
    void refusedCards() {
        QFETCH(QString, alan);
        QFETCH(QString, deger);
        QFETCH(QString, mesaj);
        Sunucu s;
        const int no = s.istek();
        const int once = s.odemeSayisi();
        QUrlQuery f = kartFormu();
        degistir(f, alan, deger);
        const Yanit y = s.gonder(QString("/Home/IndexNewLite?SiparisOnNo=%1").arg(no), f);
        // A refusal answers 422 and shows the message. For KartNo rows the bad number itself must
        // not come back; for other rows the valid number's leading digits must not.
        QCOMPARE(y.durum, 422);
        QVERIFY2(y.govde.contains(mesaj), qPrintable(y.govde));
        QVERIFY(!y.govde.contains(alan == "KartNo" ? deger : QString("4111 1111")));
        QCOMPARE(s.odemeSayisi(), once);
        // The request stays at status B.
        QCOMPARE(s.t->query("SELECT DURUM FROM TB_ODEMEISTEK WHERE ODEMENO = :N", {{"N", no}}).first().text(0), QString("B"));
    }

    // The request's own amount is paid, whatever the form says; instalments add the commission.
    void requestAmountAndInstalments() {
        Sunucu s;
        const int no = s.istek(1000);
        // The form's amount of "1" is ignored, because the request already has an amount of 1000.
        QUrlQuery f = kartFormu("5555555555554444", "1");
        degistir(f, "Taksit", "3");
        // Leaving out Guvenli3D records the payment as not 3D (IS3D 0).
        f.removeQueryItem("Guvenli3D");
        QCOMPARE(s.gonder(QString("/Home/IndexNewLite?SiparisOnNo=%1").arg(no), f).durum, 200);
        const Row r = s.t->query("SELECT * FROM TB_SANALPOSODEME WHERE ODEMENO = :N", {{"N", no}}).first();
        QCOMPARE(r.number("TUTAR"), 1000.0);
        // Three instalments give 1045.0 = 1000 × 1.045, which is 4.5 percent added to this
        // request.
        QCOMPARE(r.number("KOMISYONLUTUTAR"), 1045.0);
        QCOMPARE(r.integer("TAKSITSAYISI"), 3);
        QCOMPARE(r.integer("IS3D"), 0);
        QCOMPARE(r.text("KARTNO"), QString("5555 55** **** 4444"));
    }

    // Values from the database and the address are escaped in every page.
    void valuesAreEscaped() {
        Sunucu s;
        // The customer name gets every character that needs escaping: <, >, & and ".
        s.t->exec("UPDATE TB_CARISABIT SET CARI_ISIM = '<script>alert(1)</script> & \"Ortak\"' WHERE CARI_KOD = :K",
                  {{"K", kDemoCustomerCode.toString()}});
        const int no = s.istek();
        Yanit y = s.al(QString("/Home/IndexNewLite?SiparisOnNo=%1").arg(no));
        QVERIFY(!y.govde.contains("<script>"));
        QVERIFY(y.govde.contains("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Ortak&quot;"));
        // On the second payment system's page, KullId "%3Cb%3EP01" decodes to "<b>P01" and must
        // come out escaped. The page must also contain the escaped script tag from the name set
        // above.
        y = s.al("/sanalpos3?Tutar=0&SabitTutar=false&KullId=%3Cb%3EP01&CariKod=120.01.001&SiparisNo=0");
        QCOMPARE(y.durum, 200);
        QVERIFY(y.govde.contains("&lt;b&gt;P01"));
        QVERIFY(!y.govde.contains("<b>P01"));
        QVERIFY(y.govde.contains("&lt;script&gt;"));
        // A holder name sent back after a refusal is escaped too.
        QUrlQuery f = kartFormu("4111111111111112");
        // The holder name tries to break out of an attribute. The card fails Luhn, so the form is
        // refused and the holder name is sent back.
        degistir(f, "KartSahibi", "\"><img src=x>");
        y = s.gonder(QString("/Home/IndexNewLite?SiparisOnNo=%1").arg(no), f);
        QVERIFY(!y.govde.contains("<img"));
    }

    // Each content page answers 200 with its title in an h1.
    void contentPages_data() {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("campaigns") << "/kampanya"
                                   << "Kampanyalar";
        QTest::newRow("announcements") << "/duyuru"
                                       << "Duyurular";
        QTest::newRow("catalogues") << "/katalog"
                                    << "Kataloglar";
    }
    void contentPages() {
        QFETCH(QString, yol);
        QFETCH(QString, baslik);
        Sunucu s;
        const Yanit y = s.al(yol);
        QCOMPARE(y.durum, 200);
        QVERIFY(y.govde.contains("<h1>" + baslik + "</h1>"));
    }

    void catalogueListsTheDatabasesCatalogues() {
        Sunucu s;
        const Yanit y = s.al("/katalog?id=2");
        // Every catalogue name in TB_KATALOG must appear HTML-escaped, under at least one h2
        // heading.
        for (const Row r : s.t->query("SELECT KATALOGISIM FROM TB_KATALOG")) QVERIFY(y.govde.contains(r.text(0).toHtmlEscaped()));
        QVERIFY(y.govde.contains("<h2>"));
    }

    // The returns application's entry shows the request the program registered, escaped.
    void returnsEntryShowsTheRequest() {
        Sunucu s;
        s.t->exec("UPDATE TB_CARISABIT SET CARI_ISIM = '<b>Oto</b> Ltd' WHERE CARI_KOD = :K", {{"K", kDemoCustomerCode.toString()}});
        // Parameters for the stored procedure that registers a return request. Its IADENO output
        // is the new request's number.
        Params p{{"@CARIKOD", kDemoCustomerCode.toString()}, {"@ROLE", "CARI"}, {"@KULLID", "1"}, {"@KULLISIM", "Oto"},
                 {"@PLASIYERMI", false}};
        const int no = s.t->call("ap_IadeIstekKaydet", p).output("IADENO").toInt();
        QVERIFY(no > 0);
        Yanit y = s.al(QString("/iade?iadegirisid=%1").arg(no));
        QCOMPARE(y.durum, 200);
        QVERIFY(y.govde.contains(QString::number(no)));
        QVERIFY(y.govde.contains("&lt;b&gt;Oto&lt;/b&gt; Ltd"));
        // Both 0 and a non-numeric id give 404.
        QCOMPARE(s.al("/iade?iadegirisid=0").durum, 404);
        QCOMPARE(s.al("/iade?iadegirisid=x").durum, 404);
    }

    // The demo settings send the POS and content pages to the stand-in's port.
    void demoSettingsPointAtTheStandIn() {
        // No server is started here; only the settings in the demo database are read.
        TestDatabase t;
        // The base address ends in a slash, so each page path is appended directly.
        const QString taban = QString("http://127.0.0.1:%1/").arg(kDemoWebPort);
        const Row r = t->query("SELECT SANALPOS_WEB_ADRESYENI, KAMPANYA_ADRES, DUYURU_ADRES, teccat_adres FROM tb_ayarlar").first();
        QCOMPARE(r.text(0), taban);
        QCOMPARE(r.text(1), taban + "kampanya");
        QCOMPARE(r.text(2), taban + "duyuru");
        QCOMPARE(r.text(3), taban + "katalog");
        QCOMPARE(t->query("SELECT IADEURL FROM tb_ayarlar").first().text(0), taban + "iade");
        for (const Row k : t->query("SELECT KATALOGADRES FROM TB_KATALOG")) QVERIFY(k.text(0).startsWith(taban + "katalog?id="));
        // The second payment system's row points at the base address itself.
        QCOMPARE(t->query("SELECT URL FROM tb_snlps_DigerOdemeSistemleri WHERE SISTEM_ADI = 'ORVENTAL'").first().text(0), taban);
    }

    // Only the loopback address: the server is not reachable from elsewhere.
    void listensOnLoopbackOnly() {
        Sunucu s;
        QTcpSocket baglanti;
        bool digerAdres = false;
        // Only non-loopback IPv4 addresses are tried, and a connection to each one must fail
        // within 2 seconds.
        for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
            if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol) continue;
            digerAdres = true;
            baglanti.connectToHost(a, s.port);
            QVERIFY(!baglanti.waitForConnected(2000));
            baglanti.abort();
        }
        Q_UNUSED(digerAdres);
        // The loopback connection must succeed, which shows the failures above come from the bound
        // address and not from a server that is down.
        baglanti.connectToHost(QHostAddress::LocalHost, s.port);
        QVERIFY(baglanti.waitForConnected(2000));
    }
};

QTEST_MAIN(TestWeb)
#include "tst_web.moc"
