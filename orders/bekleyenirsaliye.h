#pragma once
// The salesman's waiting waybills (tab "Bekleyen İrsaliyeler" of the salesman page): the sales
// waybills of his customers that are not yet invoiced, read again with "Yenile"; a double click
// on a waybill asks for its document window.

#include "core/db/database.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class GridAltBilgi;
class QTableView;
class ResultSetModel;
class TProgramUser;

class TBekleyenIrsaliye {
public:
    TBekleyenIrsaliye(Database& db, const TProgramUser& user);

    static QString ListeMetni(); // "EXEC ap_PlsIrsaliye :PLASIYERKODU"
    // The waybills of the session's salesman (CariPlasiyerKodu); without one the parameter
    // stays null and the procedure lists every customer's.
    ResultSet Liste();

private:
    Database& m_db;
    const TProgramUser& m_user;
};

class BekleyenIrsaliyeSayfasi : public QWidget {
    Q_OBJECT
public:
    BekleyenIrsaliyeSayfasi(Database& db, const TProgramUser& user, QWidget* parent = nullptr);

    // "Yenile" (and the tab brought forward): reads the list again while a user is signed in.
    void yenile();
    // The waybill of a row: asks for its document window.
    void irsaliyeAc(int satir);

    QTableView* grid() const { return grdPlasiyerIrsaliyeView; }
    ResultSetModel* model() const { return m_model; }
    GridAltBilgi* altBilgi() const { return m_altBilgi; }

    // Whether a user is signed in; the list is read only then.
    std::function<bool()> girisYapildi;

Q_SIGNALS:
    // The document window of a waybill: its number, account, date and the account's name.
    void irsaliyeAcIstendi(const QString& fatirsNo, const QString& cariKodu, const QDateTime& tarih, const QString& cariIsim);

private:
    TBekleyenIrsaliye m_irsaliye;
    QTableView* grdPlasiyerIrsaliyeView = nullptr;
    ResultSetModel* m_model = nullptr;
    GridAltBilgi* m_altBilgi = nullptr;
};
