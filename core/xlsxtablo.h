#pragma once
// Tables read from what dealers keep their needs in: the first sheet of an Excel workbook
// (.xlsx), a .csv file as Turkish Excel writes it (semicolons, decimal commas, Windows-1254 or
// UTF-8 with a byte order mark) and text copied from a spreadsheet (tab- or semicolon-separated
// lines). Each gives its rows as lists of cell texts; nothing here knows what the cells mean.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tablo {

using Satirlar = QList<QStringList>;

struct OkumaSonucu {
    Satirlar satirlar;
    QString hata; // empty when the file was read
    bool tamam() const { return hata.isEmpty(); }
};

// The first sheet of an .xlsx workbook: shared strings, inline strings, formula results and
// numbers (written back without exponent or trailing zeros, "." as the decimal point). Empty
// rows between filled ones are dropped; missing cells inside a row are empty texts.
OkumaSonucu xlsxOku(const QString& yol);
OkumaSonucu xlsxOku(const QByteArray& icerik);

// A .csv file: UTF-8 when it starts with a byte order mark or is valid UTF-8, else
// Windows-1254. The separator is found as in metinOku.
OkumaSonucu csvOku(const QString& yol);
Satirlar csvCoz(const QByteArray& icerik);

// Lines of text: the separator is the tab when a line holds one, else the semicolon when one
// holds it, else the comma. Double-quoted cells may hold separators, line breaks and doubled
// quotes. Blank lines are dropped.
Satirlar metinOku(const QString& metin);

// The file's table by its extension (.xlsx, .csv; .txt read as metinOku of its text).
OkumaSonucu dosyaOku(const QString& yol);

} // namespace tablo
