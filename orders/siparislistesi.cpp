/*
 * Lists the signed-in account's orders in two tabs, waiting ("H") and transferred ("E"), and can
 * put a listed order's lines back into the basket. TSiparisListesi runs the three stored
 * procedures with the account code from TProgramUser, and SiparisSayfasi owns one of them plus a
 * header grid and a line grid per tab. A refresh loads every order of the tab and all of their
 * lines at once. The line grid is then narrowed by a filter to the order in focus, so moving
 * between orders runs no new query. The context menu's basket action goes through SepeteEkle and
 * emits sepeteEklendi only when lines were added.
 */
#include "orders/siparislistesi.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"

#include <QHeaderView>
#include <QMenu>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

TSiparisListesi::TSiparisListesi(Database& db, const TProgramUser& user, Ui& ui) : m_db(db), m_user(user), m_ui(ui) {}

QString TSiparisListesi::SiparisMetni() { return QStringLiteral("EXEC ap_Siparis :CARIKOD,:ONAY"); }

QString TSiparisListesi::DetayMetni() { return QStringLiteral("EXEC ap_SiparisDetay :CARIKOD,:ONAY"); }

QString TSiparisListesi::SepeteMetni() {
    return QStringLiteral("EXEC ap_SiparisToSepet :SIPNO,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:KAYITID");
}

ResultSet TSiparisListesi::Siparisler(const QString& onay) {
    return m_db.query(SiparisMetni(), {{QStringLiteral("CARIKOD"), m_user.CariKodu}, {QStringLiteral("ONAY"), onay}});
}

ResultSet TSiparisListesi::Detaylar(const QString& onay) {
    return m_db.query(DetayMetni(), {{QStringLiteral("CARIKOD"), m_user.CariKodu}, {QStringLiteral("ONAY"), onay}});
}

bool TSiparisListesi::SepeteEkle(qint64 siparisNo) {
    // The question comes first, so it is asked even when no order is in focus; answering no
    // returns false before the number is looked at.
    if (!m_ui.OnayAl(QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"))) return false;
    // With no order in focus nothing was added: saying so would claim what did not happen.
    if (siparisNo <= 0) return false;
    // KAYITID records who added the lines: the salesperson code when plasiyer() holds for the
    // user, otherwise the account code.
    m_db.exec(SepeteMetni(), {{QStringLiteral("SIPNO"), siparisNo},
                              {QStringLiteral("PLASIYERMI"), m_user.Plasiyermi},
                              {QStringLiteral("PLASIYERKODU"), m_user.PlasiyerKodu},
                              {QStringLiteral("TERMINALNO"), m_user.TerninalNo},
                              {QStringLiteral("KAYITID"), m_user.plasiyer() ? m_user.PlasiyerKodu : m_user.CariKodu}});
    m_ui.MesajGoster(QStringLiteral("Siparişin tüm kalemleri sepete eklendi"), Ui::Olumlu);
    return true;
}

namespace {

const QString kTutar = QStringLiteral("#,##0.00");

QList<ResultSetModel::Kolon> SiparisKolonlari(bool onayli) {
    QList<ResultSetModel::Kolon> k{{QStringLiteral("siparis_no"), QStringLiteral("Siparis No")},
                                   {QStringLiteral("tarih"), QStringLiteral("Tarih")},
                                   {QStringLiteral("genel_toplam"), QStringLiteral("Genel Toplam"), kTutar},
                                   {QStringLiteral("siparis_not"), QStringLiteral("Mesaj")}};
    // The transferred tab only appends its five columns after the four shared ones, so the shared
    // columns keep their positions in both tabs and siparis_no stays first, as detayGoster needs.
    if (onayli)
        k << ResultSetModel::Kolon{QStringLiteral("entegre_no"), QStringLiteral("Entegre No")}
          << ResultSetModel::Kolon{QStringLiteral("onaylayan"), QStringLiteral("Onaylayan")}
          << ResultSetModel::Kolon{QStringLiteral("AKTARAN"), QStringLiteral("Aktaran")}
          << ResultSetModel::Kolon{QStringLiteral("onay_tarih"), QStringLiteral("Aktarım Tarihi")}
          << ResultSetModel::Kolon{QStringLiteral("siparis_yanit"), QStringLiteral("Yanıt")};
    return k;
}

QList<ResultSetModel::Kolon> DetayKolonlari(bool onayli) {
    QList<ResultSetModel::Kolon> k{{QStringLiteral("siparis_no"), QStringLiteral("Siparis No")},
                                   {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu")},
                                   {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı")},
                                   {QStringLiteral("URETICI_KODU"), QStringLiteral("Üretici Kodu")},
                                   {QStringLiteral("miktar"), QStringLiteral("Miktar")},
                                   {QStringLiteral("net_fiat"), QStringLiteral("Net Fiyat"), kTutar},
                                   {QStringLiteral("nettutar"), QStringLiteral("Net Tutar"), kTutar},
                                   {QStringLiteral("kdvnettutar"), QStringLiteral("Kdv Dahil Net Tutar "), kTutar}};
    // siparis_no stays in column 0 in both tabs because the line filter keys on that column.
    if (onayli)
        k << ResultSetModel::Kolon{QStringLiteral("KAYIT_ID"), QStringLiteral("Kaydeden")}
          << ResultSetModel::Kolon{QStringLiteral("GONDEREN_ID"), QStringLiteral("Gönderen")};
    return k;
}

QTableView* Grid(QWidget* parent, const QString& ad) {
    auto* g = new QTableView(parent);
    g->setObjectName(ad);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

SiparisSayfasi::SiparisSayfasi(Database& db, const TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_liste(db, user, ui) {
    setObjectName(QStringLiteral("SiparisSayfasi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pgcSiparis = new QTabWidget(this);
    pgcSiparis->setObjectName(QStringLiteral("pgcSiparis"));
    l->addWidget(pgcSiparis);
    ppSiparisler = new QMenu(this);
    ppSiparisler->setObjectName(QStringLiteral("ppSiparisler"));
    QAction* sepete = ppSiparisler->addAction(QStringLiteral("Sipariş içeriğini sepete ekle"));
    sepete->setObjectName(QStringLiteral("mmSiparisSepeteEkle"));
    connect(sepete, &QAction::triggered, this, &SiparisSayfasi::sepeteEkle);
    // The index given to sekmeKur must match the order of addTab, because yenile and sepeteEkle
    // map the tab widget's current index straight into m_sekmeler.
    sekmeKur(0, QStringLiteral("H"), QStringLiteral("tab_bekleyensiparistakibi"), QStringLiteral("Onaylanmamış Siparişler"));
    sekmeKur(1, QStringLiteral("E"), QStringLiteral("tab_onaylanmissiparistakibi"), QStringLiteral("Onaylanmış Siparişler"));
    // Switching tabs reloads only while the page is visible; a hidden page is loaded by showEvent
    // when it appears, so no query runs for a page that is not shown.
    connect(pgcSiparis, &QTabWidget::currentChanged, this, [this](int) {
        if (isVisible()) yenile();
    });
}

void SiparisSayfasi::sekmeKur(int i, const QString& onay, const QString& ad, const QString& baslik) {
    Sekme& s = m_sekmeler[i];
    s.onay = onay;
    auto* sayfa = new QWidget(pgcSiparis);
    sayfa->setObjectName(ad);
    auto* l = new QVBoxLayout(sayfa);
    auto* bolucu = new QSplitter(Qt::Vertical, sayfa);
    const QString ek = i == 0 ? QStringLiteral("Bekleyen") : QStringLiteral("Onaylanmis");
    s.siparis = Grid(bolucu, QStringLiteral("grd%1SiparisView").arg(ek));
    s.siparisModel = new ResultSetModel(s.siparis);
    s.siparisModel->setKolonlar(SiparisKolonlari(i == 1));
    s.siparis->setModel(s.siparisModel);
    s.siparis->setAccessibleName(baslik);
    // The lines of the order in focus ("Stok Bilgileri"), below the orders.
    s.detay = Grid(bolucu, QStringLiteral("grd%1SiparisDetayView").arg(ek));
    s.detay->setAccessibleName(QStringLiteral("Stok Bilgileri"));
    s.detayModel = new ResultSetModel(s.detay);
    s.detayModel->setKolonlar(DetayKolonlari(i == 1));
    // All lines of every order stay in detayModel; detayGoster only changes this proxy's filter on
    // column 0 (siparis_no), which is hidden because it repeats the header row's number.
    auto* suzgec = new QSortFilterProxyModel(s.detay);
    suzgec->setSourceModel(s.detayModel);
    suzgec->setFilterKeyColumn(0);
    s.detay->setModel(suzgec);
    s.detay->setColumnHidden(0, true);
    bolucu->setStretchFactor(0, 2);
    bolucu->setStretchFactor(1, 1);
    l->addWidget(bolucu);
    pgcSiparis->addTab(sayfa, baslik);
    s.siparis->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both tabs share one menu; the lambda finds the tab's grid through i and maps the click from
    // viewport coordinates, where the view reports it.
    connect(s.siparis, &QWidget::customContextMenuRequested, this,
            [this, i](const QPoint& at) { ppSiparisler->popup(m_sekmeler[i].siparis->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(s.siparis, ppSiparisler);
    ExcelAktarimiEkle(s.detay);
    // Connected after setModel, since the selection model a table view exposes is created for the
    // model set on it; moving to another order re-filters the lines.
    connect(s.siparis->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, i] { detayGoster(i); });
}

void SiparisSayfasi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    yenile();
}

void SiparisSayfasi::yenile() {
    const int i = pgcSiparis->currentIndex();
    // Guards against -1 (no tab) or any index beyond the two entries of m_sekmeler.
    if (i < 0 || i > 1) return;
    Sekme& s = m_sekmeler[i];
    s.siparisModel->setSonuc(m_liste.Siparisler(s.onay));
    // The lines are read only when there are orders.
    s.detayModel->setSonuc(s.siparisModel->rowCount() > 0 ? m_liste.Detaylar(s.onay) : ResultSet());
    // Focusing the first order shows its lines; the explicit detayGoster call also covers an empty
    // list, where no row change is signalled and the filter must still be reset.
    if (s.siparisModel->rowCount() > 0) s.siparis->setCurrentIndex(s.siparisModel->index(0, 0));
    detayGoster(i);
}

void SiparisSayfasi::detayGoster(int i) {
    Sekme& s = m_sekmeler[i];
    const QModelIndex c = s.siparis->currentIndex();
    // Both grids show the order number in their first column, formatted alike.
    const QString no = c.isValid() ? s.siparisModel->index(c.row(), 0).data().toString() : QStringLiteral("-");
    auto* suzgec = static_cast<QSortFilterProxyModel*>(s.detay->model());
    // The number is escaped and anchored so only an exact match passes: order 12 gives ^12$, which
    // keeps out the lines of order 123. With no order in focus the pattern is ^-$.
    suzgec->setFilterRegularExpression(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(no))));
}

void SiparisSayfasi::sepeteEkle() {
    // qBound maps a current index of -1 to tab 0, so the array is not indexed out of range.
    const Sekme& s = m_sekmeler[qBound(0, pgcSiparis->currentIndex(), 1)];
    const QModelIndex c = s.siparis->currentIndex();
    // No focused row gives 0, which SepeteEkle refuses after asking; text that does not parse as a
    // number also becomes 0.
    const qint64 no = c.isValid() ? s.siparisModel->metin(c.row(), QStringLiteral("siparis_no")).toLongLong() : 0;
    // The signal goes out only after a real addition, so listeners reload the basket only when it
    // changed.
    if (m_liste.SepeteEkle(no)) Q_EMIT sepeteEklendi();
}
