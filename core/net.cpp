/*
 * Blocking HTTP calls through libcurl and a port test through QTcpSocket. Each HTTP call gets a
 * fresh handle from yeniIstek, limited to http and https with one timeout, and sets its own write
 * callback: govdeyiKes stops at the first body byte, govdeyiTopla keeps a bounded prefix, and
 * dosyayaYaz streams into a QSaveFile. The IP service address is the only shared state, and a
 * mutex guards it.
 */
#include "core/net.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxy>
#include <QSaveFile>
#include <QTcpSocket>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

constexpr const char* kUserAgent = "InetURL:/1.0";
constexpr qsizetype kDisIpCevapSiniri = 4096;

QMutex g_ipMutex;
// Guarded by g_ipMutex, because setDisIpAdresi and disIpAdresi may run on different threads.
QString g_ipAdresi = QStringLiteral("https://api.ipify.org");

void curlHazirla()
{
    static std::once_flag once;
    // call_once runs the global init a single time, even when the first requests start on several
    // threads at once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

QByteArray semaliAdres(const QString& address)
{
    const QString trimmed = address.trimmed();
    const QString lower = trimmed.toLower();
    if (lower.startsWith(QStringLiteral("https://")) || lower.startsWith(QStringLiteral("http://")))
        return trimmed.toUtf8();
    return QStringLiteral("http://").toUtf8() + trimmed.toUtf8();
}

// A handle for one request to url: http(s) only, no signals, the given total timeout.
CurlPtr yeniIstek(const QByteArray& url, int timeoutMs)
{
    curlHazirla();
    CurlPtr curl(curl_easy_init());
    if (!curl)
        return curl;
    // A zero or negative timeout means 10 s. The same value bounds both the connect phase and the
    // whole transfer.
    const long timeout = timeoutMs > 0 ? timeoutMs : 10000;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which it needs when requests run on
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout);
    return curl;
}

long durumKodu(CURL* h)
{
    long code = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// Write callback that stops the transfer at the first byte of the body: only the status
// line and headers are wanted.
size_t govdeyiKes(char*, size_t, size_t, void* userdata)
{
    *static_cast<bool*>(userdata) = true;
    // Returning less than was given makes libcurl abort with CURLE_WRITE_ERROR. The flag lets
    // AdresVarMi tell this planned stop from a real failure.
    return 0;
}

struct SinirliGovde {
    QByteArray data;
    qsizetype limit;
};

// Takes bytes up to the limit, yet reports the whole chunk as taken so the transfer goes on. The
// next call finds no room and returns 0, which ends the transfer with a write error. With limit
// 4096, 4000 bytes held and a 200-byte chunk, 96 bytes are kept and 200 is returned; the following
// chunk then stops it.
size_t govdeyiTopla(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    auto* body = static_cast<SinirliGovde*>(userdata);
    const size_t n = size * nmemb;
    const qsizetype room = body->limit - body->data.size();
    if (room <= 0)
        return 0;
    body->data.append(ptr, std::min<qsizetype>(room, static_cast<qsizetype>(n)));
    return n;
}

size_t dosyayaYaz(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    auto* file = static_cast<QSaveFile*>(userdata);
    const auto n = static_cast<qint64>(size * nmemb);
    // A short write returns 0, which aborts the transfer so a partial file is never committed.
    return file->write(ptr, n) == n ? size * nmemb : 0;
}

} // namespace

bool AdresVarMi(const QString& address, int timeoutMs)
{
    if (address.trimmed().isEmpty())
        return false;
    CurlPtr curl = yeniIstek(semaliAdres(address), timeoutMs);
    if (!curl)
        return false;
    CURL* h = curl.get();
    SlistPtr headers;
    // curl_slist_append returns the list's new head. Releasing before the call and resetting after
    // it keeps a single owner, which frees the whole list once the request is done.
    headers.reset(curl_slist_append(headers.release(), "Cache-Control: no-cache"));
    headers.reset(curl_slist_append(headers.release(), "Pragma: no-cache"));
    bool bodyStarted = false;
    curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &govdeyiKes);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &bodyStarted);
    const CURLcode rc = curl_easy_perform(h);
    // A write error after the body started is govdeyiKes's planned stop and still counts as an
    // answer. A response with no body ends with CURLE_OK.
    if (rc != CURLE_OK && !(rc == CURLE_WRITE_ERROR && bodyStarted))
        return false;
    const long code = durumKodu(h);
    return code == 200 || code == 302;
}

QString DisIpAl(int timeoutMs)
{
    CurlPtr curl = yeniIstek(semaliAdres(disIpAdresi()), timeoutMs);
    if (!curl)
        return QString();
    CURL* h = curl.get();
    SinirliGovde body{QByteArray(), kDisIpCevapSiniri};
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &govdeyiTopla);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = curl_easy_perform(h);
    // A longer answer than the limit is cut there, which is no error for the first 20 characters.
    const bool cut = rc == CURLE_WRITE_ERROR && body.data.size() >= body.limit;
    if (rc != CURLE_OK && !cut)
        return QString();
    const long code = durumKodu(h);
    if (code < 200 || code > 299)
        return QString();
    return QString::fromUtf8(body.data).trimmed().left(20).trimmed();
}

void setDisIpAdresi(const QString& address)
{
    QMutexLocker lock(&g_ipMutex);
    g_ipAdresi = address;
}

QString disIpAdresi()
{
    QMutexLocker lock(&g_ipMutex);
    return g_ipAdresi;
}

bool PortAcikMi(const QString& host, int port, int timeoutMs)
{
    if (host.trimmed().isEmpty() || port < 1 || port > 65535)
        return false;
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(host.trimmed(), static_cast<quint16>(port));
    const bool open = socket.waitForConnected(timeoutMs > 0 ? timeoutMs : 5000);
    socket.abort();
    return open;
}

bool DosyaIndir(const QString& address, const QString& fileName, int timeoutMs)
{
    if (address.trimmed().isEmpty() || fileName.isEmpty())
        return false;
    CurlPtr curl = yeniIstek(semaliAdres(address), timeoutMs);
    if (!curl)
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // With this option libcurl itself fails on a status of 400 or more. The check below also
    // rejects any status under 200, including 0 for no response.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &dosyayaYaz);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &file);
    const CURLcode rc = curl_easy_perform(h);
    const long code = durumKodu(h);
    if (rc != CURLE_OK || code >= 400 || code < 200) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
