/*
 * Runs the back office's list of balance requests. TSiparisBakiyeIslem reads the requests through
 * one stored procedure, closes a whole list in a single transaction, and maps an operation text to
 * what a double click asks for. SiparisBakiyeIslemSayfasi keeps the result in a ResultSetModel, so
 * "İşlemleri Kapat" acts on exactly the rows the model holds. The page reads the list again after
 * a closing that went ahead and after every double click. For a row it only emits a signal
 * carrying the account code; opening the dialogs is left to whoever connects to it.
 */
#include "orders/siparisbakiyeislem.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "orders/acikkalem.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// ---- the logic ----

TSiparisBakiyeIslem::TSiparisBakiyeIslem(Database& db, const TProgramUser& user, Ui& ui) : m_db(db), m_user(user), m_ui(ui) {}

ResultSet TSiparisBakiyeIslem::Liste() { return m_db.query(ListeMetni()); }

bool TSiparisBakiyeIslem::IslemleriKapat(const ResultSet& liste) {
    // A "no" returns before the transaction is opened, so nothing is written.
    if (!m_ui.OnayAl(QStringLiteral("Sipariş Bakiye İşlemleri Kapatılacak Eminmisiniz.."))) return false;
    // All of them or none: the list the user saw is closed as one piece of work.
    Transaction tx(m_db);
    // Each row's inc_key_no is closed under the session's salesman code. If one close throws,
    // commit() is never reached and the completion message is not shown.
    for (int i = 0; i < liste.rowCount(); ++i)
        acikkalem::TalepKapat(m_db, liste.row(i).integer(QStringLiteral("inc_key_no")), m_user.PlasiyerKodu);
    tx.commit();
    m_ui.MesajGoster(QStringLiteral("İşlemler tamamlandı.."), Ui::Olumlu);
    return true;
}

// The comparison is exact and case-sensitive, so "iptal" or "SEVK " maps to Tur::Yok. For such a
// row the double click only refreshes the list.
TSiparisBakiyeIslem::Tur TSiparisBakiyeIslem::SatirTuru(const QString& islem) {
    if (islem == QLatin1String("IPTAL")) return Tur::Kapatma;
    if (islem == QLatin1String("SEVK")) return Tur::Birlestirme;
    return Tur::Yok;
}

// ---- the page ----

namespace {

// Each column's key is the grid name followed by the field name, for example
// "grdSiparisBakiyeIslemViewcari_kod". The fields are looked up in the result by these names.
QList<ResultSetModel::Kolon> IslemKolonlari() {
    const auto k = [](const char* alan, const QString& baslik, const QString& bicim = QString()) {
        return ResultSetModel::Kolon{QLatin1String(alan), baslik, bicim,
                                     QStringLiteral("grdSiparisBakiyeIslemView") + QLatin1String(alan)};
    };
    return {k("cari_kod", QStringLiteral("Cari Kod")),
            k("cari_isim", QStringLiteral("Cari İsim")),
            k("islem_tarih", QStringLiteral("Tarih")),
            k("stok_kodu", QStringLiteral("Stok Kodu")),
            k("stok_adi", QStringLiteral("Stok Adı")),
            k("siparis_no", QStringLiteral("Sipariş No")),
            k("kalan_miktar", QStringLiteral("Kalan Miktar"), QStringLiteral("#,##0.##")),
            k("islem", QStringLiteral("İşlem")),
            k("ACIKLAMA", QStringLiteral("Not"))};
}

} // namespace

SiparisBakiyeIslemSayfasi::SiparisBakiyeIslemSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_islem(db, user, ui) {
    setObjectName(QStringLiteral("tabSiparisBakiyeIslem"));
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* btnYenile = new QPushButton(QStringLiteral("Yenile"), this);
    btnYenile->setObjectName(QStringLiteral("btnSiparisBakiyeIslemYenile"));
    auto* btnKapat = new QPushButton(QStringLiteral("İşlemleri Kapat"), this);
    btnKapat->setObjectName(QStringLiteral("btnIslemleriKapat"));
    connect(btnYenile, &QPushButton::clicked, this, &SiparisBakiyeIslemSayfasi::yenile);
    connect(btnKapat, &QPushButton::clicked, this, &SiparisBakiyeIslemSayfasi::islemleriKapat);
    ust->addWidget(btnYenile);
    ust->addWidget(btnKapat);
    ust->addStretch(1);
    l->addLayout(ust);

    grdSiparisBakiyeIslemView = new QTableView(this);
    grdSiparisBakiyeIslemView->setObjectName(QStringLiteral("grdSiparisBakiyeIslemView"));
    grdSiparisBakiyeIslemView->setAccessibleName(QStringLiteral("Sipariş Bakiye İşlemleri"));
    grdSiparisBakiyeIslemView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSiparisBakiyeIslemView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSiparisBakiyeIslemView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSiparisBakiyeIslemView->verticalHeader()->hide();
    ExcelAktarimiEkle(grdSiparisBakiyeIslemView);
    m_model = new ResultSetModel(grdSiparisBakiyeIslemView);
    m_model->setObjectName(QStringLiteral("qrySiparisBakiyeIslem"));
    m_model->setKolonlar(IslemKolonlari());
    grdSiparisBakiyeIslemView->setModel(m_model);
    l->addWidget(grdSiparisBakiyeIslemView, 1);

    // An invalid index, such as a double click below the last row, is ignored.
    connect(grdSiparisBakiyeIslemView, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) satirAc(i.row());
    });
}

void SiparisBakiyeIslemSayfasi::yenile() {
    // An unset girisYapildi callback does not block the read; only one that returns false does.
    if (girisYapildi && !girisYapildi()) return;
    m_model->setSonuc(m_islem.Liste());
    // Columns are fitted to their contents once, on the first non-empty result. The dynamic
    // property records that, so later refreshes keep any widths the user has changed.
    if (!m_model->sonuc().empty() && !grdSiparisBakiyeIslemView->property("genislikAyarli").toBool()) {
        grdSiparisBakiyeIslemView->resizeColumnsToContents();
        grdSiparisBakiyeIslemView->setProperty("genislikAyarli", true);
    }
}

void SiparisBakiyeIslemSayfasi::islemleriKapat() {
    // The requests the user sees are the ones closed.
    if (m_islem.IslemleriKapat(m_model->sonuc())) yenile();
}

void SiparisBakiyeIslemSayfasi::satirAc(int satir) {
    // Guards against a row number the model no longer has, for example after a refresh returned
    // fewer rows.
    if (satir < 0 || satir >= m_model->rowCount()) return;
    const Row r = m_model->sonuc().row(satir);
    const QString cari = r.text(QStringLiteral("cari_kod"));
    // The list is read again whatever the dialog did, also when it failed.
    try {
        switch (TSiparisBakiyeIslem::SatirTuru(r.text(QStringLiteral("islem")))) {
        case TSiparisBakiyeIslem::Tur::Kapatma: Q_EMIT kapatmaIstendi(cari); break;
        case TSiparisBakiyeIslem::Tur::Birlestirme: Q_EMIT birlestirmeIstendi(cari); break;
        case TSiparisBakiyeIslem::Tur::Yok: break;
        }
    } catch (...) {
        // Refreshes even when a connected slot throws, then rethrows the same exception.
        yenile();
        throw;
    }
    yenile();
}
