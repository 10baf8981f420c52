#pragma once
// The salesman notification page (tabPlasiyerBildirim, "Plasiyer Bildirim Ekranı" on the
// salesman page): the notifications of ap_PlasiyerBildirim, listed again each time the page is
// shown.

#include <QWidget>

class QTableView;
class ResultSetModel;
class TMesajlar;

class PlasiyerBildirimSayfasi : public QWidget {
    Q_OBJECT
public:
    PlasiyerBildirimSayfasi(TMesajlar& mesajlar, QWidget* parent = nullptr);
    void yenile();
    QTableView* grid() const { return grdPlasiyerBildirimView; }
    ResultSetModel* model() const { return m_model; }

private:
    TMesajlar& m_mesajlar;
    QTableView* grdPlasiyerBildirimView = nullptr;
    ResultSetModel* m_model = nullptr;
};
