/*
 * Reads the salesman's waiting waybills through a stored procedure and shows them on a tab page.
 * TBekleyenIrsaliye builds the call and passes the session's salesman code as its only parameter.
 * BekleyenIrsaliyeSayfasi owns one TBekleyenIrsaliye and, on yenile, fills a read-only grid from
 * it; a footer counts the rows and sums their grand totals. A double click turns the row into the
 * waybill's number, account, date and account name and emits them. When girisYapildi is set, it
 * must report a signed-in user before any read.
 */
#include "orders/bekleyenirsaliye.h"

#include "core/session/programuser.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// ---- the logic ----

TBekleyenIrsaliye::TBekleyenIrsaliye(Database& db, const TProgramUser& user) : m_db(db), m_user(user) {}

QString TBekleyenIrsaliye::ListeMetni() { return QStringLiteral("EXEC ap_PlsIrsaliye :PLASIYERKODU"); }

ResultSet TBekleyenIrsaliye::Liste() {
    // An empty salesman code is sent as a null QVariant rather than as an empty string, so the
    // procedure receives NULL for a session without one.
    const QVariant kod = m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
    return m_db.query(ListeMetni(), {{QStringLiteral("PLASIYERKODU"), kod}});
}

// ---- the page ----

namespace {

// The fourth value of each column is the grid's object name followed by the field, as in
// grdPlasiyerIrsaliyeViewGENELTOPLAM. The footer entries below are added under exactly these
// strings, so renaming the grid or a field must keep the two in step.
QList<ResultSetModel::Kolon> IrsaliyeKolonlari() {
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    const auto k = [](const char* alan, const QString& baslik, const QString& bicim = QString()) {
        return ResultSetModel::Kolon{QLatin1String(alan), baslik, bicim,
                                     QStringLiteral("grdPlasiyerIrsaliyeView") + QLatin1String(alan)};
    };
    return {k("FATIRS_NO", QStringLiteral("İrsaliye No")),
            k("TARIH", QStringLiteral("Tarih")),
            k("CARI_KODU", QStringLiteral("Cari Kodu")),
            k("CARI_ISIM", QStringLiteral("Cari İsim")),
            k("IL", QStringLiteral("İl")),
            k("ILCE", QStringLiteral("İlçe")),
            k("PLASIYER_KODU", QStringLiteral("Plasiyer Kodu")),
            k("KALEM_ADEDI", QStringLiteral("Kalem Adedi"), QStringLiteral("0")),
            k("BRUTTUTAR", QStringLiteral("Brüt Tutar"), tutar),
            k("ISKONTO", QStringLiteral("İskonto"), tutar),
            k("ARATOPLAM", QStringLiteral("Ara Toplam"), tutar),
            k("KDV", QStringLiteral("KDV"), tutar),
            k("GENELTOPLAM", QStringLiteral("Genel Toplam"), tutar),
            k("ACIKLAMA", QStringLiteral("Açıklama"))};
}

} // namespace

BekleyenIrsaliyeSayfasi::BekleyenIrsaliyeSayfasi(Database& db, const TProgramUser& user, QWidget* parent)
    : QWidget(parent), m_irsaliye(db, user) {
    setObjectName(QStringLiteral("tabBekleyenIrsaliyeler"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* yenileDugmesi = new QPushButton(QStringLiteral("Yenile"), this);
    yenileDugmesi->setObjectName(QStringLiteral("btnPlasiyerIrsaliye"));
    connect(yenileDugmesi, &QPushButton::clicked, this, &BekleyenIrsaliyeSayfasi::yenile);
    ust->addWidget(yenileDugmesi);
    ust->addStretch(1);
    l->addLayout(ust);

    grdPlasiyerIrsaliyeView = new QTableView(this);
    grdPlasiyerIrsaliyeView->setObjectName(QStringLiteral("grdPlasiyerIrsaliyeView"));
    grdPlasiyerIrsaliyeView->setAccessibleName(QStringLiteral("Bekleyen İrsaliyeler"));
    // The list is read-only and selects whole rows one at a time, so a double click always names
    // one waybill.
    grdPlasiyerIrsaliyeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPlasiyerIrsaliyeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPlasiyerIrsaliyeView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPlasiyerIrsaliyeView->verticalHeader()->hide();
    ExcelAktarimiEkle(grdPlasiyerIrsaliyeView);
    // The model is parented to the grid, so Qt destroys it together with the grid.
    m_model = new ResultSetModel(grdPlasiyerIrsaliyeView);
    m_model->setObjectName(QStringLiteral("qryPlasiyerIrsaliye"));
    m_model->setKolonlar(IrsaliyeKolonlari());
    grdPlasiyerIrsaliyeView->setModel(m_model);
    l->addWidget(grdPlasiyerIrsaliyeView, 1);
    m_altBilgi = new GridAltBilgi(grdPlasiyerIrsaliyeView, this);
    m_altBilgi->ekle(QStringLiteral("grdPlasiyerIrsaliyeViewFATIRS_NO"), GridAltBilgi::Adet, QStringLiteral("0"));
    m_altBilgi->ekle(QStringLiteral("grdPlasiyerIrsaliyeViewGENELTOPLAM"), GridAltBilgi::Toplam, QStringLiteral("#,###.##"));
    l->addWidget(m_altBilgi);

    // A double click that hits no cell gives an invalid index and is ignored.
    connect(grdPlasiyerIrsaliyeView, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) irsaliyeAc(i.row());
    });
}

void BekleyenIrsaliyeSayfasi::yenile() {
    // With no check function set the list is always read; with one, it is read only while the
    // function returns true.
    if (girisYapildi && !girisYapildi()) return;
    m_model->setSonuc(m_irsaliye.Liste());
    // Columns are fitted to their contents once, on the first non-empty result. The genislikAyarli
    // property on the grid records that this happened, so widths a user changes later are not
    // reset by each Yenile.
    if (!m_model->sonuc().empty() && !grdPlasiyerIrsaliyeView->property("genislikAyarli").toBool()) {
        grdPlasiyerIrsaliyeView->resizeColumnsToContents();
        grdPlasiyerIrsaliyeView->setProperty("genislikAyarli", true);
    }
}

void BekleyenIrsaliyeSayfasi::irsaliyeAc(int satir) {
    // irsaliyeAc is public, so it checks the row range itself instead of relying on the
    // double-click handler.
    if (satir < 0 || satir >= m_model->rowCount()) return;
    // The date is taken from the result set's row as a date-time rather than through metin like
    // the other three values, so the receiver gets the TARIH value itself.
    Q_EMIT irsaliyeAcIstendi(m_model->metin(satir, QStringLiteral("FATIRS_NO")), m_model->metin(satir, QStringLiteral("CARI_KODU")),
                             m_model->sonuc().row(satir).dateTime(QStringLiteral("TARIH")),
                             m_model->metin(satir, QStringLiteral("CARI_ISIM")));
}
