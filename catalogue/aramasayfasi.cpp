/*
 * Builds and drives the product search page: the filter panel, the result grid with its context
 * menu, and the product information panel below them. kriterler copies the filter controls into
 * AramaKriterleri for the page's TArama, and the streamed result it returns goes into the
 * AramaModeli behind grdAramaView. The model reports the end of reading back to TArama, so the
 * search log gets its row count. Grid actions and double clicks either act here or emit a signal
 * for the main window. Captions and visibilities arrive through the session notifier and are
 * applied by ayarlariUygula and kolonGorunurlukleri.
 */
#include "catalogue/aramasayfasi.h"

#include "catalogue/aramamodeli.h"
#include "catalogue/hareketpencereleri.h"
#include "catalogue/kolonayar.h"
#include "catalogue/takippencereleri.h"
#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "ui/dialogs/akisduzeni.h"
#include "ui/dialogs/erisilebilirlik.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/hucreboyaci.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <span>

namespace {

// The product information amounts: name of the label, name of its amount, result column.
struct BilgiAlani {
    const char* etiket;
    const char* tutar;
    const char* alan;
};
// The three general amounts show rates 1 to 3 and the four row amounts show rates 4 to 7.
// ayarlariUygula captions their labels from IskKolon1..7 in this order, so the arrays stay 3 and 4
// long and keep this order.
const BilgiAlani kGenel[] = {{"lblGenel1", "numGenel1", "ORAN1"}, {"lblGenel2", "numGenel2", "ORAN2"}, {"lblGenel3", "numGenel3", "ORAN3"}};
const BilgiAlani kSatir[] = {{"lblSatir1", "numSatir1", "ORAN4"},
                             {"lblSatir2", "numSatir2", "ORAN5"},
                             {"lblSatir3", "numSatir3", "ORAN6"},
                             {"lblSatir4", "numSatir4", "ORAN7"}};

// The object name lets ayarlariUygula, bilgiOku and the layout visibilities find the label with
// findChild.
QLabel* etiket(const QString& ad, const QString& metin, QWidget* parent) {
    auto* l = new QLabel(metin, parent);
    l->setObjectName(ad);
    return l;
}

} // namespace

AramaSayfasi::AramaSayfasi(Database& db, const TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_db(db), m_p(p), m_user(user), m_ui(ui), m_arama(db, user, p, ui), m_ipucu(db, user, p) {
    setObjectName(QStringLiteral("AramaSayfasi"));
    // The TArama callbacks forward to the page's own members at call time, so the main window may
    // set baglantiId, aktifSure and baglantiKontrol after construction; unset members give 0, an
    // empty time and no check.
    m_arama.baglantiId = [this] { return baglantiId ? baglantiId() : qint64(0); };
    m_arama.aktifSure = [this] { return aktifSure ? aktifSure() : QString(); };
    m_arama.baglantiKontrol = [this] {
        if (baglantiKontrol) baglantiKontrol();
    };
    olustur();
    menuOlustur();
    // Layout visibilities and reloaded settings sent to the session are applied to this page as
    // well.
    if (m_user.bildirici) {
        connect(m_user.bildirici, &OturumBildirici::gorunurlukDegisti, this, &AramaSayfasi::kolonGorunurlukleri);
        connect(m_user.bildirici, &OturumBildirici::ayarlarYuklendi, this, &AramaSayfasi::ayarlariUygula);
    }
    // A parent without a layout gets a margin-free vertical one, so the page fills it.
    if (parent) {
        if (!parent->layout()) {
            auto* l = new QVBoxLayout(parent);
            l->setContentsMargins(0, 0, 0, 0);
        }
        parent->layout()->addWidget(this);
    }
    // Runs last because it writes into the model and the panels that olustur created.
    ayarlariUygula();
}

void AramaSayfasi::ayarlariUygula() {
    const QString isk[] = {m_p.IskKolon1, m_p.IskKolon2, m_p.IskKolon3, m_p.IskKolon4, m_p.IskKolon5, m_p.IskKolon6, m_p.IskKolon7};
    // The grid captions and the information panel labels are both refreshed, so a changed discount
    // caption shows in both places.
    for (int i = 0; i < 7; ++i) m_model->setBaslik(QStringLiteral("grdAramaViewIsk") + QString::number(i + 1), isk[i]);
    // i runs from 0 to 6 over the 3 general and 4 row labels, pairing them with IskKolon1..7.
    int i = 0;
    for (const std::span<const BilgiAlani> alanlar : {std::span<const BilgiAlani>(kGenel), std::span<const BilgiAlani>(kSatir)})
        for (const BilgiAlani& b : alanlar)
            if (auto* l = findChild<QLabel*>(u8(b.etiket))) l->setText(isk[i++]);
    const QString durum[] = {m_p.StokDurumCaption, m_p.StokDurumCaption1, m_p.StokDurumCaption2, m_p.StokDurumCaption3};
    m_model->setBaslik(QStringLiteral("grdAramaViewStokDurumu"), durum[0]);
    // The first state column has no number suffix; the others are StokDurumu1..3, captioned by the
    // three further captions.
    for (int d = 1; d < 4; ++d) m_model->setBaslik(QStringLiteral("grdAramaViewStokDurumu") + QString::number(d), durum[d]);
    setKatalogGorunum(m_p.gorunum.KatalogGorunum);
    pnlIskonto->setVisible(m_p.gorunum.FiyatSekmesi);
}

AramaSayfasi::~AramaSayfasi() = default;

void AramaSayfasi::olustur() {
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(4, 4, 4, 4);

    // ---- the filter panel ----
    pnlSearchNew = new QFrame(this);
    pnlSearchNew->setObjectName(QStringLiteral("pnlSearchNew"));
    pnlSearchNew->setFrameShape(QFrame::StyledPanel);
    // Each box with its caption above it; the boxes run on to a second row when the window
    // is too narrow for one, so "Bul" stays on the screen.
    auto* g = new AkisDuzeni(pnlSearchNew);
    g->setContentsMargins(6, 6, 6, 6);
    const auto yerlestir = [&](const QString& baslik, QWidget* w) {
        auto* l = new QLabel(baslik, pnlSearchNew);
        l->setBuddy(w);
        g->addWidget(akisHucresi(pnlSearchNew, {l, w}, {w}));
        return l;
    };
    const auto liste = [this](const char* ad, bool yazilabilir) {
        auto* c = new QComboBox(pnlSearchNew);
        c->setObjectName(u8(ad));
        c->setEditable(yazilabilir);
        if (yazilabilir) c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(10);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        return c;
    };

    edtHizliArama = new QLineEdit(pnlSearchNew);
    edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    edtHizliArama->setMinimumWidth(180);
    edtHizliArama->installEventFilter(this);
    yerlestir(u8("Hızlı Arama"), edtHizliArama);
    // textEdited fires only on user input, not on setText, so the upper-casing does not trigger
    // itself. Turkish rules map i to İ. The cursor position is put back because setText moves the
    // cursor to the end.
    connect(edtHizliArama, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString buyuk = QLocale(QLocale::Turkish).toUpper(t);
        if (buyuk == t) return;
        const int imlec = edtHizliArama->cursorPosition();
        edtHizliArama->setText(buyuk);
        edtHizliArama->setCursorPosition(imlec);
    });

    cmbMarka = liste("cmbMarka", true);
    lblTedarikci = yerlestir(u8("Tedarikçi"), cmbMarka);
    lblTedarikci->setObjectName(QStringLiteral("lblTedarikci"));
    lblTedarikci->setToolTip(u8("Tüm Liste için Tıklayınız"));
    lblTedarikci->setCursor(Qt::PointingHandCursor);
    lblTedarikci->installEventFilter(this);
    cmbAracMarka = liste("cmbAracMarka", false);
    yerlestir(u8("Araç Marka"), cmbAracMarka);
    cmbModel = liste("cmbModel", false);
    yerlestir(u8("Araç Model"), cmbModel);
    cmbDurum = liste("cmbDurum", false);
    // Each state item carries its value as item data. Index -1 leaves nothing selected, so the
    // state is not a criterion until the user chooses one.
    for (const GorselOge& o : StokDurumOgeleri()) cmbDurum->addItem(o.aciklama, o.deger);
    cmbDurum->setCurrentIndex(-1);
    yerlestir(u8("Stok Durumu"), cmbDurum);
    cmbAna = liste("cmbAna", false);
    // The blank item at index 0 lets a category choice be undone; filtreListeleriniYukle appends
    // the categories after it.
    cmbAna->addItem(QStringLiteral(" "), QStringLiteral(" "));
    cmbAna->setCurrentIndex(-1);
    yerlestir(u8("Ürün Ana Kategori"), cmbAna);
    cmbAlt1 = liste("cmbAlt1", false);
    cmbAlt1->addItem(QStringLiteral(" "), QStringLiteral(" "));
    cmbAlt1->setCurrentIndex(-1);
    yerlestir(u8("Ürün Alt Kategori"), cmbAlt1);
    cmbAlt2 = liste("cmbAlt2", false);
    QLabel* lblAlt2 = yerlestir(u8("Alt Ürün Grubu 2"), cmbAlt2);
    // This edition does not use the second sub-group list.
    cmbAlt2->hide();
    lblAlt2->hide();

    chkKmp = new QCheckBox(u8("Kampanya"), pnlSearchNew);
    chkKmp->setObjectName(QStringLiteral("chkKmp"));
    chkYeni = new QCheckBox(u8("Yeni Ürün"), pnlSearchNew);
    chkYeni->setObjectName(QStringLiteral("chkYeni"));
    chkLDYedek = new QCheckBox(pnlSearchNew);
    chkLDYedek->setObjectName(QStringLiteral("chkLDYedek"));
    // The checkbox stays hidden but is still read by kriterler, temizle and the branch-specific
    // parameters.
    chkLDYedek->hide();
    g->addWidget(akisHucresi(pnlSearchNew, {chkKmp, chkYeni}, {chkKmp, chkYeni}));

    const auto gizli = [this](const char* ad) {
        auto* e = new QLineEdit(pnlSearchNew);
        e->setObjectName(u8(ad));
        e->hide();
        return e;
    };
    // These hidden fields carry criteria that code sets for a single search (equivalents,
    // complements, group code) and clears right after it.
    edtMuadil = gizli("edtMuadil");
    edtTamamlayici = gizli("edtTamamlayici");
    edtOrjinalKodu = gizli("edtOrjinalKodu");
    edtGrupKodu = gizli("edtGrupKodu");

    const auto dugme = [this](const char* ad, const QString& metin) {
        auto* b = new QPushButton(metin, pnlSearchNew);
        b->setObjectName(u8(ad));
        b->setAutoDefault(false);
        return b;
    };
    btnBul = dugme("btnBul", QStringLiteral("Bul"));
    // Bul is the only default button; autoDefault is off on the others, so only Bul can become the
    // default.
    btnBul->setDefault(true);
    btnTemizle = dugme("btnTemizle", QStringLiteral("Temizle"));
    btnOnceki = dugme("btnOnceki", QStringLiteral("<"));
    btnOnceki->setToolTip(u8("Önceki Aramalar"));
    btnOnceki->setAccessibleName(u8("Önceki Aramalar"));
    btnGorunum = dugme("btnGorunum", u8("Katalog Görünüm"));
    btnGorunum->setToolTip(u8("Görünüm"));
    btnFirsat = dugme("btnFirsat", u8("FIRSAT ÜRÜNLERİNİ GETİR"));
    btnFirsat->hide();
    auto* pnlDugmeler = new QWidget(pnlSearchNew);
    auto* dugmeler = new QHBoxLayout(pnlDugmeler);
    dugmeler->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {btnOnceki, btnBul, btnTemizle, btnGorunum, btnFirsat}) dugmeler->addWidget(b);
    g->addWidget(pnlDugmeler);
    ana->addWidget(pnlSearchNew);

    // ---- actions ----
    const auto eylem = [this](const char* ad, const QString& metin, const QKeySequence& tus) {
        auto* a = new QAction(metin, this);
        a->setObjectName(u8(ad));
        if (!tus.isEmpty()) a->setShortcut(tus);
        // The shortcuts work only while focus is inside this page, so they do not clash with the
        // keys of other pages.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    actBul = eylem("actBul", QStringLiteral("Bul"), QKeySequence());
    actTemizle = eylem("actTemizle", QStringLiteral("Temizle"), QKeySequence(Qt::Key_F3));
    ackHizliArama = eylem("ackHizliArama", u8("Hızlı Arama"), QKeySequence(Qt::CTRL | Qt::Key_F));
    ackIskonto = eylem("ackIskonto", u8("Ürün Bilgileri"), QKeySequence(Qt::Key_F12));
    connect(actBul, &QAction::triggered, this, &AramaSayfasi::ara);
    connect(actTemizle, &QAction::triggered, this, &AramaSayfasi::temizle);
    connect(ackHizliArama, &QAction::triggered, this, &AramaSayfasi::hizliAramayaGit);
    connect(ackIskonto, &QAction::triggered, this, [this] {
        // F12 toggles the panel and refreshes it, since bilgiOku skips the information text while
        // the panel is hidden.
        pnlIskonto->setVisible(!pnlIskonto->isVisibleTo(this));
        bilgiOku();
    });
    connect(btnBul, &QPushButton::clicked, this, &AramaSayfasi::ara);
    connect(btnTemizle, &QPushButton::clicked, this, &AramaSayfasi::temizle);
    connect(btnOnceki, &QPushButton::clicked, this, &AramaSayfasi::onceki);
    connect(btnGorunum, &QPushButton::clicked, this, &AramaSayfasi::gorunumDegistir);
    connect(btnFirsat, &QPushButton::clicked, this, [this] {
        // Clears the filters, searches once with group code E, then clears that code again, so the
        // next panel search does not carry it.
        temizle();
        edtGrupKodu->setText(QStringLiteral("E"));
        ara();
        edtGrupKodu->clear();
    });
    connect(cmbAracMarka, &QComboBox::currentTextChanged, this, &AramaSayfasi::aracMarkaDegisti);
    connect(cmbAna, &QComboBox::currentIndexChanged, this, &AramaSayfasi::anaGrupDegisti);

    // ---- the result grid ----
    pgcAna = new QTabWidget(this);
    pgcAna->setObjectName(QStringLiteral("pgcAna"));
    tabStokListesi = new QWidget;
    tabStokListesi->setObjectName(QStringLiteral("tabStokListesi"));
    auto* tl = new QVBoxLayout(tabStokListesi);
    tl->setContentsMargins(0, 0, 0, 0);
    grdAramaView = new QTableView(tabStokListesi);
    grdAramaView->setObjectName(QStringLiteral("grdAramaView"));
    grdAramaView->setAccessibleName(u8("Arama sonuçları"));
    m_model = new AramaModeli(m_p, this);
    // The log row of a search gets its number of rows once its result has been read.
    connect(m_model, &GridModeli::okumaBitti, this, [this](int satirSayisi, bool) { m_arama.okumaBitti(satirSayisi); });
    grdAramaView->setModel(m_model);
    grdAramaView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAramaView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAramaView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAramaView->setContextMenuPolicy(Qt::CustomContextMenu);
    grdAramaView->setWordWrap(false);
    grdAramaView->setIconSize(QSize(44, 18));
    grdAramaView->horizontalHeader()->setSectionsMovable(false);
    grdAramaView->horizontalHeader()->setFixedHeight(35);
    grdAramaView->horizontalHeader()->setResizeContentsPrecision(60);
    grdAramaView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdAramaView->verticalHeader()->hide();
    grdAramaView->verticalHeader()->setDefaultSectionSize(24);
    // At least five rows show, however small the screen: the page scrolls before the grid goes.
    grdAramaView->setMinimumHeight(35 + 5 * 24);
    // The delegate paints the icon columns of the grid.
    grdAramaView->setItemDelegate(new IkonTemsilcisi(grdAramaView));
    // The cell tooltips follow the pointer from cell to cell.
    grdAramaView->viewport()->setMouseTracking(true);
    grdAramaView->installEventFilter(this);
    tl->addWidget(grdAramaView);
    pgcAna->addTab(tabStokListesi, u8("Stok Listesi"));
    ana->addWidget(pgcAna, 1);
    // All columns but the purchase and basket history start hidden; the stored layout shows them.
    for (int c = 0; c < m_model->columnCount(); ++c)
        grdAramaView->setColumnHidden(c, m_model->kolonAdi(c) != QLatin1String("grdAramaViewStokIcon"));
    connect(grdAramaView, &QTableView::doubleClicked, this, &AramaSayfasi::satirAc);
    // Tooltips are computed on demand for the cell under the pointer by hucreIpucu.
    m_hucreIpucu = new HucreIpucu(grdAramaView, [this](int satir, int kolon) { return hucreIpucu(satir, kolon); });
    connect(grdAramaView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        // Row changes are ignored while a search loads, and ara calls bilgiOku once at its end.
        // This avoids a product information query for every intermediate row change.
        if (!m_yukleniyor) bilgiOku();
    });

    // ---- the product information panel ----
    pnlIskonto = new QGroupBox(u8("Ürün Bilgileri (F12)"), this);
    pnlIskonto->setObjectName(QStringLiteral("pnlIskonto"));
    auto* pl = new QHBoxLayout(pnlIskonto);
    auto* fiyat = new QGridLayout;
    fiyat->addWidget(etiket(QStringLiteral("lblListeFiyati"), u8("Liste Fiyatı"), pnlIskonto), 0, 0);
    fiyat->addWidget(etiket(QStringLiteral("numListeFiyati"), QString(), pnlIskonto), 1, 0);
    fiyat->addWidget(etiket(QStringLiteral("lblNetMaliyet"), u8("Net Maliyet"), pnlIskonto), 0, 1);
    fiyat->addWidget(etiket(QStringLiteral("numNetMaliyet"), QString(), pnlIskonto), 1, 1);
    fiyat->addWidget(etiket(QStringLiteral("lblKdvNetMaliyet"), u8("Kdvli Net Maliyet"), pnlIskonto), 0, 2);
    fiyat->addWidget(etiket(QStringLiteral("numKdvNetMaliyet"), QString(), pnlIskonto), 1, 2);
    pl->addLayout(fiyat);
    const QString* isk[] = {&m_p.IskKolon1, &m_p.IskKolon2, &m_p.IskKolon3, &m_p.IskKolon4,
                            &m_p.IskKolon5, &m_p.IskKolon6, &m_p.IskKolon7};
    // Builds one box of caption labels over amount labels; ilk is the offset into the caption
    // list, 0 for the general box and 3 for the row box.
    const auto kutu = [this, pl](const char* ad1, const char* ad2, const BilgiAlani* alanlar, int n, int ilk,
                                 const QString* const* basliklar) {
        auto* ust = new QFrame(pnlIskonto);
        ust->setObjectName(u8(ad1));
        auto* alt = new QFrame(pnlIskonto);
        alt->setObjectName(u8(ad2));
        auto* ul = new QHBoxLayout(ust);
        auto* al = new QHBoxLayout(alt);
        ul->setContentsMargins(0, 0, 0, 0);
        al->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < n; ++i) {
            ul->addWidget(etiket(u8(alanlar[i].etiket), *basliklar[ilk + i], ust));
            al->addWidget(etiket(u8(alanlar[i].tutar), QString(), alt));
        }
        auto* v = new QVBoxLayout;
        v->addWidget(ust);
        v->addWidget(alt);
        pl->addLayout(v);
    };
    kutu("pnlGenel1", "pnlGenel2", kGenel, 3, 0, isk);
    kutu("pnlSatir1", "pnlSatir2", kSatir, 4, 3, isk);
    mmBilgi = new QPlainTextEdit(pnlIskonto);
    mmBilgi->setObjectName(QStringLiteral("mmBilgi"));
    mmBilgi->setAccessibleName(u8("Ürün bilgisi"));
    mmBilgi->setReadOnly(true);
    mmBilgi->setMaximumHeight(70);
    pl->addWidget(mmBilgi, 1);
    ana->addWidget(pnlIskonto);
}

void AramaSayfasi::menuOlustur() {
    pmArama = new QMenu(this);
    pmArama->setObjectName(QStringLiteral("pmArama"));
    const auto oge = [this](const char* ad, const char* metin, const QKeySequence& tus = QKeySequence()) {
        return GridMenuOgesi(pmArama, grdAramaView, ad, metin, tus);
    };
    // Several menu items below are shown only when plasiyer() is true for the signed-in user.
    const bool plasiyer = m_user.plasiyer();
    QAction* takip = oge("akipListesineEkle1", "Takip Listesine Ekle");
    connect(takip, &QAction::triggered, this, &AramaSayfasi::takipListesineEkle);
    QAction* alan = oge("AlanAyarlar1", "Alan Ayarları");
    connect(alan, &QAction::triggered, this, [this] {
        // A handler set by the main window replaces the page's own column settings dialog.
        if (alanAyarlari)
            alanAyarlari();
        else
            alanAyarlariAc();
    });
    QAction* resim = oge("mnResimGoster", "Resim Göster", QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(resim, &QAction::triggered, this, [this] {
        // Nothing happens without a current row.
        const int r = grdAramaView->currentIndex().row();
        if (r >= 0)
            Q_EMIT resimIstendi(m_model->metin(r, QStringLiteral("stok_kodu")), m_model->metin(r, QStringLiteral("stok_adi")));
    });
    // Equivalents and complements of the current row, as a double click on their cells.
    const auto hucreAc = [this](const char* kolon) {
        const QModelIndex i = grdAramaView->currentIndex();
        // Looks up the column by name and acts as if its cell in the current row were
        // double-clicked, so satirAc's checks still apply.
        if (i.isValid()) satirAc(m_model->index(i.row(), m_model->kolon(u8(kolon))));
    };
    QAction* muadil = oge("mmMuadilleriniGoster", "Muadillerini Göster", QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(muadil, &QAction::triggered, this, [hucreAc] { hucreAc("grdAramaViewmuadil"); });
    QAction* tamamlayici = oge("mnTamamlayiciUrunleriGoster", "Tamamlayıcı Ürünleri Göster");
    tamamlayici->setVisible(false);
    connect(tamamlayici, &QAction::triggered, this, [hucreAc] { hucreAc("grdAramaViewtamamlayici"); });
    // Shown to sales support by the start-up; writes the grid as it shows.
    QAction* excel = oge("mnItemArama_Excel", "Excel'e Aktar");
    excel->setVisible(false);
    connect(excel, &QAction::triggered, this, [this] {
        // The whole result goes to the sheet; a result that failed to read is not exported.
        m_ui.BeklemeGoster();
        // tumunuOku reads every remaining row before the grid is written; if it returns false,
        // nothing is exported.
        const bool tamam = m_model->tumunuOku();
        m_ui.BeklemeGizle();
        if (tamam) SaveToExcel(grdAramaView, this);
    });
    QAction* cariHareket = oge("mnItemArama_StokHareket", "Cari Bazda Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(cariHareket, &QAction::triggered, this, [this] { stokHareketAc(TStokHareket::Tur::Cari); });
    QAction* tumHareket = oge("mmStokHareket", "Stok Hareket", QKeySequence(Qt::CTRL | Qt::Key_Q));
    tumHareket->setVisible(plasiyer);
    connect(tumHareket, &QAction::triggered, this, [this] { stokHareketAc(TStokHareket::Tur::Tum); });
    QAction* kopyala = oge("mmStokKoduKopyala", "Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(kopyala, &QAction::triggered, this, &AramaSayfasi::hucreKopyala);
    // The open order balances of the focused product over every account, and of the account.
    QAction* stokBakiye = oge("mmSiparisBakiye", "Stok Bazında Sipariş Bakiyelerini Göster");
    stokBakiye->setVisible(plasiyer);
    connect(stokBakiye, &QAction::triggered, this, [this] {
        QString kod, ad;
        if (odaktakiUrun(kod, ad)) Q_EMIT siparisBakiyeIstendi(kod);
    });
    QAction* cariBakiye = oge("mmSiparisBakiyeCari", "Cari Bazında Sipariş Bakiyelerini Göster");
    cariBakiye->setVisible(plasiyer);
    connect(cariBakiye, &QAction::triggered, this, &AramaSayfasi::cariSiparisBakiyeIstendi);
    oge("mnUrunSepetMusteri", "Ürün Sepet Müşteri Listesi")->setVisible(plasiyer);
    connect(grdAramaView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmArama->popup(grdAramaView->viewport()->mapToGlobal(pos)); });
    // Enter on a product adds it to the basket.
    actSepeteEkle = erisilebilirlik::tusEylemi(grdAramaView, "actSepeteEkle", u8("Sepete Ekle"), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(actSepeteEkle, &QAction::triggered, this, [this] {
        if (m_model->rowCount() == 0) return;
        // Without a current row, the first row is added.
        const int r = std::max(0, grdAramaView->currentIndex().row());
        Q_EMIT siparisEkleIstendi(m_model->metin(r, QStringLiteral("stok_kodu")));
    });
    ExcelAktarimiEkle(grdAramaView, pmArama);
}

// ---- filters ----

AramaKriterleri AramaSayfasi::kriterler() const {
    AramaKriterleri k;
    k.hizliArama = edtHizliArama->text();
    k.marka = cmbMarka->currentText();
    k.aracMarka = cmbAracMarka->currentText();
    k.aracModel = cmbModel->currentText();
    k.anaIndex = cmbAna->currentIndex();
    // Item data of these combo boxes is the code; the shown text goes into the criterion test and
    // the log text.
    k.anaDeger = cmbAna->currentData().toString();
    k.anaMetin = cmbAna->currentText();
    k.alt1Index = cmbAlt1->currentIndex();
    k.alt1Deger = cmbAlt1->currentData().toString();
    k.alt1Metin = cmbAlt1->currentText();
    k.alt2Index = cmbAlt2->currentIndex();
    k.alt2Deger = cmbAlt2->currentData().toString();
    k.alt2Metin = cmbAlt2->currentText();
    k.durumIndex = cmbDurum->currentIndex();
    k.kampanya = chkKmp->isChecked();
    k.yeni = chkYeni->isChecked();
    k.ldYedek = chkLDYedek->isChecked();
    k.muadil = edtMuadil->text();
    k.tamamlayici = edtTamamlayici->text();
    k.orjinalKodu = edtOrjinalKodu->text();
    k.grupKodu = edtGrupKodu->text();
    return k;
}

void AramaSayfasi::filtreListeleriniYukle() {
    const auto metinListesi = [](QComboBox* c, const QStringList& ogeler) {
        // Signals are blocked so that clearing and refilling does not run aracMarkaDegisti; the
        // list starts with an empty item and no selection.
        const QSignalBlocker b(c);
        c->clear();
        c->addItem(QString());
        c->addItems(ogeler);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    };
    metinListesi(cmbMarka, m_arama.Markalar());
    metinListesi(cmbAracMarka, m_arama.AracMarkalari());
    const auto ana = m_arama.AnaKategoriler();
    {
        const QSignalBlocker b(cmbAna);
        // Categories are appended after the items already there, and the previous selection is
        // restored without firing anaGrupDegisti.
        const int secim = cmbAna->currentIndex();
        for (const auto& [kod, ad] : ana) cmbAna->addItem(ad, kod);
        cmbAna->setCurrentIndex(secim);
    }
}

void AramaSayfasi::aracMarkaDegisti() {
    const QSignalBlocker b(cmbModel);
    cmbModel->clear();
    cmbModel->setCurrentIndex(-1);
    const QString marka = cmbAracMarka->currentText();
    // With no vehicle make chosen, the model list stays empty.
    if (marka.isEmpty()) return;
    cmbModel->addItems(m_arama.AracModelleri(marka));
    cmbModel->setCurrentIndex(-1);
}

void AramaSayfasi::anaGrupDegisti() {
    // Index -1 has empty text and leaves the sub list as it is; the blank item has text " " and
    // loads sub categories for the pattern " %".
    if (cmbAna->currentText().isEmpty()) return;
    const QSignalBlocker b(cmbAlt1);
    cmbAlt1->clear();
    cmbAlt1->setCurrentIndex(-1);
    for (const auto& [kod, ad] : m_arama.AltKategoriler(cmbAna->currentData().toString())) cmbAlt1->addItem(ad, kod);
    cmbAlt1->setCurrentIndex(-1);
}

// ---- operations ----

void AramaSayfasi::ara() {
    if (!m_arama.yetkiVar()) {
        m_arama.ara(kriterler()); // shows the right message
        return;
    }
    // Re-enables Bul on every way out of this method, including the early return below and
    // exceptions thrown by the database.
    struct Etkinlestir {
        QPushButton* b;
        ~Etkinlestir() { b->setEnabled(true); }
    } etkin{btnBul};
    btnBul->setEnabled(false);
    // When the search tab is not active, the main window is asked to show it; without the callback
    // the page's own visibility decides.
    const bool aktif = aramaSekmesiAktif ? aramaSekmesiAktif() : isVisible();
    if (!aktif) {
        Q_EMIT aramaSekmesiIstendi();
        edtHizliArama->setFocus();
    }
    pgcAna->setCurrentWidget(tabStokListesi);
    // The no-result message and the focus moves happen only when the search tab is active, or when
    // no callback is set.
    const bool mesaj = aramaSekmesiAktif ? aramaSekmesiAktif() : true;
    // A result still being read ends here (its log row gets the rows read).
    m_model->okumayiBirak();
    // The rows one screen of the grid shows.
    const int satirBoyu = std::max(1, grdAramaView->verticalHeader()->defaultSectionSize());
    // A 480-pixel viewport with 24-pixel rows gives 480 / 24 + 1 = 21. A hidden grid gives 0, so
    // TArama reads its full ilkSatir. The max(1) above keeps the division defined.
    m_arama.ekranSatiri = grdAramaView->isVisible() ? grdAramaView->viewport()->height() / satirBoyu + 1 : 0;
    TArama::Sonuc s;
    {
        // m_yukleniyor stays true until this block ends, also on the early return, so row changes
        // caused by the new rows do not read product information.
        const QScopedValueRollback<bool> koru(m_yukleniyor, true);
        s = m_arama.ara(kriterler(), mesaj);
        if (s.durum != TArama::Durum::Tamam) return;
        // The first screen now; the rest as the grid scrolls and while the program is idle.
        m_model->setAkis(s.satirlar, std::move(s.akis));
        // Columns fit their text once, on the first result (the header samples the first rows
        // only); later searches keep the widths the user sees and may have changed, and widths
        // stored by an earlier session are kept from the start.
        if (!s.satirlar.empty() && !grdAramaView->property("genislikAyarli").toBool()) {
            grdAramaView->resizeColumnsToContents();
            // Column 0 is the picture column: 200 pixels wide in the catalogue view, 42 in the
            // list view.
            grdAramaView->setColumnWidth(0, m_arama.katalog ? 200 : 42);
            grdAramaView->setProperty("genislikAyarli", true);
        }
    }
    if (mesaj) {
        if (s.satirlar.empty()) {
            edtHizliArama->setFocus();
        } else {
            grdAramaView->setFocus();
            // Focus goes to the first row's basket history column, the one column shown by
            // default, so Enter can add the product right away.
            grdAramaView->setCurrentIndex(m_model->index(0, m_model->kolon(QStringLiteral("grdAramaViewStokIcon"))));
        }
    }
    bilgiOku();
}

void AramaSayfasi::temizle() {
    for (QLineEdit* e : {edtHizliArama, edtMuadil, edtTamamlayici, edtGrupKodu, edtOrjinalKodu}) e->clear();
    cmbMarka->setCurrentIndex(-1);
    cmbMarka->setEditText(QString());
    cmbAracMarka->setCurrentIndex(-1);
    for (QCheckBox* c : {chkKmp, chkYeni, chkLDYedek}) c->setChecked(false);
    for (QComboBox* c : {cmbModel, cmbAna, cmbDurum, cmbAlt2}) c->setCurrentIndex(-1);
    // cmbAlt1 and cmbModel lose their items; they are loaded again when a category or a vehicle
    // make is chosen.
    cmbAlt1->clear();
    cmbModel->clear();
    m_model->temizle();
    bilgiOku();
    Q_EMIT aramaSekmesiIstendi();
    edtHizliArama->setFocus();
    // The next "<" starts again at the newest history entry.
    m_arama.gecmis().imleciSifirla();
}

void AramaSayfasi::onceki() {
    const AramaGecmisKaydi g = m_arama.gecmis().onceki();
    edtHizliArama->setText(g.hizliArama);
    chkKmp->setChecked(g.kampanya);
    chkYeni->setChecked(g.yeni);
    // findText gives -1 for a brand no longer in the list, which clears the selection; setEditText
    // still puts the brand text into the editable box.
    cmbMarka->setCurrentIndex(cmbMarka->findText(g.marka));
    cmbMarka->setEditText(g.marka);
    // Setting the vehicle make fires aracMarkaDegisti at once and reloads cmbModel, so the model
    // lookup on the next line can find its item.
    cmbAracMarka->setCurrentIndex(cmbAracMarka->findText(g.aracMarka));
    cmbModel->setCurrentIndex(cmbModel->findText(g.aracModel));
    edtGrupKodu->setText(g.grupKodu);
    edtOrjinalKodu->setText(g.orjinalKodu);
    // The stored index is used as it is; category selections are not part of a history entry, so
    // they keep their current values.
    cmbDurum->setCurrentIndex(g.durumIndex);
}

void AramaSayfasi::setKatalogGorunum(bool katalog) {
    m_arama.katalog = katalog;
    m_model->setKatalog(katalog);
    btnGorunum->setText(katalog ? u8("Liste Görünüm") : u8("Katalog Görünüm"));
    btnGorunum->setProperty("tag", katalog ? 1 : 0);
    grdAramaView->setColumnWidth(0, katalog ? 200 : 42);
    // Catalogue rows are 200 pixels high to fit the scaled pictures.
    grdAramaView->verticalHeader()->setDefaultSectionSize(katalog ? 200 : 24);
}

void AramaSayfasi::gorunumDegistir() {
    // Checked before switching, so the view does not change when the search it starts would be
    // refused.
    if (!arama::KriterVar(kriterler())) {
        m_ui.MesajGoster(u8("En az bir kriter seçmelisiniz..."), Ui::Dikkat);
        return;
    }
    setKatalogGorunum(!m_arama.katalog);
    ara();
}

void AramaSayfasi::muadilAra(const QString& muadilKod) {
    // temizle runs first so only the equivalent code filters. The field is cleared after the
    // search, so later panel searches do not carry it; a search with this code is also kept out of
    // the history.
    temizle();
    edtMuadil->setText(muadilKod);
    ara();
    edtMuadil->clear();
}

void AramaSayfasi::tamamlayiciAra(const QString& uyeler) {
    // Same pattern as muadilAra: the complement list filters one search only and is cleared
    // afterwards.
    temizle();
    edtTamamlayici->setText(uyeler);
    ara();
    edtTamamlayici->clear();
}

void AramaSayfasi::musteriDegisti() {
    // With criteria present, the result is rebuilt for the new account; without them, the page is
    // cleared.
    if (arama::KriterVar(kriterler()))
        ara();
    else
        temizle();
}

void AramaSayfasi::hizliAramayaGit() {
    Q_EMIT aramaSekmesiIstendi();
    edtHizliArama->setFocus();
}

void AramaSayfasi::kolonDuzeniUygula(const GridDuzeni& d) {
    kolonGorunurlukleri(d.gorunur);
    m_model->setBaslik(QStringLiteral("grdAramaViewSizinFiat"), d.sizinFiatBaslik);
}

void AramaSayfasi::kolonGorunurlukleri(const QHash<QString, bool>& gorunur) {
    for (auto it = gorunur.cbegin(); it != gorunur.cend(); ++it) {
        // A key that names a grid column toggles that column; any other key is taken as the object
        // name of a control on this page.
        const int c = m_model->kolon(it.key());
        if (c >= 0) {
            grdAramaView->setColumnHidden(c, !it.value());
        } else if (QWidget* w = findChild<QWidget*>(it.key())) {
            w->setVisible(it.value());
        }
    }
}

void AramaSayfasi::kolonDuzeniniYukle() {
    const GridDuzeni d = GetGridValues(m_db, m_user, m_p);
    kolonDuzeniUygula(d);
    // The other pages' columns and controls of the layout (basket, balances...).
    if (m_user.bildirici) Q_EMIT m_user.bildirici->gorunurlukDegisti(d.gorunur);
}

void AramaSayfasi::alanAyarlariAc() {
    TfrmKolonAyar dlg(m_db, m_user, m_p, this);
    // After a save the stored layout is reloaded and applied.
    dlg.kaydedildi = [this] { kolonDuzeniniYukle(); };
    m_ui.DialogAc(dlg);
}

// ---- the grid ----

void AramaSayfasi::satirAc(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int r = index.row();
    const QString kolon = m_model->kolonAdi(index.column());
    const QString stokKodu = m_model->metin(r, QStringLiteral("stok_kodu"));
    if (kolon == QLatin1String("grdAramaViewResim")) {
        // The picture opens only when the row's IMG flag is 1.
        if (m_model->metin(r, QStringLiteral("IMG")) == QLatin1String("1"))
            Q_EMIT resimIstendi(stokKodu, m_model->metin(r, QStringLiteral("stok_adi")));
        return;
    }
    if (kolon == QLatin1String("grdAramaViewmuadil")) {
        // A row without equivalents does nothing. Otherwise MuadilUygulama decides whether the
        // main window shows the group or this page searches for it.
        if (m_model->sayi(r, QStringLiteral("muadil")) <= 0) return;
        const QString grup = m_model->metin(r, QStringLiteral("muadil_kod"));
        if (m_p.MuadilUygulama) {
            Q_EMIT muadilIstendi(grup);
        } else {
            muadilAra(grup);
        }
        return;
    }
    if (kolon == QLatin1String("grdAramaViewtamamlayici")) {
        // Only the value 1 opens the complements.
        if (m_model->sayi(r, QStringLiteral("tamamlayici")) == 1) Q_EMIT tamamlayiciIstendi(stokKodu);
        return;
    }
    // A double click on any other column adds the product to the order.
    Q_EMIT siparisEkleIstendi(stokKodu);
}

void AramaSayfasi::bilgiOku() {
    const int r = grdAramaView->currentIndex().row();
    const auto yaz = [this](const char* ad, const QString& metin) {
        if (auto* l = findChild<QLabel*>(u8(ad))) l->setText(metin);
    };
    const QLocale loc;
    const auto para = [&](const char* alan) {
        // Amounts are locale-formatted with two decimals; without a current row every amount label
        // is emptied.
        return r < 0 ? QString() : QString(loc.toString(m_model->sayi(r, u8(alan)), 'f', 2) + QStringLiteral(" TL"));
    };
    yaz("numListeFiyati", para("liste_fiat"));
    yaz("numNetMaliyet", para("netmaliyet"));
    yaz("numKdvNetMaliyet", para("KDVNETMALIYET"));
    for (const std::span<const BilgiAlani> alanlar : {std::span<const BilgiAlani>(kGenel), std::span<const BilgiAlani>(kSatir)})
        for (const BilgiAlani& b : alanlar)
            yaz(b.tutar, r < 0 ? QString() : loc.toString(m_model->sayi(r, u8(b.alan)), 'f', 2));
    // The information text needs a query, so it is read only while the panel is showing and a row
    // is current.
    if (!pnlIskonto->isVisibleTo(this) || r < 0) {
        mmBilgi->clear();
        return;
    }
    mmBilgi->setPlainText(m_arama.StokBilgisi(m_model->metin(r, QStringLiteral("STOK_KODU"))));
}

bool AramaSayfasi::odaktakiUrun(QString& stokKodu, QString& stokAdi) const {
    // Nothing without an open result with rows.
    if (!m_model->acik() || m_model->rowCount() == 0) return false;
    // Without a current row, the first row stands in.
    const int r = std::max(0, grdAramaView->currentIndex().row());
    stokKodu = m_model->metin(r, QStringLiteral("STOK_KODU"));
    stokAdi = m_model->metin(r, QStringLiteral("STOK_ADI"));
    return true;
}

void AramaSayfasi::stokHareketAc(TStokHareket::Tur tur) {
    QString kod, ad;
    if (odaktakiUrun(kod, ad)) StokHareketGoster(m_db, m_user, m_p, m_ui, tur, kod, ad, this);
}

void AramaSayfasi::takipListesineEkle() {
    QString kod, ad;
    if (!odaktakiUrun(kod, ad)) return;
    TTakipListesi takip(m_db, m_user, m_ui);
    TfrmTakipListesiEkle dlg(takip, kod, ad, this);
    m_ui.DialogAc(dlg);
}

void AramaSayfasi::hucreKopyala() {
    const QModelIndex i = grdAramaView->currentIndex();
    if (!i.isValid()) return;
    // Copies the value the model gives for HamDegerRole, not the display text.
    QApplication::clipboard()->setText(i.data(AramaModeli::HamDegerRole).toString());
}

QString AramaSayfasi::hucreIpucu(int satir, int kolon) {
    if (satir < 0 || satir >= m_model->rowCount()) return QString();
    const QString ad = m_model->kolonAdi(kolon);
    const QString alan = m_model->kolonlar().value(kolon).alan;
    const QString stokKodu = m_model->metin(satir, QStringLiteral("stok_kodu"));
    const int deger = int(m_model->sayi(satir, alan));
    static const QStringList durumlar = {QStringLiteral("grdAramaViewStokDurumu"), QStringLiteral("grdAramaViewStokDurumu1"),
                                         QStringLiteral("grdAramaViewStokDurumu2"), QStringLiteral("grdAramaViewStokDurumu3")};
    // The four state columns pass their position 0..3 to durumIpucu.
    if (const qsizetype d = durumlar.indexOf(ad); d >= 0)
        return m_ipucu.durumIpucu(int(d), m_model->metin(satir, alan), stokKodu, true);
    if (ad == QLatin1String("grdAramaViewStokIcon")) return m_ipucu.gecmisIpucu(m_model->metin(satir, alan), stokKodu);
    if (ad == QLatin1String("grdAramaViewmuadil")) return stokipucu::MuadilIpucu(deger, m_p.MuadilVarYok);
    if (ad == QLatin1String("grdAramaViewtamamlayici")) return stokipucu::TamamlayiciIpucu(deger);
    if (ad == QLatin1String("grdAramaViewKampanya")) return stokipucu::KampanyaIpucu(deger);
    if (ad == QLatin1String("grdAramaViewFabrikaStok")) return m_ipucu.fabrikaIpucu(deger, stokKodu, true);
    if (ad == QLatin1String("grdAramaViewStokNot")) return m_ipucu.notIpucu(deger, stokKodu);
    if (ad == QLatin1String("grdAramaViewListeFiyati")) {
        std::array<double, 7> oranlar{};
        const char* adlar[] = {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"};
        for (size_t i = 0; i < oranlar.size(); ++i) oranlar[i] = m_model->sayi(satir, u8(adlar[i]));
        return stokipucu::ListeFiyatIpucu(oranlar, m_model->sayi(satir, QStringLiteral("netmaliyet")),
                                          m_model->sayi(satir, QStringLiteral("KDVNETMALIYET")));
    }
    if (ad == QLatin1String("grdAramaViewSizinFiat")) {
        // The value of the column placed just before it in the grid.
        const int onceki = grdAramaView->horizontalHeader()->logicalIndex(grdAramaView->horizontalHeader()->visualIndex(kolon) - 1);
        if (onceki < 0) return QString();
        return stokipucu::FiyatBicimle(m_model->sayi(satir, m_model->kolonlar().value(onceki).alan));
    }
    return QString();
}

bool AramaSayfasi::eventFilter(QObject* o, QEvent* e) {
    if (o == lblTedarikci && e->type() == QEvent::MouseButtonRelease) {
        // A click on the supplier caption asks for the full supplier list, and the event is
        // consumed.
        Q_EMIT tedarikciListesiIstendi();
        return true;
    }
    // Enter that reaches the grid itself (not through the window's shortcuts) does the same.
    if (o == grdAramaView && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // With no rows, Enter falls through to the grid's normal key handling.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && m_model->rowCount() > 0) {
            actSepeteEkle->trigger();
            return true;
        }
    }
    if (o == edtHizliArama && e->type() == QEvent::MouseButtonDblClick) {
        // Deferred with a zero timer, so the line edit's own double-click word selection runs
        // first and selectAll takes effect after it.
        QTimer::singleShot(0, edtHizliArama, &QLineEdit::selectAll);
    }
    return QWidget::eventFilter(o, e);
}

void AramaSayfasi::keyPressEvent(QKeyEvent* e) {
    // Enter anywhere on the page except the grid starts a search; on the grid, Enter goes to the
    // basket action instead.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !grdAramaView->hasFocus()) {
        ara();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void AramaSayfasi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Each time the page is shown, focus returns to the quick search field.
    edtHizliArama->setFocus();
}
