#include "finance/sanalpossayfasi.h"

#include "core/properties.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"
#include "ui/dialogs/webmotoru.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

QWebEngineView* tarayici(const QString& ad, QWidget* parent) {
    webMotoruHazirla();
    auto* w = new QWebEngineView(parent);
    w->setObjectName(ad);
    w->setUrl(QUrl(QStringLiteral("about:blank")));
    return w;
}

QPushButton* yenileDugmesi(const QString& ad, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("Sayfayı Yenile"), parent);
    b->setObjectName(ad);
    return b;
}

QWidget* sayfa(const QString& ad, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(ad);
    return w;
}

} // namespace

SanalPosSayfasi::SanalPosSayfasi(Database& db, TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_db(db), m_p(p), m_user(user), m_ui(ui), m_pos(db, user, p) {
    setObjectName(QStringLiteral("SanalPosSayfasi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pgcSanalPOS = new QTabWidget(this);
    pgcSanalPOS->setObjectName(QStringLiteral("pgcSanalPOS"));
    l->addWidget(pgcSanalPOS);

    // The announcement picture (POS_IMAGE).
    tabPosDuyuru = sayfa(QStringLiteral("tabPosDuyuru"), pgcSanalPOS);
    auto* dl = new QVBoxLayout(tabPosDuyuru);
    imgPOS = new QLabel(tabPosDuyuru);
    imgPOS->setObjectName(QStringLiteral("imgPOS"));
    imgPOS->setAccessibleName(QStringLiteral("Sanal POS"));
    imgPOS->setAlignment(Qt::AlignCenter);
    dl->addWidget(imgPOS, 1);
    pgcSanalPOS->addTab(tabPosDuyuru, QStringLiteral("Sanal Pos Duyuru"));

    // The POS page of a payment request.
    tabPos = sayfa(QStringLiteral("tabPos"), pgcSanalPOS);
    auto* pl = new QVBoxLayout(tabPos);
    btnPos = yenileDugmesi(QStringLiteral("btnPos"), tabPos);
    lblPosBilgi = new QLabel(QStringLiteral("Ödeme işlemine  tarayıcıdan devam edilecektir, Lütfen bekleyiniz.."), tabPos);
    lblPosBilgi->setObjectName(QStringLiteral("lblPosBilgi"));
    lblPosBilgi->setAlignment(Qt::AlignCenter);
    lblPosBilgi->setVisible(false);
    auto* pu = new QHBoxLayout;
    pu->addWidget(btnPos);
    pu->addStretch(1);
    pl->addLayout(pu);
    pl->addWidget(lblPosBilgi);
    WebBrowserPos = tarayici(QStringLiteral("WebBrowserPos"), tabPos);
    pl->addWidget(WebBrowserPos, 1);
    pgcSanalPOS->addTab(tabPos, QStringLiteral("Sanal Pos İşlem"));
    connect(btnPos, &QPushButton::clicked, this, &SanalPosSayfasi::DirekPos);

    // The second payment system, hidden until it is found active.
    tabPos2 = sayfa(QStringLiteral("tabPos2"), pgcSanalPOS);
    auto* p2 = new QVBoxLayout(tabPos2);
    btnPos2 = yenileDugmesi(QStringLiteral("btnPos2"), tabPos2);
    auto* p2u = new QHBoxLayout;
    p2u->addWidget(btnPos2);
    p2u->addStretch(1);
    p2->addLayout(p2u);
    WebBrowserPos2 = tarayici(QStringLiteral("WebBrowserPos2"), tabPos2);
    p2->addWidget(WebBrowserPos2, 1);
    pgcSanalPOS->setTabVisible(pgcSanalPOS->addTab(tabPos2, QStringLiteral("Sanal Pos 2")), false);
    connect(btnPos2, &QPushButton::clicked, this, &SanalPosSayfasi::Pos2Ac);

    // The card receipts.
    tabPosMakbuz = sayfa(QStringLiteral("tabPosMakbuz"), pgcSanalPOS);
    auto* ml = new QVBoxLayout(tabPosMakbuz);
    grdPosMakbuzView = new QTableView(tabPosMakbuz);
    grdPosMakbuzView->setObjectName(QStringLiteral("grdPosMakbuzView"));
    grdPosMakbuzView->setAccessibleName(QStringLiteral("Sanal POS makbuzları"));
    m_makbuzModel = new ResultSetModel(grdPosMakbuzView);
    const QString v = QStringLiteral("grdPosMakbuzView");
    m_makbuzModel->setKolonlar({
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi"), {}, v + QStringLiteral("ISLEMTARIHI")},
        {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı"), {}, v + QStringLiteral("BANKAADI")},
        {QStringLiteral("TAKSITSAYISI"), QStringLiteral("Taksit Sayısı"), QStringLiteral("0"), v + QStringLiteral("TAKSITSAYISI")},
        {QStringLiteral("KARTUZERINDEKIISIM"), QStringLiteral("Kart Sahibi"), {}, v + QStringLiteral("KARTUZERINDEKIISIM")},
        {QStringLiteral("CepTelefonu"), QStringLiteral("Cep Tel"), {}, v + QStringLiteral("CepTelefonu")},
        {QStringLiteral("ONAYKODU"), QStringLiteral("Provizyon No"), {}, v + QStringLiteral("ONAYKODU")},
        {QStringLiteral("ISLEMNO"), QStringLiteral("İşlem No"), {}, v + QStringLiteral("ISLEMNO")},
        {QStringLiteral("KOMISYONLUTUTAR"), QStringLiteral("Tutar"), QStringLiteral("#,##0.00 \"TL\""),
         v + QStringLiteral("KOMISYONLUTUTAR")},
    });
    grdPosMakbuzView->setModel(m_makbuzModel);
    grdPosMakbuzView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPosMakbuzView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPosMakbuzView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPosMakbuzView->horizontalHeader()->setStretchLastSection(true);
    ml->addWidget(grdPosMakbuzView, 1);
    pgcSanalPOS->addTab(tabPosMakbuz, QStringLiteral("Pos Makbuzları"));
    ppPosMakbuz = new QMenu(this);
    ppPosMakbuz->setObjectName(QStringLiteral("ppPosMakbuz"));
    QAction* makbuz = ppPosMakbuz->addAction(QStringLiteral("Sanal Pos Makbuz"));
    makbuz->setObjectName(QStringLiteral("mmPosMakbuz"));
    connect(makbuz, &QAction::triggered, this, &SanalPosSayfasi::MakbuzYazdir);
    grdPosMakbuzView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdPosMakbuzView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ppPosMakbuz->popup(grdPosMakbuzView->viewport()->mapToGlobal(at)); });
    ExcelAktarimiEkle(grdPosMakbuzView, ppPosMakbuz);
    connect(grdPosMakbuzView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) MakbuzYazdir();
    });

    // Showing a page runs its action (also when the POS page itself becomes visible).
    for (QWidget* w : {tabPos, tabPos2, tabPosMakbuz}) w->installEventFilter(this);

    if (OturumBildirici* b = m_user.bildirici) {
        connect(b, &OturumBildirici::gorunurlukDegisti, this, &SanalPosSayfasi::sekmeleriUygula);
        connect(b, &OturumBildirici::ayarlarYuklendi, this, [this] {
            // The system's browser takes the POS page: the embedded one and its button go.
            WebBrowserPos->setVisible(!m_p.PosExternal);
            btnPos->setVisible(!m_p.PosExternal);
            lblPosBilgi->setVisible(m_p.PosExternal);
        });
    }
}

bool SanalPosSayfasi::eventFilter(QObject* o, QEvent* e) {
    // Only the program's own showing counts: restoring the window from the task bar does not
    // register a new payment request.
    // Only the current tab counts: a page the rights show while it is not in front is not opened.
    if (e->type() == QEvent::Show && !e->spontaneous() && o == pgcSanalPOS->currentWidget()) {
        if (o == tabPos) DirekPos();
        else if (o == tabPos2) Pos2Ac();
        else if (o == tabPosMakbuz) MakbuzlariYukle();
    }
    return QWidget::eventFilter(o, e);
}

// The rights and settings name tabPos and tabPos2: they are tabs of this page, shown and
// hidden as tabs (the main window has shown or hidden the widget itself already).
void SanalPosSayfasi::sekmeleriUygula(const QHash<QString, bool>& v) {
    bool degisti = false;
    for (QWidget* w : {tabPos, tabPos2}) {
        const auto it = v.constFind(w->objectName());
        if (it == v.cend()) continue;
        pgcSanalPOS->setTabVisible(pgcSanalPOS->indexOf(w), it.value());
        degisti = true;
    }
    if (!degisti) return;
    // Only the current tab's page is visible.
    for (int i = 0; i < pgcSanalPOS->count(); ++i)
        if (i != pgcSanalPOS->currentIndex()) pgcSanalPOS->widget(i)->hide();
}

void SanalPosSayfasi::adresAc(const QUrl& adres) {
    if (m_p.PosExternal) m_ui.AdresAc(adres);
    else WebBrowserPos->setUrl(adres);
}

void SanalPosSayfasi::DirekPos() {
    if (m_posEtiketi) {
        m_posEtiketi = false;
        return;
    }
    const int no = m_pos.OdemeIstekKaydet(OdemeIstegi::direkPos(), false);
    adresAc(m_pos.PosAdresi(no));
}

void SanalPosSayfasi::posSayfasiOne() {
    m_posEtiketi = true;
    // The tab first, while the POS page may still be hidden: it is shown once, as the front page.
    pgcSanalPOS->setCurrentWidget(tabPos);
    Q_EMIT sayfaIstendi();
    // Already in front before: no showing took the marker.
    if (tabPos->isVisible()) m_posEtiketi = false;
}

int SanalPosSayfasi::SiparisOdemesi(const OdemeIstegi& istek) {
    posSayfasiOne();
    const int no = m_pos.OdemeIstekKaydet(istek, true);
    m_ui.MesajGoster(QStringLiteral("Ödeme için Sanal pos'a yönlendiriliyorsunuz."), Ui::Olumlu);
    adresAc(m_pos.PosAdresi(no));
    return no;
}

void SanalPosSayfasi::siparisOdemesiAc(int odemeNo) {
    posSayfasiOne();
    adresAc(m_pos.PosAdresi(odemeNo));
}

void SanalPosSayfasi::SanalPos2Hazirla() {
    m_pos2Aktif = m_pos.Pos2Hazirla();
    pgcSanalPOS->setTabVisible(pgcSanalPOS->indexOf(tabPos2), m_pos2Aktif);
}

void SanalPosSayfasi::Pos2Ac() {
    // The second system's page is a courtesy: it never stops the program.
    try {
        WebBrowserPos2->setUrl(m_pos.Pos2Adresi());
    } catch (const std::exception&) {
    }
}

void SanalPosSayfasi::MakbuzlariYukle() {
    m_makbuzModel->setSonuc(m_pos.BankaMakbuz());
    const int n = m_makbuzModel->rowCount();
    if (n > 0) grdPosMakbuzView->setCurrentIndex(m_makbuzModel->index(n - 1, 0));
}

void SanalPosSayfasi::MakbuzYazdir() {
    const int n = m_makbuzModel->rowCount();
    if (n == 0) return;
    const QModelIndex i = grdPosMakbuzView->currentIndex();
    const std::unique_ptr<Rapor> r = m_pos.Makbuz(m_makbuzModel->sonuc(), i.isValid() ? i.row() : n - 1, m_ui);
    if (r) r->onizle(this);
}

void SanalPosSayfasi::SanalPosAc() {
    const bool odeme = m_p.FCompanyBr == QLatin1String("Lodrin");
    QWidget* hedef = odeme ? tabPos : tabPosMakbuz;
    // The tab first while the POS page is hidden, so only the chosen page is shown.
    if (pgcSanalPOS->isTabVisible(pgcSanalPOS->indexOf(hedef))) pgcSanalPOS->setCurrentWidget(hedef);
    Q_EMIT sayfaIstendi();
}
