/*
 * Calls the aging stored procedures and turns their rows and output parameters into data for the
 * UI. The printed report becomes RaporVerisi with the rows and named report variables. The
 * on-screen page becomes Ekran, with box texts keyed by widget name. The region list is a plain
 * query filtered by the user's salesman code. Every procedure call runs under a kZamanAsimi
 * command timeout. Read errors in outputs are shown as attention messages, and the caller still
 * gets whatever was built up to that point.
 */
#include "finance/yaslandirma.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/grid/resultsetmodel.h"

#include <QLocale>

const char* const TYaslandirma::kBantlar[6] = {"[-60..0]", "[1..15]", "[16..30]", "[31..45]", "[46..90]", "[91..9999]"};

namespace {

// The outputs the two aging procedures share, with empty initial values.
Params OrtakParametreler(const QString& cariKod) {
    return {{QStringLiteral("CARIKOD"), cariKod},       {QStringLiteral("GECIKMEGUN"), 0},
            {QStringLiteral("ODEMEVADE"), QVariant()},  {QStringLiteral("CARIISIM"), QString()},
            {QStringLiteral("CARIADRES"), QString()},   {QStringLiteral("CARIL"), QString()},
            {QStringLiteral("CARIILCE"), QString()},    {QStringLiteral("CARITEL"), QString()},
            {QStringLiteral("CARIKOSULKOD"), QString()}};
}

// A date the procedure gives as a date, a date-time or their text.
QDate TarihOku(const QVariant& v) {
    // Typed dates are taken as they are. Anything else goes through its trimmed text, and the
    // formats are tried in order. If none matches, an invalid date is returned, and callers use
    // that to tell "not a date".
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    const QString t = v.toString().trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) return d.date();
    }
    return {};
}

// The pattern is fixed, and only the locale used comes from QLocale's default.
QString KisaTarih(const QDate& d) { return QLocale().toString(d, QStringLiteral("dd.MM.yyyy")); }

} // namespace

TYaslandirma::TYaslandirma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui)
    : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

std::optional<RaporVerisi> TYaslandirma::YaslandirmaRaporu(const QString& cariKod) {
    CallResult r;
    {
        const CommandTimeout z(m_db, kZamanAsimi);
        r = m_db.call(QStringLiteral("ap_GetYaslandirma"), OrtakParametreler(cariKod));
    }
    // The zero date of the delay figures when they cannot be read.
    int gecikme = 0;
    QDate odeme(1899, 12, 30);
    // A non-number GECIKMEGUN throws before ODEMEVADE is read, so both keep their defaults. A bad
    // ODEMEVADE keeps the delay already read. In either case the report is still built after the
    // message.
    if (!r.rows.empty()) {
        try {
            bool ok = true;
            const QVariant g = r.output(QStringLiteral("GECIKMEGUN"));
            // A NULL delay counts as 0. A NULL payment date keeps the zero date without an error.
            const int okunan = g.isNull() ? 0 : g.toInt(&ok);
            if (!ok) throw DatabaseError(QStringLiteral("GECIKMEGUN bir sayı değil: ") + g.toString());
            gecikme = okunan;
            const QVariant o = r.output(QStringLiteral("ODEMEVADE"));
            const QDate d = TarihOku(o);
            if (!o.isNull() && !d.isValid()) throw DatabaseError(QStringLiteral("ODEMEVADE bir tarih değil: ") + o.toString());
            if (d.isValid()) odeme = d;
        } catch (const std::exception& e) {
            m_ui.MesajGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), Ui::Dikkat);
        }
    }
    if (r.rows.empty()) {
        m_ui.MesajGoster(QStringLiteral("Müşterinin borcu bulunmamaktadır."), Ui::Olumlu);
        return std::nullopt;
    }
    RaporVerisi v;
    v.satirlar = r.rows;
    const auto cikti = [&](const char* ad) { return r.output(QLatin1String(ad)).toString(); };
    v.degiskenler.insert(QStringLiteral("CariKod"), cariKod);
    v.degiskenler.insert(QStringLiteral("CariIsim"), cikti("CARIISIM"));
    v.degiskenler.insert(QStringLiteral("CariAdres"), cikti("CARIADRES"));
    v.degiskenler.insert(QStringLiteral("CariIL"), cikti("CARIL"));
    v.degiskenler.insert(QStringLiteral("CariILCE"), cikti("CARIILCE"));
    v.degiskenler.insert(QStringLiteral("CariTEL"), cikti("CARITEL"));
    v.degiskenler.insert(QStringLiteral("FirmaUnvan"), m_p.FirmaUnvan);
    // The terms code is given only to a salesman user. Other users get an empty KOSUL.
    v.degiskenler.insert(QStringLiteral("KOSUL"), m_user.plasiyer() ? cikti("CARIKOSULKOD") : QString());
    v.degiskenler.insert(QStringLiteral("CariGun"), QString::number(gecikme));
    v.degiskenler.insert(QStringLiteral("BorcToplami"),
                         carihareket::Tutar(r.rows.row(r.rows.rowCount() - 1).number(QStringLiteral("TOPLAM"))));
    v.degiskenler.insert(QStringLiteral("OdemeTarihi"), KisaTarih(odeme));
    return v;
}

TYaslandirma::Ekran TYaslandirma::YaslandirmaRaporu2(const QString& cariKod) {
    Params p = OrtakParametreler(cariKod);
    // The on-screen procedure takes these extra outputs on top of the shared ones. They start
    // empty, and KULL8N starts at 0.
    for (const char* k : {"KULL2S", "KULL3S", "KULL4S", "KULL6S", "KULL8S"}) p.set(QLatin1String(k), QString());
    p.set(QStringLiteral("KULL8N"), 0.0);
    CallResult r;
    {
        const CommandTimeout z(m_db, kZamanAsimi);
        r = m_db.call(QStringLiteral("ap_GetYaslandirmaRNK"), p);
    }
    Ekran e;
    e.satirlar = r.rows;
    if (r.rows.empty()) return e;
    const Row ilk = r.rows.first();
    // Without a Kirmizimi column the page is not red.
    e.kirmizi = ilk.has(QStringLiteral("Kirmizimi")) && ilk.boolean(QStringLiteral("Kirmizimi"));
    const auto cikti = [&](const char* ad) { return r.output(QLatin1String(ad)); };
    try {
        e.kutular.insert(QStringLiteral("edtYCariKod"), cariKod);
        const std::pair<const char*, const char*> metinler[] = {
            {"edtYCariisim", "CARIISIM"}, {"edtYAdres", "CARIADRES"}, {"edtYIL", "CARIL"},   {"edtYIlce", "CARIILCE"},
            {"edtYTel", "CARITEL"},       {"edtYKull6s", "KULL6S"},   {"edtYKull2S", "KULL2S"}, {"edtYKull3S", "KULL3S"},
            {"edtYKull4S", "KULL4S"},     {"edtYGun", "GECIKMEGUN"},  {"edtYKull8S", "KULL8S"}};
        // Each pair maps a header box to the output it shows, as plain text.
        for (const auto& [kutu, ad] : metinler) e.kutular.insert(QLatin1String(kutu), cikti(ad).toString());
        // The acceptable payment date: a date, or the day count the procedure may give there.
        const QVariant odeme = cikti("ODEMEVADE");
        const QDate d = TarihOku(odeme);
        e.kutular.insert(QStringLiteral("edtYOdemeGun"), d.isValid() ? KisaTarih(d) : odeme.toString());
        const QVariant n = cikti("KULL8N");
        bool ok = true;
        const double sayi = n.isNull() ? 0.0 : n.toDouble(&ok);
        // On this error every box filled above stays in kutular, and only edtYKull8N is missing.
        if (!ok) throw DatabaseError(QStringLiteral("KULL8N bir sayı değil: ") + n.toString());
        e.kutular.insert(QStringLiteral("edtYKull8N"), SayiBicimle(sayi, QStringLiteral(",0.00;-,0.00")));
    } catch (const std::exception& ex) {
        m_ui.MesajGoster(QStringLiteral("Hata : ") + QString::fromUtf8(ex.what()), Ui::Dikkat);
    }
    return e;
}

ResultSet TYaslandirma::BolgeYaslandirma() {
    // An empty salesman code is bound as NULL, not as an empty string.
    const QVariant kod = m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
    return m_db.query(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"), {{QStringLiteral("PLASIYERKODU"), kod}});
}
