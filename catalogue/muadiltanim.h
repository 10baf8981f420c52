#pragma once
// The back office's windows for the equivalence and complement groups: TfrmStokMuadil
// ("Muadil Stok Tanımlama") finds products and makes the selected ones one equivalence group
// or takes them out of their groups; TfrmTamamlayici ("Tamamlayıcı Grup Stok Tanımlama")
// keeps the complement groups and their members. Both are modeless and free themselves when
// closed. The decisions live in TStokMuadil and TTamamlayiciTanim.

#include "catalogue/muadil.h"
#include "ui/dialogs/rehbersorgu.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class ResultSetModel;

class TfrmStokMuadil : public QDialog {
    Q_OBJECT
public:
    TfrmStokMuadil(Database& db, Ui& ui, QWidget* parent = nullptr);

    // "Bul": ap_HizliStok with the three filters.
    void bul();
    // The context menu's operations over the selected rows.
    void muadilYap();
    void muadildenCikar();
    void excel();
    // The stock codes of the selected rows, in the grid's order.
    QStringList secilenKodlar() const;

    QTableView* grid() const { return m_grid; }
    ResultSetModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    TStokMuadil m_muadil;
    Ui& m_ui;
    QLineEdit *edtHizli2 = nullptr, *edtMuadil = nullptr;
    QComboBox* cmbMarka = nullptr;
    QPushButton* btnSHBul = nullptr;
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
    QMenu* pmMuadil = nullptr;
    bool m_acildi = false;
};

class TfrmTamamlayici : public QDialog {
    Q_OBJECT
public:
    TfrmTamamlayici(Database& db, Ui& ui, QWidget* parent = nullptr);

    // The lookup of a kind (the program's lookup dialog unless replaced): the chosen value.
    std::function<QString(TRehberListType kind)> rehber;

    // The group of the current left row (0 for the new-row line).
    qint64 seciliGrup() const;
    // Reads the groups again and makes the group current (0: the first one).
    void gruplariOku(qint64 secilecek = 0);
    void uyeleriOku();
    // The lookup button of the group column: moves to the chosen group.
    void grupRehberi();
    // The lookup button of "Stok Kodu": writes the chosen code into the current member row.
    void stokRehberi();
    // Deleting the current group or member, after the question.
    void grupSil();
    void uyeSil();

    QTableWidget* gruplar() const { return grdGrup; }
    QTableWidget* uyeler() const { return grdUye; }

private:
    void grupDegisti(QTableWidgetItem* item);
    void uyeDegisti(QTableWidgetItem* item);

    TTamamlayiciTanim m_tanim;
    QTableWidget *grdGrup = nullptr, *grdUye = nullptr;
    bool m_dolduruluyor = false;
};
