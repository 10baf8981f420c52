/*
 * Registers two lookup kinds through RehberTanim::Kaydet. rbMuadil lists vw_liste with the
 * standard stock columns plus MUADIL_GRUP and returns the group. rbTamamlayici lists
 * TB_TAMAMLAYICI_URUN by id and description.
 */
#include "catalogue/rehberturleri.h"

void catalogue::rehberTurleriniKaydet() {
    {
        RehberTanim t;
        t.tur = rbMuadil;
        t.baslik = QStringLiteral("Muadil Rehberi");
        t.tablo = QStringLiteral("vw_liste");
        t.donenKolon = QStringLiteral("MUADIL_GRUP");
        t.kolonlar = RehberTanim::StokKolonlari();
        t.kolonlar.push_back({QStringLiteral("MUADIL_GRUP"), QStringLiteral("Muadil Grup"), 80, {}});
        t.siralama = QStringLiteral("MUADIL_GRUP");
        t.ilkOdak = QStringLiteral("stok_adi");
        t.genislik = 800;
        RehberTanim::Kaydet(t);
    }
    {
        RehberTanim t;
        t.tur = rbTamamlayici;
        t.baslik = QStringLiteral("Tamamlayıcı Rehberi");
        t.tablo = QStringLiteral("TB_TAMAMLAYICI_URUN");
        // TfrmTamamlayici::grupRehberi matches this returned id against its rows' keys.
        t.donenKolon = QStringLiteral("TAMAMLAYICI_ID");
        t.kolonlar = {
            {QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("Tamamlayıcı ID"), 100, {}},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Tamamlayıcı Grubu"), 300, {}},
        };
        t.siralama = QStringLiteral("TAMAMLAYICI_ID");
        t.ilkOdak = QStringLiteral("ACIKLAMA");
        t.genislik = 500;
        RehberTanim::Kaydet(t);
    }
}
