#pragma once
// The product search: the filter values of the search panel, the parameters of ap_Liste /
// ap_ListeNew built from them, the criterion test, the no-result message, the search log row
// of TB_ARAMA and the in-memory history of the last 21 filter sets. No widgets here: the
// search page copies its controls into AramaKriterleri and hands them to TArama.

#include "core/db/database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TProgramUser;
class TProperties;
class Ui;

// One item of an image drop-down: the value it feeds and the description it shows.
struct GorselOge {
    QString deger;
    QString aciklama;
};

// The fixed items of cmbDurum, index 0 being the blank item (value " ").
const QList<GorselOge>& StokDurumOgeleri();

// The filter controls of the search panel as the search reads them.
struct AramaKriterleri {
    QString hizliArama;   // edtHizliArama
    QString marka;        // cmbMarka text
    QString aracMarka;    // cmbAracMarka text
    QString aracModel;    // cmbModel text
    // Image drop-downs: selected index (-1 none), the selected item's value and shown text.
    int anaIndex = -1;
    QString anaDeger, anaMetin;     // cmbAna (the blank item: value " ", text " ")
    int alt1Index = -1;
    QString alt1Deger, alt1Metin;   // cmbAlt1
    int alt2Index = -1;
    QString alt2Deger, alt2Metin;   // cmbAlt2
    int durumIndex = -1;            // cmbDurum; its items are StokDurumOgeleri()
    bool kampanya = false;          // chkKmp
    bool yeni = false;              // chkYeni
    bool ldYedek = false;           // chkLDYedek (edition variants)
    QString muadil;                 // edtMuadil
    QString tamamlayici;            // edtTamamlayici
    QString orjinalKodu;            // edtOrjinalKodu (edition variants)
    QString grupKodu;               // edtGrupKodu (edition variants)
};

namespace arama {

inline constexpr int kGecmisBoyu = 21;

// "ap_Liste" in the list view, "ap_ListeNew" in the catalogue view.
QString ProsedurAdi(bool katalog);
// "EXEC <procedure> :METIN,:MARKA,...,:ISPLASIYER".
QString AramaMetni(bool katalog);
// The fourteen parameters of the search statement, the edition's variant applied.
Params AramaParametreleri(const AramaKriterleri& k, const TProgramUser& user, const TProperties& p);
// The criterion test: true when at least one filter is given.
bool KriterVar(const AramaKriterleri& k);
// The message of an empty result; empty when nothing is to be shown.
QString SonucYokMesaji(const AramaKriterleri& k);
// The criteria text of the search log (KISIT1).
QString KriterMetni(const AramaKriterleri& k);
// Hours × 60 + minutes of an "hh:mm:ss" activity time (seconds dropped); 0 when unreadable.
double AktifSureDakika(const QString& hhmmss);
// The log row's user: the salesman's code for a salesman, else the current account.
QString LogKullanici(const TProgramUser& user);

} // namespace arama

// The filters kept by the history, in the order of an entry.
struct AramaGecmisKaydi {
    QString hizliArama;
    bool kampanya = false;
    bool yeni = false;
    int durumIndex = -1;
    QString marka;
    QString aracMarka;
    QString aracModel;
    QString orjinalKodu;
    QString grupKodu;

    static AramaGecmisKaydi from(const AramaKriterleri& k);
    bool operator==(const AramaGecmisKaydi&) const = default;
};

// The last 21 filter sets (entries 0..20, newest at 20) and the cursor of "<".
class AramaGecmisi {
public:
    // Drops entry 0, moves the others down and stores the filters in entry 20.
    void ekle(const AramaGecmisKaydi& kayit);
    // "<": the cursor becomes 20 when it is 0, else one less; returns that entry.
    const AramaGecmisKaydi& onceki();
    void imleciSifirla() { m_imlec = 0; }
    int imlec() const { return m_imlec; }
    const AramaGecmisKaydi& kayit(int i) const { return m_kayitlar[size_t(i)]; }

private:
    std::array<AramaGecmisKaydi, arama::kGecmisBoyu> m_kayitlar{};
    int m_imlec = 0;
};

// The search action without its screen.
class TArama {
public:
    enum class Durum { YetkiYok, KriterYok, Tamam };

    struct Sonuc {
        Durum durum = Durum::KriterYok;
        ResultSet satirlar;                 // the rows read so far: the first screen
        std::unique_ptr<ResultStream> akis; // the rest of the rows; null when all are read
        QString sonucYokMesaji;             // composed when the result is empty (may itself be empty)
    };
    // Rows read before a search returns: the first screen of the grid, with room to spare.
    static constexpr int kIlkSatir = 64;

    TArama(Database& db, TProgramUser& user, const TProperties& p, Ui& ui);

    // The view mode (btnGorunum's tag): false list view, true catalogue view.
    bool katalog = false;
    // Rows read before ara returns (kIlkSatir; tests make it small).
    int ilkSatir = kIlkSatir;
    // Rows the grid shows at once (0: not known). The first read is that screen and one scroll
    // step more, at most ilkSatir: rows no one sees yet are not computed before the first paint.
    int ekranSatiri = 0;
    static constexpr int kEkranPayi = 8;
    // The main window's sign-in record id (LOGINID of the log).
    std::function<qint64()> baglantiId;
    // The main window's activity time "hh:mm:ss".
    std::function<QString()> aktifSure;
    // BaglantiKontrol of the data module; run before the statement unless DravikHost is set.
    std::function<void()> baglantiKontrol;

    // A customer without the search right may not search.
    bool yetkiVar() const;

    // The lists of the filter panel: brands (ap_Marka) and vehicle makes (ap_AracMarka) as
    // texts, the main and sub categories (ap_AnaKategori, ap_AltKategori of the main category's
    // code) as (code, name) pairs, and the models of a vehicle make (ap_AracModel).
    QStringList Markalar();
    QStringList AracMarkalari();
    QList<std::pair<QString, QString>> AnaKategoriler();
    QList<std::pair<QString, QString>> AltKategoriler(const QString& anaKod);
    QStringList AracModelleri(const QString& marka);
    // The product's information text (TBLSTOKBIL) as it is shown, empty without one.
    QString StokBilgisi(const QString& stokKodu);

    // The search: right, criterion, statement, log row and, unless edtMuadil holds a group,
    // the history entry. The statement is streamed: the first ilkSatir rows are read here, the
    // rest is left in Sonuc::akis. The log row needs the number of rows: it is written here
    // when the result ended within the first rows, else by okumaBitti once the rest was read.
    // Messages: the right and the criterion messages are shown here; the no-result message is
    // shown only when mesajGoster is true (the search tab is active). Database errors propagate
    // (the application-wide handler takes them).
    Sonuc ara(const AramaKriterleri& k, bool mesajGoster = true);
    // The reading of the last search's result ended with satirSayisi rows: its log row is
    // written (nothing when it was written already). A result left before its end logs the
    // rows read.
    void okumaBitti(int satirSayisi);
    // Reads the rest of a result into its rows and writes its log row.
    void tamamla(Sonuc& s);

    // The log row of one search.
    void logYaz(const AramaKriterleri& k, int sonucSayisi);

    AramaGecmisi& gecmis() { return m_gecmis; }

private:
    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    AramaGecmisi m_gecmis;
    std::optional<AramaKriterleri> m_logBekliyor; // the search whose log row waits for its count
};
