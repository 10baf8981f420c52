// The main window's part in equivalent and complementary products: the equivalents window
// opened from the search and the basket grids with their looks, the complement list of a
// search row, the search page's menu items for both, and the back office's windows for the
// equivalence and complement groups on the "İşlemler" page of sales support.

#include "app/anapencere.h"
#include "basket/sepetsayfasi.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/hareketpencereleri.h"
#include "catalogue/muadil.h"
#include "catalogue/muadilsiparis.h"
#include "catalogue/muadiltanim.h"
#include "core/datamodule.h"
#include "core/ui.h"
#include "core/yazi.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// Hooks the search page's complement request to TamamlayiciPenceresi and puts the two
// group-definition windows on the "İşlemler" tab.
void TfrmListeMain::muadilKur() {
    connect(m_arama, &AramaSayfasi::tamamlayiciIstendi, this, &TfrmListeMain::TamamlayiciPenceresi);

    // The back office's group windows, on the sales-support page's "İşlemler" tab.
    const auto dugme = [this](const char* ad, const char* metin, void (TfrmListeMain::*islem)()) {
        // When islemDugmesi returns no button, nothing is connected, and that definition window
        // has no entry point from this tab.
        if (QPushButton* b = islemDugmesi(ad, metin)) connect(b, &QPushButton::clicked, this, islem);
    };
    dugme("btnMuadil", "Muadil Ürün Tanımlama", &TfrmListeMain::muadilTanimAc);
    dugme("btnTamamlayici", "Tamamlayıcı Ürün Tanımlama", &TfrmListeMain::tamamlayiciTanimAc);
}

// The dialog lives on the stack for this call only. Capturing it by reference in the lambdas holds
// because each connection has dlg as sender, so Qt drops them when dlg is destroyed at the end of
// the function.
void TfrmListeMain::MuadilPenceresi(const QString& muadilKod, const MuadilGorunumu& gorunum) {
    TfrmMuadilSiparis dlg(m_data.dbSirket, m_user, m_p, m_ui, this);
    // Both the group code and the column view are set before DialogAc opens the window.
    dlg.fMuadilID = muadilKod;
    dlg.gorunum = gorunum;
    connect(&dlg, &TfrmMuadilSiparis::resimIstendi, this, [this](const QString& kod, const QString& ad) { ResimGoster(kod, ad); });
    // The movements of the focused product, as from the search grid's menu.
    connect(&dlg, &TfrmMuadilSiparis::stokHareketIstendi, this, [this, &dlg](const QString& kod, const QString& ad) {
        // The two movement requests differ only in the kind passed: Tum for all movements, Cari
        // for the account's own.
        StokHareketGoster(m_data.dbSirket, m_user, m_p, m_ui, TStokHareket::Tur::Tum, kod, ad, &dlg);
    });
    connect(&dlg, &TfrmMuadilSiparis::cariStokHareketIstendi, this, [this, &dlg](const QString& kod, const QString& ad) {
        StokHareketGoster(m_data.dbSirket, m_user, m_p, m_ui, TStokHareket::Tur::Cari, kod, ad, &dlg);
    });
    m_ui.DialogAc(dlg);
}

namespace {

// The captions of the search grid's three balance columns.
void bakiyeBasliklari(const AramaSayfasi& arama, MuadilGorunumu& g) {
    // A column the search model doesn't have gives an empty caption instead of a header lookup
    // with index -1.
    const auto baslik = [&arama](const char* ad) {
        const int c = arama.model()->kolon(u8(ad));
        return c < 0 ? QString() : arama.model()->headerData(c, Qt::Horizontal).toString();
    };
    g.fStokBakiyeCaption = baslik("grdAramaViewBakiye");
    g.fStokBakiye1Caption = baslik("grdAramaViewBakiye1");
    g.fStokBakiye2Caption = baslik("grdAramaViewBakiye2");
}

// A column missing from the model counts as hidden, so the equivalents window leaves it out too.
bool aramaKolonuGorunur(const AramaSayfasi& arama, const char* ad) {
    const int c = arama.model()->kolon(u8(ad));
    return c >= 0 && !arama.grid()->isColumnHidden(c);
}

} // namespace

// Mirrors which stock and balance columns the search grid shows, so the equivalents window shows
// the same set with the same balance captions.
void TfrmListeMain::aramaMuadilleri(const QString& muadilKod) {
    MuadilGorunumu g;
    const auto gorunur = [this](const char* ad) { return aramaKolonuGorunur(*m_arama, ad); };
    g.fStokDurumVisible = gorunur("grdAramaViewStokDurumu");
    g.fStokDurum1Visible = gorunur("grdAramaViewStokDurumu1");
    g.fStokDurum2Visible = gorunur("grdAramaViewStokDurumu2");
    g.fstokDurumFVisible = gorunur("grdAramaViewFabrikaStok");
    g.fStokBakiyeVisible = gorunur("grdAramaViewBakiye");
    g.fStokBakiye1Visible = gorunur("grdAramaViewBakiye1");
    g.fStokBakiye2Visible = gorunur("grdAramaViewBakiye2");
    g.koliAdetVisible = gorunur("grdAramaViewKoliAdet");
    bakiyeBasliklari(*m_arama, g);
    MuadilPenceresi(muadilKod, g);
}

// Stock and balance visibility follows the basket grid's own columns. The box-quantity flag and
// the balance captions still come from the search grid, so both entry points label the balances
// alike.
void TfrmListeMain::sepetMuadilleri(const QString& muadilKod) {
    MuadilGorunumu g;
    const auto gorunur = [this](const char* ad) { return m_sepet->kolonGorunur(u8(ad)); };
    g.fStokDurumVisible = gorunur("grdv_Spt_stokdurum");
    g.fStokDurum1Visible = gorunur("grdv_Spt_stokdurum1");
    g.fStokDurum2Visible = gorunur("grdv_Spt_stokdurum2");
    g.fstokDurumFVisible = gorunur("grdSepetViewFabrikaStok");
    g.fStokBakiyeVisible = gorunur("Grdv_Spt_Bakiye");
    g.fStokBakiye1Visible = gorunur("Grdv_Spt_Bakiye1");
    g.fStokBakiye2Visible = gorunur("Grdv_Spt_Bakiye2");
    g.koliAdetVisible = aramaKolonuGorunur(*m_arama, "grdAramaViewKoliAdet");
    bakiyeBasliklari(*m_arama, g);
    MuadilPenceresi(muadilKod, g);
}

// The dialog's search request goes straight to the search page's tamamlayiciAra, without passing
// through the main window.
void TfrmListeMain::TamamlayiciPenceresi(const QString& stokKodu) {
    TfrmTamamlayiciUrun dlg(m_data.dbSirket, m_user, m_p, m_ui, stokKodu, this);
    connect(&dlg, &TfrmTamamlayiciUrun::aramaIstendi, m_arama, &AramaSayfasi::tamamlayiciAra);
    m_ui.DialogAc(dlg);
}

// Created once with the main window as parent and kept for reuse. Later calls only show it, raise
// it and activate it, so a window already open comes to the front instead of a second copy being
// made.
void TfrmListeMain::muadilTanimAc() {
    if (!m_muadilTanim) m_muadilTanim = new TfrmStokMuadil(m_data.dbSirket, m_ui, this);
    m_muadilTanim->show();
    m_muadilTanim->raise();
    m_muadilTanim->activateWindow();
}

// Same single-instance pattern as the equivalence window, for the complement groups.
void TfrmListeMain::tamamlayiciTanimAc() {
    if (!m_tamamlayiciTanim) m_tamamlayiciTanim = new TfrmTamamlayici(m_data.dbSirket, m_ui, this);
    m_tamamlayiciTanim->show();
    m_tamamlayiciTanim->raise();
    m_tamamlayiciTanim->activateWindow();
}
