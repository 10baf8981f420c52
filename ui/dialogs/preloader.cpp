/*
 * Builds the wait panel: a fixed-size frameless window that never takes focus, filled entirely by
 * one centred LoweredLabel. Goster centres it with PencereOrtala, shows it on top and forces it to
 * paint before returning. Gizle only hides it, so the same object can be shown again for the next
 * long action.
 */
#include "ui/dialogs/preloader.h"

#include "ui/dialogs/pencere.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

// A label whose text looks pressed into the panel: a light copy one pixel below and to the
// right, the text itself in the dark shade on top.
class LoweredLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The frame is drawn first, then the text twice. The light copy at (+1,+1) goes first, so the
    // dark copy drawn over it leaves only a one-pixel light edge at the bottom right.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        drawFrame(&p);
        const QRect r = contentsRect();
        p.setFont(font());
        p.setPen(palette().color(QPalette::Light));
        p.drawText(r.translated(1, 1), int(alignment()), text());
        // The Dark palette colour darkened by a factor of 1.3.
        p.setPen(palette().color(QPalette::Dark).darker(130));
        p.drawText(r, int(alignment()), text());
    }
};

} // namespace

TfrmPreloader::TfrmPreloader(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("TfrmPreloader"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Together with the zero layout margins below, the label covers the whole 179x42 window.
    setFixedSize(kGenislik, kYukseklik);
    setAccessibleName(QStringLiteral("Lütfen Bekleyin..."));

    m_lblBekle = new LoweredLabel(QStringLiteral("Lütfen Bekleyin..."), this);
    m_lblBekle->setObjectName(QStringLiteral("lblBekle"));
    m_lblBekle->setAlignment(Qt::AlignCenter);
    m_lblBekle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_lblBekle->setLineWidth(1);
    QFont f = m_lblBekle->font();
    f.setPixelSize(kYaziBoyu);
    m_lblBekle->setFont(f);
    m_lblBekle->setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lblBekle);
}

QString TfrmPreloader::metin() const { return m_lblBekle->text(); }

void TfrmPreloader::Goster(QWidget* anchor) {
    PencereOrtala(this, anchor);
    show();
    raise();
    // repaint paints at once instead of scheduling it. processEvents then lets the window system
    // show the window, while clicks and keys stay queued until the caller's work returns to the
    // event loop.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmPreloader::Gizle() { hide(); }
