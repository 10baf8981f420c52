/*
 * TYuruyenYazi holds the fetched list, a row cursor and a pass count. Each ilerle() call returns
 * an Adim, which the caller applies to its timer and to the panel. YuruyenYaziPaneli moves its
 * text one pixel per tick of its own timer, and that timer stops whenever the widget is hidden.
 */
#include "content/yuruyenyazi.h"

#include <QPainter>

TYuruyenYazi::Adim TYuruyenYazi::ilerle() {
    const int adet = m_acik ? m_liste.rowCount() : 0;
    // The next text; after the end, the first again.
    if (m_acik) m_konum = m_konum >= adet ? 0 : m_konum + 1;
    Adim a;
    // For example, with 3 rows and m_tekrar 2, ticks show rows 0, 1 and 2. The next tick makes
    // m_konum 3 and starts pass 2 at row 0. After the second row 2, m_tur equals m_tekrar and the
    // list is fetched again. The very first call lands here with m_tur 0 and fetches.
    if (!m_acik || m_konum >= adet || adet == 0) {
        if (m_tur != 0 && m_tur != m_tekrar) {
            // Another pass of the same list.
            ++m_tur;
            m_konum = 0;
        } else {
            m_acik = false;
            m_liste = m_getir();
            m_acik = true;
            m_konum = 0;
            m_tur = 1;
            a.gecikme = m_hiz;
        }
    }
    if (m_acik && m_konum < m_liste.rowCount()) {
        const Row r = m_liste.row(m_konum);
        a.goster = true;
        a.yazi = r.text(QStringLiteral("yazi"));
        // A text without its time keeps the interval (never a timer that fires at once).
        const qint64 sure = r.integer(QStringLiteral("sure"));
        // For example, sure 5 gives 5000 ms.
        if (sure > 0) a.aralikMs = int(sure * 1000);
    }
    return a;
}

YuruyenYaziPaneli::YuruyenYaziPaneli(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MarqueeStatus"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_kaydir.setInterval(m_gecikme);
    connect(&m_kaydir, &QTimer::timeout, this, [this] {
        const int genislik = fontMetrics().horizontalAdvance(m_yazi);
        // Once the right end of the text passes the left edge, the text starts again at the right.
        // With width 300 and a 120-pixel text, x runs from 300 down to -121, then back to 300.
        m_x = m_x + genislik < 0 ? width() : m_x - 1;
        update();
    });
}

QSize YuruyenYaziPaneli::sizeHint() const { return {200, fontMetrics().height() + 8}; }

void YuruyenYaziPaneli::setYazi(const QString& yazi) {
    m_yazi = yazi;
    setToolTip(yazi);
    update();
}

void YuruyenYaziPaneli::setGecikme(int ms) {
    // The text moves at most every 10 ms.
    m_gecikme = qMax(10, ms);
    m_kaydir.setInterval(m_gecikme);
}

void YuruyenYaziPaneli::yenidenBaslat() {
    m_x = width();
    if (isVisible()) m_kaydir.start();
    update();
}

void YuruyenYaziPaneli::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(m_x, 0, fontMetrics().horizontalAdvance(m_yazi) + 4, height()), Qt::AlignVCenter | Qt::AlignLeft, m_yazi);
}

void YuruyenYaziPaneli::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_yazi.isEmpty()) m_kaydir.start();
}

void YuruyenYaziPaneli::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    m_kaydir.stop();
}
