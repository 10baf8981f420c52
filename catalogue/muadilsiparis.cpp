/*
 * Shows the equivalents of a product group in a grid where the user types quantities and orders
 * one row at a time, and shows the complement groups of a product so one can be picked for a
 * search. MuadilModeli lays the result of TMuadil::MuadilStok over a fixed column list and keeps
 * the typed quantities in its own per-row list. That list sits beside the result set and is
 * carried across a reload by stock code. TfrmMuadilSiparis loads on its first show and sends each
 * "Ekle" button to TMuadil::SiparisVer; after an order it either closes or reloads the group.
 * TfrmTamamlayiciUrun loads the groups when it is built; a double-click emits the group's member
 * list as search text and closes the list.
 */
#include "catalogue/muadilsiparis.h"

#include "core/session/programuser.h"
#include "core/yazi.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridikonlari.h"
#include "ui/grid/hucreboyaci.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/grid/urunhucresi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The one upper bound for a quantity: the spin box's range and setMiktar's clamp both use it, so a
// value set through either path stays within 0..1000000.
constexpr int kEnBuyukMiktar = 1000000;

// The cells of the grid, with a spin box for the quantity.
class MuadilTemsilcisi : public IkonTemsilcisi {
public:
    using IkonTemsilcisi::IkonTemsilcisi;
    // Only the Miktar column of a MuadilModeli gets the spin box; any other column, or any other
    // model, gets the base delegate's editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        auto* m = qobject_cast<const MuadilModeli*>(index.model());
        if (!m || MuadilModeli::tur(m->kolonlar()[index.column()]) != MuadilModeli::Tur::Miktar)
            return IkonTemsilcisi::createEditor(parent, option, index);
        auto* s = new QSpinBox(parent);
        s->setObjectName(QStringLiteral("spnMiktar"));
        s->setRange(0, kEnBuyukMiktar);
        s->setGroupSeparatorShown(true);
        s->setFrame(false);
        return s;
    }
};

} // namespace

// ---- the grid ----

MuadilModeli::MuadilModeli(QObject* parent) : GridModeli(parent) {
    using T = Tur;
    // The order of the calls below fixes the column indexes. TfrmTamamlayiciUrun is not affected,
    // but every lookup here goes through kolon(name) rather than a fixed index, except ekle's
    // index 1 (Stok Kodu).
    QList<Kolon> kolonlar;
    // Each entry holds the column name, the result field, the caption, the type stored as int and
    // the display format. Miktar and Ekle have no field: the quantity comes from m_miktar and the
    // Ekle cell holds a button.
    const auto k = [&kolonlar](const char* ad, const char* alan, const QString& baslik, Tur tur, const char* bicim = "") {
        kolonlar.push_back({u8(ad), u8(alan), baslik, int(tur), u8(bicim)});
    };
    k("grdMuadilViewResim", "IMG", u8("Resim"), T::Resim);
    k("grdMuadilViewColumnStokKodu", "STOK_KODU", u8("Stok Kodu"), T::Metin);
    k("grdMuadilViewColumnStokAdi", "STOK_ADI", u8("Stok Adı"), T::Metin);
    k("grdMuadilViewColumnMarka", "MARKA", u8("Marka"), T::Metin);
    k("grdMuadilViewColumnÜreticiKodu", "URETICI_KODU", u8("ORJİNAL KODU"), T::Metin);
    k("grdMuadilViewColumnMinSiparis", "br1_payda", u8("Min Sip"), T::Tamsayi, "#,##0");
    k("grdMuadilViewColumnKoliAdet", "br2_payda", u8("Koli Adet"), T::Tamsayi, "#,##0");
    k("grdMuadilViewStokIcon", "STOKICON", u8("Alım /Sepet"), T::Gecmis);
    k("grdMuadilViewColumnStokDurum", "STOK_DURUM", u8("Stok Durum"), T::Durum);
    k("grdMuadilViewColumnDurum1", "STOK_DURUM1", u8("Durum 1"), T::Durum);
    k("grdMuadilViewColumnDurum2", "STOK_DURUM2", u8("Durum 2"), T::Durum);
    // The three balance captions are left empty here and filled from MuadilGorunumu by
    // gorunumUygula.
    k("grdMuadilViewColumnBakiye", "STOK_BAKIYE", QString(), T::Bakiye, "#,##0");
    k("grdMuadilViewColumnBakiye1", "STOK_BAKIYE1", QString(), T::Bakiye, "#,##0");
    k("grdMuadilViewColumnBakiye2", "STOK_BAKIYE2", QString(), T::Bakiye, "#,##0");
    k("grdMuadilViewColumnNetMaliyet", "NETMALIYET", u8("Net Maliyet"), T::Para, "#,##0.00");
    k("grdMuadilViewColumnKDVNetMaliyet", "KDVNETMALIYET", u8("KDV'li Net Maliyet"), T::Para, "#,##0.00");
    k("grdMuadilViewColumnMiktar", "", u8("Miktar"), T::Miktar, "#,##0");
    k("grdMuadilViewColumnEkle", "", QString(), T::Ekle);
    setKolonlar(kolonlar);
}

// After this runs, every row of the current result has quantity 0. That is why yukle saves the
// quantities by code before it sets a new result and puts them back afterwards.
void MuadilModeli::sonucEslendi() { m_miktar = QList<int>(sonuc().rowCount(), 0); }

// A row outside the list is ignored. The value is clamped, so -5 becomes 0 and 2000000 becomes
// 1000000. Only the one quantity cell is reported as changed.
void MuadilModeli::setMiktar(int satir, int miktar) {
    if (satir < 0 || satir >= m_miktar.size()) return;
    m_miktar[satir] = std::clamp(miktar, 0, kEnBuyukMiktar);
    const QModelIndex i = index(satir, kolon(QStringLiteral("grdMuadilViewColumnMiktar")));
    Q_EMIT dataChanged(i, i);
}

// Rows left at 0 are skipped. The key is STOK_KODU, so when two rows share a code, the later row's
// quantity is the one kept.
QHash<QString, int> MuadilModeli::miktarlar() const {
    QHash<QString, int> out;
    for (int r = 0; r < m_miktar.size(); ++r)
        if (m_miktar[r] != 0) out.insert(metin(r, QStringLiteral("STOK_KODU")), m_miktar[r]);
    return out;
}

// Every row is overwritten: a code missing from the hash gets 0, the default of QHash::value. The
// whole table is then reported as changed, because any row may differ.
void MuadilModeli::setMiktarlar(const QHash<QString, int>& miktarlar) {
    for (int r = 0; r < m_miktar.size(); ++r) m_miktar[r] = miktarlar.value(metin(r, QStringLiteral("STOK_KODU")));
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Only the quantity cell becomes editable; every other flag comes from GridModeli.
Qt::ItemFlags MuadilModeli::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = GridModeli::flags(index);
    if (index.isValid() && tur(kolonlar()[index.column()]) == Tur::Miktar) f |= Qt::ItemIsEditable;
    return f;
}

// A value that does not convert to int is refused, and the quantity is left as it was. An accepted
// value passes through setMiktar's clamp.
bool MuadilModeli::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || tur(kolonlar()[index.column()]) != Tur::Miktar) return false;
    bool ok = false;
    const int m = value.toInt(&ok);
    if (!ok) return false;
    setMiktar(index.row(), m);
    return true;
}

// The quantity's raw value comes from m_miktar, with 0 for a row the list lacks; every other
// column is read from the result set.
QVariant MuadilModeli::hamDeger(int satir, int kolon) const {
    if (tur(kolonlar()[kolon]) == Tur::Miktar) return m_miktar.value(satir);
    return GridModeli::hamDeger(satir, kolon);
}

// Numbers align right, text aligns left, and icon columns are centred. Only the quantity has an
// edit value, so no other cell starts an editor with data.
QVariant MuadilModeli::hucreVerisi(int r, int kolon, int role) const {
    const Kolon& k = kolonlar()[kolon];
    const Tur t = tur(k);
    switch (role) {
    case Qt::TextAlignmentRole:
        switch (t) {
        case Tur::Tamsayi:
        case Tur::Bakiye:
        case Tur::Para:
        case Tur::Miktar: return int(Qt::AlignRight | Qt::AlignVCenter);
        case Tur::Metin: return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignCenter);
        }
    case Qt::EditRole:
        if (t == Tur::Miktar) return m_miktar.value(r);
        return QVariant();
    // The quantity always shows, even when it is 0. A null result cell shows nothing. Tamsayi and
    // Bakiye are rounded half away from zero, so 12.5 shows as 13. Para keeps two decimals. Both
    // use the default locale's grouping.
    case Qt::DisplayRole: {
        const QLocale loc;
        if (t == Tur::Miktar) return loc.toString(m_miktar.value(r));
        const QVariant v = hucre(r, kolon);
        if (v.isNull()) return QVariant();
        switch (t) {
        case Tur::Metin: return v.toString();
        case Tur::Tamsayi:
        case Tur::Bakiye: return loc.toString(qint64(std::llround(v.toDouble())));
        case Tur::Para: return loc.toString(v.toDouble(), 'f', 2);
        default: return QVariant();
        }
    }
    // The icon columns turn their raw values into pictures: IMG as an int, STOKICON as the history
    // text, and each stock status as text.
    case Qt::DecorationRole: {
        const QVariant v = hucre(r, kolon);
        switch (t) {
        case Tur::Resim: return gridikon::Kolon(QStringLiteral("IMG"), v.toInt());
        case Tur::Gecmis: return gridikon::Gecmis(v.toString());
        case Tur::Durum: return gridikon::StokDurum(v.toString());
        default: return QVariant();
        }
    }
    // Only balance cells are coloured; background and text colour come from the same BakiyeRengi
    // result.
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (t != Tur::Bakiye) return QVariant();
        // Green with black text above 0, else red with white text.
        const auto renk = urunhucresi::BakiyeRengi(hucre(r, kolon).toDouble(), false, false);
        return role == Qt::BackgroundRole ? renk.zemin : renk.yazi;
    }
    default: return QVariant();
    }
}

// ---- the equivalents window ----

TfrmMuadilSiparis::TfrmMuadilSiparis(Database& db, TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent)
    : QDialog(parent), m_user(user), m_muadil(db, user, p, ui) {
    setObjectName(QStringLiteral("TfrmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));
    auto* l = new QVBoxLayout(this);
    grdMuadilView = new QTableView(this);
    grdMuadilView->setObjectName(QStringLiteral("grdMuadilView"));
    grdMuadilView->setAccessibleName(QStringLiteral("Muadil ürünler"));
    m_model = new MuadilModeli(this);
    grdMuadilView->setModel(m_model);
    grdMuadilView->setItemDelegate(new MuadilTemsilcisi(grdMuadilView));
    grdMuadilView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMuadilView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing a number on the quantity cell starts its editor.
    grdMuadilView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                   | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grdMuadilView->setContextMenuPolicy(Qt::CustomContextMenu);
    grdMuadilView->setWordWrap(false);
    grdMuadilView->setIconSize(QSize(44, 18));
    grdMuadilView->verticalHeader()->hide();
    grdMuadilView->verticalHeader()->setDefaultSectionSize(26);
    grdMuadilView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    l->addWidget(grdMuadilView, 1);
    // Editing also starts on a double-click, but satirAc only acts on the image column, so a
    // double-click on the quantity just opens its editor.
    connect(grdMuadilView, &QTableView::doubleClicked, this, &TfrmMuadilSiparis::satirAc);

    btnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnKapat"));
    btnKapat->setAutoDefault(false);
    // Closing with Kapat rejects the dialog; only an order that closes the window accepts it.
    connect(btnKapat, &QPushButton::clicked, this, &QDialog::reject);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(btnKapat);
    l->addLayout(alt);

    pmMuadil = new QMenu(this);
    pmMuadil->setObjectName(QStringLiteral("pmMuadil"));
    mmStokHareket = pmMuadil->addAction(QStringLiteral("Stok Hareket"));
    mmStokHareket->setObjectName(QStringLiteral("mmMuadilStokHareket"));
    mnCariStokHareket = pmMuadil->addAction(QStringLiteral("Cari Bazda Stok Hareket"));
    mnCariStokHareket->setObjectName(QStringLiteral("mnMuadilCariStokHareket"));
    // Emits the given signal with the current row's code and name; with no current row, nothing is
    // emitted.
    const auto odakli = [this](void (TfrmMuadilSiparis::*sinyal)(const QString&, const QString&)) {
        const int r = grdMuadilView->currentIndex().row();
        if (r >= 0)
            Q_EMIT(this->*sinyal)(m_model->metin(r, QStringLiteral("STOK_KODU")), m_model->metin(r, QStringLiteral("STOK_ADI")));
    };
    connect(mmStokHareket, &QAction::triggered, this, [odakli] { odakli(&TfrmMuadilSiparis::stokHareketIstendi); });
    connect(mnCariStokHareket, &QAction::triggered, this, [odakli] { odakli(&TfrmMuadilSiparis::cariStokHareketIstendi); });
    connect(grdMuadilView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmMuadil->popup(grdMuadilView->viewport()->mapToGlobal(pos)); });
    ExcelAktarimiEkle(grdMuadilView, pmMuadil);
    resize(1100, 420);
}

TfrmMuadilSiparis::~TfrmMuadilSiparis() = default;

// Loads only on the first show, so fMuadilID and gorunum must be set before the window is first
// shown; later shows keep the rows as they are.
void TfrmMuadilSiparis::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_yuklendi) return;
    m_yuklendi = true;
    yukle();
}

void TfrmMuadilSiparis::yukle() {
    // The plain stock-movement entry shows only for a plasiyer user; the per-account entry always
    // shows.
    mmStokHareket->setVisible(m_user.plasiyer());
    const QHash<QString, int> miktarlar = m_model->miktarlar();
    m_model->setSonuc(m_muadil.MuadilStok(fMuadilID));
    m_model->setMiktarlar(miktarlar);
    const int ekleKolonu = m_model->kolon(QStringLiteral("grdMuadilViewColumnEkle"));
    // One button per row. Each captures its row number, which ekle checks against the current row
    // count.
    for (int r = 0; r < m_model->rowCount(); ++r) {
        auto* b = new QPushButton(QStringLiteral("Ekle"));
        b->setObjectName(QStringLiteral("btnEkle"));
        b->setAutoDefault(false);
        b->setToolTip(QStringLiteral("Sepete ekle"));
        connect(b, &QPushButton::clicked, this, [this, r] { ekle(r); });
        grdMuadilView->setIndexWidget(m_model->index(r, ekleKolonu), b);
    }
    gorunumUygula();
    // With an empty group the widths stay as they are and no cell gets the focus.
    if (m_model->rowCount() > 0) {
        grdMuadilView->resizeColumnsToContents();
        grdMuadilView->setColumnWidth(m_model->kolon(QStringLiteral("grdMuadilViewColumnMiktar")), 80);
        miktaraOdaklan(0);
    }
}

void TfrmMuadilSiparis::gorunumUygula() {
    const std::pair<const char*, bool> gorunur[] = {
        {"grdMuadilViewColumnKoliAdet", gorunum.koliAdetVisible},    {"grdMuadilViewColumnStokDurum", gorunum.fStokDurumVisible},
        {"grdMuadilViewColumnDurum1", gorunum.fStokDurum1Visible},   {"grdMuadilViewColumnDurum2", gorunum.fStokDurum2Visible},
        {"grdMuadilViewColumnBakiye", gorunum.fStokBakiyeVisible},   {"grdMuadilViewColumnBakiye1", gorunum.fStokBakiye1Visible},
        {"grdMuadilViewColumnBakiye2", gorunum.fStokBakiye2Visible},
    };
    // Columns missing from this list (names, costs, quantity) keep their visibility; the seven
    // listed here follow gorunum on every load.
    for (const auto& [ad, acik] : gorunur) grdMuadilView->setColumnHidden(m_model->kolon(u8(ad)), !acik);
    m_model->setBaslik(QStringLiteral("grdMuadilViewColumnBakiye"), gorunum.fStokBakiyeCaption);
    m_model->setBaslik(QStringLiteral("grdMuadilViewColumnBakiye1"), gorunum.fStokBakiye1Caption);
    m_model->setBaslik(QStringLiteral("grdMuadilViewColumnBakiye2"), gorunum.fStokBakiye2Caption);
}

QPushButton* TfrmMuadilSiparis::ekleDugmesi(int satir) const {
    return qobject_cast<QPushButton*>(
        grdMuadilView->indexWidget(m_model->index(satir, m_model->kolon(QStringLiteral("grdMuadilViewColumnEkle")))));
}

// The grid takes the focus and the quantity cell becomes current, so that with AnyKeyPressed the
// first digit typed opens the spin box.
void TfrmMuadilSiparis::miktaraOdaklan(int satir) {
    const QModelIndex i = m_model->index(satir, m_model->kolon(QStringLiteral("grdMuadilViewColumnMiktar")));
    grdMuadilView->setFocus();
    grdMuadilView->setCurrentIndex(i);
}

void TfrmMuadilSiparis::ekle(int satir) {
    if (satir < 0 || satir >= m_model->rowCount()) return;
    // Moving the current cell commits a quantity still in its editor.
    grdMuadilView->setCurrentIndex(m_model->index(satir, 1));
    const QString kod = m_model->metin(satir, QStringLiteral("STOK_KODU"));
    // The minimum order comes from br1_payda, the "Min Sip" column. SiparisVer checks the multiple
    // and the quantity before it writes the basket line.
    const TMuadil::Siparis s = m_muadil.SiparisVer(kod, m_model->miktar(satir), m_model->sayi(satir, QStringLiteral("br1_payda")));
    if (s == TMuadil::Siparis::MiktarOdak) {
        miktaraOdaklan(satir);
        return;
    }
    // Set whether the window then closes or reloads, so the caller can tell that at least one
    // order was written during this visit.
    m_siparisVerildi = true;
    if (m_muadil.siparisSonrasiKapanir()) {
        accept();
        return;
    }
    // Several equivalents in one visit: the group is read again (its basket marks) and the
    // quantities entered stay.
    yukle();
}

// Only a double-click on the image column of a row whose IMG is "1" asks for the picture; all
// other cells and rows are ignored.
void TfrmMuadilSiparis::satirAc(const QModelIndex& index) {
    if (!index.isValid() || m_model->kolonAdi(index.column()) != QLatin1String("grdMuadilViewResim")) return;
    if (m_model->metin(index.row(), QStringLiteral("IMG")) == QLatin1String("1"))
        Q_EMIT resimIstendi(m_model->metin(index.row(), QStringLiteral("STOK_KODU")),
                            m_model->metin(index.row(), QStringLiteral("STOK_ADI")));
}

// ---- the complement list ----

TfrmTamamlayiciUrun::TfrmTamamlayiciUrun(Database& db, TProgramUser& user, const TProperties& p, Ui& ui, const QString& stokKodu,
                                         QWidget* parent)
    : QDialog(parent), m_muadil(db, user, p, ui) {
    setObjectName(QStringLiteral("TfrmTamamlayiciUrun"));
    setWindowTitle(QStringLiteral("Tamamlayıcı Ürünler"));
    auto* l = new QVBoxLayout(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdTamamlayiciView"));
    m_grid->setAccessibleName(QStringLiteral("Tamamlayıcı ürün grupları"));
    m_model = new ResultSetModel(this);
    // The second column carries tamamlayici_id. It is hidden below by index 1, so the two entries
    // must keep this order.
    m_model->setKolonlar(
        {{QStringLiteral("aciklama"), QStringLiteral("Tamamlayıcı Ürün"), QString(), QStringLiteral("aciklama")},
         {QStringLiteral("tamamlayici_id"), QStringLiteral("tamamlayici_id"), QString(), QStringLiteral("tamamlayici_id")}});
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(m_grid);
    // The groups are read here, once, for the product given; the list is never reloaded.
    m_model->setSonuc(m_muadil.TamamlayiciGruplari(stokKodu));
    m_grid->setColumnHidden(1, true);
    if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
    ExcelAktarimiEkle(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) grupSec(i.row());
    });
    resize(420, 300);
}

// The group id is read from the hidden column. A group with no members emits nothing and leaves
// the window open. Otherwise the list text, of the form " (" plus the quoted codes separated by
// "," plus ")", goes out as a search and the window accepts.
void TfrmTamamlayiciUrun::grupSec(int satir) {
    if (satir < 0 || satir >= m_model->rowCount()) return;
    const QStringList uyeler = m_muadil.GrupUyeleri(qint64(m_model->sayi(satir, QStringLiteral("tamamlayici_id"))));
    if (uyeler.isEmpty()) return;
    Q_EMIT aramaIstendi(muadil::TamamlayiciListesi(uyeler));
    accept();
}
