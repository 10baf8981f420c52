// The procedures that choose what a user sees: the messages by place, kind of user, account or
// salesman, validity and the displays of the day; the scrolling texts; the salesman
// notifications; and the order of the scrolling texts over passes.

#include "companydb/generator.h"
#include "content/mesajlar.h"
#include "content/yuruyenyazi.h"
#include "core/session/programuser.h"
#include "fixtures/testdatabase.h"

#include <QTest>

using namespace companydb;

namespace {

TProgramUser musteri(const QString& kod = kDemoCustomerCode.toString(), int terminal = 1) {
    TProgramUser u;
    u.Plasiyermi = "H";
    u.CariKodu = kod;
    u.TerninalNo = terminal;
    return u;
}

TProgramUser plasiyer(const QString& kod = kDemoSalesmanCode.toString()) {
    TProgramUser u;
    u.Plasiyermi = "E";
    u.KullaniciTipi = 1;
    u.PlasiyerKodu = kod;
    u.CariKodu = kDemoCustomerCode.toString(); // the account he works for is not who he is
    u.TerninalNo = 1;
    return u;
}

// One message per place and rule; the demo's messages are removed.
void mesajlar(Database& db) {
    db.exec("DELETE FROM TB_REKLAM");
    db.exec("DELETE FROM tb_reklamdetay");
    db.exec("INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, YERI, HEDEF, CARI_KOD, PLASIYER_KODU, BASLAMA_ZAMANI, BITIS_ZAMANI, AKTIF) VALUES "
            "(10, 'M', 'herkese', 'A', 'H', NULL, NULL, DATEADD(day, -1, GETDATE()), DATEADD(day, 1, GETDATE()), 1), "
            "(11, 'M', 'musterilere', 'A', 'M', NULL, NULL, NULL, NULL, 1), "
            "(12, 'M', 'plasiyerlere', 'A', 'P', NULL, NULL, NULL, NULL, 1), "
            "(13, 'M', 'bir cariye', 'A', 'H', '120.01.001', NULL, NULL, NULL, 1), "
            "(14, 'M', 'bir plasiyere', 'A', 'H', NULL, 'P01', NULL, NULL, 1), "
            "(15, 'M', 'suresi bitti', 'A', 'H', NULL, NULL, DATEADD(day, -9, GETDATE()), DATEADD(day, -1, GETDATE()), 1), "
            "(16, 'M', 'baslamadi', 'A', 'H', NULL, NULL, DATEADD(day, 1, GETDATE()), NULL, 1), "
            "(17, 'M', 'pasif', 'A', 'H', NULL, NULL, NULL, NULL, 0), "
            "(20, 'M', 'popup 1', 'P', 'H', NULL, NULL, NULL, NULL, 1), "
            "(21, 'M', 'popup 2', 'P', 'H', NULL, NULL, NULL, NULL, 1), "
            "(30, 'M', 'ikinci popup', 'B', 'H', NULL, NULL, NULL, NULL, 1)");
}

// The ids a user would see after sign-in, in order: each shown message is hidden in turn.
QList<int> girisMesajlari(Database& db, const TProgramUser& u) {
    QList<int> ids;
    TMesajlar m(db, u);
    for (Mesaj x = m.MesajGetir("A"); x.var && ids.size() < 20; x = m.MesajGetir("A")) {
        ids << x.INCKEYNO;
        db.exec("UPDATE TB_REKLAM SET AKTIF = 0 WHERE INCKEYNO = :I", {{"I", x.INCKEYNO}});
    }
    return ids;
}

} // namespace

class TestMesajProsedurleri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After sign-in: the newest message for the user first; the kind of user, the account or
    // salesman named, the validity and the active flag decide.
    void afterSignInChoosesByUser_data() {
        QTest::addColumn<bool>("salesman");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("demo customer") << false << kDemoCustomerCode.toString() << QList<int>{13, 11, 10};
        QTest::newRow("other customer") << false << "120.01.002" << QList<int>{11, 10};
        QTest::newRow("demo salesman") << true << kDemoSalesmanCode.toString() << QList<int>{14, 12, 10};
        QTest::newRow("other salesman") << true << "P02" << QList<int>{12, 10};
        QTest::newRow("nobody") << false << "" << QList<int>{};
    }
    void afterSignInChoosesByUser() {
        QFETCH(bool, salesman);
        QFETCH(QString, kod);
        QFETCH(QList<int>, ids);
        TestDatabase t;
        mesajlar(t.db());
        const TProgramUser u = salesman ? plasiyer(kod) : musteri(kod);
        QCOMPARE(girisMesajlari(t.db(), u), ids);
    }

    // The first pop-up: not again on the day this user saw it on this terminal; another
    // terminal or user still sees it; the one seen least recently comes first.
    void firstPopupOncePerDay() {
        TestDatabase t;
        mesajlar(t.db());
        const TProgramUser u = musteri();
        TMesajlar m(t.db(), u);
        QCOMPARE(m.MesajGetir("P").INCKEYNO, 20);
        m.GosterimKaydet(20, "INSERT");
        QCOMPARE(m.MesajGetir("P").INCKEYNO, 21);
        m.GosterimKaydet(21, "INSERT");
        QVERIFY(!m.MesajGetir("P").var);
        // The after-sign-in message is not held back by displays.
        QVERIFY(m.MesajGetir("A").var);
        const TProgramUser baskaTerminal = musteri(kDemoCustomerCode.toString(), 2);
        QCOMPARE(TMesajlar(t.db(), baskaTerminal).MesajGetir("P").INCKEYNO, 20);
        const TProgramUser s = plasiyer();
        QCOMPARE(TMesajlar(t.db(), s).MesajGetir("P").INCKEYNO, 20);
        // Seen yesterday: shown again, the one seen earlier first.
        t->exec("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = DATEADD(day, -1, GETDATE()) WHERE reklam_id = 21");
        t->exec("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = DATEADD(day, -2, GETDATE()) WHERE reklam_id = 20");
        QCOMPARE(m.MesajGetir("P").INCKEYNO, 20);
        const ResultSet r = t->query("SELECT musteri_id, terminal_no FROM tb_reklamdetay WHERE reklam_id = 20");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.first().text("musteri_id"), kDemoCustomerCode.toString());
    }

    // The second pop-up keeps one display row per user and terminal: its procedure makes it
    // (without a time) when the message is first offered; the close sets its time.
    void secondPopupKeepsOneRow() {
        TestDatabase t;
        mesajlar(t.db());
        const TProgramUser s = plasiyer();
        TMesajlar m(t.db(), s);
        Mesaj x = m.Mesaj2Getir();
        QCOMPARE(x.INCKEYNO, 30);
        QCOMPARE(x.ACIKLAMA, QString("ikinci popup"));
        ResultSet r = t->query("SELECT musteri_id, terminal_no, GOSTERIM_ZAMANI FROM tb_reklamdetay WHERE reklam_id = 30");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.first().text("musteri_id"), kDemoSalesmanCode.toString());
        QVERIFY(r.first().isNull("GOSTERIM_ZAMANI"));
        // Offered again before it was closed: still one row.
        QCOMPARE(m.Mesaj2Getir().INCKEYNO, 30);
        m.GosterimKaydet(30, "UPDATE");
        QVERIFY(!m.Mesaj2Getir().var);
        r = t->query("SELECT GOSTERIM_ZAMANI FROM tb_reklamdetay WHERE reklam_id = 30");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.first().dateTime("GOSTERIM_ZAMANI").date(), QDate::currentDate());
        t->exec("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = DATEADD(day, -1, GETDATE())");
        QCOMPARE(m.Mesaj2Getir().INCKEYNO, 30);
        m.GosterimKaydet(30, "UPDATE");
        QCOMPARE(t->query("SELECT COUNT(*) FROM tb_reklamdetay").first().integer(0), qint64(1));
    }

    // The picture of a picture message comes back as it was stored.
    void pictureComesBack() {
        TestDatabase t;
        const QByteArray resim("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
        t->exec("DELETE FROM TB_REKLAM");
        t->exec("INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, RESIM, YERI, HEDEF, AKTIF) VALUES (5, 'R', 'Resim', :R, 'A', 'H', 1)",
                {{"R", resim}});
        const TProgramUser u = musteri();
        const Mesaj m = TMesajlar(t.db(), u).MesajGetir("A");
        QCOMPARE(m.TIP, QString("R"));
        QCOMPARE(m.RESIM, resim);
    }

    // The demo's messages and texts reach the demo users.
    void demoContent() {
        TestDatabase t;
        const TProgramUser u = musteri();
        TMesajlar m(t.db(), u);
        QCOMPARE(m.MesajGetir("A").TIP, QString("M"));
        const Mesaj p = m.MesajGetir("P");
        QCOMPARE(p.TIP, QString("R"));
        QVERIFY(!QImage::fromData(p.RESIM, "PNG").isNull());
        QCOMPARE(m.Mesaj2Getir().TIP, QString("M"));
        QCOMPARE(m.YuruyenYazilar().rowCount(), 2);
        const TProgramUser s = plasiyer();
        QCOMPARE(TMesajlar(t.db(), s).YuruyenYazilar().rowCount(), 3);
        QCOMPARE(m.PlasiyerBildirimleri().rowCount(), 3);
    }

    // Scrolling texts: active, valid, for everybody or the user's kind, in their order; a
    // text without its seconds stays 30.
    void scrollingTexts() {
        TestDatabase t;
        t->exec("DELETE FROM TB_YURUYENYAZI");
        t->exec("INSERT INTO TB_YURUYENYAZI (YAZI, SURE, HEDEF, SIRA, BASLAMA_ZAMANI, BITIS_ZAMANI, AKTIF) VALUES "
                "('c', NULL, 'H', 3, NULL, NULL, 1), ('a', 12, 'M', 1, NULL, NULL, 1), ('b', 0, 'P', 2, NULL, NULL, 1), "
                "('eski', 5, 'H', 0, NULL, DATEADD(day, -1, GETDATE()), 1), ('pasif', 5, 'H', 0, NULL, NULL, 0)");
        const auto yazilar = [&](const TProgramUser& u) {
            QStringList l;
            for (const Row r : TMesajlar(t.db(), u).YuruyenYazilar()) l << r.text("yazi") + "/" + r.text("sure");
            return l;
        };
        QCOMPARE(yazilar(musteri()), QStringList({"a/12", "c/30"}));
        QCOMPARE(yazilar(plasiyer()), QStringList({"b/30", "c/30"}));
    }

    // The passes over the texts: each step the next text; after YYaziTekrar passes the list
    // is fetched again; an empty list is fetched again after as many steps; a failing fetch
    // is tried again on the next step.
    void scrollingTextPasses_data() {
        QTest::addColumn<int>("tekrar");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("beklenen"); // per step: the text, '*' after a fetch
        QTest::newRow("two texts, three passes") << 3 << 2 << "0* 1 0 1 0 1 0* 1";
        QTest::newRow("one pass") << 1 << 2 << "0* 1 0* 1 0*";
        QTest::newRow("one text") << 2 << 1 << "0* 0 0* 0";
        QTest::newRow("empty") << 3 << 0 << "-* - - -* -";
    }
    void scrollingTextPasses() {
        QFETCH(int, tekrar);
        QFETCH(int, adet);
        QFETCH(QString, beklenen);
        int getirme = 0;
        TYuruyenYazi y(
            [&] {
                ++getirme;
                ResultSet r(QStringList{"yazi", "sure"});
                for (int i = 0; i < adet; ++i) {
                    r.append(QString::number(i));
                    r.append(10 + i);
                }
                return r;
            },
            tekrar, 55);
        QStringList gorulen;
        int onceki = 0;
        for (int i = 0; i < beklenen.split(' ').size(); ++i) {
            const TYuruyenYazi::Adim a = y.ilerle();
            QString s = a.goster ? a.yazi : "-";
            if (getirme != onceki) {
                s += "*";
                QCOMPARE(a.gecikme, 55);
                onceki = getirme;
            } else {
                QCOMPARE(a.gecikme, -1);
            }
            if (a.goster) QCOMPARE(a.aralikMs, (10 + a.yazi.toInt()) * 1000);
            gorulen << s;
        }
        QCOMPARE(gorulen.join(' '), beklenen);
    }
    void scrollingTextFetchFails() {
        int n = 0;
        TYuruyenYazi y(
            [&]() -> ResultSet {
                if (++n == 1) throw DatabaseError("bağlantı yok");
                ResultSet r(QStringList{"yazi", "sure"});
                r.append(QString("x"));
                r.append(4);
                return r;
            },
            3, 10);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, y.ilerle());
        QVERIFY(!y.acik());
        const TYuruyenYazi::Adim a = y.ilerle();
        QVERIFY(a.goster);
        QCOMPARE(a.yazi, QString("x"));
        QCOMPARE(y.tur(), 1);
    }

    // Salesman notifications: the active ones, the newest first.
    void salesmanNotifications() {
        TestDatabase t;
        t->exec("DELETE FROM TB_PLASIYERBILDIRIM");
        t->exec("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH, AKTIF) VALUES ('eski', 'e', '2026-01-01 10:00:00', 1), "
                "('yeni', 'y', '2026-02-01 10:00:00', 1), ('pasif', 'p', '2026-03-01 10:00:00', 0)");
        const TProgramUser u = plasiyer();
        const ResultSet r = TMesajlar(t.db(), u).PlasiyerBildirimleri();
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.row(0).text("BASLIK"), QString("yeni"));
        QCOMPARE(r.row(1).text("ACIKLAMA"), QString("e"));
    }
};

QTEST_MAIN(TestMesajProsedurleri)
#include "tst_mesajprosedurleri.moc"
