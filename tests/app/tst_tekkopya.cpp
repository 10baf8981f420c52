// One running copy per installation folder, across real processes: this test runs itself as
// the second copy.

#include "app/tekkopya.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {
// Makes main act as a second copy: it registers under the key in the next argument and exits with
// 1 when an earlier copy already holds that key, or 0 when none does.
const char* kIkinci = "--ikinci-kopya";
// Makes main register, print one line and then stay in its event loop, so the test has a live
// registered copy that it can kill.
const char* kKalici = "--kalici-kopya";
} // namespace

class TestTekKopya : public QObject {
    Q_OBJECT

    QString m_key = TekKopya::anahtar(QStringLiteral("/test/") + QString::number(QCoreApplication::applicationPid()));

    // Runs this same executable as a second copy under the given key and returns its exit code, or
    // -1 when it does not finish within ten seconds.
    int ikinciKopya(const QString& key) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QLatin1String(kIkinci), key});
        if (!p.waitForFinished(10000)) return -1;
        return p.exitCode();
    }

private Q_SLOTS:
    // The first copy registers before the child starts, and the spy exists before the start so the
    // signal cannot be missed; raised.wait runs the event loop, which lets the first copy receive
    // the child's request.
    void secondCopyEndsAndRaisesTheFirst() {
        TekKopya first(m_key);
        QVERIFY(!first.CheckPrevious());
        QSignalSpy raised(&first, &TekKopya::onePlanaGel);
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QLatin1String(kIkinci), m_key});
        QVERIFY(raised.wait(10000));
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 1); // it found the first copy
    }

    // The two keys differ only by suffix, so the child finds no earlier copy and exits with 0.
    void anotherFolderMayRun() {
        TekKopya first(m_key + QStringLiteral("-a"));
        QVERIFY(!first.CheckPrevious());
        QCOMPARE(ikinciKopya(m_key + QStringLiteral("-b")), 0);
    }

    // SIGKILL gives the kept copy no chance to unregister; a new copy with the same key must still
    // find no previous one.
    void crashedCopyDoesNotBlock() {
        const QString key = m_key + QStringLiteral("-c");
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QLatin1String(kKalici), key});
        // The child prints its line only after CheckPrevious returned false, so this read means
        // the key is held when the kill is sent.
        QVERIFY(p.waitForReadyRead(10000)); // it registered
        ::kill(pid_t(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(10000));
        TekKopya next(key);
        QVERIFY(!next.CheckPrevious());
    }
};

// With exactly two arguments and a known flag the process plays a copy; any other command line
// runs the tests.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kIkinci) == 0) {
        TekKopya copy(QString::fromLocal8Bit(argv[2]));
        return copy.CheckPrevious() ? 1 : 0;
    }
    if (argc == 3 && qstrcmp(argv[1], kKalici) == 0) {
        TekKopya copy(QString::fromLocal8Bit(argv[2]));
        if (copy.CheckPrevious()) return 1;
        fputs("kayitli\n", stdout);
        fflush(stdout);
        return app.exec(); // until killed
    }
    TestTekKopya t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_tekkopya.moc"
