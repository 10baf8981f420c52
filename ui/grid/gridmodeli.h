#pragma once
// The base of the program's grid models: a table of columns (name, result field, caption, the
// grid's own kind of column, Excel number format), one set of roles, and the result's fields
// looked up once per result instead of once per cell. A grid model derives from it, designs
// its columns and answers the looks of its cells (texts, icons, colours) in hucreVerisi; the
// raw value, the caption, the field and the format are answered here alike for every grid.

#include "core/db/database.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QTimer>

#include <memory>

class GridModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    // The raw value of a cell, as the result holds it (copying a cell, the Excel export).
    static constexpr int HamDegerRole = Qt::UserRole + 1;
    // The Excel number format of a column (headerData, horizontal) or of a cell (data).
    static constexpr int BicimRole = Qt::UserRole + 1001;
    // The result field of a column (headerData, horizontal).
    static constexpr int AlanRole = Qt::UserRole + 1002;

    struct Kolon {
        QString ad;     // the column's name (the grid column component, e.g. "grdAramaViewstokkodu")
        QString alan;   // result field, without letter case; empty for a column without a field
        QString baslik; // caption
        int tur = 0;    // the grid's own kind of column
        QString bicim;  // Excel number format; empty: plain
    };

    explicit GridModeli(QObject* parent = nullptr);

    // The columns in effect, in their order.
    const QList<Kolon>& kolonlar() const { return m_kolonlar; }
    // A column by its name, without letter case; -1 when the grid has none.
    int kolon(const QString& ad) const;
    QString kolonAdi(int kolon) const { return m_kolonlar.value(kolon).ad; }
    void setBaslik(const QString& ad, const QString& baslik);

    void setSonuc(const ResultSet& sonuc);
    const ResultSet& sonuc() const { return m_sonuc; }
    void temizle() { setSonuc(ResultSet()); }

    // A result that is read as it is needed: ilkSatirlar are shown at once, the grid asks
    // for more as it scrolls (fetchMore), and with bostaOku the rest is read in short chunks
    // while the program is idle, so the whole result arrives without ever stalling the window.
    // The old result is dropped before the new one grows. A failure while reading keeps the
    // rows read, ends the reading and is raised again from the event loop, where the
    // program's error handler takes it.
    void setAkis(const ResultSet& ilkSatirlar, std::unique_ptr<ResultStream> akis, bool bostaOku = true);
    // Rows remain to be read.
    bool okunuyor() const { return m_akis != nullptr; }
    // Reads the rest now (an export or a total over the whole result); false when the reading
    // failed (the error goes to the program's handler as above).
    bool tumunuOku();
    // Stops reading: the rows read stay (okumaBitti tells how many).
    void okumayiBirak();
    // Rows read at most per fetchMore, and the rows of one step of a read: a read goes on step
    // by step until it has its rows or its time is up, so a slow stretch of the result (rows
    // not yet in memory, a costly row) never holds the window longer than the read's time.
    static constexpr int kParca = 64;
    static constexpr int kAdim = 4;
    // Milliseconds a read may take: one fetchMore while scrolling, one idle turn.
    static constexpr int kKaydirmaSuresi = 20;
    static constexpr int kBostaSuresi = 8;
    // Milliseconds from a new result to its idle reading: the first screen is painted first.
    static constexpr int kIlkBekleme = 50;
    // A result with columns is set (an empty result of a run statement counts as open).
    bool acik() const { return m_sonuc.columnCount() > 0; }

    // A field of a row by its name; null, empty text or 0 when the result has no such field.
    QVariant deger(int satir, const QString& alan) const;
    QString metin(int satir, const QString& alan) const;
    double sayi(int satir, const QString& alan) const;
    // The raw value of a column's cell; null when the column has no field in the result.
    QVariant hucre(int satir, int kolon) const;
    // What HamDegerRole answers: the raw value, unless the grid holds an edit of the cell.
    virtual QVariant hamDeger(int satir, int kolon) const { return hucre(satir, kolon); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

Q_SIGNALS:
    // The reading of a streamed result ended: at its end, or left before it (a new result,
    // temizle); satirSayisi is the rows read, tamam whether that is the whole result.
    void okumaBitti(int satirSayisi, bool tamam);

protected:
    // The designed columns (the model resets and maps them to the result).
    void setKolonlar(const QList<Kolon>& kolonlar);
    // Changes the field of a column (the model resets and maps it again).
    void setKolonAlani(int kolon, const QString& alan);
    // The columns shown for a result: by default the designed ones.
    virtual QList<Kolon> gorunenKolonlar(const QList<Kolon>& tasarim, const ResultSet& sonuc) const;
    // Runs inside the reset after a result (or the columns) was mapped: a grid looks up here the
    // extra fields its cells read (row styles), with sonucKolonu, and reads them with sonucHucresi.
    virtual void sonucEslendi() {}
    int sonucKolonu(const QString& alan) const;
    QVariant sonucHucresi(int satir, int sonucKolonu) const;
    // The roles of a cell other than HamDegerRole. A grid answers only the roles it draws and
    // reads the cell (hucre) only for those: a painted grid asks for many roles of every cell.
    virtual QVariant hucreVerisi(int satir, int kolon, int role) const = 0;
    // Header roles other than the caption, the field and the format.
    virtual QVariant baslikVerisi(int kolon, int role) const;

private:
    void eslestir();
    // Reads up to satir rows, stopping after sureMs once at least one step is read; false when
    // the reading has ended (at the end of the result or by a failure).
    bool oku(int satir, int sureMs = -1);
    void bostaOkuma();

    QList<Kolon> m_tasarim;
    QList<Kolon> m_kolonlar;
    QList<int> m_sonucKolonu;
    ResultSet m_sonuc;
    std::unique_ptr<ResultStream> m_akis;
    bool m_hataliBitti = false;
    bool m_okuyor = false;
    QTimer m_bosta;
};
