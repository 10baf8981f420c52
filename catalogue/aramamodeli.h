#pragma once
// The model of the search result grid grdAramaView: the columns of the ap_Liste / ap_ListeNew
// result with their captions, formats, icons, balance colours and row styles. Reads only the
// rows the view paints; tooltips are not answered here (the page computes them for the one
// cell under the pointer).

#include "core/db/database.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QPixmap>

class TProperties;

class AramaModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Tur { Metin, Resim, Ikon, Gecmis, Durum, Tamsayi, Ondalik, Para, Bakiye };

    struct Kolon {
        QString ad;     // column component, e.g. "grdAramaViewstokkodu"
        QString alan;   // result column; empty for a column without a field
        QString baslik; // caption
        Tur tur = Tur::Metin;
    };

    // The field of a cell, for the page (Qt::UserRole + 1 returns the raw value).
    static constexpr int HamDegerRole = Qt::UserRole + 1;

    explicit AramaModeli(const TProperties& p, QObject* parent = nullptr);

    // The designed columns in their order; the discount captions come from the settings.
    const QList<Kolon>& kolonlar() const { return m_kolonlar; }
    int kolon(const QString& ad) const;
    QString kolonAdi(int kolon) const { return m_kolonlar.value(kolon).ad; }
    void setBaslik(const QString& ad, const QString& baslik);

    // Catalogue view: the picture column reads STOK_IMG and shows the picture itself.
    void setKatalog(bool katalog);
    bool katalog() const { return m_katalog; }

    void setSonuc(const ResultSet& sonuc);
    const ResultSet& sonuc() const { return m_sonuc; }
    void temizle() { setSonuc(ResultSet()); }
    bool acik() const { return m_acik; }

    // A field of a row as text / number; empty or 0 when the result has no such column.
    QString metin(int satir, const QString& alan) const;
    double sayi(int satir, const QString& alan) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant deger(int satir, const QString& alan) const;
    // The value of a designed column / of a result column index (-1: none) in a row.
    QVariant hucre(int satir, int sonucKolonu) const;
    // Result column of each designed column and of the fields the row styles read, looked up
    // once per result: a painted grid asks for several roles of every visible cell.
    void kolonlariEsle();

    const TProperties& m_p;
    QList<Kolon> m_kolonlar;
    ResultSet m_sonuc;
    bool m_katalog = false;
    bool m_acik = false;
    mutable QCache<int, QPixmap> m_resimler{64};
    QList<int> m_sonucKolonu;
    int m_kampanyaKolonu = -1, m_renkKolonu = -1, m_fabrikaKolonu = -1;
};
