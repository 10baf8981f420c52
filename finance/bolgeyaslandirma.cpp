/*
 * Lays out the salesman's region aging page: a refresh button, a read-only single-row grid, a
 * footer of totals under it and a context menu. The model gets ten fixed columns and six band
 * columns, S1 to S6, captioned from TYaslandirma::kBantlar. yenile fills it from BolgeYaslandirma.
 * The popup's statement and aging items take the current row's CARI_KOD and hand it to the
 * FinansSayfasi given at construction. Both collaborators are held as references, not owned, so
 * they must outlive this page.
 */
#include "finance/bolgeyaslandirma.h"

#include "core/yazi.h"
#include "finance/finanssayfasi.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

BolgeYaslandirmaSayfasi::BolgeYaslandirmaSayfasi(TYaslandirma& yaslandirma, FinansSayfasi& finans, QWidget* parent)
    : QWidget(parent), m_yaslandirma(yaslandirma), m_finans(finans) {
    setObjectName(QStringLiteral("tabBolgeYaslandirma"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* yenileDugmesi = new QPushButton(QStringLiteral("Yenile"), this);
    yenileDugmesi->setObjectName(QStringLiteral("btnYaslandirmaYenile"));
    connect(yenileDugmesi, &QPushButton::clicked, this, &BolgeYaslandirmaSayfasi::yenile);
    ust->addWidget(yenileDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);

    // The amount format is shared by Bakiye and the six bands. VADE uses the same pattern without
    // decimals.
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    // The fourth entry of each column is an object name: the grid's name followed by the field.
    // The footer below addresses its columns by that same text, so renaming a field here means
    // renaming it in the footer list too.
    QList<ResultSetModel::Kolon> kolonlar = {
        {QStringLiteral("KOD_ACIKLAMA"), QStringLiteral("Bölge"), {}, QStringLiteral("grdYaslandirmaViewKOD_ACIKLAMA")},
        {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Plasiyer Kodu"), {}, QStringLiteral("grdYaslandirmaViewPLASIYER_KODU")},
        {QStringLiteral("IL"), QStringLiteral("İl"), {}, QStringLiteral("grdYaslandirmaViewIL")},
        {QStringLiteral("ILCE"), QStringLiteral("İlçe"), {}, QStringLiteral("grdYaslandirmaViewILCE")},
        {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), {}, QStringLiteral("grdYaslandirmaViewCARI_KOD")},
        {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), {}, QStringLiteral("grdYaslandirmaViewCARI_ISIM")},
        {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), {}, QStringLiteral("grdYaslandirmaViewKOSUL_KODU")},
        {QStringLiteral("VADE"), QStringLiteral("Vade"), QStringLiteral(",0.;-,0."), QStringLiteral("grdYaslandirmaViewVADE")},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), tutar, QStringLiteral("grdYaslandirmaViewBAKIYE")},
        {QStringLiteral("KILIT"), QStringLiteral("Kilit"), {}, QStringLiteral("grdYaslandirmaViewKILIT")}};
    // Adds S1 to S6, captioned kBantlar[0] to kBantlar[5] after UTF-8 conversion. For example, i =
    // 2 gives the field S3 and the object name grdYaslandirmaViewS3. kBantlar must hold at least
    // six entries.
    for (int i = 0; i < 6; ++i) {
        const QString alan = QStringLiteral("S") + QString::number(i + 1);
        kolonlar.push_back({alan, u8(TYaslandirma::kBantlar[i]), tutar, QStringLiteral("grdYaslandirmaView") + alan});
    }
    grdYaslandirmaView = new QTableView(this);
    grdYaslandirmaView->setObjectName(QStringLiteral("grdYaslandirmaView"));
    grdYaslandirmaView->setAccessibleName(QStringLiteral("Bölge yaşlandırma listesi"));
    m_model = new ResultSetModel(grdYaslandirmaView);
    m_model->setKolonlar(kolonlar);
    grdYaslandirmaView->setModel(m_model);
    grdYaslandirmaView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdYaslandirmaView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A single selection fits the popup, whose items act only on the current row.
    grdYaslandirmaView->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(grdYaslandirmaView, 1);
    // The footer totals Bakiye and the six bands. Each total is keyed by a column object name
    // built the same way as in the column list, so names that don't match leave that total out of
    // step with its column.
    m_alt = new GridAltBilgi(grdYaslandirmaView, this);
    m_alt->setObjectName(QStringLiteral("grdYaslandirmaViewAlt"));
    for (const char* k : {"BAKIYE", "S1", "S2", "S3", "S4", "S5", "S6"})
        m_alt->ekle(QStringLiteral("grdYaslandirmaView") + QLatin1String(k), GridAltBilgi::Toplam, QStringLiteral("###,###,##0.00"));
    l->addWidget(m_alt);

    auto* pp = new QMenu(this);
    pp->setObjectName(QStringLiteral("ppExcelPivot3"));
    QAction* hareket = pp->addAction(QStringLiteral("Cari Hareket Göster"));
    hareket->setObjectName(QStringLiteral("mmCariHareketGster"));
    QAction* yas = pp->addAction(QStringLiteral("Yaşlandırma Göster"));
    yas->setObjectName(QStringLiteral("mmYalandrmaGster"));
    QAction* excel = pp->addAction(QStringLiteral("Excel'e Aktar"));
    // The statement and aging items go through seciliCari. Export goes straight to SaveToExcel
    // with the grid.
    connect(hareket, &QAction::triggered, this, &BolgeYaslandirmaSayfasi::cariHareketGoster);
    connect(yas, &QAction::triggered, this, &BolgeYaslandirmaSayfasi::yaslandirmaGoster);
    connect(excel, &QAction::triggered, this, [this] { SaveToExcel(grdYaslandirmaView, this); });
    grdYaslandirmaView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates and is mapped to global coordinates before the
    // popup is shown.
    connect(grdYaslandirmaView, &QWidget::customContextMenuRequested, this,
            [this, pp](const QPoint& at) { pp->popup(grdYaslandirmaView->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdYaslandirmaView, pp);
}

// Every press reloads the whole list from BolgeYaslandirma.
void BolgeYaslandirmaSayfasi::yenile() { m_model->setSonuc(m_yaslandirma.BolgeYaslandirma()); }

// Returns empty text when no cell is current, as before the first load or the first click.
// Otherwise it returns the CARI_KOD of the current cell's row, whichever column was clicked.
QString BolgeYaslandirmaSayfasi::seciliCari() const {
    const QModelIndex i = grdYaslandirmaView->currentIndex();
    return i.isValid() ? m_model->metin(i.row(), QStringLiteral("CARI_KOD")) : QString();
}

// Empty text from seciliCari does nothing. Otherwise the finance page prints that account's
// statement.
void BolgeYaslandirmaSayfasi::cariHareketGoster() {
    const QString kod = seciliCari();
    if (!kod.isEmpty()) m_finans.CariHesapDokumu(kod);
}

// Same rule as cariHareketGoster, but the finance page prints the aging report of that code.
void BolgeYaslandirmaSayfasi::yaslandirmaGoster() {
    const QString kod = seciliCari();
    if (!kod.isEmpty()) m_finans.YaslandirmaRaporu(kod);
}
