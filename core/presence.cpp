/*
 * Keeps one TCP socket to the presence service. AppUserKontrol starts a connect and sends the line
 * once connected; tmrKontrolTimer sends PNG or starts a new attempt; kapat drops the socket on any
 * error. m_socketHost and m_socketPort record where the current socket goes, so a changed host
 * starts over.
 */
#include "core/presence.h"

#include <QTcpSocket>

VarlikKanali::VarlikKanali(QObject* parent) : QObject(parent) {
    tmrKontrol.setInterval(kKeepAliveMs);
    connect(&tmrKontrol, &QTimer::timeout, this, &VarlikKanali::tmrKontrolTimer);
}

VarlikKanali::~VarlikKanali() { kapat(); }

bool VarlikKanali::bagli() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

bool VarlikKanali::baglaniyor() const {
    return m_socket
        && (m_socket->state() == QAbstractSocket::HostLookupState || m_socket->state() == QAbstractSocket::ConnectingState);
}

void VarlikKanali::AppUserKontrol() {
    if (m_host.isEmpty()) return;
    if (baglaniyor() && m_socketHost == m_host && m_socketPort == m_port) return;
    kapat();
    auto* socket = new QTcpSocket(this);
    m_socket = socket;
    m_socketHost = m_host;
    m_socketPort = m_port;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        // Signals from a socket that has already been replaced are ignored.
        if (socket != m_socket) return;
        socket->write((m_line + QStringLiteral("\r\n")).toUtf8());
        socket->flush();
    });
    // A refused or timed-out attempt and a service that goes away end the same way; the next
    // tick tries again.
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket == m_socket) kapat();
    });
    socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void VarlikKanali::tmrKontrolTimer() {
    if (bagli()) {
        if (m_socket->write("PNG\r\n") < 0) kapat();
        else m_socket->flush();
    } else if (!baglaniyor()) {
        AppUserKontrol();
    }
}

void VarlikKanali::kapat() {
    if (!m_socket) return;
    QTcpSocket* socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    // Deleted later because kapat runs inside the socket's own errorOccurred handler, where
    // deleting it at once would destroy the sender during its emit.
    socket->deleteLater();
}
