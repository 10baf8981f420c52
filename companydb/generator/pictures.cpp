// The pictures of the demo data, drawn once per process and shared by every product: product
// pictures (JPEG, or PNG where Qt has no JPEG writer, and one PNG and one BMP), the message
// and virtual POS pictures in PNG.

#include "companydb/generator/ortak.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace companydb::detail {

namespace {

// Encodes into an in-memory QBuffer through QImageWriter. It returns an empty array when the
// format has no writer or the write fails, so callers detect failure with isEmpty(). A negative
// quality leaves the writer's own default.
QByteArray encodeImage(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.canWrite() || !writer.write(image)) return {};
    return bytes;
}

// Product pictures: a coloured background and one of six part shapes.
QImage drawPart(int index, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    // Each index moves the hue 47 degrees, so index 3 gives hue 141 and index 9 gives 423 % 360 =
    // 63. The shape comes from index % 6 below, so indexes six apart share a shape but not a
    // colour.
    const int hue = (index * 47) % 360;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, height);
    bg.setColorAt(0, QColor::fromHsv(hue, 25, 250));
    bg.setColorAt(1, QColor::fromHsv(hue, 60, 215));
    p.fillRect(img.rect(), bg);
    // The part is painted in the opposite hue, 180 degrees round, so it stands out from the pale
    // background gradient.
    const QColor body = QColor::fromHsv((hue + 180) % 360, 90, 150);
    const QColor dark = body.darker(170);
    const QPointF c(width / 2.0, height / 2.0);
    // Every shape is scaled from this radius, 36% of the shorter side: 86.4 pixels at 320x240 and
    // 21.6 pixels at 80x60.
    const double r = std::min(width, height) * 0.36;
    p.setPen(QPen(dark, 2));
    switch (index % 6) {
    case 0: { // brake disc
        QRadialGradient g(c, r);
        g.setColorAt(0, body.lighter(150));
        g.setColorAt(1, body);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
        p.setBrush(dark);
        p.drawEllipse(c, r * 0.35, r * 0.35);
        // The five small holes are filled with the background gradient, so they read as openings
        // through the disc.
        p.setBrush(bg);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 0.2, c.y() + std::sin(a) * r * 0.2), r * 0.05, r * 0.05);
        }
        break;
    }
    case 1: { // filter
        QLinearGradient g(c.x() - r * 0.6, 0, c.x() + r * 0.6, 0);
        g.setColorAt(0, dark);
        g.setColorAt(0.5, body.lighter(140));
        g.setColorAt(1, dark);
        p.setBrush(g);
        p.drawRect(QRectF(c.x() - r * 0.6, c.y() - r * 0.8, r * 1.2, r * 1.6));
        p.setBrush(body.lighter(120));
        p.drawEllipse(QPointF(c.x(), c.y() - r * 0.8), r * 0.6, r * 0.18);
        break;
    }
    case 2: { // box
        p.setBrush(body);
        p.drawRect(QRectF(c.x() - r, c.y() - r * 0.55, r * 1.6, r * 1.2));
        QPainterPath top;
        top.moveTo(c.x() - r, c.y() - r * 0.55);
        top.lineTo(c.x() - r * 0.6, c.y() - r * 0.9);
        top.lineTo(c.x() + r, c.y() - r * 0.9);
        top.lineTo(c.x() + r * 0.6, c.y() - r * 0.55);
        top.closeSubpath();
        p.setBrush(body.lighter(130));
        p.drawPath(top);
        break;
    }
    case 3: { // spring
        p.setPen(QPen(body, r * 0.12, Qt::SolidLine, Qt::RoundCap));
        QPainterPath path;
        path.moveTo(c.x() - r * 0.5, c.y() - r);
        for (int k = 1; k <= 8; ++k)
            path.lineTo(c.x() + ((k % 2) ? r * 0.5 : -r * 0.5), c.y() - r + k * r / 4);
        p.drawPath(path);
        break;
    }
    case 4: { // gear
        QPolygonF gear;
        for (int k = 0; k < 32; ++k) {
            const double a = k * 2 * M_PI / 32;
            // Points alternate in pairs between the full radius and 0.8 of it, so the 32 points
            // form eight teeth.
            const double rr = (k % 4 < 2) ? r : r * 0.8;
            gear << QPointF(c.x() + std::cos(a) * rr, c.y() + std::sin(a) * rr);
        }
        p.setBrush(body);
        p.drawPolygon(gear);
        p.setBrush(bg);
        p.drawEllipse(c, r * 0.3, r * 0.3);
        break;
    }
    default: { // bulb
        p.setBrush(QColor::fromHsv(55, 120, 255));
        p.drawEllipse(QPointF(c.x(), c.y() - r * 0.2), r * 0.55, r * 0.6);
        p.setBrush(dark);
        p.drawRect(QRectF(c.x() - r * 0.25, c.y() + r * 0.35, r * 0.5, r * 0.45));
        break;
    }
    }
    p.end();
    return img;
}

// Message and POS pictures: gradients and bands.
QImage drawBanner(int index, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    // Hue step 71 plus offset 20: index 30 gives 2150 % 360 = 350, and index 31 gives 2221 % 360 =
    // 61.
    const int hue = (index * 71 + 20) % 360;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, width, height);
    bg.setColorAt(0, QColor::fromHsv(hue, 200, 200));
    bg.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 160, 120));
    p.fillRect(img.rect(), bg);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 50));
    for (int k = 0; k < 6; ++k)
        p.drawEllipse(QPointF(width * (0.1 + 0.17 * k), height * (k % 2 ? 0.3 : 0.7)), height * 0.25, height * 0.25);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRect(QRectF(width * 0.06, height * 0.42, width * 0.5, height * 0.08));
    p.drawRect(QRectF(width * 0.06, height * 0.58, width * 0.32, height * 0.06));
    p.end();
    return img;
}

} // namespace

const Pictures& pictures() {
    // A function-local static, so the lambda runs once on the first call and every later call
    // returns the same pool; C++ makes that first initialisation thread-safe.
    static const Pictures pool = [] {
        Pictures out;
        // Probes for a JPEG writer by encoding an 8x8 image. An empty result means there is none,
        // and the main pool falls back to PNG with the matching extension.
        const bool jpeg = !encodeImage(QImage(8, 8, QImage::Format_RGB32), "jpg", 80).isEmpty();
        const char* format = jpeg ? "jpg" : "png";
        const QString extension = QString::fromLatin1(format);
        auto encoded = [&](const QImage& img) {
            QByteArray b = encodeImage(img, format, 82);
            // A main pool picture that fails to encode throws rather than leaving an empty entry
            // that products would point at.
            if (b.isEmpty()) throw std::runtime_error("resim kodlanamadı");
            return b;
        };
        for (int i = 0; i < kPartPictures; ++i)
            out.parts.push_back({encoded(drawPart(i, 320, 240)), extension, 320, 240});
        // Layout of parts: indexes 0 to kPartPictures-1 in the probed format, then one PNG at
        // pngIndex and one BMP at bmpIndex. drawPart continues the index, so these two get their
        // own hue and shape. Unlike the main pool, these two are encoded without the empty check.
        out.pngIndex = int(out.parts.size());
        out.parts.push_back({encodeImage(drawPart(kPartPictures, 320, 240), "png"), QStringLiteral("png"), 320, 240});
        out.bmpIndex = int(out.parts.size());
        out.parts.push_back({encodeImage(drawPart(kPartPictures + 1, 80, 60), "bmp"), QStringLiteral("bmp"), 80, 60});
        // The message and POS pictures are always PNG, whatever the probe found.
        out.messagePicture = encodeImage(drawBanner(30, 400, 250), "png");
        out.posPicture = encodeImage(drawBanner(31, 600, 200), "png");
        return out;
    }();
    return pool;
}

} // namespace companydb::detail
