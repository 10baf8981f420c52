/*
 * Sends one HTML mail over SMTP with libcurl. SendMesaj checks the settings and recipients, builds
 * the server URL, has MesajMetni compose the whole message with encoded headers and a base64
 * ISO-8859-9 body, and then streams that text to curl through the oku read callback; the last
 * check or curl error is kept in m_sonHata.
 */
#include "support/errorreport/mailsend.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringEncoder>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

constexpr const char* kCharset = "iso-8859-9";
// Bytes per encoded word: "=?iso-8859-9?B?" + base64 of 42 bytes (56) + "?=" stays within 75.
constexpr qsizetype kKelimeBaytlari = 42;
constexpr qsizetype kGovdeSatirUzunlugu = 76;

struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

void curlHazirla() {
    static std::once_flag once;
    // call_once makes the process-wide curl initialisation run a single time even when sends start
    // on several threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QByteArray iso88599(const QString& text) {
    QStringEncoder encoder("ISO-8859-9", QStringConverter::Flag::Default);
    // If Qt has no ISO-8859-9 codec, Latin-1 is used, where characters that Latin-1 lacks become
    // '?'.
    if (!encoder.isValid()) return text.toLatin1();
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

// Header values must stay on their line.
bool tekSatirMi(const QString& text) {
    return !text.contains(u'\r') && !text.contains(u'\n');
}

struct Okuyucu {
    QByteArray data;
    qsizetype pos = 0;
};

// libcurl calls this to fill its upload buffer: it copies up to size*nitems bytes from the current
// position and returns 0 once all is sent, which ends the upload.
size_t oku(char* buffer, size_t size, size_t nitems, void* userdata) {
    auto* r = static_cast<Okuyucu*>(userdata);
    const qsizetype room = static_cast<qsizetype>(size * nitems);
    const qsizetype n = std::min(room, r->data.size() - r->pos);
    if (n <= 0) return 0;
    std::copy_n(r->data.constData() + r->pos, n, buffer);
    r->pos += n;
    return static_cast<size_t>(n);
}

} // namespace

TMailSend::TMailSend(const QString& server, const QString& senderName, const QString& password, const QString& userName)
    : m_server(server.trimmed()), m_senderName(senderName), m_password(password), m_userName(userName.trimmed()) {}

QStringList TMailSend::Alicilar(const QString& address) {
    static const QRegularExpression sep(QStringLiteral("[;,]"));
    QStringList result;
    // Splits on ';' or ',', trims each part and drops empty ones, so "a@x; ,b@y" gives two
    // recipients.
    for (const QString& part : address.split(sep)) {
        const QString a = part.trimmed();
        if (!a.isEmpty()) result << a;
    }
    return result;
}

QByteArray TMailSend::BaslikKodla(const QString& text) {
    const QByteArray bytes = iso88599(text);
    // Empty text yields an empty value, so the header is left blank rather than carrying an empty
    // encoded word.
    if (bytes.isEmpty()) return {};
    QByteArrayList words;
    // Each word carries at most 42 bytes; 100 bytes give words of 42, 42 and 16, joined by CRLF
    // and a space so the header folds onto continuation lines.
    for (qsizetype i = 0; i < bytes.size(); i += kKelimeBaytlari)
        words << QByteArray("=?") + kCharset + "?B?" + bytes.mid(i, kKelimeBaytlari).toBase64() + "?=";
    return words.join("\r\n ");
}

QByteArray TMailSend::MesajMetni(const QStringList& recipients, const QString& subject, const QStringList& lines,
                                 const QDateTime& date) const {
    const QByteArray from = m_userName.toUtf8();
    const qsizetype at = from.indexOf('@');
    // The Message-ID domain is the part after '@' in the user name, or a fixed fallback when there
    // is none.
    const QByteArray domain = at >= 0 ? from.mid(at + 1) : QByteArray("torvala");

    QByteArray body = iso88599(lines.join(QStringLiteral("\r\n"))).toBase64();
    QByteArray folded;
    // The reserve counts the CRLFs: 200 base64 characters give lines of 76, 76 and 48, 206 bytes
    // in all, and 200 + 200/76*2 + 2 is also 206.
    folded.reserve(body.size() + body.size() / kGovdeSatirUzunlugu * 2 + 2);
    for (qsizetype i = 0; i < body.size(); i += kGovdeSatirUzunlugu)
        folded += body.mid(i, kGovdeSatirUzunlugu) + "\r\n";

    // Milliseconds of the send time plus a random 64-bit number in hex keep two mails from the
    // same moment apart.
    const QByteArray messageId = QByteArray::number(date.toMSecsSinceEpoch()) + '.'
        + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '@' + domain;

    QByteArray m;
    m += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // Without a sender name the From header holds only the bracketed address.
    m += "From: " + (m_senderName.isEmpty() ? QByteArray() : BaslikKodla(m_senderName) + ' ') + '<' + from + ">\r\n";
    m += "To: " + recipients.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    m += "Subject: " + BaslikKodla(subject) + "\r\n";
    m += "Message-ID: <" + messageId + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += QByteArray("Content-Type: text/html; charset=") + kCharset + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    m += folded;
    return m;
}

bool TMailSend::SendMesaj(const QString& address, const QString& subject, const QStringList& lines) {
    m_sonHata.clear();
    const QStringList recipients = Alicilar(address);
    // Checks run before any connection, each returning false with a message in m_sonHata.
    if (m_server.isEmpty() || m_userName.isEmpty() || recipients.isEmpty()) {
        m_sonHata = QStringLiteral("Posta sunucusu, gönderen veya alıcı tanımlı değil");
        return false;
    }
    for (const QString& r : recipients) {
        if (!tekSatirMi(r) || !r.contains(u'@')) {
            m_sonHata = QStringLiteral("Geçersiz alıcı adresi: ") + r;
            return false;
        }
    }
    // A line break in a header value would start a new header line in the message, so such values
    // are refused.
    if (!tekSatirMi(m_userName) || !tekSatirMi(m_senderName) || !tekSatirMi(m_server)) {
        m_sonHata = QStringLiteral("Geçersiz gönderen bilgisi");
        return false;
    }

    QString url = m_server;
    const QString lower = url.toLower();
    if (!lower.startsWith(QStringLiteral("smtp://")) && !lower.startsWith(QStringLiteral("smtps://"))) {
        url = QStringLiteral("smtp://") + url;
        if (!m_server.contains(u':')) url += QStringLiteral(":") + QString::number(m_port);
    }

    curlHazirla();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        m_sonHata = QStringLiteral("SMTP istemcisi başlatılamadı");
        return false;
    }
    CURL* h = curl.get();
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray user = m_userName.toUtf8();
    const QByteArray pass = m_password.toUtf8();
    const QByteArray mailFrom = '<' + user + '>';
    std::unique_ptr<curl_slist, SlistDeleter> rcpt;
    // Each recipient is appended in angle brackets; SlistDeleter frees the list when the function
    // returns.
    for (const QString& r : recipients)
        rcpt.reset(curl_slist_append(rcpt.release(), QByteArray('<' + r.toUtf8() + '>').constData()));

    // The payload, the recipient list and errorBuffer are locals that libcurl uses through
    // pointers, so they must stay alive until curl_easy_perform returns.
    Okuyucu payload{MesajMetni(recipients, subject, lines, QDateTime::currentDateTime()), 0};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(h, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(m_timeoutSeconds));
    // TLS or nothing: the login never travels in clear.
    curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // Peer and host checks are on, so a certificate that does not match the server name fails the
    // send.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = QFile::encodeName(m_caDosyasi);
    if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, pass.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &oku);
    curl_easy_setopt(h, CURLOPT_READDATA, &payload);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        // The detailed text from the error buffer is preferred; curl's generic text for the code
        // is the fallback.
        const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(rc));
        m_sonHata = detail;
        return false;
    }
    return true;
}
