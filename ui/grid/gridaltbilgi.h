#pragma once
// The footer of a grid: under chosen columns the sum or the count of their values, in the
// column's number format, with an optional text before it ("Toplam", "Adet"). It follows the
// columns when they are resized, moved, hidden or scrolled, and counts again when the rows
// change (the rows read so far, for a result that is still being read).

#include <QList>
#include <QString>
#include <QWidget>

class QTableView;

class GridAltBilgi : public QWidget {
    Q_OBJECT
public:
    enum Tur { Toplam, Adet };

    // Placed by the caller under the view (same width); the view's model may change later.
    explicit GridAltBilgi(QTableView* view, QWidget* parent = nullptr);

    // A footer cell under the column of that name (GridModeli column name, without letter
    // case); bicim is an Excel number format ("#,##0.00").
    void ekle(const QString& kolonAdi, Tur tur, const QString& bicim, const QString& metin = QString());
    // The text shown under a column; empty without a footer cell there.
    QString metin(const QString& kolonAdi) const;
    // The value of a footer cell (sum or count).
    double deger(const QString& kolonAdi) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void modeliBagla();
    void hesapla();
    int kolonIndeksi(const QString& kolonAdi) const;

    struct Hucre {
        QString kolon;
        Tur tur = Toplam;
        QString bicim;
        QString metin;
        double deger = 0;
    };
    QTableView* m_view;
    QList<Hucre> m_hucreler;
    QMetaObject::Connection m_baglantilar[6];
};
