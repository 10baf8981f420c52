/*
 * Draws small pictures for grid cells and keeps each one in a cache for the rest of the run. rozet
 * paints a filled circle, triangle or rounded square with a short bold mark. onbellekli returns
 * the cached pixmap for a key, drawing and storing it only on the first request. The three public
 * functions map stock-state codes, history codes and column values to keys and drawings. Keys
 * carry prefixes such as "durum:" and "gecmis:", so the same code asked by different functions
 * never collides.
 */
#include "ui/grid/gridikonlari.h"

#include "ui/grid/urunhucresi.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Every picture is 18 pixels high; widths vary, from 18 for a badge to 44 for the history strip.
constexpr int kBoy = 18;

enum class Sekil { Daire, Ucgen, Kare };

// The width defaults to the height, which makes the badge square.
QPixmap rozet(const QColor& zemin, const QString& isaret, const QColor& yazi, Sekil sekil = Sekil::Daire,
              int genislik = kBoy) {
    QPixmap pm(genislik, kBoy);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is a darker shade of the fill, so the badge stays visible on either a light or a
    // dark row.
    p.setPen(QPen(zemin.darker(140), 1));
    p.setBrush(zemin);
    // The shape is inset by 1 pixel so its outline is not cut at the pixmap's edge.
    const QRectF r(1, 1, genislik - 2, kBoy - 2);
    switch (sekil) {
    case Sekil::Daire: p.drawEllipse(r); break;
    case Sekil::Kare: p.drawRoundedRect(r, 3, 3); break;
    case Sekil::Ucgen: {
        QPainterPath yol;
        yol.moveTo(r.center().x(), r.top());
        yol.lineTo(r.right(), r.bottom());
        yol.lineTo(r.left(), r.bottom());
        yol.closeSubpath();
        p.drawPath(yol);
        break;
    }
    }
    QFont f = p.font();
    f.setBold(true);
    // A mark of two or more characters uses 9-pixel text so it fits; a single character uses 12
    // pixels.
    f.setPixelSize(isaret.size() > 1 ? 9 : 12);
    p.setFont(f);
    p.setPen(yazi);
    QRectF yaziAlani = r;
    // On a triangle the mark moves 4 pixels down into the wider lower part of the shape.
    if (sekil == Sekil::Ucgen) yaziAlani.adjust(0, 4, 0, 0);
    p.drawText(yaziAlani, Qt::AlignCenter, isaret);
    return pm;
}

QPixmap onbellekli(const QString& anahtar, const std::function<QPixmap()>& ciz) {
    // One cache, shared by every function in this file, keyed by the prefixed strings.
    static QHash<QString, QPixmap> kayitlar;
    static bool temizlenecek = false;
    if (!temizlenecek) {
        // Pixmaps must go before the application object does.
        temizlenecek = true;
        // The clearing routine is registered once and runs while the application object is being
        // destroyed, so the cached pixmaps are freed before the application is gone.
        qAddPostRoutine([] { kayitlar.clear(); });
    }
    auto it = kayitlar.find(anahtar);
    // The drawing function runs only on a cache miss; later requests for the same key return the
    // stored pixmap.
    if (it == kayitlar.end()) it = kayitlar.insert(anahtar, ciz());
    return it.value();
}

} // namespace

namespace gridikon {

QPixmap StokDurum(const QString& kod) {
    // The lambda is called inside onbellekli before StokDurum returns, so its reference to kod is
    // still valid when it runs.
    return onbellekli(QStringLiteral("durum:") + kod, [&kod]() -> QPixmap {
        if (kod == QLatin1String("1VAR")) return rozet(QColor(40, 170, 60), QString(QChar(0x2713)), Qt::white);
        if (kod == QLatin1String("5YOK")) return rozet(QColor(215, 45, 45), QString(QChar(0x2715)), Qt::white);
        if (kod == QLatin1String("2KRT")) return rozet(QColor(245, 160, 20), QStringLiteral("!"), Qt::black, Sekil::Ucgen);
        if (kod == QLatin1String("3YOL")) return rozet(QColor(40, 110, 210), QString(QChar(0x2192)), Qt::white);
        if (kod == QLatin1String("4SU")) return rozet(QColor(130, 80, 180), QStringLiteral("S"), Qt::white, Sekil::Kare);
        if (kod == QLatin1String("3ARA")) return rozet(QColor(250, 220, 60), QStringLiteral("?"), Qt::black);
        if (kod == QLatin1String("3MAL")) return rozet(QColor(20, 150, 150), QStringLiteral("M"), Qt::white, Sekil::Kare);
        if (kod == QLatin1String("3TOP")) return rozet(QColor(30, 50, 120), QStringLiteral("F"), Qt::white, Sekil::Kare);
        // An unknown code gives an empty pixmap, which is also cached under that code's key, so
        // each distinct unknown code adds one entry.
        return QPixmap();
    });
}

QPixmap Gecmis(const QString& kod) {
    // Codes not listed by GecmisKodlari return an empty pixmap before the cache is touched, so
    // they add no entries.
    if (!urunhucresi::GecmisKodlari().contains(kod)) return QPixmap();
    return onbellekli(QStringLiteral("gecmis:") + kod, [&kod]() {
        static const QColor renkler[4] = {QColor(40, 150, 60), QColor(150, 150, 40), QColor(40, 110, 210), QColor(230, 120, 20)};
        constexpr int dilim = 11;
        // Four slots of 11 pixels make a strip 44 pixels wide and 18 high.
        QPixmap pm(dilim * 4, kBoy);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(10);
        p.setFont(f);
        for (int i = 0; i < 4; ++i) {
            // The half-pixel offsets place the 1-pixel outlines on pixel centres, which keeps them
            // sharp.
            const QRectF r(i * dilim + 0.5, 2.5, dilim - 1, kBoy - 5);
            // Slot i is lit when the code holds the digit i+1: "13" lights the first and third
            // slots, showing 1 and 3, and leaves the other two as grey outlines.
            const bool var = kod.contains(QChar(u'1' + i));
            p.setPen(var ? renkler[i].darker(140) : QColor(200, 200, 200));
            p.setBrush(var ? renkler[i] : QColor(Qt::transparent));
            p.drawRoundedRect(r, 2, 2);
            if (var) {
                p.setPen(Qt::white);
                p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
            }
        }
        return pm;
    });
}

QPixmap Kolon(const QString& alan, int deger) {
    // The field name is compared in lower case, so "IMG" and "img" give the same picture.
    const QString a = alan.toLower();
    if (a == QLatin1String("img") && deger == 1)
        return onbellekli(QStringLiteral("img"), [] {
            QPixmap pm(22, kBoy);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(QColor(60, 60, 60), 1.2));
            p.setBrush(QColor(120, 120, 130));
            p.drawRoundedRect(QRectF(1.5, 4.5, 19, 12), 2, 2);
            p.drawRect(QRectF(6.5, 2.5, 6, 3));
            p.setBrush(QColor(200, 220, 255));
            p.drawEllipse(QPointF(11, 10.5), 3.8, 3.8);
            return pm;
        });
    if (a == QLatin1String("stoknot") && deger == 1)
        return onbellekli(QStringLiteral("not"), [] { return rozet(QColor(255, 230, 120), QStringLiteral("i"), QColor(90, 60, 0), Sekil::Kare); });
    if (a == QLatin1String("muadil") && deger == 1)
        return onbellekli(QStringLiteral("muadil1"), [] { return rozet(QColor(40, 150, 60), QStringLiteral("M"), Qt::white); });
    if (a == QLatin1String("muadil") && deger == 2)
        return onbellekli(QStringLiteral("muadil2"), [] { return rozet(QColor(160, 160, 160), QStringLiteral("M"), Qt::white); });
    if (a == QLatin1String("tamamlayici") && deger == 1)
        return onbellekli(QStringLiteral("tam"), [] { return rozet(QColor(0, 140, 170), QStringLiteral("+"), Qt::white, Sekil::Kare); });
    if (a == QLatin1String("kampanya") && deger == 1)
        return onbellekli(QStringLiteral("kmp1"), [] { return rozet(QColor(220, 40, 40), QStringLiteral("N"), Qt::white, Sekil::Kare); });
    if (a == QLatin1String("kampanya") && deger == 2)
        return onbellekli(QStringLiteral("kmp2"), [] { return rozet(QColor(220, 40, 40), QStringLiteral("%"), Qt::white, Sekil::Kare); });
    if (a == QLatin1String("tstokdurum") && deger == 1)
        return onbellekli(QStringLiteral("fab"), [] { return rozet(QColor(110, 110, 110), QString(QChar(0x2302)), Qt::white, Sekil::Kare); });
    // Any other field or value returns an empty pixmap, which is not cached.
    return QPixmap();
}

} // namespace gridikon
