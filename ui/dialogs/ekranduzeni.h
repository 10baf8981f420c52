#pragma once
// Windows on the screen they open on: a dialog never larger than the screen's free area and
// centred on the main window, and whether a remembered window place still fits the screens.

#include <QRect>

class QWidget;

// The free area (without task bars) of the screen the widget's window is on; without a
// widget, of the primary screen.
QRect kullanilabilirAlan(const QWidget* widget);

// Makes the window no larger than the free area of the anchor's screen and, unless it has
// been placed already, centres it on the anchor's window inside that area.
void EkranaSigdir(QWidget& window, QWidget* anchor);

// True when a window at konum, at least enAz large, lies whole inside the free area of one
// of the screens.
bool konumEkranaSigar(const QRect& konum, const QSize& enAz);
