#pragma once
// BA/BS, the monthly purchase and sales declarations: the columns both lists show, and the
// sales-support page's list of every customer (tabBABSFull "BA - BS": "Yenile" and "Excel'e
// Aktar"). The finance page shows the same list for the current account.

#include "finance/carihareket.h"
#include "ui/grid/resultsetmodel.h"

#include <QWidget>

class Database;
class QTableView;

// The grid columns of both lists.
QList<ResultSetModel::Kolon> BABSKolonlari();

class BABSSayfasi : public QWidget {
    Q_OBJECT
public:
    explicit BABSSayfasi(Database& db, QWidget* parent = nullptr);
    // "Yenile": every customer's BA/BS.
    void yenile();
    QTableView* grid() const { return grdBABS; }
    ResultSetModel* model() const { return m_model; }

private:
    Database& m_db;
    QTableView* grdBABS = nullptr;
    ResultSetModel* m_model = nullptr;
};
