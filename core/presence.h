#pragma once
// The presence channel: tells the distributor's service which user is online. One line
// "code.tTERMINAL.vVERSION" when the channel opens, then "PNG" every minute. Nothing is read
// back; every error is silent and the next tick tries again. The channel is opened in the
// background: the user interface never waits for the service.

#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

class VarlikKanali : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kPort = 10255;
    static constexpr int kKeepAliveMs = 60000;

    explicit VarlikKanali(QObject* parent = nullptr);
    ~VarlikKanali() override;

    // The service host (the settings' ServisHost) and the presence line.
    void setHost(const QString& host, quint16 port = kPort) { m_host = host; m_port = port; }
    void setSatir(const QString& line) { m_line = line; }

    // Starts opening the channel and returns at once; the presence line goes out when the
    // service accepts. An attempt to the same host still under way is left to finish; an
    // open channel is opened again. Errors close the channel silently.
    void AppUserKontrol();
    // One keep-alive tick: "PNG" when connected, nothing while an attempt is under way (it
    // ends with the system's connect timeout), otherwise AppUserKontrol.
    void tmrKontrolTimer();
    // Connected to the service.
    bool bagli() const;
    // An attempt to open the channel is under way.
    bool baglaniyor() const;
    void kapat();

    QTimer tmrKontrol; // 60 s, started by the start-up when the service is in use

private:
    QTcpSocket* m_socket = nullptr;
    QString m_host;
    quint16 m_port = kPort;
    QString m_line;
    // Where m_socket connects to.
    QString m_socketHost;
    quint16 m_socketPort = 0;
};
