#pragma once
// The equivalents window TfrmMuadilSiparis ("Muadil"): the products of one equivalence group
// with the account's prices and stock (ap_MuadilStok), a quantity to enter in each row and an
// add button that orders that equivalent into the basket; and the complement list
// TfrmTamamlayiciUrun of one product, whose double click runs the search over a group's
// members. The decisions live in TMuadil.

#include "catalogue/muadil.h"
#include "ui/grid/gridmodeli.h"

#include <QDialog>
#include <QHash>

class QAction;
class QMenu;
class QPushButton;
class QTableView;
class ResultSetModel;

// The rows of grdMuadilView: the result of ap_MuadilStok with a quantity of the user's own per
// row (0 at start), the only editable cell.
class MuadilModeli : public GridModeli {
    Q_OBJECT
public:
    enum class Tur { Resim, Metin, Tamsayi, Gecmis, Durum, Bakiye, Para, Miktar, Ekle };

    explicit MuadilModeli(QObject* parent = nullptr);
    static Tur tur(const Kolon& k) { return Tur(k.tur); }

    int miktar(int satir) const { return m_miktar.value(satir); }
    void setMiktar(int satir, int miktar);
    // The quantities entered so far, by product code (kept over a new reading of the group).
    QHash<QString, int> miktarlar() const;
    void setMiktarlar(const QHash<QString, int>& miktarlar);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant hamDeger(int satir, int kolon) const override;

protected:
    void sonucEslendi() override;
    QVariant hucreVerisi(int satir, int kolon, int role) const override;

private:
    QList<int> m_miktar;
};

class TfrmMuadilSiparis : public QDialog {
    Q_OBJECT
public:
    TfrmMuadilSiparis(Database& db, TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent = nullptr);
    ~TfrmMuadilSiparis() override;

    // Set before the window is shown: the group and the looks of the calling grid.
    QString fMuadilID;
    MuadilGorunumu gorunum;

    // The add button of a row (step of "order an equivalent").
    void ekle(int satir);
    // A line was written into the basket while the window was open.
    bool siparisVerildi() const { return m_siparisVerildi; }

    QTableView* grid() const { return grdMuadilView; }
    MuadilModeli* model() const { return m_model; }
    QPushButton* ekleDugmesi(int satir) const;

Q_SIGNALS:
    void resimIstendi(const QString& stokKodu, const QString& stokAdi);
    void stokHareketIstendi(const QString& stokKodu, const QString& stokAdi);
    void cariStokHareketIstendi(const QString& stokKodu, const QString& stokAdi);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void yukle();
    void gorunumUygula();
    void satirAc(const QModelIndex& index);
    void miktaraOdaklan(int satir);

    TProgramUser& m_user;
    TMuadil m_muadil;
    MuadilModeli* m_model = nullptr;
    QTableView* grdMuadilView = nullptr;
    QPushButton* btnKapat = nullptr;
    QMenu* pmMuadil = nullptr;
    QAction *mmStokHareket = nullptr, *mnCariStokHareket = nullptr;
    bool m_yuklendi = false;
    bool m_siparisVerildi = false;
};

class TfrmTamamlayiciUrun : public QDialog {
    Q_OBJECT
public:
    TfrmTamamlayiciUrun(Database& db, TProgramUser& user, const TProperties& p, Ui& ui, const QString& stokKodu,
                        QWidget* parent = nullptr);

    // A double click on a group (the current row): its members are searched and the list closes.
    void grupSec(int satir);

    QTableView* grid() const { return m_grid; }
    ResultSetModel* model() const { return m_model; }

Q_SIGNALS:
    // Run the search over these members (" ('A','B')").
    void aramaIstendi(const QString& uyeler);

private:
    TMuadil m_muadil;
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
};
