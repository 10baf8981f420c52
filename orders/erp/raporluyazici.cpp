/*
 * Fills an HTML report template from an ERP document that is ready to print, either a sales order
 * or a waybill, and previews it. hazirla builds the Rapor: the title and A4 page, header variables
 * from the document head and its ACIK explanation slots, the totals, and one row map per line
 * carrying the line's net unit price and amount. yazdir prepares that report and shows its preview
 * under m_parent.
 */
#include "orders/erp/raporluyazici.h"

#include "ui/rapor/rapor.h"

#include <QVariantMap>

#include <cmath>
#include <stdexcept>

namespace {

// The line's net unit price: the saved one, or the gross price less its discounts in turn.
double NetFiyat(const NetsisKalem& k) {
    // A saved net price above zero is used as is; otherwise the discounts compound. For example,
    // gross 100 with discounts 10 and 5 gives 100 × 0.90 = 90, then 90 × 0.95 = 85.5, rounded to
    // cents.
    if (k.netFiyat > 0) return k.netFiyat;
    double f = k.brutFiyat;
    for (const double oran : k.iskonto) f *= 1.0 - oran / 100.0;
    return std::round(f * 100.0) / 100.0;
}

} // namespace

std::unique_ptr<Rapor> RaporluBelgeYazici::hazirla(Ui& ui, const ErpBasilacakBelge& belge) {
    const bool siparis = belge.tip == NetsisBelgeTipi::SatisSiparisi;
    auto r = std::make_unique<Rapor>(QStringLiteral(":/orders/erp/raporlar/erpbelgereport.html"), ui);
    r->setBaslik(siparis ? QStringLiteral("Satış Siparişi ") + belge.ust.belgeNo : QStringLiteral("Satış İrsaliyesi ") + belge.ust.belgeNo);
    r->setSayfa(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10});
    r->setDegisken(QStringLiteral("Baslik"), siparis ? QStringLiteral("SATIŞ SİPARİŞİ") : QStringLiteral("SATIŞ İRSALİYESİ"));
    // Only a waybill gets the "Sipariş No" heading; for a sales order it stays empty.
    r->setDegisken(QStringLiteral("SiparisBasligi"), siparis ? QString() : QStringLiteral("Sipariş No"));
    const NetsisBelgeUst& u = belge.ust;
    r->setDegisken(QStringLiteral("BelgeNo"), u.belgeNo);
    r->setDegisken(QStringLiteral("Tarih"), Rapor::tarih(u.tarih));
    r->setDegisken(QStringLiteral("CariKod"), u.cariKodu);
    r->setDegisken(QStringLiteral("CariIsim"), belge.cariIsim);
    r->setDegisken(QStringLiteral("CariAdres"), belge.cariAdres);
    r->setDegisken(QStringLiteral("CariIL"), belge.cariIl);
    r->setDegisken(QStringLiteral("CariILCE"), belge.cariIlce);
    r->setDegisken(QStringLiteral("CariTEL"), belge.cariTelefon);
    r->setDegisken(QStringLiteral("Plasiyer"), u.plasiyerKodu);
    r->setDegisken(QStringLiteral("Referans"), u.aciklama);
    r->setDegisken(QStringLiteral("SevkTipi"), u.ACIK(3));
    r->setDegisken(QStringLiteral("SevkFirma"), u.ACIK(4));
    // Explanations 8, 9 and 10 are joined with no separator, and only the ends are trimmed.
    r->setDegisken(QStringLiteral("Not"), QString(u.ACIK(8) + u.ACIK(9) + u.ACIK(10)).trimmed());
    r->setDegisken(QStringLiteral("Nakliye"), u.ACIK(14));
    r->setDegisken(QStringLiteral("BrutTutar"), Rapor::para(belge.brutTutar));
    r->setDegisken(QStringLiteral("Iskonto"), Rapor::para(belge.iskontoTutari));
    // The subtotal is the grand total less VAT, not the gross less the discount.
    r->setDegisken(QStringLiteral("AraToplam"), Rapor::para(belge.genelToplam - belge.kdvTutari));
    r->setDegisken(QStringLiteral("Kdv"), Rapor::para(belge.kdvTutari));
    r->setDegisken(QStringLiteral("GenelToplam"), Rapor::para(belge.genelToplam));
    QList<QVariantMap> satirlar;
    for (const NetsisKalem& k : belge.kalemler) {
        const double net = NetFiyat(k);
        QVariantMap s;
        s.insert(QStringLiteral("STOK_KODU"), k.stokKodu);
        s.insert(QStringLiteral("MIKTAR"), k.miktar);
        s.insert(QStringLiteral("BRUTFIYAT"), k.brutFiyat);
        // Discount rates at positions 0–2 become ISK1–ISK3.
        for (int i = 0; i < 3; ++i) s.insert(QStringLiteral("ISK%1").arg(i + 1), k.iskonto[size_t(i)]);
        s.insert(QStringLiteral("NETFIYAT"), net);
        // The amount uses the net price rounded to cents. For example, 85.5 × 3 = 256.5.
        s.insert(QStringLiteral("TUTAR"), std::round(net * k.miktar * 100.0) / 100.0);
        s.insert(QStringLiteral("ACIKLAMA"), k.aciklama);
        s.insert(QStringLiteral("SIPARIS"), k.siparisNo);
        satirlar.push_back(s);
    }
    // Only the listed columns get the money format; the others are shown as given.
    r->setSatirlar(QStringLiteral("Kalemler"), satirlar,
                   {{QStringLiteral("BRUTFIYAT"), RaporBicim::Para}, {QStringLiteral("NETFIYAT"), RaporBicim::Para},
                    {QStringLiteral("TUTAR"), RaporBicim::Para}, {QStringLiteral("ISK1"), RaporBicim::Para},
                    {QStringLiteral("ISK2"), RaporBicim::Para}, {QStringLiteral("ISK3"), RaporBicim::Para}});
    return r;
}

void RaporluBelgeYazici::yazdir(const ErpBasilacakBelge& belge) {
    const std::unique_ptr<Rapor> r = hazirla(m_ui, belge);
    // If preparing the report fails, it throws before any preview, and the report is freed as r
    // leaves scope.
    if (!r->hazirla()) throw std::runtime_error("Belge raporu hazırlanamadı");
    r->onizle(m_parent);
}
