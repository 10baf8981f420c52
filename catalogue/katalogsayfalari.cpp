/*
 * Reads the catalogue tab data from the database and shows it in pages: a product's OEM numbers,
 * the catalogue list with an embedded web view, the OEM price list and the supplier chooser. Each
 * page owns a ResultSetModel shown through a grid built by liste, and refills it in goster. The
 * OEM page takes its product from the optional aramaSatiri callback and hands Enter to the
 * optional sepeteEkle callback. The supplier dialog returns its pick in m_secilen when accepted.
 */
#include "catalogue/katalogsayfalari.h"

#include "core/text.h"
#include "ui/dialogs/erisilebilirlik.h"
#include "ui/dialogs/excel.h"
#include "ui/dialogs/webmotoru.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QWebEngineView>

// ---- the statements ----

ResultSet TKatalogSayfalari::OemNumaralari(const QString& stokKodu) {
    // The product code goes through TurkceCevir before it is bound.
    return m_db.query(QStringLiteral("exec ap_GetStokOEM :STOKKODU"), {{QStringLiteral("STOKKODU"), TurkceCevir(stokKodu)}});
}

ResultSet TKatalogSayfalari::Kataloglar() { return m_db.query(QStringLiteral("EXEC ap_KatalogListesi")); }

ResultSet TKatalogSayfalari::OemFiyatlari() {
    return m_db.query(QStringLiteral("SELECT OEM, OEM_KODU, OEM_ADI, OEM_FIAT, OEM_BIRIM, OEM_TARIH FROM TB_OEMFIYAT ORDER BY OEM, OEM_KODU"));
}

// Gives the distinct non-empty MARKA values in name order, one string per supplier.
QStringList TKatalogSayfalari::Tedarikciler() {
    QStringList out;
    for (const Row& r : m_db.query(QStringLiteral("SELECT MARKA FROM VW_LISTE WHERE ISNULL(MARKA,'') <> '' GROUP BY MARKA ORDER BY MARKA")))
        out << r.text(0);
    return out;
}

namespace {

// Shared setup for these pages' grids: read only, one whole row selected at a time, the last
// column stretched and Excel export added.
QTableView* liste(QWidget* parent, const char* ad, const QString& erisim, ResultSetModel* model) {
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(ad));
    g->setAccessibleName(erisim);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setModel(model);
    ExcelAktarimiEkle(g);
    return g;
}

} // namespace

// ---- OEM numbers ----

OemNumaralariSayfasi::OemNumaralariSayfasi(TKatalogSayfalari& kaynak, QWidget* parent) : QWidget(parent), m_kaynak(kaynak) {
    setObjectName(QStringLiteral("tabOemNumaralari"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    pnlStokKodu = new QLabel(this);
    pnlStokKodu->setObjectName(QStringLiteral("pnlStokKodu"));
    pnlStokKodu->setAccessibleName(QStringLiteral("Stok Kodu"));
    pnlStokKodu->setFrameShape(QFrame::StyledPanel);
    pnlStokAdi = new QLabel(this);
    pnlStokAdi->setObjectName(QStringLiteral("pnlStokAdi"));
    pnlStokAdi->setAccessibleName(QStringLiteral("Ürün Adı"));
    pnlStokAdi->setFrameShape(QFrame::StyledPanel);
    ust->addWidget(pnlStokKodu, 1);
    ust->addWidget(pnlStokAdi, 3);
    l->addLayout(ust);
    m_model = new ResultSetModel(this);
    m_model->setKolonlar({{QStringLiteral("BILGI"), QStringLiteral("Oem Numaraları"), {}}});
    m_grid = liste(this, "grdOemView", QStringLiteral("OEM Numaraları"), m_model);
    // The filter below catches Enter on the grid itself and fires the same action.
    m_grid->installEventFilter(this);
    // Enter adds the product shown to the basket.
    m_sepeteEkle = erisilebilirlik::tusEylemi(m_grid, "actSepeteEkle", QStringLiteral("Sepete Ekle"), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(m_sepeteEkle, &QAction::triggered, this, [this] {
        // When no sepeteEkle callback is set, Enter does nothing.
        if (sepeteEkle) sepeteEkle();
    });
    l->addWidget(m_grid, 1);
}

void OemNumaralariSayfasi::goster() {
    // When there is no callback, or it gives no row, the panels are cleared and no query runs.
    const std::optional<std::pair<QString, QString>> s = aramaSatiri ? aramaSatiri() : std::nullopt;
    if (!s) {
        pnlStokKodu->clear();
        pnlStokAdi->clear();
        return;
    }
    pnlStokKodu->setText(s->first);
    pnlStokAdi->setText(s->second);
    // The name panel and the OEM list both follow the code taken from the search row.
    m_model->setSonuc(m_kaynak.OemNumaralari(s->first));
}

bool OemNumaralariSayfasi::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_sepeteEkle->trigger();
            // Returning true consumes the key so the grid does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- catalogues ----

KataloglarSayfasi::KataloglarSayfasi(TKatalogSayfalari& kaynak, QWidget* parent) : QWidget(parent), m_kaynak(kaynak) {
    setObjectName(QStringLiteral("pnlKatalog"));
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* bolucu = new QSplitter(this);
    m_model = new ResultSetModel(this);
    // Both fields are model columns, but the address column is hidden below; it is only read when
    // a row is opened.
    m_model->setKolonlar({{QStringLiteral("katalogisim"), QStringLiteral("Katalog Adresleri"), {}, QStringLiteral("grdv_katalog_Baslik")},
                          {QStringLiteral("katalogadres"), QStringLiteral("Adres"), {}, QStringLiteral("grdv_katalog_adres")}});
    m_grid = liste(bolucu, "grdv_katalog", QStringLiteral("Katalog Adresleri"), m_model);
    m_grid->setColumnHidden(1, true);
    // A double-click or an activation opens that row's catalogue.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { ac(i.row()); });
    connect(m_grid, &QTableView::activated, this, [this](const QModelIndex& i) { ac(i.row()); });
    m_webYeri = new QWidget(bolucu);
    new QVBoxLayout(m_webYeri);
    m_webYeri->layout()->setContentsMargins(0, 0, 0, 0);
    bolucu->addWidget(m_grid);
    bolucu->addWidget(m_webYeri);
    bolucu->setStretchFactor(1, 3);
    l->addWidget(bolucu);
}

void KataloglarSayfasi::goster() { m_model->setSonuc(m_kaynak.Kataloglar()); }

void KataloglarSayfasi::ac(int satir) {
    const QString adres = m_model->metin(satir, QStringLiteral("katalogadres")).trimmed();
    // For an empty address nothing opens, and the page already loaded stays.
    if (adres.isEmpty()) return;
    // The web view is created on first use, after webMotoruHazirla, and reused for every later
    // address.
    if (!m_web) {
        webMotoruHazirla();
        m_web = new QWebEngineView(m_webYeri);
        m_web->setObjectName(QStringLiteral("WebBrowserKatalog"));
        m_webYeri->layout()->addWidget(m_web);
    }
    // fromUserInput also accepts an address typed without a scheme.
    m_web->load(QUrl::fromUserInput(adres));
}

// ---- OEM prices ----

OemFiyatlarSayfasi::OemFiyatlarSayfasi(TKatalogSayfalari& kaynak, QWidget* parent) : QWidget(parent), m_kaynak(kaynak) {
    setObjectName(QStringLiteral("pnlOemFiyatlar"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_model = new ResultSetModel(this);
    m_model->setKolonlar({{QStringLiteral("oem"), QStringLiteral("Araç"), {}},
                          {QStringLiteral("oem_kodu"), QStringLiteral("Oem Kodu"), {}},
                          {QStringLiteral("oem_adi"), QStringLiteral("Ürün Adı"), {}},
                          {QStringLiteral("oem_fiat"), QStringLiteral("Fiyatı"), QStringLiteral("#,##0.00")},
                          {QStringLiteral("OEM_BIRIM"), QStringLiteral("Birim"), {}},
                          {QStringLiteral("OEM_TARIH"), QStringLiteral("Güncelleme Tarihi"), {}}});
    l->addWidget(liste(this, "grdOemFiyatView", QStringLiteral("Oem Fiyatlar"), m_model), 1);
}

void OemFiyatlarSayfasi::goster() {
    // The list is read only once; after the first load, later calls keep the rows already there.
    if (!m_model->acik()) m_model->setSonuc(m_kaynak.OemFiyatlari());
}

// ---- suppliers ----

TfrmTedarikci::TfrmTedarikci(const QStringList& tedarikciler, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmTedarikci"));
    setWindowTitle(QStringLiteral("Tedarikçi Listesi"));
    auto* l = new QVBoxLayout(this);
    m_kartlar = new QListWidget(this);
    m_kartlar->setObjectName(QStringLiteral("lstTedarikci"));
    m_kartlar->setAccessibleName(QStringLiteral("Tedarikçiler"));
    // Suppliers appear as equal cards, 150 by 44, flowing left to right and wrapping as the width
    // changes.
    m_kartlar->setViewMode(QListView::IconMode);
    m_kartlar->setFlow(QListView::LeftToRight);
    m_kartlar->setWrapping(true);
    m_kartlar->setResizeMode(QListView::Adjust);
    m_kartlar->setUniformItemSizes(true);
    m_kartlar->setGridSize(QSize(150, 44));
    m_kartlar->setSpacing(4);
    m_kartlar->addItems(tedarikciler);
    for (int i = 0; i < m_kartlar->count(); ++i) m_kartlar->item(i)->setTextAlignment(Qt::AlignCenter);
    // The first card is made current so the keyboard can start there.
    if (m_kartlar->count() > 0) m_kartlar->setCurrentRow(0);
    l->addWidget(m_kartlar, 1);
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(iptal);
    l->addLayout(alt);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    // A click or an activation stores the card's text and accepts; Cancel rejects without setting
    // m_secilen.
    const auto sec = [this](QListWidgetItem* i) {
        if (!i) return;
        m_secilen = i->text();
        accept();
    };
    connect(m_kartlar, &QListWidget::itemClicked, this, sec);
    connect(m_kartlar, &QListWidget::itemActivated, this, sec);
    resize(660, 420);
}
