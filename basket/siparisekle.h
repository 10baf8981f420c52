#pragma once
// Adding a product to the basket: the questions asked before the add dialog, the dialog's
// starting values, its confirmation checks (quantity, minimum multiple, discount limit, note),
// the package offer, the discount/price pair and the write of the tb_sepet line. No widgets
// here: the add dialog copies its controls into SepetOnayGirdisi and shows what
// SepetDialogBaslangic says.

#include "basket/stokbilgi.h"

#include <QString>

class Database;
class TProgramUser;
class TProperties;
class Ui;

namespace sepet {

inline constexpr double kEnBuyukMiktar = 1000000; // numMiktar takes whole numbers up to this
inline constexpr int kNotUzunlugu = 35;           // sp_not from the dialog

// Quantities as the user reads them: shortest decimal form in the user's number format.
QString MiktarMetni(double miktar);

// Texts shown or asked while adding.
QString EklenmisMesaji(const QString& kayitId, double miktar);
QString BekleyenSiparisSorusu(double miktar);
QString SifirFiyatMesaji();
QString BilgiYokMesaji(const QString& stokKodu);
QString MinimumKatMesaji();
QString IskontoLimitMesaji(int iskontoKisit);
QString KoliSorusu(int koliAdedi, const QString& birim);
QString MiktarSayiDegilMesaji();
QString MiktarKesirliMesaji(const QString& birim);
QString MiktarCokBuyukMesaji();
QString NotUzunMesaji();
QString IskontoAraligiMesaji();
QString OzelFiyatNegatifMesaji();
// The description of a stock status code ("1VAR" -> "Var"); empty for an unknown code.
QString DurumAciklamasi(const QString& kod);

// The quantity box read as a number for a product of this unit: a whole number up to
// kEnBuyukMiktar for every unit, kilograms, litres and metres too. gecerli false: the dialog
// stays open with the focus on the quantity and mesaj shown when not empty (a quantity not
// above 0 shows nothing).
struct MiktarSonucu {
    bool gecerli = false;
    double miktar = 0;
    QString mesaj;
};
MiktarSonucu MiktarOku(const QString& metin, const QString& birim);

// Whole-number ceiling of the quantity is a multiple of the ceiling of the minimum. A minimum
// of 0 or less does not restrict.
bool MinimumKati(double miktar, double minSiparis);
// The package offer is made for this quantity. oneriEsigi above 0 replaces the half-package test
// by quantity >= oneriEsigi.
bool KoliOnerilir(double miktar, int koliAdedi, double oneriEsigi = 0);
// The quantity completed to whole packages.
double KoliyeTamamla(double miktar, int koliAdedi);

// Two decimals, an exact half going to the even neighbour.
double Yuvarla2(double deger);
// The price for an extra discount percent on the net price, and the discount for a price.
double FiyatHesapla(double iskonto, double netFiyat);
double IskontoHesapla(double fiyat, double netFiyat);
// A limited user may not give more extra discount than the product allows.
bool IskontoLimitAsilir(bool cepIskKisit, double iskonto, int iskontoKisit);

} // namespace sepet

// What the add dialog shows when it opens.
struct SepetDialogBaslangic {
    double miktar = 0;
    double cepIsk = 0;
    double fiyat = 0;          // numFiyat from the discount
    QString satirNot;
    double ozelFiyat = 0;
    bool guncelleme = false;   // the product is already in the basket
    QString baslik;            // lblSepet
    QString buton;             // btnSepeteEkle
    QString stokEtiketi;       // lblStok
    bool cepIskGoster = false; // lblCep, numCepIsk, numFiyat, lblFiyat
    bool notGoster = false;    // lblNOT, edtNot
    bool ozelFiyatGoster = false; // lblOzelFiyat, numOzelFıyat
    bool puanGoster = false;
    bool puanDegerGoster = false;
    bool koliGoster = false;   // pnlKoli
    bool resimGoster = false;  // pnlResim
    bool durumYok = false;     // cmbDurum painted red ("5YOK")
};

// What the user entered in the dialog.
struct SepetOnayGirdisi {
    QString miktar;            // numMiktar text
    double cepIsk = 0;         // numCepIsk
    QString satirNot;          // edtNot
    double ozelFiyat = 0;      // numOzelFıyat
    double minSiparis = -1;    // numMinSiparis; below 0: the record's MinSiparis
};

enum class SepetOnaySonucu {
    Yazildi,      // the line is written; the dialog closes
    MiktarOdak,   // the dialog stays open with the focus on the quantity
    AcikKalir,    // the dialog stays open (a message was shown)
};

class TSiparisEkle {
public:
    TSiparisEkle(Database& db, TProgramUser& user, const TProperties& props, Ui& ui, TStokBilgi& bilgi);

    // Before the dialog: reads the product, asks its warning and the pending-order question,
    // refuses a zero list price. False: stop without a dialog.
    bool Baslat(const QString& sStokkodu, const QString& sGonderimYeri);
    // When the dialog opens: looks up the basket line and gives the dialog's values.
    SepetDialogBaslangic Hazirla();
    // The dialog closing with OK: checks, the package offer and the write.
    SepetOnaySonucu Onayla(const SepetOnayGirdisi& girdi);
    // Inserts the line when the product is new in the basket, otherwise updates it.
    void Yaz(double miktar, double cepIsk, const QString& satirNot, double ozelFiyat);

    // The quantity written by the last Onayla (after the package offer).
    double yazilanMiktar() const { return m_yazilanMiktar; }

private:
    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_props;
    Ui& m_ui;
    TStokBilgi& m_bilgi;
    double m_yazilanMiktar = 0;
};
