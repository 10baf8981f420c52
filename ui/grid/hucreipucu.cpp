#include "ui/grid/hucreipucu.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

HucreIpucu::HucreIpucu(QTableView* grid, MetinFn metin)
    : QObject(grid), m_grid(grid), m_viewport(grid->viewport()), m_metin(std::move(metin)),
      m_pencere(new IpucuPenceresi(grid)) {
    m_viewport->installEventFilter(this);
    grid->installEventFilter(this);
    const auto kaldir = [this] { gizle(); };
    connect(grid->model(), &QAbstractItemModel::modelReset, this, kaldir);
    connect(grid->model(), &QAbstractItemModel::layoutChanged, this, kaldir);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, kaldir);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, kaldir);
}

void HucreIpucu::gizle() {
    m_takip.sifirla();
    m_pencere->gizle();
}

void HucreIpucu::goster(const QPoint& pos, const QPoint& globalPos) {
    const QModelIndex i = m_grid->indexAt(pos);
    if (!i.isValid()) {
        gizle();
        return;
    }
    // Resting on the cell whose call-out is already up: nothing to do.
    if (m_pencere->isVisible() && m_takip.var() && !m_takip.ayrildi(i.row(), i.column())) return;
    // The statements of the hint run once for this cell, however long the pointer stays.
    const QString t = ipucu::GorunenMetin(m_takip.hucre(i.row(), i.column(), [&] { return m_metin(i.row(), i.column()); }));
    if (t.isEmpty()) {
        m_pencere->gizle();
        return;
    }
    m_pencere->goster(t, globalPos);
}

bool HucreIpucu::eventFilter(QObject* o, QEvent* e) {
    // Compared by address only: a grid being destroyed still hides its viewport after its
    // own table part is gone, so the grid must not be asked for anything here.
    if (o == m_viewport) {
        switch (e->type()) {
        case QEvent::ToolTip: {
            auto* he = static_cast<QHelpEvent*>(e);
            goster(he->pos(), he->globalPos());
            return true;
        }
        case QEvent::MouseMove: {
            const QModelIndex i = m_grid->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            if (m_takip.ayrildi(i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1)) gizle();
            break;
        }
        case QEvent::Leave:
        case QEvent::Hide:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: gizle(); break;
        default: break;
        }
    } else if (o == m_grid && (e->type() == QEvent::KeyPress || e->type() == QEvent::Hide)) {
        gizle();
    }
    return false;
}
