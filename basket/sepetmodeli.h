#pragma once
// The model of the basket grid grdSepetView: the columns of the ap_Sepet result with their
// captions, formats, icons, balance colours and row styles. The mark column sp_onay is the
// only editable one: a tick is kept as a pending edit until the page posts it.

#include "ui/grid/gridmodeli.h"

#include <QHash>

class TProperties;

class SepetModeli : public GridModeli {
    Q_OBJECT
public:
    enum class Tur { Onay, Metin, Resim, Tarih, Ikon, Miktar, Durum, Bakiye, Ondalik2, Ondalik3, Gizli };

    explicit SepetModeli(const TProperties& p, QObject* parent = nullptr);

    static Tur tur(const Kolon& k) { return Tur(k.tur); }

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

    QVariant hamDeger(int satir, int kolon) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // A line's mark was ticked or cleared in the grid.
    void onayDegisti(int satir);
    // The footer values changed (a new result).
    void altBilgiDegisti();

protected:
    void sonucEslendi() override;
    QVariant hucreVerisi(int satir, int kolon, int role) const override;
    QVariant baslikVerisi(int kolon, int role) const override;

private:
    const TProperties& m_p;
    QHash<int, bool> m_bekleyen;
    int m_kampanyaKolonu = -1, m_renkKolonu = -1, m_fabrikaKolonu = -1;
};
