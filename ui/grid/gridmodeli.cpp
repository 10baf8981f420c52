#include "ui/grid/gridmodeli.h"

GridModeli::GridModeli(QObject* parent) : QAbstractTableModel(parent) {}

int GridModeli::kolon(const QString& ad) const {
    for (int i = 0; i < m_kolonlar.size(); ++i)
        if (m_kolonlar[i].ad.compare(ad, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void GridModeli::setBaslik(const QString& ad, const QString& baslik) {
    const int k = kolon(ad);
    if (k < 0) return;
    m_kolonlar[k].baslik = baslik;
    for (Kolon& t : m_tasarim)
        if (t.ad == m_kolonlar[k].ad) t.baslik = baslik;
    Q_EMIT headerDataChanged(Qt::Horizontal, k, k);
}

void GridModeli::setKolonlar(const QList<Kolon>& kolonlar) {
    beginResetModel();
    m_tasarim = kolonlar;
    eslestir();
    endResetModel();
}

void GridModeli::setKolonAlani(int kolon, const QString& alan) {
    if (kolon < 0 || kolon >= m_tasarim.size()) return;
    beginResetModel();
    m_tasarim[kolon].alan = alan;
    eslestir();
    endResetModel();
}

void GridModeli::setSonuc(const ResultSet& sonuc) {
    beginResetModel();
    m_sonuc = sonuc;
    eslestir();
    endResetModel();
}

QList<GridModeli::Kolon> GridModeli::gorunenKolonlar(const QList<Kolon>& tasarim, const ResultSet&) const { return tasarim; }

void GridModeli::eslestir() {
    m_kolonlar = gorunenKolonlar(m_tasarim, m_sonuc);
    m_sonucKolonu.clear();
    m_sonucKolonu.reserve(m_kolonlar.size());
    for (const Kolon& k : m_kolonlar) m_sonucKolonu.push_back(sonucKolonu(k.alan));
    sonucEslendi();
}

int GridModeli::sonucKolonu(const QString& alan) const {
    return alan.isEmpty() || m_sonuc.columnCount() == 0 ? -1 : m_sonuc.columnIndex(alan);
}

QVariant GridModeli::sonucHucresi(int satir, int sonucKolonu) const {
    if (sonucKolonu < 0 || satir < 0 || satir >= m_sonuc.rowCount()) return QVariant();
    return m_sonuc.cell(satir, sonucKolonu);
}

QVariant GridModeli::hucre(int satir, int kolon) const { return sonucHucresi(satir, m_sonucKolonu.value(kolon, -1)); }

QVariant GridModeli::deger(int satir, const QString& alan) const { return m_sonuc.value(satir, alan); }

QString GridModeli::metin(int satir, const QString& alan) const {
    const QVariant v = deger(satir, alan);
    return v.isNull() ? QString() : v.toString();
}

double GridModeli::sayi(int satir, const QString& alan) const { return deger(satir, alan).toDouble(); }

int GridModeli::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_sonuc.rowCount(); }

int GridModeli::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_kolonlar.size()); }

Qt::ItemFlags GridModeli::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant GridModeli::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return QVariant();
    if (role == HamDegerRole) return hamDeger(index.row(), index.column());
    const QVariant v = hucreVerisi(index.row(), index.column(), role);
    // The value to edit or export is the raw value unless the grid says otherwise.
    if (role == Qt::EditRole && !v.isValid()) return hamDeger(index.row(), index.column());
    return v;
}

QVariant GridModeli::baslikVerisi(int, int) const { return QVariant(); }

QVariant GridModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_kolonlar.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Kolon& k = m_kolonlar[section];
    switch (role) {
    case Qt::DisplayRole: return k.baslik;
    case AlanRole: return k.alan;
    case BicimRole: return k.bicim;
    default: return baslikVerisi(section, role);
    }
}
