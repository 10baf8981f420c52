#pragma once
// The collection list of the salesman page (tabTahsil "Tahsilat Listesi"): the visits and
// collections of the salesman's accounts between two days, one row per account and day with
// the day's collected amount and the total in the footer. "Tahsilat Kaydet" opens the visit
// and collection form for the session's account and today; a double click opens it for the
// row's account and day.

#include "finance/tahsilat.h"

#include <QWidget>

class GridAltBilgi;
class QDateEdit;
class QMenu;
class QTableView;
class ResultSetModel;
class TYaslandirma;

class TahsilatListesiSayfasi : public QWidget {
    Q_OBJECT
public:
    // yaslandirma prints an account's aging from the form.
    TahsilatListesiSayfasi(Database& db, const TProgramUser& user, Ui& ui, TYaslandirma& yaslandirma, QWidget* parent = nullptr);

    // "Getir".
    void Getir();
    // "Tahsilat Kaydet": the form for the session's account and today.
    void TahsilatKaydet();
    // A double click on a row: the form for the row's account and day.
    void satirAc(int satir);

    QTableView* grid() const { return grdUListesiView; }
    ResultSetModel* model() const { return m_model; }
    GridAltBilgi* altBilgi() const { return m_alt; }
    QMenu* popup() const { return m_popup; }

private:
    void formAc(const QString& cariKod, const QString& cariIsim, const QDate& tarih);

    Database& m_db;
    const TProgramUser& m_user;
    Ui& m_ui;
    TYaslandirma& m_yaslandirma;
    TTahsilatListesi m_liste;
    QDateEdit *dtTahsilatBas = nullptr, *dtTahsilatBit = nullptr;
    QTableView* grdUListesiView = nullptr;
    ResultSetModel* m_model = nullptr;
    GridAltBilgi* m_alt = nullptr;
    QMenu* m_popup = nullptr;
    bool m_getirildi = false; // "Getir" has loaded the list at least once
};
