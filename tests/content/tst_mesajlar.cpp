// Messages, announcements and notifications through the real program: the message after
// sign-in, the two pop-ups and their display records, the scrolling text, the desktop notice,
// the notification sound, the campaign, announcement and catalogue web pages, the salesman
// notifications and the WhatsApp link; and the procedures that choose what a user sees.

#include "app/anapencere.h"
#include "app/uygulama.h"
#include "companydb/generator.h"
#include "content/bildirim.h"
#include "content/bildirimsesi.h"
#include "content/kampanyasayfasi.h"
#include "content/mesajlar.h"
#include "content/plasiyerbildirimsayfasi.h"
#include "content/websayfasi.h"
#include "content/yuruyenyazi.h"
#include "core/session/programuser.h"
#include "core/version.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testkurulum.h"
#include "ui/dialogs/masaustubildirimi.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/resultsetmodel.h"

#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QWebEngineView>

using namespace companydb;

namespace {

using Kim = GirisliProgram::Kim;

// The program signed in through the real start-up, with what these tests read of it.
struct Program : GirisliProgram {
    using GirisliProgram::GirisliProgram;
    QList<ScriptedUi::Message>& baslangic = baslangicMesajlari; // the messages of the start-up
    // One tick of a main-window timer.
    void tik(QTimer& timer) { QVERIFY(QMetaObject::invokeMethod(&timer, "timeout")); }
    int sayi(const QString& sql, const Params& p = {}) { return int(db().query(sql, p).first().integer(0)); }
    int cagri(const QString& procedure) {
        int n = 0;
        for (const auto& e : db().statementLog())
            if (e.text.contains(procedure)) ++n;
        return n;
    }
};

// What a message window showed when it was answered.
struct Gorulen {
    QString ad, baslik, tip, yeri, islem, mesajBasligi, mesaj;
    int id = 0;
    bool panel = false, resim = false, kapandi = false;
    QSize boyut;
};

// Answers a message window: notes what it shows, then clicks on it (where).
std::function<int(QDialog&)> tiklaVeKapat(Gorulen& g, const char* where = "Panel2") {
    return [&g, where](QDialog& d) {
        d.show();
        auto& f = dynamic_cast<TfrmBildirim&>(d);
        g.ad = f.objectName();
        g.baslik = f.windowTitle();
        g.tip = f.fTip;
        g.yeri = f.fYeri;
        g.islem = f.fIslem;
        g.id = f.finckeyno;
        g.panel = f.findChild<QFrame*>("Panel2")->isVisible();
        g.resim = f.findChild<QLabel*>("imgResim")->isVisible();
        g.mesajBasligi = f.findChild<QLabel*>("lblCompany")->text();
        g.mesaj = f.findChild<QLabel*>("lblMesaj")->text();
        g.boyut = f.size();
        QWidget* hedef = QByteArray(where) == "TfrmBildirim" ? static_cast<QWidget*>(&f) : f.findChild<QWidget*>(where);
        QTest::mouseClick(hedef, Qt::LeftButton);
        g.kapandi = !f.isVisible();
        return f.result();
    };
}

QByteArray png(QSize boyut) {
    QImage img(boyut, QImage::Format_RGB32);
    img.fill(Qt::darkRed);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Only this message for place yeri.
void tekMesaj(Database& db, const QString& yeri, const QString& tip, const QVariant& resim = {}) {
    db.exec("DELETE FROM TB_REKLAM");
    db.exec("INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, RESIM, YERI, HEDEF, AKTIF) VALUES (77, :T, 'Deneme', :R, :Y, 'H', 1)",
            {{"T", tip}, {"R", resim}, {"Y", yeri}});
}

// The distributor's web pages on a loopback port, answered in the event loop (the browser
// may open connections it uses later): each page's title is its path.
class WebSunucusu : public QObject {
public:
    WebSunucusu() {
        m_sunucu.listen(QHostAddress::LocalHost);
        connect(&m_sunucu, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* c = m_sunucu.nextPendingConnection()) {
                connect(c, &QTcpSocket::disconnected, c, &QObject::deleteLater);
                connect(c, &QTcpSocket::readyRead, c, [this, c] {
                    c->setProperty("bas", QByteArray(c->property("bas").toByteArray() + c->readAll()));
                    const QByteArray bas = c->property("bas").toByteArray();
                    if (!bas.contains("\r\n\r\n")) return;
                    const QByteArray yol = bas.left(bas.indexOf("\r\n")).split(' ').value(1);
                    yollar << yol;
                    const QByteArray govde = "<html><head><title>" + yol.mid(1) + "</title></head><body>Merivan</body></html>";
                    c->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nContent-Length: "
                             + QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde);
                    c->disconnectFromHost();
                });
            }
        });
    }
    QString url(const QString& yol) const { return QString("http://127.0.0.1:%1%2").arg(m_sunucu.serverPort()).arg(yol); }
    QList<QByteArray> yollar;

private:
    QTcpServer m_sunucu;
};

} // namespace

class TestMesajlar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The message after sign-in comes up once in the start-up, with the title and the text, for a customer and for a salesman (whose account lookup still gets
    // its own answer); a click closes it and nothing is recorded.
    void afterSignInMessage_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::newRow("customer") << false;
        QTest::newRow("salesman") << true;
    }
    void afterSignInMessage() {
        QFETCH(bool, plasiyer);
        Gorulen g;
        Program p(plasiyer ? Kim::Plasiyer : Kim::Musteri, QString(), {}, {tiklaVeKapat(g)});
        QCOMPARE(p.ui.unsolicitedOpened, QStringList{"TfrmBildirim"});
        QCOMPARE(g.tip, QString("M"));
        QCOMPARE(g.yeri, QString("A"));
        QCOMPARE(g.islem, QString("INSERT"));
        QVERIFY(g.panel);
        QVERIFY(!g.resim);
        QCOMPARE(g.mesajBasligi, QString("Merivan"));
        QCOMPARE(g.mesaj, QString("Merivan B2B sistemine hoş geldiniz! Bu ay tüm fren grubu ürünlerinde %10 ek indirim."));
        QVERIFY(g.kapandi);
        QVERIFY(p.ana().calisiyor());
        QCOMPARE(p.sayi("SELECT COUNT(*) FROM tb_reklamdetay WHERE reklam_id = :I", {{"I", g.id}}), 0);
        QCOMPARE(p.cagri("ap_GetMessage "), 1);
        if (plasiyer) QVERIFY(!p.user().CariKodu.isEmpty());
    }

    // A failing message procedure shows "Hata : " and the error; the start-up goes on.
    void afterSignInMessageError() {
        Program p(Kim::Musteri, QString(), [](Database& db) { db.exec("DROP TABLE TB_REKLAM"); });
        QVERIFY(p.ana().calisiyor());
        QVERIFY(p.ui.unsolicitedOpened.isEmpty());
        QVERIFY(!p.baslangic.isEmpty());
        QVERIFY2(p.baslangic.first().text.startsWith("Hata : "), qPrintable(p.baslangic.first().text));
        QVERIFY(p.baslangic.first().text.contains("TB_REKLAM", Qt::CaseInsensitive));
    }

    // The pop-ups record their display when the window closes: the first inserts a row, the
    // second sets the time of the row its procedure made; a customer is recorded by the
    // account code, a salesman by his code, both with the terminal. The same message is not
    // shown again that day, and the timer runs again.
    void popupRecordsItsDisplay_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<bool>("ikinci");
        QTest::addColumn<int>("reklam");
        QTest::newRow("customer, first pop-up") << false << false << 2;
        QTest::newRow("salesman, first pop-up") << true << false << 4;
        QTest::newRow("customer, second pop-up") << false << true << 3;
        QTest::newRow("salesman, second pop-up") << true << true << 3;
    }
    void popupRecordsItsDisplay() {
        QFETCH(bool, plasiyer);
        QFETCH(bool, ikinci);
        QFETCH(int, reklam);
        Program p(plasiyer ? Kim::Plasiyer : Kim::Musteri);
        const QString kim = plasiyer ? kDemoSalesmanCode.toString() : kDemoCustomerCode.toString();
        QCOMPARE(p.user().TerninalNo, 1);
        p.db().exec("UPDATE tb_reklamdetay SET terminal_no = 7"); // other terminals' displays
        QTimer& timer = ikinci ? p.ana().tmrReklam2 : p.ana().tmrReklam;
        QVERIFY(timer.isActive());
        Gorulen g;
        p.ui.unsolicited.push_back(tiklaVeKapat(g, "TfrmBildirim"));
        p.tik(timer);
        QCOMPARE(p.ui.unsolicitedOpened.size(), 2);
        QCOMPARE(g.id, reklam);
        QCOMPARE(g.yeri, QString("P"));
        QCOMPARE(g.baslik, QString("Merivan B2B Sipariş Sistemi")); // the setting Company
        QCOMPARE(g.islem, ikinci ? QString("UPDATE") : QString("INSERT"));
        QVERIFY(g.kapandi);
        const ResultSet r = p.db().query("SELECT reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI FROM tb_reklamdetay "
                                         "WHERE terminal_no <> 7");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.first().integer("reklam_id"), qint64(reklam));
        QCOMPARE(r.first().integer("terminal_no"), qint64(1));
        QCOMPARE(r.first().text("musteri_id"), kim);
        QCOMPARE(r.first().dateTime("GOSTERIM_ZAMANI").date(), QDate::currentDate());
        QVERIFY(timer.isActive());
        // Not again today.
        p.tik(timer);
        QCOMPARE(p.ui.unsolicitedOpened.size(), 2);
        QCOMPARE(p.sayi("SELECT COUNT(*) FROM tb_reklamdetay WHERE terminal_no <> 7"), 1);
        // A display of yesterday does not hold it back.
        p.db().exec("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = DATEADD(day, -1, GETDATE())");
        p.tik(timer);
        QCOMPARE(p.ui.unsolicitedOpened.size(), 3);
        QCOMPARE(p.sayi("SELECT COUNT(*) FROM tb_reklamdetay WHERE terminal_no <> 7"), ikinci ? 1 : 2);
    }

    // A message of an unknown type opens an empty window that a click closes; it is recorded.
    void unknownTypeOpensAnEmptyWindow() {
        Program p(Kim::Musteri, QString(), [](Database& db) { tekMesaj(db, "P", "X"); });
        Gorulen g;
        p.ui.unsolicited.push_back(tiklaVeKapat(g, "TfrmBildirim"));
        p.tik(p.ana().tmrReklam);
        QCOMPARE(g.tip, QString("X"));
        QVERIFY(!g.panel);
        QVERIFY(!g.resim);
        QVERIFY(g.kapandi);
        QCOMPARE(p.sayi("SELECT COUNT(*) FROM tb_reklamdetay WHERE reklam_id = 77 AND musteri_id = :K",
                        {{"K", kDemoCustomerCode.toString()}}),
                 1);
    }

    // A picture message takes the picture's size; an unreadable picture leaves it empty and
    // the window 408 by 371. A click on the picture closes it.
    void pictureMessage_data() {
        QTest::addColumn<QByteArray>("resim");
        QTest::addColumn<QSize>("boyut");
        QTest::newRow("png") << png(QSize(320, 180)) << QSize(320, 180);
        QTest::newRow("unreadable") << QByteArray("not a picture") << QSize(408, 371);
        QTest::newRow("empty") << QByteArray() << QSize(408, 371);
    }
    void pictureMessage() {
        QFETCH(QByteArray, resim);
        QFETCH(QSize, boyut);
        Gorulen g;
        Program p(Kim::Musteri, QString(), [&](Database& db) { tekMesaj(db, "A", "R", resim); }, {tiklaVeKapat(g, "imgResim")});
        QCOMPARE(g.tip, QString("R"));
        QVERIFY(g.resim);
        QVERIFY(!g.panel);
        QCOMPARE(g.boyut, boyut);
        QVERIFY(g.kapandi);
    }

    // With YYaziTekrar 3 and two texts the texts follow each other, each for its own seconds,
    // and are fetched again after the third pass.
    void scrollingTextCycle() {
        Program p(Kim::Musteri, "YAZI_TEKRAR = 3, YAZIHIZI = 40, YURUYENYAZI = 'E'", [](Database& db) {
            db.exec("DELETE FROM TB_YURUYENYAZI");
            db.exec("INSERT INTO TB_YURUYENYAZI (YAZI, SURE, HEDEF, SIRA, AKTIF) VALUES ('birinci', 5, 'H', 1, 1), "
                    "('ikinci', 8, 'M', 2, 1), ('plasiyere', 9, 'P', 3, 1)");
        });
        QVERIFY(p.w<QWidget>("ledHaber")->isVisible());
        QVERIFY(p.ana().tmrYuruyenYazi.isActive());
        auto* marquee = p.ana().findChild<YuruyenYaziPaneli*>("MarqueeStatus");
        QVERIFY(marquee);
        QStringList gorulen;
        QList<int> araliklar, getirmeler;
        for (int i = 0; i < 8; ++i) {
            p.tik(p.ana().tmrYuruyenYazi);
            gorulen << marquee->yazi();
            araliklar << p.ana().tmrYuruyenYazi.interval();
            getirmeler << p.cagri("ap_GetYuruyenYazi");
            QVERIFY(p.ana().tmrYuruyenYazi.isActive());
        }
        QCOMPARE(gorulen, QStringList({"birinci", "ikinci", "birinci", "ikinci", "birinci", "ikinci", "birinci", "ikinci"}));
        QCOMPARE(araliklar, QList<int>({5000, 8000, 5000, 8000, 5000, 8000, 5000, 8000}));
        QCOMPARE(getirmeler, QList<int>({1, 1, 1, 1, 1, 1, 2, 2}));
        QCOMPARE(marquee->gecikme(), 40);
        QCOMPARE(marquee->toolTip(), QString("ikinci"));
    }

    // A failing fetch is ignored and tried again on the next tick.
    void scrollingTextErrorIsIgnored() {
        Program p(Kim::Musteri, "YURUYENYAZI = 'E'");
        p.db().exec("ALTER TABLE TB_YURUYENYAZI RENAME TO TB_YURUYENYAZI_X");
        p.tik(p.ana().tmrYuruyenYazi);
        QVERIFY(p.ana().tmrYuruyenYazi.isActive());
        QVERIFY(p.ui.messages.isEmpty());
        p.db().exec("ALTER TABLE TB_YURUYENYAZI_X RENAME TO TB_YURUYENYAZI");
        p.tik(p.ana().tmrYuruyenYazi);
        QCOMPARE(p.ana().findChild<YuruyenYaziPaneli*>("MarqueeStatus")->yazi(), QString("Yeni sezon akü ürünlerimiz stoklarımızda!"));
    }

    // The desktop notice: "Uyari (n)", the text and the alert picture at the bottom right; a
    // click opens the order approval list of the sales-support page and closes the notice.
    void desktopNoticeClick() {
        Program p(Kim::Destek);
        auto* pgc = p.w<QTabWidget>("pgcSatisDestek");
        auto* onay = new QWidget;
        onay->setObjectName("tabSiparisOnay");
        pgc->insertTab(0, new QWidget, "Önce");
        pgc->addTab(onay, "Sipariş Onay");
        pgc->setCurrentIndex(0);
        p.ana().PopupMessage("3 yeni sipariş onay bekliyor", 3);
        QPointer<MasaustuBildirimi> b = p.ana().findChild<MasaustuBildirimi*>("MasaustuBildirimi");
        QVERIFY(b);
        QVERIFY(b->isVisible());
        QCOMPARE(b->baslik(), QString("Uyari (3)"));
        QCOMPARE(b->mesaj(), QString("3 yeni sipariş onay bekliyor"));
        QVERIFY(!b->findChild<QLabel*>("ImageAlert")->pixmap().isNull());
        QVERIFY(b->windowOpacity() < 1.0);
        const QRect ekran = b->screen()->availableGeometry();
        QVERIFY(b->frameGeometry().right() <= ekran.right() && b->frameGeometry().right() > ekran.right() - 40);
        QVERIFY(b->frameGeometry().bottom() <= ekran.bottom() && b->frameGeometry().bottom() > ekran.bottom() - 40);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(p.ana().aktifSayfa(), QString("tabSatisDestek"));
        QCOMPARE(pgc->currentWidget(), onay);
        QTRY_VERIFY(b.isNull());
    }

    // Untouched, the notice fades in, stays, fades out and frees itself; the work area stays.
    void desktopNoticeFreesItself() {
        Program p;
        p.ana().PopupMessage("Ödeme", 1);
        QPointer<MasaustuBildirimi> b = p.ana().findChild<MasaustuBildirimi*>("MasaustuBildirimi");
        QVERIFY(b);
        QTRY_COMPARE_WITH_TIMEOUT(b ? b->windowOpacity() : 1.0, 1.0, 2000);
        QTRY_VERIFY_WITH_TIMEOUT(b.isNull(), 10000);
        QCOMPARE(p.ana().aktifSayfa(), QString("tabArama"));
    }

    // Sales support loads the notification sound in the start-up; playing it on a machine
    // without a sound device is no error. Other users do not load it.
    void notificationSound() {
        QFile wav(":" + BildirimSesi::kaynak().path());
        QVERIFY2(wav.open(QIODevice::ReadOnly), qPrintable(wav.fileName()));
        const QByteArray b = wav.readAll();
        QVERIFY(b.size() > 4000);
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        QCOMPARE(b.mid(8, 4), QByteArray("WAVE"));
        {
            Program p(Kim::Destek);
            QVERIFY(p.ana().bildirimSesi()->yuklendi());
            p.ana().BildirimSesiCal();
            QVERIFY(p.ui.messages.isEmpty());
        }
        Program m;
        QVERIFY(!m.ana().bildirimSesi()->yuklendi());
        m.ana().BildirimSesiCal();
        QCOMPARE(m.ana().bildirimSesi()->calinma(), 0);
    }

    // "Kampanya ve Duyurular": each page loads its address when it is shown, "Sayfayı
    // Yenile" loads it again. The catalogue page loads its address the first time only.
    void campaignAndCataloguePages() {
        WebSunucusu web;
        const QString ayarlar = QString("ISKAMPANYA = 1, ISKATALOG = 1, KATALOG_NAME = 'E-Katalog', KAMPANYA_ADRES = '%1', "
                                        "DUYURU_ADRES = '%2', teccat_adres = '%3'")
                                    .arg(web.url("/kampanya"), web.url("/duyuru"), web.url("/katalog"));
        Program p(Kim::Musteri, ayarlar);
        QVERIFY(p.gosterilir("btnKampanya"));
        QCOMPARE(p.w<QToolButton>("btnTaccat")->text(), QString("E-Katalog"));
        QVERIFY(!p.ana().findChild<QWebEngineView*>("WebKampanyalar")); // no browser before the page is shown
        KampanyaSayfasi* k = p.ana().kampanyaSayfasi();
        const auto bekle = [](WebSayfasi* s) {
            QSignalSpy spy(s, &WebSayfasi::yuklendi);
            return spy.wait(20000) && spy.first().first().toBool();
        };
        p.tikla("btnKampanya");
        QCOMPARE(p.ana().aktifSayfa(), QString("tabKampanya"));
        QCOMPARE(k->sayfalar()->currentWidget()->objectName(), QString("tabKampanyalar"));
        QVERIFY(bekle(k->kampanyalar()));
        auto* webK = p.w<QWebEngineView>("WebKampanyalar");
        QCOMPARE(webK->url(), QUrl(web.url("/kampanya")));
        QCOMPARE(webK->title(), QString("kampanya"));
        k->sayfalar()->setCurrentWidget(p.w<QWidget>("tabDuyurular"));
        QVERIFY(bekle(k->duyurular()));
        QCOMPARE(p.w<QWebEngineView>("WebDuyurular")->url(), QUrl(web.url("/duyuru")));
        p.tikla("btnDuyuruRefresh");
        QVERIFY(bekle(k->duyurular()));
        QCOMPARE(web.yollar.count("/duyuru"), 2);

        KatalogWebSayfasi* c = p.ana().katalogWebSayfasi();
        p.tikla("btnTaccat");
        QCOMPARE(p.ana().aktifSayfa(), QString("tabTeccat"));
        QVERIFY(bekle(c->web()));
        QCOMPARE(p.w<QWebEngineView>("WebBrowserTeccat")->url(), QUrl(web.url("/katalog")));
        p.tikla("btnArama");
        p.tikla("btnTaccat");
        QTest::qWait(200);
        QCOMPARE(web.yollar.count("/katalog"), 1);
        p.tikla("btnTeccatRefresh");
        QVERIFY(bekle(c->web()));
        QCOMPARE(web.yollar.count("/katalog"), 2);
        QCOMPARE(web.yollar.count("/kampanya"), 1);
    }

    // Empty addresses load nothing and start no browser.
    void emptyAddressLoadsNothing() {
        Program p(Kim::Musteri, "ISKAMPANYA = 1, KAMPANYA_ADRES = '', DUYURU_ADRES = NULL");
        p.tikla("btnKampanya");
        p.tikla("btnKampanyaRefresh");
        QVERIFY(!p.ana().findChild<QWebEngineView*>("WebKampanyalar"));
        QVERIFY(p.ana().kampanyaSayfasi()->kampanyalar()->adres().isEmpty());
    }

    // "Plasiyer Bildirim Ekranı" on the salesman page lists the active notifications each
    // time it is shown.
    void salesmanNotifications() {
        Program p(Kim::Plasiyer);
        auto* pgc = p.w<QTabWidget>("pgcPlasiyer");
        auto* sayfa = p.w<QWidget>("tabPlasiyerBildirim");
        QCOMPARE(pgc->tabText(pgc->indexOf(sayfa)), QString("Plasiyer Bildirim Ekranı"));
        p.tikla("btnPlasiyer");
        pgc->setCurrentWidget(sayfa);
        auto* grid = p.w<QTableView>("grdPlasiyerBildirimView");
        QAbstractItemModel* m = grid->model();
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QString("Başlık"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QString("Açıklama"));
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(0, 0).data().toString(), QString("Toplantı")); // the newest first
        p.db().exec("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH, AKTIF) VALUES ('Yeni', 'Metin', GETDATE(), 1), "
                    "('Eski', 'Pasif', GETDATE(), 0)");
        p.tikla("btnArama");
        p.tikla("btnPlasiyer");
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(m->index(0, 0).data().toString(), QString("Yeni"));
    }

    // The WhatsApp button of the salesman in charge opens the send page with "9" and the
    // mobile number without spaces.
    void whatsAppLink() {
        Program p(Kim::Musteri, QString(), [](Database& db) { db.exec("UPDATE TB_PLSKAYIT SET CEPTEL = '0532 111 22 33'"); });
        QVERIFY(p.w<QGroupBox>("grpTemsilci")->isVisible());
        p.tikla("imgWhatsApp");
        QCOMPARE(p.ui.addresses.size(), 1);
        QCOMPARE(p.ui.addresses.first().toString(), QString("https://api.whatsapp.com/send?phone=905321112233"));
    }
    void whatsAppAddress_data() {
        QTest::addColumn<QString>("cep");
        QTest::addColumn<QString>("adres");
        QTest::newRow("spaces") << " 0532 111 22 33 "
                                << "https://api.whatsapp.com/send?phone=905321112233";
        QTest::newRow("plus") << "+90 532 1112233"
                              << "https://api.whatsapp.com/send?phone=9%2B905321112233";
        QTest::newRow("ampersand") << "0532&x=1"
                                   << "https://api.whatsapp.com/send?phone=90532%26x%3D1";
    }
    void whatsAppAddress() {
        QFETCH(QString, cep);
        QFETCH(QString, adres);
        const QUrl u = TMesajlar::WhatsAppAdresi(cep);
        QCOMPARE(u.toString(QUrl::FullyEncoded), adres);
        QCOMPARE(QUrlQuery(u).queryItems(QUrl::FullyDecoded).size(), 1);
    }
};

QTEST_MAIN(TestMesajlar)
#include "tst_mesajlar.moc"
