#include "ui/grid/gridmodeli.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>

#include <algorithm>
#include <exception>

GridModeli::GridModeli(QObject* parent) : QAbstractTableModel(parent) {
    m_bosta.setSingleShot(true);
    connect(&m_bosta, &QTimer::timeout, this, &GridModeli::bostaOkuma);
}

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
    okumayiBirak();
    beginResetModel();
    m_sonuc = sonuc;
    eslestir();
    endResetModel();
}

void GridModeli::setAkis(const ResultSet& ilkSatirlar, std::unique_ptr<ResultStream> akis, bool bostaOku) {
    // The old rows go first, so that a repeated search never holds two results.
    setSonuc(ResultSet());
    beginResetModel();
    // A copy of its own: the rows read later are appended to it.
    m_sonuc = ResultSet(ilkSatirlar.columnInfo());
    for (int r = 0; r < ilkSatirlar.rowCount(); ++r) m_sonuc.appendRow(ilkSatirlar, r);
    eslestir();
    endResetModel();
    if (!akis || akis->atEnd()) {
        if (akis) Q_EMIT okumaBitti(m_sonuc.rowCount(), true);
        return;
    }
    m_akis = std::move(akis);
    m_hataliBitti = false;
    // The first screen is painted before the idle reading starts.
    if (bostaOku) m_bosta.start(kIlkBekleme);
}

void GridModeli::okumayiBirak() {
    m_bosta.stop();
    if (!m_akis) return;
    m_akis.reset();
    Q_EMIT okumaBitti(m_sonuc.rowCount(), false);
}

bool GridModeli::oku(int satir, int sureMs) {
    if (!m_akis) return false;
    // A view that learns of new rows may ask for more at once: that waits for the next turn.
    if (m_okuyor) return true;
    const QScopedValueRollback<bool> okuyor(m_okuyor, true);
    // The rows are read into a result of their own first: the grid learns of them only once
    // they are there, and a failure keeps the rows read before it.
    ResultSet yeni(m_akis->columns());
    std::exception_ptr hata;
    QElapsedTimer sure;
    sure.start();
    try {
        if (sureMs < 0) {
            m_akis->fetch(yeni, satir);
        } else {
            while (yeni.rowCount() < satir && !m_akis->atEnd()) {
                m_akis->fetch(yeni, std::min(kAdim, satir - yeni.rowCount()));
                if (sure.elapsed() >= sureMs) break;
            }
        }
    } catch (const std::exception&) {
        hata = std::current_exception();
    }
    if (const int n = yeni.rowCount(); n > 0) {
        const int ilk = m_sonuc.rowCount();
        beginInsertRows(QModelIndex(), ilk, ilk + n - 1);
        for (int r = 0; r < n; ++r) m_sonuc.appendRow(yeni, r);
        endInsertRows();
    }
    if (hata) {
        m_hataliBitti = true;
        m_akis.reset();
        m_bosta.stop();
        Q_EMIT okumaBitti(m_sonuc.rowCount(), false);
        // Raised again from the event loop, outside the grid's own painting and scrolling.
        QTimer::singleShot(0, this, [hata] { std::rethrow_exception(hata); });
        return false;
    }
    if (m_akis->atEnd()) {
        m_akis.reset();
        m_bosta.stop();
        Q_EMIT okumaBitti(m_sonuc.rowCount(), true);
        return false;
    }
    return true;
}

void GridModeli::bostaOkuma() {
    // A few milliseconds of rows per turn of the event loop: the window stays responsive.
    if (!oku(kParca * 16, kBostaSuresi)) return;
    m_bosta.start(0);
}

bool GridModeli::tumunuOku() {
    if (!m_akis) return true;
    while (oku(1024)) {
    }
    return !m_hataliBitti;
}

bool GridModeli::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && m_akis && !m_okuyor; }

void GridModeli::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) oku(kParca, kKaydirmaSuresi);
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
