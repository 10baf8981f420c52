/*
 * Reads, for one stock code and account, three things: the product's price and stock row from
 * ap_StokBilgiGetir, the account's basket line from tb_sepet, and the quantity still open in
 * earlier orders from ap_BekleyenSiparisMiktar. Each call uses only the first row returned.
 * StokKodu, and for the announcement GonderimYeri, must be set before the calls.
 */
#include "basket/stokbilgi.h"

#include "basket/siparisekle.h"
#include "core/db/database.h"
#include "core/session/programuser.h"
#include "core/ui.h"

QString TStokBilgi::BilgiGetirMetni() { return QStringLiteral("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD"); }

QString TStokBilgi::SepetKontrolMetni()
{
    return QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
                          "and cari_kodu=:cari_kodu");
}

QString TStokBilgi::SiparisKontrolMetni() { return QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"); }

bool TStokBilgi::BilgiGetir(Database& db, const TProgramUser& user)
{
    const ResultSet rs = db.query(BilgiGetirMetni(), {{QStringLiteral("STOK_KODU"), StokKodu},
                                                      {QStringLiteral("CARIKOD"), user.CariKodu}});
    // With an empty result nothing is assigned, so the fields keep the previous product's values.
    if (rs.empty()) return false;
    const Row r = rs.first();
    StokAdi = r.text(QStringLiteral("STOK_ADI"));
    ListeFiat = r.number(QStringLiteral("LISTE_FIAT"));
    NetFiat = r.number(QStringLiteral("NETMALIYET"));
    KdvliNetFiyat = r.number(QStringLiteral("KDVNETMALIYET"));
    StokDurum = r.text(QStringLiteral("STOK_DURUM"));
    StokDurum1 = r.text(QStringLiteral("STOK_DURUM1"));
    StokDurum2 = r.text(QStringLiteral("STOK_DURUM2"));
    // Integer columns are narrowed to int.
    FabrikaDurum = int(r.integer(QStringLiteral("TSTOKDURUM")));
    MinSiparis = int(r.integer(QStringLiteral("BR1_PAYDA")));
    Image = int(r.integer(QStringLiteral("IMG")));
    KoliAdedi = int(r.integer(QStringLiteral("BR2_PAYDA")));
    Birim = r.text(QStringLiteral("OLCU_BR1"));
    IskontoKisit = int(r.integer(QStringLiteral("KISIT")));
    Uyari = r.text(QStringLiteral("UYARI"));
    return true;
}

void TStokBilgi::SepetKotrol(Database& db, const TProgramUser& user, Ui& ui)
{
    const ResultSet rs = db.query(SepetKontrolMetni(), {{QStringLiteral("stok_kodu"), StokKodu},
                                                        {QStringLiteral("cari_kodu"), user.CariKodu}});
    // With no line, the line fields are reset so a new line starts with zero quantity, no
    // discount, no special price and an empty note; KayitNumarasi is left as it was.
    if (rs.empty()) {
        Yeni = true;
        SiparisMiktar = 0;
        CepIsk = 0;
        OzelFiyat = 0;
        SatirNot.clear();
        return;
    }
    const Row r = rs.first();
    Yeni = false;
    // The comparison is exact and case-sensitive; "sepet" or any other value shows nothing. The
    // message is shown before the line's fields are copied.
    if (GonderimYeri == QLatin1String("liste"))
        ui.MesajGoster(sepet::EklenmisMesaji(r.text(QStringLiteral("kayit_id")), r.number(QStringLiteral("miktar"))), Ui::Dikkat);
    SiparisMiktar = r.number(QStringLiteral("miktar"));
    CepIsk = r.number(QStringLiteral("cep_isk"));
    KayitNumarasi = int(r.integer(QStringLiteral("inckeyno")));
    SatirNot = r.text(QStringLiteral("sp_not"));
    OzelFiyat = r.number(QStringLiteral("OZELFIYAT"));
}

double TStokBilgi::SiparisKontrol(Database& db, const QString& sCariKod) const
{
    const ResultSet rs = db.query(SiparisKontrolMetni(), {{QStringLiteral("STOKKODU"), StokKodu},
                                                          {QStringLiteral("CARIKODU"), sCariKod}});
    if (rs.empty()) return 0;
    // The first column of the first row, whatever its name.
    return rs.row(0).number(0);
}
