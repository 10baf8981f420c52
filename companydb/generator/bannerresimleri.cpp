// The demo's banner and footer pictures: a brand name and a slogan over the brand's colours,
// encoded as JPEG (PNG where Qt has no JPEG writer). The letters come from a small block font
// kept here, so the pictures need no installed fonts (the installer tool draws them without a
// windowing system) and come out the same on every machine.

#include "companydb/generator/ortak.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <stdexcept>

namespace companydb::detail {

namespace {

// 5 x 7 block letters, one row a line, '#' set.
struct Harf {
    // c is the character drawn. satirlar holds seven rows of five characters each, where '#' marks
    // a filled block.
    char32_t c;
    const char* satirlar[7];
};

// Glyphs are looked up by exact code point after upper-casing. A character with no entry still
// takes a cell of the usual width but draws nothing.
const Harf kHarfler[] = {
    {U'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {U'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {U'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {U'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {U'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {U'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {U'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {U'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {U'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {U'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {U'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {U'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {U'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {U'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {U'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {U'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {U'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {U'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {U'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {U'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {U'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {U'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {U'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {U'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {U'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {U'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {U'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {U'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {U'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {U'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {U'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {U'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {U'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {U',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {U'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {U'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {U'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
};

// Turkish letters are their Latin base letter with a mark.
enum class Isaret { Yok, Cengel, Nokta, IkiNokta, Sapka };

// Linear search over the table; returns null when the character has no glyph.
const Harf* harfBul(char32_t c) {
    for (const Harf& h : kHarfler)
        if (h.c == c) return &h;
    return nullptr;
}

// Writes text in upper case from (x, y) with blocks of size b; the width written.
int yaz(QPainter& p, const QString& text, int x, int y, int b, const QColor& renk) {
    // Starting x, kept so that the advance can be returned.
    const int basla = x;
    // Upper-casing first lets lowercase text use the capital glyphs. toUcs4 yields whole code
    // points, so letters outside the basic plane are not split.
    for (char32_t c : text.toUpper().toUcs4()) {
        Isaret isaret = Isaret::Yok;
        // A marked Turkish letter is drawn as its base glyph plus a mark kind, so the table needs
        // no glyphs for them.
        switch (c) {
        case U'Ç':
            c = U'C';
            isaret = Isaret::Cengel;
            break;
        case U'Ş':
            c = U'S';
            isaret = Isaret::Cengel;
            break;
        case U'İ':
            c = U'I';
            isaret = Isaret::Nokta;
            break;
        case U'Ö':
            c = U'O';
            isaret = Isaret::IkiNokta;
            break;
        case U'Ü':
            c = U'U';
            isaret = Isaret::IkiNokta;
            break;
        case U'Ğ':
            c = U'G';
            isaret = Isaret::Sapka;
            break;
        default: break;
        }
        // A space advances four blocks instead of six.
        if (c == U' ') {
            x += 4 * b;
            continue;
        }
        // Each '#' at row r, column k becomes a b-by-b square at (x + k*b, y + r*b); with b = 6 a
        // glyph covers 30 by 42 pixels.
        if (const Harf* h = harfBul(c)) {
            for (int r = 0; r < 7; ++r)
                for (int k = 0; k < 5; ++k)
                    if (h->satirlar[r][k] == '#') p.fillRect(x + k * b, y + r * b, b, b, renk);
            // A cedilla is one block under the last row in the middle column. A dot, two dots or a
            // three-block bar sit two blocks above the top, so callers must leave 2*b of room
            // above y.
            switch (isaret) {
            case Isaret::Cengel: p.fillRect(x + 2 * b, y + 7 * b, b, b, renk); break;
            case Isaret::Nokta: p.fillRect(x + 2 * b, y - 2 * b, b, b, renk); break;
            case Isaret::IkiNokta:
                p.fillRect(x + b, y - 2 * b, b, b, renk);
                p.fillRect(x + 3 * b, y - 2 * b, b, b, renk);
                break;
            case Isaret::Sapka: p.fillRect(x + b, y - 2 * b, 3 * b, b, renk); break;
            case Isaret::Yok: break;
            }
        }
        // Cells are six blocks wide, five for the glyph and one for the gap.
        x += 6 * b;
    }
    // The advance in pixels: "AB C" with b = 4 gives 24 + 24 + 16 + 24 = 88.
    return x - basla;
}

// Mirrors the advances of yaz without drawing, so text can be fitted before it is written. Both
// functions must keep the same 4 and 6 block widths.
int genislik(const QString& text, int b) {
    int w = 0;
    for (char32_t c : text.toUcs4()) w += (c == U' ' ? 4 : 6) * b;
    return w;
}

// Tries JPEG at quality 85, then PNG, each time into a fresh buffer. Throws if neither format can
// be written.
QByteArray kodla(const QImage& img) {
    for (const char* bicim : {"jpg", "png"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, bicim);
        if (qstrcmp(bicim, "jpg") == 0) writer.setQuality(85);
        // canWrite is false when Qt has no writer plugin for the format, and that moves on to the
        // next one.
        if (writer.canWrite() && writer.write(img)) return bytes;
    }
    throw std::runtime_error("banner resmi kodlanamadı");
}

} // namespace

// Paints onto a width-by-height RGB32 image. The background is a diagonal gradient from the given
// hue to a darker one 35 degrees on; % 360 keeps non-negative hues inside Qt's range. Returns the
// encoded bytes.
QByteArray bannerResmi(const QString& baslik, const QString& slogan, int hue, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient bg(0, 0, width, height);
    bg.setColorAt(0, QColor::fromHsv(hue % 360, 210, 205));
    bg.setColorAt(1, QColor::fromHsv((hue + 35) % 360, 170, 110));
    p.fillRect(img.rect(), bg);
    // A light band on the right and a frame in the brand's second colour.
    p.fillRect(QRect(width - width / 5, 0, width / 5, height), QColor(255, 255, 255, 40));
    // A 3-pixel frame in the hue opposite the base (+180).
    p.setPen(QPen(QColor::fromHsv((hue + 180) % 360, 120, 250), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, width - 3, height - 3));
    // The 54-pixel-high footers take this one-line branch and the 152-pixel banners the two-line
    // one.
    const bool dar = height < 100; // the footer: one line
    if (dar) {
        const int b = 4;
        // At height 54, (54 - 28) / 2 + 4 = 17. The title spans 17..45, and the two blocks above
        // it at 9 leave room for the marks.
        const int y = (height - 7 * b) / 2 + b;
        const int w = yaz(p, baslik, 24, y, b, Qt::white);
        // The slogan starts 40 pixels after the title, with 2-pixel blocks and two title blocks
        // lower.
        yaz(p, slogan, 24 + w + 40, y + 2 * b, 2, QColor(255, 240, 170));
    } else {
        int b = 6;
        while (b > 2 && genislik(baslik, b) > width - 30) --b;
        yaz(p, baslik, 16, 28, b, Qt::white);
        int s = 3;
        while (s > 1 && genislik(slogan, s) > width - 30) --s;
        // The slogan starts 26 pixels below the title's seven block rows, and its blocks shrink
        // from 3 down to at least 1 in the same way.
        yaz(p, slogan, 16, 28 + 7 * b + 26, s, QColor(255, 240, 170));
    }
    // Painting is ended before the image is read for encoding.
    p.end();
    return kodla(img);
}

} // namespace companydb::detail
