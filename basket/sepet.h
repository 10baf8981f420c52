#pragma once
// The basket of the account being worked for (tabSepet): listing it with ap_Sepet and its
// totals, the attainable totals, marking lines for the order, deleting a line or the basket.
// No widgets: SepetSayfasi wires its controls to this class.

#include "core/db/database.h"

#include <QString>

#include <functional>

class TProgramUser;
class TProperties;
class Ui;

// The amounts of the totals group "Alt Toplamlar" (brut..satirIsk) and of the group
// "Karşılanabilir Toplamlar" (k...).
struct SepetToplamlari {
    double brut = 0;        // numBrutTutar
    double iskonto = 0;     // numIskonto
    double araToplam = 0;   // numAraToplam
    double kdv = 0;         // numKDV
    double genelToplam = 0; // numGenelToplam
    double satirIsk = 0;    // numSatirIskTutar (hidden)
    double kToplam = 0;     // numKToplam
    double kKdv = 0;        // numKKdv
    double kGenelToplam = 0; // numKGenelToplam
};

namespace sepet {

// The outputs of ap_Sepet written into the totals: gross, total discount, line discounts, VAT;
// the subtotal is gross minus discount, the grand total adds the VAT. The attainable totals
// are left as they are.
void CiktilariYaz(SepetToplamlari& t, double brutTutar, double satirIsk, double toplamIsk, double kdv);
// An empty basket: the five totals become 0; the line discounts and the attainable totals keep
// their values.
void BosSepet(SepetToplamlari& t);

// The open basket lines of every account holding a product (ap_StokSepetListesi), for the
// product basket list of the search menu.
ResultSet UrunSepetleri(Database& db, const QString& stokKodu);
} // namespace sepet

class TSepet {
public:
    TSepet(Database& db, TProgramUser& user, const TProperties& p, Ui& ui);

    // Statement texts.
    static QString KarsilanabilirMetni(); // "EXEC ap_SepetKarsilanabilirTutar :CARIKOD,..."
    static QString SatirSilMetni();       // "EXEC ap_SepetDeleteID :KEY"
    static QString SepetSilMetni();       // "EXEC ap_SepetDelete :CARIKOD,..."
    // The sp_onay update; the user-basket condition is the second line.
    static QString OnayMetni(bool kullaniciSepeti);
    // The write of one line's mark, by its key.
    static QString SatirOnayMetni();

    // Lists the basket: every line of the account (tumu) or the user basket, with the totals.
    // The attainable totals are read when the settings show their group.
    void Yenile(bool tumu);
    // Lists again with the last scope.
    void Yenile() { Yenile(m_tumu); }

    const ResultSet& satirlar() const { return m_satirlar; }
    const SepetToplamlari& toplamlar() const { return m_toplamlar; }
    bool acik() const { return m_acik; }
    bool satirVar() const { return m_acik && !m_satirlar.empty(); }
    bool tumu() const { return m_tumu; }
    // Shows the attainable totals group (SEPET_KARSILANABILIR).
    bool karsilanabilirGorunur() const;

    // Marks (onay) or unmarks every listed line of the account; with tumu false only the user
    // basket. Then lists again. Nothing on an empty or closed basket.
    void TumunuIsaretle(bool onay, bool tumu);
    // Writes one line's mark (no listing: the caller lists after its posts).
    void SatirIsaretle(int inckeyno, bool onay);
    // Asks "Satır silinecek eminmisiniz..." and deletes the line; lists again in every case
    // after the attempt, also when the delete fails (the error then goes on to the caller).
    // False when nothing was deleted (empty basket, declined).
    bool SatirSil(int key);
    // Asks "Sepet silinecektir,Eminmisiniz?" and deletes the listed basket (tumu: every line
    // of the account, otherwise the user basket); lists again in every case after the attempt.
    bool SepetSil(bool tumu);

    // Runs after every listing (the page shows the rows and the totals).
    std::function<void()> yenilendi;

private:
    Params girdiler(bool tumu) const;
    template <class F> void sonraYenile(F&& f);

    Database& m_db;
    TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    ResultSet m_satirlar;
    SepetToplamlari m_toplamlar;
    bool m_acik = false;
    bool m_tumu = true;
};
