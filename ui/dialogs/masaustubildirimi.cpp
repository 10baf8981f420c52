/*
 * Shows a small notice window in a frameless, always-on-top tool window that appears without
 * taking focus. It has a warning icon beside a bold title and a wrapped message. One QTimer drives
 * its whole life. goster places the window, makes it fully transparent and starts the timer. Each
 * timeout runs adim, which moves through fade-in, wait and fade-out according to m_faz.
 * WA_DeleteOnClose makes close() delete the widget, so callers must not keep using the pointer
 * after the fade ends or after a click.
 */
#include "ui/dialogs/masaustubildirimi.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>

namespace {
// Number of ticks in each fade, so the opacity changes by 1/kAdimlar = 0.1 per tick.
constexpr int kAdimlar = 10;
constexpr int kGirisMs = 25;
constexpr int kBeklemeMs = 3000;
constexpr int kCikisMs = 50;
} // namespace

MasaustuBildirimi::MasaustuBildirimi(const QString& baslik, const QString& mesaj, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("MasaustuBildirimi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(baslik);
    setFixedSize(320, 96);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#MasaustuBildirimi { background: #fffbe6; border: 1px solid #b0a080; }"));

    auto* l = new QGridLayout(this);
    ImageAlert = new QLabel(this);
    ImageAlert->setObjectName(QStringLiteral("ImageAlert"));
    ImageAlert->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_baslik = new QLabel(baslik, this);
    m_baslik->setObjectName(QStringLiteral("lblBildirimBaslik"));
    // Plain text keeps a title or message that contains markup characters from being read as rich
    // text.
    m_baslik->setTextFormat(Qt::PlainText);
    QFont f = m_baslik->font();
    f.setBold(true);
    m_baslik->setFont(f);
    m_mesaj = new QLabel(mesaj, this);
    m_mesaj->setObjectName(QStringLiteral("lblBildirimMesaj"));
    m_mesaj->setTextFormat(Qt::PlainText);
    m_mesaj->setWordWrap(true);
    l->addWidget(ImageAlert, 0, 0, 2, 1, Qt::AlignTop);
    l->addWidget(m_baslik, 0, 1);
    l->addWidget(m_mesaj, 1, 1);
    l->setColumnStretch(1, 1);
    // A click anywhere on the notice is the notice's.
    for (QLabel* k : {ImageAlert, m_baslik, m_mesaj}) k->setAttribute(Qt::WA_TransparentForMouseEvents);

    // adim relies on QTimer::start restarting a running timer with the new interval, which is how
    // one timer serves all three phases.
    connect(&m_zaman, &QTimer::timeout, this, &MasaustuBildirimi::adim);
}

QString MasaustuBildirimi::baslik() const { return m_baslik->text(); }
QString MasaustuBildirimi::mesaj() const { return m_mesaj->text(); }

void MasaustuBildirimi::goster() {
    // Prefers the parent's screen and falls back to the primary screen; with neither, the window
    // is shown wherever it already is.
    QScreen* s = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect r = s->availableGeometry();
        // Example: an available area of 0..1919 by 0..1039 with the 320x96 size gives x =
        // 1919-320-8 = 1591 and y = 1039-96-8 = 935.
        move(r.right() - width() - 8, r.bottom() - height() - 8);
    }
    setWindowOpacity(0.0);
    // Resetting the phase and step makes a repeated goster start again from a full fade-in.
    m_faz = 0;
    m_adim = 0;
    show();
    m_zaman.start(kGirisMs);
}

void MasaustuBildirimi::adim() {
    if (m_faz == 0) {
        // Pre-increment: the first tick gives 0.1 and the tenth gives 1.0, so the fade-in takes 10
        // x 25 = 250 ms before the wait starts.
        setWindowOpacity(double(++m_adim) / kAdimlar);
        if (m_adim < kAdimlar) return;
        m_faz = 1;
        m_zaman.start(kBeklemeMs);
    } else if (m_faz == 1) {
        // The single 3000 ms timeout ends the wait; the step counter is reset so the fade-out
        // counts from zero.
        m_faz = 2;
        m_adim = 0;
        m_zaman.start(kCikisMs);
    } else {
        // The opacity goes from 0.9 down to 0.0 on the tenth tick, which takes 10 x 50 = 500 ms;
        // then the window closes and deletes itself.
        setWindowOpacity(1.0 - double(++m_adim) / kAdimlar);
        if (m_adim < kAdimlar) return;
        m_zaman.stop();
        close();
    }
}

void MasaustuBildirimi::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // The timer is stopped before the signal and the close, so no pending tick runs adim on a
    // widget that is closing.
    m_zaman.stop();
    Q_EMIT tiklandi();
    close();
}
