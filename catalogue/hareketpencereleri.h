#pragma once
// The stock movement windows: all movements of a product ("Stok Hareket",
// TfrmTumStokHareket), those of one account ("Cari Bazda Stok Hareket", TfrmStokHareket) and
// one movement in detail ("Stok Hareket Detay", TFrmStokHareketDetay). All are modal and read
// only; TStokHareket decides what they read and who may open what.

#include "catalogue/hareket.h"
#include "ui/grid/resultsetmodel.h"

#include <QDialog>

class GridAltBilgi;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class Ui;

// The movement grid: the columns of its window, goods in drawn with StyleStokGiris and every
// other movement with StyleStokCikis.
class StokHareketModeli : public ResultSetModel {
    Q_OBJECT
public:
    static const QColor StyleStokGiris;
    static const QColor StyleStokCikis;
    StokHareketModeli(TStokHareket::Tur tur, QObject* parent = nullptr);

protected:
    void sonucEslendi() override;
    QVariant hucreVerisi(int satir, int kolon, int role) const override;

private:
    int m_gcKod = -1;
};

// What the two list windows share: the product, the previous code, the year box, the grid with
// its footer and the detail on a double-click.
class StokHareketPenceresi : public QDialog {
    Q_OBJECT
public:
    StokHareketPenceresi(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, TStokHareket::Tur tur,
                         QWidget* parent = nullptr);

    // The product from the caller (read only), the lists filled, the newest year chosen and
    // the movements read.
    void ac(const QString& stokKodu, const QString& stokAdi);
    // Reads the movements of the code in use, the year chosen (and the account chosen).
    void sorgula();
    // "Önceki kodu ile sorgula".
    void oncekiKodIleSorgula();
    // A double-click on a movement: the detail window for a salesman.
    void detayAc();

    TStokHareket& hareket() { return m_hareket; }
    StokHareketModeli* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    GridAltBilgi* altBilgi() const { return m_altBilgi; }
    const HareketToplamlari& toplamlar() const { return m_toplamlar; }

protected:
    void olustur(const QString& baslik);
    // The account box and its name (the account window).
    virtual void cariAlanlari(QGridLayout*) {}
    virtual QString cariKodu() const { return QString(); }

    Database& m_db;
    const TProgramUser& m_user;
    const TProperties& m_p;
    Ui& m_ui;
    TStokHareket m_hareket;
    StokHareketModeli* m_model = nullptr;
    HareketToplamlari m_toplamlar;
    bool m_hazir = false; // the boxes are filled: their changes query again

    QLineEdit *edtStokKodu = nullptr, *edtStokAdi = nullptr, *edtOnceki = nullptr;
    QComboBox* cmbYil = nullptr;
    QPushButton* btnOncekiKod = nullptr;
    QTableView* m_grid = nullptr;
    GridAltBilgi* m_altBilgi = nullptr;
    QLabel* lblToplam = nullptr;

private:
    void kutulariCiz();
};

// "Stok Hareket": every movement of the product in the year.
class TfrmTumStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    TfrmTumStokHareket(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent = nullptr);
};

// "Cari Bazda Stok Hareket": the movements of the product with one account of the user's group.
class TfrmStokHareket : public StokHareketPenceresi {
    Q_OBJECT
public:
    TfrmStokHareket(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent = nullptr);

protected:
    void cariAlanlari(QGridLayout* g) override;
    QString cariKodu() const override;

private:
    QComboBox* cmbCariKodu = nullptr;
    QLineEdit* edtCariAdi = nullptr;
};

// "Stok Hareket Detay": the fields of one movement.
class TFrmStokHareketDetay : public QDialog {
    Q_OBJECT
public:
    TFrmStokHareketDetay(const ResultSet& hareketler, int satir, QWidget* parent = nullptr);
    // The text a field shows ("" for a field the movement has not).
    QString alanMetni(const QString& alan) const;

private:
    QList<QPair<QString, QLineEdit*>> m_alanlar;
};

// Opens the window of that kind for a product (the search grid, the equivalents window).
void StokHareketGoster(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, TStokHareket::Tur tur,
                       const QString& stokKodu, const QString& stokAdi, QWidget* parent = nullptr);
