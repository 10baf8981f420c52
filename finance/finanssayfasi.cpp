/*
 * Builds the finance page: a tab widget whose six tabs are account movements, ageing, pending
 * documents, BA/BS, bank accounts and earned points, each with a read-only grid backed by a
 * ResultSetModel. Data comes from the TCariHareket and TYaslandirma members. BA/BS, bank accounts
 * and ageing load when their tab becomes current through sayfaGosterildi. Movements, documents and
 * points load on their buttons, and showing the movements tab may first run IslemSorgu. The
 * session's visibility signal shows or hides tabs, the monthly-debt panel and two endorsement
 * columns by object name, so the object names set here are the keys that signal uses.
 */
#include "finance/finanssayfasi.h"

#include "core/properties.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "finance/babssayfasi.h"
#include "finance/faturadetay.h"
#include "finance/islemsorgu.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pattern for the amount columns and the amount boxes of this page.
const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");

// Builds a read-only grid with single-row selection. The model is created with the grid as parent
// and returned through the reference. Sorting and column moving are off, so column indexes stay
// those of the column list. Rows are the font height plus 6 pixels.
QTableView* yeniGrid(const QString& ad, ResultSetModel*& model, const QList<ResultSetModel::Kolon>& kolonlar, QWidget* parent) {
    auto* g = new QTableView(parent);
    g->setObjectName(ad);
    model = new ResultSetModel(g);
    model->setKolonlar(kolonlar);
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSortingEnabled(false);
    g->horizontalHeader()->setSectionsMovable(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->verticalHeader()->hide();
    ExcelAktarimiEkle(g);
    return g;
}

// A read-only amount box in a group of its own.
QLineEdit* tutarKutusu(const QString& ad, const QString& baslik, QGroupBox*& grup, QWidget* parent) {
    // The group box is returned through the reference so the caller can place it and, for the
    // balance, retitle it later. The box starts at 0,00.
    grup = new QGroupBox(baslik, parent);
    auto* l = new QVBoxLayout(grup);
    l->setContentsMargins(4, 2, 4, 4);
    auto* e = new QLineEdit(grup);
    e->setObjectName(ad);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setText(QStringLiteral("0,00"));
    l->addWidget(e);
    return e;
}

QString tutarMetni(double v) { return SayiBicimle(v, kTutarBicimi); }

} // namespace

// Nine columns with object-style keys used by the footer and visibility code. The last, Kirmizimi,
// carries each row's red flag, and the page hides it as column 8.
YaslandirmaModeli::YaslandirmaModeli(QObject* parent) : ResultSetModel(parent) {
    const QString tutar = kTutarBicimi;
    setKolonlar({{QStringLiteral("tarih"), QStringLiteral("Tarih"), {}, QStringLiteral("grdYaslandirmaHesapViewtarih")},
                 {QStringLiteral("fisno"), QStringLiteral("Fiş No"), {}, QStringLiteral("grdYaslandirmaHesapViewfisno")},
                 {QStringLiteral("aciklama"), QStringLiteral("Açıklama"), {}, QStringLiteral("grdYaslandirmaHesapViewaciklama")},
                 {QStringLiteral("vade"), QStringLiteral("Vade Tarihi"), {}, QStringLiteral("grdYaslandirmaHesapViewvade")},
                 {QStringLiteral("tutar"), QStringLiteral("Tutar"), tutar, QStringLiteral("grdYaslandirmaHesapViewtutar")},
                 {QStringLiteral("gun"), QStringLiteral("Gün"), {}, QStringLiteral("grdYaslandirmaHesapViewgun")},
                 {QStringLiteral("TOPLAM"), QStringLiteral("Bakiye"), tutar, QStringLiteral("grdYaslandirmaHesapViewTOPLAM")},
                 {QStringLiteral("ORTALAMA"), QStringLiteral("Ortalama"), tutar, QStringLiteral("grdYaslandirmaHesapViewORTALAMA")},
                 {QStringLiteral("Kirmizimi"), QStringLiteral("Kirmizimi"), {}, QStringLiteral("grdYaslandirmaHesapViewKirmizimi")}});
}

// A row with a missing or false Kirmizimi value is not red.
bool YaslandirmaModeli::kirmizi(int satir) const { return deger(satir, QStringLiteral("Kirmizimi")).toBool(); }

QVariant YaslandirmaModeli::hucreVerisi(int satir, int kolon, int role) const {
    // Every cell of a red row is drawn with StyleVade.
    if (role == Qt::BackgroundRole) return kirmizi(satir) ? QVariant(QColor(255, 119, 119)) : QVariant();
    // Columns 0 to 7 that have a display pattern (tutar, TOPLAM and ORTALAMA, at 4, 6 and 7) are
    // right-aligned. The background role never reaches the base model, and the other roles fall
    // through to it.
    if (role == Qt::TextAlignmentRole && kolon <= 7) {
        const QString bicim = kolonlar().at(kolon).bicim;
        if (!bicim.isEmpty()) return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return ResultSetModel::hucreVerisi(satir, kolon, role);
}

// Both helper members get the same database, user, settings and interface objects as the page.
FinansSayfasi::FinansSayfasi(Database& db, const TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_db(db), m_p(p), m_user(user), m_ui(ui), m_cari(db, user, p, ui), m_yaslandirma(db, user, p, ui) {
    setObjectName(QStringLiteral("FinansSayfasi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    pgcFinans = new QTabWidget(this);
    pgcFinans->setObjectName(QStringLiteral("pgcFinans"));
    l->addWidget(pgcFinans);

    // Tabs are added in a fixed order; ac and gorunurlukUygula find them by object name, not by
    // index.
    pgcFinans->addTab(cariHareketSayfasi(), QStringLiteral("Cari Hareket"));

    QWidget* yaslandirma = yaslandirmaSayfasi();
    pgcFinans->addTab(yaslandirma, QStringLiteral("Yaşlandırma Hesaplama"));
    // The ageing tab starts hidden until ozelYaslandirma or the visibility signal shows it.
    pgcFinans->setTabVisible(pgcFinans->indexOf(yaslandirma), false);

    // Filled by gridSayfasi through the out-parameters, because this tab has a button name and
    // asks for a footer.
    GridAltBilgi* evrakAlt = nullptr;
    QPushButton* btnEvrakGetir = nullptr;
    pgcFinans->addTab(gridSayfasi(QStringLiteral("tabEvrakListesi"), QStringLiteral("btnEvrakGetir"), QStringLiteral("grdEvrakView"),
                                  grdEvrakView, m_evrakModel,
                                  {{QStringLiteral("EVRAK_TIPI"), QStringLiteral("Evrak Tipi"), {}, QStringLiteral("grdEvrakViewEvrakTipi")},
                                   {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), {}, QStringLiteral("grdEvrakViewEvrakNo")},
                                   {QStringLiteral("VADETARIH"), QStringLiteral("Vade Tarihi"), {}, QStringLiteral("grdEvrakViewVadeTarih")},
                                   {QStringLiteral("ASIL_BORCLU"), QStringLiteral("Asıl Borçlu"), {}, QStringLiteral("grdEvrakViewAsilBorclu")},
                                   {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), kTutarBicimi, QStringLiteral("grdEvrakViewTutar")},
                                   {QStringLiteral("EVRAK_BILGI"), QStringLiteral("Bankası / Düzenlendiği Yer"), {},
                                    QStringLiteral("grdEvrakViewEvrakBilgi")},
                                   {QStringLiteral("CIRO_TARIH"), QStringLiteral("Ciro Tarihi"), {}, QStringLiteral("grdEvrakViewCiroTarih")},
                                   {QStringLiteral("CIRO_ISIM"), QStringLiteral("Ciro Edilen"), {}, QStringLiteral("grdEvrakViewCiroAdi")},
                                   {QStringLiteral("SERINO"), QStringLiteral("Seri No"), {}, QStringLiteral("grdEvrakViewSeriNo")}},
                                  &evrakAlt, &btnEvrakGetir),
                      QStringLiteral("Beklemedeki Evrak Listesi"));
    // Footer sum of the amount column, referred to by its column key.
    evrakAlt->ekle(QStringLiteral("grdEvrakViewTutar"), GridAltBilgi::Toplam, QStringLiteral("###,##0.00"));
    // The endorsement columns are hidden unless the visibility of the session shows them.
    for (const char* k : {"grdEvrakViewCiroTarih", "grdEvrakViewCiroAdi"})
        grdEvrakView->setColumnHidden(m_evrakModel->kolon(u8(k)), true);
    connect(btnEvrakGetir, &QPushButton::clicked, this, &FinansSayfasi::evrakGetir);

    // BA/BS and bank accounts have no button name and no footer, so both out-parameters are null.
    pgcFinans->addTab(gridSayfasi(QStringLiteral("tabBABS"), QString(), QStringLiteral("grdBABSView"), grdBABSView, m_babsModel,
                                  BABSKolonlari(), nullptr, nullptr),
                      QStringLiteral("BA / BS"));
    pgcFinans->addTab(gridSayfasi(QStringLiteral("tabBankaHesaplari"), QString(), QStringLiteral("grdBankaView"), grdBankaView,
                                  m_bankaModel,
                                  {{QStringLiteral("banka_adi"), QStringLiteral("Banka Adı"), {}, {}},
                                   {QStringLiteral("subesi"), QStringLiteral("Şubesi"), {}, {}},
                                   {QStringLiteral("hesap_no"), QStringLiteral("Hesap No"), {}, {}},
                                   {QStringLiteral("iban_no"), QStringLiteral("IBAN No"), {}, {}},
                                   {QStringLiteral("aciklama"), QStringLiteral("Açıklama"), {}, {}}},
                                  nullptr, nullptr),
                      QStringLiteral("Banka Hesapları"));

    GridAltBilgi* puanAlt = nullptr;
    QPushButton* btnPuan = nullptr;
    pgcFinans->addTab(gridSayfasi(QStringLiteral("tabPuan"), QStringLiteral("BtnPuan"), QStringLiteral("grdPuanView"), grdPuanView,
                                  m_puanModel,
                                  {{QStringLiteral("TARIH"), QStringLiteral("Tarih"), {}, {}},
                                   {QStringLiteral("BELGE_NO"), QStringLiteral("Belge No"), {}, {}},
                                   {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}, {}},
                                   {QStringLiteral("PUAN"), QStringLiteral("Puan"), {}, {}}},
                                  &puanAlt, &btnPuan),
                      QStringLiteral("Kazanılan Puanlar"));
    puanAlt->ekle(QStringLiteral("PUAN"), GridAltBilgi::Toplam, QStringLiteral("###,##0.00"), QStringLiteral("Toplam"));
    // The points tab is the last one added at this point, so count() - 1 is its index; it starts
    // hidden.
    pgcFinans->setTabVisible(pgcFinans->count() - 1, false);
    connect(btnPuan, &QPushButton::clicked, this, &FinansSayfasi::puanGetir);

    // Every tab change goes through sayfaGosterildi, which decides by the tab's object name what
    // to load.
    connect(pgcFinans, &QTabWidget::currentChanged, this, &FinansSayfasi::sayfaGosterildi);
    // Visibility changes are followed only when the session has a notifier.
    if (m_user.bildirici)
        connect(m_user.bildirici, &OturumBildirici::gorunurlukDegisti, this, &FinansSayfasi::gorunurlukUygula);
}

FinansSayfasi::~FinansSayfasi() = default;

QWidget* FinansSayfasi::cariHareketSayfasi() {
    auto* sayfa = new QWidget(pgcFinans);
    sayfa->setObjectName(QStringLiteral("tabCariHareket"));
    auto* l = new QVBoxLayout(sayfa);

    auto* ust = new QHBoxLayout;
    QGroupBox* grpBorc = nullptr;
    QGroupBox* grpAlacak = nullptr;
    numBorcToplami = tutarKutusu(QStringLiteral("numBorcToplami"), QStringLiteral("Borç Toplamı"), grpBorc, sayfa);
    numAlacakToplami = tutarKutusu(QStringLiteral("numAlacakToplami"), QStringLiteral("Alacak Toplamı"), grpAlacak, sayfa);
    // grpBakiye is kept as a member because cariHesapGetir retitles it.
    numBakiye = tutarKutusu(QStringLiteral("numBakiye"), QStringLiteral("Borç Bakiye"), grpBakiye, sayfa);
    grpBakiye->setObjectName(QStringLiteral("grpBakiye"));
    for (QGroupBox* g : {grpBorc, grpAlacak, grpBakiye}) ust->addWidget(g);
    const auto dugme = [&](const char* ad, const char* baslik) {
        auto* b = new QPushButton(u8(baslik), sayfa);
        b->setObjectName(u8(ad));
        ust->addWidget(b);
        return b;
    };
    connect(dugme("btnCariHesap", "Cari Hesap Getir"), &QPushButton::clicked, this, &FinansSayfasi::cariHesapGetir);
    QPushButton* btnYaslandirma = dugme("btnYaslandirma", "Yaşlandırma Hesapla");
    // Both report buttons read the session's account code when clicked, not when the page is
    // built.
    connect(btnYaslandirma, &QPushButton::clicked, this, [this] { YaslandirmaRaporu(m_user.CariKodu); });
    connect(dugme("btnOncekiSene", "Önceki Sene "), &QPushButton::clicked, this, &FinansSayfasi::oncekiSene);
    connect(dugme("btnCariPrint", "Cari Hesap Yazdır"), &QPushButton::clicked, this,
            [this] { CariHesapDokumu(m_user.CariKodu); });
    ust->addStretch(1);
    l->addLayout(ust);

    auto* orta = new QHBoxLayout;
    QList<ResultSetModel::Kolon> kolonlar;
    for (const carihareket::KolonTanim& k : carihareket::kKolonlar) {
        // A column gets the amount pattern only when its field is BORC, ALACAK or BAKIYE.
        const bool tutar = QByteArrayView(k.alan) == "BORC" || QByteArrayView(k.alan) == "ALACAK" || QByteArrayView(k.alan) == "BAKIYE";
        kolonlar.push_back({u8(k.alan), u8(k.baslik), tutar ? kTutarBicimi : QString(), u8(k.ad)});
    }
    grdCarihareketView = yeniGrid(QStringLiteral("grdCarihareketView"), m_hareketModel, kolonlar, sayfa);
    grdCarihareketView->setAccessibleName(QStringLiteral("Cari hareketleri"));
    // The carihareket enum values are used as column indexes, so they must match the order of
    // kKolonlar.
    for (int k : {int(carihareket::KargomNerede), int(carihareket::UUID), int(carihareket::TIP), int(carihareket::KARGOHTML)})
        grdCarihareketView->setColumnHidden(k, true);
    connect(grdCarihareketView, &QTableView::doubleClicked, this, &FinansSayfasi::hareketCiftTiklandi);
    orta->addWidget(grdCarihareketView, 1);

    pnlAylikCari = new QWidget(sayfa);
    pnlAylikCari->setObjectName(QStringLiteral("pnlAylikCari"));
    auto* al = new QVBoxLayout(pnlAylikCari);
    al->setContentsMargins(0, 0, 0, 0);
    grdAylikBorcView = yeniGrid(QStringLiteral("grdAylikBorcView"), m_aylikModel,
                                {{QStringLiteral("SURE"), QStringLiteral("Tarih Aralığı"), {}, {}},
                                 {QStringLiteral("BORCT"), QStringLiteral("Borç"), kTutarBicimi, {}}},
                                pnlAylikCari);
    grdAylikBorcView->setAccessibleName(QStringLiteral("Aylık borç"));
    al->addWidget(grdAylikBorcView);
    pnlAylikCari->setMaximumWidth(320);
    // The setting decides the starting visibility, and the visibility signal can change it later.
    pnlAylikCari->setVisible(m_p.AylikBorcGoster);
    orta->addWidget(pnlAylikCari);
    l->addLayout(orta, 1);

    // The export popup, also on the monthly-debt grid: it exports the movements.
    auto* pp = new QMenu(sayfa);
    pp->setObjectName(QStringLiteral("ppCariHareket"));
    QAction* mm = pp->addAction(QStringLiteral("Excel'e Aktar"));
    mm->setObjectName(QStringLiteral("mmCariHareket"));
    connect(mm, &QAction::triggered, this, [this] { SaveToExcel(grdCarihareketView, this); });
    // Both grids share one menu, and each maps its own viewport position to screen coordinates.
    for (QTableView* g : {grdCarihareketView, grdAylikBorcView}) {
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [g, pp](const QPoint& at) { pp->popup(g->viewport()->mapToGlobal(at)); });
        ExcelAktarimiEkle(g, pp);
    }
    return sayfa;
}

QWidget* FinansSayfasi::yaslandirmaSayfasi() {
    auto* sayfa = new QWidget(pgcFinans);
    sayfa->setObjectName(QStringLiteral("tabYaslandirma"));
    auto* l = new QVBoxLayout(sayfa);
    auto* pnl = new QGroupBox(sayfa);
    pnl->setObjectName(QStringLiteral("pnlYaslandirma"));
    auto* pl = new QGridLayout(pnl);
    auto* baslik = new QLabel(QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE RENKLENDİRİLMİŞTİR."), pnl);
    QFont f = baslik->font();
    f.setBold(true);
    baslik->setFont(f);
    pl->addWidget(baslik, 0, 0, 1, 6);
    // A labeled field of the ageing panel, with an optional second box on the same line.
    struct Kutu {
        const char* etiket;
        const char* ad;
        const char* ikinci; // a second box on the same line
    };
    const Kutu kutular[] = {{"Kod:", "edtYCariKod", nullptr},         {"Ünvanı :", "edtYCariisim", nullptr},
                            {"Adres :", "edtYAdres", nullptr},        {"İl / İlçe", "edtYIL", "edtYIlce"},
                            {"Telefon :", "edtYTel", nullptr},        {"MKÖ:", "edtYKull6s", nullptr},
                            {"OPS:", "edtYKull2S", nullptr},          {"SCL:", "edtYKull3S", nullptr},
                            {"NOT:", "edtYKull4S", nullptr},          {"Toplam Gecikme Günü", "edtYGun", nullptr},
                            {"Kabuledilebilir Gecikme Günü :", "edtYOdemeGun", nullptr},
                            {"Vade Kontrol  :", "edtYKull8S", "edtYKull8N"}};
    int i = 0;
    for (const Kutu& k : kutular) {
        // Two entries per grid row below the heading in row 0. Entry i uses row 1 + i / 2 and
        // starts at column (i % 2) * 3. For example i = 3 (İl / İlçe) gives row 2, label column 3
        // and boxes in columns 4 and 5. A single box spans two columns.
        const int satir = 1 + i / 2, sutun = (i % 2) * 3;
        pl->addWidget(new QLabel(u8(k.etiket), pnl), satir, sutun);
        const auto kutu = [&](const char* ad) {
            auto* e = new QLineEdit(pnl);
            e->setObjectName(u8(ad));
            e->setReadOnly(true);
            return e;
        };
        // Boxes are filled later by YaslandirmaRaporu2, which finds them by these object names.
        pl->addWidget(kutu(k.ad), satir, sutun + 1, 1, k.ikinci ? 1 : 2);
        if (k.ikinci) pl->addWidget(kutu(k.ikinci), satir, sutun + 2);
        ++i;
    }
    l->addWidget(pnl);

    // Built without yeniGrid because it uses the ageing model, which colors red rows.
    grdYaslandirmaHesapView = new QTableView(sayfa);
    grdYaslandirmaHesapView->setObjectName(QStringLiteral("grdYaslandirmaHesapView"));
    grdYaslandirmaHesapView->setAccessibleName(QStringLiteral("Yaşlandırma"));
    m_yaslandirmaModel = new YaslandirmaModeli(grdYaslandirmaHesapView);
    grdYaslandirmaHesapView->setModel(m_yaslandirmaModel);
    grdYaslandirmaHesapView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdYaslandirmaHesapView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdYaslandirmaHesapView->verticalHeader()->hide();
    ExcelAktarimiEkle(grdYaslandirmaHesapView);
    // The selected row is drawn white (GridSecim), so that a red row stays readable.
    QPalette secim = grdYaslandirmaHesapView->palette();
    secim.setColor(QPalette::Highlight, Qt::white);
    secim.setColor(QPalette::HighlightedText, Qt::black);
    grdYaslandirmaHesapView->setPalette(secim);
    // Widths for the eight visible columns; column 8 is the hidden red flag.
    const int genislikler[] = {80, 120, 400, 80, 120, 60, 120, 60};
    for (int k = 0; k < 8; ++k) grdYaslandirmaHesapView->setColumnWidth(k, genislikler[k]);
    grdYaslandirmaHesapView->setColumnHidden(8, true);
    l->addWidget(grdYaslandirmaHesapView, 1);
    // Footer sum of the amount column, keyed by its column key.
    auto* alt = new GridAltBilgi(grdYaslandirmaHesapView, sayfa);
    alt->setObjectName(QStringLiteral("grdYaslandirmaHesapViewAlt"));
    alt->ekle(QStringLiteral("grdYaslandirmaHesapViewtutar"), GridAltBilgi::Toplam, QStringLiteral("#,###.##"));
    l->addWidget(alt);
    return sayfa;
}

// Adds a Getir button only when dugmeAdi is not empty, and returns it through dugme when that is
// given. A footer is added only when altBilgi is not null, named after the grid plus Alt. Grid and
// model come back through the references.
QWidget* FinansSayfasi::gridSayfasi(const QString& sayfaAdi, const QString& dugmeAdi, const QString& gridAdi, QTableView*& grid,
                                    ResultSetModel*& model, const QList<ResultSetModel::Kolon>& kolonlar,
                                    GridAltBilgi** altBilgi, QPushButton** dugme) {
    auto* sayfa = new QWidget(pgcFinans);
    sayfa->setObjectName(sayfaAdi);
    auto* l = new QVBoxLayout(sayfa);
    if (!dugmeAdi.isEmpty()) {
        auto* ust = new QHBoxLayout;
        auto* b = new QPushButton(QStringLiteral("Getir"), sayfa);
        b->setObjectName(dugmeAdi);
        ust->addWidget(b);
        ust->addStretch(1);
        l->addLayout(ust);
        if (dugme) *dugme = b;
    }
    grid = yeniGrid(gridAdi, model, kolonlar, sayfa);
    // The name a screen reader reads for the list.
    static const QHash<QString, QString> kListeAdlari{{QStringLiteral("grdEvrakView"), QStringLiteral("Beklemedeki evraklar")},
                                                      {QStringLiteral("grdBABSView"), QStringLiteral("BA / BS")},
                                                      {QStringLiteral("grdBankaView"), QStringLiteral("Banka hesapları")},
                                                      {QStringLiteral("grdPuanView"), QStringLiteral("Kazanılan puanlar")}};
    // Grids without an entry in the table use their object name as the accessible name.
    grid->setAccessibleName(kListeAdlari.value(gridAdi, gridAdi));
    l->addWidget(grid, 1);
    if (altBilgi) {
        *altBilgi = new GridAltBilgi(grid, sayfa);
        (*altBilgi)->setObjectName(gridAdi + QStringLiteral("Alt"));
        l->addWidget(*altBilgi);
    }
    return sayfa;
}

// ---- operations ----

void FinansSayfasi::ac() {
    // No page first, so that the page shown next raises its "shown" event again.
    {
        // Signals are blocked so the reset emits no currentChanged.
        const QSignalBlocker b(pgcFinans);
        pgcFinans->setCurrentIndex(-1);
    }
    // Resets the once-per-visit flag so sifreSor asks again on this visit.
    m_sifreKapisi = 0;
    QWidget* hareket = pgcFinans->findChild<QWidget*>(QStringLiteral("tabCariHareket"));
    QWidget* banka = pgcFinans->findChild<QWidget*>(QStringLiteral("tabBankaHesaplari"));
    // Opens on movements when that tab is visible, otherwise on bank accounts.
    QWidget* hedef = sayfaGorunur(QStringLiteral("tabCariHareket")) ? hareket : banka;
    // If the target is still current, setCurrentWidget would emit nothing, so the handler is
    // called directly.
    if (pgcFinans->currentWidget() == hedef) sayfaGosterildi(pgcFinans->indexOf(hedef));
    else pgcFinans->setCurrentWidget(hedef);
}

// Leaving the page closes the gate again, so the next visit asks again.
void FinansSayfasi::gizlendi() { m_sifreKapisi = 0; }

void FinansSayfasi::sayfaGosterildi(int index) {
    QWidget* w = pgcFinans->widget(index);
    // Ignores an index without a widget and acts only while the page is visible in its window, so
    // tab changes during construction or while hidden load nothing.
    if (!w || !isVisibleTo(window())) return;
    const QString ad = w->objectName();
    if (ad == QLatin1String("tabCariHareket")) sifreSor();
    else if (ad == QLatin1String("tabBABS"))
        m_babsModel->setSonuc(m_cari.BABS());
    else if (ad == QLatin1String("tabBankaHesaplari")) m_bankaModel->setSonuc(m_cari.BankaBilgileri());
    else if (ad == QLatin1String("tabYaslandirma")) YaslandirmaRaporu2(m_user.CariKodu);
}

void FinansSayfasi::sifreSor() {
    // Customers only, once per visit, when the setting asks for it.
    if (m_user.Plasiyermi != QLatin1String("H") || !m_p.IsHesapPassword || m_sifreKapisi == 1) return;
    // On success the gate opens. On failure the aramaSayfasinaDon callback, when set, leaves the
    // page.
    if (IslemSorgu(m_cari, m_user, m_ui, this)) {
        m_sifreKapisi = 1;
        return;
    }
    if (aramaSayfasinaDon) aramaSayfasinaDon();
}

void FinansSayfasi::cariHesapGetir() {
    m_ui.BeklemeGoster();
    // Its destructor hides the wait indicator on every exit from the function, including an
    // exception.
    struct Gizle {
        Ui& ui;
        ~Gizle() { ui.BeklemeGizle(); }
    } gizle{m_ui};
    TCariHareket::Hesap h = m_cari.CariHesapGetir();
    // The movements are kept for the double-click handler, which looks rows up by index.
    m_hareketler = h.hareketler;
    m_hareketModel->setSonuc(h.hareketler);
    // With no movements all three totals show zero.
    if (h.hareketler.empty()) {
        numBorcToplami->setText(tutarMetni(0));
        numAlacakToplami->setText(tutarMetni(0));
        numBakiye->setText(tutarMetni(0));
    } else {
        // Selects the first cell of the last row. Totals and the balance title change only when no
        // output error is reported; otherwise the previous values stay.
        grdCarihareketView->setCurrentIndex(m_hareketModel->index(m_hareketModel->rowCount() - 1, 0));
        if (!h.ciktiHatasi) {
            numBorcToplami->setText(tutarMetni(h.borc));
            numAlacakToplami->setText(tutarMetni(h.alacak));
            numBakiye->setText(tutarMetni(h.bakiye));
            grpBakiye->setTitle(h.bakiyeBasligi);
        }
    }
    // The monthly grid changes only when the result carries monthly debt.
    if (h.aylikBorc) m_aylikModel->setSonuc(*h.aylikBorc);
}

// Clears movements and totals; the monthly grid and the balance title keep their contents.
void FinansSayfasi::temizle() {
    m_hareketler = ResultSet();
    m_hareketModel->temizle();
    for (QLineEdit* e : {numBorcToplami, numAlacakToplami, numBakiye}) e->setText(tutarMetni(0));
}

void FinansSayfasi::CariHesapDokumu(const QString& cariKod) {
    // A report opens only when TCariHareket returns data.
    if (const std::optional<RaporVerisi> v = m_cari.CariHesapDokumu(cariKod)) raporGoster(QStringLiteral("CariHareketReport"), *v);
}

void FinansSayfasi::oncekiSene() {
    // Same report form as the account printout, for the data OncekiSene returns.
    if (const std::optional<RaporVerisi> v = m_cari.OncekiSene()) raporGoster(QStringLiteral("CariHareketReport"), *v);
}

void FinansSayfasi::hareketCiftTiklandi(const QModelIndex& index) {
    if (!index.isValid()) return;
    // TCariHareket decides from the kept movements, the row and the column whether the click opens
    // an address, an invoice or nothing.
    const TCariHareket::CiftTiklama c = m_cari.HareketCiftTiklama(m_hareketler, index.row(), index.column());
    if (c.tur == TCariHareket::CiftTiklama::Adres) m_ui.AdresAc(c.adres);
    else if (c.tur == TCariHareket::CiftTiklama::Fatura)
        faturaAc(c.faturaNo, m_user.CariKodu, c.tarih, musteriAdi ? musteriAdi() : QString());
}

void FinansSayfasi::evrakGetir() { m_evrakModel->setSonuc(m_cari.CekSenet()); }

void FinansSayfasi::evrakGoster(ResultSet rows) { m_evrakModel->setSonuc(std::move(rows)); }

void FinansSayfasi::puanGetir() { m_puanModel->setSonuc(m_cari.Puan()); }

// Each key is matched against tab object names, the monthly panel and the two endorsement column
// names; a key matching none changes nothing. For the columns, true shows them.
void FinansSayfasi::gorunurlukUygula(const QHash<QString, bool>& gorunur) {
    for (auto it = gorunur.cbegin(); it != gorunur.cend(); ++it) {
        for (int i = 0; i < pgcFinans->count(); ++i)
            if (pgcFinans->widget(i)->objectName() == it.key()) pgcFinans->setTabVisible(i, it.value());
        if (it.key() == QLatin1String("pnlAylikCari")) pnlAylikCari->setVisible(it.value());
        if (it.key() == QLatin1String("grdEvrakViewCiroAdi") || it.key() == QLatin1String("grdEvrakViewCiroTarih"))
            grdEvrakView->setColumnHidden(m_evrakModel->kolon(it.key()), !it.value());
    }
}

// False when no tab has that object name.
bool FinansSayfasi::sayfaGorunur(const QString& sayfa) const {
    for (int i = 0; i < pgcFinans->count(); ++i)
        if (pgcFinans->widget(i)->objectName() == sayfa) return pgcFinans->isTabVisible(i);
    return false;
}

void FinansSayfasi::raporGoster(const QString& form, const RaporVerisi& veri) { raporlar::Goster(m_ui, form, veri, this); }

// Shows the ageing tab and fills it without making it current, and returns whether any row is red.
// yaslandirmaSayfasiniAc switches to it.
bool FinansSayfasi::ozelYaslandirma() {
    QWidget* y = pgcFinans->findChild<QWidget*>(QStringLiteral("tabYaslandirma"));
    pgcFinans->setTabVisible(pgcFinans->indexOf(y), true);
    return YaslandirmaRaporu2(m_user.CariKodu);
}

void FinansSayfasi::yaslandirmaSayfasiniAc() {
    QWidget* y = pgcFinans->findChild<QWidget*>(QStringLiteral("tabYaslandirma"));
    if (pgcFinans->currentWidget() != y) {
        // Signals are blocked so sayfaGosterildi does not load the ageing data a second time.
        const QSignalBlocker b(pgcFinans);
        pgcFinans->setCurrentWidget(y);
    }
}

void FinansSayfasi::YaslandirmaRaporu(const QString& cariKod) {
    // Opens the printable ageing report only when data comes back.
    if (const std::optional<RaporVerisi> v = m_yaslandirma.YaslandirmaRaporu(cariKod))
        raporlar::Goster(m_ui, QStringLiteral("YaslandirmaReport"), *v, this);
}

// Fills the grid, then sets each named box found among the children; keys without a matching line
// edit are skipped. Returns TYaslandirma's red flag.
bool FinansSayfasi::YaslandirmaRaporu2(const QString& cariKod) {
    TYaslandirma::Ekran e = m_yaslandirma.YaslandirmaRaporu2(cariKod);
    m_yaslandirmaModel->setSonuc(e.satirlar);
    for (auto it = e.kutular.cbegin(); it != e.kutular.cend(); ++it)
        if (auto* k = findChild<QLineEdit*>(it.key())) k->setText(it.value());
    return e.kirmizi;
}

void FinansSayfasi::faturaAc(const QString& no, const QString& cariKod, const QDateTime& tarih, const QString& musteriAdi) {
    // A modal dialog on the stack. Its fields are set before DialogAc so its first show event
    // reads this document.
    TFrmFaturaDetay d(m_db, m_p, m_ui, this);
    d.FaturaNo = no;
    d.CariKodu = cariKod;
    d.fTarih = tarih;
    d.setCariIsim(musteriAdi);
    m_ui.DialogAc(d);
}
