/*
 * Builds the dimming window and stretches it over one screen when asked.
 */
#include "ui/dialogs/arkaplan.h"

#include <QGuiApplication>
#include <QScreen>

TFormArkaplan::TFormArkaplan(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("TFormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QStringLiteral("Arka plan"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    // Opacity is kAlfa/255 = 100/255 ≈ 0.39.
    setWindowOpacity(kAlfa / 255.0);
}

void TFormArkaplan::Kapla(QWidget* anchor) {
    QScreen* screen = nullptr;
    // The anchor's screen is used only while its window is visible. If there is no screen at all,
    // the window shows at its present geometry.
    if (anchor && anchor->window()->isVisible()) screen = anchor->window()->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) setGeometry(screen->geometry());
    show();
}
