/*
 * Builds and runs the basket page: the scope choice, the grid with its footer, the totals boxes
 * and the order panel, all wired to a TSepet that lists, marks, deletes and totals the lines.
 * Operations call m_sepet, whose yenilendi callback lands in sonucuGoster to reload the model and
 * the totals. Marks ticked in the grid stay pending in SepetModeli and are written by
 * bekleyenleriYaz before a refresh, delete, print, quick entry or account transfer, and when the
 * focused cell moves or the page hides. Sending the order, pictures, equivalents and account
 * transfers are left to the owner through signals and callbacks.
 */
#include "basket/sepetsayfasi.h"

#include "basket/hizligiris.h"
#include "basket/hizligirisdialog.h"
#include "basket/sepetmodeli.h"
#include "basket/sepetraporu.h"
#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"
#include "ui/dialogs/erisilebilirlik.h"
#include "ui/dialogs/excel.h"
#include "ui/grid/hucreboyaci.h"
#include "ui/grid/hucreipucu.h"
#include "ui/rapor/rapor.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Names of the two role-bound columns that rolGorunurlukleri shows or hides.
const QString kCepIsk = QStringLiteral("grdv_spt_CepIsk");
const QString kOzelFiyat = QStringLiteral("grdv_spt_OzelFiyat");

} // namespace

SepetSayfasi::SepetSayfasi(Database& db, const TProperties& p, TProgramUser& user, Ui& ui, QWidget* parent)
    : QWidget(parent), m_db(db), m_p(p), m_user(user), m_ui(ui), m_sepet(db, user, p, ui), m_ipucu(db, user, p) {
    setObjectName(QStringLiteral("SepetSayfasi"));
    // When m_sepet lists again, this callback redraws the grid and the totals, so the operations
    // below only need to call m_sepet.
    m_sepet.yenilendi = [this] { sonucuGoster(); };
    // olustur must run before menuOlustur, which attaches its items to grdSepetView, and before
    // ayarlariUygula, which writes captions into m_model.
    olustur();
    menuOlustur();
    // Without a notifier, the stored column layout and the settings never reach the page and
    // subeleriDoldur is not called, so the shipping branches stay empty.
    if (m_user.bildirici) {
        connect(m_user.bildirici, &OturumBildirici::gorunurlukDegisti, this, &SepetSayfasi::kolonGorunurlukleri);
        connect(m_user.bildirici, &OturumBildirici::ayarlarYuklendi, this, &SepetSayfasi::ayarlariUygula);
        connect(m_user.bildirici, &OturumBildirici::ayarlarYuklendi, this, &SepetSayfasi::subeleriDoldur);
    }
    // The page adds itself to its parent's layout, and first creates a margin-free vertical layout
    // when the parent has none.
    if (parent) {
        if (!parent->layout()) {
            auto* l = new QVBoxLayout(parent);
            l->setContentsMargins(0, 0, 0, 0);
        }
        parent->layout()->addWidget(this);
    }
    ayarlariUygula();
}

SepetSayfasi::~SepetSayfasi() = default;

void SepetSayfasi::olustur() {
    // The content sits at index 0 for now; setSolPanel inserts a side panel in front of it.
    m_yatay = new QHBoxLayout(this);
    m_yatay->setContentsMargins(4, 4, 4, 4);
    auto* icerik = new QWidget(this);
    icerik->setObjectName(QStringLiteral("pnlSepet"));
    auto* ana = new QVBoxLayout(icerik);
    ana->setContentsMargins(0, 0, 0, 0);
    m_yatay->addWidget(icerik, 1);

    // ---- actions ----
    actSepetOpen = new QAction(u8("Sepeti Yenile"), this);
    actSepetOpen->setObjectName(QStringLiteral("actSepetOpen"));
    addAction(actSepetOpen);
    connect(actSepetOpen, &QAction::triggered, this, &SepetSayfasi::yenile);
    actSepetSil = new QAction(u8("Tüm Sepeti Sil"), this);
    actSepetSil->setObjectName(QStringLiteral("actSepetSil"));
    addAction(actSepetSil);
    connect(actSepetSil, &QAction::triggered, this, &SepetSayfasi::sepetSil);
    actSepetYazdir = new QAction(u8("Yazdır"), this);
    actSepetYazdir->setObjectName(QStringLiteral("actSepetYazdir"));
    actSepetYazdir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Ctrl+P and Ctrl+V act only while the focus is on this page or one of its children, so these
    // keys are not taken from other pages.
    actSepetYazdir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actSepetYazdir);
    connect(actSepetYazdir, &QAction::triggered, this, &SepetSayfasi::yazdir);
    actHizliGirisYapistir = new QAction(u8("Panodan Ekle"), this);
    actHizliGirisYapistir->setObjectName(QStringLiteral("actHizliGirisYapistir"));
    actHizliGirisYapistir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    actHizliGirisYapistir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actHizliGirisYapistir);
    connect(actHizliGirisYapistir, &QAction::triggered, this, &SepetSayfasi::hizliGirisPanodan);
    // This action is not added to the page, so it has no key. The button and the context menu
    // reach it.
    actHizliGirisDosya = new QAction(u8("Dosyadan Ekle..."), this);
    actHizliGirisDosya->setObjectName(QStringLiteral("actHizliGirisDosya"));
    connect(actHizliGirisDosya, &QAction::triggered, this, &SepetSayfasi::hizliGirisDosyadan);

    // ---- the scope, mark-all and delete bar ----
    auto* ust = new QHBoxLayout;
    rdoSepet = new QGroupBox(icerik);
    rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    rdoSepet->setAccessibleName(u8("Sepet"));
    auto* rl = new QHBoxLayout(rdoSepet);
    rl->setContentsMargins(6, 2, 6, 2);
    // Button id 0 is the user's basket and id 1 the whole basket. sepetSecimi maps any other id,
    // including -1 for none checked, to 1.
    m_secim = new QButtonGroup(rdoSepet);
    const char* secenekler[] = {"Kullanıcı Sepeti", "Tüm Sepet"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(u8(secenekler[i]), rdoSepet);
        r->setObjectName(QStringLiteral("rdoSepet") + QString::number(i));
        m_secim->addButton(r, i);
        rl->addWidget(r);
    }
    // The page starts on the whole basket. Any click on a scope button, even on the one already
    // chosen, lists again.
    m_secim->button(1)->setChecked(true);
    connect(m_secim, &QButtonGroup::idClicked, this, [this](int) { yenile(); });
    ust->addWidget(rdoSepet);

    chkSepetOnay = new QCheckBox(u8("Tümünü Seç"), icerik);
    chkSepetOnay->setObjectName(QStringLiteral("chkSepetOnay"));
    chkSepetOnay->setChecked(true);
    // clicked fires only on the user's click and passes the box's new state to tumunuIsaretle.
    connect(chkSepetOnay, &QCheckBox::clicked, this, &SepetSayfasi::tumunuIsaretle);
    ust->addWidget(chkSepetOnay);
    ust->addStretch(1);

    // Quick entry from a list of part numbers.
    btnHizliGirisYapistir = new QPushButton(actHizliGirisYapistir->text(), icerik);
    btnHizliGirisYapistir->setObjectName(QStringLiteral("btnHizliGirisYapistir"));
    btnHizliGirisYapistir->setToolTip(u8("Excel'den kopyalanan stok kodu ve miktar satırlarını sepete ekler (Ctrl+V)"));
    btnHizliGirisYapistir->setAutoDefault(false);
    connect(btnHizliGirisYapistir, &QPushButton::clicked, actHizliGirisYapistir, &QAction::trigger);
    ust->addWidget(btnHizliGirisYapistir);
    btnHizliGirisDosya = new QPushButton(actHizliGirisDosya->text(), icerik);
    btnHizliGirisDosya->setObjectName(QStringLiteral("btnHizliGirisDosya"));
    btnHizliGirisDosya->setToolTip(u8("Excel (.xlsx) veya .csv dosyasındaki stok kodlarını ve miktarları sepete ekler"));
    btnHizliGirisDosya->setAutoDefault(false);
    connect(btnHizliGirisDosya, &QPushButton::clicked, actHizliGirisDosya, &QAction::trigger);
    ust->addWidget(btnHizliGirisDosya);

    btnSepetSil = new QPushButton(icerik);
    btnSepetSil->setObjectName(QStringLiteral("btnSepetSil"));
    btnSepetSil->setText(actSepetSil->text());
    btnSepetSil->setAutoDefault(false);
    connect(btnSepetSil, &QPushButton::clicked, actSepetSil, &QAction::trigger);
    ust->addWidget(btnSepetSil);
    btnSepetYazdir = new QPushButton(actSepetYazdir->text(), icerik);
    btnSepetYazdir->setObjectName(QStringLiteral("btnSepetYazdir"));
    btnSepetYazdir->setToolTip(u8("Sepeti yazdır (Ctrl+P)"));
    btnSepetYazdir->setAutoDefault(false);
    connect(btnSepetYazdir, &QPushButton::clicked, actSepetYazdir, &QAction::trigger);
    ust->addWidget(btnSepetYazdir);
    ana->addLayout(ust);

    // ---- the grid and its footer ----
    GridSepet = new QFrame(icerik);
    GridSepet->setObjectName(QStringLiteral("GridSepet"));
    auto* gl = new QVBoxLayout(GridSepet);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(0);
    grdSepetView = new QTableView(GridSepet);
    grdSepetView->setObjectName(QStringLiteral("grdSepetView"));
    grdSepetView->setAccessibleName(u8("Sepet"));
    m_model = new SepetModeli(m_p, this);
    grdSepetView->setModel(m_model);
    // No cell opens an editor. The mark column changes only through its check state, which reaches
    // SepetModeli::setData.
    grdSepetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSepetView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSepetView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSepetView->setContextMenuPolicy(Qt::CustomContextMenu);
    grdSepetView->setWordWrap(false);
    grdSepetView->setIconSize(QSize(44, 18));
    grdSepetView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdSepetView->setItemDelegate(new IkonTemsilcisi(grdSepetView));
    grdSepetView->horizontalHeader()->setResizeContentsPrecision(60);
    grdSepetView->verticalHeader()->hide();
    grdSepetView->verticalHeader()->setDefaultSectionSize(24);
    // At least four rows show, however small the screen: the page scrolls before the grid goes.
    grdSepetView->setMinimumHeight(30 + 4 * 24);
    grdSepetView->installEventFilter(this);
    // The cell hints follow the pointer from cell to cell.
    grdSepetView->viewport()->setMouseTracking(true);
    m_hucreIpucu = new HucreIpucu(grdSepetView, [this](int satir, int kolon) { return hucreIpucu(satir, kolon); });
    gl->addWidget(grdSepetView, 1);

    auto* altBilgi = new QFrame(GridSepet);
    altBilgi->setObjectName(QStringLiteral("pnlSepetAltBilgi"));
    altBilgi->setFrameShape(QFrame::StyledPanel);
    auto* al = new QHBoxLayout(altBilgi);
    al->setContentsMargins(6, 2, 6, 2);
    lblSatirSayisi = new QLabel(altBilgi);
    lblSatirSayisi->setObjectName(QStringLiteral("lblSatirSayisi"));
    lblMiktarToplami = new QLabel(altBilgi);
    lblMiktarToplami->setObjectName(QStringLiteral("lblMiktarToplami"));
    al->addWidget(new QLabel(u8("Satır:"), altBilgi));
    al->addWidget(lblSatirSayisi);
    al->addSpacing(24);
    al->addWidget(new QLabel(u8("Miktar:"), altBilgi));
    al->addWidget(lblMiktarToplami);
    al->addStretch(1);
    gl->addWidget(altBilgi);
    ana->addWidget(GridSepet, 1);
    // The footer labels follow each model reset; the two lines after this fill them for the empty
    // model at start.
    connect(m_model, &SepetModeli::altBilgiDegisti, this, [this] {
        lblSatirSayisi->setText(m_model->satirSayisiMetni());
        lblMiktarToplami->setText(m_model->miktarToplamiMetni());
    });
    lblSatirSayisi->setText(m_model->satirSayisiMetni());
    lblMiktarToplami->setText(m_model->miktarToplamiMetni());

    // Hidden columns and those shown by role; the stored layout shows or hides the others. The
    // fourth warehouse has no row in the layout, as in the search grid: its columns stay hidden.
    for (const char* ad : {"grdSepetViewKampanya", "grdSepetViewRenk", "grdv_Spt_stokdurum3", "Grdv_Spt_Bakiye3"})
        grdSepetView->setColumnHidden(m_model->kolon(u8(ad)), true);
    rolGorunurlukleri();
    connect(grdSepetView, &QTableView::doubleClicked, this, &SepetSayfasi::satirAc);
    // A mark ticked in the grid is written when the focused cell moves on.
    connect(grdSepetView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& simdiki, const QModelIndex& onceki) {
                // Nothing is queued while sonucuGoster resets the model, when no tick is pending,
                // or on the first focus, when there is no previous cell. A move that stays in the
                // same cell is ignored.
                if (m_yenileniyor || !m_model->bekleyenVar() || !onceki.isValid()) return;
                if (simdiki.column() == onceki.column() && simdiki.row() == onceki.row()) return;
                // Queued, so that the write and the refresh that resets the model run after the
                // selection model has finished this signal.
                QMetaObject::invokeMethod(this, &SepetSayfasi::onayYaz, Qt::QueuedConnection);
            });

    // ---- totals ----
    auto* alt = new QHBoxLayout;
    // Each amount box is read-only, right-aligned and starts at zero with two decimals in the
    // default locale.
    const auto tutar = [](const char* ad, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(u8(ad));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setText(QLocale().toString(0.0, 'f', 2));
        e->setMaximumWidth(140);
        return e;
    };
    grpAltToplamlar = new QGroupBox(u8("Alt Toplamlar"), icerik);
    grpAltToplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto* tf = new QFormLayout(grpAltToplamlar);
    numBrutTutar = tutar("numBrutTutar", grpAltToplamlar);
    numIskonto = tutar("numIskonto", grpAltToplamlar);
    numAraToplam = tutar("numAraToplam", grpAltToplamlar);
    numKDV = tutar("numKDV", grpAltToplamlar);
    numGenelToplam = tutar("numGenelToplam", grpAltToplamlar);
    // This box gets no form row and stays hidden, but sonucuGoster still writes the line discount
    // total into it.
    numSatirIskTutar = tutar("numSatirIskTutar", grpAltToplamlar);
    numSatirIskTutar->hide();
    tf->addRow(u8("Brüt Tutar"), numBrutTutar);
    tf->addRow(u8("İskonto"), numIskonto);
    tf->addRow(u8("Ara Toplam"), numAraToplam);
    tf->addRow(u8("KDV"), numKDV);
    tf->addRow(u8("Genel Toplam"), numGenelToplam);
    alt->addWidget(grpAltToplamlar);

    grpKarsilanabilirToplamlar = new QGroupBox(u8("Karşılanabilir Toplamlar"), icerik);
    grpKarsilanabilirToplamlar->setObjectName(QStringLiteral("grpKarsilanabilirToplamlar"));
    auto* kf = new QFormLayout(grpKarsilanabilirToplamlar);
    numKToplam = tutar("numKToplam", grpKarsilanabilirToplamlar);
    numKKdv = tutar("numKKdv", grpKarsilanabilirToplamlar);
    numKGenelToplam = tutar("numKGenelToplam", grpKarsilanabilirToplamlar);
    kf->addRow(u8("Toplam"), numKToplam);
    kf->addRow(u8("KDV"), numKKdv);
    kf->addRow(u8("Genel Toplam"), numKGenelToplam);
    // Shown or hidden once, when the page is built, from m_sepet's setting.
    grpKarsilanabilirToplamlar->setVisible(m_sepet.karsilanabilirGorunur());
    alt->addWidget(grpKarsilanabilirToplamlar);

    // The order note and the shipping controls go here.
    pnlSiparis = new QWidget(icerik);
    pnlSiparis->setObjectName(QStringLiteral("pnlSiparis"));
    alt->addWidget(pnlSiparis, 1);
    ana->addLayout(alt);
    siparisPaneliOlustur();
}

// The order note "Notlar", the branch the order ships from and "Sipariş Gönder".
void SepetSayfasi::siparisPaneliOlustur() {
    auto* sl = new QHBoxLayout(pnlSiparis);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* grpNot = new QGroupBox(u8("Notlar"), pnlSiparis);
    grpNot->setObjectName(QStringLiteral("grpNotlar"));
    auto* nl = new QVBoxLayout(grpNot);
    edtNot = new QTextEdit(grpNot);
    edtNot->setObjectName(QStringLiteral("edtNot"));
    edtNot->setAccessibleName(u8("Sipariş notu"));
    edtNot->setTabChangesFocus(true);
    edtNot->setMaximumHeight(90);
    nl->addWidget(edtNot);
    lblNotSayaci = new QLabel(grpNot);
    lblNotSayaci->setObjectName(QStringLiteral("lblNotSayaci"));
    lblNotSayaci->setAlignment(Qt::AlignRight);
    nl->addWidget(lblNotSayaci);
    connect(edtNot, &QTextEdit::textChanged, this, &SepetSayfasi::notDegisti);
    // Called once so that the counter shows zero against the limit before any typing.
    notDegisti();
    sl->addWidget(grpNot, 1);

    rdoSevkiyatYeri = new QGroupBox(u8("Sevkiyat Yeri"), pnlSiparis);
    rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    // An empty layout is made now so that subeleriDoldur can add the branch buttons to it.
    new QVBoxLayout(rdoSevkiyatYeri);
    m_subeler = new QButtonGroup(rdoSevkiyatYeri);
    // The branch group starts hidden; kolonGorunurlukleri can show it when it receives the name
    // rdoSevkiyatYeri.
    rdoSevkiyatYeri->setVisible(false);
    sl->addWidget(rdoSevkiyatYeri);

    btnHemenGonder = new QPushButton(u8("Sipariş Gönder"), pnlSiparis);
    btnHemenGonder->setObjectName(QStringLiteral("btnHemenGonder"));
    btnHemenGonder->setMinimumHeight(48);
    // The page itself sends nothing. The click only tells the owner, which can read siparisNotu
    // and sevkiyatYeri.
    connect(btnHemenGonder, &QPushButton::clicked, this, &SepetSayfasi::siparisGonderIstendi);
    sl->addWidget(btnHemenGonder, 0, Qt::AlignBottom);
}

// The note takes at most kNotUzunlugu characters: what goes beyond (a long paste) is not
// taken, and the user is told so rather than losing it unseen.
void SepetSayfasi::notDegisti() {
    const QString metin = edtNot->toPlainText();
    // The length counts UTF-16 code units. With a limit of L, a paste that makes the text L+20
    // long keeps the first L and warns once.
    if (metin.size() > kNotUzunlugu) {
        // Signals are blocked so that setPlainText does not call notDegisti again from inside
        // itself.
        const QSignalBlocker b(edtNot);
        edtNot->setPlainText(metin.left(kNotUzunlugu));
        // setPlainText leaves the cursor at the start, so it is moved back to the end.
        edtNot->moveCursor(QTextCursor::End);
        m_ui.MesajGoster(u8("Sipariş notu en fazla %1 karakter olabilir, fazlası alınmadı.").arg(kNotUzunlugu), Ui::Dikkat);
    }
    lblNotSayaci->setText(QStringLiteral("%1 / %2").arg(edtNot->toPlainText().size()).arg(kNotUzunlugu));
}

QString SepetSayfasi::siparisNotu() const { return edtNot->toPlainText(); }

void SepetSayfasi::notuTemizle() { edtNot->clear(); }

void SepetSayfasi::subeleriDoldur() {
    // The old buttons are taken out and deleted first, so loading the settings again does not add
    // a second set.
    for (QAbstractButton* b : m_subeler->buttons()) {
        m_subeler->removeButton(b);
        delete b;
    }
    // An empty list leaves no buttons, and sevkiyatYeri then returns an empty SubeItem.
    m_subeListesi = m_p.SubeDoldur(m_db, m_p.IsCokluSube);
    for (size_t i = 0; i < m_subeListesi.size(); ++i) {
        auto* b = new QRadioButton(m_subeListesi[i].caption, rdoSevkiyatYeri);
        b->setObjectName(QStringLiteral("rdoSevkiyatYeri_%1").arg(i));
        m_subeler->addButton(b, int(i));
        rdoSevkiyatYeri->layout()->addWidget(b);
        // Only the first branch starts checked.
        b->setChecked(i == 0);
    }
}

SubeItem SepetSayfasi::sevkiyatYeri() const {
    const int i = m_subeler->checkedId();
    // When no button is checked (id -1) or the id is past the list, a default SubeItem is
    // returned.
    return i >= 0 && size_t(i) < m_subeListesi.size() ? m_subeListesi[size_t(i)] : SubeItem{};
}

void SepetSayfasi::menuOlustur() {
    ppSepet = new QMenu(this);
    ppSepet->setObjectName(QStringLiteral("ppSepet"));
    const auto oge = [this](const char* ad, const char* metin, const QKeySequence& tus = QKeySequence()) {
        return GridMenuOgesi(ppSepet, grdSepetView, ad, metin, tus);
    };
    connect(oge("SattrSil1", "Satır Sil", QKeySequence(Qt::Key_Delete)), &QAction::triggered, this, &SepetSayfasi::satirSil);
    connect(oge("MiktarDeitir1", "Miktar Değiştir"), &QAction::triggered, this, &SepetSayfasi::miktarDegistir);
    // Enter on a line changes its quantity.
    actMiktarDegistir = erisilebilirlik::tusEylemi(grdSepetView, "actMiktarDegistir", u8("Miktar Değiştir"), {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(actMiktarDegistir, &QAction::triggered, this, &SepetSayfasi::miktarDegistir);
    connect(oge("mmStokKoduKopyalaSpt", "Stok Kodu Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this,
            &SepetSayfasi::hucreKopyala);
    QAction* excel = oge("mnItemSepet_Excel", "Excel'e Aktar");
    // This edition does not offer the basket export.
    excel->setVisible(false);
    connect(excel, &QAction::triggered, this, [this] { SaveToExcel(grdSepetView, this); });
    QAction* aktar = oge("mmSeciliurunleriFarkliCariyeaktar", "Seçili Ürünleri Farklı Cariye aktar");
    // Only a salesman sees the transfer to another account.
    aktar->setVisible(m_user.plasiyer());
    connect(aktar, &QAction::triggered, this, [this] {
        // The marks decide which lines move, so pending ticks are written first. The flag is true
        // in the whole-basket scope, and the grid lists again afterwards.
        if (!m_sepet.satirVar()) return;
        onayYaz();
        Q_EMIT cariyeAktarIstendi(sepetSecimi() == 1);
        yenile();
    });
    ppSepet->addSeparator();
    ppSepet->addAction(actHizliGirisYapistir);
    ppSepet->addAction(actHizliGirisDosya);
    connect(grdSepetView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ppSepet->popup(grdSepetView->viewport()->mapToGlobal(pos)); });
    ExcelAktarimiEkle(grdSepetView, ppSepet);
}

// ---- scope and columns ----

int SepetSayfasi::sepetSecimi() const { return m_secim->checkedId() == 0 ? 0 : 1; }

// Any non-zero choice means the whole basket. setChecked does not emit idClicked, so the list is
// refreshed here, and only when the scope really changes.
void SepetSayfasi::setSepetSecimi(int secim) {
    const int s = secim == 0 ? 0 : 1;
    if (s == sepetSecimi()) return;
    m_secim->button(s)->setChecked(true);
    yenile();
}

// Writes the seven discount captions and the four stock status captions from the settings into the
// model. It runs again each time the settings are loaded.
void SepetSayfasi::ayarlariUygula() {
    const QString isk[] = {m_p.IskKolon1, m_p.IskKolon2, m_p.IskKolon3, m_p.IskKolon4, m_p.IskKolon5, m_p.IskKolon6, m_p.IskKolon7};
    const char* iskAd[] = {"grdv_Spt_isk1", "grdv_spt_isk2", "grdv_spt_isk3", "grdv_spt_isk4",
                           "grdv_spt_isk5", "grdv_spt_KmpIsk", "grdv_spt_isk7"};
    for (int i = 0; i < 7; ++i) m_model->setBaslik(u8(iskAd[i]), isk[i]);
    const QString durum[] = {m_p.StokDurumCaption, m_p.StokDurumCaption1, m_p.StokDurumCaption2, m_p.StokDurumCaption3};
    m_model->setBaslik(QStringLiteral("grdv_Spt_stokdurum"), durum[0]);
    for (int d = 1; d < 4; ++d) m_model->setBaslik(QStringLiteral("grdv_Spt_stokdurum") + QString::number(d), durum[d]);
}

// The CEP discount column shows only to a salesman, and the special price only to a salesman with
// IsOzelFiyat. It runs after each stored layout, so the layout cannot override these rules.
void SepetSayfasi::rolGorunurlukleri() {
    const bool plasiyer = m_user.plasiyer();
    grdSepetView->setColumnHidden(m_model->kolon(kCepIsk), !plasiyer);
    grdSepetView->setColumnHidden(m_model->kolon(kOzelFiyat), !(plasiyer && m_user.IsOzelFiyat));
}

// A name that is a model column shows or hides that column. Otherwise a child widget with that
// object name is shown or hidden, and a name that is neither is ignored.
void SepetSayfasi::kolonGorunurlukleri(const QHash<QString, bool>& gorunur) {
    for (auto it = gorunur.cbegin(); it != gorunur.cend(); ++it) {
        const int c = m_model->kolon(it.key());
        if (c >= 0) {
            grdSepetView->setColumnHidden(c, !it.value());
        } else if (QWidget* w = findChild<QWidget*>(it.key())) {
            w->setVisible(it.value());
        }
    }
    rolGorunurlukleri();
}

bool SepetSayfasi::kolonGorunur(const QString& ad) const {
    // Unknown names count as hidden.
    const int c = m_model->kolon(ad);
    return c >= 0 && !grdSepetView->isColumnHidden(c);
}

void SepetSayfasi::setSolPanel(QWidget* panel) {
    // A null panel is ignored; any other panel goes in front of the basket content.
    if (!panel) return;
    m_yatay->insertWidget(0, panel);
}

// ---- operations ----

bool SepetSayfasi::bekleyenleriYaz() {
    if (!m_model->bekleyenVar()) return false;
    // The pending ticks are copied and cleared before writing, then each is written by its
    // INCKEYNO key. The result is true when anything was written, which is what onayYaz uses to
    // decide whether to list again.
    const QHash<int, bool> bekleyen = m_model->bekleyenler();
    m_model->bekleyenleriBirak();
    for (auto it = bekleyen.cbegin(); it != bekleyen.cend(); ++it) m_sepet.SatirIsaretle(it.key(), it.value());
    return true;
}

void SepetSayfasi::yenile() {
    // The new result would drop the pending ticks, because SepetModeli::sonucEslendi clears them,
    // so they are written first. Passing true lists the whole basket.
    bekleyenleriYaz();
    m_sepet.Yenile(sepetSecimi() == 1);
}

void SepetSayfasi::onayYaz() {
    // Unlike yenile, this lists again only when something was written.
    if (bekleyenleriYaz()) m_sepet.Yenile(sepetSecimi() == 1);
}

void SepetSayfasi::sonucuGoster() {
    // The current cell is kept across the reset: with the focus on row 7 and 5 lines listed, it
    // moves to row 4 in the same column.
    const QModelIndex onceki = grdSepetView->currentIndex();
    {
        // m_yenileniyor stays true during the reset and the cell restore, so the currentChanged
        // handler queues no write; the rollback resets it when the block ends.
        const QScopedValueRollback<bool> koru(m_yenileniyor, true);
        m_model->setSonuc(m_sepet.satirlar());
        const int n = m_model->rowCount();
        // Columns fit their text once, on the first lines, unless an earlier session stored its
        // widths; later the user's widths are kept.
        if (n > 0 && !grdSepetView->property("genislikAyarli").toBool()) {
            grdSepetView->resizeColumnsToContents();
            grdSepetView->setProperty("genislikAyarli", true);
        }
        if (n > 0 && onceki.isValid())
            grdSepetView->setCurrentIndex(m_model->index(std::min(onceki.row(), n - 1), onceki.column()));
    }
    const SepetToplamlari& t = m_sepet.toplamlar();
    const QLocale loc;
    // All nine totals show with two decimals in the default locale, including the hidden line
    // discount box.
    const auto yaz = [&loc](QLineEdit* e, double v) { e->setText(loc.toString(v, 'f', 2)); };
    yaz(numBrutTutar, t.brut);
    yaz(numIskonto, t.iskonto);
    yaz(numAraToplam, t.araToplam);
    yaz(numKDV, t.kdv);
    yaz(numGenelToplam, t.genelToplam);
    yaz(numSatirIskTutar, t.satirIsk);
    yaz(numKToplam, t.kToplam);
    yaz(numKKdv, t.kKdv);
    yaz(numKGenelToplam, t.kGenelToplam);
}

void SepetSayfasi::tumunuIsaretle(bool onay) {
    // Keeps the box in step when this is called from code. With no lines, the box changes but its
    // label and the basket do not.
    if (chkSepetOnay->isChecked() != onay) chkSepetOnay->setChecked(onay);
    if (!m_sepet.satirVar()) return;
    chkSepetOnay->setText(onay ? u8("Tümünü Seç") : u8("Tümünü Boşalt"));
    // Pending ticks are dropped, not written, before TumunuIsaretle marks the whole scope with
    // onay.
    m_model->bekleyenleriBirak();
    m_sepet.TumunuIsaretle(onay, sepetSecimi() == 1);
}

void SepetSayfasi::satirSil() {
    if (!m_sepet.satirVar()) return;
    const int r = grdSepetView->currentIndex().row();
    // With no current line there is nothing to delete. Pending ticks of the other lines are
    // written before the delete.
    if (r < 0) return;
    bekleyenleriYaz();
    m_sepet.SatirSil(m_model->anahtar(r));
}

void SepetSayfasi::miktarDegistir() {
    if (!m_sepet.satirVar()) return;
    // With no current line, the first line is used.
    const int r = std::max(0, grdSepetView->currentIndex().row());
    // siparisEkle may be unset. The basket lists again either way, so a changed quantity shows.
    if (siparisEkle) siparisEkle(m_model->metin(r, QStringLiteral("stok_kodu")));
    yenile();
}

void SepetSayfasi::sepetSil() {
    if (!m_sepet.satirVar()) return;
    bekleyenleriYaz();
    // Deletes the whole current scope after writing the pending ticks.
    m_sepet.SepetSil(sepetSecimi() == 1);
}

void SepetSayfasi::yazdir() {
    // A mark not written yet is written (and the totals listed again) before the print.
    onayYaz();
    if (!m_sepet.satirVar()) {
        m_ui.MesajGoster(u8("Sepette yazdırılacak ürün yok."), Ui::Dikkat);
        return;
    }
    // The report is freed when yazdir returns.
    const std::unique_ptr<Rapor> r = sepet::SepetRaporu(m_sepet, m_user, m_ui);
    r->onizle(this);
}

void SepetSayfasi::satirAc(const QModelIndex& index) {
    if (!index.isValid()) return;
    const int r = index.row();
    const QString kolon = m_model->kolonAdi(index.column());
    // The equivalents column acts only when the line's muadil count is above 0, and the basket
    // lists again after the owner has handled the request.
    if (kolon == QLatin1String("grdv_spt_Muadil")) {
        if (m_model->sayi(r, QStringLiteral("muadil")) <= 0) return;
        Q_EMIT muadilIstendi(m_model->metin(r, QStringLiteral("muadil_kod")));
        yenile();
        return;
    }
    if (kolon == QLatin1String("grdSepetViewResim")) {
        // The picture opens only when the IMG field's text is 1.
        if (m_model->metin(r, QStringLiteral("IMG")) == QLatin1String("1"))
            Q_EMIT resimIstendi(m_model->metin(r, QStringLiteral("stok_kodu")), m_model->metin(r, QStringLiteral("stok_adi")));
        return;
    }
    // A double click on any other column changes the quantity.
    miktarDegistir();
}

void SepetSayfasi::hucreKopyala() {
    const QModelIndex i = grdSepetView->currentIndex();
    if (!i.isValid()) return;
    // Copies the cell's HamDegerRole value rather than its display text.
    QApplication::clipboard()->setText(i.data(SepetModeli::HamDegerRole).toString());
}

bool SepetSayfasi::eventFilter(QObject* o, QEvent* e) {
    if (o == grdSepetView && e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Return and Enter pressed in the grid are consumed here and run actMiktarDegistir, so the
        // view does not handle them as well.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            actMiktarDegistir->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void SepetSayfasi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous()) return; // the window restored, not the page shown
    // girisYapildi is optional. When it is set and reports false, the page neither lists nor emits
    // gosterildi.
    if (girisYapildi && !girisYapildi()) return;
    yenile();
    Q_EMIT gosterildi();
}

void SepetSayfasi::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Leaving the page writes pending ticks; minimising the window does not.
    if (!e->spontaneous()) onayYaz();
}

QString SepetSayfasi::hucreIpucu(int satir, int kolon) {
    // Rows outside the model get no hint, and only the stock status, equivalents and factory stock
    // columns have one.
    if (satir < 0 || satir >= m_model->rowCount()) return QString();
    const QString ad = m_model->kolonAdi(kolon);
    const QString alan = m_model->kolonlar().value(kolon).alan;
    const QString stokKodu = m_model->metin(satir, QStringLiteral("stok_kodu"));
    if (ad == QLatin1String("grdv_Spt_stokdurum")) return m_ipucu.durumIpucu(0, m_model->metin(satir, alan), stokKodu, false);
    if (ad == QLatin1String("grdv_spt_Muadil")) return stokipucu::MuadilIpucu(int(m_model->sayi(satir, alan)), true);
    if (ad == QLatin1String("grdSepetViewFabrikaStok")) return m_ipucu.fabrikaIpucu(int(m_model->sayi(satir, alan)), stokKodu, false);
    return QString();
}

IpucuPenceresi* SepetSayfasi::ipucuPenceresi() const { return m_hucreIpucu->pencere(); }

// ---- quick entry ----

void SepetSayfasi::hizliGirisPanodan() {
    const QString metin = QGuiApplication::clipboard()->text();
    // A clipboard that holds only blank space is refused with a message before any parsing.
    if (metin.trimmed().isEmpty()) {
        m_ui.MesajGoster(u8("Panoda eklenecek satır yok. Excel'de stok kodu ve miktar sütunlarını kopyalayınız."), Ui::Dikkat);
        return;
    }
    // Clipboard numbers are read the Turkish way, as for a .csv file.
    hizliGiris(tablo::metinOku(metin), false);
}

void SepetSayfasi::hizliGirisDosyadan() {
    QFileDialog d(this, u8("Sepete Eklenecek Liste"));
    d.setObjectName(QStringLiteral("dlgHizliGirisDosya"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setNameFilters({u8("Excel ve CSV dosyaları (*.xlsx *.csv)"), u8("Tüm dosyalar (*)")});
    // A cancelled dialog or a dialog with no selected file does nothing.
    if (m_ui.DialogAc(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return;
    const QString yol = d.selectedFiles().first();
    const tablo::OkumaSonucu s = tablo::dosyaOku(yol);
    // A file that cannot be read shows the reader's message and stops.
    if (!s.tamam()) {
        m_ui.MesajGoster(s.hata, Ui::Dikkat);
        return;
    }
    // A workbook's numbers are written with a decimal point; a .csv file in the Turkish way.
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    // The suffix is lowered first: liste.XLSX reads decimal points, while liste.csv and liste.txt
    // read numbers the Turkish way.
    hizliGiris(s.satirlar, uzanti != QLatin1String("csv") && uzanti != QLatin1String("txt"));
}

void SepetSayfasi::hizliGiris(const tablo::Satirlar& tablo, bool ondalikNokta) {
    // The wait indicator lasts only while the table loads. When yukle fails, the page neither
    // writes ticks nor lists again.
    THizliGiris giris(m_db, m_user, m_p, m_ui);
    {
        Bekleme bekle(m_ui);
        if (!giris.yukle(tablo, ondalikNokta)) return;
    }
    // Pending ticks are written before the dialog opens. The dialog is told whether the net price
    // and stock status columns are visible.
    onayYaz();
    TfrmHizliGiris d(giris, kolonGorunur(QStringLiteral("Grdv_Spt_NetFiyat")), kolonGorunur(QStringLiteral("grdv_Spt_stokdurum")), this);
    m_ui.DialogAc(d);
    // The basket lists again after the dialog, whatever its result.
    yenile();
}
