/*
 * Keeps a list of footer cells, each naming a grid column. Model signals make hesapla recompute
 * every cell from the raw-value role, while header resizes and moves, header geometry changes and
 * horizontal scrolling only repaint. modeliBagla wires the model signals to whatever model the
 * view holds at that moment, and ekle calls it again, so a cell added after the model changed
 * follows the new one. Column names are resolved to indexes at each use, through identity proxies
 * down to a GridModeli.
 */
#include "ui/grid/gridaltbilgi.h"

#include "ui/grid/gridmodeli.h"
#include "ui/grid/resultsetmodel.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

GridAltBilgi::GridAltBilgi(QTableView* view, QWidget* parent) : QWidget(parent), m_view(view) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QHeaderView* h = view->horizontalHeader();
    const auto yenidenCiz = [this] { update(); };
    connect(h, &QHeaderView::sectionResized, this, yenidenCiz);
    connect(h, &QHeaderView::sectionMoved, this, yenidenCiz);
    connect(h, &QHeaderView::geometriesChanged, this, yenidenCiz);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, yenidenCiz);
    modeliBagla();
}

void GridAltBilgi::modeliBagla() {
    // The previous model's connections are dropped first, so an old model stops triggering
    // recounts and the same model is never connected twice; an empty connection is simply ignored.
    for (auto& c : m_baglantilar) disconnect(c);
    QAbstractItemModel* m = m_view->model();
    // Without a model the connections stay empty and hesapla sees zero rows.
    if (!m) return;
    const auto say = [this] { hesapla(); };
    m_baglantilar[0] = connect(m, &QAbstractItemModel::modelReset, this, say);
    m_baglantilar[1] = connect(m, &QAbstractItemModel::rowsInserted, this, say);
    m_baglantilar[2] = connect(m, &QAbstractItemModel::rowsRemoved, this, say);
    m_baglantilar[3] = connect(m, &QAbstractItemModel::dataChanged, this, say);
    m_baglantilar[4] = connect(m, &QAbstractItemModel::layoutChanged, this, say);
    // When the model is destroyed only a repaint is asked; the stored values stay as they were.
    m_baglantilar[5] = connect(m, &QObject::destroyed, this, [this] { update(); });
}

void GridAltBilgi::ekle(const QString& kolonAdi, Tur tur, const QString& bicim, const QString& metin) {
    // The value starts at 0, and hesapla fills it straight away from the current rows.
    m_hucreler.push_back({kolonAdi, tur, bicim, metin, 0});
    modeliBagla();
    hesapla();
}

int GridAltBilgi::kolonIndeksi(const QString& kolonAdi) const {
    // A view may show its grid model through identity proxies (cells drawn differently),
    // whose columns are the grid model's.
    QAbstractItemModel* m = m_view->model();
    while (auto* p = qobject_cast<QIdentityProxyModel*>(m)) m = p->sourceModel();
    // Only a GridModeli can name its columns; under any other model every cell resolves to -1,
    // keeps 0 and is not drawn.
    if (auto* g = qobject_cast<GridModeli*>(m)) return g->kolon(kolonAdi);
    return -1;
}

void GridAltBilgi::hesapla() {
    QAbstractItemModel* m = m_view->model();
    // The row count and the cell indexes both come from the view's model, which is the right
    // source because an identity proxy has the same rows and columns as GridModeli.
    const int satirlar = m ? m->rowCount() : 0;
    for (Hucre& h : m_hucreler) {
        h.deger = 0;
        const int k = kolonIndeksi(h.kolon);
        if (k < 0) continue;
        // Adet counts non-null raw values: the rows 5, null and 0 give 2, since a zero counts and
        // a null does not.
        if (h.tur == Adet) {
            for (int r = 0; r < satirlar; ++r)
                if (!m->index(r, k).data(GridModeli::HamDegerRole).isNull()) h.deger += 1;
        } else {
            // A long double keeps the sum of many two-decimal amounts exact to the kuruş.
            long double toplam = 0;
            // A null raw value converts to 0.0 here, so 1.10, null and 2.25 give 3.35.
            for (int r = 0; r < satirlar; ++r) toplam += m->index(r, k).data(GridModeli::HamDegerRole).toDouble();
            h.deger = double(toplam);
        }
    }
    // Repaint once, after all cells are recomputed.
    update();
}

QString GridAltBilgi::metin(const QString& kolonAdi) const {
    // The name is compared without letter case, and with duplicate cells the first one added wins.
    for (const Hucre& h : m_hucreler)
        if (h.kolon.compare(kolonAdi, Qt::CaseInsensitive) == 0) {
            // With metin "Toplam", the text is "Toplam", a space, then the value formatted by the
            // cell's format; an empty metin shows the number alone.
            const QString sayi = SayiBicimle(h.deger, h.bicim);
            return h.metin.isEmpty() ? sayi : h.metin + u' ' + sayi;
        }
    return QString();
}

double GridAltBilgi::deger(const QString& kolonAdi) const {
    for (const Hucre& h : m_hucreler)
        if (h.kolon.compare(kolonAdi, Qt::CaseInsensitive) == 0) return h.deger;
    // A column without a footer cell also gives 0, which looks the same as a real zero sum.
    return 0;
}

// The height is one line of text plus 8 pixels; the width is nominal, because the caller sizes the
// footer to the view.
QSize GridAltBilgi::sizeHint() const { return {100, fontMetrics().height() + 8}; }

void GridAltBilgi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().topLeft(), rect().topRight());
    p.setPen(palette().color(QPalette::WindowText));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    QHeaderView* h = m_view->horizontalHeader();
    // The footer starts where the view's cells start.
    const int x0 = mapFromGlobal(m_view->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (const Hucre& c : m_hucreler) {
        const int k = kolonIndeksi(c.kolon);
        if (k < 0 || h->isSectionHidden(k)) continue;
        // sectionViewportPosition is relative to the view's viewport and already includes
        // horizontal scrolling, so adding x0 keeps each cell under its column; hidden columns are
        // skipped.
        const QRect r(x0 + h->sectionViewportPosition(k), 0, h->sectionSize(k), height());
        // The text is right-aligned with a 3-pixel inset on each side.
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, metin(c.kolon));
    }
}
