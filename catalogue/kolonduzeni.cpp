#include "catalogue/kolonduzeni.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }
QStringList S(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l) r << QString::fromUtf8(s);
    return r;
}

} // namespace

const QList<KolonDurumu>& KolonDurumlari() {
    static const QList<KolonDurumu> d = {
        {L("kl_resim"), L("st_resim"), L("Resim"), S({"grdAramaViewResim"}), {}, {}},
        {L("kl_stok_kodu"), L("st_stok_kodu"), L("Stok Kodu"), S({"grdAramaViewstokkodu"}), {}, {}},
        {L("kl_stok_adi"), L("st_stok_adi"), L("Ürün Adı"), S({"grdAramaViewStokAdi"}), {}, {}},
        {L("kl_marka"), L("st_Marka"), L("Marka"), S({"grdAramaViewMarka"}), {}, {}},
        {L("kl_arac"), L("st_Arac"), L("Araç"), S({"grdAramaViewArac"}), {}, {}},
        {L("kl_TedarikciDurum"), {}, {}, S({"grdAramaViewFabrikaStok", "grdSepetViewFabrikaStok"}), {}, {}},
        {L("kl_birim"), L("st_birim"), L("Birim"), S({"grdAramaViewBirim", "grdv_Spt_birim"}), {}, {}},
        {L("kl_min_siparisadet"), L("st_minSipAdet"), L("Min Sip. Adet"), S({"grdAramaViewMinSipAdet"}), {}, {}},
        {L("KL_KOLIADEDI"), L("st_koliadet"), L("Koli Adet"), S({"grdAramaViewKoliAdet"}), {}, {}},
        {L("kl_stok_durumu"), L("st_stok_durumu"), L("Stok Durumu"), S({"grdAramaViewStokDurumu", "grdv_Spt_stokdurum"}),
         S({"grdAramaViewStokDurumu1", "grdv_Spt_stokdurum1"}), S({"grdAramaViewStokDurumu2", "grdv_Spt_stokdurum2"})},
        {L("kl_bakiye"), L("st_bakiye"), L("Bakiye"), S({"grdAramaViewBakiye", "Grdv_Spt_Bakiye", "grdv_sb_StokBakiye"}),
         S({"grdAramaViewBakiye1", "Grdv_Spt_Bakiye1"}), S({"grdAramaViewBakiye2", "Grdv_Spt_Bakiye2"})},
        {L("kl_liste_fiyati"), L("st_liste_fiat"), L("Liste Fiyatı"), S({"grdAramaViewListeFiyati", "Grdv_Spt_ListeFiyati"}), {}, {}},
        {L("kl_kampanya_fiyati"), L("st_kampanya_fiyati"), L("Kampanya Fiyatı"), S({"grdAramaViewKampanyaFiyati"}), {}, {}},
        {L("kl_isk1"), L("st_isk1"), {}, S({"grdAramaViewIsk1", "grdv_Spt_isk1", "lblGenel1", "numGenel1"}), {}, {}},
        {L("kl_isk2"), L("st_isk2"), {}, S({"grdAramaViewIsk2", "grdv_spt_isk2", "lblGenel2", "numGenel2"}), {}, {}},
        {L("kl_isk3"), L("st_isk3"), {}, S({"grdAramaViewIsk3", "grdv_spt_isk3", "lblGenel3", "numGenel3"}), {}, {}},
        {L("kl_isk4"), L("st_isk4"), {}, S({"grdAramaViewIsk4", "grdv_spt_isk4", "lblSatir1", "numSatir1"}), {}, {}},
        {L("kl_isk5"), L("st_isk5"), {}, S({"grdAramaViewIsk5", "grdv_spt_isk5", "lblSatir2", "numSatir2"}), {}, {}},
        {L("kl_isk6"), L("st_isk6"), {}, S({"grdAramaViewIsk6", "grdv_spt_KmpIsk", "lblSatir3", "numSatir3"}), {}, {}},
        {L("kl_isk7"), L("st_isk7"), {}, S({"grdAramaViewIsk7", "grdv_spt_isk7", "lblSatir4", "numSatir4"}), {}, {}},
        {L("kl_net_maliyet"), L("st_net_maliyet"), L("Net Maliyet"), S({"grdAramaViewNetMaliyet", "Grdv_Spt_NetFiyat"}), {}, {}},
        {L("kl_kdv_dahil_net_maliyet"), L("st_kdv_dahil_net_maliyet"), L("KDV Dahil Net Maliyet"),
         S({"grdAramaViewKDVDahilMaliyet", "grdv_Spt_KDVNetFiyat", "Grdv_Spt_KDVNetToplam"}), {}, {}},
        {L("kl_sizin_fiyatiniz"), L("st_sizin_fiat"), L("Sizin Fiyatınız"), S({"grdAramaViewSizinFiat"}), {}, {}},
        {L("kl_isk_fiat"), L("st_isk_fiat"), L("İsk. Fiyat"), S({"grdAramaViewIskFiat"}), {}, {}},
        {L("kl_muadil"), L("st_muadil"), L("Muadil"), S({"grdAramaViewmuadil"}), {}, {}},
        {L("kl_tamamlayici"), L("st_tamamlayici"), L("Tamamlayıcı "), S({"grdAramaViewtamamlayici"}), {}, {}},
        {L("kl_ureticikodu"), L("st_ureticikodu"), L("Üretici Kodu"), S({"grdAramaViewUreticiKodu", "grdv_spt_ureticikodu"}), {}, {}},
        {L("kl_rafkodu"), L("st_rafkodu"), L("Raf Kodu"), S({"grdAramaViewRafKodu", "grdSepetViewRafKodu"}), {}, {}},
        {L("kl_kampanya"), L("st_kampanya"), L("Kampanya"), S({"grdAramaViewKampanya"}), {}, {}},
        {L("kl_stoknot"), L("st_stokNot"), L("Stok Not"), S({"grdAramaViewStokNot"}), {}, {}},
        {L("kl_dovizfiat"), L("st_dovizfiat"), L("Döviz Fiyatı"), S({"grdAramaViewDovizFiat"}), {}, {}},
        {L("kl_doviztipi"), L("st_doviztipi"), L("Döviz Tipi"), S({"grdAramaViewDovizTipi"}), {}, {}},
    };
    return d;
}

namespace kolonduzeni {

GridDuzeni Hesapla(const QHash<QString, int>& durumlar, const QString& baslik, int stokDurum, bool puanUygulamasi,
                   bool puanDeger) {
    GridDuzeni g;
    g.sizinFiatBaslik = baslik;
    QHash<QString, int> kucuk;
    for (auto it = durumlar.cbegin(); it != durumlar.cend(); ++it) kucuk.insert(it.key().toLower(), it.value());
    for (const KolonDurumu& k : KolonDurumlari()) {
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
    if (!biri({"numGenel1", "numGenel2", "numGenel3"})) {
        g.gorunur.insert(QStringLiteral("pnlGenel1"), false);
        g.gorunur.insert(QStringLiteral("pnlGenel2"), false);
    }
    if (!biri({"numSatir1", "numSatir2", "numSatir3"})) {
        g.gorunur.insert(QStringLiteral("pnlSatir1"), false);
        g.gorunur.insert(QStringLiteral("pnlSatir2"), false);
    }
    g.gorunur.insert(QStringLiteral("grdAramaViewPuan"), puanUygulamasi);
    g.gorunur.insert(QStringLiteral("grdAramaViewPuanDeger"), puanDeger);
    g.gorunur.insert(QStringLiteral("tabPuan"), puanUygulamasi);
    return g;
}

static bool plasiyer(const TProgramUser& user) { return user.Plasiyermi == QLatin1String("E"); }

QString Tablo(const TProgramUser& user) { return plasiyer(user) ? QStringLiteral("tb_plasiyer") : QStringLiteral("tb_carisabit"); }
QString AnahtarAlan(const TProgramUser& user) {
    return plasiyer(user) ? QStringLiteral("plasiyer_giris_kodu") : QStringLiteral("cari_kod");
}
QString Anahtar(const TProgramUser& user) { return plasiyer(user) ? user.KullaniciKodu : user.CariKodu; }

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
    if (!r.empty()) {
        const Row row = r.first();
        baslik = row.text(QStringLiteral("kl_baslik"));
        for (const KolonDurumu& k : KolonDurumlari()) durumlar.insert(k.alan, int(row.integer(k.alan)));
    }
    return kolonduzeni::Hesapla(durumlar, baslik, p.StokDurum, p.PuanUygulamasi, p.PuanDeger);
}
