#pragma once
// A read-only table model over a fully read ResultSet, for the program's grids: columns
// chosen by field name with their captions and number formats, or every field of the
// result. Dates that the embedded database returns as "yyyy-MM-dd HH:mm:ss" text read as
// dates. The display follows the Turkish locale ("1.234,56", "31.12.2025").

#include "core/db/database.h"

#include <QAbstractTableModel>

// Formats a number with an Excel-style number format ("#,##0.00", "#,##0.00 \"TL\"",
// "0", "#,###.##"; a second section after ';' for negative amounts) in the default locale.
// An empty format gives the shortest exact text of the number.
QString SayiBicimle(double value, const QString& excelBicimi);

class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The Excel number format of a column (headerData, horizontal) or of a cell (data); the
    // Excel export keeps it.
    static constexpr int BicimRole = Qt::UserRole + 1001;
    // The field name of a column (headerData, horizontal).
    static constexpr int AlanRole = Qt::UserRole + 1002;

    struct Kolon {
        QString alan;   // field name in the result (case-insensitive)
        QString baslik; // caption; empty: the field name
        QString bicim;  // Excel number format of numeric cells; empty: the plain number
    };

    explicit ResultSetModel(QObject* parent = nullptr);

    // Columns shown, in order. Without columns every field of the result is shown under its
    // own name.
    void setKolonlar(const QList<Kolon>& kolonlar);
    const QList<Kolon>& kolonlar() const { return m_kolonlar; }
    void setSonuc(const ResultSet& sonuc);
    const ResultSet& sonuc() const { return m_sonuc; }
    void temizle() { setSonuc(ResultSet()); }

    // The value of a cell as the database gave it (dates of text form as QDateTime).
    QVariant deger(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void eslestir();

    QList<Kolon> m_kolonlar;
    ResultSet m_sonuc;
    QList<Kolon> m_gorunen;  // the columns in effect
    QList<int> m_sonucKolon; // result column of each shown column (-1 when missing)
};
