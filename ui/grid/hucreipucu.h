#pragma once
// The cell hints of a grid. When the pointer rests on a cell, the grid's own function gives
// the cell's text (its statements run once while the pointer stays on that cell) and the
// call-out shows it; another cell, leaving the grid, a click, the wheel, scrolling, a key or a
// new result take it away.

#include "ui/grid/ipucupenceresi.h"

#include <QObject>

#include <functional>

class QTableView;

class HucreIpucu : public QObject {
    Q_OBJECT
public:
    using MetinFn = std::function<QString(int satir, int kolon)>;

    // grid must already have its model; the helper belongs to the grid.
    HucreIpucu(QTableView* grid, MetinFn metin);

    void gizle();
    IpucuPenceresi* pencere() const { return m_pencere; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void goster(const QPoint& pos, const QPoint& globalPos);

    QTableView* m_grid;
    QWidget* m_viewport;
    MetinFn m_metin;
    IpucuPenceresi* m_pencere;
    IpucuTakibi m_takip;
};
