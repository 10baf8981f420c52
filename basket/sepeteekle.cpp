/*
 * Opens the add-to-basket dialog for one product and maps the search grid's column layout onto
 * that dialog's price and warehouse fields. SiparisEkleCalistir lets TSiparisEkle prepare the add,
 * then builds TfrmSiparisEkle around that same object, shows it through Ui and reports whether a
 * line was written. SiparisEkleKolonlariniHesapla is a plain lookup over AramaKolonBilgisi.
 */
#include "basket/sepeteekle.h"

#include "basket/siparisekle.h"
#include "basket/siparisekledialog.h"
#include "basket/stokbilgi.h"
#include "core/ui.h"

bool SiparisEkleCalistir(Database& db, TProgramUser& user, const TProperties& props, Ui& ui, TStokBilgi& bilgi,
                         const AramaKolonBilgisi& kolonlar, const QString& sStokkodu, const QString& sGonderimYeri,
                         QWidget* parent, std::function<void(const QString& kod, const QString& ad)> resimGoster)
{
    TSiparisEkle ekle(db, user, props, ui, bilgi);
    // When Baslat refuses the product, no dialog is built and the caller gets false, the same as
    // when nothing was written.
    if (!ekle.Baslat(sStokkodu, sGonderimYeri)) return false;

    // Created for this add and freed when it closes.
    TfrmSiparisEkle dialog(ekle, bilgi, user, props, ui, kolonlar, parent);
    dialog.resimGoster = std::move(resimGoster);
    // The values are loaded before Hazirla prepares the controls, and both run before the dialog
    // is shown.
    dialog.DegerleriYukle();
    dialog.Hazirla();
    ui.DialogAc(dialog);
    return dialog.yazildi();
}

SiparisEkleKolonlari SiparisEkleKolonlariniHesapla(const AramaKolonBilgisi& k, bool fabrikaVar) {
    const auto ad = [](const char* kolon) { return QString::fromLatin1(kolon); };
    SiparisEkleKolonlari s;
    s.listeFiyati = k.Gorunur(ad("grdAramaViewListeFiyati"));
    s.netFiyat = k.Gorunur(ad("grdAramaViewNetMaliyet"));
    s.kdvliNetFiyat = k.Gorunur(ad("grdAramaViewKDVDahilMaliyet"));
    // A warehouse field shows when either its status column or its balance column is visible.
    s.depo1 = k.Gorunur(ad("grdAramaViewStokDurumu1")) || k.Gorunur(ad("grdAramaViewBakiye1"));
    s.depo2 = k.Gorunur(ad("grdAramaViewStokDurumu2")) || k.Gorunur(ad("grdAramaViewBakiye2"));
    s.depoBaslik = k.Baslik(ad("grdAramaViewStokDurumu"));
    s.depo1Baslik = k.Baslik(ad("grdAramaViewStokDurumu1"));
    s.depo2Baslik = k.Baslik(ad("grdAramaViewStokDurumu2"));
    // The factory's stock shows only when it has some and the search grid shows that column.
    s.fabrika = fabrikaVar && k.Gorunur(ad("grdAramaViewFabrikaStok"));
    if (fabrikaVar) s.fabrikaBaslik = k.Baslik(ad("grdAramaViewFabrikaStok"));
    return s;
}
