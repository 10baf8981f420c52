/*
 * Describes the columns of the search result grid and turns raw result values into what each cell
 * shows. The constructor builds the column list once, and each column's type decides its
 * alignment, number format, icon, colours and Excel format; the seven discount columns take their
 * captions from the properties. hucreVerisi reads a cell through the base model and answers by
 * role and type. sonucEslendi resolves, for each new result, the campaign, colour and factory
 * columns that row backgrounds and balance colours need, and it clears the picture cache, which is
 * keyed by row.
 */
#include "catalogue/aramamodeli.h"

#include "ui/grid/stokipucu.h"
#include "core/properties.h"
#include "core/yazi.h"
#include "ui/grid/gridikonlari.h"
#include "ui/grid/urunhucresi.h"

#include <QImage>
#include <QLocale>

#include <cmath>

AramaModeli::AramaModeli(const TProperties& p, QObject* parent) : GridModeli(parent), m_p(p) {
    using T = Tur;
    QList<Kolon> kolonlar;
    // The Excel export keeps the grid's number formats.
    const auto bicim = [](Tur tur) {
        // Integer and balance columns export without decimals, decimal and money columns with two;
        // every other type gets no format.
        switch (tur) {
        case Tur::Tamsayi:
        case Tur::Bakiye: return QStringLiteral("#,##0");
        case Tur::Ondalik:
        case Tur::Para: return QStringLiteral("#,##0.00");
        default: return QString();
        }
    };
    // Each column is named grdAramaView plus its suffix; the page, menus, tooltips and stored
    // layouts look columns up by this name.
    const auto k = [&kolonlar, &bicim](const char* ad, const char* alan, const QString& baslik, Tur tur) {
        kolonlar.push_back({QStringLiteral("grdAramaView") + u8(ad), u8(alan), baslik, int(tur), bicim(tur)});
    };
    // Column 0 is the picture column; setKatalog switches its field between IMG and STOK_IMG.
    k("Resim", "IMG", QString(), T::Resim);
    k("stokkodu", "stok_kodu", u8("STOK KODU"), T::Metin);
    k("StokAdi", "stok_adi", u8("ÜRÜN ADI"), T::Metin);
    k("StokNot", "STOKNOT", u8("Not"), T::Ikon);
    k("UreticiKodu", "uretici_kodu", u8("ORJİNAL KODU"), T::Metin);
    k("Marka", "Marka", u8("TEDARİKÇİ"), T::Metin);
    k("Aciklama", "ACIKLAMA", u8("AÇIKLAMA"), T::Metin);
    k("Aciklama1", "ACIKLAMA1", QString(), T::Metin);
    k("Aciklama2", "ACIKLAMA2", QString(), T::Metin);
    k("StokIcon", "STOKICON", u8("Alım / Sepet"), T::Gecmis);
    k("Arac", "arac_marka", u8("ARAÇ"), T::Metin);
    k("muadil", "muadil", u8("MUADİL"), T::Ikon);
    k("tamamlayici", "tamamlayici", u8("T"), T::Ikon);
    k("KampanyaAciklama", "KMP_ACIKLAMA", u8("KMP"), T::Metin);
    k("Birim", "olcu_br1", u8("BİRİM"), T::Metin);
    k("MinSipAdet", "br1_payda", u8("MİN. SİP. ADET"), T::Tamsayi);
    k("KoliAdet", "br2_payda", u8("KOLİ ADET"), T::Tamsayi);
    k("StokDurumu", "stok_durum", u8("Stok "), T::Durum);
    k("StokDurumu1", "stok_durum1", u8("2"), T::Durum);
    k("StokDurumu2", "stok_durum2", u8("3"), T::Durum);
    k("StokDurumu3", "", u8("4"), T::Durum);
    k("FabrikaStok", "TSTOKDURUM", u8("Fabrika Stok"), T::Ikon);
    k("Giris", "GIRISMIK", u8("GİRİŞ"), T::Tamsayi);
    k("Cikis", "CIKISMIK", u8("ÇIKIŞ"), T::Tamsayi);
    k("Bakiye", "stok_bakiye", u8("BAKIYE"), T::Bakiye);
    k("Bakiye1", "stok_bakiye1", u8("DEPO"), T::Bakiye);
    k("Bakiye2", "stok_bakiye2", u8("DEPO 3"), T::Bakiye);
    k("Bakiye3", "stok_bakiye3", QString(), T::Bakiye);
    k("Kampanya", "KAMPANYA", u8("KMP"), T::Ikon);
    k("DovizFiat", "DOV_FIAT", u8("DÖVİZ FİYATI"), T::Ondalik);
    k("DovizTipi", "DOVIZ_ACIKLAMA", u8("DÖVİZ TİPİ"), T::Metin);
    k("ListeFiyati", "LISTE_FIAT", u8("LİSTE FİYATI"), T::Ondalik);
    k("KampanyaFiyati", "", u8("KAMPANYA FIYATI"), T::Ondalik);
    k("Puan", "STOKPUAN", u8("Puan"), T::Ondalik);
    k("PuanDeger", "STOKPUANDEGER", u8("Stok puan Değeri"), T::Ondalik);
    // The seven discount rate columns are named grdAramaViewIsk1..7; their captions come from
    // IskKolon1..7 and can be renamed later through setBaslik.
    const QString* isk[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4, &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    const char* oran[] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
    for (int i = 0; i < 7; ++i)
        kolonlar.push_back({QStringLiteral("grdAramaViewIsk") + QString::number(i + 1), u8(oran[i]), *isk[i], int(T::Ondalik), bicim(T::Ondalik)});
    k("NetMaliyet", "netmaliyet", u8("NET MALİYET"), T::Para);
    k("KDVDahilMaliyet", "KDVNETMALIYET", u8("KDV DAHİL NET MALİYET"), T::Para);
    k("SizinFiat", "sizin_fiat", u8("SATIŞ FİYATINIZ"), T::Para);
    k("IskFiat", "ISKFIAT", u8("İsk. Fiyat"), T::Para);
    k("RafKodu", "raf_kodu", u8("Raf Kodu"), T::Metin);
    k("Renk1", "RENK1", u8("RENK"), T::Tamsayi);
    setKolonlar(kolonlar);
}

void AramaModeli::setKatalog(bool katalog) {
    m_katalog = katalog;
    // The cache is keyed by row, so pictures cached under the other view are dropped when the view
    // changes.
    m_resimler.clear();
    setKolonAlani(0, katalog ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG"));
}

void AramaModeli::sonucEslendi() {
    // A new result has new rows, so pictures cached by row number no longer belong to it.
    m_resimler.clear();
    // Resolved once per result, so painting a row does not look these columns up by name.
    m_kampanyaKolonu = sonucKolonu(QStringLiteral("KAMPANYA"));
    m_renkKolonu = sonucKolonu(QStringLiteral("RENK1"));
    m_fabrikaKolonu = sonucKolonu(QStringLiteral("TSTOKDURUM"));
}

QVariant AramaModeli::hucreVerisi(int r, int kolon, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::DecorationRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::TextAlignmentRole: break;
    default: return QVariant(); // the view asks for more roles than the grid uses
    }
    const Kolon& k = kolonlar()[kolon];
    if (role == Qt::TextAlignmentRole) {
        switch (tur(k)) {
        case Tur::Tamsayi:
        case Tur::Bakiye:
        case Tur::Ondalik:
        case Tur::Para: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Tur::Metin: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignCenter);
        }
    }
    const QVariant v = hucre(r, kolon);
    switch (role) {
    case Qt::DisplayRole: {
        if (v.isNull()) return QVariant();
        const QLocale loc;
        switch (tur(k)) {
        case Tur::Metin: return v.toString();
        case Tur::Tamsayi:
        // Rounded to a whole number with the locale's digit grouping: 1234.6 shows as 1,235 under
        // an English locale.
        case Tur::Bakiye: return loc.toString(qint64(std::llround(v.toDouble())));
        case Tur::Ondalik: return loc.toString(v.toDouble(), 'f', 2);
        // Money gets two decimals and the TL suffix: 12.5 shows as 12.50 TL under an English
        // locale.
        case Tur::Para: return QString(loc.toString(v.toDouble(), 'f', 2) + QStringLiteral(" TL"));
        default: return QVariant();
        }
    }
    case Qt::DecorationRole:
        switch (tur(k)) {
        case Tur::Ikon: return gridikon::Kolon(k.alan, v.toInt());
        case Tur::Gecmis: return gridikon::Gecmis(v.toString());
        case Tur::Durum: return gridikon::StokDurum(v.toString());
        case Tur::Resim:
            // The list view shows an icon chosen from the picture field's value, not the picture
            // itself.
            if (!m_katalog) return gridikon::Kolon(QStringLiteral("IMG"), v.toInt());
            if (QPixmap* pm = m_resimler.object(r)) return *pm;
            {
                // The picture bytes are decoded and scaled once per row to fit 196 × 196, keeping
                // the aspect ratio. The cache owns the pixmap and holds at most 64 pictures, since
                // each insert costs 1.
                QImage img = QImage::fromData(v.toByteArray());
                // Bytes that do not decode give no picture and are not cached, so they are decoded
                // again on the next paint.
                if (img.isNull()) return QVariant();
                auto* pm = new QPixmap(QPixmap::fromImage(img.scaled(196, 196, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                m_resimler.insert(r, pm);
                return *pm;
            }
        default: return QVariant();
        }
    default: { // background and foreground
        if (tur(k) == Tur::Bakiye && !v.isNull()) {
            // A balance colour depends on the value, on whether this is the main balance column
            // and on the row's factory stock flag.
            const auto renk = urunhucresi::BakiyeRengi(v.toDouble(), k.ad == QLatin1String("grdAramaViewBakiye"),
                                                     sonucHucresi(r, m_fabrikaKolonu).toInt() != 0);
            return role == Qt::BackgroundRole ? renk.zemin : renk.yazi;
        }
        // Outside balance columns only the background is styled, from the row's campaign and
        // colour values; an invalid colour leaves the view's default.
        if (role == Qt::ForegroundRole) return QVariant();
        const auto stil = urunhucresi::SatirStiliSec(sonucHucresi(r, m_kampanyaKolonu).toInt(), sonucHucresi(r, m_renkKolonu).toInt());
        const QColor c = urunhucresi::SatirZemini(stil, m_p);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    }
}

QVariant AramaModeli::baslikVerisi(int kolon, int role) const {
    // Only tooltips are answered, and only the equivalent and complement captions have one.
    if (role != Qt::ToolTipRole) return QVariant();
    const QString& ad = kolonlar()[kolon].ad;
    if (ad == QLatin1String("grdAramaViewmuadil")) return u8("Muadillerin gelmesi için çif tıklayınız..");
    if (ad == QLatin1String("grdAramaViewtamamlayici")) return u8("Tamamlayıcı Ürün");
    return QVariant();
}
