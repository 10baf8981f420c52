// SQL Server connections through QODBC and FreeTDS, against loopback peers this test starts:
// nobody listening, a listener that never answers, and a listener that answers the
// pre-login so that the driver sends its login record (where the application name travels).

#include "core/db/database.h"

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
};

QTEST_GUILESS_MAIN(TestOdbc)
#include "tst_odbc.moc"
