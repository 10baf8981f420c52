#include "basket/sepeteekle.h"

#include "basket/siparisekle.h"
#include "basket/siparisekledialog.h"
#include "basket/stokbilgi.h"
#include "core/ui.h"

bool SiparisEkleCalistir(Database& db, TProgramUser& user, TProperties& props, Ui& ui, TStokBilgi& bilgi,
                         const AramaKolonBilgisi& kolonlar, const QString& sStokkodu, const QString& sGonderimYeri,
                         QWidget* parent, std::function<void(const QString& kod, const QString& ad)> resimGoster)
{
    TSiparisEkle ekle(db, user, props, ui, bilgi);
    if (!ekle.Baslat(sStokkodu, sGonderimYeri)) return false;

    // Created for this add and freed when it closes.
    TfrmSiparisEkle dialog(ekle, bilgi, user, props, ui, kolonlar, parent);
    dialog.resimGoster = std::move(resimGoster);
    dialog.DegerleriYukle();
    dialog.Hazirla();
    ui.DialogAc(dialog);
    return dialog.yazildi();
}
