#pragma once
// The model of the basket grid grdSepetView: the columns of the ap_Sepet result with their
// captions, formats, icons, balance colours and row styles. The mark column sp_onay is the
// only editable one: a tick is kept as a pending edit until the page posts it.

#include "core/db/database.h"

#include <QAbstractTableModel>
#include <QHash>

class TProperties;

class SepetModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Tur { Onay, Metin, Resim, Tarih, Ikon, Miktar, Durum, Bakiye, Ondalik2, Ondalik3, Gizli };

    struct Kolon {
        QString ad;     // column component, e.g. "grdv_Spt_StokKodu"
        QString alan;   // result column
        QString baslik; // caption
        Tur tur = Tur::Metin;
    };

    // The field of a cell (raw value), for the page and the Excel export.
    static constexpr int HamDegerRole = Qt::UserRole + 1;

    explicit SepetModeli(const TProperties& p, QObject* parent = nullptr);

    const QList<Kolon>& kolonlar() const { return m_kolonlar; }
    int kolon(const QString& ad) const;
    QString kolonAdi(int kolon) const { return m_kolonlar.value(kolon).ad; }

    void setSonuc(const ResultSet& sonuc);
    const ResultSet& sonuc() const { return m_sonuc; }
    void temizle() { setSonuc(ResultSet()); }
    bool acik() const { return m_acik; }

    QString metin(int satir, const QString& alan) const;
    double sayi(int satir, const QString& alan) const;
    int anahtar(int satir) const { return int(sayi(satir, QStringLiteral("INCKEYNO"))); }

    // Footer: the number of lines (under grdv_Spt_StokKodu) and the quantity sum (under
    // Grdv_Spt_Miktar), with their display texts.
    int satirSayisi() const { return rowCount(); }
    double miktarToplami() const;
    QString satirSayisiMetni() const;
    QString miktarToplamiMetni() const;

    // The mark of a line as shown (a pending edit or the listed value).
    bool onay(int satir) const;
    // Marks ticked or cleared in the grid and not yet written, by line key.
    const QHash<int, bool>& bekleyenler() const { return m_bekleyen; }
    bool bekleyenVar() const { return !m_bekleyen.isEmpty(); }
    void bekleyenleriBirak() { m_bekleyen.clear(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // A line's mark was ticked or cleared in the grid.
    void onayDegisti(int satir);
    // The footer values changed (a new result).
    void altBilgiDegisti();

private:
    QVariant deger(int satir, const QString& alan) const;

    const TProperties& m_p;
    QList<Kolon> m_kolonlar;
    ResultSet m_sonuc;
    bool m_acik = false;
    QHash<int, bool> m_bekleyen;
};
