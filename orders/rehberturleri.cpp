/*
 * Fills one RehberTanim for each of the two order lookup kinds and registers it. The two kinds
 * differ in view, returned column, field names and initial focus.
 */
#include "orders/rehberturleri.h"

void orders::rehberTurleriniKaydet() {
    {
        RehberTanim t;
        t.tur = rbBekleyenSip;
        t.baslik = QStringLiteral("Bekleyen Sipariş Rehberi");
        t.tablo = QStringLiteral("VW_SIPARIS_TESLIM");
        t.donenKolon = QStringLiteral("sipno");
        // Each column holds a field, a header, a width and an empty last member. donenKolon and
        // ilkOdak name fields of this list with the same letter case.
        t.kolonlar = {
            {QStringLiteral("sipno"), QStringLiteral("Sipariş No"), 120, {}},
            {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 100, {}},
            {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220, {}},
            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 100, {}},
        };
        t.siralama = QStringLiteral("TARIH DESC");
        t.ilkOdak = QStringLiteral("Tarih");
        t.genislik = 700;
        RehberTanim::Kaydet(t);
    }
    {
        RehberTanim t;
        t.tur = rbMusteriSiparis;
        t.baslik = QStringLiteral("Müşteri Sipariş Rehberi");
        t.tablo = QStringLiteral("VW_MUSTERI_SIPARIS");
        t.donenKolon = QStringLiteral("FATIRS_NO");
        // Same shape as the lookup above, but over VW_MUSTERI_SIPARIS. Its fields are written in
        // upper case, and donenKolon and ilkOdak follow that case.
        t.kolonlar = {
            {QStringLiteral("FATIRS_NO"), QStringLiteral("Sipariş No"), 120, {}},
            {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 100, {}},
            {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220, {}},
            {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 100, {}},
        };
        t.siralama = QStringLiteral("TARIH DESC");
        t.ilkOdak = QStringLiteral("TARIH");
        t.genislik = 700;
        RehberTanim::Kaydet(t);
    }
}
