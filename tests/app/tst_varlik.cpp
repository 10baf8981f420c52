// The presence channel and the port check screen, against loopback listeners of the test.

#include "app/portkontrol.h"
#include "core/cipher.h"
#include "core/inifile.h"
#include "core/presence.h"
#include "core/properties.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testkurulum.h"

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

class TestVarlik : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presenceLineAndKeepAlive() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        VarlikKanali kanal;
        kanal.setHost(QStringLiteral("127.0.0.1"), server.serverPort());
        kanal.setSatir(QStringLiteral("120.01.001.t1.v3.1.0.7"));
        kanal.AppUserKontrol();
        // The call does not wait for the service: the connection is made by the event loop.
        QVERIFY(kanal.baglaniyor());
        QVERIFY(!kanal.bagli());
        QVERIFY(!server.hasPendingConnections());
        QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 10000);
        QTcpSocket* peer = server.nextPendingConnection();
        QByteArray got;
        QTRY_VERIFY_WITH_TIMEOUT((got += peer->readAll()).contains("\n"), 10000);
        QCOMPARE(got, QByteArray("120.01.001.t1.v3.1.0.7\r\n"));
        QVERIFY(kanal.bagli());
        kanal.tmrKontrolTimer();
        QTRY_VERIFY_WITH_TIMEOUT((got += peer->readAll()).endsWith("PNG\r\n"), 10000);
        QCOMPARE(got, QByteArray("120.01.001.t1.v3.1.0.7\r\nPNG\r\n"));

        // The service goes away: the ticks notice it silently and keep trying.
        peer->abort();
        server.close();
        QTRY_VERIFY_WITH_TIMEOUT((kanal.tmrKontrolTimer(), !kanal.bagli()), 10000);
    }

    void callsWhileConnectingKeepOneAttempt() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        VarlikKanali kanal;
        kanal.setHost(QStringLiteral("127.0.0.1"), server.serverPort());
        kanal.setSatir(QStringLiteral("x"));
        kanal.AppUserKontrol();
        kanal.AppUserKontrol(); // the reopened database connection asks again
        kanal.tmrKontrolTimer();
        QVERIFY(kanal.baglaniyor());
        QCOMPARE(kanal.findChildren<QTcpSocket*>().size(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 10000);
        QTcpSocket* peer = server.nextPendingConnection();
        QByteArray got;
        QTRY_VERIFY_WITH_TIMEOUT((got += peer->readAll()).contains("\n"), 10000);
        QCOMPARE(got, QByteArray("x\r\n")); // one presence line
        QVERIFY(kanal.bagli());
        QVERIFY(!server.hasPendingConnections()); // and one connection
        QCOMPARE(kanal.findChildren<QTcpSocket*>().size(), 1);
    }

    void unreachableServiceIsSilent() {
        ScriptedUi ui;
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        VarlikKanali kanal;
        kanal.setHost(QStringLiteral("127.0.0.1"), port);
        kanal.setSatir(QStringLiteral("x"));
        kanal.AppUserKontrol();
        QVERIFY(!kanal.bagli());
        // The refused attempt is closed and its socket released once the event loop ran.
        QTRY_VERIFY_WITH_TIMEOUT(kanal.findChildren<QTcpSocket*>().isEmpty(), 10000);
        QVERIFY(!kanal.bagli());
        QVERIFY(!kanal.baglaniyor());
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(ui.errorBoxes.isEmpty());
        QVERIFY(!kanal.tmrKontrol.isActive());

        // The next tick tries again.
        kanal.tmrKontrolTimer();
        QVERIFY(kanal.baglaniyor());
    }

    void portCheckScreen() {
        TestKurulum kurulum(QStringLiteral("yok.db"), QStringLiteral("120.01.001"), 1);
        QTcpServer db;
        QVERIFY(db.listen(QHostAddress::LocalHost));
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"),
               DegerSifrele(QString::number(db.serverPort()), TestKurulum::anahtar(), Cipher::Aes));
        TProperties p;
        TfrmTransfer screen(p);
        screen.denetle();
        QVERIFY(screen.sqlAcik());
        QVERIFY(!screen.findChild<QLabel*>(QStringLiteral("imgSQLON"))->isHidden());
        QVERIFY(screen.findChild<QLabel*>(QStringLiteral("imgSQLOFF"))->isHidden());
        // Nothing listens on the presence port of this machine in the test.
        QCOMPARE(screen.dravikAcik(), !screen.findChild<QLabel*>(QStringLiteral("imgDravikON"))->isHidden());
    }
};

QTEST_MAIN(TestVarlik)
#include "tst_varlik.moc"
