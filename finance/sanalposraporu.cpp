/*
 * Builds the salesman's POS report page: two date boxes that start at today, a "Getir" button, a
 * read-only grid that selects whole rows, and a footer that sums the amount column. The grid's
 * columns come from one fixed table of field, title and width, read in order. Pressing Getir
 * passes both dates to TSanalPos::SanalPOSOdeme and gives the result set to the model. The footer
 * finds the amount column by the object name the column loop builds.
 */
#include "finance/sanalposraporu.h"

#include "finance/sanalpos.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

struct KolonTanim {
    const char* alan;
    const char* baslik;
    int genislik;
};

// The order here is the grid's section order: the width loop resizes section i with
// kKolonlar[i].genislik, so a column added or moved must keep its width beside it.
const KolonTanim kKolonlar[] = {
    {"cari_kod", "Cari Kod", 100},
    {"cari_isim", "Cari İsim", 300},
    {"PLASIYER_KODU", "Plasiyer", 100},
    {"ISLEMTARIHI", "Tarih", 140},
    {"BANKAADI", "Banka", 120},
    {"TAKSITSAYISI", "Taksit", 40},
    {"KARTUZERINDEKIISIM", "Kart Sahibi", 100},
    {"IS3D", "3D", 40},
    {"TUTAR", "Tutar", 80},
};

// Each date box starts at today with a calendar popup, so a report fetched without changing them
// covers today only.
QDateEdit* tarihKutusu(const QString& ad, QWidget* parent) {
    auto* d = new QDateEdit(QDate::currentDate(), parent);
    d->setObjectName(ad);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return d;
}

} // namespace

SanalPosRaporuSayfasi::SanalPosRaporuSayfasi(TSanalPos& pos, QWidget* parent) : QWidget(parent), m_pos(pos) {
    setObjectName(QStringLiteral("tabPlsSanalPOS"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    dtsPlsSanalPOSBas = tarihKutusu(QStringLiteral("dtsPlsSanalPOSBas"), this);
    dtsPlsSanalPOSBit = tarihKutusu(QStringLiteral("dtsPlsSanalPOSBit"), this);
    auto* getir = new QPushButton(QStringLiteral("Getir"), this);
    getir->setObjectName(QStringLiteral("btnPlsSanalPos"));
    connect(getir, &QPushButton::clicked, this, &SanalPosRaporuSayfasi::Getir);
    ust->addWidget(new QLabel(QStringLiteral("Başlangıç"), this));
    ust->addWidget(dtsPlsSanalPOSBas);
    ust->addWidget(new QLabel(QStringLiteral("Bitiş"), this));
    ust->addWidget(dtsPlsSanalPOSBit);
    ust->addWidget(getir);
    ust->addStretch(1);
    l->addLayout(ust);

    grdPlsSanalPOSView = new QTableView(this);
    grdPlsSanalPOSView->setObjectName(QStringLiteral("grdPlsSanalPOSView"));
    grdPlsSanalPOSView->setAccessibleName(QStringLiteral("Sanal POS raporu"));
    ExcelAktarimiEkle(grdPlsSanalPOSView);
    m_model = new ResultSetModel(grdPlsSanalPOSView);
    QList<ResultSetModel::Kolon> kolonlar;
    for (const KolonTanim& k : kKolonlar) {
        const QString alan = QLatin1String(k.alan);
        // Only TUTAR and TAKSITSAYISI get a format; the others show as the model gives them. The
        // column's object name is the view's name plus the field, e.g. "grdPlsSanalPOSViewTUTAR",
        // which is the key the footer sums.
        kolonlar.push_back({alan, QString::fromUtf8(k.baslik),
                            alan == QLatin1String("TUTAR")              ? QStringLiteral("#,##0.00 \"TL\"")
                                : alan == QLatin1String("TAKSITSAYISI") ? QStringLiteral("0")
                                                                        : QString(),
                            QStringLiteral("grdPlsSanalPOSView") + alan});
    }
    m_model->setKolonlar(kolonlar);
    grdPlsSanalPOSView->setModel(m_model);
    grdPlsSanalPOSView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlsSanalPOSView->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView* h = grdPlsSanalPOSView->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignCenter);
    // Widths are set after setModel, so the header has its sections to resize.
    for (int i = 0; i < int(std::size(kKolonlar)); ++i) h->resizeSection(i, kKolonlar[i].genislik);
    l->addWidget(grdPlsSanalPOSView, 1);
    m_alt = new GridAltBilgi(grdPlsSanalPOSView, this);
    m_alt->setObjectName(QStringLiteral("grdPlsSanalPOSViewAlt"));
    // This name must match the one built for TUTAR in the column loop; renaming that field leaves
    // the footer with no column to sum.
    m_alt->ekle(QStringLiteral("grdPlsSanalPOSViewTUTAR"), GridAltBilgi::Toplam, QStringLiteral("#,###.##"), QStringLiteral("Toplam"));
    l->addWidget(m_alt);
}

void SanalPosRaporuSayfasi::Getir() {
    // The dates go over as the boxes hold them, with no check that the start is before the end.
    m_model->setSonuc(m_pos.SanalPOSOdeme(dtsPlsSanalPOSBas->date(), dtsPlsSanalPOSBit->date()));
}
