// Network helpers against a loopback HTTP server that the test runs itself. The blocking
// calls run on a worker thread while this thread's event loop serves the requests.

#include "core/net.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

using namespace Qt::Literals::StringLiterals;

namespace {

// Content-Length is taken from the body size. Each header in extraHeaders must end in its own
// "\r\n", because only one more "\r\n" follows to end the head.
QByteArray response(const QByteArray& status, const QByteArray& body, const QByteArray& extraHeaders = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

// Builds 5000 bytes where byte i is (i * 7) & 0xFF; for example, i = 37 gives 259 & 0xFF = 3. The
// bytes are not text, so a short, shifted or re-encoded copy fails the comparison.
QByteArray fileBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(char((i * 7) & 0xFF));
    return bytes;
}

// Answers each request with the canned response of its path (404 for unknown paths) and
// records every request head.
class CannedHttpServer : public QObject {
public:
    CannedHttpServer()
    {
        m_answers.insert("/ok", response("200 OK", "hello"));
        // The redirect target /missing is answered with 404. The adresVarMi row that expects true
        // for /moved therefore shows that the redirect is not followed.
        m_answers.insert("/moved", response("302 Found", "", "Location: /missing\r\n"));
        m_answers.insert("/permanent", response("301 Moved Permanently", "", "Location: /ok\r\n"));
        m_answers.insert("/error", response("500 Internal Server Error", "oops"));
        m_answers.insert("/ip", response("200 OK", "  203.0.113.7 and a lot more text after it\n"));
        m_answers.insert("/file", response("200 OK", fileBytes()));
        m_answers.insert("/redirected-file", response("302 Found", "", "Location: /file\r\n"));
        // Announces more than it sends, then closes: an interrupted download.
        m_answers.insert("/truncated", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nConnection: close\r\n\r\npartial");
        // New connections are handled on the thread that owns the server, so requests are only
        // answered while that thread runs its event loop.
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& path) const { return u"http://127.0.0.1:%1%2"_s.arg(port()).arg(path); }
    QList<QByteArray> requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

private:
    void accept()
    {
        // Takes every pending connection in one pass, because a single newConnection signal can
        // stand for several.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        }
    }

    // A head can arrive in several readyRead chunks, so bytes are collected per socket until the
    // blank line that ends the head. Any request body is ignored.
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // The head is copied out before remove(), because buffer is a reference into m_buffers and
        // is no longer valid once its entry is removed.
        const QByteArray head = buffer.left(end);
        m_buffers.remove(socket);
        m_requests.append(head);
        // For "GET /ok HTTP/1.1" the second field is "/ok". A malformed request line gives an
        // empty path, and a path with a query string matches no key; both get the 404.
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const QByteArray path = requestLine.value(1);
        socket->write(m_answers.value(path, response("404 Not Found", "no such page")));
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_requests;
};

// Runs a blocking call on a worker thread and serves events here until it is done.
template <typename F>
auto whileServing(F call)
{
    // The call runs on its own thread. Any exception it throws is rethrown by future.get().
    auto future = std::async(std::launch::async, call);
    // Polling with qWait lets this thread's event loop serve the loopback sockets. A plain
    // blocking wait would leave every request unanswered until the call gave up.
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(2);
    return future.get();
}

// Listens on a free loopback port and closes it again, so right afterwards nothing is listening
// there. It returns 0 if no port could be had, which callers check.
quint16 closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

class TestNet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Loopback requests must not be sent to a proxy of the environment.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
        // A single server listens for the whole run, and every test and data row shares it.
        QVERIFY(m_server.listen());
    }

    // Clears the recorded requests before each test function and data row, so request counts refer
    // to that run alone.
    void init() { m_server.clearRequests(); }

    void adresVarMi_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("expected");
        QTest::newRow("200") << u"/ok"_s << true;
        QTest::newRow("302, not followed to its 404") << u"/moved"_s << true;
        QTest::newRow("301") << u"/permanent"_s << false;
        QTest::newRow("404") << u"/missing"_s << false;
        QTest::newRow("500") << u"/error"_s << false;
    }
    void adresVarMi()
    {
        QFETCH(QString, path);
        QFETCH(bool, expected);
        const QString url = m_server.url(path);
        QCOMPARE(whileServing([url] { return AdresVarMi(url); }), expected);
        // Exactly one recorded request means no redirect was followed and no retry was made.
        QCOMPARE(m_server.requests().size(), 1);
    }

    void adresVarMiRequest()
    {
        const QString address = u"127.0.0.1:%1/ok"_s.arg(m_server.port()); // no scheme
        QVERIFY(whileServing([address] { return AdresVarMi(address); }));
        const QString upper = u"HTTP://127.0.0.1:%1/ok"_s.arg(m_server.port());
        QVERIFY(whileServing([upper] { return AdresVarMi(upper); }));
        QCOMPARE(m_server.requests().size(), 2);
        const QByteArray head = m_server.requests().constFirst();
        QVERIFY2(head.startsWith("GET /ok HTTP/1.1\r\n"), head.constData());
        // Wrapping the head in "\r\n" lets each wanted header match only as a whole line,
        // including the first and the last header.
        const QByteArray lines = QByteArray("\r\n" + head + "\r\n");
        for (const QByteArray& wanted : {QByteArray("User-Agent: InetURL:/1.0"), QByteArray("Cache-Control: no-cache"),
                                        QByteArray("Pragma: no-cache")})
            QVERIFY2(lines.contains(QByteArray("\r\n" + wanted + "\r\n")), wanted.constData());
    }

    void adresVarMiErrors()
    {
        const quint16 port = closedPort();
        QVERIFY(port != 0);
        // These calls run directly on this thread because neither needs the loopback server's
        // event loop.
        QVERIFY(!AdresVarMi(u"http://127.0.0.1:%1/"_s.arg(port), 3000));
        QVERIFY(!AdresVarMi(QString()));
    }

    void disIpAl()
    {
        // The address is global state. It is saved here and restored at the end so later tests see
        // the default.
        const QString before = disIpAdresi();
        QVERIFY(!before.isEmpty());
        setDisIpAdresi(m_server.url(u"/ip"_s));
        QCOMPARE(whileServing([] { return DisIpAl(); }), u"203.0.113.7 and a lo"_s);
        setDisIpAdresi(m_server.url(u"/missing"_s));
        QCOMPARE(whileServing([] { return DisIpAl(); }), QString());
        setDisIpAdresi(u"http://127.0.0.1:%1/ip"_s.arg(closedPort()));
        QCOMPARE(DisIpAl(3000), QString());
        setDisIpAdresi(before);
    }

    void portAcikMi()
    {
        QVERIFY(PortAcikMi(u"127.0.0.1"_s, m_server.port(), 3000));
        QVERIFY(!PortAcikMi(u"127.0.0.1"_s, closedPort(), 3000));
        // Port 0 and port 70000, which is beyond the TCP range, must both be refused.
        QVERIFY(!PortAcikMi(u"127.0.0.1"_s, 0));
        QVERIFY(!PortAcikMi(u"127.0.0.1"_s, 70000));
        QVERIFY(!PortAcikMi(QString(), m_server.port()));
    }

    void dosyaIndir()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(u"paket.bin"_s);
        const QString url = m_server.url(u"/file"_s);
        QVERIFY(whileServing([url, target] { return DosyaIndir(url, target); }));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), fileBytes());
        file.close();

        const QString redirected = m_server.url(u"/redirected-file"_s);
        const QString second = dir.filePath(u"ikinci.bin"_s);
        QVERIFY(whileServing([redirected, second] { return DosyaIndir(redirected, second); }));
        QCOMPARE(QFileInfo(second).size(), fileBytes().size());
        // Hidden entries are counted too, so a leftover temporary or partial file from either
        // download would make the count exceed 2.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing left over
    }

    void dosyaIndirFails_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("existing");
        QTest::newRow("404") << u"/missing"_s << false;
        QTest::newRow("500") << u"/error"_s << false;
        QTest::newRow("interrupted") << u"/truncated"_s << false;
        QTest::newRow("404 keeps existing file") << u"/missing"_s << true;
        QTest::newRow("interrupted keeps existing file") << u"/truncated"_s << true;
    }
    void dosyaIndirFails()
    {
        QFETCH(QString, path);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath(u"paket.bin"_s);
        if (existing) {
            // The QFile goes out of scope at the end of this block, which closes it and flushes
            // "old content" before the download starts.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content");
        }
        const QString url = m_server.url(path);
        // Each failure must return false, either leave no file at all or leave the old file byte
        // for byte, and never leave a partial file behind.
        QVERIFY(!whileServing([url, target] { return DosyaIndir(url, target); }));
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (existing) {
            QCOMPARE(files, QStringList{u"paket.bin"_s});
            QFile old(target);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old content"));
        } else {
            QVERIFY2(files.isEmpty(), qPrintable(files.join(u", "_s)));
        }
    }

    void dosyaIndirUnwritableTarget()
    {
        QTemporaryDir dir;
        // The target's folder does not exist. The download must fail and must not create the file.
        const QString target = dir.filePath(u"no-such-folder/paket.bin"_s);
        const QString url = m_server.url(u"/file"_s);
        QVERIFY(!whileServing([url, target] { return DosyaIndir(url, target); }));
        QVERIFY(!QFile::exists(target));
    }

private:
    CannedHttpServer m_server;
};

// Runs the tests under a non-GUI application object. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestNet)
#include "tst_net.moc"
