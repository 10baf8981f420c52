#pragma once
// The back office's lists of the open order balances by whether they can be shipped now:
// "Sevke Hazır" (tabSevkHazir, ap_SevkeHazirStok: something of the line is open and its
// product has stock in the main warehouse) and "Sevk Edilemeyen" (tabSevkEdilemeyen,
// ap_SevkEdilemeyenStok: the other open lines). Each is read with "Yenile" while a user is
// signed in; a double click on a ready-to-ship line asks for the waybill dialog of its account
// and the list is read again afterwards.

#include "core/db/database.h"

#include <QWidget>

#include <functional>

class GridAltBilgi;
class QTableView;
class ResultSetModel;

class TSevkListesi {
public:
    enum class Tur { SevkeHazir, SevkEdilemeyen };
    TSevkListesi(Database& db, Tur tur);

    static QString ListeMetni(Tur tur);
    ResultSet Liste();
    Tur tur() const { return m_tur; }

private:
    Database& m_db;
    Tur m_tur;
};

class SevkListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    SevkListesiSayfasi(Database& db, TSevkListesi::Tur tur, QWidget* parent = nullptr);

    // "Yenile" (and the tab brought forward): reads the list again while a user is signed in.
    void yenile();
    // The double click on a row: the waybill dialog of its account ("Sevke Hazır" only).
    void satirAc(int satir);

    QTableView* grid() const { return m_grid; }
    ResultSetModel* model() const { return m_model; }
    GridAltBilgi* altBilgi() const { return m_altBilgi; }

    // Whether a user is signed in; the list is read only then.
    std::function<bool()> girisYapildi;

Q_SIGNALS:
    // The waybill dialog for the account, its open lines fetched.
    void birlestirmeIstendi(const QString& cariKodu);

private:
    TSevkListesi m_liste;
    QTableView* m_grid = nullptr;
    ResultSetModel* m_model = nullptr;
    GridAltBilgi* m_altBilgi = nullptr;
};
