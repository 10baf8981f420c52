/*
 * Places windows and draws the message icons at run time. PencereOrtala first picks a reference
 * rectangle: the anchor's visible window, otherwise the available area of a screen. It then
 * centres the window on that rectangle and clamps the result into the screen. MesajResmi,
 * SoruResmi and KopyalaIkonu each paint with antialiasing onto a transparent square from
 * emptyPixmap. The two exclamation pictures share drawExclamation, whose bar and dot scale with
 * the rectangle they are given.
 */
#include "ui/dialogs/pencere.h"

#include "core/ui.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

void PencereOrtala(QWidget* window, QWidget* anchor) {
    // A null window is ignored.
    if (!window) return;
    QWidget* const anchorWindow = anchor ? anchor->window() : nullptr;
    QScreen* screen = nullptr;
    QRect area;
    // The anchor's frame only counts when its window is shown and not minimized. Otherwise the
    // screen under the cursor is used, then the primary screen.
    if (anchorWindow && anchorWindow->isVisible() && !anchorWindow->isMinimized()) {
        area = anchorWindow->frameGeometry();
        screen = anchorWindow->screen();
    }
    if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Without a usable anchor the window is centred on the screen's free area. If no screen is
    // found either, it is left where it is.
    if (!area.isValid()) area = available;
    if (!area.isValid()) return;

    // Example: an area centred at (960,540) and a 400x300 window give a top-left of (760,390).
    QPoint topLeft = area.center() - QPoint(window->width() / 2, window->height() / 2);
    if (available.isValid()) {
        // qMax keeps the upper bound at or above the lower one. Example: for a window 2000 pixels
        // wide on a free area from 0 to 1919, the bound is qMax(0,-81) = 0, so the window is
        // pinned to the left edge.
        topLeft.setX(qBound(available.left(), topLeft.x(), qMax(available.left(), available.right() - window->width())));
        topLeft.setY(qBound(available.top(), topLeft.y(), qMax(available.top(), available.bottom() - window->height())));
    }
    window->move(topLeft);
}

namespace {

QPixmap emptyPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    return pm;
}

void drawExclamation(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The bar is 14% of the width wide and runs from 22% to 62% of the height. The dot is centred
    // at 76% with a radius of 0.62 bar widths. Example: for a 48-pixel icon the rectangle is 46
    // wide, so the bar is about 6.4 pixels wide.
    const qreal w = r.width() * 0.14;
    const qreal cx = r.center().x();
    QPainterPath bar;
    bar.addRoundedRect(QRectF(cx - w / 2, r.top() + r.height() * 0.22, w, r.height() * 0.40), w / 2, w / 2);
    p.drawPath(bar);
    p.drawEllipse(QPointF(cx, r.top() + r.height() * 0.76), w * 0.62, w * 0.62);
}

} // namespace

QPixmap MesajResmi(int kind, int size) {
    QPixmap pm = emptyPixmap(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the antialiased edge of the disc inside the pixmap.
    const QRectF r(1, 1, size - 2, size - 2);
    switch (kind) {
    case Ui::Olumlu: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x9B, 0x3E));
        p.drawEllipse(r);
        QPen pen(Qt::white, size * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The tick's three points are fractions of the size, so the mark scales with the requested
        // pixel size.
        const QPointF tick[3] = {{size * 0.27, size * 0.52}, {size * 0.43, size * 0.68}, {size * 0.74, size * 0.34}};
        p.drawPolyline(tick, 3);
        break;
    }
    case Ui::Uyari:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD3, 0x2F, 0x2F));
        p.drawEllipse(r);
        drawExclamation(p, r, Qt::white);
        break;
    // Any kind other than Olumlu and Uyari falls here and gets the amber triangle.
    default: { // Ui::Dikkat
        QPainterPath triangle;
        triangle.moveTo(r.center().x(), r.top() + 2);
        triangle.lineTo(r.right(), r.bottom() - 2);
        triangle.lineTo(r.left(), r.bottom() - 2);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(0xB0, 0x80, 0x00), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xF5, 0xB8, 0x00));
        p.drawPath(triangle);
        // Shifting the exclamation mark down by 8% of the height places it in the wider lower part
        // of the triangle.
        drawExclamation(p, r.adjusted(0, r.height() * 0.08, 0, 0), QColor(0x30, 0x30, 0x30));
        break;
    }
    }
    return pm;
}

QPixmap SoruResmi(int size) {
    QPixmap pm = emptyPixmap(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size - 2, size - 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x63, 0xB8));
    p.drawEllipse(r);
    QFont f = p.font();
    // The question mark is 62% of the icon size: 29 pixels for the default 48.
    f.setPixelSize(int(size * 0.62));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

QIcon KopyalaIkonu() {
    const int size = 20;
    QPixmap pm = emptyPixmap(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.2));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    // Two 10x12 sheets offset by (5,3), the back one grey and the front one white. The three lines
    // on the front sheet lie at y = 9, 11.6 and 14.2.
    p.drawRoundedRect(QRectF(2.5, 2.5, 10, 12), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7.5, 5.5, 10, 12), 1.5, 1.5);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(9.5, 9 + i * 2.6), QPointF(15.5, 9 + i * 2.6));
    return QIcon(pm);
}
