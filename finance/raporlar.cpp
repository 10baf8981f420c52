/*
 * Builds the finance forms for printing and preview, and the e-document viewer's address. A fixed
 * table maps each form name to its template resource, title, data-section name and page margins.
 * Hazirla looks the name up, creates a Rapor from the template, sets the page, copies the text
 * variables and hands over the rows with the field formats from Bicimler. Goster is Hazirla
 * followed by a preview, after which the report is released. EBelgeAdresi builds the viewer query
 * from the properties and the document's identifiers.
 */
#include "finance/raporlar.h"

#include "core/properties.h"
#include "ui/rapor/rapor.h"

#include <QLocale>
#include <QUrlQuery>

namespace raporlar {

namespace {

// ad is the name callers pass; bolum is the data section that receives the rows.
struct Form {
    const char* ad;
    const char* sablon;
    const char* baslik;
    const char* bolum;
    QMarginsF kenar; // mm: left, top, right, bottom
};

// The finance forms: A4 portrait each; the statement has margins at the right and the bottom
// only, the aging on every side.
const Form kFormlar[] = {
    {"CariHareketReport", ":/finance/raporlar/carihareketreport.html", "Cari Hesap Dökümü", "frxCariHareket", {0, 0, 10, 10}},
    {"YaslandirmaReport", ":/finance/raporlar/yaslandirmareport.html", "Yaşlandırma", "frxYaslandirma", {10, 10, 10, 10}},
    {"FaturaReport", ":/finance/raporlar/faturareport.html", "Fatura", "frxFatura", {10, 10, 10, 10}},
};

// A linear, case-sensitive search over the three entries; an unknown name gives nullptr, which
// Hazirla treats as a raw template.
const Form* FormBul(const QString& ad) {
    for (const Form& f : kFormlar)
        if (ad == QLatin1String(f.ad)) return &f;
    return nullptr;
}

// How the fields of the forms' rows print.
RaporBicimleri Bicimler() {
    RaporBicimleri b;
    // A field that is in none of these lists is left to Rapor's default printing.
    for (const char* k : {"TARIH", "VADE_TARIHI", "VADE"}) b.insert(QLatin1String(k), RaporBicim::Tarih);
    for (const char* k : {"BORC", "ALACAK", "BAKIYE", "TUTAR", "TOPLAM", "STHAR_BF", "BRUT_TUTAR", "ISK1", "STHAR_SATISK2",
                          "STRA_SATISK3", "STRA_SATISK4"})
        b.insert(QLatin1String(k), RaporBicim::Para);
    b.insert(QStringLiteral("GUN"), RaporBicim::Tam);
    return b;
}

} // namespace

QString Tarih(const QVariant& value) { return Rapor::tarih(value); }

QUrl EBelgeAdresi(const TProperties& p, const QString& uuid, const QString& tip) {
    QString taban = p.EBelgeAdresi;
    while (taban.endsWith(u'/')) taban.chop(1);
    QUrl adres(taban + QStringLiteral("/home/index"));
    // The values come from the database: encoded, so they stay the values of their keys.
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("MusteriId"), QString::fromLatin1(QUrl::toPercentEncoding(p.MusteriID)));
    q.addQueryItem(QStringLiteral("uuid"), QString::fromLatin1(QUrl::toPercentEncoding(uuid)));
    q.addQueryItem(QStringLiteral("Tip"), QString::fromLatin1(QUrl::toPercentEncoding(tip)));
    adres.setQuery(q);
    return adres;
}

std::unique_ptr<Rapor> Hazirla(Ui& ui, const QString& form, const RaporVerisi& veri) {
    const Form* f = FormBul(form);
    // Without a table entry, the name itself is used as the template path, the title and page stay
    // at Rapor's defaults, and the rows go to a section called "Satirlar".
    auto r = std::make_unique<Rapor>(f ? QLatin1String(f->sablon) : form, ui);
    if (f) {
        r->setBaslik(QString::fromUtf8(f->baslik));
        r->setSayfa(QPageSize::A4, QPageLayout::Portrait, f->kenar);
    }
    for (auto it = veri.degiskenler.cbegin(); it != veri.degiskenler.cend(); ++it) r->setDegisken(it.key(), it.value());
    r->setSatirlar(f ? QLatin1String(f->bolum) : QStringLiteral("Satirlar"), veri.satirlar, Bicimler());
    return r;
}

void Goster(Ui& ui, const QString& form, const RaporVerisi& veri, QWidget* parent) {
    // The report is owned here and is destroyed as soon as onizle returns.
    const std::unique_ptr<Rapor> r = Hazirla(ui, form, veri);
    r->onizle(parent);
}

} // namespace raporlar
