#include "core/presence.h"

#include <QTcpSocket>

VarlikKanali::VarlikKanali(QObject* parent) : QObject(parent) {
    tmrKontrol.setInterval(kKeepAliveMs);
    connect(&tmrKontrol, &QTimer::timeout, this, &VarlikKanali::tmrKontrolTimer);
}

VarlikKanali::~VarlikKanali() { kapat(); }

bool VarlikKanali::bagli() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

void VarlikKanali::AppUserKontrol() {
    if (m_host.isEmpty()) return;
    kapat();
    m_socket = new QTcpSocket(this);
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    // The user interface waits briefly; a service that does not answer is tried again later.
    if (!m_socket->waitForConnected(3000)) {
        kapat();
        return;
    }
    m_socket->write((m_line + QStringLiteral("\r\n")).toUtf8());
    m_socket->flush();
}

void VarlikKanali::tmrKontrolTimer() {
    if (bagli()) {
        if (m_socket->write("PNG\r\n") < 0) kapat();
        else m_socket->flush();
    } else {
        AppUserKontrol();
    }
}

void VarlikKanali::kapat() {
    if (!m_socket) return;
    m_socket->abort();
    m_socket->deleteLater();
    m_socket = nullptr;
}
