/*
 * Shows, in a read-only grid, the basket lines that hold one stock code, loaded through
 * sepet::UrunSepetleri with the Database the dialog keeps by reference. The constructor only
 * builds the columns, the grid and the button; nothing is queried until the dialog is shown. Each
 * show runs Yukle again, so fStokKodu may be changed between shows. A database error empties the
 * grid and is rethrown.
 */
#include "basket/urunsepetlistesi.h"

#include "basket/sepet.h"
#include "core/db/database.h"
#include "core/ui.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// m_db is a reference, so the Database must outlive the dialog.
TfrmUrunSepetListesi::TfrmUrunSepetListesi(Database& db, const QString& stokKodu, QWidget* parent)
    : QDialog(parent), fStokKodu(stokKodu), m_db(db) {
    setObjectName(QStringLiteral("frmUrunSepetListesi"));
    setWindowTitle(QStringLiteral("Stok SepetListesi"));
    auto* dikey = new QVBoxLayout(this);
    m_model = new ResultSetModel(this);
    // Each entry pairs a result column with its header; the order here is the grid's column order.
    m_model->setKolonlar({
        {QStringLiteral("KAYIT_ZAMANI"), QStringLiteral("Tarih"), QString()},
        {QStringLiteral("STOK_KODU"), QStringLiteral("Stok Kodu"), QString()},
        {QStringLiteral("STOK_ADI"), QStringLiteral("Stok Adı"), QString()},
        {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), QString()},
        {QStringLiteral("MIKTAR"), QStringLiteral("Miktarı"), QString()},
        {QStringLiteral("TERMINAL_NO"), QStringLiteral("Terminal No"), QString()},
        {QStringLiteral("KAYIT_ID"), QStringLiteral("Kaydeden"), QString()},
        {QStringLiteral("PLASIYERMI"), QStringLiteral("Plasiyermi"), QString()},
        {QStringLiteral("SP_NOT"), QStringLiteral("Not"), QString()},
    });
    grdSepetListesi = new QTableView(this);
    grdSepetListesi->setObjectName(QStringLiteral("grdSepetListesi"));
    grdSepetListesi->setAccessibleName(QStringLiteral("Sepet Listesi"));
    grdSepetListesi->setModel(m_model);
    grdSepetListesi->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSepetListesi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSepetListesi->verticalHeader()->hide();
    grdSepetListesi->horizontalHeader()->setStretchLastSection(true);
    ExcelAktarimiEkle(grdSepetListesi);
    // Stretch 1 gives the grid all the spare height; the button row keeps its own.
    dikey->addWidget(grdSepetListesi, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    alt->addWidget(btnTamam);
    dikey->addLayout(alt);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    resize(820, 380);
}

void TfrmUrunSepetListesi::Yukle() {
    try {
        m_model->setSonuc(sepet::UrunSepetleri(m_db, fStokKodu));
    } catch (const DatabaseError&) {
        // The list is emptied; the error goes on to the program's handler (log, report,
        // reconnecting a lost connection).
        m_model->temizle();
        throw;
    }
}

// The base handler runs first; an exception from Yukle leaves this handler too.
void TfrmUrunSepetListesi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Yukle();
}
