/*
 * Builds the sales-support page's BA/BS grid: a refresh button over a read-only,
 * whole-row-selecting table whose model takes its columns from BABSKolonlari, and a context menu
 * that exports the grid to Excel. Nothing is loaded at construction; yenile fills the model, and
 * only when the button is pressed.
 */
#include "finance/babssayfasi.h"

#include "ui/dialogs/excel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The list order is the grid's column order. Each entry pairs a result field with its caption.
// Only NETTOPLAM carries a third entry, a display format; the other columns have none.
QList<ResultSetModel::Kolon> BABSKolonlari() {
    return {{QStringLiteral("CARI_KODU"), QStringLiteral("Cari Kodu")},
            {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim")},
            {QStringLiteral("vergi_dairesi"), QStringLiteral("Veri Dairesi")},
            {QStringLiteral("vergi_no"), QStringLiteral("Vergi No")},
            {QStringLiteral("AY"), QStringLiteral("Ay")},
            {QStringLiteral("BELGE_ADEDI"), QStringLiteral("Belge Adedi")},
            {QStringLiteral("TIP"), QStringLiteral("Tip")},
            {QStringLiteral("NETTOPLAM"), QStringLiteral("Toplam"), QStringLiteral(",0.00;-,0.00")}};
}

BABSSayfasi::BABSSayfasi(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("tabBABSFull"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* yenileDugmesi = new QPushButton(QStringLiteral("Yenile"), this);
    yenileDugmesi->setObjectName(QStringLiteral("btnBABS"));
    connect(yenileDugmesi, &QPushButton::clicked, this, &BABSSayfasi::yenile);
    ust->addWidget(yenileDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);
    grdBABS = new QTableView(this);
    grdBABS->setObjectName(QStringLiteral("grdBABS"));
    grdBABS->setAccessibleName(QStringLiteral("BA - BS listesi"));
    m_model = new ResultSetModel(grdBABS);
    m_model->setKolonlar(BABSKolonlari());
    grdBABS->setModel(m_model);
    grdBABS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBABS->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBABS->verticalHeader()->hide();
    l->addWidget(grdBABS, 1);
    auto* pp = new QMenu(this);
    QAction* excel = pp->addAction(QStringLiteral("Excel'e Aktar"));
    excel->setObjectName(QStringLiteral("mmBABS"));
    // The grid is read when the action fires, so the export sees whatever rows the model holds at
    // that moment.
    connect(excel, &QAction::triggered, this, [this] { SaveToExcel(grdBABS, this); });
    grdBABS->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the click point in viewport coordinates, so it is mapped to global
    // coordinates before the popup opens there.
    connect(grdBABS, &QWidget::customContextMenuRequested, this,
            [this, pp](const QPoint& at) { pp->popup(grdBABS->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdBABS, pp);
}

// A null QVariant goes to the procedure as CARIKOD, the every-customer form. TCariHareket::BABS
// sends an account code instead. Each press replaces the whole result.
void BABSSayfasi::yenile() { m_model->setSonuc(BABSListesi(m_db, QVariant())); }
