#pragma once
// The salesman's POS report (tabPlsSanalPOS "Sanal POS Raporu" of the salesman page): the
// card payments of his accounts between two days, with the sum of the amounts in the footer.

#include <QWidget>

class GridAltBilgi;
class QDateEdit;
class QTableView;
class ResultSetModel;
class TSanalPos;

class SanalPosRaporuSayfasi : public QWidget {
    Q_OBJECT
public:
    SanalPosRaporuSayfasi(TSanalPos& pos, QWidget* parent = nullptr);

    // "Getir".
    void Getir();

    QTableView* grid() const { return grdPlsSanalPOSView; }
    ResultSetModel* model() const { return m_model; }
    GridAltBilgi* altBilgi() const { return m_alt; }

private:
    TSanalPos& m_pos;
    QDateEdit *dtsPlsSanalPOSBas = nullptr, *dtsPlsSanalPOSBit = nullptr;
    QTableView* grdPlsSanalPOSView = nullptr;
    ResultSetModel* m_model = nullptr;
    GridAltBilgi* m_alt = nullptr;
};
