#pragma once
// The model of the search result grid grdAramaView: the columns of the ap_Liste / ap_ListeNew
// result with their captions, formats, icons, balance colours and row styles. Reads only the
// rows the view paints; tooltips are not answered here (the page computes them for the one
// cell under the pointer).

#include "ui/grid/gridmodeli.h"

#include <QCache>
#include <QPixmap>

class TProperties;

class AramaModeli : public GridModeli {
    Q_OBJECT
public:
    enum class Tur { Metin, Resim, Ikon, Gecmis, Durum, Tamsayi, Ondalik, Para, Bakiye };

    explicit AramaModeli(const TProperties& p, QObject* parent = nullptr);

    static Tur tur(const Kolon& k) { return Tur(k.tur); }

    // Catalogue view: the picture column reads STOK_IMG and shows the picture itself.
    void setKatalog(bool katalog);
    bool katalog() const { return m_katalog; }

protected:
    void sonucEslendi() override;
    QVariant hucreVerisi(int satir, int kolon, int role) const override;
    QVariant baslikVerisi(int kolon, int role) const override;

private:
    const TProperties& m_p;
    bool m_katalog = false;
    mutable QCache<int, QPixmap> m_resimler{64};
    int m_kampanyaKolonu = -1, m_renkKolonu = -1, m_fabrikaKolonu = -1;
};
