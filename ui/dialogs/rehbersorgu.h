#pragma once
// What each kind of lookup ("rehber") shows (RehberTanim, registered per kind) and the
// statement of its search boxes and restriction lines (RehberSorgu). No widgets: the dialog is
// rehber.h. The general kinds (accounts, items, brands) are defined here; a subsystem defines
// its own kinds (open baskets, orders, equivalents...) in its own rehberturleri.h with their
// numbers and registers them with RehberTanim::Kaydet.

#include "core/db/database.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The kind of a lookup. Its numbers are fixed, whoever defines them: 0 rbCari, 1 rbStok,
// 2..4 the open-basket kinds (basket), 5..6 the order kinds (orders), 7..8 equivalents and
// complements (catalogue), 9 rbMusteri, 10 rbMarka.
enum TRehberListType : int {
    rbCari = 0,
    rbStok = 1,
    rbMusteri = 9,
    rbMarka = 10,
};

// The Excel number format of amount columns.
inline QString RehberTutarBicimi() { return QStringLiteral("#,##0.00"); }

struct RehberKolon {
    QString alan;   // field name: the select list, the search box and the grid column
    QString baslik; // caption of the grid column and the search box
    int genislik = 80;
    QString bicim;  // Excel number format of amounts ("#,##0.00"); empty: plain
};

// What a lookup kind shows.
struct RehberTanim {
    TRehberListType tur = rbCari;
    QString baslik;       // window title
    QString tablo;        // table or view
    QString donenKolon;   // the field whose value is returned
    QList<RehberKolon> kolonlar;
    QString siralama;     // ORDER BY text; empty: unsorted
    QString ilkOdak;      // field of the search box focused first; empty: none
    int genislik = 682;   // window width

    // The source with its neutral condition: tablo + " where 1=1".
    QString kaynak() const;
    QStringList alanlar() const;

    // What a kind shows; a kind nobody registered raises std::logic_error.
    static RehberTanim Al(TRehberListType tur);
    // Registers a kind (its tur field names it); registering a kind again replaces it.
    static void Kaydet(const RehberTanim& tanim);
    static bool KayitliMi(TRehberListType tur);
    // The registered kinds in their order.
    static QList<TRehberListType> Turler();
    // The columns of the item lookup, which other item-based kinds extend.
    static QList<RehberKolon> StokKolonlari();
};

// Builds the statement of a lookup from the search texts and the restriction lines.
class RehberSorgu {
public:
    explicit RehberSorgu(RehberTanim tanim);

    const RehberTanim& tanim() const { return m_tanim; }

    // Restriction lines (a salesman's account restriction "AND PLASIYER_KODU='P01'"), added
    // in order as they are; empty entries are skipped.
    void KisitEkle(const QString& satir);
    void KisitEkle(const QStringList& satirlar);
    const QStringList& kisitlar() const { return m_kisitlar; }

    // Search text of a field; empty text removes the condition.
    void setArama(const QString& alan, const QString& metin);
    QString arama(const QString& alan) const;
    void aramalariTemizle() { m_aramalar.clear(); }

    // "select f1,f2 from SOURCE where 1=1", one " and dbo.af_EngChange(field,'') LIKE
    // dbo.af_EngChange(:ARAn,'')" line per filled search box in column order (n: the column's
    // index), the restriction lines, " ORDER BY sort"; joined with line breaks. The typed texts
    // are parameters (Parametreler), never part of the text.
    QString Metin() const;
    Params Parametreler() const;
    // The condition line of a search box whose pattern is the parameter named.
    static QString AramaSatiri(const QString& alan, const QString& parametre);
    // The pattern of a typed text: the text after TurkceCevir between '%'.
    static QString AramaDeseni(const QString& metin);

    ResultSet Calistir(Database& db) const { return db.query(Metin(), Parametreler()); }

private:
    RehberTanim m_tanim;
    QStringList m_kisitlar;
    QHash<QString, QString> m_aramalar; // lower-case field -> text
};
