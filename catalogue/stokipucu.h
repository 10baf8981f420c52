#pragma once
// The coded columns of the search and basket grids: stock status per warehouse, purchase and
// basket history, equivalents, complements, campaign, factory stock, note, list price. Their
// tooltip texts, the cell colours of the balance columns and the row styles. Statements run
// for one cell only, when the pointer rests on it.

#include <QColor>
#include <QString>

#include <array>

class Database;
class TProgramUser;
class TProperties;

namespace stokipucu {

// The stock status codes "1VAR".."3TOP" and their icon descriptions ("Var", "Yok", ...);
// empty for an unknown code.
QString DurumAciklamasi(const QString& kod);
// The customer's tooltip of a status code. arayinizMetni is the caption of the main window's
// label lblStokDurumInfoArayiniz ("Arayınız.." as designed). ilkKolon: "3TOP" gives its text
// only in the first status column.
QString DurumMusteriIpucu(const QString& kod, bool ilkKolon = true,
                          const QString& arayinizMetni = QString::fromUtf8("Arayınız.."));
// The codes of the purchase and basket history that have an icon.
const QStringList& GecmisKodlari();
// The history tooltip of a code; N is the quantity in other baskets. Empty for "234" and
// unknown codes.
QString GecmisIpucu(const QString& kod, const QString& digerSepetMiktari);
// True when the history tooltip of the code needs the other-baskets quantity.
bool GecmisMiktarGerekir(const QString& kod);
// Equivalents (search grid follows MuadilVarYok; the basket grid always gives the long texts).
QString MuadilIpucu(int deger, bool muadilVarYok);
QString TamamlayiciIpucu(int deger);
QString KampanyaIpucu(int deger);
// The list price tooltip: the discount chain of oran1..ORAN7 and the two net prices.
QString ListeFiyatIpucu(const std::array<double, 7>& oranlar, double netFiyat, double kdvNetFiyat);
// "###,##0.00" in the default locale.
QString FiyatBicimle(double deger);
// The open order text from the two statements' results (an empty part when no row).
QString AcikSiparisMetni(bool girisVar, const QString& girisTarihi, const QString& girisMiktar, bool cikisVar,
                         const QString& cikisMiktar, bool plasiyer);

// Cell colours of a balance column.
struct HucreRengi {
    QColor zemin;
    QColor yazi;
    bool operator==(const HucreRengi&) const = default;
};
// anaKolon: the main balance column (stok_bakiye); fabrikaStok: TSTOKDURUM.
HucreRengi BakiyeRengi(double bakiye, bool anaKolon, bool fabrikaStok);

// Row style: 0 none, 1..3 the colour styles of RENK1..3, 4 the campaign style. Later rules
// win: campaign when KAMPANYA > 0, then colour style when RENK1 is 1..3.
enum SatirStili { StilYok = 0, StilRenk1 = 1, StilRenk2 = 2, StilRenk3 = 3, StilKampanya = 4 };
SatirStili SatirStiliSec(int kampanya, int renk);
// The background of a row style; invalid for none or a colour style whose setting is empty.
QColor SatirZemini(SatirStili stil, const TProperties& p);

} // namespace stokipucu

// The tooltips that need the database or the session.
class TStokIpucu {
public:
    TStokIpucu(Database& db, const TProgramUser& user, const TProperties& p);

    QString arayinizMetni = QString::fromUtf8("Arayınız..");

    // A status column's tooltip. kolon 0 is the first status column (stok_durum), 1..3 the
    // others. aramaGridi: the search grid (YoldaSiparisMiktari applies there only).
    QString durumIpucu(int kolon, const QString& kod, const QString& stokKodu, bool aramaGridi = true);
    // Incoming and outgoing open orders of the product in the ERP's order lines.
    QString acikSiparisMetni(const QString& stokKodu);
    // History tooltip; reads the other-baskets quantity only when the code needs it.
    QString gecmisIpucu(const QString& kod, const QString& stokKodu);
    // "EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"; "0" without a row.
    QString digerSepetMiktari(const QString& stokKodu);
    // Factory stock: the supplier stock note (search grid: only when the value is 1).
    QString fabrikaIpucu(int deger, const QString& stokKodu, bool aramaGridi = true);
    // Note: the stock information text when the value is 1; errors give no tooltip.
    QString notIpucu(int deger, const QString& stokKodu);

private:
    QString ilkKolon(const QString& sql, const QString& stokKodu, const QString& ikinciAd, const QVariant& ikinci,
                     const QString& bos);

    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
};
