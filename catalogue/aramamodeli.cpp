#include "catalogue/aramamodeli.h"

#include "catalogue/aramaikonlari.h"
#include "catalogue/stokipucu.h"
#include "core/properties.h"

#include <QImage>
#include <QLocale>

#include <cmath>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

} // namespace

AramaModeli::AramaModeli(const TProperties& p, QObject* parent) : QAbstractTableModel(parent), m_p(p) {
    using T = Tur;
    const auto k = [this](const char* ad, const char* alan, const QString& baslik, Tur tur) {
        m_kolonlar.push_back({QStringLiteral("grdAramaView") + L(ad), L(alan), baslik, tur});
    };
    k("Resim", "IMG", QString(), T::Resim);
    k("stokkodu", "stok_kodu", L("STOK KODU"), T::Metin);
    k("StokAdi", "stok_adi", L("ÜRÜN ADI"), T::Metin);
    k("StokNot", "STOKNOT", L("Not"), T::Ikon);
    k("UreticiKodu", "uretici_kodu", L("ORJİNAL KODU"), T::Metin);
    k("Marka", "Marka", L("TEDARİKÇİ"), T::Metin);
    k("Aciklama", "ACIKLAMA", L("AÇIKLAMA"), T::Metin);
    k("Aciklama1", "ACIKLAMA1", QString(), T::Metin);
    k("Aciklama2", "ACIKLAMA2", QString(), T::Metin);
    k("StokIcon", "STOKICON", L("Alım / Sepet"), T::Gecmis);
    k("Arac", "arac_marka", L("ARAÇ"), T::Metin);
    k("muadil", "muadil", L("MUADİL"), T::Ikon);
    k("tamamlayici", "tamamlayici", L("T"), T::Ikon);
    k("KampanyaAciklama", "KMP_ACIKLAMA", L("KMP"), T::Metin);
    k("Birim", "olcu_br1", L("BİRİM"), T::Metin);
    k("MinSipAdet", "br1_payda", L("MİN. SİP. ADET"), T::Tamsayi);
    k("KoliAdet", "br2_payda", L("KOLİ ADET"), T::Tamsayi);
    k("StokDurumu", "stok_durum", L("Stok "), T::Durum);
    k("StokDurumu1", "stok_durum1", L("2"), T::Durum);
    k("StokDurumu2", "stok_durum2", L("3"), T::Durum);
    k("StokDurumu3", "", L("4"), T::Durum);
    k("FabrikaStok", "TSTOKDURUM", L("Fabrika Stok"), T::Ikon);
    k("Giris", "GIRISMIK", L("GİRİŞ"), T::Tamsayi);
    k("Cikis", "CIKISMIK", L("ÇIKIŞ"), T::Tamsayi);
    k("Bakiye", "stok_bakiye", L("BAKIYE"), T::Bakiye);
    k("Bakiye1", "stok_bakiye1", L("DEPO"), T::Bakiye);
    k("Bakiye2", "stok_bakiye2", L("DEPO 3"), T::Bakiye);
    k("Bakiye3", "stok_bakiye3", QString(), T::Bakiye);
    k("Kampanya", "KAMPANYA", L("KMP"), T::Ikon);
    k("DovizFiat", "DOV_FIAT", L("DÖVİZ FİYATI"), T::Ondalik);
    k("DovizTipi", "DOVIZ_ACIKLAMA", L("DÖVİZ TİPİ"), T::Metin);
    k("ListeFiyati", "LISTE_FIAT", L("LİSTE FİYATI"), T::Ondalik);
    k("KampanyaFiyati", "", L("KAMPANYA FIYATI"), T::Ondalik);
    k("Puan", "STOKPUAN", L("Puan"), T::Ondalik);
    k("PuanDeger", "STOKPUANDEGER", L("Stok puan Değeri"), T::Ondalik);
    const QString* isk[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4, &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    const char* oran[] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
    for (int i = 0; i < 7; ++i)
        m_kolonlar.push_back({QStringLiteral("grdAramaViewIsk") + QString::number(i + 1), L(oran[i]), *isk[i], T::Ondalik});
    k("NetMaliyet", "netmaliyet", L("NET MALİYET"), T::Para);
    k("KDVDahilMaliyet", "KDVNETMALIYET", L("KDV DAHİL NET MALİYET"), T::Para);
    k("SizinFiat", "sizin_fiat", L("SATIŞ FİYATINIZ"), T::Para);
    k("IskFiat", "ISKFIAT", L("İsk. Fiyat"), T::Para);
    k("RafKodu", "raf_kodu", L("Raf Kodu"), T::Metin);
    k("Renk1", "RENK1", L("RENK"), T::Tamsayi);
}

int AramaModeli::kolon(const QString& ad) const {
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (m_kolonlar[i].ad == ad) return i;
    return -1;
}

void AramaModeli::setBaslik(const QString& ad, const QString& baslik) {
    const int k = kolon(ad);
    if (k < 0) return;
    m_kolonlar[k].baslik = baslik;
    Q_EMIT headerDataChanged(Qt::Horizontal, k, k);
}

void AramaModeli::setKatalog(bool katalog) {
    beginResetModel();
    m_katalog = katalog;
    m_kolonlar[0].alan = katalog ? QStringLiteral("STOK_IMG") : QStringLiteral("IMG");
    m_resimler.clear();
    kolonlariEsle();
    endResetModel();
}

void AramaModeli::setSonuc(const ResultSet& sonuc) {
    beginResetModel();
    m_sonuc = sonuc;
    m_acik = sonuc.columnCount() > 0;
    m_resimler.clear();
    kolonlariEsle();
    endResetModel();
}

void AramaModeli::kolonlariEsle() {
    const auto bul = [this](const QString& alan) { return alan.isEmpty() ? -1 : m_sonuc.columnIndex(alan); };
    m_sonucKolonu.resize(m_kolonlar.size());
    for (int i = 0; i < m_kolonlar.size(); ++i) m_sonucKolonu[i] = bul(m_kolonlar[i].alan);
    m_kampanyaKolonu = bul(QStringLiteral("KAMPANYA"));
    m_renkKolonu = bul(QStringLiteral("RENK1"));
    m_fabrikaKolonu = bul(QStringLiteral("TSTOKDURUM"));
}

QVariant AramaModeli::hucre(int satir, int sonucKolonu) const {
    if (sonucKolonu < 0 || satir < 0 || satir >= m_sonuc.rowCount()) return QVariant();
    return m_sonuc.cell(satir, sonucKolonu);
}

QVariant AramaModeli::deger(int satir, const QString& alan) const { return m_sonuc.value(satir, alan); }

QString AramaModeli::metin(int satir, const QString& alan) const {
    const QVariant v = deger(satir, alan);
    return v.isNull() ? QString() : v.toString();
}

double AramaModeli::sayi(int satir, const QString& alan) const { return deger(satir, alan).toDouble(); }

int AramaModeli::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_sonuc.rowCount(); }

int AramaModeli::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_kolonlar.size()); }

Qt::ItemFlags AramaModeli::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant AramaModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    switch (role) {
    case HamDegerRole:
    case Qt::DisplayRole:
    case Qt::DecorationRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::TextAlignmentRole: break;
    default: return QVariant(); // the view asks for more roles than the grid uses
    }
    const int r = index.row();
    const Kolon& k = m_kolonlar[index.column()];
    if (role == Qt::TextAlignmentRole) {
        switch (k.tur) {
        case Tur::Tamsayi:
        case Tur::Bakiye:
        case Tur::Ondalik:
        case Tur::Para: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Tur::Metin: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignCenter);
        }
    }
    const QVariant v = hucre(r, m_sonucKolonu.value(index.column(), -1));
    switch (role) {
    case HamDegerRole: return v;
    case Qt::DisplayRole: {
        if (v.isNull()) return QVariant();
        const QLocale loc;
        switch (k.tur) {
        case Tur::Metin: return v.toString();
        case Tur::Tamsayi:
        case Tur::Bakiye: return loc.toString(qint64(std::llround(v.toDouble())));
        case Tur::Ondalik: return loc.toString(v.toDouble(), 'f', 2);
        case Tur::Para: return QString(loc.toString(v.toDouble(), 'f', 2) + QStringLiteral(" TL"));
        default: return QVariant();
        }
    }
    case Qt::DecorationRole:
        switch (k.tur) {
        case Tur::Ikon: return aramaikon::Kolon(k.alan, v.toInt());
        case Tur::Gecmis: return aramaikon::Gecmis(v.toString());
        case Tur::Durum: return aramaikon::StokDurum(v.toString());
        case Tur::Resim:
            if (!m_katalog) return aramaikon::Kolon(QStringLiteral("IMG"), v.toInt());
            if (QPixmap* pm = m_resimler.object(r)) return *pm;
            {
                QImage img = QImage::fromData(v.toByteArray());
                if (img.isNull()) return QVariant();
                auto* pm = new QPixmap(QPixmap::fromImage(img.scaled(196, 196, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                m_resimler.insert(r, pm);
                return *pm;
            }
        default: return QVariant();
        }
    default: { // background and foreground
        if (k.tur == Tur::Bakiye && !v.isNull()) {
            const auto renk = stokipucu::BakiyeRengi(v.toDouble(), k.ad == QLatin1String("grdAramaViewBakiye"),
                                                     hucre(r, m_fabrikaKolonu).toInt() != 0);
            return role == Qt::BackgroundRole ? renk.zemin : renk.yazi;
        }
        if (role == Qt::ForegroundRole) return QVariant();
        const auto stil = stokipucu::SatirStiliSec(hucre(r, m_kampanyaKolonu).toInt(), hucre(r, m_renkKolonu).toInt());
        const QColor c = stokipucu::SatirZemini(stil, m_p);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    }
}

QVariant AramaModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_kolonlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Kolon& k = m_kolonlar[section];
    if (role == Qt::DisplayRole) return k.baslik;
    if (role == Qt::ToolTipRole) {
        if (k.ad == QLatin1String("grdAramaViewmuadil")) return L("Muadillerin gelmesi için çif tıklayınız..");
        if (k.ad == QLatin1String("grdAramaViewtamamlayici")) return L("Tamamlayıcı Ürün");
        return QVariant();
    }
    return QVariant();
}
