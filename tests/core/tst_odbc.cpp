// SQL Server connections through QODBC and FreeTDS, against loopback peers this test starts:
// nobody listening, a listener that never answers, and a listener that answers the
// pre-login so that the driver sends its login record (where the application name travels).
// The backend's stepping of results runs over the SQLite ODBC driver, the one ODBC data
// source at hand without a server.

#include "core/db/database.h"
#include "core/db/odbcbackend.h"

#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// A loopback TCP listener on a free port, run on a thread of its own.
class Peer {
public:
    explicit Peer(std::function<void(int)> onClient) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        if (onClient) {
            m_thread = std::thread([this, onClient] {
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c >= 0) {
                    onClient(c);
                    ::close(c);
                }
            });
        }
    }
    ~Peer() {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable()) m_thread.join();
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
};

QByteArray readPacket(int fd) {
    char header[8];
    if (::recv(fd, header, 8, MSG_WAITALL) != 8) return {};
    const int length = (uchar(header[2]) << 8) | uchar(header[3]);
    QByteArray body(length - 8, '\0');
    if (length > 8 && ::recv(fd, body.data(), size_t(body.size()), MSG_WAITALL) != body.size()) return {};
    return QByteArray(header, 8) + body;
}

int freePort() {
    Peer p(nullptr);
    return p.port();
}

QString connection(int port) {
    return ConnectionString::sqlServer(QStringLiteral("sa"), QStringLiteral("MERIVAN"), QStringLiteral("127.0.0.1"),
                                       QString::number(port), QStringLiteral("gizli"), QStringLiteral("120.01.005.t2.v3.1.0.7"));
}

// An ODBC backend over a fresh SQLite file with the rows 1..count in table T (N, AD).
struct OdbcFixture {
    explicit OdbcFixture(int count) {
        backend.openOdbc(QStringLiteral("DRIVER={SQLite3};StepAPI=1;Database=") + dir.filePath(QStringLiteral("odbc.db")), 5);
        backend.run(QStringLiteral("CREATE TABLE T (N INTEGER, AD TEXT)"), {}, 30, nullptr);
        backend.run(QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < :ADET) "
                                   "INSERT INTO T SELECT n, 'Ürün ' || n FROM s"),
                    Params{{QStringLiteral("ADET"), count}}, 30, nullptr);
    }
    QTemporaryDir dir;
    OdbcBackend backend;
};

QStringList rowsOf(const ResultSet& rs) {
    QStringList out;
    for (const Row r : rs) out << r.text(QStringLiteral("N")) + u'|' + r.text(QStringLiteral("AD"));
    return out;
}

// Reads a stream to its end in chunks of the given size.
ResultSet drain(ResultStream& s, int chunk) {
    ResultSet rs(s.columns());
    while (!s.atEnd()) s.fetch(rs, chunk);
    return rs;
}

} // namespace

class TestOdbc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nobodyListening() {
        Database db;
        QElapsedTimer t;
        t.start();
        try {
            db.open(connection(freePort()));
            QFAIL("connected to nothing");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Veritabanına bağlanılamadı")), qPrintable(e.message()));
            QVERIFY(!e.message().contains(QStringLiteral("gizli")));
        }
        QVERIFY(!db.isOpen());
        QVERIFY2(t.elapsed() < 15000, "the connection attempt outlived its time-out");
    }

    void silentListenerTimesOut() {
        Peer silent([](int fd) {
            char buf[512];
            while (::recv(fd, buf, sizeof buf, 0) > 0) {
            }
        });
        Database db;
        db.setConnectTimeout(2);
        QElapsedTimer t;
        t.start();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(connection(silent.port())));
        QVERIFY2(t.elapsed() < 15000, "the login time-out was not applied");
    }

    void applicationNameReachesTheServer() {
        std::atomic<bool> seen{false};
        QByteArray login;
        Peer peer([&](int fd) {
            const QByteArray prelogin = readPacket(fd);
            if (prelogin.isEmpty() || prelogin[0] != 0x12) return;
            // Pre-login answer: version 9.0, encryption not supported.
            const char payload[] = {0x00, 0x00, 0x0B, 0x00, 0x06, 0x01, 0x00, 0x11, 0x00, 0x01, char(0xFF),
                                    0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02};
            QByteArray reply;
            reply.append(char(0x04)).append(char(0x01)).append(char(0)).append(char(8 + sizeof payload));
            reply.append(char(0)).append(char(0)).append(char(1)).append(char(0));
            reply.append(payload, sizeof payload);
            ::send(fd, reply.constData(), size_t(reply.size()), 0);
            login = readPacket(fd);
            seen = true;
        });
        Database db;
        db.setConnectTimeout(3);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, db.open(connection(peer.port())));
        QTRY_VERIFY_WITH_TIMEOUT(seen.load(), 5000);
        QVERIFY2(!login.isEmpty() && login[0] == 0x10, "no login record arrived");
        const QString app = QStringLiteral("120.01.005.t2.v3.1.0.7");
        const QByteArray utf16(reinterpret_cast<const char*>(app.utf16()), app.size() * 2);
        QVERIFY2(login.contains(utf16), "the application name is not in the login record");
    }

    void streamGivesTheRowsOfTheFullRead_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("chunk");
        QTest::newRow("all, small chunks") << QStringLiteral("SELECT N, AD FROM T ORDER BY N DESC") << 7;
        QTest::newRow("all, one chunk") << QStringLiteral("SELECT N, AD FROM T ORDER BY AD") << 5000;
        QTest::newRow("filtered") << QStringLiteral("SELECT N, AD FROM T WHERE N % 97 = 3 ORDER BY N") << 1;
        QTest::newRow("empty") << QStringLiteral("SELECT N, AD FROM T WHERE N < 0") << 64;
    }
    void streamGivesTheRowsOfTheFullRead() {
        QFETCH(QString, sql);
        QFETCH(int, chunk);
        OdbcFixture f(1500);
        const QStringList expected = rowsOf(f.backend.run(sql, {}, 30, nullptr));
        auto stream = f.backend.openStream(sql, {}, 30);
        QCOMPARE(rowsOf(drain(*stream, chunk)), expected);
    }

    // The connection carries one pending result: a statement in the middle of a stream reads
    // the stream's rest first, and neither loses a row.
    void statementsBetweenFetchesKeepTheStreamWhole() {
        OdbcFixture f(1000);
        const QString sql = QStringLiteral("SELECT N, AD FROM T ORDER BY N");
        const QStringList expected = rowsOf(f.backend.run(sql, {}, 30, nullptr));
        auto stream = f.backend.openStream(sql, {}, 30);
        ResultSet got(stream->columns());
        QCOMPARE(stream->fetch(got, 64), 64);
        f.backend.run(QStringLiteral("INSERT INTO T VALUES (5000, 'sonra')"), {}, 30, nullptr);
        QCOMPARE(f.backend.run(QStringLiteral("SELECT COUNT(*) AS C FROM T"), {}, 30, nullptr).row(0).integer(QStringLiteral("C")), 1001);
        auto second = f.backend.openStream(QStringLiteral("SELECT N, AD FROM T WHERE N = 5000"), {}, 30);
        while (!stream->atEnd()) stream->fetch(got, 100);
        QCOMPARE(rowsOf(got), expected);
        QCOMPARE(rowsOf(drain(*second, 10)), QStringList{QStringLiteral("5000|sonra")});
    }

    void closingEndsAnOpenStream() {
        OdbcFixture f(300);
        auto stream = f.backend.openStream(QStringLiteral("SELECT N, AD FROM T"), {}, 30);
        ResultSet got(stream->columns());
        stream->fetch(got, 10);
        f.backend.close();
        QVERIFY(!stream->atEnd());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, stream->fetch(got, 10));
        QCOMPARE(got.rowCount(), 10);
    }

    // A row that fails while the result is stepped raises on a fetch, never ends the rows as if
    // they were all.
    void aFailureInTheMiddleReachesTheFetch() {
        OdbcFixture f(400);
        auto stream = f.backend.openStream(
            QStringLiteral("SELECT N, CASE WHEN N = 250 THEN abs(-9223372036854775807 - 1) ELSE AD END AS AD FROM T ORDER BY N"), {}, 30);
        ResultSet got(stream->columns());
        // The driver may read ahead, so the failure can come with an earlier fetch; it comes,
        // and the rows handed out before it are the leading ones.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, [&] {
            while (!stream->atEnd()) stream->fetch(got, 100);
        }());
        QVERIFY(got.rowCount() < 250);
        for (int i = 0; i < got.rowCount(); ++i) QCOMPARE(got.row(i).integer(QStringLiteral("N")), i + 1);
    }
};

QTEST_GUILESS_MAIN(TestOdbc)
#include "tst_odbc.moc"
