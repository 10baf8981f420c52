#pragma once
// The catalogue's reference pages beside the search: the OEM numbers of the current search row
// (tab "OEM Numaraları" of the result), the catalogue links with their embedded browser
// ("Kataloglar"), the local OEM price list ("Oem Fiyatlar"), and the supplier list that fills
// the search's supplier filter ("Tedarikçi Listesi").

#include "core/db/database.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QAction;
class QTableView;
class QWebEngineView;
class ResultSetModel;

class TKatalogSayfalari {
public:
    explicit TKatalogSayfalari(Database& db) : m_db(db) {}

    // The OEM numbers of a stock code (BILGI); the code goes through TurkceCevir first.
    ResultSet OemNumaralari(const QString& stokKodu);
    // The catalogue links (katalogisim, katalogadres).
    ResultSet Kataloglar();
    // The local OEM price list.
    ResultSet OemFiyatlari();
    // The suppliers: every brand named in the product list, once, in order.
    QStringList Tedarikciler();

private:
    Database& m_db;
};

class OemNumaralariSayfasi : public QWidget {
    Q_OBJECT
public:
    OemNumaralariSayfasi(TKatalogSayfalari& kaynak, QWidget* parent = nullptr);

    // The page was shown: the current search row's code and name, and its OEM numbers; with no
    // search row the panels are emptied and the list is left as it was.
    void goster();

    // The search row in focus (code, name); nothing without a result.
    std::function<std::optional<std::pair<QString, QString>>()> aramaSatiri;
    // Enter on the list: the current search row goes into the basket.
    std::function<void()> sepeteEkle;

    ResultSetModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TKatalogSayfalari& m_kaynak;
    QLabel *pnlStokKodu = nullptr, *pnlStokAdi = nullptr;
    QAction* m_sepeteEkle = nullptr; // Enter on the grid
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
};

class KataloglarSayfasi : public QWidget {
    Q_OBJECT
public:
    KataloglarSayfasi(TKatalogSayfalari& kaynak, QWidget* parent = nullptr);

    // The page was shown: the links read again.
    void goster();
    // A double click: the row's address in the page's browser.
    void ac(int satir);

    ResultSetModel* model() const { return m_model; }
    // The browser, made on the first address.
    QWebEngineView* tarayici() const { return m_web; }

private:
    TKatalogSayfalari& m_kaynak;
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
    QWebEngineView* m_web = nullptr;
    QWidget* m_webYeri = nullptr;
};

class OemFiyatlarSayfasi : public QWidget {
    Q_OBJECT
public:
    OemFiyatlarSayfasi(TKatalogSayfalari& kaynak, QWidget* parent = nullptr);
    void goster();
    ResultSetModel* model() const { return m_model; }

private:
    TKatalogSayfalari& m_kaynak;
    ResultSetModel* m_model = nullptr;
};

// "Tedarikçi Listesi": a card per supplier; typing moves to the first name starting with what
// was typed, a click chooses.
class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    TfrmTedarikci(const QStringList& tedarikciler, QWidget* parent = nullptr);
    // The supplier clicked; empty when the list was left without a choice.
    QString secilen() const { return m_secilen; }
    QListWidget* kartlar() const { return m_kartlar; }

private:
    QListWidget* m_kartlar = nullptr;
    QString m_secilen;
};
