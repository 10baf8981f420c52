/*
 * Lays out the plain rows of a report table without QTextDocument and checks that the result
 * matches what QTextDocument produces. duzSatirSablonu splits a section's single <tr> into
 * constant texts and field names, and hucreMetni turns a value into the text QTextDocument would
 * show. SatirDizgisi takes each column's font, text option, place and padding from a row
 * QTextDocument laid out (sutunlariOku), then picks sample rows (ornekler). diz lays the samples
 * out again with QTextLayout, compares them line for line and then stacks every row; satirCiz
 * draws a row at its place. Measurements are cached per column and text, and each new sutunlariOku
 * clears those caches.
 */
#include "ui/rapor/satirdizgisi.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// QTextDocument keeps every length in 1/64 pixel; lengths taken from formats are rounded to it
// so that adding up thousands of rows gives the same place as QTextDocument does.
qreal altmisDortte(qreal v) { return std::round(v * 64.0) / 64.0; }

// Positions are compared within 1e-6 rather than exactly, because both sides are sums of lengths
// already rounded to 1/64 pixel.
bool ayni(qreal a, qreal b) { return std::abs(a - b) < 1e-6; }

// The line width QTextDocument measures a cell's widths with: as wide as a line can be.
constexpr qreal kSinirsiz = qreal(INT_MAX / 256);

// The entities a template's text may hold; anything else keeps the row out of the fast path.
bool varliklariOku(const QString& text, QString& out) {
    // out is cleared first because the caller passes one string for every constant text of a cell.
    out.clear();
    // A lone "{{" or "}}" left in a constant text means a tag the field pattern did not accept, so
    // the row is not plain.
    if (text.contains(QLatin1String("{{")) || text.contains(QLatin1String("}}"))) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch != u'&') {
            out += ch;
            continue;
        }
        const qsizetype son = text.indexOf(u';', i);
        // An ampersand with no semicolon within ten characters, as in "a & b", is not an entity
        // this reads, and the row goes through QTextDocument.
        if (son < 0 || son - i > 10) return false;
        const QStringView ad = QStringView(text).mid(i + 1, son - i - 1);
        if (ad == u"amp") out += u'&';
        else if (ad == u"lt") out += u'<';
        else if (ad == u"gt") out += u'>';
        else if (ad == u"quot") out += u'"';
        else if (ad == u"nbsp") out += QChar(0xA0);
        else if (ad.startsWith(u'#')) {
            bool ok = false;
            // "&#x41;" is read as hexadecimal 41 and "&#65;" as decimal 65. Zero, values above
            // 0x10FFFF and surrogate halves are not characters and are rejected.
            const uint kod = (ad.size() > 1 && (ad[1] == u'x' || ad[1] == u'X')) ? ad.mid(2).toUInt(&ok, 16)
                                                                                 : ad.mid(1).toUInt(&ok, 10);
            if (!ok || kod == 0 || kod > 0x10FFFF || (kod >= 0xD800 && kod < 0xE000)) return false;
            const char32_t c32 = kod;
            out += QString::fromUcs4(&c32, 1);
        } else {
            return false;
        }
        // Jumps to the semicolon, so the loop's ++i resumes just after the entity.
        i = son;
    }
    return true;
}

} // namespace

QPaintDevice* raporCihazi() {
    static QImage cihaz = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 96 / 0.0254 gives 3779.5 dots a metre, rounded to 3780, which the image reports as 96
        // dots an inch on both axes.
        const int dpm = int(std::lround(96.0 / 0.0254));
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        return image;
    }();
    return &cihaz;
}

std::vector<HucreSablonu> duzSatirSablonu(const QString& bolumIci) {
    // The whole section text must be one <tr> holding only <td> cells with no tags inside them;
    // attributes are allowed. "<tr><td>{{TARIH}}</td><td align=right>{{BORC}} TL</td></tr>"
    // matches, but a <b> inside a cell does not.
    static const QRegularExpression satir(
        QStringLiteral("^\\s*<tr(?:\\s[^<>]*)?>((?:\\s*<td(?:\\s[^<>]*)?>[^<>]*</td\\s*>)+)\\s*</tr\\s*>\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hucre(QStringLiteral("<td(?:\\s[^<>]*)?>([^<>]*)</td\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Non-greedy, so "{{A}}-{{B}}" yields two tags, not one from the first "{{" to the last "}}".
    static const QRegularExpression etiket(QStringLiteral("\\{\\{(.*?)\\}\\}"));
    // Only a bare identifier counts as a field. "{{#X}}" fails here, and so does "{{{A}}}", whose
    // tag captures "{A".
    static const QRegularExpression alanAdi(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*$"));

    const QRegularExpressionMatch m = satir.match(bolumIci);
    if (!m.hasMatch()) return {};
    std::vector<HucreSablonu> hucreler;
    auto it = hucre.globalMatch(m.captured(1));
    while (it.hasNext()) {
        const QString ic = it.next().captured(1);
        HucreSablonu h;
        qsizetype bas = 0;
        QString sabit;
        auto et = etiket.globalMatch(ic);
        while (et.hasNext()) {
            const QRegularExpressionMatch e = et.next();
            const QRegularExpressionMatch ad = alanAdi.match(e.captured(1));
            // A failure in any cell returns an empty list, so the whole row falls back to
            // QTextDocument rather than to a partial template.
            if (!ad.hasMatch() || !varliklariOku(ic.mid(bas, e.capturedStart() - bas), sabit)) return {};
            h.sabitler.append(sabit);
            h.alanlar.append(ad.captured(1));
            bas = e.capturedEnd();
        }
        if (!varliklariOku(ic.mid(bas), sabit)) return {};
        // The text after the last tag is always appended, which keeps sabitler one longer than
        // alanlar. "{{A}} TL" gives sabitler "" and " TL", and alanlar "A".
        h.sabitler.append(sabit);
        hucreler.push_back(std::move(h));
    }
    return hucreler;
}

// Each run of white space is written once, when the next character or the end arrives. "  a \n b
// " becomes "a b ": the leading run is dropped, the inner run is one space, and the trailing run
// is kept as one space.
QString hucreMetni(const QString& ham, bool kirilmaz) {
    QString out;
    out.reserve(ham.size());
    bool bosluk = false;
    for (const QChar ch : ham) {
        // QChar::isSpace is true for U+00A0, so no-break spaces are excluded here and kept as they
        // are. Spaces before any text leave bosluk false and are dropped.
        if (ch.isSpace() && ch.unicode() != 0xA0) {
            bosluk = !out.isEmpty();
            continue;
        }
        if (bosluk) out += kirilmaz ? QChar(0xA0) : QChar(u' ');
        bosluk = false;
        out += ch;
    }
    if (bosluk) out += kirilmaz ? QChar(0xA0) : QChar(u' ');
    return out;
}

bool hucredeOlmaz(QChar ch) {
    switch (ch.unicode()) {
    case 0x0000:
    case 0x2029: // QChar::ParagraphSeparator
    case 0xFDD0: // QTextBeginningOfFrame
    case 0xFDD1: // QTextEndOfFrame
    case 0xFFFC: // QChar::ObjectReplacementCharacter
        return true;
    default: return false;
    }
}

// The row count is the integer quotient: 7 texts in 3 columns give 2 rows, and a column count of 0
// or less gives no rows and empty caches.
SatirDizgisi::SatirDizgisi(int sutunSayisi, std::vector<QString> metinler)
    : m_sutunSayisi(sutunSayisi), m_satirSayisi(sutunSayisi > 0 ? int(metinler.size()) / sutunSayisi : 0),
      m_metinler(std::move(metinler)), m_olculer(size_t(std::max(sutunSayisi, 0))),
      m_yukseklikler(size_t(std::max(sutunSayisi, 0))) {}

// Lays a cell's text out as QTextDocument lays out a block of a table cell: lines of the given
// width one below the other, each as high as its ascent, descent and leading rounded up.
// Returns the height the lines take.
qreal SatirDizgisi::hucreDiz(QTextLayout& layout, const Sutun& sutun, qreal genislik) const {
    layout.setTextOption(sutun.secenek);
    layout.beginLayout();
    qreal y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLeadingIncluded(true);
        line.setLineWidth(genislik);
        line.setPosition(QPointF(sutun.satirX, y));
        // Each line's height is rounded up on its own: ascent 12.3 plus descent 3.1 plus leading 0
        // gives 16, so three lines take 48.
        y += std::ceil(line.ascent() + line.descent() + line.leading());
    }
    layout.endLayout();
    return y;
}

// Results are cached per column by text, so repeated values such as the same date are measured
// once. The width is unlimited, so satirYuk is the height of the text on one line.
const SatirDizgisi::Olcu& SatirDizgisi::olc(int sutun, const QString& metin) {
    QHash<QString, Olcu>& olculer = m_olculer[size_t(sutun)];
    auto it = olculer.find(metin);
    if (it != olculer.end()) return *it;
    const Sutun& s = m_sutunlar[size_t(sutun)];
    QTextLayout layout(metin, metin.isEmpty() ? s.bosFont : s.font, raporCihazi());
    Olcu o;
    o.satirYuk = hucreDiz(layout, s, kSinirsiz);
    o.kutuYuk = layout.boundingRect().height();
    o.enAz = layout.minimumWidth();
    o.enCok = layout.maximumWidth();
    // A text that still takes several lines at unlimited width has no one-line width. The maximum
    // makes yukseklik lay it out again at the column width.
    if (layout.lineCount() != 1) o.enCok = std::numeric_limits<qreal>::max(); // measured again at its width
    return *olculer.insert(metin, o);
}

// The one-line measurement is used as it stands when the whole text is more than 1 pixel narrower
// than the line width: a width of 80 in a 100-wide column gives one line. It is also used when the
// column does not wrap and the text is one line. Otherwise the text is laid out at the column
// width and cached in a second table.
SatirDizgisi::Yukseklik SatirDizgisi::yukseklik(int sutun, const QString& metin) {
    const Sutun& s = m_sutunlar[size_t(sutun)];
    const QTextOption::WrapMode kirma = s.secenek.wrapMode();
    const Olcu& o = olc(sutun, metin);
    // A line that does not wrap, or is narrower than the cell by a safe margin, stays one line.
    if (o.enCok < s.genislik - 1
        || ((kirma == QTextOption::NoWrap || kirma == QTextOption::ManualWrap) && o.enCok != std::numeric_limits<qreal>::max()))
        return {o.satirYuk, o.kutuYuk};
    QHash<QString, Yukseklik>& yukseklikler = m_yukseklikler[size_t(sutun)];
    auto it = yukseklikler.find(metin);
    if (it != yukseklikler.end()) return *it;
    QTextLayout layout(metin, metin.isEmpty() ? s.bosFont : s.font, raporCihazi());
    Yukseklik y;
    y.satirYuk = hucreDiz(layout, s, s.genislik);
    y.kutuYuk = layout.boundingRect().height();
    return *yukseklikler.insert(metin, y);
}

bool SatirDizgisi::sutunlariOku(QTextTable& tablo, int satir, int bosSatir, QString& neden) {
    QTextDocument& doc = *tablo.document();
    QAbstractTextDocumentLayout& yerlesim = *doc.documentLayout();
    const QTextTableFormat tf = tablo.format();
    if (tablo.columns() != m_sutunSayisi) {
        neden = QStringLiteral("sütun sayısı");
        return false;
    }
    // The shown check rejects a visible table border or a table background; either one sends every
    // row through QTextDocument.
    if ((tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None) || tf.background().style() != Qt::NoBrush) {
        neden = QStringLiteral("tablo kenarlığı ya da zemini");
        return false;
    }
    std::vector<Sutun> sutunlar(static_cast<size_t>(m_sutunSayisi));
    qreal enAzUst = std::numeric_limits<qreal>::max();
    std::vector<qreal> ustDolgu(static_cast<size_t>(m_sutunSayisi));
    for (int c = 0; c < m_sutunSayisi; ++c) {
        const QTextTableCell cell = tablo.cellAt(satir, c);
        // cellAt returns the spanning cell for a covered position, so a row or column differing
        // from the one asked for reveals a span.
        if (!cell.isValid() || cell.row() != satir || cell.column() != c || cell.rowSpan() != 1 || cell.columnSpan() != 1) {
            neden = QStringLiteral("birleşik hücre");
            return false;
        }
        const QTextTableCellFormat cf = cell.format().toTableCellFormat();
        if (cf.background().style() != Qt::NoBrush || cf.topBorder() > 0 || cf.bottomBorder() > 0 || cf.leftBorder() > 0
            || cf.rightBorder() > 0
            || (cf.verticalAlignment() != QTextCharFormat::AlignNormal && cf.verticalAlignment() != QTextCharFormat::AlignTop)) {
            neden = QStringLiteral("hücre kenarlığı, zemini ya da dikey hizası");
            return false;
        }
        const QTextBlock blok = doc.findBlock(cell.firstPosition());
        // The cell must be one block that is not in a list, because hucreDiz lays out a single
        // paragraph.
        if (!blok.isValid() || blok != doc.findBlock(cell.lastPosition()) || blok.textList()) {
            neden = QStringLiteral("hücrede birden çok paragraf");
            return false;
        }
        const QTextBlockFormat bf = blok.blockFormat();
        if (bf.background().style() != Qt::NoBrush || bf.lineHeightType() != QTextBlockFormat::SingleHeight || bf.topMargin() != 0
            || bf.bottomMargin() != 0 || bf.textIndent() != 0 || bf.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            neden = QStringLiteral("paragraf biçimi");
            return false;
        }
        int parcaSayisi = 0;
        // Starts as the block's format so that an empty cell, which has no fragments, is still
        // checked. Otherwise f ends as the format of the only fragment.
        QTextCharFormat f = blok.charFormat();
        for (auto it = blok.begin(); !it.atEnd(); ++it) {
            f = it.fragment().charFormat();
            ++parcaSayisi;
        }
        if (parcaSayisi > 1 || f.background().style() != Qt::NoBrush || f.isAnchor()
            || f.verticalAlignment() != QTextCharFormat::AlignNormal || f.textOutline().style() != Qt::NoPen
            || (f.foreground().style() != Qt::NoBrush && f.foreground().style() != Qt::SolidPattern)
            || f.font() != blok.charFormat().font()) {
            neden = QStringLiteral("yazı biçimi");
            return false;
        }
        const QTextLayout* layout = blok.layout();
        // The cell must already be laid out, because its text option, line x and line width are
        // read from the layout below.
        if (!layout || layout->lineCount() == 0) {
            neden = QStringLiteral("dizilmemiş hücre");
            return false;
        }
        Sutun& s = sutunlar[size_t(c)];
        s.font = f.font();
        // An empty cell's font comes from the given row of empty cells. When bosSatir is negative,
        // as diz passes it, the font from the previous call is reused; with no previous call there
        // is none and the row is rejected.
        if (bosSatir >= 0) {
            const QTextBlock bos = doc.findBlock(tablo.cellAt(bosSatir, c).firstPosition());
            s.bosFont = bos.text().isEmpty() ? bos.charFormat().font() : s.font;
        } else if (c < int(m_sutunlar.size())) {
            s.bosFont = m_sutunlar[size_t(c)].bosFont;
        } else {
            neden = QStringLiteral("boş hücrenin yazısı");
            return false;
        }
        // The font must match the previous read, because the samples were chosen and measured with
        // that font.
        if (c < int(m_sutunlar.size()) && s.font != m_sutunlar[size_t(c)].font) {
            neden = QStringLiteral("örneklerin yazısı başka");
            return false;
        }
        s.secenek = layout->textOption();
        s.renk = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
        s.x = yerlesim.blockBoundingRect(blok).left();
        s.satirX = layout->lineAt(0).x();
        s.genislik = layout->lineAt(0).width();
        // A per-cell padding wins over the table's cell padding. Either one is rounded to 1/64 so
        // that thousands of rows add up as in QTextDocument.
        const auto dolgu = [&](QTextFormat::Property p) {
            return altmisDortte(cf.hasProperty(p) ? cf.doubleProperty(p) : tf.cellPadding());
        };
        ustDolgu[size_t(c)] = dolgu(QTextFormat::TableCellTopPadding);
        // dolgu is what a row's step adds to its line height: with padding 2 above and below and
        // spacing 1, it is 2 + 2 + 1 = 5.
        s.dolgu = ustDolgu[size_t(c)] + dolgu(QTextFormat::TableCellBottomPadding) + altmisDortte(tf.cellSpacing());
        s.yanDolgu = dolgu(QTextFormat::TableCellLeftPadding) + dolgu(QTextFormat::TableCellRightPadding);
        enAzUst = std::min(enAzUst, ustDolgu[size_t(c)]);
    }
    // With top paddings 2 and 4, the columns get ustPay 0 and 2: each text's offset below the
    // row's highest text.
    for (int c = 0; c < m_sutunSayisi; ++c) sutunlar[size_t(c)].ustPay = ustDolgu[size_t(c)] - enAzUst;
    m_sutunlar = std::move(sutunlar);
    // Cached sizes depend on the fonts and widths just read, so they are dropped.
    for (auto& o : m_olculer) o.clear();
    for (auto& y : m_yukseklikler) y.clear();
    return true;
}

std::vector<int> SatirDizgisi::ornekler() {
    // Row 0 is always a sample. Because of strict ">", the first row with the largest width wins a
    // tie.
    std::vector<int> secilen{0};
    for (int c = 0; c < m_sutunSayisi; ++c) {
        int enAz = 0, enCok = 0;
        qreal enAzW = -1, enCokW = -1;
        for (int r = 0; r < m_satirSayisi; ++r) {
            const Olcu& o = olc(c, metin(r, c));
            if (o.enAz > enAzW) {
                enAzW = o.enAz;
                enAz = r;
            }
            if (o.enCok > enCokW) {
                enCokW = o.enCok;
                enCok = r;
            }
        }
        secilen.push_back(enAz);
        secilen.push_back(enCok);
    }
    // For example, picks 0, 5, 9, 5, 3 become 0, 3, 5, 9, and then 0 is appended again, giving 0,
    // 3, 5, 9, 0.
    std::sort(secilen.begin(), secilen.end());
    secilen.erase(std::unique(secilen.begin(), secilen.end()), secilen.end());
    secilen.push_back(secilen.front());
    return secilen;
}

bool SatirDizgisi::diz(QTextTable& tablo, int ilk, const std::vector<int>& ornekler, QString& neden) {
    QTextDocument& doc = *tablo.document();
    QAbstractTextDocumentLayout& yerlesim = *doc.documentLayout();
    const int k = int(ornekler.size());
    // At least two samples are needed, since the last one repeats the first, and all of them must
    // lie inside the table from ilk on.
    if (k < 2 || ilk < 0 || ilk + k > tablo.rows()) {
        neden = QStringLiteral("örnek satırlar");
        return false;
    }
    if (!sutunlariOku(tablo, ilk, -1, neden)) return false;

    // Columns as wide as their widest words that do not fit make QTextDocument measure them
    // again breaking words anywhere: not done here.
    const QTextTableFormat tf = tablo.format();
    // The narrowest the table can be is the sum of each column's widest word and side padding,
    // plus one cell spacing per column and one more. If that comes within 1 pixel of the available
    // width, QTextDocument would shrink columns in ways not reproduced here.
    qreal enDar = (m_sutunSayisi + 1) * tf.cellSpacing();
    for (int c = 0; c < m_sutunSayisi; ++c) {
        qreal enAz = 0;
        for (int r = 0; r < m_satirSayisi; ++r) enAz = std::max(enAz, olc(c, metin(r, c)).enAz);
        enDar += enAz + m_sutunlar[size_t(c)].yanDolgu;
    }
    const qreal izin = tf.width().type() == QTextLength::VariableLength ? doc.textWidth()
                                                                        : yerlesim.frameBoundingRect(&tablo).width();
    if (enDar >= izin - 1) {
        neden = QStringLiteral("sütunlara sığmayan sözcükler");
        return false;
    }

    // Every sample as QTextDocument laid it out: the same text, lines, heights and places.
    std::vector<qreal> ornekUst(size_t(k), std::numeric_limits<qreal>::max());
    std::vector<qreal> adim(size_t(k), 0);
    qreal sonAlt = 0;
    for (int i = 0; i < k; ++i) {
        for (int c = 0; c < m_sutunSayisi; ++c) {
            const QTextTableCell cell = tablo.cellAt(ilk + i, c);
            if (cell.rowSpan() != 1 || cell.columnSpan() != 1) {
                neden = QStringLiteral("birleşik hücre");
                return false;
            }
            // A row's top is the highest block top among its cells.
            ornekUst[size_t(i)] = std::min(ornekUst[size_t(i)], yerlesim.blockBoundingRect(doc.findBlock(cell.firstPosition())).top());
        }
        for (int c = 0; c < m_sutunSayisi; ++c) {
            const Sutun& s = m_sutunlar[size_t(c)];
            const QTextBlock blok = doc.findBlock(tablo.cellAt(ilk + i, c).firstPosition());
            const QString& beklenen = metin(ornekler[size_t(i)], c);
            const QTextLayout* qt = blok.layout();
            QTextLayout bizim(beklenen, beklenen.isEmpty() ? s.bosFont : s.font, raporCihazi());
            const qreal satirYuk = hucreDiz(bizim, s, s.genislik);
            const QRectF kutu = yerlesim.blockBoundingRect(blok);
            // Text, line count, left edge, offset below the row top and block height must all
            // agree. Alignment and wrapping are compared only for non-empty text.
            bool esit = blok.text() == beklenen && qt && qt->lineCount() == bizim.lineCount() && ayni(kutu.left(), s.x)
                && ayni(kutu.top() - ornekUst[size_t(i)], s.ustPay) && ayni(kutu.height(), bizim.boundingRect().height())
                && (beklenen.isEmpty()
                    || (qt->textOption().alignment() == s.secenek.alignment() && qt->textOption().wrapMode() == s.secenek.wrapMode()));
            for (int l = 0; esit && l < bizim.lineCount(); ++l) {
                const QTextLine a = qt->lineAt(l), b = bizim.lineAt(l);
                esit = a.textStart() == b.textStart() && a.textLength() == b.textLength() && ayni(a.y(), b.y())
                    && ayni(a.x(), b.x()) && ayni(a.width(), b.width()) && ayni(a.height(), b.height())
                    && ayni(a.naturalTextWidth(), b.naturalTextWidth());
            }
            if (!esit) {
                neden = QStringLiteral("örnek satır %1, sütun %2 farklı dizildi").arg(i).arg(c + 1);
                return false;
            }
            // A sample's step is its tallest column: line height plus dolgu.
            adim[size_t(i)] = std::max(adim[size_t(i)], satirYuk + s.dolgu);
            if (i == k - 1) sonAlt = std::max(sonAlt, kutu.bottom());
        }
        // The distance between consecutive sample tops must equal the predicted step of the
        // earlier one. The repeated first row at the end is what lets the last real sample's step
        // be checked.
        if (i > 0 && !ayni(ornekUst[size_t(i)] - ornekUst[size_t(i - 1)], adim[size_t(i - 1)])) {
            neden = QStringLiteral("örnek satır %1 başka yükseklikte").arg(i - 1);
            return false;
        }
    }
    m_ornekYuksekligi = 0;
    // The steps of all k rows, the repeated first included, are summed.
    for (const qreal a : adim) m_ornekYuksekligi += a;
    m_ornekAlt = sonAlt;

    // Every row, one below the other from the first sample's place.
    m_ust.assign(size_t(m_satirSayisi), 0);
    m_alt.assign(size_t(m_satirSayisi), 0);
    // Rows are stacked from the first sample's top: a row at 100 with step 16 + 5 puts the next
    // one at 121. Each row's bottom is its top plus the largest ustPay plus block height among its
    // columns.
    qreal y = ornekUst.front();
    for (int r = 0; r < m_satirSayisi; ++r) {
        qreal satirAdim = 0, alt = 0;
        for (int c = 0; c < m_sutunSayisi; ++c) {
            const Sutun& s = m_sutunlar[size_t(c)];
            const Yukseklik h = yukseklik(c, metin(r, c));
            satirAdim = std::max(satirAdim, h.satirYuk + s.dolgu);
            alt = std::max(alt, s.ustPay + h.kutuYuk);
        }
        m_ust[size_t(r)] = y;
        m_alt[size_t(r)] = y + alt;
        y += satirAdim;
    }
    // The height is the sum of every row's step, space after the last row included.
    m_yukseklik = y - ornekUst.front();
    return true;
}

void SatirDizgisi::satirCiz(QPainter& painter, int satir, const QRectF& alan) const {
    for (int c = 0; c < m_sutunSayisi; ++c) {
        const QString& m = metin(satir, c);
        // An empty cell has no lines to draw.
        if (m.isEmpty()) continue;
        const Sutun& s = m_sutunlar[size_t(c)];
        QTextLayout layout(m, s.font, raporCihazi());
        hucreDiz(layout, s, s.genislik);
        painter.setPen(s.renk);
        // The layout is rebuilt with the same option and width as when measured, so the lines
        // break where the heights were computed. alan is passed as the clip of the draw.
        layout.draw(&painter, QPointF(s.x, m_ust[size_t(satir)] + s.ustPay), {}, alan);
    }
}
