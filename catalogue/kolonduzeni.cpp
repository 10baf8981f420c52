/*
 * Holds the table of state columns with the controls each one governs, and turns one user's stored
 * states into a visibility map. GetGridValues reads the row with the statement from OkumaMetni,
 * keyed by Anahtar, collects the state of every listed column, and passes them with the settings
 * to Hesapla. Tablo, AnahtarAlan and Anahtar all branch on the same user flag, choosing the
 * customer or the salesman table, key column and key. The dialog's reader and writer address the
 * same row through these helpers.
 */
#include "catalogue/kolonduzeni.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/yazi.h"

namespace {

// Turns a list of UTF-8 literals into a QStringList for the table below.
QStringList S(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l) r << QString::fromUtf8(s);
    return r;
}

} // namespace

// Built once, on the first call. Each entry ties a state column to its dialog row, its caption and
// the controls it shows. kl_TedarikciDurum has no dialog row, and the discount rows have no
// caption. Only kl_stok_durumu and kl_bakiye fill ikinci and ucuncu with extra stock-state
// controls.
const QList<KolonDurumu>& KolonDurumlari() {
    static const QList<KolonDurumu> d = {
        {u8("kl_resim"), u8("st_resim"), u8("Resim"), S({"grdAramaViewResim"}), {}, {}},
        {u8("kl_stok_kodu"), u8("st_stok_kodu"), u8("Stok Kodu"), S({"grdAramaViewstokkodu"}), {}, {}},
        {u8("kl_stok_adi"), u8("st_stok_adi"), u8("Ürün Adı"), S({"grdAramaViewStokAdi"}), {}, {}},
        {u8("kl_marka"), u8("st_Marka"), u8("Marka"), S({"grdAramaViewMarka"}), {}, {}},
        {u8("kl_arac"), u8("st_Arac"), u8("Araç"), S({"grdAramaViewArac"}), {}, {}},
        {u8("kl_TedarikciDurum"), {}, {}, S({"grdAramaViewFabrikaStok", "grdSepetViewFabrikaStok"}), {}, {}},
        {u8("kl_birim"), u8("st_birim"), u8("Birim"), S({"grdAramaViewBirim", "grdv_Spt_birim"}), {}, {}},
        {u8("kl_min_siparisadet"), u8("st_minSipAdet"), u8("Min Sip. Adet"), S({"grdAramaViewMinSipAdet"}), {}, {}},
        {u8("KL_KOLIADEDI"), u8("st_koliadet"), u8("Koli Adet"), S({"grdAramaViewKoliAdet"}), {}, {}},
        {u8("kl_stok_durumu"), u8("st_stok_durumu"), u8("Stok Durumu"), S({"grdAramaViewStokDurumu", "grdv_Spt_stokdurum"}),
         S({"grdAramaViewStokDurumu1", "grdv_Spt_stokdurum1"}), S({"grdAramaViewStokDurumu2", "grdv_Spt_stokdurum2"})},
        {u8("kl_bakiye"), u8("st_bakiye"), u8("Bakiye"), S({"grdAramaViewBakiye", "Grdv_Spt_Bakiye", "grdv_sb_StokBakiye"}),
         S({"grdAramaViewBakiye1", "Grdv_Spt_Bakiye1"}), S({"grdAramaViewBakiye2", "Grdv_Spt_Bakiye2"})},
        {u8("kl_liste_fiyati"), u8("st_liste_fiat"), u8("Liste Fiyatı"), S({"grdAramaViewListeFiyati", "Grdv_Spt_ListeFiyati"}), {}, {}},
        {u8("kl_kampanya_fiyati"), u8("st_kampanya_fiyati"), u8("Kampanya Fiyatı"), S({"grdAramaViewKampanyaFiyati"}), {}, {}},
        {u8("kl_isk1"), u8("st_isk1"), {}, S({"grdAramaViewIsk1", "grdv_Spt_isk1", "lblGenel1", "numGenel1"}), {}, {}},
        {u8("kl_isk2"), u8("st_isk2"), {}, S({"grdAramaViewIsk2", "grdv_spt_isk2", "lblGenel2", "numGenel2"}), {}, {}},
        {u8("kl_isk3"), u8("st_isk3"), {}, S({"grdAramaViewIsk3", "grdv_spt_isk3", "lblGenel3", "numGenel3"}), {}, {}},
        {u8("kl_isk4"), u8("st_isk4"), {}, S({"grdAramaViewIsk4", "grdv_spt_isk4", "lblSatir1", "numSatir1"}), {}, {}},
        {u8("kl_isk5"), u8("st_isk5"), {}, S({"grdAramaViewIsk5", "grdv_spt_isk5", "lblSatir2", "numSatir2"}), {}, {}},
        {u8("kl_isk6"), u8("st_isk6"), {}, S({"grdAramaViewIsk6", "grdv_spt_KmpIsk", "lblSatir3", "numSatir3"}), {}, {}},
        {u8("kl_isk7"), u8("st_isk7"), {}, S({"grdAramaViewIsk7", "grdv_spt_isk7", "lblSatir4", "numSatir4"}), {}, {}},
        {u8("kl_net_maliyet"), u8("st_net_maliyet"), u8("Net Maliyet"), S({"grdAramaViewNetMaliyet", "Grdv_Spt_NetFiyat"}), {}, {}},
        {u8("kl_kdv_dahil_net_maliyet"), u8("st_kdv_dahil_net_maliyet"), u8("KDV Dahil Net Maliyet"),
         S({"grdAramaViewKDVDahilMaliyet", "grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam"}), {}, {}},
        {u8("kl_sizin_fiyatiniz"), u8("st_sizin_fiat"), u8("Sizin Fiyatınız"), S({"grdAramaViewSizinFiat"}), {}, {}},
        {u8("kl_isk_fiat"), u8("st_isk_fiat"), u8("İsk. Fiyat"), S({"grdAramaViewIskFiat"}), {}, {}},
        {u8("kl_muadil"), u8("st_muadil"), u8("Muadil"), S({"grdAramaViewmuadil"}), {}, {}},
        {u8("kl_tamamlayici"), u8("st_tamamlayici"), u8("Tamamlayıcı "), S({"grdAramaViewtamamlayici"}), {}, {}},
        {u8("kl_ureticikodu"), u8("st_ureticikodu"), u8("Üretici Kodu"), S({"grdAramaViewUreticiKodu", "grdv_spt_ureticikodu"}), {}, {}},
        {u8("kl_rafkodu"), u8("st_rafkodu"), u8("Raf Kodu"), S({"grdAramaViewRafKodu", "grdSepetViewRafKodu"}), {}, {}},
        {u8("kl_kampanya"), u8("st_kampanya"), u8("Kampanya"), S({"grdAramaViewKampanya"}), {}, {}},
        {u8("kl_stoknot"), u8("st_stokNot"), u8("Stok Not"), S({"grdAramaViewStokNot"}), {}, {}},
        {u8("kl_dovizfiat"), u8("st_dovizfiat"), u8("Döviz Fiyatı"), S({"grdAramaViewDovizFiat"}), {}, {}},
        {u8("kl_doviztipi"), u8("st_doviztipi"), u8("Döviz Tipi"), S({"grdAramaViewDovizTipi"}), {}, {}},
    };
    return d;
}

namespace kolonduzeni {

GridDuzeni Hesapla(const QHash<QString, int>& durumlar, const QString& baslik, int stokDurum, bool puanUygulamasi,
                   bool puanDeger) {
    GridDuzeni g;
    g.sizinFiatBaslik = baslik;
    QHash<QString, int> kucuk;
    // Keys are lower-cased, so a state read under a different case than the table's alan still
    // matches.
    for (auto it = durumlar.cbegin(); it != durumlar.cend(); ++it) kucuk.insert(it.key().toLower(), it.value());
    for (const KolonDurumu& k : KolonDurumlari()) {
        // A column missing from durumlar counts as 0, and any state other than 0 or 2 shows the
        // controls. For example, state 1 with stokDurum 2 shows kontroller and ikinci but hides
        // ucuncu, while stokDurum 3 shows all three.
        const int durum = kucuk.value(k.alan.toLower(), 0);
        const bool goster = durum != 0 && durum != 2;
        for (const QString& c : k.kontroller) g.gorunur.insert(c, goster);
        for (const QString& c : k.ikinci) g.gorunur.insert(c, goster && stokDurum > 1);
        for (const QString& c : k.ucuncu) g.gorunur.insert(c, goster && stokDurum == 3);
    }
    const auto biri = [&g](std::initializer_list<const char*> adlar) {
        for (const char* a : adlar)
            if (g.gorunur.value(QString::fromUtf8(a))) return true;
        return false;
    };
    // The general discount panels are hidden when none of numGenel1 to numGenel3 is visible.
    // Otherwise gorunur gets no entry for them at all.
    if (!biri({"numGenel1", "numGenel2", "numGenel3"})) {
        g.gorunur.insert(QStringLiteral("pnlGenel1"), false);
        g.gorunur.insert(QStringLiteral("pnlGenel2"), false);
    }
    if (!biri({"numSatir1", "numSatir2", "numSatir3"})) {
        g.gorunur.insert(QStringLiteral("pnlSatir1"), false);
        g.gorunur.insert(QStringLiteral("pnlSatir2"), false);
    }
    // The point columns and the point tab depend only on the settings, not on any state column.
    g.gorunur.insert(QStringLiteral("grdAramaViewPuan"), puanUygulamasi);
    g.gorunur.insert(QStringLiteral("grdAramaViewPuanDeger"), puanDeger);
    g.gorunur.insert(QStringLiteral("tabPuan"), puanUygulamasi);
    return g;
}

static bool plasiyer(const TProgramUser& user) { return user.plasiyer(); }

// Both table names go through sqlTanimlayici with the only two names the branch can produce, since
// the result is spliced into SQL text; AnahtarAlan below does the same for the key column.
QString Tablo(const TProgramUser& user) {
    return sqlTanimlayici(plasiyer(user) ? QStringLiteral("tb_plasiyer") : QStringLiteral("tb_carisabit"),
                          {QStringLiteral("tb_plasiyer"), QStringLiteral("tb_carisabit")});
}
QString AnahtarAlan(const TProgramUser& user) {
    return sqlTanimlayici(plasiyer(user) ? QStringLiteral("plasiyer_giris_kodu") : QStringLiteral("cari_kod"),
                          {QStringLiteral("plasiyer_giris_kodu"), QStringLiteral("cari_kod")});
}
// A salesman's row is keyed by KullaniciKodu, a customer's by CariKodu.
QString Anahtar(const TProgramUser& user) { return plasiyer(user) ? user.KullaniciKodu : user.CariKodu; }

// Selects the caption, the multipliers and every state column, kl_TedarikciDurum included; the
// caller binds the key as :KOD.
QString OkumaMetni(const TProgramUser& user) {
    return QString(QStringLiteral("SELECT kl_baslik,kl_carpan,kl_iskcarpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,"
                                  "kl_TedarikciDurum,kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,"
                                  "kl_ureticikodu,kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,"
                                  "kl_net_maliyet,kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_isk_fiat,kl_muadil,"
                                  "kl_tamamlayici,kl_kampanya_fiyati,kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,"
                                  "KL_KOLIADEDI from ") +
                   Tablo(user) + QStringLiteral(" where ") + AnahtarAlan(user) + QStringLiteral("=:KOD"));
}

} // namespace kolonduzeni

GridDuzeni GetGridValues(Database& db, const TProgramUser& user, const TProperties& p) {
    const ResultSet r = db.query(kolonduzeni::OkumaMetni(user), Params{{QStringLiteral("KOD"), kolonduzeni::Anahtar(user)}});
    QHash<QString, int> durumlar;
    QString baslik;
    // With no row, durumlar and baslik stay empty, so Hesapla reads every state as 0 and hides
    // every listed control.
    if (!r.empty()) {
        const Row row = r.first();
        baslik = row.text(QStringLiteral("kl_baslik"));
        // A state is taken for every table column, including kl_TedarikciDurum, which the dialog
        // never edits.
        for (const KolonDurumu& k : KolonDurumlari()) durumlar.insert(k.alan, int(row.integer(k.alan)));
    }
    return kolonduzeni::Hesapla(durumlar, baslik, p.StokDurum, p.PuanUygulamasi, p.PuanDeger);
}
