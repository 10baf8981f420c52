#include "app/tekkopya.h"

#include <QCryptographicHash>
#include <QLocalSocket>

TekKopya::TekKopya(const QString& key, QObject* parent) : QObject(parent), m_key(key) {
    m_memory.setKey(key);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            Q_EMIT onePlanaGel();
        }
    });
}

TekKopya::~TekKopya() { birak(); }

void TekKopya::birak() {
    if (!m_registered) return;
    m_server.close();
    m_memory.detach();
    m_registered = false;
}

QString TekKopya::anahtar(const QString& executablePath) {
    // Local socket names have a short length limit: the path goes in as a digest.
    const QByteArray digest = QCryptographicHash::hash(executablePath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("torvala-") + QString::fromLatin1(digest.left(24));
}

bool TekKopya::CheckPrevious() {
    // A block left behind by a crashed copy is released first: attaching and detaching
    // destroys it when no live process holds it.
    if (m_memory.attach()) m_memory.detach();
    if (m_memory.create(8)) {
        m_registered = true;
        QLocalServer::removeServer(m_key);
        m_server.listen(m_key);
        return false;
    }
    // Another copy holds the block: ask it to come to the front.
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (socket.waitForConnected(1000)) {
        socket.write("goster");
        socket.flush();
        socket.waitForBytesWritten(500);
        socket.disconnectFromServer();
    }
    return true;
}
