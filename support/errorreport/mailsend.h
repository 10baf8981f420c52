#pragma once
// The error report mail: an HTML message in ISO-8859-9 sent over SMTP (port 587 by default,
// STARTTLS required — a server without it gets nothing, not even the login —, the server's
// certificate and host name checked, login with user name and password).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TMailSend {
public:
    // server: host name ("smtp.example.com"), optionally "host:port" or an smtp:// / smtps://
    // address; senderName: the From name; userName: the account, also the From address.
    TMailSend(const QString& server, const QString& senderName, const QString& password, const QString& userName);

    void setPort(int port) { m_port = port; }
    int port() const { return m_port; }
    void setTimeoutSeconds(int seconds) { m_timeoutSeconds = seconds; }
    // CA certificates (PEM) that vouch for the server; default the system's.
    void setCaDosyasi(const QString& file) { m_caDosyasi = file; }

    // Sends the lines as the HTML body to address (several addresses separated by ';' or ',').
    // False on any error; sonHata() then tells why (never the password).
    bool SendMesaj(const QString& address, const QString& subject, const QStringList& lines);
    QString sonHata() const { return m_sonHata; }

    // The recipients of an address text: split at ';' and ',', trimmed, empty ones dropped.
    static QStringList Alicilar(const QString& address);
    // A header value as RFC 2047 encoded words in ISO-8859-9 (base64), folded when long.
    static QByteArray BaslikKodla(const QString& text);
    // The complete message (headers and base64 body) as sent.
    QByteArray MesajMetni(const QStringList& recipients, const QString& subject, const QStringList& lines,
                          const QDateTime& date) const;

private:
    QString m_server;
    QString m_senderName;
    QString m_password;
    QString m_userName;
    int m_port = 587;
    int m_timeoutSeconds = 60;
    QString m_caDosyasi;
    QString m_sonHata;
};
