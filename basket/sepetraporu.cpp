/*
 * Fills a Rapor from the basket's currently listed lines and its totals. Header variables describe
 * the account, the scope, the time and the user who prints. Each line becomes a map of text,
 * number, discount and mark fields, and the totals come from TSepet's own figures. The caller owns
 * the returned report and previews or prints it.
 */
#include "basket/sepetraporu.h"

#include "basket/sepet.h"
#include "core/session/programuser.h"
#include "ui/rapor/rapor.h"

#include <QLocale>

namespace sepet {

std::unique_ptr<Rapor> SepetRaporu(const TSepet& sepet, const TProgramUser& user, Ui& ui, const QDateTime& zaman) {
    auto r = std::make_unique<Rapor>(QLatin1String(kSepetRaporu), ui);
    r->setBaslik(QStringLiteral("Sepet ") + user.CariKodu);
    r->setSayfa(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10});
    // The date always uses the Turkish locale in day.month.year hour:minute form, whatever the
    // program's locale is.
    r->setDegisken(QStringLiteral("Tarih"), QLocale(QLocale::Turkish, QLocale::Turkey).toString(zaman, QStringLiteral("dd.MM.yyyy HH:mm")));
    r->setDegisken(QStringLiteral("CariKodu"), user.CariKodu);
    r->setDegisken(QStringLiteral("CariIsim"), user.Cariisim);
    r->setDegisken(QStringLiteral("Kapsam"), sepet.tumu() ? QStringLiteral("Tüm Sepet") : QStringLiteral("Kullanıcı Sepeti"));
    r->setDegisken(QStringLiteral("Yazdiran"), user.KullaniciKodu);

    QList<QVariantMap> satirlar;
    // A basket that is not open gives no lines, so SatirSayisi is 0, while the totals are still
    // read.
    if (sepet.acik()) {
        for (const Row s : sepet.satirlar()) {
            QVariantMap m;
            for (const char* alan : {"stok_kodu", "STOK_ADI", "marka"}) m.insert(QLatin1String(alan), s.text(QLatin1String(alan)));
            for (const char* alan : {"miktar", "Liste_fiat", "NETMALIYET", "NETTOPLAM"})
                m.insert(QLatin1String(alan), s.number(QLatin1String(alan)));
            QList<double> oranlar;
            // The seven discount rates are passed in order, ORAN1 first, and Rapor::oranlar joins
            // them into one ISKONTO field.
            for (int i = 1; i <= 7; ++i) oranlar << s.number(QStringLiteral("ORAN") + QString::number(i));
            m.insert(QStringLiteral("ISKONTO"), Rapor::oranlar(oranlar));
            // The totals below are those of the marked lines.
            m.insert(QStringLiteral("ONAY"), s.integer(QStringLiteral("sp_onay")) == 1 ? QStringLiteral("✓") : QString());
            satirlar.push_back(m);
        }
    }
    r->setDegisken(QStringLiteral("SatirSayisi"), QString::number(satirlar.size()));
    // Only the four numeric columns get a format: the quantity as a whole number and the others as
    // money.
    r->setSatirlar(QStringLiteral("Satirlar"), satirlar,
                   {{QStringLiteral("miktar"), RaporBicim::Tam},
                    {QStringLiteral("Liste_fiat"), RaporBicim::Para},
                    {QStringLiteral("NETMALIYET"), RaporBicim::Para},
                    {QStringLiteral("NETTOPLAM"), RaporBicim::Para}});

    const SepetToplamlari& t = sepet.toplamlar();
    r->setDegisken(QStringLiteral("BrutTutar"), Rapor::para(t.brut));
    r->setDegisken(QStringLiteral("Iskonto"), Rapor::para(t.iskonto));
    r->setDegisken(QStringLiteral("AraToplam"), Rapor::para(t.araToplam));
    r->setDegisken(QStringLiteral("KDV"), Rapor::para(t.kdv));
    r->setDegisken(QStringLiteral("GenelToplam"), Rapor::para(t.genelToplam));
    return r;
}

} // namespace sepet
