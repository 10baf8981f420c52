/*
 * Implements a wrapping layout whose list of items it owns. Every measurement and placement goes
 * through yerlestir, which walks the non-empty items, starts a new row when the next item's hint
 * width would pass the inner width, and lines each row up on its bottom edge. heightForWidth calls
 * it only to measure, so a parent can size the bar for a given width. setGeometry calls it to
 * place the items, and that call also records the row count that satirSayisi returns. The file
 * also builds stacked cells whose visibility follows watched widgets through an event filter.
 */
#include "ui/dialogs/akisduzeni.h"

#include <QEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

// Negative spacings are stored as given; aralik treats them as "use the fallback".
AkisDuzeni::AkisDuzeni(QWidget* parent, int yatayAralik, int dikeyAralik)
    : QLayout(parent), m_yatay(yatayAralik), m_dikey(dikeyAralik) {}

// takeAt(0) returns nullptr once the list is empty, which ends the loop after each held item is
// deleted.
AkisDuzeni::~AkisDuzeni() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void AkisDuzeni::addItem(QLayoutItem* item) { m_ogeler.append(item); }

int AkisDuzeni::count() const { return int(m_ogeler.size()); }

// An index out of range gives nullptr, which is how QLayout's callers find the end of the items.
QLayoutItem* AkisDuzeni::itemAt(int index) const { return index >= 0 && index < m_ogeler.size() ? m_ogeler.at(index) : nullptr; }

QLayoutItem* AkisDuzeni::takeAt(int index) {
    if (index < 0 || index >= m_ogeler.size()) return nullptr;
    QLayoutItem* item = m_ogeler.takeAt(index);
    // Cached sizes are dropped so that the next measure no longer counts the removed item.
    invalidate();
    return item;
}

// No expanding direction: items keep their hint width, and the space left over stays empty at the
// right of a row.
Qt::Orientations AkisDuzeni::expandingDirections() const { return {}; }

bool AkisDuzeni::hasHeightForWidth() const { return true; }

// A zero-height rect with uygula false only measures; no geometry is set and m_satir keeps its
// value.
int AkisDuzeni::heightForWidth(int width) const { return yerlestir(QRect(0, 0, width, 0), false); }

QSize AkisDuzeni::minimumSize() const {
    // As narrow as the widest item: every other item can go to a row of its own.
    QSize size;
    for (const QLayoutItem* item : m_ogeler)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize AkisDuzeni::sizeHint() const {
    // Preferably one row.
    int width = 0, height = 0, n = 0;
    for (const QLayoutItem* item : m_ogeler) {
        if (item->isEmpty()) continue;
        const QSize s = item->sizeHint();
        // Spacing goes before every item but the first: hints 80, 100 and 60 with spacing 6 give
        // 80+6+100+6+60 = 252.
        width += s.width() + (n++ ? aralik(true) : 0);
        height = qMax(height, s.height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void AkisDuzeni::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    yerlestir(rect, true);
}

// The spacing is looked up in order: this layout's own value, then spacing(), then the parent
// widget's style metric, then 6 when there is no parent.
int AkisDuzeni::aralik(bool yatay) const {
    const int kendi = yatay ? m_yatay : m_dikey;
    if (kendi >= 0) return kendi;
    if (spacing() >= 0) return spacing();
    const QWidget* w = parentWidget();
    return w ? w->style()->pixelMetric(yatay ? QStyle::PM_LayoutHorizontalSpacing : QStyle::PM_LayoutVerticalSpacing, nullptr, w) : 6;
}

int AkisDuzeni::yerlestir(const QRect& rect, bool uygula) const {
    const QMargins m = contentsMargins();
    const QRect alan = rect.marginsRemoved(m);
    // A style metric can be negative, so both spacings are clamped at 0.
    const int yatay = qMax(0, aralik(true)), dikey = qMax(0, aralik(false));

    // The items of each row, then the row placed with its items aligned on its bottom line
    // (a box with its caption above lines up with a button beside it).
    QList<QLayoutItem*> satir;
    int y = alan.y(), satirlar = 0;
    // Each item is placed at y + row height - its own height so bottoms align: in a 48-high row a
    // 24-high button goes at y+24. Widths are cut to the area so one over-wide item does not
    // overflow.
    const auto satiriBitir = [&] {
        if (satir.isEmpty()) return;
        int yukseklik = 0;
        for (QLayoutItem* item : satir) yukseklik = qMax(yukseklik, item->sizeHint().height());
        if (uygula) {
            int x = alan.x();
            for (QLayoutItem* item : satir) {
                const QSize s(qMin(item->sizeHint().width(), alan.width()), item->sizeHint().height());
                item->setGeometry(QRect(QPoint(x, y + yukseklik - s.height()), s));
                x += s.width() + yatay;
            }
        }
        y += yukseklik + dikey;
        ++satirlar;
        satir.clear();
    };
    int x = alan.x();
    for (QLayoutItem* item : m_ogeler) {
        if (item->isEmpty()) continue;
        const int w = item->sizeHint().width();
        // x already holds the spacing after the previous item. In an area 200 wide with items of
        // 90 and spacing 6, the second item fits (96+90 = 186), but a third starts a row (192+90 >
        // 200). A row is never broken while it is empty, so an item wider than the area still gets
        // a row.
        if (!satir.isEmpty() && x + w > alan.x() + alan.width()) {
            satiriBitir();
            x = alan.x();
        }
        satir.append(item);
        x += w + yatay;
    }
    // The last row has no following item to trigger a break, so it is flushed here.
    satiriBitir();
    // Only an applied layout updates the count, so measuring at other widths leaves satirSayisi
    // unchanged.
    if (uygula) m_satir = satirlar;
    // The trailing dikey after the last row is taken off: rows of 30 and 24 with dikey 4 use
    // 30+4+24 = 58. With no rows the height is 0.
    const int kullanilan = satirlar ? y - dikey - alan.y() : 0;
    return kullanilan + m.top() + m.bottom();
}

namespace {

// Follows the shown and hidden state of the watched widgets onto their cell.
class HucreIzleyici final : public QObject {
public:
    // Parented to the cell, so the watcher goes when the cell does. The first guncelle sets the
    // cell's state before any event.
    HucreIzleyici(QWidget* hucre, const QList<QWidget*>& izlenenler) : QObject(hucre), m_hucre(hucre), m_izlenenler(izlenenler) {
        for (QWidget* w : izlenenler) w->installEventFilter(this);
        guncelle();
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // ShowToParent and HideToParent come from explicit show or hide calls even before the
        // window is on screen. Returning false lets the event go on.
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) guncelle();
        return false;
    }

private:
    // A widget counts as shown unless it was hidden on purpose (a box not yet on the screen
    // is not hidden).
    static bool gizlendi(const QWidget* w) {
        return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
    }
    void guncelle() {
        // The cell shows when at least one watched widget is not explicitly hidden. With an empty
        // list, all_of is true, so the cell is hidden.
        const bool gorunur = !std::all_of(m_izlenenler.cbegin(), m_izlenenler.cend(), gizlendi);
        // setVisible runs only when the wanted state differs from the cell's explicit state.
        if (gorunur != !gizlendi(m_hucre)) m_hucre->setVisible(gorunur);
    }
    QWidget* m_hucre;
    QList<QWidget*> m_izlenenler;
};

} // namespace

// addWidget moves each widget into the cell. Zero margins and a spacing of 2 keep a caption close
// above its box. The watcher may follow widgets other than those stacked.
QWidget* akisHucresi(QWidget* parent, const QList<QWidget*>& ogeler, const QList<QWidget*>& izlenenler) {
    auto* hucre = new QWidget(parent);
    auto* l = new QVBoxLayout(hucre);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (QWidget* w : ogeler) l->addWidget(w);
    new HucreIzleyici(hucre, izlenenler);
    return hucre;
}
