#pragma once
// The lookup dialog ("rehber"): TBaseRehberForm is the dialog and TRehber::RehberCreate the
// one entry point of the screens; what a kind shows and its statement are rehbersorgu.h.

#include "ui/dialogs/rehbersorgu.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <exception>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class ResultSetModel;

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
    // The application's focus news; the destructor ends it, since the children are destroyed
    // (and the focus moves) after this class is gone.
    QMetaObject::Connection m_odakBaglantisi;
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
