/*
 * Draws the strip's current picture stretched over the whole widget, or the window colour when
 * there is none, and hands a left double-click to the strip; the strip's resimDegisti signal
 * triggers the repaint.
 */
#include "content/bannerkutusu.h"

#include "content/banner.h"

#include <QMouseEvent>
#include <QPainter>

BannerKutusu::BannerKutusu(BannerSeridi& seridi, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_seridi(&seridi) {
    setObjectName(objectName);
    setToolTip(QStringLiteral("Detaylar için çift tıklayınız.."));
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&seridi, &BannerSeridi::resimDegisti, this, qOverload<>(&QWidget::update));
}

void BannerKutusu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // m_seridi is a QPointer, so it is null once the strip is destroyed, and gecerli() is null
    // while loading or with an empty list.
    const BannerResmi* r = m_seridi ? m_seridi->gecerli() : nullptr;
    if (r && !r->RESIM.isNull()) p.drawImage(rect(), r->RESIM);
    else p.fillRect(rect(), palette().window());
}

void BannerKutusu::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && m_seridi) m_seridi->CiftTikla();
    else QWidget::mouseDoubleClickEvent(e);
}
