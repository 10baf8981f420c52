#pragma once
// The ready-made product lists beside the search: today's arrivals and departures, best
// sellers and the products the account has bought (stock page), non-moving stock and price
// changes (salesman page), critical stock (sales support page). Each is a read-only grid over
// one procedure; a row goes into the basket with Enter or a double click, its picture cell
// opens the picture window and the equivalents cell of the arrivals and departures the
// equivalents window.

#include "core/db/database.h"

#include <QDate>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;
class QDateEdit;
class QSpinBox;
class QAction;
class QTableView;
class ResultSetModel;
class TProgramUser;
class Ui;

class TUrunListeleri {
public:
    enum Tur { BugunGiren, BugunCikan, EnCokSatan, AlinanUrunler, HareketsizStok, FiyatiDegisen, KritikStok };

    TUrunListeleri(Database& db, const TProgramUser& user, Ui& ui);

    static QString Baslik(Tur tur);
    static QString Metin(Tur tur);
    // The widest date range (end less start, in days) a list accepts; 0 for a list without dates.
    static int EnFazlaGun(Tur tur);
    // The list's rows; nothing (after the message) when its date range is too wide. ilk/son are
    // the date pair of the arrivals and departures, gun the days of non-moving stock and price
    // changes.
    std::optional<ResultSet> Getir(Tur tur, const QDate& ilk = {}, const QDate& son = {}, int gun = 0);

    // The same list streamed, as its page shows it: the first ilkSatir rows are read here, the
    // rest as the grid needs them (the critical stock list has tens of thousands of rows).
    struct Sonuc {
        ResultSet satirlar;                 // the rows read so far: the first screen
        std::unique_ptr<ResultStream> akis; // the rest of the rows; null when all are read
    };
    static constexpr int kIlkSatir = 64;
    std::optional<Sonuc> Ac(Tur tur, const QDate& ilk = {}, const QDate& son = {}, int gun = 0, int ilkSatir = kIlkSatir);

private:
    // The statement's parameters; nothing (after the message) when the date range is too wide.
    std::optional<Params> parametreler(Tur tur, const QDate& ilk, const QDate& son, int gun);

    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
};

class UrunListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    UrunListesiSayfasi(TUrunListeleri& listeler, TUrunListeleri::Tur tur, QWidget* parent = nullptr);

    TUrunListeleri::Tur tur() const { return m_tur; }
    // Shows or hides the list's columns and its own tab by their names (the session's rights).
    void gorunurlukUygula(const QHash<QString, bool>& gorunur);
    // "Getir" ("Yenile" of critical stock): the list read again.
    void getir();
    // A double click on a cell, and Enter on the current row.
    void ciftTiklandi(const QModelIndex& index);
    void enter();

    QTableView* grid() const { return m_grid; }
    ResultSetModel* model() const { return m_model; }

    // Whether a user is signed in (the account's lists wait for one).
    std::function<bool()> oturumAcik;
    // The basket entry of a product (origin "liste").
    std::function<void(const QString& stokKodu)> sepeteEkle;
    // The picture window of a product; liste is the list it may step through (null: none).
    std::function<void(const QString& stokKodu, const QString& stokAdi, QAbstractItemView* liste)> resimAc;
    // The equivalents window of an equivalence group.
    std::function<void(const QString& muadilKod)> muadilAc;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TUrunListeleri& m_listeler;
    TUrunListeleri::Tur m_tur;
    QAction* m_sepeteEkle = nullptr; // Enter on the grid
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
    QDateEdit *m_ilk = nullptr, *m_son = nullptr;
    QSpinBox* m_gun = nullptr;
};
