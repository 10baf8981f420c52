#pragma once
// The lookup dialog ("rehber") for accounts, items, open baskets, orders, equivalents,
// complements and brands. RehberTanim holds what each kind shows, RehberSorgu builds its
// statement (no widgets), TBaseRehberForm is the dialog and TRehber::RehberCreate the one
// entry point of the screens.

#include "core/db/database.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <exception>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class ResultSetModel;

enum TRehberListType {
    rbCari = 0,
    rbStok,
    rbPlsAcikSepet,
    rbTumAcikSepet,
    rbMusteriAcikSepet,
    rbBekleyenSip,
    rbMusteriSiparis,
    rbMuadil,
    rbTamamlayici,
    rbMusteri,
    rbMarka,
};
inline constexpr int kRehberTurSayisi = int(rbMarka) + 1;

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

    static RehberTanim Al(TRehberListType tur);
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

    // "select f1,f2 from SOURCE where 1=1", one " and dbo.af_EngChange(...) LIKE ..." line
    // per filled search box in column order, the restriction lines, " ORDER BY sort";
    // joined with line breaks.
    QString Metin() const;
    // The condition line of one search text (the text after TurkceCevir, between '%', quoted).
    static QString AramaSatiri(const QString& alan, const QString& metin);

    ResultSet Calistir(Database& db) const { return db.query(Metin()); }

private:
    RehberTanim m_tanim;
    QStringList m_kisitlar;
    QHash<QString, QString> m_aramalar; // lower-case field -> text
};

// The lookup dialog: search boxes on the left, the result grid, "Tamam" and "İptal".
class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    TBaseRehberForm(Database& db, TRehberListType tur, bool zorunlu, const QStringList& kisitlar,
                    QWidget* parent = nullptr);
    ~TBaseRehberForm() override;

    const RehberSorgu& sorgu() const { return m_sorgu; }
    RehberSorgu& sorgu() { return m_sorgu; }
    bool zorunlu() const { return m_zorunlu; }
    // The chosen value; empty until a row is chosen.
    QString Sonuc() const { return m_sonuc; }
    bool acik() const { return m_acik; }
    const ResultSet& kayitlar() const;
    QLineEdit* aramaKutusu(const QString& alan) const;
    QTableView* grid() const { return m_grid; }

    static constexpr int kSolPanel = 178;
    static constexpr int kKutuAraligi = 44;
    static constexpr int kTasarimGenislik = 682;
    static constexpr int kTasarimYukseklik = 440;

    // Where a failing statement goes: the application's error handler installs itself here.
    // Unset, the message is shown with Ui::current().MesajGoster. The dialog stays open. The
    // handler runs inside a Qt slot and must not throw.
    static std::function<void(const std::exception&)> hataIsleyici;

public Q_SLOTS:
    // "Bul": runs the statement of the search boxes; the grid shows the rows and takes the focus.
    void Bul();
    // "Tamam", double-click, Enter in the grid: with rows, takes the returned field of the
    // current row and accepts; otherwise nothing happens.
    bool Sec();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hata(const std::exception& e);
    void odakDegisti(QWidget* now);

    Database& m_db;
    RehberSorgu m_sorgu;
    bool m_zorunlu;
    bool m_acik = false;
    QString m_sonuc;
    QPushButton* m_btnBul = nullptr;
    QPushButton* m_btnEvet = nullptr;
    QPushButton* m_btnHayir = nullptr;
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
    QList<QLineEdit*> m_kutular;
};

namespace TRehber {
// Shows the lookup of the kind (through Ui::current().DialogAc) and returns the chosen value,
// or empty text when nothing was chosen. The restriction lines are appended to the statement
// in order. The compulsory flag is kept on the dialog for the callers that need to know that
// a choice was required; the dialog itself can always be cancelled, and a caller that needs a
// value treats the empty result as "not chosen".
QString RehberCreate(Database& db, TRehberListType kind, bool compulsory, const QStringList& restrictions,
                     QWidget* parent = nullptr);
} // namespace TRehber
