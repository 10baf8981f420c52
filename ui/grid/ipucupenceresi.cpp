/*
 * Decides where the hint balloon goes and what shape it has, then paints it. Yerlestir takes the
 * body size from govdeBoyu, the hot spot and the screen area, and returns the window rectangle and
 * the pointer tip. Sekil builds the outline from that placement; painting fills and strokes it,
 * and on X11 it also becomes the window mask. goster sets the text and geometry, resets acilma to
 * 0 and starts both the slide animation (which drives setAcilma and a repaint on each step) and
 * the single-shot timer that ends in gizle. IpucuTakibi keeps the text of one cell so that its
 * hint is computed only once.
 */
#include "ui/grid/ipucupenceresi.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace ipucu {

QColor Zemin() { return QColor(255, 255, 176); }

QColor Yazi() { return QColor(Qt::black); }

QColor Kenar() { return QColor(180, 180, 110); }

QFont Yazitipi() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(kYaziPikseli);
    f.setBold(true);
    return f;
}

QString GorunenMetin(const QString& ham) {
    QString t = ham;
    // "\r\n" is replaced first so that it becomes one break rather than two; any lone '\r' left
    // over becomes '\n' afterwards.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The blank test uses a trimmed copy, but the returned text keeps its own leading and trailing
    // spaces and breaks; "  \r\n " gives an empty string.
    return t.trimmed().isEmpty() ? QString() : t;
}

qreal KoseYaricapi(const QSize& govde) {
    // The radius is half the 45-pixel diameter (22.5), but never more than half the height or
    // width; a box 30 high gets 15, so its ends are fully round.
    return std::min({kKoseCapi / 2.0, govde.height() / 2.0, govde.width() / 2.0});
}

Yerlesim Yerlestir(const QSize& govde, const QPoint& imlec, const QRect& ekran) {
    Yerlesim y;
    const int w = govde.width();
    const int h = govde.height() + kUcYuksekligi;
    // The tip keeps clear of the rounded corners.
    const int enAz = int(std::ceil(KoseYaricapi(govde))) + kUcGenisligi / 2;
    const int enCok = std::max(enAz, w - enAz);
    // The window first starts so that the tip sits at enAz over the hot spot. It is then pushed
    // left off the right edge and right off the left edge; the left edge wins when the window is
    // wider than the screen.
    int x = imlec.x() - enAz;
    int ust = imlec.y() + kImlecAlti;
    if (x + w > ekran.x() + ekran.width()) x = ekran.x() + ekran.width() - w;
    if (x < ekran.x()) x = ekran.x();
    // With no room below, the box goes above the hot spot (4 pixels above it, plus the whole
    // height), but never above the screen's top.
    if (ust + h > ekran.y() + ekran.height()) {
        y.altta = true;
        ust = std::max(ekran.y(), imlec.y() - kImlecUstu - h);
    }
    y.pencere = QRect(x, ust, w, h);
    // For example, a hot spot at x=1900 on a screen ending at 1920 with w=200 gives x=1720; 180 is
    // clamped to enCok, 169, so the tip stays clear of the corner.
    y.ucX = std::clamp(imlec.x() - x, enAz, enCok);
    return y;
}

QPainterPath Sekil(const QSize& pencere, int ucX, bool altta) {
    const qreal w = pencere.width();
    const qreal govdeH = pencere.height() - kUcYuksekligi;
    // Half-pixel inset: the one-pixel outline lies on whole pixels.
    const QRectF govde(0.5, (altta ? 0 : kUcYuksekligi) + 0.5, w - 1, govdeH - 1);
    const qreal r = KoseYaricapi(govde.size().toSize());
    QPainterPath kutu;
    kutu.addRoundedRect(govde, r, r);
    QPainterPath uc;
    const qreal yarim = kUcGenisligi / 2.0;
    if (altta) {
        // Base one pixel inside the box so that the union is one outline.
        uc.moveTo(ucX - yarim, govde.bottom() - 1);
        uc.lineTo(ucX, pencere.height() - 0.5);
        uc.lineTo(ucX + yarim, govde.bottom() - 1);
    } else {
        uc.moveTo(ucX - yarim, govde.top() + 1);
        uc.lineTo(ucX, 0.5);
        uc.lineTo(ucX + yarim, govde.top() + 1);
    }
    uc.closeSubpath();
    return kutu.united(uc);
}

} // namespace ipucu

QString IpucuTakibi::hucre(int satir, int kolon, const std::function<QString()>& hesapla) {
    // On a hit the stored text is returned without calling hesapla. m_var is cleared before
    // hesapla, so a throwing hesapla leaves the tracker holding nothing.
    if (m_var && satir == m_satir && kolon == m_kolon) return m_metin;
    m_var = false;
    m_metin = hesapla();
    m_satir = satir;
    m_kolon = kolon;
    m_var = true;
    return m_metin;
}

// With nothing held this is false whatever the cell, so moving over empty space (-1) does not hide
// a hint that was never shown.
bool IpucuTakibi::ayrildi(int satir, int kolon) const { return m_var && (satir != m_satir || kolon != m_kolon); }

void IpucuTakibi::sifirla() {
    m_var = false;
    m_satir = m_kolon = -1;
    m_metin.clear();
}

IpucuPenceresi::IpucuPenceresi(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
    setObjectName(QStringLiteral("ipucuPenceresi"));
    // Translucency lets the rounded corners show through, showing without activation keeps the
    // keyboard focus in the grid, and mouse transparency lets hover events reach the viewport
    // beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(ipucu::Yazitipi());

    m_kayma = new QPropertyAnimation(this, QByteArrayLiteral("acilma"), this);
    m_kayma->setDuration(ipucu::kKaymaMs);
    m_kayma->setStartValue(0.0);
    m_kayma->setEndValue(1.0);
    m_kayma->setEasingCurve(QEasingCurve::OutCubic);

    m_sure = new QTimer(this);
    m_sure->setSingleShot(true);
    m_sure->setInterval(ipucu::kSureMs);
    connect(m_sure, &QTimer::timeout, this, &IpucuPenceresi::gizle);
}

IpucuPenceresi::~IpucuPenceresi() = default;

void IpucuPenceresi::setAcilma(qreal a) {
    m_acilma = a;
    update();
}

QRect IpucuPenceresi::metinAlani() const {
    // The text area starts below the pointer only when the pointer is on top; its height leaves
    // out the pointer and both vertical margins.
    const int ust = m_yerlesim.altta ? 0 : ipucu::kUcYuksekligi;
    return QRect(ipucu::kYatayPay, ust + ipucu::kDikeyPay, width() - 2 * ipucu::kYatayPay,
                 height() - ipucu::kUcYuksekligi - 2 * ipucu::kDikeyPay);
}

QSize IpucuPenceresi::govdeBoyu() const {
    const QFontMetrics fm(font());
    // The wrap width is fixed at 420 and the height is practically unbounded, so long text wraps
    // and the box grows downward.
    const QRect r = fm.boundingRect(QRect(0, 0, ipucu::kEnGenis, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, m_metin);
    const int h = r.height() + 2 * ipucu::kDikeyPay;
    // The narrowest body still fits two corners and the pointer's base: for a body 30 high, 2·15 +
    // 16 + 4 = 50. The width argument is huge so that only the height limits the radius.
    const int enDar = 2 * int(std::ceil(ipucu::KoseYaricapi(QSize(1 << 20, h)))) + ipucu::kUcGenisligi + 4;
    return QSize(std::max(enDar, r.width() + 2 * ipucu::kYatayPay), h);
}

QSize IpucuPenceresi::sizeHint() const {
    const QSize g = govdeBoyu();
    return QSize(g.width(), g.height() + ipucu::kUcYuksekligi);
}

void IpucuPenceresi::goster(const QString& metin, const QPoint& imlec) {
    m_kayma->stop();
    m_metin = metin;
    setAccessibleName(metin);
    const QScreen* ekran = QGuiApplication::screenAt(imlec);
    if (!ekran) ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 4000-pixel square around the hot spot leaves the placement practically
    // unclamped.
    const QRect alan = ekran ? ekran->availableGeometry() : QRect(imlec - QPoint(2000, 2000), QSize(4000, 4000));
    m_yerlesim = ipucu::Yerlestir(govdeBoyu(), imlec, alan);
    setGeometry(m_yerlesim.pencere);
    // On X11 without a compositor the translucent corners would be painted black: the mask
    // keeps the window to the balloon's outline.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        setMask(QRegion(ipucu::Sekil(size(), m_yerlesim.ucX, m_yerlesim.altta).toFillPolygon().toPolygon()));
    // acilma is reset before show, so the first paint is already shifted out of view instead of
    // flashing in place.
    m_acilma = 0;
    show();
    m_kayma->start();
    // Each goster restarts the 10 seconds, counting from the latest hint.
    m_sure->start();
    update();
}

void IpucuPenceresi::gizle() {
    m_kayma->stop();
    m_sure->stop();
    hide();
    m_metin.clear();
}

void IpucuPenceresi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Sliding in from the left: the balloon moves from left of its place into it.
    p.setClipRect(rect());
    // At acilma 0 the whole shape is shifted one window width left and clipped away; at 0.5 half
    // of it shows, and at 1 it is in place.
    p.translate(-(1.0 - m_acilma) * width(), 0);
    const QPainterPath sekil = ipucu::Sekil(size(), m_yerlesim.ucX, m_yerlesim.altta);
    p.fillPath(sekil, ipucu::Zemin());
    p.setPen(QPen(ipucu::Kenar(), 1));
    p.drawPath(sekil);
    p.setPen(ipucu::Yazi());
    p.setFont(font());
    p.drawText(metinAlani(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_metin);
}
