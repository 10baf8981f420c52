#include "basket/sepetmodeli.h"

#include "catalogue/aramaikonlari.h"
#include "catalogue/stokipucu.h"
#include "core/dialogs/resultsetmodel.h"
#include "core/properties.h"

#include <QLocale>

#include <cmath>

namespace {

QString L(const char* s) { return QString::fromUtf8(s); }

// Footer format of the quantity sum.
const char* const kMiktarBicimi = "#,##0";

} // namespace

SepetModeli::SepetModeli(const TProperties& p, QObject* parent) : QAbstractTableModel(parent), m_p(p) {
    using T = Tur;
    const auto k = [this](const char* ad, const char* alan, const QString& baslik, Tur tur) {
        m_kolonlar.push_back({L(ad), L(alan), baslik, tur});
    };
    k("grdv_spt_onay", "sp_onay", L("Onay"), T::Onay);
    k("grdv_Spt_StokKodu", "stok_kodu", L("Stok Kodu"), T::Metin);
    k("Grdv_Spt_StokAdi", "STOK_ADI", L("Ürün Adı"), T::Metin);
    k("grdSepetViewResim", "IMG", QString(), T::Resim);
    k("grdv_spt_not", "sp_not", L("Not"), T::Metin);
    k("grdv_spt_kullanici", "sepet_kayit", L("Sepete atan"), T::Metin);
    k("grdv_spt_ureticikodu", "uretici_kodu", L("ORJİNAL KODU"), T::Metin);
    k("grdv_spt_tarih", "kayit_zamani", L("Tarih Saat"), T::Tarih);
    k("Grdv_Spt_Marka", "marka", L("Tedarikçi"), T::Metin);
    k("grdv_spt_Muadil", "muadil", L("M"), T::Ikon);
    k("Grdv_Spt_Miktar", "miktar", L("Miktar"), T::Miktar);
    k("grdv_Spt_stokdurum", "stok_durum", L("Stok Durumu"), T::Durum);
    k("grdv_Spt_stokdurum1", "stok_durum1", QString(), T::Durum);
    k("grdv_Spt_stokdurum2", "stok_durum2", QString(), T::Durum);
    k("grdv_Spt_stokdurum3", "stok_durum3", QString(), T::Durum);
    k("grdSepetViewFabrikaStok", "TSTOKDURUM", L("Fabrika Stok"), T::Ikon);
    k("Grdv_Spt_Bakiye", "STOK_BAKIYE", L("Bakiye"), T::Bakiye);
    k("Grdv_Spt_Bakiye1", "STOK_BAKIYE1", QString(), T::Bakiye);
    k("Grdv_Spt_Bakiye2", "STOK_BAKIYE2", QString(), T::Bakiye);
    k("Grdv_Spt_Bakiye3", "STOK_BAKIYE3", QString(), T::Bakiye);
    k("grdv_Spt_birim", "olcu_br1", L("Birim"), T::Metin);
    k("Grdv_Spt_ListeFiyati", "Liste_fiat", L("Liste Fiyatı"), T::Ondalik2);
    const QString* isk[] = {&p.IskKolon1, &p.IskKolon2, &p.IskKolon3, &p.IskKolon4, &p.IskKolon5, &p.IskKolon6, &p.IskKolon7};
    const char* iskAd[] = {"grdv_Spt_isk1", "grdv_spt_isk2", "grdv_spt_isk3", "grdv_spt_isk4",
                           "grdv_spt_isk5", "grdv_spt_KmpIsk", "grdv_spt_isk7"};
    for (int i = 0; i < 7; ++i)
        m_kolonlar.push_back({L(iskAd[i]), QStringLiteral("ORAN") + QString::number(i + 1), *isk[i], T::Ondalik2});
    k("grdv_spt_CepIsk", "cep_isk", L("CEP %"), T::Ondalik2);
    k("grdv_spt_OzelFiyat", "OZELFIYAT", L("Özel Fiyat"), T::Ondalik2);
    k("Grdv_Spt_NetFiyat", "NETMALIYET", L("Net Fiyat"), T::Ondalik3);
    k("grdv_Spt_KDVNetFiyat", "KDVNETMALIYET", L("KDV'li Net Fiyat"), T::Ondalik3);
    k("Grdv_Spt_NetToplam", "NETTOPLAM", L("Net Toplam"), T::Ondalik2);
    k("Grdv_Spt_KDVNetToplam", "KDVLINETTOPLAM", L("KDV'li Net Toplam"), T::Ondalik2);
    k("grdSepetViewRafKodu", "raf_kodu", L("Raf Kodu"), T::Metin);
    k("grdSepetViewKampanya", "KAMPANYA", QString(), T::Gizli);
    k("grdSepetViewRenk", "RENK1", QString(), T::Gizli);
}

int SepetModeli::kolon(const QString& ad) const {
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (m_kolonlar[i].ad.compare(ad, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void SepetModeli::setSonuc(const ResultSet& sonuc) {
    beginResetModel();
    m_sonuc = sonuc;
    m_acik = sonuc.columnCount() > 0;
    m_bekleyen.clear();
    endResetModel();
    Q_EMIT altBilgiDegisti();
}

QVariant SepetModeli::deger(int satir, const QString& alan) const { return m_sonuc.value(satir, alan); }

QString SepetModeli::metin(int satir, const QString& alan) const {
    const QVariant v = deger(satir, alan);
    return v.isNull() ? QString() : v.toString();
}

double SepetModeli::sayi(int satir, const QString& alan) const { return deger(satir, alan).toDouble(); }

double SepetModeli::miktarToplami() const {
    const int c = m_sonuc.columnIndex(QStringLiteral("miktar"));
    if (c < 0) return 0;
    double t = 0;
    for (int r = 0; r < m_sonuc.rowCount(); ++r) t += m_sonuc.cell(r, c).toDouble();
    return t;
}

QString SepetModeli::satirSayisiMetni() const { return QLocale().toString(satirSayisi()); }

QString SepetModeli::miktarToplamiMetni() const { return SayiBicimle(miktarToplami(), L(kMiktarBicimi)); }

bool SepetModeli::onay(int satir) const {
    const auto it = m_bekleyen.constFind(anahtar(satir));
    if (it != m_bekleyen.cend()) return it.value();
    return sayi(satir, QStringLiteral("sp_onay")) != 0;
}

int SepetModeli::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_sonuc.rowCount(); }

int SepetModeli::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_kolonlar.size()); }

Qt::ItemFlags SepetModeli::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_kolonlar[index.column()].tur == Tur::Onay) f |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    return f;
}

bool SepetModeli::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || m_kolonlar[index.column()].tur != Tur::Onay) return false;
    if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
    const int r = index.row();
    const bool yeni = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toInt() != 0;
    if (yeni == onay(r)) return true;
    const int key = anahtar(r);
    if (yeni == (sayi(r, QStringLiteral("sp_onay")) != 0))
        m_bekleyen.remove(key);
    else
        m_bekleyen.insert(key, yeni);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole, Qt::DisplayRole});
    Q_EMIT onayDegisti(r);
    return true;
}

QVariant SepetModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int r = index.row();
    const Kolon& k = m_kolonlar[index.column()];
    const QVariant v = deger(r, k.alan);
    const QLocale loc;
    switch (role) {
    case HamDegerRole:
    case Qt::EditRole:
        if (k.tur == Tur::Onay) return onay(r) ? 1 : 0;
        return v;
    case Qt::CheckStateRole:
        if (k.tur == Tur::Onay) return onay(r) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::DisplayRole:
        if (v.isNull()) return QVariant();
        switch (k.tur) {
        case Tur::Metin: return v.toString();
        case Tur::Tarih: {
            QDateTime t = v.toDateTime();
            if (!t.isValid()) t = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return t.isValid() ? loc.toString(t, QStringLiteral("dd.MM.yyyy HH:mm:ss")) : v.toString();
        }
        case Tur::Miktar: return loc.toString(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        case Tur::Bakiye: return loc.toString(qint64(std::llround(v.toDouble())));
        case Tur::Ondalik2: return loc.toString(v.toDouble(), 'f', 2);
        case Tur::Ondalik3: return loc.toString(v.toDouble(), 'f', 3);
        case Tur::Gizli: return v.toString();
        default: return QVariant();
        }
    case Qt::DecorationRole:
        switch (k.tur) {
        case Tur::Resim: return aramaikon::Kolon(QStringLiteral("IMG"), v.toInt());
        case Tur::Ikon: return aramaikon::Kolon(k.alan, v.toInt());
        case Tur::Durum: return aramaikon::StokDurum(v.toString());
        default: return QVariant();
        }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (k.tur == Tur::Bakiye && !v.isNull()) {
            const auto renk = stokipucu::BakiyeRengi(v.toDouble(), k.ad == QLatin1String("Grdv_Spt_Bakiye"),
                                                     deger(r, QStringLiteral("TSTOKDURUM")).toInt() != 0);
            return role == Qt::BackgroundRole ? renk.zemin : renk.yazi;
        }
        if (role == Qt::ForegroundRole) return QVariant();
        const auto stil = stokipucu::SatirStiliSec(deger(r, QStringLiteral("KAMPANYA")).toInt(),
                                                   deger(r, QStringLiteral("RENK1")).toInt());
        const QColor c = stokipucu::SatirZemini(stil, m_p);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        switch (k.tur) {
        case Tur::Miktar:
        case Tur::Bakiye:
        case Tur::Ondalik2:
        case Tur::Ondalik3: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Tur::Metin:
        case Tur::Tarih: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignCenter);
        }
    case ResultSetModel::BicimRole:
        switch (k.tur) {
        case Tur::Ondalik2: return L("#,##0.00");
        case Tur::Ondalik3: return L("#,##0.000");
        default: return QVariant();
        }
    default: return QVariant();
    }
}

QVariant SepetModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_kolonlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Kolon& k = m_kolonlar[section];
    switch (role) {
    case Qt::DisplayRole: return k.baslik;
    case Qt::ToolTipRole:
        if (k.tur == Tur::Resim) return L("Resim");
        if (k.ad == QLatin1String("grdv_spt_Muadil")) return L("Muadillerin gelmesi için çif tıklayınız..");
        return QVariant();
    case ResultSetModel::BicimRole:
        if (k.tur == Tur::Ondalik2) return L("#,##0.00");
        if (k.tur == Tur::Ondalik3) return L("#,##0.000");
        return QVariant();
    default: return QVariant();
    }
}
