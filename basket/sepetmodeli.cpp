/*
 * Describes the basket grid's columns and turns the raw ap_Sepet cells into what the view shows.
 * The constructor fixes each column's order, field name, caption and type. The sonucEslendi
 * override clears pending ticks and caches the result columns that the row colours read.
 * hucreVerisi then formats each cell by its column type and the role asked for. Ticks made in the
 * mark column live in m_bekleyen, keyed by INCKEYNO, until the page takes them with bekleyenler
 * and bekleyenleriBirak; onay lays them over the listed sp_onay.
 */
#include "basket/sepetmodeli.h"

#include "core/properties.h"
#include "core/yazi.h"
#include "ui/grid/gridikonlari.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/grid/urunhucresi.h"

#include <QLocale>

#include <cmath>

namespace {

// Footer format of the quantity sum.
const char* const kMiktarBicimi = "#,##0";

// The Excel number format of the amount columns.
QString bicim(SepetModeli::Tur tur) {
    // Only the two amount types get an Excel format. Every other type gets an empty string, which
    // BicimRole turns into no value.
    switch (tur) {
    case SepetModeli::Tur::Ondalik2: return QStringLiteral("#,##0.00");
    case SepetModeli::Tur::Ondalik3: return QStringLiteral("#,##0.000");
    default: return QString();
    }
}

} // namespace

SepetModeli::SepetModeli(const TProperties& p, QObject* parent) : GridModeli(parent), m_p(p) {
    using T = Tur;
    // Columns are listed in display order, so a column's position in this list is its index in the
    // grid. k stores each type as an int together with its format.
    QList<Kolon> kolonlar;
    const auto k = [&kolonlar](const char* ad, const char* alan, const QString& baslik, Tur tur) {
        kolonlar.push_back({u8(ad), u8(alan), baslik, int(tur), bicim(tur)});
    };
    k("grdv_spt_onay", "sp_onay", u8("Onay"), T::Onay);
    k("grdv_Spt_StokKodu", "stok_kodu", u8("Stok Kodu"), T::Metin);
    k("Grdv_Spt_StokAdi", "STOK_ADI", u8("Ürün Adı"), T::Metin);
    k("grdSepetViewResim", "IMG", QString(), T::Resim);
    k("grdv_spt_not", "sp_not", u8("Not"), T::Metin);
    k("grdv_spt_kullanici", "sepet_kayit", u8("Sepete atan"), T::Metin);
    k("grdv_spt_ureticikodu", "uretici_kodu", u8("ORJİNAL KODU"), T::Metin);
    k("grdv_spt_tarih", "kayit_zamani", u8("Tarih Saat"), T::Tarih);
    k("Grdv_Spt_Marka", "marka", u8("Tedarikçi"), T::Metin);
    k("grdv_spt_Muadil", "muadil", u8("M"), T::Ikon);
    k("Grdv_Spt_Miktar", "miktar", u8("Miktar"), T::Miktar);
    k("grdv_Spt_stokdurum", "stok_durum", u8("Stok Durumu"), T::Durum);
    k("grdv_Spt_stokdurum1", "stok_durum1", QString(), T::Durum);
    k("grdv_Spt_stokdurum2", "stok_durum2", QString(), T::Durum);
    k("grdv_Spt_stokdurum3", "stok_durum3", QString(), T::Durum);
    k("grdSepetViewFabrikaStok", "TSTOKDURUM", u8("Fabrika Stok"), T::Ikon);
    k("Grdv_Spt_Bakiye", "STOK_BAKIYE", u8("Bakiye"), T::Bakiye);
    k("Grdv_Spt_Bakiye1", "STOK_BAKIYE1", QString(), T::Bakiye);
    k("Grdv_Spt_Bakiye2", "STOK_BAKIYE2", QString(), T::Bakiye);
    k("Grdv_Spt_Bakiye3", "STOK_BAKIYE3", QString(), T::Bakiye);
    k("grdv_Spt_birim", "olcu_br1", u8("Birim"), T::Metin);
    k("Grdv_Spt_ListeFiyati", "Liste_fiat", u8("Liste Fiyatı"), T::Ondalik2);
    // The seven discount columns take their captions from the settings and read ORAN1 to ORAN7 by
    // position, so grdv_spt_KmpIsk is the sixth and reads ORAN6.
    const QString* isk[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4, &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    const char* iskAd[] = {"grdv_Spt_isk1", "grdv_spt_isk2", "grdv_spt_isk3", "grdv_spt_isk4",
                           "grdv_spt_isk5", "grdv_spt_KmpIsk", "grdv_spt_isk7"};
    for (int i = 0; i < 7; ++i)
        kolonlar.push_back({u8(iskAd[i]), QStringLiteral("ORAN") + QString::number(i + 1), *isk[i], int(T::Ondalik2), bicim(T::Ondalik2)});
    k("grdv_spt_CepIsk", "cep_isk", u8("CEP %"), T::Ondalik2);
    k("grdv_spt_OzelFiyat", "OZELFIYAT", u8("Özel Fiyat"), T::Ondalik2);
    k("Grdv_Spt_NetFiyat", "NETMALIYET", u8("Net Fiyat"), T::Ondalik3);
    k("grdv_Spt_KDVNetFiyat", "KDVNETMALIYET", u8("KDV'li Net Fiyat"), T::Ondalik3);
    k("Grdv_Spt_NetToplam", "NETTOPLAM", u8("Net Toplam"), T::Ondalik2);
    k("Grdv_Spt_KDVNetToplam", "KDVLINETTOPLAM", u8("KDV'li Net Toplam"), T::Ondalik2);
    k("grdSepetViewRafKodu", "raf_kodu", u8("Raf Kodu"), T::Metin);
    k("grdSepetViewKampanya", "KAMPANYA", QString(), T::Gizli);
    k("grdSepetViewRenk", "RENK1", QString(), T::Gizli);
    setKolonlar(kolonlar);
    // A new result: the footer follows, the pending marks of the old lines are gone.
    connect(this, &QAbstractItemModel::modelReset, this, &SepetModeli::altBilgiDegisti);
}

void SepetModeli::sonucEslendi() {
    // Pending ticks are keyed by the line keys of the old result and are dropped here, so the page
    // must write them before it lists again.
    m_bekleyen.clear();
    m_kampanyaKolonu = sonucKolonu(QStringLiteral("KAMPANYA"));
    m_renkKolonu = sonucKolonu(QStringLiteral("RENK1"));
    m_fabrikaKolonu = sonucKolonu(QStringLiteral("TSTOKDURUM"));
}

double SepetModeli::miktarToplami() const {
    const int c = sonucKolonu(QStringLiteral("miktar"));
    if (c < 0) return 0;
    double t = 0;
    for (int r = 0; r < rowCount(); ++r) t += sonucHucresi(r, c).toDouble();
    return t;
}

QString SepetModeli::satirSayisiMetni() const { return QLocale().toString(satirSayisi()); }

QString SepetModeli::miktarToplamiMetni() const { return SayiBicimle(miktarToplami(), u8(kMiktarBicimi)); }

bool SepetModeli::onay(int satir) const {
    const auto it = m_bekleyen.constFind(anahtar(satir));
    if (it != m_bekleyen.cend()) return it.value();
    // With no pending tick, the listed sp_onay decides: any non-zero value counts as marked.
    return sayi(satir, QStringLiteral("sp_onay")) != 0;
}

Qt::ItemFlags SepetModeli::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the mark column is checkable and editable; every other cell can only be selected.
    if (tur(kolonlar()[index.column()]) == Tur::Onay) f |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    return f;
}

bool SepetModeli::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || tur(kolonlar()[index.column()]) != Tur::Onay) return false;
    if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
    const int r = index.row();
    // The check role compares with Qt::Checked and the edit role takes any non-zero value, so both
    // reach the same mark.
    const bool yeni = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toInt() != 0;
    // Setting the mark a line already shows changes nothing and emits no signal, but still reports
    // success.
    if (yeni == onay(r)) return true;
    const int key = anahtar(r);
    // A tick back to the listed value removes the pending entry instead of storing it. Ticking a
    // line listed as 0 stores its key as true; unticking it again empties m_bekleyen, so
    // bekleyenVar turns false.
    if (yeni == (sayi(r, QStringLiteral("sp_onay")) != 0))
        m_bekleyen.remove(key);
    else
        m_bekleyen.insert(key, yeni);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole, Qt::DisplayRole});
    Q_EMIT onayDegisti(r);
    return true;
}

QVariant SepetModeli::hamDeger(int satir, int kolon) const {
    // The mark column's raw value is the mark as shown, 1 or 0, so pending ticks count here too.
    if (tur(kolonlar()[kolon]) == Tur::Onay) return onay(satir) ? 1 : 0;
    return hucre(satir, kolon);
}

QVariant SepetModeli::hucreVerisi(int r, int kolon, int role) const {
    const Kolon& k = kolonlar()[kolon];
    switch (role) {
    case Qt::EditRole: return hamDeger(r, kolon);
    case Qt::CheckStateRole:
        if (tur(k) == Tur::Onay) return onay(r) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::DisplayRole: {
        const QVariant v = hucre(r, kolon);
        // An empty cell shows no text, whatever the column type.
        if (v.isNull()) return QVariant();
        const QLocale loc;
        switch (tur(k)) {
        case Tur::Metin: return v.toString();
        case Tur::Tarih: {
            QDateTime t = v.toDateTime();
            // A value that is not already a date is parsed from text. If that also fails, the raw
            // text is shown as it is.
            if (!t.isValid()) t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return t.isValid() ? loc.toString(t, QStringLiteral("dd.MM.yyyy HH:mm:ss")) : v.toString();
        }
        // Quantities show with no fixed decimals: 3.0 shows as 3 and 2.5 keeps its one decimal,
        // using the default locale's separators.
        case Tur::Miktar: return loc.toString(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        // Balances are rounded to the nearest whole number, so 12.6 shows as 13.
        case Tur::Bakiye: return loc.toString(qint64(std::llround(v.toDouble())));
        case Tur::Ondalik2: return loc.toString(v.toDouble(), 'f', 2);
        case Tur::Ondalik3: return loc.toString(v.toDouble(), 'f', 3);
        case Tur::Gizli: return v.toString();
        default: return QVariant();
        }
    }
    case Qt::DecorationRole: {
        const QVariant v = hucre(r, kolon);
        switch (tur(k)) {
        case Tur::Resim: return gridikon::Kolon(QStringLiteral("IMG"), v.toInt());
        case Tur::Ikon: return gridikon::Kolon(k.alan, v.toInt());
        case Tur::Durum: return gridikon::StokDurum(v.toString());
        default: return QVariant();
        }
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // A balance cell with a value takes its colours from BakiyeRengi. It is told whether this
        // is the main Grdv_Spt_Bakiye column and whether the line's TSTOKDURUM is non-zero.
        const QVariant v = tur(k) == Tur::Bakiye ? hucre(r, kolon) : QVariant();
        if (!v.isNull()) {
            const auto renk = urunhucresi::BakiyeRengi(v.toDouble(), k.ad == QLatin1String("Grdv_Spt_Bakiye"),
                                                     sonucHucresi(r, m_fabrikaKolonu).toInt() != 0);
            return role == Qt::BackgroundRole ? renk.zemin : renk.yazi;
        }
        // All other cells have no text colour. Their background comes from the line's style,
        // chosen by its KAMPANYA and RENK1 values; an invalid colour leaves the view's default.
        if (role == Qt::ForegroundRole) return QVariant();
        const auto stil = urunhucresi::SatirStiliSec(sonucHucresi(r, m_kampanyaKolonu).toInt(),
                                                   sonucHucresi(r, m_renkKolonu).toInt());
        const QColor c = urunhucresi::SatirZemini(stil, m_p);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        switch (tur(k)) {
        case Tur::Miktar:
        case Tur::Bakiye:
        case Tur::Ondalik2:
        // Numbers are right-aligned, text and dates left-aligned, and icons and other columns
        // centred.
        case Tur::Ondalik3: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Tur::Metin:
        case Tur::Tarih: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignCenter);
        }
    case BicimRole: return k.bicim.isEmpty() ? QVariant() : QVariant(k.bicim);
    default: return QVariant();
    }
}

QVariant SepetModeli::baslikVerisi(int kolon, int role) const {
    // Headers give only tooltips here, and only for the picture column and the Muadil column.
    if (role != Qt::ToolTipRole) return QVariant();
    const Kolon& k = kolonlar()[kolon];
    if (tur(k) == Tur::Resim) return u8("Resim");
    if (k.ad == QLatin1String("grdv_spt_Muadil")) return u8("Muadillerin gelmesi için çif tıklayınız..");
    return QVariant();
}
