/*
 * Registers three lookup definitions for open baskets with RehberTanim::Kaydet. Two read
 * vw_pls_aciksepet with the same seven columns and differ in kind, title, widths and window width.
 * The third reads vw_musteri_aciksepet with nine columns. All three return cari_kodu and sort by
 * it.
 */
#include "basket/rehberturleri.h"

namespace {

// The widths pair with the fields by position, so the caller must pass exactly seven, in field
// order. Only TUTAR gets the amount format; the other columns get an empty one.
QList<RehberKolon> plasiyerSepetKolonlari(std::initializer_list<int> widths) {
    const QList<std::pair<QString, QString>> fields = {
        {QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod")},
        {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim")},
        {QStringLiteral("ilce"), QStringLiteral("ilçe")},
        {QStringLiteral("il"), QStringLiteral("İl")},
        {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu")},
        {QStringLiteral("KALEMADET"), QStringLiteral("Adedi")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutarı")},
    };
    QList<RehberKolon> out;
    auto w = widths.begin();
    // For example, the first call gives cari_kodu 100, cari_isim 400 and TUTAR 60.
    for (const auto& [field, caption] : fields)
        out.push_back({field, caption, *w++, field == QLatin1String("TUTAR") ? RehberTutarBicimi() : QString()});
    return out;
}

} // namespace

void basket::rehberTurleriniKaydet() {
    {
        RehberTanim t;
        t.tur = rbPlsAcikSepet;
        t.baslik = QStringLiteral("Plasiyer Açık Sepet Rehberi");
        t.tablo = QStringLiteral("vw_pls_aciksepet");
        t.donenKolon = QStringLiteral("cari_kodu");
        t.kolonlar = plasiyerSepetKolonlari({100, 400, 100, 100, 40, 40, 60});
        t.siralama = QStringLiteral("cari_kodu");
        t.genislik = 1100;
        RehberTanim::Kaydet(t);
    }
    {
        RehberTanim t;
        t.tur = rbTumAcikSepet;
        t.baslik = QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi");
        t.tablo = QStringLiteral("vw_pls_aciksepet");
        t.donenKolon = QStringLiteral("cari_kodu");
        t.kolonlar = plasiyerSepetKolonlari({80, 300, 100, 100, 40, 40, 60});
        t.siralama = QStringLiteral("cari_kodu");
        t.genislik = 950;
        RehberTanim::Kaydet(t);
    }
    {
        RehberTanim t;
        t.tur = rbMusteriAcikSepet;
        t.baslik = QStringLiteral("Tüm Açık Sepet Rehberi");
        t.tablo = QStringLiteral("vw_musteri_aciksepet");
        t.donenKolon = QStringLiteral("cari_kodu");
        // Listed in full because GRUBU and KAYITTARIH sit between Pls Kodu and Adedi, which the
        // shared helper's fixed seven fields cannot express.
        t.kolonlar = {
            {QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), 80, {}},
            {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 300, {}},
            {QStringLiteral("ilce"), QStringLiteral("ilçe"), 100, {}},
            {QStringLiteral("il"), QStringLiteral("İl"), 100, {}},
            {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 60, {}},
            {QStringLiteral("GRUBU"), QStringLiteral("Grup Kodu"), 60, {}},
            {QStringLiteral("KAYITTARIH"), QStringLiteral("Son Ekleme"), 80, {}},
            {QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), 40, {}},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), 70, RehberTutarBicimi()},
        };
        t.siralama = QStringLiteral("cari_kodu");
        t.genislik = 1120;
        RehberTanim::Kaydet(t);
    }
}
