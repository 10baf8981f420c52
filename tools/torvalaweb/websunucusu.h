#pragma once
// The demo's local stand-in for the distributor's web applications, served on the loopback
// address from the embedded company database:
//   GET  /Home/IndexNewLite?SiparisOnNo=N   the virtual POS page of payment request N, with a
//                                          card form (an amount box when the request has none)
//   POST /Home/IndexNewLite?SiparisOnNo=N   the card payment: test cards only (Luhn, expiry,
//                                          CVV checked); recorded in TB_SANALPOSODEME with the
//                                          masked card number, never the number or the CVV
//   GET  /sanalpos3?...                     the second payment system's page
//   GET  /kampanya, /duyuru, /katalog       campaigns, announcements and catalogues
// Every value put into a page is HTML-escaped. The log names the method, the path and the
// answer only: no query, no form.

#include "core/db/database.h"

#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;

namespace torvalaweb {

// A card number as the receipts show it: the first six and the last four digits,
// "4111 11** **** 1111"; empty when the number is too short to mask.
QString KartMaskele(const QString& kartNo);
// The Luhn check of a card number's digits.
bool LuhnGecerli(const QString& rakamlar);
// The well-known test card numbers the stand-in accepts.
bool TestKartiMi(const QString& rakamlar);

class WebSunucusu {
public:
    // Opens the embedded company database file.
    explicit WebSunucusu(const QString& veritabaniDosyasi);
    ~WebSunucusu();
    WebSunucusu(const WebSunucusu&) = delete;
    WebSunucusu& operator=(const WebSunucusu&) = delete;

    // Listens on 127.0.0.1 (port 0: a free one); the port, or 0 when it could not.
    quint16 dinle(quint16 port = 0);

    // One line per answered request; qInfo unless set.
    std::function<void(const QString&)> gunluk;

    Database& db() { return m_db; }

private:
    QHttpServerResponse posSayfasi(const QHttpServerRequest& istek);
    QHttpServerResponse posOdeme(const QHttpServerRequest& istek);
    QHttpServerResponse pos2Sayfasi(const QHttpServerRequest& istek);
    QHttpServerResponse kampanyaSayfasi();
    QHttpServerResponse duyuruSayfasi();
    QHttpServerResponse katalogSayfasi(const QHttpServerRequest& istek);
    QHttpServerResponse iadeSayfasi(const QHttpServerRequest& istek);
    void yaz(const QHttpServerRequest& istek, int durum);

    Database m_db;
    std::unique_ptr<QHttpServer> m_sunucu;
};

} // namespace torvalaweb
