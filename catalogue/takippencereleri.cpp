/*
 * Qt windows and pages over TTakipListesi: the add dialog, the dialog of arrived products with
 * approval ticks, the account's own tracking page and the salesman's overview. The arrived dialog
 * uses TakipGelenModeli, which writes each tick to the database through the onayDegisti callback
 * as it is made. It also keeps its own per-row tick values on top of the loaded result. The pages
 * each build their own TTakipListesi from the session objects and reload their grid from its
 * result sets. The local helpers give every grid, button and read-only field the same setup.
 */
#include "catalogue/takippencereleri.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "ui/dialogs/excel.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Read-only style list: whole single rows are selected, there are no row numbers, and the last
// column fills the width; the Excel export is attached to every grid made here.
QTableView* liste(const QString& ad, QWidget* parent) {
    auto* g = new QTableView(parent);
    g->setObjectName(ad);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    ExcelAktarimiEkle(g);
    return g;
}

// autoDefault off, so Enter in a dialog goes to the button explicitly made default, not to
// whichever button has focus.
QPushButton* dugme(const char* ad, const char* metin, QWidget* parent) {
    auto* b = new QPushButton(u8(metin), parent);
    b->setObjectName(u8(ad));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* saltOkunur(const char* ad, const QString& metin, QWidget* parent) {
    auto* e = new QLineEdit(metin, parent);
    e->setObjectName(u8(ad));
    e->setReadOnly(true);
    return e;
}

} // namespace

// ---- "Takip Listesine Ekle" ----

TfrmTakipListesiEkle::TfrmTakipListesiEkle(TTakipListesi& takip, const QString& stokKodu, const QString& stokAdi, QWidget* parent)
    : QDialog(parent), m_takip(takip), m_stokKodu(stokKodu) {
    setObjectName(QStringLiteral("TfrmTakipListesiEkle"));
    setWindowTitle(QStringLiteral("Takip Listesine Ekle"));
    auto* ana = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stok Kodu"), saltOkunur("edtStokKodu", stokKodu, this));
    form->addRow(QStringLiteral("Ürün Adı"), saltOkunur("edtUrunAdi", stokAdi, this));
    numMiktar = new QSpinBox(this);
    numMiktar->setObjectName(QStringLiteral("numMiktar"));
    // An integer box from 0 upward; 0 stays possible and Ekle answers it with MiktarYok.
    numMiktar->setRange(0, 1000000);
    form->addRow(QStringLiteral("Sipariş Miktarı"), numMiktar);
    ana->addLayout(form);
    auto* dugmeler = new QHBoxLayout;
    QPushButton* ekle = dugme("btnTakibeEkle", "Takibe Ekle", this);
    ekle->setDefault(true);
    QPushButton* iptal = dugme("btnIptal", "İptal", this);
    dugmeler->addStretch(1);
    dugmeler->addWidget(ekle);
    dugmeler->addWidget(iptal);
    ana->addLayout(dugmeler);
    connect(ekle, &QPushButton::clicked, this, &TfrmTakipListesiEkle::takibeEkle);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    numMiktar->setFocus();
}

// Only MiktarYok is handled here: the focus returns to the quantity with its text selected, so
// typing replaces it. The other outcomes leave the dialog as it is.
void TfrmTakipListesiEkle::takibeEkle() {
    if (m_takip.Ekle(m_stokKodu, numMiktar->value()) == TTakipListesi::EklemeSonucu::MiktarYok) {
        numMiktar->setFocus();
        numMiktar->selectAll();
    }
}

// ---- "Takip Listesi Gelenler" ----

TakipGelenModeli::TakipGelenModeli(QObject* parent) : ResultSetModel(parent) {
    // The stored key inckeyno is not among the shown columns; anahtar reads it from the row by
    // name.
    setKolonlar({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), QString()},
                 {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), QString()},
                 {QStringLiteral("MARKA"), QStringLiteral("Marka"), QString()},
                 {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), QString()},
                 {QStringLiteral("miktar"), QStringLiteral("Miktar"), QStringLiteral("#,##0.##")},
                 {QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), QString()},
                 {QStringLiteral("onay"), QStringLiteral("Onay"), QString()}});
}

// The local ticks are indexed by row number, so they are dropped whenever the rows they refer to
// are replaced.
void TakipGelenModeli::sonucEslendi() { m_onay.clear(); }

// A tick made in this window wins over the loaded value. Example: a row loaded with onay 0 and
// then ticked has m_onay[r] true, so it counts as approved.
bool TakipGelenModeli::onayli(int satir) const {
    const auto it = m_onay.constFind(satir);
    if (it != m_onay.cend()) return *it;
    return deger(satir, QStringLiteral("onay")).toInt() == 1;
}

qint64 TakipGelenModeli::anahtar(int satir) const { return deger(satir, QStringLiteral("inckeyno")).toLongLong(); }

// Keys come in row order, the order SepeteAktar then processes them.
QList<qint64> TakipGelenModeli::onaylananlar() const {
    QList<qint64> out;
    for (int r = 0; r < rowCount(); ++r)
        if (onayli(r)) out << anahtar(r);
    return out;
}

Qt::ItemFlags TakipGelenModeli::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ResultSetModel::flags(index);
    // Only the onay column gets a check box; the other cells keep the base flags.
    if (index.isValid() && kolonAdi(index.column()) == QLatin1String("onay")) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TakipGelenModeli::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only check-state changes on the onay column are accepted; any other edit is refused.
    if (!index.isValid() || role != Qt::CheckStateRole || kolonAdi(index.column()) != QLatin1String("onay")) return false;
    // Anything but Checked, including PartiallyChecked, counts as not approved.
    const bool onay = value.toInt() == Qt::Checked;
    // An unchanged tick reports success without writing to the database.
    if (onay == onayli(index.row())) return true;
    // The database write comes before the local change, so if the callback throws, neither the
    // tick nor the view changes.
    if (onayDegisti) onayDegisti(anahtar(index.row()), onay);
    m_onay.insert(index.row(), onay);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant TakipGelenModeli::hucreVerisi(int satir, int kolon, int role) const {
    if (kolonAdi(kolon) == QLatin1String("onay")) {
        // The onay cell shows only its check box: the raw 0/1 is hidden from the display role.
        if (role == Qt::CheckStateRole) return onayli(satir) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::DisplayRole) return QVariant();
    }
    return ResultSetModel::hucreVerisi(satir, kolon, role);
}

TfrmTakipListesi::TfrmTakipListesi(TTakipListesi& takip, const ResultSet& gelenler, QWidget* parent)
    : QDialog(parent), m_takip(takip), m_ui(takip.ui()) {
    setObjectName(QStringLiteral("TfrmTakipListesi"));
    setWindowTitle(QStringLiteral("Takip Listesi Gelenler"));
    resize(900, 420);
    auto* ana = new QVBoxLayout(this);
    m_grid = liste(QStringLiteral("grdTakipListesiView"), this);
    m_model = new TakipGelenModeli(this);
    // The write-back callback is set before the rows are loaded and before the view can tick
    // anything.
    m_model->onayDegisti = [this](qint64 key, bool onay) { m_takip.OnayYaz(key, onay); };
    m_model->setSonuc(gelenler);
    m_grid->setModel(m_model);
    // Ticks still toggle under NoEditTriggers, because the check box is handled by the delegate
    // and not by the edit triggers.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ana->addWidget(m_grid, 1);
    auto* dugmeler = new QHBoxLayout;
    QPushButton* ekle = dugme("btnSepeteEkle", "Sepete Ekle", this);
    QPushButton* vazgec = dugme("btnVazgec", "Vazgeç", this);
    dugmeler->addStretch(1);
    dugmeler->addWidget(ekle);
    dugmeler->addWidget(vazgec);
    ana->addLayout(dugmeler);
    connect(ekle, &QPushButton::clicked, this, &TfrmTakipListesi::sepeteEkle);
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmTakipListesi::sepeteEkle() {
    const QList<qint64> onaylanan = m_model->onaylananlar();
    // With nothing ticked the window stays open after the attention message.
    if (onaylanan.isEmpty()) {
        m_ui.MesajGoster(QStringLiteral("Sepete ekleme istediğiniz satırları Onaylamalısınız..."), Ui::Dikkat);
        return;
    }
    // An exception from the transfer leaves this method before the success message and before
    // accept.
    m_takip.SepeteAktar(onaylanan);
    m_ui.MesajGoster(QStringLiteral("Takip listesindeki ürünler sepete eklendi..."), Ui::Olumlu);
    accept();
}

// ---- the customer's list ----

TakipListesiSayfasi::TakipListesiSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_takip(db, user, ui), m_ui(ui) {
    setObjectName(QStringLiteral("tab_stoktakibi"));
    auto* l = new QVBoxLayout(this);
    m_grid = liste(QStringLiteral("grdStokTakipView"), this);
    m_grid->setAccessibleName(QStringLiteral("Takip Edilecek Stok Listesi"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new ResultSetModel(this);
    m_model->setKolonlar({{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), QString()},
                          {QStringLiteral("stok_Adi"), QStringLiteral("Stok Adı"), QString()},
                          {QStringLiteral("MARKA"), QStringLiteral("Marka"), QString()},
                          {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), QString()},
                          {QStringLiteral("miktar"), QStringLiteral("Miktar"), QStringLiteral("#,##0.##")},
                          {QStringLiteral("stok_durum"), QStringLiteral("Stok Durumu"), QString()}});
    m_grid->setModel(m_model);
    l->addWidget(m_grid);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pmStokTakip"));
    QAction* sil = m_menu->addAction(QStringLiteral("Satır Sil"));
    sil->setObjectName(QStringLiteral("mnSatirSil"));
    connect(sil, &QAction::triggered, this, &TakipListesiSayfasi::satirSil);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu position is given in viewport coordinates, hence the mapping from the
    // viewport, not from the grid.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(m_grid, m_menu);
    // A double click hands the row's stock code to whoever listens on siparisEkleIstendi; the page
    // itself orders nothing.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) Q_EMIT siparisEkleIstendi(m_model->metin(i.row(), QStringLiteral("stok_kodu")));
    });
}

void TakipListesiSayfasi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The page reloads each time it is shown, but only once girisYapildi is set and reports true.
    if (girisYapildi && girisYapildi()) yenile();
}

void TakipListesiSayfasi::yenile() {
    m_model->setSonuc(m_takip.Liste());
    // Selecting the first row gives satirSil a current row after each reload.
    if (m_model->rowCount() > 0) m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TakipListesiSayfasi::satirSil() {
    if (m_model->rowCount() == 0) return;
    if (!m_ui.OnayAl(QStringLiteral("Satır silinecek eminmisiniz..."))) return;
    // With no current index the row is -1, which max turns into 0, so the first row is the one
    // deleted.
    const int r = std::max(0, m_grid->currentIndex().row());
    // Sil also binds the account code, so the key removes only this account's row; the grid is
    // then reloaded from the database.
    m_takip.Sil(m_model->deger(r, QStringLiteral("INCKEYNO")).toLongLong());
    yenile();
}

// ---- the salesman's view ----

TakipKontrolSayfasi::TakipKontrolSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_takip(db, user, ui) {
    setObjectName(QStringLiteral("tabTakipKontrol"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    QPushButton* yenileDugmesi = dugme("btnTakipKontrolYenile", "Yenile", this);
    ust->addWidget(yenileDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);
    m_grid = liste(QStringLiteral("grdTakipKontrolView"), this);
    m_grid->setAccessibleName(QStringLiteral("Takip listesi kontrolü"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new ResultSetModel(this);
    m_model->setKolonlar({{QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), QString()},
                          {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), QString()},
                          {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), QString()},
                          {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), QString()},
                          {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu"), QString()},
                          {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), QString()},
                          {QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("Kayıt Zamanı"), QString()},
                          {QStringLiteral("MARKA"), QStringLiteral("Marka"), QString()},
                          {QStringLiteral("STOK_BAKIYE"), QStringLiteral("Stok Bakiye"), QStringLiteral("#,##0.##")},
                          {QStringLiteral("LISTE_FIAT"), QStringLiteral("Liste Fiyatı"), QStringLiteral("#,##0.00")},
                          {QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), QStringLiteral("#,##0.##")}});
    m_grid->setModel(m_model);
    l->addWidget(m_grid, 1);
    // This page loads nothing on its own; its grid fills only when Yenile is pressed.
    connect(yenileDugmesi, &QPushButton::clicked, this, &TakipKontrolSayfasi::yenile);
}

void TakipKontrolSayfasi::yenile() { m_model->setSonuc(m_takip.TumListe()); }
