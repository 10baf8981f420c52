#pragma once
// The tracking list's screens: the add window "Takip Listesine Ekle" (TfrmTakipListesiEkle),
// the arrivals window "Takip Listesi Gelenler" (TfrmTakipListesi) with its "Onay" ticks, the
// customer's list on the orders page (tab_stoktakibi) and the salesman's view of his
// customers' lists (tabTakipKontrol). TTakipListesi decides; these only wire the controls.

#include "catalogue/takip.h"
#include "ui/grid/resultsetmodel.h"

#include <QDialog>
#include <QHash>
#include <QWidget>

#include <functional>

class QMenu;
class QPushButton;
class QSpinBox;
class QLineEdit;
class QTableView;

// "Takip Listesine Ekle": the product, the quantity wanted and "Takibe Ekle".
class TfrmTakipListesiEkle : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesiEkle(TTakipListesi& takip, const QString& stokKodu, const QString& stokAdi, QWidget* parent = nullptr);
    // "Takibe Ekle": refused when tracked already, stored when the quantity is above 0 (the
    // window stays open), else the focus goes back to the quantity.
    void takibeEkle();

private:
    TTakipListesi& m_takip;
    QString m_stokKodu;
    QSpinBox* numMiktar = nullptr;
};

// The arrival rows with their "Onay" ticks, the one column that can be changed.
class TakipGelenModeli : public ResultSetModel {
    Q_OBJECT
public:
    explicit TakipGelenModeli(QObject* parent = nullptr);
    // Called with the row's key when a tick changes (stored as it is made).
    std::function<void(qint64 key, bool onay)> onayDegisti;
    bool onayli(int satir) const;
    qint64 anahtar(int satir) const;
    QList<qint64> onaylananlar() const;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    void sonucEslendi() override;
    QVariant hucreVerisi(int satir, int kolon, int role) const override;

private:
    QHash<int, bool> m_onay; // the ticks changed in this window, by row
};

// "Takip Listesi Gelenler": the tracked products that are in stock now; "Sepete Ekle" moves the
// approved ones into the basket and off the list.
class TfrmTakipListesi : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesi(TTakipListesi& takip, const ResultSet& gelenler, QWidget* parent = nullptr);
    TakipGelenModeli* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }
    // "Sepete Ekle": nothing approved keeps the window open with the attention message.
    void sepeteEkle();

private:
    TTakipListesi& m_takip;
    Ui& m_ui;
    TakipGelenModeli* m_model = nullptr;
    QTableView* m_grid = nullptr;
};

// The customer's own list (tab "Takip Edilecek Stok Listesi" of the orders page).
class TakipListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    TakipListesiSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);
    // True while a user is signed in: the list is read only then.
    std::function<bool()> girisYapildi;
    void yenile();
    // "Satır Sil" on the focused row, after the question.
    void satirSil();
    ResultSetModel* model() const { return m_model; }
    QTableView* grid() const { return m_grid; }

Q_SIGNALS:
    // A double-click adds the product to the basket (origin "liste").
    void siparisEkleIstendi(const QString& stokKodu);

protected:
    void showEvent(QShowEvent* e) override;

private:
    TTakipListesi m_takip;
    Ui& m_ui;
    ResultSetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QMenu* m_menu = nullptr;
};

// The salesman's view of his customers' lists (tab "Takip Listesi Kontrol" of the salesman page).
class TakipKontrolSayfasi : public QWidget {
    Q_OBJECT
public:
    TakipKontrolSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent = nullptr);
    // "Yenile".
    void yenile();
    ResultSetModel* model() const { return m_model; }

private:
    TTakipListesi m_takip;
    ResultSetModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
};
