/*
 * Builds the printable report of one order: a Rapor on the order template with an A4 portrait
 * page, named variables for the header fields and totals taken from the first header row, and a
 * "Kalemler" row list made from each line. The header row feeds single values, the line rows feed
 * the repeated table, and the caller owns the finished report through the unique_ptr.
 */
#include "orders/siparisraporu.h"

#include "core/db/database.h"
#include "core/session/programuser.h"
#include "ui/rapor/rapor.h"

#include <QLocale>

namespace siparis {

std::unique_ptr<Rapor> SiparisRaporu(const ResultSet& ust, const ResultSet& kalemler, const TProgramUser& user, Ui& ui) {
    auto r = std::make_unique<Rapor>(QLatin1String(kSiparisRaporu), ui);
    r->setSayfa(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10});
    // Set before the header check, so even an order without a header row shows who printed it.
    r->setDegisken(QStringLiteral("Yazdiran"), user.KullaniciKodu);
    if (!ust.empty()) {
        // Only the first header row is read; any further rows are ignored.
        const Row u = ust.first();
        const QString no = u.text(QStringLiteral("siparis_no"));
        r->setBaslik(QStringLiteral("Sipariş ") + no);
        r->setDegisken(QStringLiteral("SiparisNo"), no);
        r->setDegisken(QStringLiteral("CariKodu"), u.text(QStringLiteral("cari_kodu")));
        r->setDegisken(QStringLiteral("CariIsim"), u.text(QStringLiteral("cari_isim")));
        r->setDegisken(QStringLiteral("Tarih"), QLocale(QLocale::Turkish, QLocale::Turkey)
                                                    .toString(u.dateTime(QStringLiteral("tarih")), QStringLiteral("dd.MM.yyyy HH:mm")));
        r->setDegisken(QStringLiteral("PlasiyerKodu"), u.text(QStringLiteral("plasiyer_kodu")));
        r->setDegisken(QStringLiteral("Not"), u.text(QStringLiteral("siparis_not")));
        const QString sevk = u.text(QStringLiteral("SEVKTIPI"));
        // Codes N and A become their long texts; any other value, empty included, is printed as it
        // is.
        r->setDegisken(QStringLiteral("SevkTipi"), sevk == QLatin1String("N")   ? QStringLiteral("NORMAL SEVKİYAT")
                                                   : sevk == QLatin1String("A") ? QStringLiteral("ACİL SEVKİYAT")
                                                                                : sevk);
        r->setDegisken(QStringLiteral("SevkFirma"), u.text(QStringLiteral("SEVKFIRMA")));
        QStringList firma;
        // Address parts are trimmed and blanks dropped before joining, so ADRES1 "Cad. 5", an
        // empty ILCE and IL "Merkez" give "Cad. 5 Merkez" with no double space.
        for (const char* alan : {"ADRES1", "ILCE", "IL"}) {
            const QString s = u.text(QLatin1String(alan)).trimmed();
            if (!s.isEmpty()) firma << s;
        }
        r->setDegisken(QStringLiteral("Firma"), firma.join(u' '));
        r->setDegisken(QStringLiteral("BrutTutar"), Rapor::para(u.number(QStringLiteral("brut_toplam"))));
        r->setDegisken(QStringLiteral("Iskonto"), Rapor::para(u.number(QStringLiteral("iskonto"))));
        r->setDegisken(QStringLiteral("AraToplam"), Rapor::para(u.number(QStringLiteral("aratoplam"))));
        r->setDegisken(QStringLiteral("KDV"), Rapor::para(u.number(QStringLiteral("kdv"))));
        r->setDegisken(QStringLiteral("GenelToplam"), Rapor::para(u.number(QStringLiteral("genel_toplam"))));
    } else {
        // With no header row only the title and Yazdiran are set; the header and total variables
        // stay unset.
        r->setBaslik(QStringLiteral("Sipariş"));
    }

    QList<QVariantMap> satirlar;
    // Each line becomes one map keyed by the column names, text columns as strings and the numeric
    // ones as numbers.
    for (const Row k : kalemler) {
        QVariantMap m;
        for (const char* alan : {"stok_kodu", "stok_adi", "marka"}) m.insert(QLatin1String(alan), k.text(QLatin1String(alan)));
        for (const char* alan : {"SIRA", "miktar", "brutfiyat", "netfiyat", "nettoplam"})
            m.insert(QLatin1String(alan), k.number(QLatin1String(alan)));
        // The general discounts of the order first, then the line's own, as the window's columns.
        QList<double> oranlar;
        // Nine rates in a fixed order, three general then six line rates, are handed to
        // Rapor::oranlar as one ISKONTO value.
        for (const char* alan : {"genel_isk1", "genel_isk2", "genel_isk3", "isk1", "isk2", "isk3", "isk4", "isk5", "isk6"})
            oranlar << k.number(QLatin1String(alan));
        m.insert(QStringLiteral("ISKONTO"), Rapor::oranlar(oranlar));
        satirlar.push_back(m);
    }
    // The format list names the numeric columns: SIRA and miktar as whole numbers, the three price
    // columns as money.
    r->setSatirlar(QStringLiteral("Kalemler"), satirlar,
                   {{QStringLiteral("SIRA"), RaporBicim::Tam},
                    {QStringLiteral("miktar"), RaporBicim::Tam},
                    {QStringLiteral("brutfiyat"), RaporBicim::Para},
                    {QStringLiteral("netfiyat"), RaporBicim::Para},
                    {QStringLiteral("nettoplam"), RaporBicim::Para}});
    return r;
}

} // namespace siparis
