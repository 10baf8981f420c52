/*
 * Lists the salesman notifications in a read-only table whose model shows only BASLIK and ACIKLAMA
 * under Turkish headers. yenile() replaces the whole result from TMesajlar. The title column is
 * kept at a fixed share of the view width on every header geometry change and again after each
 * refresh.
 */
#include "content/plasiyerbildirimsayfasi.h"

#include "content/mesajlar.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

PlasiyerBildirimSayfasi::PlasiyerBildirimSayfasi(TMesajlar& mesajlar, QWidget* parent) : QWidget(parent), m_mesajlar(mesajlar) {
    setObjectName(QStringLiteral("tabPlasiyerBildirim"));
    auto* l = new QVBoxLayout(this);
    grdPlasiyerBildirimView = new QTableView(this);
    grdPlasiyerBildirimView->setObjectName(QStringLiteral("grdPlasiyerBildirimView"));
    grdPlasiyerBildirimView->setAccessibleName(QStringLiteral("Plasiyer bildirimleri"));
    m_model = new ResultSetModel(grdPlasiyerBildirimView);
    m_model->setKolonlar({{QStringLiteral("BASLIK"), QStringLiteral("Başlık"), QString()},
                          {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), QString()}});
    grdPlasiyerBildirimView->setModel(m_model);
    grdPlasiyerBildirimView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlasiyerBildirimView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlasiyerBildirimView->setWordWrap(true);
    grdPlasiyerBildirimView->verticalHeader()->hide();
    ExcelAktarimiEkle(grdPlasiyerBildirimView);
    // The title and the text share the width 60 to 200.
    QHeaderView* h = grdPlasiyerBildirimView->horizontalHeader();
    h->setStretchLastSection(true);
    connect(h, &QHeaderView::geometriesChanged, this,
            [this] { grdPlasiyerBildirimView->setColumnWidth(0, grdPlasiyerBildirimView->viewport()->width() * 60 / 260); });
    l->addWidget(grdPlasiyerBildirimView, 1);
}

void PlasiyerBildirimSayfasi::yenile() {
    m_model->setSonuc(m_mesajlar.PlasiyerBildirimleri());
    // The share is applied here too, so it holds right after the reload without waiting for the
    // next resize.
    grdPlasiyerBildirimView->setColumnWidth(0, grdPlasiyerBildirimView->viewport()->width() * 60 / 260);
}
