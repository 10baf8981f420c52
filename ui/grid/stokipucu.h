#pragma once
// The coded columns of the search and basket grids: stock status per warehouse, purchase and
// basket history, equivalents, complements, campaign, factory stock, note, list price, and
// their tooltip texts (the cell colours and row styles are ui/grid/urunhucresi.h). Statements run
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
