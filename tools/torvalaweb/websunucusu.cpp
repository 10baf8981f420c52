/*
 * Serves a few HTML pages on the loopback address from the company database. The constructor opens
 * the database and binds each path to a handler, and every handler builds its body from escaped
 * values and wraps it through html() and sayfa(). A payment request is first shown by posSayfasi
 * as a form while its status is "B", then posOdeme checks the posted card fields and, in one
 * transaction, moves the request to "O" and inserts a record with the masked card number. Most
 * handlers pass their status to yaz, which logs method, path and status through the gunluk
 * callback or qInfo.
 */
#include "tools/torvalaweb/websunucusu.h"

#include <QDate>
#include <QDateTime>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QLocale>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <cmath>

namespace torvalaweb {

namespace {

// Upper bound for a payment amount; posOdeme rejects anything above 1,000,000 TL, whether the
// amount comes from the request row or from the form.
constexpr double kEnYuksekTutar = 1000000.0;
// Installment counts, used both for the form's select options and as the only counts posOdeme
// accepts; 1 means a single charge with no commission.
const int kTaksitler[] = {1, 2, 3, 6, 9, 12};

// Every value that goes into a page.
QString h(const QString& s) {
    // Each of the five HTML-special characters becomes an entity, so a value can neither open a
    // tag nor end a single- or double-quoted attribute; all other characters pass through
    // unchanged.
    QString o;
    o.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'&': o += QStringLiteral("&amp;"); break;
        case u'<': o += QStringLiteral("&lt;"); break;
        case u'>': o += QStringLiteral("&gt;"); break;
        case u'"': o += QStringLiteral("&quot;"); break;
        case u'\'': o += QStringLiteral("&#39;"); break;
        default: o += c;
        }
    }
    return o;
}

// Turkish grouping and decimal comma with two decimals, e.g. 1234.5 gives "1.234,50".
QString para(double v) { return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', 2); }

// Only the title is escaped here; govde goes in as it is, so every caller escapes the values it
// puts into the body itself.
QString sayfa(const QString& baslik, const QString& govde) {
    return QStringLiteral("<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\"><title>") + h(baslik)
        + QStringLiteral("</title><style>body{font-family:sans-serif;margin:24px;color:#222}"
                         "table{border-collapse:collapse}td,th{padding:4px 8px;border-bottom:1px solid #ddd;text-align:left}"
                         ".hata{color:#b00020;font-weight:bold}.tamam{color:#1b5e20;font-weight:bold}"
                         "label{display:inline-block;width:160px}input,select{margin:3px 0}</style></head><body><h1>")
        + h(baslik) + QStringLiteral("</h1>") + govde + QStringLiteral("</body></html>");
}

// Status defaults to 200; callers pass NotFound, Conflict or UnprocessableEntity for their error
// pages.
QHttpServerResponse html(const QString& baslik, const QString& govde,
                         QHttpServerResponse::StatusCode durum = QHttpServerResponse::StatusCode::Ok) {
    QHttpServerResponse r(QByteArrayLiteral("text/html; charset=utf-8"), sayfa(baslik, govde).toUtf8(), durum);
    // The pages take nothing from elsewhere and run no script.
    r.setHeader(QByteArrayLiteral("Content-Security-Policy"),
                QByteArrayLiteral("default-src 'none'; style-src 'unsafe-inline'; form-action 'self'"));
    // no-store keeps the browser from holding a copy of pages that show form values and masked
    // card numbers.
    r.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    return r;
}

// Keeps the digits and drops spaces and hyphens; any other character gives an empty result, e.g.
// "1234 5678-9012" gives "123456789012" and "12a4" gives "".
QString rakamlar(const QString& s) {
    QString o;
    for (const QChar c : s)
        if (c.isDigit()) o += c;
        else if (c != u' ' && c != u'-') return {};
    return o;
}

// "1.234,56", "1234,56" or "1234.56".
double tutarOku(QString s, bool* ok) {
    s = s.trimmed();
    // With a comma present, dots are thousands separators and the comma is the decimal point:
    // "1.234,56" becomes "1234.56"; without a comma the text is parsed as it is.
    if (s.contains(u',')) s = s.remove(u'.').replace(u',', u'.');
    return s.toDouble(ok);
}

QString bankaAdi(const QString& kart) {
    // An empty card number is treated as first digit '0', so it falls to the default name;
    // otherwise the first digit alone picks one of four fixed names.
    switch (kart.isEmpty() ? u'0' : kart.at(0).unicode()) {
    case u'4': return QStringLiteral("GARANTİ BBVA");
    case u'5': return QStringLiteral("YAPI KREDİ");
    case u'3': return QStringLiteral("AKBANK");
    default: return QStringLiteral("ZİRAAT BANKASI");
    }
}

QString istemciAdresi(const QHttpServerRequest& istek) {
    QHostAddress a = istek.remoteAddress();
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    return ok ? QHostAddress(v4).toString() : a.toString();
}

// The request's form (application/x-www-form-urlencoded).
QUrlQuery formOku(const QByteArray& govde) {
    QString t = QString::fromUtf8(govde);
    // Form encoding sends a space as '+', which QUrlQuery does not decode; a literal plus arrives
    // as %2B and so survives this replacement.
    t.replace(u'+', u' ');
    return QUrlQuery(t);
}

// Missing fields give an empty string; values are fully percent-decoded and trimmed.
QString alan(const QUrlQuery& q, const char* ad) { return q.queryItemValue(QLatin1String(ad), QUrl::FullyDecoded).trimmed(); }

// var stays false when no request row was found, and the other fields then stay empty or zero.
struct Istek {
    bool var = false;
    int no = 0;
    QString cariKod, cariIsim, plasiyerKodu, durum;
    double tutar = 0;
};

Istek istekOku(Database& db, int no) {
    Istek i;
    // The left join leaves the customer name empty when no customer row exists; the salesperson
    // comes from the request unless it is null or empty, then from the customer; a null amount
    // reads as 0, which lets the payer type the amount.
    const ResultSet rs = db.query(QStringLiteral("SELECT o.ODEMENO, o.CARI_KOD, IFNULL(c.CARI_ISIM, '') AS CARI_ISIM, "
                                                 "IFNULL(NULLIF(o.PLASIYER_KODU, ''), c.PLASIYER_KODU) AS PLASIYER_KODU, "
                                                 "o.DURUM, IFNULL(o.TUTAR, 0) AS TUTAR FROM TB_ODEMEISTEK o "
                                                 "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = o.CARI_KOD WHERE o.ODEMENO = :NO"),
                                  {{QStringLiteral("NO"), no}});
    if (rs.empty()) return i;
    const Row r = rs.first();
    i.var = true;
    i.no = no;
    i.cariKod = r.text(QStringLiteral("CARI_KOD"));
    i.cariIsim = r.text(QStringLiteral("CARI_ISIM"));
    i.plasiyerKodu = r.text(QStringLiteral("PLASIYER_KODU"));
    i.durum = r.text(QStringLiteral("DURUM"));
    i.tutar = r.number(QStringLiteral("TUTAR"));
    return i;
}

// hata is shown above the form when non-empty; onceki is the rejected submission, used to refill
// amount, card holder and phone.
QString odemeFormu(const Istek& i, const QString& hata, const QUrlQuery& onceki) {
    QString f;
    f += QStringLiteral("<table><tr><th>Ödeme No</th><td>") + QString::number(i.no) + QStringLiteral("</td></tr>");
    f += QStringLiteral("<tr><th>Cari Kod</th><td>") + h(i.cariKod) + QStringLiteral("</td></tr>");
    f += QStringLiteral("<tr><th>Cari Ünvan</th><td>") + h(i.cariIsim) + QStringLiteral("</td></tr>");
    // A fixed amount is shown as text; with no amount (0 or less) the form asks for one instead,
    // the same test posOdeme uses.
    if (i.tutar > 0) f += QStringLiteral("<tr><th>Tutar</th><td>") + h(para(i.tutar)) + QStringLiteral(" TL</td></tr>");
    f += QStringLiteral("</table>");
    if (!hata.isEmpty()) f += QStringLiteral("<p class=\"hata\" id=\"hata\">") + h(hata) + QStringLiteral("</p>");
    // The card number and the CVV are never written back into the page.
    f += QStringLiteral("<form method=\"post\" action=\"/Home/IndexNewLite?SiparisOnNo=") + QString::number(i.no)
        + QStringLiteral("\" autocomplete=\"off\">");
    // Shown only when the request fixed no amount.
    if (i.tutar <= 0)
        f += QStringLiteral("<label for=\"Tutar\">Tutar (TL)</label><input id=\"Tutar\" name=\"Tutar\" inputmode=\"decimal\" value=\"")
            + h(alan(onceki, "Tutar")) + QStringLiteral("\" required><br>");
    f += QStringLiteral("<label for=\"KartSahibi\">Kart Üzerindeki İsim</label><input id=\"KartSahibi\" name=\"KartSahibi\" maxlength=\"60\" value=\"")
        + h(alan(onceki, "KartSahibi")) + QStringLiteral("\" required><br>");
    f += QStringLiteral(
        "<label for=\"KartNo\">Kart Numarası</label><input id=\"KartNo\" name=\"KartNo\" inputmode=\"numeric\" maxlength=\"23\" required><br>");
    f += QStringLiteral("<label for=\"SonKullanmaAy\">Son Kullanma (Ay/Yıl)</label><input id=\"SonKullanmaAy\" name=\"SonKullanmaAy\" size=\"2\" maxlength=\"2\" required>"
                        " / <input id=\"SonKullanmaYil\" name=\"SonKullanmaYil\" size=\"4\" maxlength=\"4\" required><br>");
    f += QStringLiteral(
        "<label for=\"Cvv\">Güvenlik Kodu (CVV)</label><input id=\"Cvv\" name=\"Cvv\" type=\"password\" size=\"4\" maxlength=\"4\" required><br>");
    f += QStringLiteral("<label for=\"Taksit\">Taksit</label><select id=\"Taksit\" name=\"Taksit\">");
    // One option per entry in kTaksitler, with 1 labelled as a single charge.
    for (int t : kTaksitler)
        f += QStringLiteral("<option value=\"") + QString::number(t) + QStringLiteral("\">")
            + (t == 1 ? QStringLiteral("Tek Çekim") : QString::number(t) + QStringLiteral(" Taksit")) + QStringLiteral("</option>");
    f += QStringLiteral("</select><br>");
    f += QStringLiteral("<label for=\"CepTelefonu\">Cep Telefonu</label><input id=\"CepTelefonu\" name=\"CepTelefonu\" maxlength=\"20\" value=\"")
        + h(alan(onceki, "CepTelefonu")) + QStringLiteral("\"><br>");
    // A checkbox is posted only when checked, and posOdeme treats any non-empty value as 3D.
    f += QStringLiteral(
        "<label for=\"Guvenli3D\">3D Secure</label><input id=\"Guvenli3D\" name=\"Guvenli3D\" type=\"checkbox\" value=\"1\" checked><br>");
    f += QStringLiteral("<button type=\"submit\">Ödeme Yap</button></form>");
    f += QStringLiteral("<p><small>Bu sayfa tanıtım amaçlıdır: yalnızca test kartları kabul edilir.</small></p>");
    return f;
}

} // namespace

// Keeps the first six and last four digits, stars the rest and groups by four: "1234567890123456"
// gives "1234 56** **** 3456".
QString KartMaskele(const QString& kartNo) {
    const QString d = rakamlar(kartNo);
    // Also returns empty when the input has characters other than digits, spaces and hyphens,
    // because rakamlar then returns empty.
    if (d.size() < 12) return {};
    QString m = d.left(6) + QString(d.size() - 10, u'*') + d.right(4);
    QString o;
    for (int i = 0; i < m.size(); ++i) {
        if (i > 0 && i % 4 == 0) o += u' ';
        o += m.at(i);
    }
    return o;
}

// Walks from the rightmost digit, doubles every second digit, takes 9 off any result above 9 and
// needs the sum to end in 0: "79927398713" sums to 70 and passes.
bool LuhnGecerli(const QString& d) {
    if (d.isEmpty()) return false;
    int toplam = 0;
    bool ikile = false;
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        // Any non-digit makes the number invalid, as does an empty string above.
        if (!d.at(i).isDigit()) return false;
        int r = d.at(i).digitValue();
        if (ikile) {
            r *= 2;
            if (r > 9) r -= 9;
        }
        toplam += r;
        ikile = !ikile;
    }
    return toplam % 10 == 0;
}

// Exact match against a fixed list, so callers pass digits only, as produced by rakamlar.
bool TestKartiMi(const QString& d) {
    // The card schemes' and the payment gateways' published test numbers.
    static const char* const kKartlar[] = {"4111111111111111", "4012888888881881", "4242424242424242", "4000056655665556",
                                           "5555555555554444", "5105105105105100", "5200828282828210", "2223003122003222",
                                           "378282246310005",  "371449635398431",  "6011111111111117", "3530111333300000"};
    for (const char* k : kKartlar)
        if (d == QLatin1String(k)) return true;
    return false;
}

// The database is opened before any route is bound; each route captures this, and the server it is
// bound to is owned by m_sunucu.
WebSunucusu::WebSunucusu(const QString& veritabaniDosyasi) : m_sunucu(std::make_unique<QHttpServer>()) {
    m_db.open(ConnectionString::embedded(veritabaniDosyasi, QStringLiteral("torvala-web")));
    using Yontem = QHttpServerRequest::Method;
    // The same path serves the form on GET and takes the payment on POST; the form posts back here
    // with SiparisOnNo in the query.
    m_sunucu->route(QStringLiteral("/Home/IndexNewLite"), Yontem::Get,
                    [this](const QHttpServerRequest& r) { return posSayfasi(r); });
    m_sunucu->route(QStringLiteral("/Home/IndexNewLite"), Yontem::Post, [this](const QHttpServerRequest& r) { return posOdeme(r); });
    m_sunucu->route(QStringLiteral("/sanalpos3"), Yontem::Get, [this](const QHttpServerRequest& r) { return pos2Sayfasi(r); });
    // These two handlers take no request, so the route logs here with the status of the page they
    // built.
    m_sunucu->route(QStringLiteral("/kampanya"), Yontem::Get, [this](const QHttpServerRequest& r) {
        auto c = kampanyaSayfasi();
        yaz(r, int(c.statusCode()));
        return c;
    });
    m_sunucu->route(QStringLiteral("/duyuru"), Yontem::Get, [this](const QHttpServerRequest& r) {
        auto c = duyuruSayfasi();
        yaz(r, int(c.statusCode()));
        return c;
    });
    m_sunucu->route(QStringLiteral("/katalog"), Yontem::Get, [this](const QHttpServerRequest& r) { return katalogSayfasi(r); });
    m_sunucu->route(QStringLiteral("/iade"), Yontem::Get, [this](const QHttpServerRequest& r) { return iadeSayfasi(r); });
}

WebSunucusu::~WebSunucusu() = default;

// Listens on loopback only and returns the bound port, or 0 on failure, which main reports and
// exits on.
quint16 WebSunucusu::dinle(quint16 port) { return m_sunucu->listen(QHostAddress::LocalHost, port); }

// A line looks like "<ISO time> POST /Home/IndexNewLite 422"; any method other than POST is logged
// as GET.
void WebSunucusu::yaz(const QHttpServerRequest& istek, int durum) {
    // The path only: the query and the form may carry what the log must not keep.
    const QString satir = QDateTime::currentDateTime().toString(Qt::ISODate) + u' '
        + (istek.method() == QHttpServerRequest::Method::Post ? QStringLiteral("POST") : QStringLiteral("GET")) + u' '
        + istek.url().path() + u' ' + QString::number(durum);
    if (gunluk) gunluk(satir);
    else qInfo("%s", qUtf8Printable(satir));
}

// A missing or non-numeric SiparisOnNo is treated like an unknown number and gets 404.
QHttpServerResponse WebSunucusu::posSayfasi(const QHttpServerRequest& istek) {
    bool ok = false;
    const int no = istek.query().queryItemValue(QStringLiteral("SiparisOnNo")).toInt(&ok);
    const Istek i = ok ? istekOku(m_db, no) : Istek();
    const QString baslik = QStringLiteral("Sanal Pos Ödeme");
    if (!i.var) {
        yaz(istek, 404);
        return html(baslik, QStringLiteral("<p class=\"hata\">Ödeme isteği bulunamadı.</p>"), QHttpServerResponse::StatusCode::NotFound);
    }
    yaz(istek, 200);
    // Only status "B" shows the form; any other status shows the already-paid message with status
    // 200.
    if (i.durum != QLatin1String("B"))
        return html(baslik, QStringLiteral("<p class=\"tamam\">Bu ödeme isteği için ödeme alınmıştır.</p>"));
    return html(baslik, odemeFormu(i, QString(), QUrlQuery()));
}

// Re-reads the request, checks its status, validates the form, then records the payment and
// answers with a receipt page.
QHttpServerResponse WebSunucusu::posOdeme(const QHttpServerRequest& istek) {
    bool ok = false;
    const int no = istek.query().queryItemValue(QStringLiteral("SiparisOnNo")).toInt(&ok);
    const Istek i = ok ? istekOku(m_db, no) : Istek();
    const QString baslik = QStringLiteral("Sanal Pos Ödeme");
    if (!i.var) {
        yaz(istek, 404);
        return html(baslik, QStringLiteral("<p class=\"hata\">Ödeme isteği bulunamadı.</p>"), QHttpServerResponse::StatusCode::NotFound);
    }
    // Checked before the form is read; the update inside the transaction checks the status again.
    if (i.durum != QLatin1String("B")) {
        yaz(istek, 409);
        return html(baslik, QStringLiteral("<p class=\"hata\">Bu ödeme isteği için ödeme alınmıştır.</p>"),
                    QHttpServerResponse::StatusCode::Conflict);
    }
    const QUrlQuery form = formOku(istek.body());
    const QString sahibi = alan(form, "KartSahibi");
    // Digits only; a number with any other character becomes empty and fails the length check
    // below.
    const QString kart = rakamlar(alan(form, "KartNo"));
    const QString cvv = alan(form, "Cvv");
    // Truncated to 20 characters, the form's own maxlength.
    const QString telefon = alan(form, "CepTelefonu").left(20);
    const int ay = alan(form, "SonKullanmaAy").toInt();
    int yil = alan(form, "SonKullanmaYil").toInt();
    // Two-digit years are read in the 2000s: "27" gives 2027.
    if (yil > 0 && yil < 100) yil += 2000;
    // A missing installment field counts as 1; a non-numeric one reads as 0 and fails the
    // installment check.
    const int taksit = alan(form, "Taksit").isEmpty() ? 1 : alan(form, "Taksit").toInt();
    const bool guvenli3D = !alan(form, "Guvenli3D").isEmpty();
    double tutar = i.tutar;
    bool tutarOk = true;
    // A typed amount is rounded to cents, e.g. "1.234,567" gives 1234.57; an amount taken from the
    // request is used as read.
    if (tutar <= 0) tutar = std::round(tutarOku(alan(form, "Tutar"), &tutarOk) * 100.0) / 100.0;

    QString hata;
    const QDate bugun = QDate::currentDate();
    // Card numbers starting 34 or 37 need a four-digit security code, all others three.
    const bool amex = kart.startsWith(QLatin1String("34")) || kart.startsWith(QLatin1String("37"));
    // Checks run in order and only the first failure sets the message; !(tutar > 0) also rejects
    // NaN. A card expiring 3/2025 is accepted until the day before 1 April 2025, as QDate(2025, 3,
    // 1).addMonths(1) is that day.
    if (!tutarOk || !(tutar > 0) || tutar > kEnYuksekTutar) hata = QStringLiteral("Geçerli bir tutar giriniz.");
    else if (sahibi.isEmpty() || sahibi.size() > 60) hata = QStringLiteral("Kart üzerindeki ismi giriniz.");
    else if (kart.size() < 13 || kart.size() > 19 || !LuhnGecerli(kart)) hata = QStringLiteral("Kart numarası geçersiz.");
    else if (!TestKartiMi(kart)) hata = QStringLiteral("Yalnızca test kartları kabul edilir.");
    else if (ay < 1 || ay > 12 || yil < 2000 || yil > bugun.year() + 20 || QDate(yil, ay, 1).addMonths(1) <= bugun)
        hata = QStringLiteral("Son kullanma tarihi geçersiz.");
    else if (rakamlar(cvv) != cvv || cvv.size() != (amex ? 4 : 3)) hata = QStringLiteral("Güvenlik kodu geçersiz.");
    else if (std::find(std::begin(kTaksitler), std::end(kTaksitler), taksit) == std::end(kTaksitler))
        hata = QStringLiteral("Taksit sayısı geçersiz.");
    // The rejected form comes back with 422 and the previous values; card number and security code
    // fields stay empty.
    if (!hata.isEmpty()) {
        yaz(istek, 422);
        return html(baslik, odemeFormu(i, hata, form), QHttpServerResponse::StatusCode::UnprocessableEntity);
    }

    // Each installment adds 1.5%: 1000 TL over 6 installments gives 1000 × 1.09 = 1090.00; a
    // single charge adds nothing.
    const double komisyonlu = taksit == 1 ? tutar : std::round(tutar * (1 + 0.015 * taksit) * 100.0) / 100.0;
    // A six-digit approval code from 100000 to 999999.
    const QString onay = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    QString islemNo;
    {
        // The status update, numbering and insert run in one transaction, committed once all three
        // are done.
        Transaction t(m_db);
        // Paid once: a second form of the same request finds it paid.
        if (m_db.exec(QStringLiteral("UPDATE TB_ODEMEISTEK SET DURUM = 'O' WHERE ODEMENO = :NO AND DURUM = 'B'"),
                      {{QStringLiteral("NO"), i.no}})
            != 1) {
            // No row updated means the request left status "B" after the check above.
            yaz(istek, 409);
            return html(baslik, QStringLiteral("<p class=\"hata\">Bu ödeme isteği için ödeme alınmıştır.</p>"),
                        QHttpServerResponse::StatusCode::Conflict);
        }
        // The next number is the largest numeric part after "POS" plus one, or 1 when no such
        // record exists.
        const qint64 sira = m_db.query(QStringLiteral("SELECT IFNULL(MAX(CAST(SUBSTR(ISLEMNO, 4) AS INTEGER)), 0) + 1 "
                                                      "FROM TB_SANALPOSODEME WHERE ISLEMNO LIKE 'POS%'"))
                                .first()
                                .integer(0);
        // Zero-padded to nine digits: 42 gives "POS000000042".
        islemNo = QStringLiteral("POS") + QStringLiteral("%1").arg(sira, 9, 10, QLatin1Char('0'));
        // Only the masked card number is stored; the security code and expiry date are not
        // written, and BILDIRILDI starts at 0.
        m_db.exec(QStringLiteral("INSERT INTO TB_SANALPOSODEME (ISLEMNO, ODEMENO, CARI_KOD, PLASIYER_KODU, ISLEMTARIHI, BANKAADI, "
                                 "TAKSITSAYISI, KARTUZERINDEKIISIM, CEPTELEFONU, KARTNO, ONAYKODU, TUTAR, KOMISYONLUTUTAR, IPADRES, "
                                 "IS3D, BILDIRILDI) VALUES (:ISLEMNO, :ODEMENO, :CARI, :PLASIYER, :TARIH, :BANKA, :TAKSIT, :SAHIBI, "
                                 ":TELEFON, :KARTNO, :ONAY, :TUTAR, :KOMISYONLU, :IP, :IS3D, 0)"),
                  {{QStringLiteral("ISLEMNO"), islemNo},
                   {QStringLiteral("ODEMENO"), i.no},
                   {QStringLiteral("CARI"), i.cariKod},
                   {QStringLiteral("PLASIYER"), i.plasiyerKodu},
                   {QStringLiteral("TARIH"), QDateTime::currentDateTime()},
                   {QStringLiteral("BANKA"), bankaAdi(kart)},
                   {QStringLiteral("TAKSIT"), taksit},
                   {QStringLiteral("SAHIBI"), sahibi},
                   {QStringLiteral("TELEFON"), telefon},
                   {QStringLiteral("KARTNO"), KartMaskele(kart)},
                   {QStringLiteral("ONAY"), onay},
                   {QStringLiteral("TUTAR"), tutar},
                   {QStringLiteral("KOMISYONLU"), komisyonlu},
                   {QStringLiteral("IP"), istemciAdresi(istek)},
                   {QStringLiteral("IS3D"), guvenli3D ? 1 : 0}});
        t.commit();
    }
    yaz(istek, 200);
    // The receipt shows the record number, approval code, customer, masked card, amount and
    // installments; the amount is the one without commission.
    QString g = QStringLiteral("<p class=\"tamam\" id=\"sonuc\">Ödemeniz alınmıştır.</p><table>");
    g += QStringLiteral("<tr><th>İşlem No</th><td id=\"IslemNo\">") + h(islemNo) + QStringLiteral("</td></tr>");
    g += QStringLiteral("<tr><th>Provizyon No</th><td id=\"OnayKodu\">") + h(onay) + QStringLiteral("</td></tr>");
    g += QStringLiteral("<tr><th>Cari</th><td>") + h(i.cariKod + QStringLiteral(" - ") + i.cariIsim) + QStringLiteral("</td></tr>");
    g += QStringLiteral("<tr><th>Kart</th><td>") + h(KartMaskele(kart)) + QStringLiteral("</td></tr>");
    g += QStringLiteral("<tr><th>Tutar</th><td>") + h(para(tutar)) + QStringLiteral(" TL</td></tr>");
    g += QStringLiteral("<tr><th>Taksit</th><td>") + QString::number(taksit) + QStringLiteral("</td></tr></table>");
    return html(baslik, g);
}

// Echoes CariKod and KullId from the query, escaped, with the customer name when a row matches and
// blank otherwise; it always answers 200.
QHttpServerResponse WebSunucusu::pos2Sayfasi(const QHttpServerRequest& istek) {
    const QUrlQuery q = istek.query();
    const QString cari = q.queryItemValue(QStringLiteral("CariKod"), QUrl::FullyDecoded);
    const QString kullanici = q.queryItemValue(QStringLiteral("KullId"), QUrl::FullyDecoded);
    QString isim;
    const ResultSet rs = m_db.query(QStringLiteral("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = :K"),
                                    {{QStringLiteral("K"), cari}});
    if (!rs.empty()) isim = rs.first().text(0);
    yaz(istek, 200);
    QString g = QStringLiteral("<table><tr><th>Cari Kod</th><td id=\"CariKod\">") + h(cari) + QStringLiteral("</td></tr>");
    g += QStringLiteral("<tr><th>Cari Ünvan</th><td>") + h(isim) + QStringLiteral("</td></tr>");
    g += QStringLiteral("<tr><th>Kullanıcı</th><td id=\"KullId\">") + h(kullanici) + QStringLiteral("</td></tr></table>");
    g += QStringLiteral("<p>Ödeme sistemi tanıtım sayfasıdır; ödemeler Sanal Pos İşlem sayfasından alınır.</p>");
    return html(QStringLiteral("Orvental Ödeme Sistemi"), g);
}

QHttpServerResponse WebSunucusu::kampanyaSayfasi() {
    // Lists campaigns whose start and end dates are empty or enclose today, ordered by stock code
    // and capped at 500 rows.
    const ResultSet rs = m_db.query(QStringLiteral(
        "SELECT k.STOK_KODU, IFNULL(s.STOK_ADI, '') AS STOK_ADI, k.KAMPANYA_TIPI, IFNULL(k.ISKONTO, 0) AS ISKONTO, "
        "IFNULL(k.NET_FIYAT, 0) AS NET_FIYAT, IFNULL(k.ACIKLAMA, '') AS ACIKLAMA, k.BITIS_TARIHI FROM TB_KAMPANYA k "
        "LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = k.STOK_KODU "
        "WHERE (k.BASLAMA_TARIHI IS NULL OR k.BASLAMA_TARIHI <= GETDATE()) AND (k.BITIS_TARIHI IS NULL OR k.BITIS_TARIHI >= date('now', 'localtime')) "
        "ORDER BY k.STOK_KODU LIMIT 500"));
    if (rs.empty()) return html(QStringLiteral("Kampanyalar"), QStringLiteral("<p>Şu an geçerli kampanya bulunmamaktadır.</p>"));
    QString g = QStringLiteral("<table><tr><th>Stok Kodu</th><th>Stok Adı</th><th>Kampanya</th><th>Açıklama</th><th>Bitiş</th></tr>");
    for (const Row r : rs) {
        // Type 1 shows a net price; every other type shows a percentage discount.
        const QString kampanya = r.integer(QStringLiteral("KAMPANYA_TIPI")) == 1
            ? QString(para(r.number(QStringLiteral("NET_FIYAT"))) + QStringLiteral(" TL net"))
            : QString(QStringLiteral("% ") + para(r.number(QStringLiteral("ISKONTO"))) + QStringLiteral(" iskonto"));
        // A null or unreadable end date leaves the column blank.
        const QDateTime bitis = r.dateTime(QStringLiteral("BITIS_TARIHI"));
        g += QStringLiteral("<tr><td>") + h(r.text(QStringLiteral("STOK_KODU"))) + QStringLiteral("</td><td>")
            + h(r.text(QStringLiteral("STOK_ADI"))) + QStringLiteral("</td><td>") + h(kampanya) + QStringLiteral("</td><td>")
            + h(r.text(QStringLiteral("ACIKLAMA"))) + QStringLiteral("</td><td>")
            + h(bitis.isValid() ? bitis.toString(QStringLiteral("dd.MM.yyyy")) : QString()) + QStringLiteral("</td></tr>");
    }
    return html(QStringLiteral("Kampanyalar"), g + QStringLiteral("</table>"));
}

QHttpServerResponse WebSunucusu::duyuruSayfasi() {
    // A null AKTIF counts as active; empty start or end times leave that side of the window open.
    const ResultSet rs = m_db.query(QStringLiteral(
        "SELECT YAZI FROM TB_YURUYENYAZI WHERE IFNULL(AKTIF, 1) = 1 "
        "AND (BASLAMA_ZAMANI IS NULL OR BASLAMA_ZAMANI <= GETDATE()) AND (BITIS_ZAMANI IS NULL OR BITIS_ZAMANI >= GETDATE()) "
        "ORDER BY SIRA, INCKEYNO"));
    if (rs.empty()) return html(QStringLiteral("Duyurular"), QStringLiteral("<p>Yeni duyuru bulunmamaktadır.</p>"));
    QString g = QStringLiteral("<ul>");
    for (const Row r : rs) g += QStringLiteral("<li>") + h(r.text(0)) + QStringLiteral("</li>");
    return html(QStringLiteral("Duyurular"), g + QStringLiteral("</ul>"));
}

// A numeric id puts a heading for the matching catalogue above the list; no id or no match gives
// the list alone.
QHttpServerResponse WebSunucusu::katalogSayfasi(const QHttpServerRequest& istek) {
    bool secili = false;
    const int id = istek.query().queryItemValue(QStringLiteral("id")).toInt(&secili);
    const ResultSet rs = m_db.query(QStringLiteral("SELECT INCKEYNO, KATALOGISIM FROM TB_KATALOG ORDER BY SIRA, INCKEYNO"));
    yaz(istek, 200);
    QString g;
    for (const Row r : rs) {
        // Placed before whatever g holds, so the heading stays ahead of the list appended below.
        if (secili && r.integer(0) == id)
            g = QStringLiteral("<h2>") + h(r.text(1)) + QStringLiteral("</h2><p>Katalog sayfaları hazırlanmaktadır.</p>") + g;
    }
    g += QStringLiteral("<ul>");
    for (const Row r : rs)
        g += QStringLiteral("<li><a href=\"/katalog?id=") + QString::number(r.integer(0)) + QStringLiteral("\">") + h(r.text(1))
            + QStringLiteral("</a></li>");
    return html(QStringLiteral("Kataloglar"), g + QStringLiteral("</ul>"));
}

QHttpServerResponse WebSunucusu::iadeSayfasi(const QHttpServerRequest& istek) {
    // The returns application's entry: the request the program registered, by its number.
    bool ok = false;
    // A missing or non-numeric number skips the query and leads to 404.
    const qint64 no = istek.query().queryItemValue(QStringLiteral("iadegirisid")).toLongLong(&ok);
    const ResultSet rs = ok ? m_db.query(QStringLiteral("SELECT i.CARI_KOD, IFNULL(c.CARI_ISIM, ''), i.ROLE, i.KAYIT_ZAMANI "
                                                        "FROM TB_IADEISTEK i LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = i.CARI_KOD "
                                                        "WHERE i.IADENO = :NO"),
                                         {{QStringLiteral("NO"), no}})
                            : ResultSet();
    const QString baslik = QStringLiteral("İade İşlemleri");
    if (rs.empty()) {
        yaz(istek, 404);
        return html(baslik, QStringLiteral("<p class=\"hata\">İade isteği bulunamadı.</p>"), QHttpServerResponse::StatusCode::NotFound);
    }
    yaz(istek, 200);
    const Row r = rs.first();
    // Shows the number, the customer code and name and the role, each escaped except the number.
    return html(baslik, QStringLiteral("<p>İade isteği no: <b>") + QString::number(no) + QStringLiteral("</b></p><p>Cari: ") + h(r.text(0))
                            + QStringLiteral(" - ") + h(r.text(1)) + QStringLiteral("</p><p>Yetki: ") + h(r.text(2))
                            + QStringLiteral("</p><p>İade edilecek ürünleri fatura numarasıyla seçerek devam ediniz.</p>"));
}

} // namespace torvalaweb
