/*
 * Builds and runs the program's main window: a toolbar of page buttons switches a stacked work
 * area held in a scroll area, with a header (account name, salesman contact, currencies, banners,
 * news ticker), a footer banner and a status bar around it. The constructor builds the frame
 * first, then each page and helper in a fixed order, since later builders look up tab widgets,
 * pages or objects that earlier ones made. Show/hide rules go through the session notifier as a
 * name-to-visible map, so this window and every analysis page apply the same map. Repeating timers
 * poll for messages, banners, POS payments and new versions, and a close goes through the basket
 * question, sign-out and saving the layout.
 */
#include "app/anapencere.h"

#include "analytics/analiz.h"
#include "app/baslangicsirasi.h"
#include "app/hesapmakinesi.h"
#include "app/pencereduzeni.h"
#include "app/portkontrol.h"
#include "basket/carisecimi.h"
#include "basket/hizlicaripaneli.h"
#include "basket/musteribilgi.h"
#include "basket/sepetcaridegistirme.h"
#include "basket/sepeteekle.h"
#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "basket/urunsepetlistesi.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/katalogsayfalari.h"
#include "catalogue/takip.h"
#include "catalogue/urunlisteleri.h"
#include "content/banner.h"
#include "content/bannerkutusu.h"
#include "content/bildirim.h"
#include "content/bildirimsesi.h"
#include "content/kampanyasayfasi.h"
#include "content/mesajlar.h"
#include "content/plasiyerbildirimsayfasi.h"
#include "content/yuruyenyazi.h"
#include "core/datamodule.h"
#include "core/db/database.h"
#include "core/inifile.h"
#include "core/presence.h"
#include "core/properties.h"
#include "core/session/giris.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/version.h"
#include "core/yazi.h"
#include "finance/babssayfasi.h"
#include "finance/bolgeyaslandirma.h"
#include "finance/faturadetay.h"
#include "finance/finanssayfasi.h"
#include "finance/sanalposraporu.h"
#include "finance/sanalpossayfasi.h"
#include "finance/tahsilatlistesi.h"
#include "finance/uyarilar.h"
#include "finance/vadehesabi.h"
#include "orders/bekleyenirsaliye.h"
#include "orders/siparisgonder.h"
#include "support/update/versiyonkontrol.h"
#include "ui/dialogs/ekranduzeni.h"
#include "ui/dialogs/erisilebilirlik.h"
#include "ui/dialogs/masaustubildirimi.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/gridmodeli.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// One toolbar entry. A null page marks a button that opens no work-area page and gets its own
// click handler in olustur (the "İstek Öneri" entry).
struct SayfaTanim {
    const char* dugme;
    const char* baslik;
    const char* sayfa;
};

// The page toolbar, in order: button, caption, page.
const SayfaTanim kSayfalar[] = {
    {"btnSepet", "Sepet", "tabSepet"},
    {"btnKampanya", "Kampanya ve Duyurular", "tabKampanya"},
    {"btnTaccat", "Repxpert", "tabTeccat"},
    {"btnFinans", "Finans", "tabFinans"},
    {"btnStok", "Stok", "tabStok"},
    {"btnSiparis", "Sipariş", "tabSiparis"},
    {"btnArama", "Arama", "tabArama"},
    {"btnKatalog", "Kataloglar", "tabKatalog"},
    {"btnPlasiyer", "Plasiyer", "tabPlasiyer"},
    {"btnSatisDestek", "Satış Destek", "tabSatisDestek"},
    {"btnOemFiyatlar", "Oem Fiyatlar", "TabOemFiyatlar"},
    {"btnSanalPos", "Sanal Pos", "tabSanalPOS"},
    {"btnIstekSikayet", "İstek Öneri", nullptr},
    {"btnIade", "İade", "TabIade"},
};

// Every page of the work area; pages without a button are opened by other parts.
const char* const kTumSayfalar[] = {"tabArama",       "tabSepet",  "tabSiparis",  "tabStok",     "tabKampanya",
                                    "tabFinans",      "tabTeccat", "tabKatalog",  "tabPlasiyer", "tabSatisDestek",
                                    "TabOemFiyatlar", "tabOemWeb", "tabSanalPOS", "TabIade"};

// The name a screen reader reads for a work-area page: the caption of its button.
QString sayfaBasligi(const char* sayfa) {
    // The work-area pages with no button row fall through to the fixed caption; of the pages in
    // kTumSayfalar only tabOemWeb has none, so it is read as "Oem Fiyatlar".
    for (const SayfaTanim& s : kSayfalar)
        if (s.sayfa && qstrcmp(s.sayfa, sayfa) == 0) return QString::fromUtf8(s.baslik);
    return QStringLiteral("Oem Fiyatlar");
}

// Gives "#rrggbb" for use in style sheets; any alpha is dropped.
QString renkCss(const QColor& c) { return c.name(QColor::HexRgb); }

// The banner pictures' own size; on a short window they shrink, keeping their shape.
constexpr int kBannerGenislik = 345, kBannerYukseklik = 152;
// Below this height of the window's inside the salesman contact block goes on one line.
constexpr int kKisaPencere = 700;

// A vertical gradient: colour a at the top edge (y1:0) blending into colour b at the bottom
// (y2:1).
QString gradyan(const QColor& a, const QColor& b) {
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(renkCss(a), renkCss(b));
}

} // namespace

// The order of the builder calls matters: account selection before the basket page, whose
// quick-account panel dereferences it; the finance page before the salesman page, which borrows
// its aging report; the salesman and sales-support tab widgets before the pages that find them by
// name and add tabs; the search page and header frames before the banners that fill them.
TfrmListeMain::TfrmListeMain(TProperties& properties, TProgramUser& user, TDataListeModul& veri, Ui& ui, QWidget* parent)
    : QMainWindow(parent), m_p(properties), m_user(user), m_data(veri), m_ui(ui) {
    setObjectName(QStringLiteral("TfrmListeMain"));
    // The pages built below connect to the session's news through the session.
    m_user.bildirici = &m_bildirim;
    // Both connections must exist before olustur runs, since olustur already hides toolbar buttons
    // through the notifier's visibility signal.
    connect(&m_bildirim, &OturumBildirici::cariDegisti, this, &TfrmListeMain::musteriDegisti);
    connect(&m_bildirim, &OturumBildirici::gorunurlukDegisti, this, &TfrmListeMain::kontrolGorunurlukleri);
    // The presence channel is a child of the window; it is stopped and closed in ProgramClose.
    m_varlik = new VarlikKanali(this);
    olustur();
    aramaSayfasiKur();
    cariSecimiKur();
    sepetSayfasiKur();
    finansSayfasiKur();
    plasiyerSayfasiKur();
    satisDestekSayfasiKur();
    siparisKur();
    kampanyaSayfasiKur();
    teccatSayfasiKur();
    plasiyerBildirimSayfasiKur();
    bekleyenIrsaliyeSayfasiKur();
    temsilciBaglantisiKur();
    yuruyenYaziKur();
    sanalPosSayfasiKur();
    urunListeleriKur();
    katalogSayfalariKur();
    muadilKur();
    destekBakiyeKur();
    takipListesiKur();
    siparisBirlestirmeKur();
    siparisBakiyeKur();
    istekIadeRobotKur();
    tahsilatListesiKur();
    analizSayfalariKur();
    bannerKur();
    gorunumUygula();
    // The saved window layout is applied after every page exists, so each named object it touches
    // can be found.
    pencereduzeni::Yukle(*this, m_p.FCompanyBr);

    // Intervals in milliseconds, e.g. 3600000 is one hour for the watch list and 1000 is one
    // second for the active-time clock; setting the interval here does not start any timer.
    const std::pair<QTimer*, int> timers[] = {{&tmrTakipListesi, 3600000},     {&tmrReklam, 405000},     {&tmrReklam2, 360000},
                                              {&tmrSiparisOnay, 60000},        {&tmrYuruyenYazi, 30000}, {&tmrBannerLeft, 18000},
                                              {&tmrBannerRight, 18000},        {&tmrFooter, 18000},      {&TimerPos, 65000},
                                              {&TimerVersiyonKontrol, 600000}, {&tmrAktif, 1000}};
    for (const auto& [t, ms] : timers) t->setInterval(ms);
    tmrTakipListesi.setObjectName(QStringLiteral("tmrTakipListesi"));
    TimerVersiyonKontrol.setObjectName(QStringLiteral("TimerVersiyonKontrol"));
    // The timed watch-list check passes true; the toolbar button calls it with no argument.
    connect(&tmrTakipListesi, &QTimer::timeout, this, [this] { TakipListesiDenetle(true); });
    connect(&tmrReklam, &QTimer::timeout, this, [this] { ReklamGoster(); });
    connect(&tmrReklam2, &QTimer::timeout, this, [this] { Reklam2Goster(); });
    connect(&tmrSiparisOnay, &QTimer::timeout, this, [this] { SiparisOnayKontrol(); });
    connect(&tmrYuruyenYazi, &QTimer::timeout, this, [this] { YuruyenYaziGoster(); });
    connect(&tmrBannerLeft, &QTimer::timeout, this, [this] { BannerSolGoster(); });
    connect(&tmrBannerRight, &QTimer::timeout, this, [this] { BannerSagGoster(); });
    connect(&tmrFooter, &QTimer::timeout, this, [this] { FooterGoster(); });
    connect(&TimerPos, &QTimer::timeout, this, [this] { PosBildirimKontrol(); });
    connect(&TimerVersiyonKontrol, &QTimer::timeout, this, [this] { surumKontrolEt(); });
    // Each second the status-bar clock is redrawn and its spoken name follows, e.g. "Aktif süre
    // 01:02:05".
    connect(&tmrAktif, &QTimer::timeout, this, [this] {
        if (m_lblAktif) m_lblAktif->setText(aktifSure());
        if (m_lblAktif) m_lblAktif->setAccessibleName(QStringLiteral("Aktif süre ") + m_lblAktif->text());
    });
    // Active time is counted only while the application has focus: the elapsed clock runs in the
    // active state and is paused in every other state.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { aktifDegisti(s == Qt::ApplicationActive); });
}

// Runs the start-up sequence; when it reports failure the window's own position is left untouched
// and false tells the caller not to go on. On success the user's saved size and place are
// restored.
bool TfrmListeMain::baslat() {
    if (!BaslangicSirasi(*this).calistir()) return false;
    pencereKonumuYukle();
    return true;
}

TfrmListeMain::~TfrmListeMain() {
    // The user object holds a pointer to this window's notifier; it is cleared here only while it
    // still points at this window, so the user object keeps no pointer to a destroyed notifier.
    if (m_user.bildirici == &m_bildirim) m_user.bildirici = nullptr;
}

// ---- building the window ----

QToolButton* TfrmListeMain::aracDugmesi(QToolBar* bar, const QString& name, const QString& caption) {
    // A text-only tool button whose name, text, tooltip and spoken name all come from the caption.
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(caption);
    b->setAccessibleName(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A toolbar shows and hides its widgets through their actions: the action carries the name too.
    bar->addWidget(b)->setObjectName(name);
    return b;
}

// Buttons that open a page are checkable and auto-exclusive, so with all of them on one toolbar
// checking one unchecks the others; a button with no page is a plain push button.
QToolButton* TfrmListeMain::sayfaDugmesi(QToolBar* bar, const QString& name, const QString& caption, const QString& page) {
    QToolButton* b = aracDugmesi(bar, name, caption);
    b->setCheckable(!page.isEmpty());
    b->setAutoExclusive(!page.isEmpty());
    // Finance, POS and OEM prices go through their own openers rather than a bare page switch;
    // every other page button simply shows its page.
    if (page == QLatin1String("tabFinans")) connect(b, &QToolButton::clicked, this, [this] { FinansAc(); });
    else if (page == QLatin1String("tabSanalPOS")) connect(b, &QToolButton::clicked, this, [this] { m_sanalPos->SanalPosAc(); });
    else if (page == QLatin1String("TabOemFiyatlar")) connect(b, &QToolButton::clicked, this, [this] { OemFiyatlarAc(); });
    else if (!page.isEmpty()) connect(b, &QToolButton::clicked, this, [this, page] { sayfaAc(page); });
    return b;
}

// Builds the window frame: toolbars and actions, header panels, the work-area pages with their
// empty layouts, the footer and the status bar. The builders called after it fill the pages.
void TfrmListeMain::olustur() {
    setWindowTitle(QStringLiteral("Torvala"));
    // This size becomes the normal geometry the window falls back to when it leaves the maximised
    // state with no saved place.
    resize(1280, 800);
    // The window opens maximised on the screen it starts on; after the sign-in the user's own
    // size and place come back when they still fit the screen.
    setWindowState(Qt::WindowMaximized);

    // Page toolbar and the small toolbars beside it.
    auto* tbrMain = new QToolBar(this);
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    addToolBar(Qt::TopToolBarArea, tbrMain);
    // One button per kSayfalar row, in the table's order; the row with no page gets the
    // request/complaint handler.
    for (const SayfaTanim& s : kSayfalar) {
        QToolButton* b = sayfaDugmesi(tbrMain, QLatin1String(s.dugme), QString::fromUtf8(s.baslik),
                                      s.sayfa ? QLatin1String(s.sayfa) : QString());
        if (!s.sayfa) connect(b, &QToolButton::clicked, this, [this] { IstekSikayet(); });
    }
    // These buttons start hidden; the session's rights can show them later through the same
    // visibility map.
    for (const char* hidden : {"btnKampanya", "btnTaccat", "btnPlasiyer", "btnSatisDestek", "btnOemFiyatlar", "btnSanalPos", "btnIade"})
        gorunurlukUygula({{QLatin1String(hidden), false}});

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("RzToolbar1"));
    tools->setMovable(false);
    addToolBar(Qt::TopToolBarArea, tools);
    // The "Hakkında" button shows the program version as a message.
    QToolButton* btnHelp = aracDugmesi(tools, QStringLiteral("btnHelp"), QStringLiteral("Hakkında"));
    btnHelp->setToolTip(QStringLiteral("Torvala Yazılım"));
    connect(btnHelp, &QToolButton::clicked, this,
            [this] { m_ui.MesajGoster(QStringLiteral("Torvala Yazılım\nVersiyon: ") + ProgramVersiyonu(), Ui::Olumlu); });
    connect(aracDugmesi(tools, QStringLiteral("btnRemoteDesktop"), QStringLiteral("Uzaktan Yardım")), &QToolButton::clicked, this,
            [this] { uzaktanYardim(); });
    // The password dialog is reached only through the sifreDegistir callback; with none set the
    // button does nothing.
    connect(aracDugmesi(tools, QStringLiteral("btnPasswordChange"), QStringLiteral("Şifre değiştir")), &QToolButton::clicked,
            this, [this] {
                if (sifreDegistir) sifreDegistir(false);
            });
    connect(aracDugmesi(tools, QStringLiteral("btnTakipDenetle"), QStringLiteral("Takip Listesi Denetle")), &QToolButton::clicked,
            this, [this] { TakipListesiDenetle(); });
    connect(aracDugmesi(tools, QStringLiteral("RzToolButton1"), QStringLiteral("Kısayol Tuşları")), &QToolButton::clicked, this,
            [this] { tusBilgisi(); });
    QToolButton* btnCariRehber = aracDugmesi(tools, QStringLiteral("btnCariRehber"), QStringLiteral("Cari Rehber"));
    connect(aracDugmesi(tools, QStringLiteral("btnVade"), QStringLiteral("Ortalama Vade Hesabı")), &QToolButton::clicked, this,
            [this] { VadeHesabi(); });
    QToolButton* btnMusteriBilgi = aracDugmesi(tools, QStringLiteral("btnMusteriBilgi"), QStringLiteral("Müşteri Bilgileri"));
    gorunurlukUygula({{QStringLiteral("btnMusteriBilgi"), false}});

    // Actions with their shortcuts.
    const auto eylem = [this](const char* ad, const char* baslik, std::initializer_list<QKeySequence> tuslar) {
        auto* a = new QAction(QString::fromUtf8(baslik), this);
        a->setObjectName(QLatin1String(ad));
        a->setShortcuts(QList<QKeySequence>(tuslar));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    // Account selection starts disabled and hidden; the "Cari Rehber" button only triggers this
    // action, so it follows the action's enabled state.
    ackCariSecim = eylem("ackCariSecim", "Cari Seçimi", {QKeySequence(Qt::CTRL | Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_1)});
    ackCariSecim->setEnabled(false);
    ackCariSecim->setVisible(false);
    connect(ackCariSecim, &QAction::triggered, this, [this] { m_cariSecimi->CariSec(); });
    connect(btnCariRehber, &QToolButton::clicked, ackCariSecim, &QAction::trigger);
    ackSepetSecim = eylem("ackSepetSecim", "Açık Sepetlerim", {QKeySequence(Qt::CTRL | Qt::Key_M)});
    connect(ackSepetSecim, &QAction::triggered, this, [this] { m_cariSecimi->PlasiyerAcikSepet(); });
    ackTumSepetSecim = eylem("ackTumSepetSecim", "Tüm Açık Sepetler", {QKeySequence(Qt::CTRL | Qt::Key_N)});
    connect(ackTumSepetSecim, &QAction::triggered, this, [this] { m_cariSecimi->TumAcikSepet(); });
    ackMusteriSepetSecim = eylem("ackMusteriSepetSecim", "Müşteri Açık Sepetleri", {QKeySequence(Qt::CTRL | Qt::Key_B)});
    connect(ackMusteriSepetSecim, &QAction::triggered, this, [this] { m_cariSecimi->MusteriAcikSepet(); });
    // The three open-basket actions start disabled along with account selection.
    for (QAction* a : {ackSepetSecim, ackTumSepetSecim, ackMusteriSepetSecim}) a->setEnabled(false);
    actMusteriBilgileri = eylem("actMusteriBilgileri", "Müşteri Bilgileri", {QKeySequence(Qt::CTRL | Qt::Key_X)});
    actMusteriBilgileri->setEnabled(false);
    connect(actMusteriBilgileri, &QAction::triggered, this, [this] { musteriBilgileriGoster(); });
    connect(btnMusteriBilgi, &QToolButton::clicked, actMusteriBilgileri, &QAction::trigger);
    ackCalculator = eylem("ackCalculator", "Hesap Makinası", {QKeySequence(Qt::CTRL | Qt::Key_H)});
    // The calculator key works from every window of the application, dialogs included, not just
    // this one.
    ackCalculator->setShortcutContext(Qt::ApplicationShortcut);
    connect(ackCalculator, &QAction::triggered, this, [this] { hesapMakinesi(); });
    actSepet = eylem("actSepet", "Sepet", {});
    connect(actSepet, &QAction::triggered, this, [this] { sayfaAc(QStringLiteral("tabSepet")); });
    // Ctrl+S presses the basket button.
    ackSepet = eylem("ackSepet", "Sepet", {QKeySequence(Qt::CTRL | Qt::Key_S)});
    // Ctrl+S clicks the basket toolbar button so the button is checked along with the page switch;
    // if that button cannot be found the plain basket action opens the page.
    connect(ackSepet, &QAction::triggered, this, [this] {
        if (auto* b = findChild<QToolButton*>(QStringLiteral("btnSepet"))) b->click();
        else actSepet->trigger();
    });

    // Header: customer-name bar, salesman contact, currencies, POS picture, banners, news.
    auto* merkez = new QWidget(this);
    merkez->setObjectName(QStringLiteral("pnlMerkez"));
    auto* dikey = new QVBoxLayout(merkez);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    auto* ust = new QHBoxLayout;
    pnlMusteriAdi = new QFrame(merkez);
    pnlMusteriAdi->setObjectName(QStringLiteral("pnlMusteriAdi"));
    auto* ml = new QHBoxLayout(pnlMusteriAdi);
    lblMusteriAdi = new QLabel(pnlMusteriAdi);
    lblMusteriAdi->setObjectName(QStringLiteral("lblMusteriAdi"));
    // The account name is drawn bold and three points larger than the label's default font.
    QFont f = lblMusteriAdi->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    lblMusteriAdi->setFont(f);
    // A long account name is cut at the window's edge instead of widening the window.
    lblMusteriAdi->setMinimumWidth(120);
    ml->addWidget(lblMusteriAdi);
    // The name bar takes all spare width of the header row; the currency and contact boxes keep
    // their own size.
    ust->addWidget(pnlMusteriAdi, 1);

    // The currency panel starts hidden, like the contact box, banners, ticker and footer below.
    pnlDoviz = new QFrame(merkez);
    pnlDoviz->setObjectName(QStringLiteral("pnlDoviz"));
    auto* dl = new QHBoxLayout(pnlDoviz);
    pnlEuro = new QLabel(pnlDoviz);
    pnlEuro->setObjectName(QStringLiteral("pnlEuro"));
    pnlDolar = new QLabel(pnlDoviz);
    pnlDolar->setObjectName(QStringLiteral("pnlDolar"));
    dl->addWidget(pnlEuro);
    dl->addWidget(pnlDolar);
    pnlDoviz->setVisible(false);
    ust->addWidget(pnlDoviz);

    grpTemsilci = new QGroupBox(QStringLiteral("Müşteri Temsilciniz"), merkez);
    grpTemsilci->setObjectName(QStringLiteral("grpTemsilci"));
    auto* gl = new QVBoxLayout(grpTemsilci);
    // The three contact labels are built in one loop through pointers to their members; their text
    // can be selected with the mouse, e.g. to copy a phone number.
    for (QLabel** l : {&lblTemsilciAdi, &lblTemsilciCep, &lblTemsilciMail}) {
        *l = new QLabel(grpTemsilci);
        (*l)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        gl->addWidget(*l);
    }
    lblTemsilciAdi->setObjectName(QStringLiteral("lblTemsilciAdi"));
    lblTemsilciCep->setObjectName(QStringLiteral("lblTemsilciCep"));
    lblTemsilciMail->setObjectName(QStringLiteral("lblTemsilciMail"));
    grpTemsilci->setVisible(false);
    ust->addWidget(grpTemsilci);

    dikey->addLayout(ust);

    // The banner panel has no minimum height, so while hidden or empty it takes no room from the
    // pages.
    pnlBanner = new QFrame(merkez);
    pnlBanner->setObjectName(QStringLiteral("pnlBanner"));
    pnlBanner->setMinimumHeight(0);
    // The previous/next buttons are placed by hand over the banner panel by konumlariAyarla, not
    // by a layout.
    btnPrior = new QToolButton(pnlBanner);
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnPrior->setText(QStringLiteral("<"));
    btnPrior->setAccessibleName(QStringLiteral("Önceki"));
    btnNext = new QToolButton(pnlBanner);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setText(QStringLiteral(">"));
    btnNext->setAccessibleName(QStringLiteral("Sonraki"));
    pnlBanner->setVisible(false);
    dikey->addWidget(pnlBanner);

    ledHaber = new QFrame(merkez);
    ledHaber->setObjectName(QStringLiteral("ledHaber"));
    ledHaber->setVisible(false);
    dikey->addWidget(ledHaber);

    // The work area.
    // On a small or strongly scaled screen a page taller or wider than the window scrolls;
    // the toolbars, the name bar and the status bar stay in place.
    auto* scrWorkArea = new QScrollArea(merkez);
    scrWorkArea->setObjectName(QStringLiteral("scrWorkArea"));
    scrWorkArea->setAccessibleName(u8("Çalışma alanı"));
    scrWorkArea->setFrameShape(QFrame::NoFrame);
    scrWorkArea->setWidgetResizable(true);
    // The stacked widget is the scroll area's content; with setWidgetResizable it fills the
    // visible area and scrollbars appear only when a page needs more than that.
    pgcWorkArea = new QStackedWidget(scrWorkArea);
    pgcWorkArea->setObjectName(QStringLiteral("pgcWorkArea"));
    // Each page is a bare widget with an empty vertical layout, registered in m_sayfalar by object
    // name; sayfa() looks pages up there and the builders add their content to the layout.
    for (const char* name : kTumSayfalar) {
        auto* page = new QWidget(pgcWorkArea);
        page->setObjectName(QLatin1String(name));
        page->setAccessibleName(sayfaBasligi(name));
        new QVBoxLayout(page);
        pgcWorkArea->addWidget(page);
        m_sayfalar.insert(QLatin1String(name), page);
    }
    scrWorkArea->setWidget(pgcWorkArea);
    dikey->addWidget(scrWorkArea, 1);

    pnlFooter = new QFrame(merkez);
    pnlFooter->setObjectName(QStringLiteral("pnlFooter"));
    // The footer keeps at least 60 pixels of height whenever it is shown; its picture is 54 pixels
    // high.
    pnlFooter->setMinimumHeight(60);
    btnFooterPrior = new QToolButton(pnlFooter);
    btnFooterPrior->setObjectName(QStringLiteral("btnFooterPrior"));
    btnFooterPrior->setText(QStringLiteral("<"));
    btnFooterPrior->setAccessibleName(QStringLiteral("Önceki"));
    btnFooterNext = new QToolButton(pnlFooter);
    btnFooterNext->setObjectName(QStringLiteral("btnFooterNext"));
    btnFooterNext->setText(QStringLiteral(">"));
    btnFooterNext->setAccessibleName(QStringLiteral("Sonraki"));
    pnlFooter->setVisible(false);
    dikey->addWidget(pnlFooter);
    setCentralWidget(merkez);

    // Status bar: account code, name, terminal, condition, telephone, support line, active time.
    QStatusBar* StBarMain = statusBar();
    StBarMain->setObjectName(QStringLiteral("StBarMain"));
    // Six panels, numbered 1 to 6 through durumPaneli; only the sixth, the support line, stretches
    // to take the spare width.
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(StBarMain);
        l->setObjectName(QStringLiteral("StBarMainPanel%1").arg(i + 1));
        if (i == 5) l->setAccessibleName(QStringLiteral("Destek hattı"));
        l->setFrameShape(QFrame::StyledPanel);
        // A long text is cut rather than push the status bar off a narrow screen.
        l->setMinimumWidth(40);
        StBarMain->addWidget(l, i == 5 ? 1 : 0);
        m_durum << l;
    }
    // The active-time clock sits at the right edge as a permanent widget, so messages shown in the
    // status bar do not cover it.
    m_lblAktif = new QLabel(QStringLiteral("00:00:00"), StBarMain);
    m_lblAktif->setObjectName(QStringLiteral("lblAktif"));
    m_lblAktif->setAccessibleName(QStringLiteral("Aktif süre 00:00:00"));
    StBarMain->addPermanentWidget(m_lblAktif);

    // The search page is the first page shown, and its toolbar button starts checked.
    sayfaAc(QStringLiteral("tabArama"));
    // The wheel over any grid scrolls that grid, whatever has the focus.
    qApp->installEventFilter(this);
}

// Applies the colours from the settings: the palette for window, text, selection and grid rows,
// then one style sheet for the toolbars, their buttons, the name bar, grid headers and focused
// editors.
void TfrmListeMain::gorunumUygula() {
    const TProperties& p = m_p;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, p.FP_FormColor);
    pal.setColor(QPalette::WindowText, p.FP_FormTextColor);
    pal.setColor(QPalette::Highlight, p.FP_GridActiveColor);
    pal.setColor(QPalette::HighlightedText, p.FP_GridActiveTextColor);
    pal.setColor(QPalette::Base, p.FP_GridFirstColor);
    pal.setColor(QPalette::AlternateBase, p.FP_GridNextColor);
    setPalette(pal);
    setAutoFillBackground(true);
    // The start colour is given as a plain background colour as well as the start of the gradient.
    const QString bar = QStringLiteral("QToolBar { border: none; background-color: %3; background: %1; color: %2; }")
                            .arg(gradyan(p.FP_TopBarColorStart, p.FP_TopBarColorStop), renkCss(p.FP_TopBarTextColor),
                                 renkCss(p.FP_TopBarColorStart));
    // A checked page button gets a 2px border in the grid's selection colour, marking the page on
    // show.
    const QString btn = QStringLiteral("QToolBar QToolButton { background: %1; color: %2; border: 1px solid #b0a080; border-radius: 3px; padding: 4px 8px; margin: 2px; }"
                                       "QToolBar QToolButton:checked { border: 2px solid %3; }")
                            .arg(gradyan(p.FP_TopBarButtonColorStart, p.FP_TopBarButtonColorStop), renkCss(p.FP_TopBarTextColor),
                                 renkCss(p.FP_GridActiveColor));
    const QString isim = QStringLiteral("#pnlMusteriAdi { background: %1; } #pnlMusteriAdi QLabel { color: %2; }")
                             .arg(gradyan(p.FP_NameBarColorStar, p.FP_NameBarColorStop), renkCss(p.FP_NameBarTextColor));
    const QString grid = QStringLiteral("QHeaderView::section { color: %1; } QLineEdit:focus, QComboBox:focus { background: %2; }")
                             .arg(renkCss(p.FP_HeaderTextColor), renkCss(p.FP_ComponentsFocusColor));
    setStyleSheet(bar + btn + isim + grid);
}

// ---- pages, panels ----

QWidget* TfrmListeMain::sayfa(const QString& objectName) const { return m_sayfalar.value(objectName); }

// Switches the stacked page when the name is known, then checks the matching toolbar button; an
// unknown name changes nothing, and a page with no button row (tabOemWeb) leaves the checked
// button as it was.
void TfrmListeMain::sayfaAc(const QString& objectName) {
    if (QWidget* page = sayfa(objectName)) pgcWorkArea->setCurrentWidget(page);
    for (const SayfaTanim& s : kSayfalar)
        if (s.sayfa && objectName == QLatin1String(s.sayfa))
            if (auto* b = findChild<QToolButton*>(QLatin1String(s.dugme))) b->setChecked(true);
}

// Empty when the stack has no current page.
QString TfrmListeMain::aktifSayfa() const {
    return pgcWorkArea->currentWidget() ? pgcWorkArea->currentWidget()->objectName() : QString();
}

// One-based: 1 to 6 give the status panels in order, e.g. 6 gives the support-line label; 0, 7 or
// any other number gives null.
QLabel* TfrmListeMain::durumPaneli(int i) const { return (i >= 1 && i <= m_durum.size()) ? m_durum[i - 1] : nullptr; }

// The search page reaches the window through callbacks it calls later; each lambda reads the
// window's state at call time, e.g. whether the search page is the one on show.
void TfrmListeMain::aramaSayfasiKur() {
    QWidget* page = sayfa(QStringLiteral("tabArama"));
    m_arama = new AramaSayfasi(m_data.dbSirket, m_p, m_user, m_ui, page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(m_arama);
    m_arama->aramaSekmesiAktif = [this] { return aktifSayfa() == QLatin1String("tabArama"); };
    m_arama->baglantiId = [this] { return fBaglantiID; };
    m_arama->aktifSure = [this] { return aktifSure(); };
    m_arama->baglantiKontrol = [this] { m_data.BaglantiKontrol(m_ui); };
    connect(m_arama, &AramaSayfasi::aramaSekmesiIstendi, this, [this] { sayfaAc(QStringLiteral("tabArama")); });
    connect(m_arama, &AramaSayfasi::siparisEkleIstendi, this, [this](const QString& stokKodu) { SiparisEkle(stokKodu); });
    connect(m_arama, &AramaSayfasi::resimIstendi, this,
            [this](const QString& kod, const QString& ad) { ResimGoster(kod, ad, m_arama->grid()); });
    connect(m_arama, &AramaSayfasi::muadilIstendi, this, &TfrmListeMain::aramaMuadilleri);
    // Ctrl+F reaches the quick search from every page.
    m_arama->ackHizliArama->setShortcutContext(Qt::WindowShortcut);
    addAction(m_arama->ackHizliArama);
    // The item for the product's baskets in the search page is found by name; when it is absent
    // nothing is connected.
    if (auto* a = m_arama->findChild<QAction*>(QStringLiteral("mnUrunSepetMusteri")))
        connect(a, &QAction::triggered, this, [this] { urunSepetListesi(); });
}

// Account selection is not a widget; it reaches the search page, the finance page and the warnings
// only through these callbacks.
void TfrmListeMain::cariSecimiKur() {
    m_cariSecimi = std::make_unique<CariSecimi>(m_data.dbSirket, m_user, m_p, m_ui);
    m_cariSecimi->aramaTemizle = [this] { m_arama->temizle(); };
    m_cariSecimi->baglantiKontrol = [this] { return m_data.BaglantiKontrol(m_ui); };
    // The account guide dialog is built on demand with the list type and the restrictions the
    // selection passes.
    m_cariSecimi->rehber = [this](TRehberListType tur, const QStringList& kisit) {
        return TRehber::RehberCreate(m_data.dbSirket, tur, false, kisit, this);
    };
    m_cariSecimi->ekstreToplamlariTemizle = [this] { EkstreToplamlariTemizle(); };
    m_cariSecimi->vadeUyarilari = [this] {
        VadeUyarisi();
        CekSenetUyarisi();
    };
    m_cariSecimi->yaslandirma = [this] { return YaslandirmaRaporu(); };
    m_cariSecimi->finansYaslandirmaAc = [this] { finansYaslandirmaAc(); };
}

// The quick-account panel is built hidden and handed to the basket page as its left panel; it
// needs the account selection built just before.
void TfrmListeMain::sepetSayfasiKur() {
    QWidget* page = sayfa(QStringLiteral("tabSepet"));
    m_sepet = new SepetSayfasi(m_data.dbSirket, m_p, m_user, m_ui, page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(m_sepet);
    m_hizliCari = new HizliCariPaneli(m_data.dbSirket, m_user, m_p, *m_cariSecimi, m_ui);
    m_hizliCari->setVisible(false);
    m_sepet->setSolPanel(m_hizliCari);
    // Products added from the basket are sent with the "sepet" origin.
    m_sepet->siparisEkle = [this](const QString& stokKodu) { return SiparisEkle(stokKodu, QStringLiteral("sepet")); };
    m_sepet->girisYapildi = [this] { return oturumAcik; };
    connect(m_sepet, &SepetSayfasi::muadilIstendi, this, &TfrmListeMain::sepetMuadilleri);
    connect(m_sepet, &SepetSayfasi::resimIstendi, this,
            [this](const QString& kod, const QString& ad) { ResimGoster(kod, ad, m_sepet->grid()); });
    connect(m_sepet, &SepetSayfasi::cariyeAktarIstendi, this,
            [this](bool tumSepet) { TfrmSepetCariDegistirme::Ac(m_data.dbSirket, m_user, m_ui, tumSepet, this); });
    // Each time the basket is shown, a salesman's quick-account panel is refreshed, but only while
    // it is visible inside the basket page.
    connect(m_sepet, &SepetSayfasi::gosterildi, this, [this] {
        if (m_user.plasiyer() && m_hizliCari->isVisibleTo(m_sepet)) m_hizliCari->yenile();
    });
    m_sepet->actSepetOpen->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Every page switch runs the "program still allowed" check in sayfaGosterildi.
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, [this](int) { sayfaGosterildi(aktifSayfa()); });
}

void TfrmListeMain::finansSayfasiKur() {
    QWidget* page = sayfa(QStringLiteral("tabFinans"));
    m_finans = new FinansSayfasi(m_data.dbSirket, m_p, m_user, m_ui, page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(m_finans);
    m_finans->aramaSayfasinaDon = [this] { sayfaAc(QStringLiteral("tabArama")); };
    // The finance page reads the name bar's current text when it needs the customer's name.
    m_finans->musteriAdi = [this] { return lblMusteriAdi ? lblMusteriAdi->text() : QString(); };
    // Leaving the finance page: the password is asked again on the next visit.
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, [this](int) {
        if (aktifSayfa() != QLatin1String("tabFinans")) m_finans->gizlendi();
    });
}

// Creates the salesman page's tab widget, named so that later builders can find it and add their
// tabs; the region aging list is its first tab.
void TfrmListeMain::plasiyerSayfasiKur() {
    // The salesman page's region aging list.
    QWidget* plasiyer = sayfa(QStringLiteral("tabPlasiyer"));
    auto* pgcPlasiyer = new QTabWidget(plasiyer);
    pgcPlasiyer->setObjectName(QStringLiteral("pgcPlasiyer"));
    plasiyer->layout()->setContentsMargins(0, 0, 0, 0);
    plasiyer->layout()->addWidget(pgcPlasiyer);
    // The aging list shares the finance page's aging object, so the finance page must be built
    // first.
    pgcPlasiyer->addTab(new BolgeYaslandirmaSayfasi(m_finans->yaslandirma(), *m_finans, pgcPlasiyer),
                        QStringLiteral("Bölge Yaşlandırma Listesi"));
}

// Creates the sales-support tab widget, found by name later by the analysis pages, islemDugmesi
// and siparisOnayAc.
void TfrmListeMain::satisDestekSayfasiKur() {
    // The sales-support page's BA/BS list of every customer.
    QWidget* destek = sayfa(QStringLiteral("tabSatisDestek"));
    auto* pgcSatisDestek = new QTabWidget(destek);
    pgcSatisDestek->setObjectName(QStringLiteral("pgcSatisDestek"));
    destek->layout()->setContentsMargins(0, 0, 0, 0);
    destek->layout()->addWidget(pgcSatisDestek);
    pgcSatisDestek->addTab(new BABSSayfasi(m_data.dbSirket, pgcSatisDestek), QStringLiteral("BA - BS"));
}

// ---- messages, announcements and notifications ----

void TfrmListeMain::kampanyaSayfasiKur() {
    // The campaign page is told each time it becomes the current page, not when it is built.
    QWidget* page = sayfa(QStringLiteral("tabKampanya"));
    m_kampanya = new KampanyaSayfasi(m_p, page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(m_kampanya);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, [this](int) {
        if (aktifSayfa() == QLatin1String("tabKampanya")) m_kampanya->gosterildi();
    });
}

void TfrmListeMain::teccatSayfasiKur() {
    QWidget* page = sayfa(QStringLiteral("tabTeccat"));
    m_teccat = new KatalogWebSayfasi(m_p, page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(m_teccat);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, [this](int) {
        if (aktifSayfa() == QLatin1String("tabTeccat")) m_teccat->gosterildi();
    });
}

// The message store created here is also what the news ticker and the pop-up messages read, so
// this builder must run before yuruyenYaziKur is used.
void TfrmListeMain::plasiyerBildirimSayfasiKur() {
    m_mesajlar = std::make_unique<TMesajlar>(m_data.dbSirket, m_user);
    auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    m_plasiyerBildirim = new PlasiyerBildirimSayfasi(*m_mesajlar, pgcPlasiyer);
    pgcPlasiyer->addTab(m_plasiyerBildirim, QStringLiteral("Plasiyer Bildirim Ekranı"));
    // The list is read again each time it is shown.
    const auto goster = [this, pgcPlasiyer] {
        // The list is refreshed only when both the salesman page and this tab are in front; the
        // check runs after either a page switch or a tab switch.
        if (aktifSayfa() == QLatin1String("tabPlasiyer") && pgcPlasiyer->currentWidget() == m_plasiyerBildirim)
            m_plasiyerBildirim->yenile();
    };
    connect(pgcPlasiyer, &QTabWidget::currentChanged, this, goster);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, goster);
}

// Adds one push button to the sales-support "İşlemler" tab and returns it. The tab and its
// top-left aligned layout are created on the first call and reused after; with no sales-support
// tab widget it returns null and creates nothing.
QPushButton* TfrmListeMain::islemDugmesi(const char* ad, const char* metin) {
    auto* pgcSatisDestek = findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
    if (!pgcSatisDestek) return nullptr;
    QWidget* tabIslemler = pgcSatisDestek->findChild<QWidget*>(QStringLiteral("tabIslemler"));
    if (!tabIslemler) {
        tabIslemler = new QWidget;
        tabIslemler->setObjectName(QStringLiteral("tabIslemler"));
        pgcSatisDestek->addTab(tabIslemler, QStringLiteral("İşlemler"));
    }
    if (!tabIslemler->layout()) {
        auto* l = new QVBoxLayout(tabIslemler);
        l->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    auto* b = new QPushButton(u8(metin), tabIslemler);
    b->setObjectName(u8(ad));
    b->setMinimumWidth(220);
    tabIslemler->layout()->addWidget(b);
    return b;
}

void TfrmListeMain::bekleyenIrsaliyeSayfasiKur() {
    auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer"));
    m_bekleyenIrsaliye = new BekleyenIrsaliyeSayfasi(m_data.dbSirket, m_user, pgcPlasiyer);
    m_bekleyenIrsaliye->girisYapildi = [this] { return oturumAcik; };
    pgcPlasiyer->addTab(m_bekleyenIrsaliye, QStringLiteral("Bekleyen İrsaliyeler"));
    // A waiting delivery note opens in the same invoice detail dialog as a premium row in the
    // analysis pages.
    connect(m_bekleyenIrsaliye, &BekleyenIrsaliyeSayfasi::irsaliyeAcIstendi, this,
            [this](const QString& no, const QString& cari, const QDateTime& tarih, const QString& isim) {
                TFrmFaturaDetay d(m_data.dbSirket, m_p, m_ui, this);
                d.FaturaNo = no;
                d.CariKodu = cari;
                d.fTarih = tarih;
                d.setCariIsim(isim);
                m_ui.DialogAc(d);
            });
    // The list as it is now whenever the tab is brought forward.
    const auto goster = [this, pgcPlasiyer] {
        if (aktifSayfa() == QLatin1String("tabPlasiyer") && pgcPlasiyer->currentWidget() == m_bekleyenIrsaliye)
            m_bekleyenIrsaliye->yenile();
    };
    connect(pgcPlasiyer, &QTabWidget::currentChanged, this, goster);
    connect(pgcWorkArea, &QStackedWidget::currentChanged, this, goster);
}

// Adds a WhatsApp button under the contact labels; a click opens the address built from the phone
// label's text at the moment of the click.
void TfrmListeMain::temsilciBaglantisiKur() {
    // The WhatsApp button beside the salesman's contact data.
    auto* imgWhatsApp = new QToolButton(grpTemsilci);
    imgWhatsApp->setObjectName(QStringLiteral("imgWhatsApp"));
    imgWhatsApp->setText(QStringLiteral("WhatsApp"));
    imgWhatsApp->setToolTip(QStringLiteral("WhatsApp ile mesaj gönder"));
    imgWhatsApp->setAccessibleName(QStringLiteral("WhatsApp"));
    grpTemsilci->layout()->addWidget(imgWhatsApp);
    connect(imgWhatsApp, &QToolButton::clicked, this, [this] { m_ui.AdresAc(TMesajlar::WhatsAppAdresi(lblTemsilciCep->text())); });
}

// The first ticker object is made with zero repeat and speed; YuruyenYaziGoster replaces it with
// the settings' values once it is no longer open.
void TfrmListeMain::yuruyenYaziKur() {
    auto* l = new QHBoxLayout(ledHaber);
    l->setContentsMargins(4, 0, 4, 0);
    MarqueeStatus = new YuruyenYaziPaneli(ledHaber);
    l->addWidget(MarqueeStatus);
    m_yuruyenYazi = std::make_unique<TYuruyenYazi>([this] { return m_mesajlar->YuruyenYazilar(); }, 0, 0);
    m_ses = new BildirimSesi(this);
}

// The sign-in message is shown only when one exists; a failure is reported to the user with the
// error text, unlike the timed messages, which fail silently.
void TfrmListeMain::MesajlariYukle() {
    try {
        const Mesaj m = m_mesajlar->MesajGetir(QLatin1String(TMesajlar::kGiris));
        if (m.var)
            MesajiGoster(*m_mesajlar, m_ui, m_p, m, QLatin1String(TMesajlar::kGiris), QLatin1String(TMesajlar::kInsert), this);
    } catch (const std::exception& e) {
        m_ui.MesajGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), Ui::Dikkat);
    }
}

// The timer is stopped while the message is fetched and shown and restarted afterwards, so the
// next interval counts from the end of this one; once closing has begun it stays stopped.
void TfrmListeMain::ReklamGoster() {
    tmrReklam.stop();
    try {
        const Mesaj m = m_mesajlar->MesajGetir(QLatin1String(TMesajlar::kPopup));
        if (m.var)
            MesajiGoster(*m_mesajlar, m_ui, m_p, m, QLatin1String(TMesajlar::kPopup), QLatin1String(TMesajlar::kInsert), this);
    } catch (const std::exception&) {
        // The next tick tries again.
    }
    if (!m_kapaniyor) tmrReklam.start();
}

// Same stop/restart pattern as ReklamGoster, with the second message source and the update mode.
void TfrmListeMain::Reklam2Goster() {
    tmrReklam2.stop();
    try {
        const Mesaj m = m_mesajlar->Mesaj2Getir();
        if (m.var)
            MesajiGoster(*m_mesajlar, m_ui, m_p, m, QLatin1String(TMesajlar::kPopup), QLatin1String(TMesajlar::kUpdate), this);
    } catch (const std::exception&) {
        // The next tick tries again.
    }
    if (!m_kapaniyor) tmrReklam2.start();
}

void TfrmListeMain::YuruyenYaziGoster() {
    tmrYuruyenYazi.stop();
    try {
        // The repeat count and the speed come with the settings.
        if (!m_yuruyenYazi->acik())
            m_yuruyenYazi = std::make_unique<TYuruyenYazi>([this] { return m_mesajlar->YuruyenYazilar(); }, m_p.YYaziTekrar,
                                                           m_p.YaziHizi);
        // Each tick moves the ticker on one step; a negative delay leaves the panel's delay
        // unchanged, and a positive interval replaces this timer's interval from the next start.
        const TYuruyenYazi::Adim a = m_yuruyenYazi->ilerle();
        if (a.gecikme >= 0) MarqueeStatus->setGecikme(a.gecikme);
        if (a.goster) {
            MarqueeStatus->setYazi(a.yazi);
            MarqueeStatus->yenidenBaslat();
            if (a.aralikMs > 0) tmrYuruyenYazi.setInterval(a.aralikMs);
        }
    } catch (const std::exception&) {
        // The next tick tries again.
    }
    if (!m_kapaniyor) tmrYuruyenYazi.start();
}

void TfrmListeMain::BildirimSesiYukle() { m_ses->yukle(); }

void TfrmListeMain::BildirimSesiCal() { m_ses->cal(); }

// The notice's heading carries the count, e.g. "Uyari (3)", and its window title is the company
// name when one is set; a click on it opens the order approval tab.
void TfrmListeMain::PopupMessage(const QString& sMessage, int iCount) {
    auto* b = new MasaustuBildirimi(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), QString::number(iCount)), sMessage, this);
    if (!m_p.Company.isEmpty()) b->setWindowTitle(m_p.Company);
    connect(b, &MasaustuBildirimi::tiklandi, this, &TfrmListeMain::siparisOnayAc);
    b->goster();
}

void TfrmListeMain::siparisOnayAc() {
    sayfaAc(QStringLiteral("tabSatisDestek"));
    auto* pgcSatisDestek = findChild<QTabWidget*>(QStringLiteral("pgcSatisDestek"));
    // findChild searches every descendant, so indexOf confirms the widget really is a tab of the
    // sales-support widget before it is made current; without it only the sales-support page is
    // shown.
    QWidget* onay = pgcSatisDestek ? pgcSatisDestek->findChild<QWidget*>(QStringLiteral("tabSiparisOnay")) : nullptr;
    if (onay && pgcSatisDestek->indexOf(onay) >= 0) pgcSatisDestek->setCurrentWidget(onay);
}

// The POS picture belongs to the POS page; imgPOS only keeps a pointer to it.
void TfrmListeMain::sanalPosSayfasiKur() {
    // The POS page: payment requests, the second payment system, the receipts; and the
    // salesman's POS report on the salesman page.
    QWidget* page = sayfa(QStringLiteral("tabSanalPOS"));
    m_sanalPos = new SanalPosSayfasi(m_data.dbSirket, m_p, m_user, m_ui, page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(m_sanalPos);
    imgPOS = m_sanalPos->posResmi();
    connect(m_sanalPos, &SanalPosSayfasi::sayfaIstendi, this, [this] { sayfaAc(QStringLiteral("tabSanalPOS")); });
    // When the salesman tab widget is missing the POS report tab is skipped.
    if (auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer")))
        pgcPlasiyer->addTab(new SanalPosRaporuSayfasi(m_sanalPos->sanalPos(), pgcPlasiyer), QStringLiteral("Sanal POS Raporu"));
}

void TfrmListeMain::SanalPos2Hazirla() { m_sanalPos->SanalPos2Hazirla(); }

// An empty result means no new payment: no sound and no notice.
void TfrmListeMain::PosBildirimKontrol() {
    // A new card payment: the sound and the desktop notice with its two lines.
    const std::optional<QStringList> bildirim = m_sanalPos->sanalPos().PosBildirimi();
    if (!bildirim) return;
    BildirimSesiCal();
    PopupMessage(bildirim->join(QLatin1Char('\n')), 1);
}

void TfrmListeMain::EkstreToplamlariTemizle() { m_finans->temizle(); }

// True when the finance page reports a special aging report for the account; YaslandirmaKontrol
// then opens it.
bool TfrmListeMain::YaslandirmaRaporu() { return m_finans->ozelYaslandirma(); }

void TfrmListeMain::YaslandirmaKontrol() {
    if (YaslandirmaRaporu()) finansYaslandirmaAc();
}

void TfrmListeMain::finansYaslandirmaAc() {
    sayfaAc(QStringLiteral("tabFinans"));
    m_finans->yaslandirmaSayfasiniAc();
}

void TfrmListeMain::FinansAc() {
    sayfaAc(QStringLiteral("tabFinans"));
    m_finans->ac();
}

// Runs on each page switch after sign-in, only for the search and basket pages: if the program
// reports itself closed (a non-empty text), the text is shown, the session is marked closed and
// the window closes without the basket question or the sign-out call.
void TfrmListeMain::sayfaGosterildi(const QString& sayfa) {
    if (!oturumAcik || !m_calisiyor) return;
    if (sayfa != QLatin1String("tabArama") && sayfa != QLatin1String("tabSepet")) return;
    const QString kapali = baslangic::ProgramAktifMi(m_data.dbSirket, m_user.KullaniciTipi);
    if (kapali.isEmpty()) return;
    m_ui.MesajGoster(kapali, Ui::Uyari);
    oturumAcik = false;
    sessizKapat();
}

// On the basket page it refreshes; elsewhere it only switches to the basket page.
void TfrmListeMain::SepetiAc() {
    if (aktifSayfa() == QLatin1String("tabSepet")) m_sepet->yenile();
    else sayfaAc(QStringLiteral("tabSepet"));
}

// Works only when the search list is open and has rows; it uses the current row, or the first row
// when nothing is current, e.g. with no selection and 10 rows the stock code of row 0 is used.
void TfrmListeMain::urunSepetListesi() {
    const QModelIndex i = m_arama->grid()->currentIndex();
    if (!m_arama->model()->acik() || m_arama->model()->rowCount() == 0) return;
    const int r = i.isValid() ? i.row() : 0;
    TfrmUrunSepetListesi dlg(m_data.dbSirket, m_arama->model()->metin(r, QStringLiteral("STOK_KODU")), this);
    m_ui.DialogAc(dlg);
}

// Only salesmen get the customer-information dialog; for other users this does nothing.
void TfrmListeMain::musteriBilgileriGoster() {
    if (!m_user.plasiyer()) return;
    TfrmMusteriBilgi dlg(m_user, this);
    m_ui.DialogAc(dlg);
}

// Collects, per search column name, whether the column is visible and its caption, so the add
// dialog shows only what the search grid shows; e.g. a hidden price column stays hidden in the
// dialog.
bool TfrmListeMain::SiparisEkle(const QString& sStokkodu, const QString& sGonderimYeri) {
    // The add dialog shows the prices and stock places the user sees in the search grid.
    AramaKolonBilgisi kolonlar;
    const QList<AramaModeli::Kolon>& k = m_arama->model()->kolonlar();
    for (int i = 0; i < k.size(); ++i) {
        kolonlar.gorunur.insert(k[i].ad, !m_arama->grid()->isColumnHidden(i));
        kolonlar.baslik.insert(k[i].ad, k[i].baslik);
    }
    return SiparisEkleCalistir(m_data.dbSirket, m_user, m_p, m_ui, m_stokBilgi, kolonlar, sStokkodu, sGonderimYeri, this,
                               [this](const QString& kod, const QString& ad) { ResimGoster(kod, ad); });
}

void TfrmListeMain::FiltreListeleriniYukle() { m_arama->filtreListeleriniYukle(); }

void TfrmListeMain::KolonDuzeniYukle() { m_arama->kolonDuzeniniYukle(); }

// After an account change the name bar and status panels are rewritten, then the basket is
// refreshed if it is in front, otherwise the search page is told.
void TfrmListeMain::musteriDegisti() {
    musteriGoster();
    if (aktifSayfa() == QLatin1String("tabSepet")) m_sepet->yenile();
    else m_arama->musteriDegisti();
}

// Sends the map through the notifier rather than applying it here, so this window and every
// analysis page receive it.
void TfrmListeMain::gorunurlukUygula(const QHash<QString, bool>& v) { Q_EMIT m_bildirim.gorunurlukDegisti(v); }

// Each name in the map is remembered and applied to every object of that name anywhere under the
// window. Widgets that sit on a toolbar are skipped, since a toolbar shows and hides them through
// their widget action, which aracDugmesi gives the same name.
void TfrmListeMain::kontrolGorunurlukleri(const QHash<QString, bool>& v) {
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        m_gorunurlukAdlari.insert(it.key());
        const QList<QObject*> found = findChildren<QObject*>(it.key());
        for (QObject* o : found) {
            if (auto* a = qobject_cast<QAction*>(o)) a->setVisible(it.value());
            else if (auto* w = qobject_cast<QWidget*>(o); w && !qobject_cast<QToolBar*>(w->parentWidget()))
                w->setVisible(it.value());
        }
    }
}

// A name counts as known when any object under the window carries it or any grid model has a
// column of that name.
bool TfrmListeMain::gorunurlukAdiVar(const QString& ad) const {
    if (!findChildren<QObject*>(ad).isEmpty()) return true;
    // A grid column of any page.
    const QList<GridModeli*> gridler = findChildren<GridModeli*>();
    return std::any_of(gridler.cbegin(), gridler.cend(), [&](const GridModeli* g) { return g->kolon(ad) >= 0; });
}

// This switches the basket page's selection to the whole basket and reloads it, so the basket page
// afterwards shows that selection.
bool TfrmListeMain::sepetDolu() {
    // The account's whole basket ("Tüm Sepet"), as the basket page lists it.
    m_sepet->setSepetSecimi(1);
    m_sepet->yenile();
    return m_sepet->sepet().satirVar();
}

// Only the first five status panels are filled from the account view; the sixth, the support line,
// is never touched here.
void TfrmListeMain::musteriGoster() {
    const MusteriGorunumu g = m_user.EkranBilgisi(m_p.EkBilgi);
    lblMusteriAdi->setText(g.MusteriAdi);
    for (int i = 0; i < g.DurumPanelleri.size() && i < 5; ++i) durumPaneli(i + 1)->setText(g.DurumPanelleri[i]);
}

// The check timer is stopped during the check; when an update is needed the user is told, the
// update wizard runs if one is set and the window closes, so the timer is not restarted.
void TfrmListeMain::surumKontrolEt() {
    TimerVersiyonKontrol.stop();
    if (VersiyonKontrol::guncellemeGerekli(m_data.dbSirket, ProgramVersiyonu())) {
        m_ui.MesajGoster(QStringLiteral("Uygulamada yeni versiyon güncellemesi yapılacak.."), Ui::Dikkat);
        if (guncellemeSihirbazi) guncellemeSihirbazi();
        close();
        return;
    }
    TimerVersiyonKontrol.start();
}

// ---- small tools ----

void TfrmListeMain::hesapMakinesi() {
    // A new calculator dialog is made for each use.
    TfrmCalculator dlg(this);
    m_ui.DialogAc(dlg);
}

// The due-date calculator, a new one for each use.
void TfrmListeMain::VadeHesabi() {
    TFrmVade dlg(this);
    m_ui.DialogAc(dlg);
}

// A relative program name is resolved against the program folder and started there; a file that is
// not executable or a start that fails is reported with the path tried.
void TfrmListeMain::uzaktanYardim() {
    const QString program = TProperties::KurulumOku(QStringLiteral("UzaktanYardim"), QStringLiteral("dravikyazilimCMXD"));
    const QString path = QFileInfo(program).isAbsolute() ? program : QDir(programKlasoru()).filePath(program);
    if (!QFileInfo(path).isExecutable() || !QProcess::startDetached(path, {}, programKlasoru()))
        m_ui.MesajGoster(QStringLiteral("Uzaktan yardım programı başlatılamadı: ") + path, Ui::Dikkat);
}

// Builds a read-only three-column table of the shortcuts the window has at this moment, skipping
// those on pages the user cannot reach (sayfaKapali), and shows it in a modal dialog.
void TfrmListeMain::tusBilgisi() {
    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("TfrmTusBilgi"));
    dlg.setWindowTitle(QStringLiteral("Kısayol Tuşları"));
    auto* l = new QVBoxLayout(&dlg);
    auto* t = new QTableWidget(0, 3, &dlg);
    t->setObjectName(QStringLiteral("grdTusBilgi"));
    t->setAccessibleName(QStringLiteral("Kısayol tuşları"));
    t->setHorizontalHeaderLabels({QStringLiteral("Tuş"), QStringLiteral("İşlem"), QStringLiteral("Yer")});
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The keys the window really has now, read from its actions and buttons.
    for (const erisilebilirlik::KisayolTusu& k : erisilebilirlik::KisayolTuslari(this, [this](QWidget* w) { return sayfaKapali(w); })) {
        const int r = t->rowCount();
        t->insertRow(r);
        t->setItem(r, 0, new QTableWidgetItem(k.tus));
        t->setItem(r, 1, new QTableWidgetItem(k.islem));
        t->setItem(r, 2, new QTableWidgetItem(k.yer));
    }
    t->resizeColumnsToContents();
    l->addWidget(t);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    bb->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    l->addWidget(bb);
    dlg.resize(560, 420);
    m_ui.DialogAc(dlg);
}

// True when the widget sits on a work-area page other than the current one whose button action is
// missing or hidden; a widget outside the work area or on the current page is never closed. E.g. a
// grid on tabFinans while tabArama is shown counts as closed only if the btnFinans action is
// hidden.
bool TfrmListeMain::sayfaKapali(const QWidget* w) const {
    const QWidget* page = w;
    while (page && page->parentWidget() != pgcWorkArea) page = page->parentWidget();
    if (!page || page == pgcWorkArea->currentWidget()) return false;
    // A page is reached through its toolbar button; the OEM browser through "Oem Fiyatlar".
    const QString ad = page->objectName() == QLatin1String("tabOemWeb") ? QStringLiteral("TabOemFiyatlar") : page->objectName();
    for (const SayfaTanim& s : kSayfalar)
        if (s.sayfa && ad == QLatin1String(s.sayfa)) {
            const auto* dugme = findChild<QAction*>(QLatin1String(s.dugme));
            return !dugme || !dugme->isVisible();
        }
    // A page with no toolbar row at all counts as closed.
    return true;
}

void TfrmListeMain::portKontrol() {
    TfrmTransfer dlg(m_p, this);
    m_ui.DialogAc(dlg);
}

// Adds the running stretch to the stored total and formats it as hh:mm:ss, e.g. 3725000 ms gives
// 3725 s, 01:02:05; the hours field does not wrap at 24.
QString TfrmListeMain::aktifSure() const {
    const qint64 ms = m_aktifMs + (m_aktifSaat.isValid() ? m_aktifSaat.elapsed() : 0);
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// On deactivation the running stretch is added to the total and the clock invalidated, so a
// reactivation starts a fresh stretch instead of counting the time away.
void TfrmListeMain::aktifDegisti(bool aktif) {
    if (aktif) {
        if (!m_aktifSaat.isValid()) m_aktifSaat.start();
        tmrAktif.start();
    } else {
        if (m_aktifSaat.isValid()) m_aktifMs += m_aktifSaat.elapsed();
        m_aktifSaat.invalidate();
        tmrAktif.stop();
    }
}

// ---- events ----

bool TfrmListeMain::eventFilter(QObject* o, QEvent* e) {
    // The central widget's resize re-lays the header: the contact box direction and the banner
    // size.
    if (e->type() == QEvent::Resize && o == centralWidget()) ustBilgiBoyutla();
    if (e->type() == QEvent::Wheel) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* view = w ? qobject_cast<QAbstractItemView*>(w->parentWidget()) : nullptr;
        // Only the viewport of an item view inside this window is handled; wheel events elsewhere
        // pass on unchanged.
        if (view && view->viewport() == w && isAncestorOf(view)) {
            const auto* we = static_cast<QWheelEvent*>(e);
            // One single step per wheel event, up for a positive vertical delta and down
            // otherwise, whatever the delta's size; returning true keeps the view's own wheel
            // handling from scrolling again.
            view->verticalScrollBar()->triggerAction(we->angleDelta().y() > 0 ? QAbstractSlider::SliderSingleStepSub
                                                                              : QAbstractSlider::SliderSingleStepAdd);
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// The arrows are kept near the right edge and centred vertically, e.g. on an 800 px wide banner
// panel next sits at x 760 and previous at x 736; below 250 px (banner) or 900 px (footer) they
// are left where they were.
void TfrmListeMain::konumlariAyarla() {
    if (pnlBanner->width() >= 250) {
        btnNext->move(pnlBanner->width() - 40, (pnlBanner->height() - btnNext->height()) / 2);
        btnPrior->move(pnlBanner->width() - 64, (pnlBanner->height() - btnPrior->height()) / 2);
    }
    if (pnlFooter->width() >= 900) {
        btnFooterPrior->move(pnlFooter->width() - 64, (pnlFooter->height() - btnFooterPrior->height()) / 2);
        btnFooterNext->move(pnlFooter->width() - 40, (pnlFooter->height() - btnFooterNext->height()) / 2);
    }
}

void TfrmListeMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    konumlariAyarla();
}

// Below kKisaPencere the contact labels go side by side; the direction is set only when it
// changes. The banner size is then worked out only once the banners exist.
void TfrmListeMain::ustBilgiBoyutla() {
    const QWidget* merkez = centralWidget();
    if (!merkez) return;
    if (auto* l = qobject_cast<QBoxLayout*>(grpTemsilci->layout())) {
        const auto yon = merkez->height() < kKisaPencere ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (l->direction() != yon) l->setDirection(yon);
    }
    if (!imgLeftBanner) return;
    // The banners take at most a sixth of the inside of the window, and both fit its width:
    // the pages keep the rest.
    const double olcek = qBound(
        0.3, qMin(merkez->height() / 6.0 / kBannerYukseklik, (merkez->width() - 80) / (2.0 * kBannerGenislik + 4)), 1.0);
    const QSize boyut(qRound(kBannerGenislik * olcek), qRound(kBannerYukseklik * olcek));
    for (BannerKutusu* k : {imgRightBanner, imgLeftBanner})
        if (k->minimumSize() != boyut || k->maximumSize() != boyut) k->setFixedSize(boyut);
}

// QSettings reads both slashes in a key as group separators, so they become underscores: a code
// "ab/c" gives the key "Pencere/ab_c".
QString TfrmListeMain::pencereAnahtari() const {
    QString kod = m_user.KullaniciKodu;
    kod.replace(u'/', u'_').replace(u'\\', u'_');
    return QStringLiteral("Pencere/") + kod;
}

// With no user code, or when the last saved state was maximised (the default when nothing is
// saved), the window stays maximised.
void TfrmListeMain::pencereKonumuYukle() {
    if (m_user.KullaniciKodu.isEmpty()) return;
    QSettings s(QStringLiteral("Torvala"), m_p.FCompanyBr);
    s.beginGroup(pencereAnahtari());
    if (s.value(QStringLiteral("Buyuk"), true).toBool()) return;
    const QRect konum = s.value(QStringLiteral("Konum")).toRect();
    // A place on a screen that is gone, or a size the screen no longer has room for: the
    // window stays maximised.
    if (!konumEkranaSigar(konum, minimumSize().expandedTo(minimumSizeHint()))) return;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(konum);
}

// Stores whether the window was maximised and its normal size and place, so a maximised window
// still remembers where it returns to; nothing is saved without a user code or before the session
// is running.
void TfrmListeMain::pencereKonumuKaydet() {
    if (m_user.KullaniciKodu.isEmpty() || !m_calisiyor) return;
    QSettings s(QStringLiteral("Torvala"), m_p.FCompanyBr);
    s.beginGroup(pencereAnahtari());
    s.setValue(QStringLiteral("Buyuk"), isMaximized());
    s.setValue(QStringLiteral("Konum"), isMaximized() ? normalGeometry() : geometry());
}

// The first close asks about the basket and signs out; ProgramClose then runs once, guarded by
// m_kapaniyor, and any later close is accepted at once. A silent close skips the question and the
// sign-out.
void TfrmListeMain::closeEvent(QCloseEvent* e) {
    if (m_kapaniyor) {
        e->accept();
        return;
    }
    if (!m_sessiz) {
        const auto karar = baslangic::KapanisSorgusu(
            oturumAcik, m_p.IsSepetSorgu, [this] { return sepetDolu(); }, m_ui);
        // The user chose to go to the basket: the basket is shown and the close is refused.
        if (karar == baslangic::Kapanis::SepeteGit) {
            SepetiAc();
            e->ignore();
            return;
        }
        if (karar == baslangic::Kapanis::Vazgec) {
            e->ignore();
            return;
        }
        if (oturumAcik) {
            try {
                baslangic::Cikis(m_data.dbSirket, fBaglantiID);
            } catch (const DatabaseError&) {
                // The session ends anyway; the server closes a connection log row it never hears of.
            }
        }
    }
    m_kapaniyor = true;
    ProgramClose();
    e->accept();
}

// Marks the close as silent so closeEvent skips the basket question and the sign-out call.
void TfrmListeMain::sessizKapat() {
    m_sessiz = true;
    close();
}

// Stops presence, every timer and the banner loaders before closing the company database, then
// saves the layout and the window position.
void TfrmListeMain::ProgramClose() {
    m_varlik->tmrKontrol.stop();
    m_varlik->kapat();
    for (QTimer* t : {&tmrTakipListesi, &tmrReklam, &tmrReklam2, &tmrSiparisOnay, &tmrYuruyenYazi, &tmrBannerLeft,
                      &tmrBannerRight, &tmrFooter, &TimerPos, &TimerVersiyonKontrol, &tmrAktif})
        t->stop();
    // A banner or footer loader still running is abandoned.
    for (BannerSeridi* s : {m_bannerLeft.get(), m_bannerRight.get(), m_footer.get()})
        if (s) s->kapat();
    m_data.dbSirket.close();
    pencereduzeni::Kaydet(*this, m_p.FCompanyBr);
    pencereKonumuKaydet();
}

// Skipped when the salesman tab widget is missing; it shares the finance page's aging object like
// the region aging list.
void TfrmListeMain::tahsilatListesiKur() {
    // The salesman's visits and collections; the form prints an account's aging.
    if (auto* pgcPlasiyer = findChild<QTabWidget*>(QStringLiteral("pgcPlasiyer")))
        pgcPlasiyer->addTab(new TahsilatListesiSayfasi(m_data.dbSirket, m_user, m_ui, m_finans->yaslandirma(), pgcPlasiyer),
                            QStringLiteral("Tahsilat Listesi"));
}

// ---- banners and footer ----

void TfrmListeMain::bannerKur() {
    // The connection is fetched through the data module each time a strip needs it, not once here.
    const auto baglanti = [this] { return m_data.BannerConnection(); };
    m_bannerLeft = std::make_unique<BannerSeridi>(QLatin1String(bannerler::kSol), tmrBannerLeft, fBannerLeftCount,
                                                  m_p.BannerLeftTekrar, baglanti, m_ui);
    m_bannerRight = std::make_unique<BannerSeridi>(QLatin1String(bannerler::kSag), tmrBannerRight, fBannerRightCount,
                                                   m_p.BannerRightTekrar, baglanti, m_ui);
    // The footer strip has no side name and its own repeat setting.
    m_footer = std::make_unique<BannerSeridi>(QString(), tmrFooter, fFooterCount, m_p.FootherTekrar, baglanti, m_ui);

    // The left banner's list shows in the leftmost picture, the right banner's beside it.
    auto* l = new QHBoxLayout(pnlBanner);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    // Each picture box is bound to a strip whose name is the opposite of its own; the spoken names
    // follow the strip, not the object name.
    imgRightBanner = new BannerKutusu(*m_bannerLeft, QStringLiteral("imgRightBanner"), pnlBanner);
    imgLeftBanner = new BannerKutusu(*m_bannerRight, QStringLiteral("imgLeftBanner"), pnlBanner);
    imgRightBanner->setAccessibleName(QStringLiteral("Sol banner resmi"));
    imgLeftBanner->setAccessibleName(QStringLiteral("Sağ banner resmi"));
    for (BannerKutusu* k : {imgRightBanner, imgLeftBanner}) {
        // Pictures start at their own size; ustBilgiBoyutla shrinks them for a small window.
        k->setFixedSize(kBannerGenislik, kBannerYukseklik);
        l->addWidget(k);
    }
    // The stretch keeps both pictures at the left, side by side.
    l->addStretch(1);
    auto* f = new QHBoxLayout(pnlFooter);
    f->setContentsMargins(0, 0, 0, 0);
    imgFooter = new BannerKutusu(*m_footer, QStringLiteral("imgFooter"), pnlFooter);
    imgFooter->setAccessibleName(QStringLiteral("Alt banner resmi"));
    imgFooter->setFixedHeight(54);
    f->addWidget(imgFooter);
    // The arrow buttons were created before the pictures, and later siblings are drawn on top, so
    // they are raised to stay above the pictures.
    for (QToolButton* b : {btnPrior, btnNext, btnFooterPrior, btnFooterNext}) b->raise();
    btnPrior->setToolTip(QStringLiteral("Geri"));
    btnNext->setToolTip(QStringLiteral("İleri"));
    btnFooterPrior->setToolTip(QStringLiteral("Geri"));
    btnFooterNext->setToolTip(QStringLiteral("İleri"));

    // The banner buttons step both lists, only when both are loaded.
    connect(btnNext, &QToolButton::clicked, this, [this] {
        // Both strips step together and only when both are loaded, so the two pictures stay in
        // step.
        if (!m_bannerLeft->yuklu() || !m_bannerRight->yuklu()) return;
        m_bannerLeft->sonraki();
        m_bannerRight->sonraki();
    });
    connect(btnPrior, &QToolButton::clicked, this, [this] {
        if (!m_bannerLeft->yuklu() || !m_bannerRight->yuklu()) return;
        m_bannerLeft->onceki();
        m_bannerRight->onceki();
    });
    connect(btnFooterNext, &QToolButton::clicked, this, [this] { m_footer->sonraki(); });
    connect(btnFooterPrior, &QToolButton::clicked, this, [this] { m_footer->onceki(); });

    actFooter = new QAction(QStringLiteral("Footer Aç"), this);
    actFooter->setObjectName(QStringLiteral("actFooter"));
    actFooter->setShortcut(QKeySequence(Qt::Key_F11));
    actFooter->setShortcutContext(Qt::WindowShortcut);
    addAction(actFooter);
    // F11 shows or hides the footer, but only when the footer is turned on in the settings.
    connect(actFooter, &QAction::triggered, this, [this] {
        if (m_p.FooterIsActive) pnlFooter->setVisible(!pnlFooter->isVisible());
    });

    // A double-click on an "A" picture searches its text and brand; the boxes are emptied
    // afterwards (the result stays).
    for (BannerSeridi* s : {m_bannerLeft.get(), m_bannerRight.get(), m_footer.get()}) {
        // Fills the search page's quick-search box and brand picker and presses its find button; a
        // brand not in the list leaves no item selected and is only set as the edit text.
        connect(s, &BannerSeridi::aramaIstendi, this, [this](const QString& metin, const QString& marka) {
            auto* edtHizliArama = m_arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"));
            auto* cmbMarka = m_arama->findChild<QComboBox*>(QStringLiteral("cmbMarka"));
            auto* btnBul = m_arama->findChild<QPushButton*>(QStringLiteral("btnBul"));
            edtHizliArama->setText(metin);
            cmbMarka->setCurrentIndex(cmbMarka->findText(marka));
            cmbMarka->setEditText(marka);
            btnBul->click();
        });
        // Empties the quick-search text and clears the brand picker's selection and text, leaving
        // the results already found.
        connect(s, &BannerSeridi::aramaKutulariTemizlensin, this, [this] {
            m_arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->clear();
            auto* cmbMarka = m_arama->findChild<QComboBox*>(QStringLiteral("cmbMarka"));
            cmbMarka->setCurrentIndex(-1);
            cmbMarka->setEditText(QString());
        });
    }
}

// Each banner timer tick is handed to its strip.
void TfrmListeMain::BannerSolGoster() { m_bannerLeft->tik(); }

void TfrmListeMain::BannerSagGoster() { m_bannerRight->tik(); }

void TfrmListeMain::FooterGoster() { m_footer->tik(); }
