#pragma once
// The salesman analyses without widgets. Each analysis is a row of one table (TAnaliz::Tanimlar):
// its page, statement and parameters, filters, grid columns, footer, export item, the detail
// level of a master/detail page and its chart. TAnaliz binds the parameters (the salesman
// filter: the account's salesman, or NULL when it has none), sends nothing on a page whose
// salesman picker is empty, runs a detail only when its master has rows, and tells which
// premium rows open the invoice detail. The chart data are taken from the result the grid shows.

#include "core/db/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class TProgramUser;
class TProperties;
class Ui;

namespace analiz {

// Where a parameter's value comes from.
enum class Kaynak {
    PlasiyerFiltresi, // the session's CariPlasiyerKodu, NULL when empty
    SeciliPlasiyer,   // the page's salesman picker
    Bas,              // the first date or month of the page's filter
    Bit,              // the last one
    CariKodu,         // the session's current account
    Firma,            // the company brand setting FCompanyBr
};

// The filter boxes of a page.
enum class Filtre { Yok, Tarih, Ay };

// The chart beside a page's grid.
enum class Grafik { Yok, AylikTutar, MarkaPayi, TahsilatOrani };

// Which rows of a premium grid open the invoice detail on a double click.
enum class CiftTik { Yok, SatisPrim, FaturaHareketi };

struct Kolon {
    const char* alan;
    const char* baslik;
    const char* bicim = ""; // Excel number format
    int genislik = 0;       // pixels; 0: the grid's own
};

struct AltBilgi {
    const char* alan;
    bool adet = false; // count instead of sum
    const char* bicim = "#,###.##";
    const char* metin = ""; // text before the value
};

struct Parametre {
    const char* ad;
    Kaynak kaynak;
};

struct Tanim {
    const char* sayfa;  // page objectName
    const char* baslik; // page caption
    const char* metin;  // statement
    std::vector<Parametre> parametreler;
    Filtre filtre = Filtre::Yok;
    const char* basAdi = ""; // the filter boxes
    const char* bitAdi = "";
    bool bugun = false;              // date boxes start at today (else 1 January and 31 December)
    const char* plasiyerSecici = ""; // the salesman picker, empty when the page has none
    const char* dugme;               // "Getir" (or "Yenile")
    const char* dugmeMetni = "Getir";
    const char* grid;     // the grid (export target)
    const char* gridView; // its view
    std::vector<Kolon> kolonlar;
    std::vector<AltBilgi> altBilgi;
    const char* popup = "";
    const char* excel = ""; // the popup's "Excel'e Aktar" item
    bool dosyaSor = false;  // the export asks for an .xls file itself and writes the focused view
    // Master/detail: the detail statement (same parameters), the key linking both levels, the
    // detail view and its columns.
    const char* detayMetni = "";
    const char* anahtar = "";
    const char* detayView = "";
    std::vector<Kolon> detayKolonlari;
    int zamanAsimi = 0;   // seconds; 0: the connection's
    bool bekleme = false; // the wait window while it runs
    Grafik grafik = Grafik::Yok;
    CiftTik ciftTik = CiftTik::Yok;

    bool detayli() const { return *detayMetni != 0; }
    bool plasiyerSecimli() const { return *plasiyerSecici != 0; }
};

// Every analysis, in the order the pages are placed.
const std::vector<Tanim>& Tanimlar();
// An analysis by its page; nullptr when there is none.
const Tanim* TanimBul(const QString& sayfa);

// The month names of the month pickers, values 1 to 12.
QStringList AyAdlari();

// What a cell shows instead of its stored code (SEVKTIPI, ISLEM); empty when shown as stored.
QString GorunenMetin(const QString& alan, const QString& deger);

// The values chosen on a page.
struct Secim {
    QVariant plasiyer; // the picked salesman; invalid when none is picked
    QVariant bas;      // QDate or month (int)
    QVariant bit;
};

struct Sonuc {
    bool gonderildi = false; // false: nothing was sent (no salesman picked)
    ResultSet ana;
    ResultSet detay; // empty (no columns) when the detail was not read
};

// One slice or bar of a chart.
struct Dilim {
    QString etiket;
    double deger = 0;
};

// The chart of a page from the rows its grid shows.
QList<Dilim> GrafikVerisi(const ResultSet& rows, Grafik grafik);

// A premium row opens the invoice detail on a double click (tipi: TIPI, hareketTuru: HAREKET_TURU).
bool FaturaAcilir(CiftTik kural, const QString& tipi, const QString& hareketTuru);

} // namespace analiz

class TAnaliz {
public:
    TAnaliz(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui);

    // The salesman filter: the account's salesman, NULL when it has none.
    QVariant PlasiyerFiltresi() const;
    // The parameters of the analysis for the choices; nullopt when nothing may be sent (a
    // salesman picker with no salesman).
    std::optional<Params> Parametreler(const analiz::Tanim& t, const analiz::Secim& s) const;
    // Runs the analysis: the master, then the detail when the master has rows.
    analiz::Sonuc Calistir(const analiz::Tanim& t, const analiz::Secim& s);
    // The salesman pickers' list: "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT ...".
    ResultSet Plasiyerler();

    static const QString kPlasiyerMetni;

private:
    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
};
