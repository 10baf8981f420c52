#pragma once
// The rows of a long report table that the report engine lays out itself (used by Rapor only).
//
// QTextDocument lays a table out cell by cell, every cell at least twice (once to measure the
// columns, once at its width): a 20 000-line statement took many seconds. A section whose row
// is plain, one <tr> of <td> cells holding only {{fields}} and text, is therefore laid out here:
//
//  - QTextDocument lays out the body with a few of the section's rows only, the samples: for
//    every column the row with its widest text and the row with its widest unbreakable word.
//    Column widths depend on nothing else, so the columns come out exactly as with every row.
//  - Every row is then laid out here as QTextDocument lays out a cell: one QTextLayout a cell,
//    with the font, text option, line width, position and padding the samples were given, one
//    line height after the other. The samples are laid out here too and compared with what
//    QTextDocument made of them, line for line; the rows of the section are drawn the same way.
//
// Whatever the samples show that this does not reproduce (cell borders or backgrounds, spans,
// several paragraphs in a cell, other line heights, another text...) keeps QTextDocument for
// every row: the pages are the same either way, only the time differs.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextOption>

#include <vector>

class QPaintDevice;
class QPainter;
class QRectF;
class QTextLayout;
class QTextTable;

// The device every report is laid out on: 96 dots an inch whatever the screen, so that a page
// breaks at the same place in the preview, on paper and in the PDF.
QPaintDevice* raporCihazi();

// One cell of a plain row: text, field, text, ..., text (the texts with their entities read).
struct HucreSablonu {
    QStringList sabitler; // one more than alanlar
    QStringList alanlar;
};

// The cells of the row a section repeats (the text between {{#Bolum}} and {{/Bolum}}), or
// nothing when it is not one plain <tr> of <td> cells.
std::vector<HucreSablonu> duzSatirSablonu(const QString& bolumIci);

// The text QTextDocument makes of a cell's text from HTML: each run of white space one space,
// none at the start, and no-break spaces in a cell that does not wrap (white-space: nowrap).
QString hucreMetni(const QString& ham, bool kirilmaz);

// A character a cell's value must not hold for the engine to lay the row out itself (one that
// starts another paragraph in QTextDocument or is its own marker).
bool hucredeOlmaz(QChar ch);

class SatirDizgisi {
public:
    // The texts of every row, row after row, as QTextDocument shows them (hucreMetni).
    SatirDizgisi(int sutunSayisi, std::vector<QString> metinler);

    int satirSayisi() const { return m_satirSayisi; }
    int sutunSayisi() const { return m_sutunSayisi; }
    const QString& metin(int satir, int sutun) const { return m_metinler[size_t(satir * m_sutunSayisi + sutun)]; }

    // The fonts and text options of the columns, from a row of tablo that QTextDocument laid
    // out, and the font of an empty cell from a row of empty cells: what ornekler() measures
    // with. False (with the reason) when the row's cells are not plain.
    bool sutunlariOku(QTextTable& tablo, int satir, int bosSatir, QString& neden);
    // The rows to lay out through QTextDocument: the first one and, for every column, the one
    // with the widest text and the one with the widest word.
    // The last one is the first again, so that the height of every other one shows in the
    // document (the space below a row is where the next one starts).
    std::vector<int> ornekler();

    // Lays out every row, once QTextDocument laid the samples (ornekler(), in that order) out as
    // the rows ilk... of tablo. False (with the reason) when it would not come out the same.
    bool diz(QTextTable& tablo, int ilk, const std::vector<int>& ornekler, QString& neden);

    // Where each row's text starts and ends (as QTextDocument's block rectangles), its first
    // row at the first sample's place; and the height the rows take with the space after them.
    const std::vector<qreal>& ust() const { return m_ust; }
    const std::vector<qreal>& alt() const { return m_alt; }
    qreal yukseklik() const { return m_yukseklik; }
    // The same for the samples in the laid-out document: from their first row to the row after.
    qreal ornekYuksekligi() const { return m_ornekYuksekligi; }
    qreal ornekAlt() const { return m_ornekAlt; }

    // Draws the texts of row satir at its place: only its lines that reach into alan, as
    // QTextDocument draws a block.
    void satirCiz(QPainter& painter, int satir, const QRectF& alan) const;

private:
    struct Sutun {
        QFont font;
        QFont bosFont; // an empty cell's: QTextDocument gives it the paragraph's, not the text's
        QTextOption secenek;
        QColor renk;
        qreal x = 0;        // the cell's text, from the left of the page
        qreal satirX = 0;   // the lines in it
        qreal genislik = 0; // the line width
        qreal ustPay = 0;   // the text's top below the row's highest text
        qreal dolgu = 0;    // cell padding above and below, and the spacing to the next row
        qreal yanDolgu = 0; // cell padding left and right
    };
    struct Olcu {
        qreal enAz = 0, enCok = 0; // widest word and the whole text, on one line
        qreal satirYuk = 0;        // the height one line takes in the cell
        qreal kutuYuk = 0;         // the height of its block rectangle
    };
    struct Yukseklik {
        qreal satirYuk = 0, kutuYuk = 0;
    };

    const Olcu& olc(int sutun, const QString& metin);
    Yukseklik yukseklik(int sutun, const QString& metin);
    qreal hucreDiz(QTextLayout& layout, const Sutun& sutun, qreal genislik) const;

    int m_sutunSayisi = 0;
    int m_satirSayisi = 0;
    std::vector<QString> m_metinler;
    std::vector<Sutun> m_sutunlar;
    std::vector<QHash<QString, Olcu>> m_olculer;
    std::vector<QHash<QString, Yukseklik>> m_yukseklikler;
    std::vector<qreal> m_ust, m_alt;
    qreal m_yukseklik = 0, m_ornekYuksekligi = 0, m_ornekAlt = 0;
};
