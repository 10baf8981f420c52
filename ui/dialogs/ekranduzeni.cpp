/*
 * Fits windows to screens: it finds the free area of a widget's screen, shrinks and centres a
 * dialog in it, and checks a saved rectangle against every screen.
 */
#include "ui/dialogs/ekranduzeni.h"

#include "ui/dialogs/pencere.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect kullanilabilirAlan(const QWidget* widget) {
    QScreen* screen = widget ? widget->window()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void EkranaSigdir(QWidget& window, QWidget* anchor) {
    const QRect alan = kullanilabilirAlan(anchor ? anchor : &window);
    if (!alan.isValid()) return;
    window.ensurePolished();
    // A window given no explicit size first takes its hint size; a size set by the caller is kept.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    // The frame of the window takes a little more than its inside.
    const QSize enFazla = alan.size() - QSize(16, 40);
    // The minimum size wins over the screen bound, so a window whose minimum exceeds the free area
    // stays larger than it.
    const QSize boyut = window.size().boundedTo(enFazla).expandedTo(window.minimumSize());
    if (boyut != window.size()) window.resize(boyut);
    // WA_Moved marks a window already placed; only an unplaced one is centred.
    if (!window.testAttribute(Qt::WA_Moved)) PencereOrtala(&window, anchor);
}

bool konumEkranaSigar(const QRect& konum, const QSize& enAz) {
    if (!konum.isValid() || konum.width() < enAz.width() || konum.height() < enAz.height()) return false;
    const QList<QScreen*> ekranlar = QGuiApplication::screens();
    // The rectangle must lie whole inside a single screen's free area; one spanning two screens
    // gives false.
    return std::any_of(ekranlar.cbegin(), ekranlar.cend(), [&](const QScreen* s) { return s->availableGeometry().contains(konum); });
}
