#pragma once
// A read-only table model over a fully read ResultSet, for the program's grids: columns
// chosen by field name with their captions and number formats, or every field of the
// result. Dates that the embedded database returns as "yyyy-MM-dd HH:mm:ss" text read as
// dates. The display follows the Turkish locale ("1.234,56", "31.12.2025").

#include "ui/grid/gridmodeli.h"

// Formats a number with an Excel-style number format ("#,##0.00", "#,##0.00 \"TL\"",
// "0", "#,###.##"; a second section after ';' for negative amounts) in the default locale.
// An empty format gives the shortest exact text of the number.
QString SayiBicimle(double value, const QString& excelBicimi);

class ResultSetModel : public GridModeli {
    Q_OBJECT
public:
    // A column of setKolonlar.
    struct Kolon {
        QString alan;   // field name in the result (case-insensitive)
        QString baslik; // caption; empty: the field name
        QString bicim;  // Excel number format of numeric cells; empty: the plain number
        QString ad = {}; // the column's name (the grid column's objectName); empty: the field
    };

    explicit ResultSetModel(QObject* parent = nullptr);

    // Columns shown, in order. Without columns every field of the result is shown under its
    // own name.
    void setKolonlar(const QList<Kolon>& kolonlar);

    // The value of a cell as the database gave it (dates of text form as QDateTime).
    using GridModeli::deger;
    QVariant deger(int row, int column) const;

protected:
    QList<GridModeli::Kolon> gorunenKolonlar(const QList<GridModeli::Kolon>& tasarim, const ResultSet& sonuc) const override;
    QVariant hucreVerisi(int satir, int kolon, int role) const override;
};
