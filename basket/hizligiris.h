#pragma once
// Quick entry into the basket from a list of part numbers: the lines of the clipboard, an Excel
// workbook or a .csv file (first column the code, second the quantity), matched to products
// with the catalogue's search rules (ap_HizliGirisBul: Turkish letters, separators, the
// keyword corrections), duplicates merged, fixed by the user in the preview and put into the
// basket line by line through the rules of the add (TSiparisEkle): each rule's question is
// asked once for the whole list. No widgets here: TfrmHizliGiris shows and edits the lines.

#include "core/xlsxtablo.h"

#include <QList>
#include <QString>
#include <QStringList>

class Database;
class TProgramUser;
class TProperties;
class Ui;

namespace hizli {

// A line as it was read: the code, the quantity (0 with miktarHatali when it could not be
// read) and its line number in the source (1-based).
struct GirdiSatiri {
    QString kod;
    double miktar = 1;
    bool miktarHatali = false;
    int kaynak = 0;
};

// The lines of a table: empty codes are dropped, a missing quantity is 1, and the first row is
// a header when its quantity is given and is not a number. ondalikNokta: the quantities are
// written with "." as the decimal point (an Excel workbook's numbers); otherwise they are read
// in the Turkish way ("1.250,5") first.
QList<GirdiSatiri> satirlariAyir(const tablo::Satirlar& tablo, bool ondalikNokta);
// A quantity as text, read as satirlariAyir reads it; false when it is no number.
bool miktarOku(const QString& metin, bool ondalikNokta, double& miktar);
// The key that merges typed codes before they are matched: upper case, Turkish letters as
// Latin ones, without spaces, dots and dashes.
QString kodAnahtari(const QString& kod);

} // namespace hizli

// A product a code matched, with the account's price and stock status.
struct HizliAday {
    QString stokKodu, stokAdi, marka;
    int alan = 0; // 1 stock code, 2 maker code, 3 OEM number
    double listeFiat = 0, netFiat = 0, kdvliNetFiyat = 0;
    QString stokDurum;
    int minSiparis = 1, koliAdedi = 1;
    QString birim;
};

enum class HizliDurum { Bulundu, Birden, Bulunamadi };

struct HizliSatir {
    QString kod; // as typed (or as corrected by the user)
    double miktar = 1;
    bool miktarHatali = false;
    QList<int> kaynaklar;     // the source lines merged into this one
    QList<HizliAday> adaylar; // the matched products
    int secilen = -1;         // the chosen product; -1 none yet
    QString sorun;            // why the last "Sepete Ekle" left it out

    HizliDurum durum() const;
    const HizliAday* urun() const;
    bool birlesti() const { return kaynaklar.size() > 1; }
    // "Bulundu", "Birden fazla eşleşme (3)", "Bulunamadı", "Birleştirildi (2 satır)".
    QString durumMetni() const;
};

class THizliGiris {
public:
    THizliGiris(Database& db, TProgramUser& user, const TProperties& props, Ui& ui);

    // Reads the lines, merges duplicates and matches them. False (with a message) when the
    // table holds no code.
    bool yukle(const tablo::Satirlar& tablo, bool ondalikNokta);
    bool yukle(const QList<hizli::GirdiSatiri>& girdi);

    const QList<HizliSatir>& satirlar() const { return m_satirlar; }
    int sayi(HizliDurum d) const;

    // The user's fixes in the preview; each merges the lines that now name the same product.
    void kodDegistir(int satir, const QString& kod);
    void adaySec(int satir, int aday);
    void miktarDegistir(int satir, double miktar);
    void satirSil(int satir);

    // "Sepete Ekle": the rules of the add for the whole list, each question asked once; the
    // lines written leave the list, the others stay with their reason in sorun. A line that
    // fails does not stop the others. iptal: the user chose not to go on (nothing written).
    struct Sonuc {
        int yazilan = 0;
        bool iptal = false;
        QStringList sorunlar;
    };
    Sonuc SepeteEkle();

    // "EXEC ap_HizliGirisBul :KODLAR,:CARIKOD".
    static QString BulMetni();

private:
    void eslestir(const QList<int>& satirlar);
    void birlestir();

    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_props;
    Ui& m_ui;
    QList<HizliSatir> m_satirlar;
};
