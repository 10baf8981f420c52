/*
 * Builds the visit and collection dialog and hands every user action to its TTahsilat, which holds
 * the data. Nothing is read until the first show: showEvent calls formGosterildi once, which opens
 * the account and day, fills the visit boxes with their signals blocked, resets the entry row and
 * copies the collections and status texts onto the grid and panels. Enter on the entry row or
 * btnKaydet goes through kaydet, and the popup item or the Delete key goes through kayitSil; both
 * refresh the display from TTahsilat. Every close passes through done, and the same m_gosterildi
 * flag decides whether Kapat runs.
 */
#include "finance/tahsilatformu.h"

#include "core/ui.h"
#include "core/yazi.h"
#include "finance/raporlar.h"
#include "finance/yaslandirma.h"
#include "ui/grid/resultsetmodel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

QToolButton* BugunDugmesi(QDateTimeEdit* kutu, const QString& ad, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(ad);
    b->setText(QStringLiteral("Bugün"));
    // The button reads the box's own displayed sections, so a box whose format includes hours or
    // minutes gets the present time and a date-only box gets today.
    const bool saatli = (kutu->displayedSections().toInt() & QDateTimeEdit::TimeSections_Mask) != 0;
    b->setToolTip(saatli ? QStringLiteral("Şimdiki zamanı yaz") : QStringLiteral("Bugünün tarihini yaz"));
    QObject::connect(b, &QToolButton::clicked, kutu, [kutu, saatli] {
        if (saatli) {
            const QDateTime simdi = QDateTime::currentDateTime();
            // The milliseconds are dropped. For example, 14:05:09.731 is written as 14:05:09, and
            // the box's minute format shows 14:05.
            kutu->setDateTime(QDateTime(simdi.date(), QTime(simdi.time().hour(), simdi.time().minute(), simdi.time().second())));
        } else {
            kutu->setDate(QDate::currentDate());
        }
    });
    return b;
}

namespace {

// Same format string as the TAHSILAT column of the collection list page.
const QString kTutarBicimi = QStringLiteral(",0.00;-,0.00");

QLabel* etiket(const char* metin, QWidget* parent) { return new QLabel(u8(metin), parent); }

QDateTimeEdit* zamanKutusu(const char* ad, QWidget* parent) {
    auto* d = new QDateTimeEdit(parent);
    d->setObjectName(u8(ad));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

TfrmTahsilat::TfrmTahsilat(Database& db, const TProgramUser& user, Ui& ui, TYaslandirma& yaslandirma, QWidget* parent)
    : QDialog(parent), m_tahsilat(db, user, ui), m_yaslandirma(yaslandirma), m_ui(ui) {
    setObjectName(QStringLiteral("TfrmTahsilat"));
    setWindowTitle(QStringLiteral("Ziyaret / Tahsilat Formu"));
    resize(780, 560);
    auto* l = new QVBoxLayout(this);

    // The account and its aging.
    auto* ust = new QHBoxLayout;
    edtCariKod = new QLineEdit(this);
    edtCariKod->setObjectName(QStringLiteral("edtCariKod"));
    edtCariKod->setEnabled(false);
    edtCariIsim = new QLineEdit(this);
    edtCariIsim->setObjectName(QStringLiteral("edtCariIsim"));
    edtCariIsim->setEnabled(false);
    btnYaslandirma = new QPushButton(QStringLiteral("Yaşlandirma"), this);
    btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    ust->addWidget(etiket("Cari Kodu", this));
    ust->addWidget(edtCariKod);
    ust->addWidget(etiket("Cari Adı", this));
    ust->addWidget(edtCariIsim, 1);
    ust->addWidget(btnYaslandirma);
    l->addLayout(ust);

    // The entry row of a collection.
    auto* giris = new QGroupBox(this);
    giris->setObjectName(QStringLiteral("pnlTahsilatGiris"));
    auto* gl = new QGridLayout(giris);
    cmbYapilanTahsilatSekli = new QComboBox(giris);
    cmbYapilanTahsilatSekli->setObjectName(QStringLiteral("cmbYapilanTahsilatSekli"));
    // The combo's indices follow kTahsilatSekilleri, so the index that sekilDegisti passes to
    // VadeSecilir lines up with kCek and kSenet.
    for (const char* s : TTahsilat::kTahsilatSekilleri) cmbYapilanTahsilatSekli->addItem(u8(s));
    dtYapilanVade = new QDateEdit(QDate::currentDate(), giris);
    dtYapilanVade->setObjectName(QStringLiteral("dtYapilanVade"));
    dtYapilanVade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtYapilanVade->setCalendarPopup(true);
    numYapilanTahsilatMiktari = new QDoubleSpinBox(giris);
    numYapilanTahsilatMiktari->setObjectName(QStringLiteral("numYapilanTahsilatMiktari"));
    numYapilanTahsilatMiktari->setDecimals(2);
    // The range is symmetric because negative amounts are corrections and are saved. Only exactly
    // 0 is stopped.
    numYapilanTahsilatMiktari->setRange(-999999999999.99, 999999999999.99);
    numYapilanTahsilatMiktari->setGroupSeparatorShown(true);
    numYapilanTahsilatMiktari->setButtonSymbols(QAbstractSpinBox::NoButtons);
    numYapilanTahsilatMiktari->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtYapilanNot = new QLineEdit(giris);
    edtYapilanNot->setObjectName(QStringLiteral("edtYapilanNot"));
    // The box already limits the note to kNotUzunlugu characters. TTahsilat cuts it to that length
    // too.
    edtYapilanNot->setMaxLength(TTahsilat::kNotUzunlugu);
    btnKaydet = new QToolButton(giris);
    btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    btnKaydet->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnKaydet->setToolTip(QStringLiteral("Tahsilatı kaydet (Enter)"));
    btnKaydet->setAccessibleName(QStringLiteral("Kaydet"));
    gl->addWidget(etiket("Tahsilat Şekli", giris), 0, 0);
    gl->addWidget(etiket("Vade", giris), 0, 1);
    gl->addWidget(etiket("Tahsilat Miktarı", giris), 0, 2);
    gl->addWidget(etiket("Notlar", giris), 0, 3);
    gl->addWidget(cmbYapilanTahsilatSekli, 1, 0);
    gl->addWidget(dtYapilanVade, 1, 1);
    gl->addWidget(numYapilanTahsilatMiktari, 1, 2);
    gl->addWidget(edtYapilanNot, 1, 3);
    gl->addWidget(btnKaydet, 1, 4);
    gl->setColumnStretch(3, 1);
    l->addWidget(giris);

    // The day's collections.
    grdOdemeView = new QTableView(this);
    grdOdemeView->setObjectName(QStringLiteral("grdOdemeView"));
    grdOdemeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOdemeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOdemeView->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOdemeView->verticalHeader()->setVisible(false);
    grdOdemeView->horizontalHeader()->setStretchLastSection(true);
    // The model is parented to the view, so it is deleted along with the grid.
    m_model = new ResultSetModel(grdOdemeView);
    m_model->setKolonlar(
        {{QStringLiteral("TL_TAHSILATSEKLI"), QStringLiteral("Tahsilat Şekli"), {}, QStringLiteral("grdOdemeViewTL_TAHSILATSEKLI")},
         {QStringLiteral("TL_VADE"), QStringLiteral("Vadesi"), {}, QStringLiteral("grdOdemeViewTL_VADE")},
         {QStringLiteral("TL_MIKTAR"), QStringLiteral("Tahsilat Miktari"), kTutarBicimi, QStringLiteral("grdOdemeViewTL_MIKTAR")},
         {QStringLiteral("TL_NOT"), QStringLiteral("Notlar"), {}, QStringLiteral("grdOdemeViewTL_NOT")}});
    grdOdemeView->setModel(m_model);
    grdOdemeView->horizontalHeader()->resizeSection(0, 140);
    grdOdemeView->horizontalHeader()->resizeSection(1, 100);
    grdOdemeView->horizontalHeader()->resizeSection(2, 130);
    l->addWidget(grdOdemeView, 1);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("ppOdeme"));
    QAction* mmKayitSil = m_popup->addAction(QStringLiteral("Kayıt Sil"));
    mmKayitSil->setObjectName(QStringLiteral("mmKayitSil"));
    mmKayitSil->setShortcut(QKeySequence::Delete);
    // With WidgetShortcut on an action added to the grid, Delete deletes only while the grid has
    // focus and does not fire while the user types in the entry row.
    mmKayitSil->setShortcutContext(Qt::WidgetShortcut);
    grdOdemeView->addAction(mmKayitSil);
    grdOdemeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdOdemeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_popup->popup(grdOdemeView->viewport()->mapToGlobal(p)); });
    connect(mmKayitSil, &QAction::triggered, this, &TfrmTahsilat::kayitSil);

    // The visit.
    auto* ziyaret = new QGroupBox(QStringLiteral("Ziyaret"), this);
    ziyaret->setObjectName(QStringLiteral("pnlZiyaret"));
    auto* zl = new QGridLayout(ziyaret);
    dtGTarih = zamanKutusu("dtGTarih", ziyaret);
    // Arrival is display only. It comes from the visit row that Ac prepared.
    dtGTarih->setEnabled(false);
    dtCTarih = zamanKutusu("dtCTarih", ziyaret);
    memNotlar = new QPlainTextEdit(ziyaret);
    memNotlar->setObjectName(QStringLiteral("memNotlar"));
    memNotlar->setTabChangesFocus(true);
    memNotlar->setMaximumHeight(80);
    zl->addWidget(etiket("Giriş Tarih", ziyaret), 0, 0);
    zl->addWidget(dtGTarih, 0, 1);
    zl->addWidget(etiket("Çıkış Tarih", ziyaret), 1, 0);
    auto* cikis = new QHBoxLayout;
    cikis->addWidget(dtCTarih, 1);
    cikis->addWidget(BugunDugmesi(dtCTarih, QStringLiteral("btnCTarihBugun"), ziyaret));
    zl->addLayout(cikis, 1, 1);
    zl->addWidget(etiket("Notlar", ziyaret), 0, 2);
    zl->addWidget(memNotlar, 0, 3, 2, 1);
    zl->setColumnStretch(3, 1);
    l->addWidget(ziyaret);

    auto* alt = new QHBoxLayout;
    stALt = new QStatusBar(this);
    stALt->setObjectName(QStringLiteral("stALt"));
    stALt->setSizeGripEnabled(false);
    // These are the panel texts before Ac has run. tahsilatlariGoster overwrites them with the
    // day's figures.
    const QStringList paneller = m_tahsilat.durumPanelleri();
    for (int i = 0; i < paneller.size(); ++i) {
        auto* p = new QLabel(paneller[i], stALt);
        p->setObjectName(QStringLiteral("stALtPanel%1").arg(i));
        p->setFrameShape(QFrame::StyledPanel);
        // Panels alternate between caption and value, so the value panels at indices 1, 3 and 5
        // get a minimum width of 90. The last, empty panel (index 6) takes the stretch.
        p->setMinimumWidth(i % 2 ? 90 : 0);
        stALt->addWidget(p, i == paneller.size() - 1 ? 1 : 0);
        m_paneller << p;
    }
    alt->addWidget(stALt, 1);
    btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    alt->addWidget(btnTamam);
    l->addLayout(alt);

    // Enter saves the entry row; it never presses a button by itself.
    for (QPushButton* b : {btnYaslandirma, btnTamam}) b->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmbYapilanTahsilatSekli, dtYapilanVade, numYapilanTahsilatMiktari, edtYapilanNot})
        w->installEventFilter(this);

    connect(cmbYapilanTahsilatSekli, &QComboBox::currentIndexChanged, this, &TfrmTahsilat::sekilDegisti);
    connect(btnKaydet, &QToolButton::clicked, this, &TfrmTahsilat::kaydet);
    connect(btnYaslandirma, &QPushButton::clicked, this, &TfrmTahsilat::yaslandirma);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    // These two connections are what mark the visit as changed in TTahsilat. This is why
    // formGosterildi blocks them while it loads the saved values.
    connect(dtCTarih, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) { m_tahsilat.setCikisTarihi(t); });
    connect(memNotlar, &QPlainTextEdit::textChanged, this, [this] { m_tahsilat.setNotlar(memNotlar->toPlainText()); });
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{cmbYapilanTahsilatSekli, dtYapilanVade},
                        {dtYapilanVade, numYapilanTahsilatMiktari},
                        {numYapilanTahsilatMiktari, edtYapilanNot},
                        {edtYapilanNot, btnKaydet},
                        {btnKaydet, grdOdemeView},
                        {grdOdemeView, dtCTarih},
                        {dtCTarih, memNotlar},
                        {memNotlar, btnTamam}})
        setTabOrder(a, b);
}

TfrmTahsilat::~TfrmTahsilat() = default;

void TfrmTahsilat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows, such as a restore after minimising, do not reload the form or reset an entry in
    // progress.
    if (m_gosterildi) return;
    m_gosterildi = true;
    formGosterildi();
}

bool TfrmTahsilat::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Enter on the entry row saves the collection (a combo box with its list open keeps it).
        if ((k == Qt::Key_Return || k == Qt::Key_Enter)
            && !(o == cmbYapilanTahsilatSekli && cmbYapilanTahsilatSekli->view()->isVisible())) {
            kaydet();
            // Returning true consumes the key, so the dialog's own Enter handling never runs on
            // top of the save.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TfrmTahsilat::formGosterildi() {
    edtCariKod->setText(fCariKod);
    edtCariIsim->setText(fCariIsim);
    // fdate is used as set by the caller. It is the day whose visit and collections are read.
    m_tahsilat.Ac(edtCariKod->text(), fdate);
    {
        // The visit's values as they are; only the user's own changes mark it changed.
        const QSignalBlocker b1(dtCTarih), b2(memNotlar);
        const ZiyaretSatiri& z = m_tahsilat.ziyaret();
        dtGTarih->setDateTime(z.giristarih);
        dtCTarih->setDateTime(z.cikistarih);
        memNotlar->setPlainText(z.notlar);
    }
    girisiSifirla();
    tahsilatlariGoster();
}

void TfrmTahsilat::girisiSifirla() {
    cmbYapilanTahsilatSekli->setCurrentIndex(0);
    // setCurrentIndex(0) emits nothing when the index is already 0, as on the first show. The
    // explicit call still sets the due date and its enabled state.
    sekilDegisti(0);
    numYapilanTahsilatMiktari->setValue(0);
    edtYapilanNot->clear();
    cmbYapilanTahsilatSekli->setFocus();
}

void TfrmTahsilat::sekilDegisti(int sekil) {
    // Only cheques and notes take a due date of the user's choice; the rest are due today.
    const bool secilir = TTahsilat::VadeSecilir(sekil);
    // Types with a fixed due date are set to today before the box is disabled, so a date picked
    // for an earlier cheque cannot carry over. For index -1, VadeSecilir returns true.
    if (!secilir) dtYapilanVade->setDate(QDate::currentDate());
    dtYapilanVade->setEnabled(secilir);
}

void TfrmTahsilat::tahsilatlariGoster() {
    m_model->setSonuc(m_tahsilat.tahsilatlar());
    // Making the first row current lets Kayıt Sil act at once, since kayitSil works on the current
    // index.
    if (m_model->rowCount() > 0) grdOdemeView->setCurrentIndex(m_model->index(0, 0));
    const QStringList& p = m_tahsilat.durumPanelleri();
    // The loop is bounded by both lists, so a different panel count from TTahsilat cannot index
    // past either one.
    for (int i = 0; i < m_paneller.size() && i < p.size(); ++i) m_paneller[i]->setText(p[i]);
}

void TfrmTahsilat::kaydet() {
    // This commits text that is typed but not yet parsed. For example, with "150" typed and Enter
    // pressed, value() would otherwise still return the old 0 and the save would stop as
    // TutarSifir.
    numYapilanTahsilatMiktari->interpretText();
    const int i = cmbYapilanTahsilatSekli->currentIndex();
    // With no type selected the shape is passed as an empty string.
    const TTahsilat::Kayit k = m_tahsilat.TahsilatKaydet(i < 0 ? QString() : cmbYapilanTahsilatSekli->currentText(),
                                                         dtYapilanVade->date(), numYapilanTahsilatMiktari->value(),
                                                         edtYapilanNot->text());
    // A zero amount shows no message. Selecting the amount's text lets the user type over it
    // directly.
    if (k == TTahsilat::Kayit::TutarSifir) {
        numYapilanTahsilatMiktari->setFocus();
        numYapilanTahsilatMiktari->selectAll();
        return;
    }
    // TTahsilat has already shown the refusal. Focus goes to the due date, the only field that can
    // be refused.
    if (k == TTahsilat::Kayit::Reddedildi) {
        dtYapilanVade->setFocus();
        return;
    }
    // Only a saved collection clears the entry row. TTahsilat has already reloaded the day's
    // collections that are shown here.
    girisiSifirla();
    tahsilatlariGoster();
}

void TfrmTahsilat::kayitSil() {
    const QModelIndex i = grdOdemeView->currentIndex();
    // With no current row, for example an empty grid, there is nothing to delete.
    if (!i.isValid()) return;
    try {
        m_tahsilat.KayitSil(i.row());
    } catch (...) {
        // TTahsilat reloads the collections even when the delete fails, so the grid is refreshed
        // before the error continues.
        tahsilatlariGoster();
        throw;
    }
    tahsilatlariGoster();
}

void TfrmTahsilat::yaslandirma() {
    // The report is shown only when YaslandirmaRaporu returns data.
    if (const std::optional<RaporVerisi> v = m_yaslandirma.YaslandirmaRaporu(edtCariKod->text()))
        raporlar::Goster(m_ui, QStringLiteral("YaslandirmaReport"), *v, this);
}

void TfrmTahsilat::done(int r) {
    // A form that was never shown has no visit loaded, so closing it saves nothing.
    if (m_gosterildi) {
        try {
            m_tahsilat.Kapat();
        } catch (...) {
            // Closing is never refused; the error goes on to the program's handler.
            QDialog::done(r);
            throw;
        }
    }
    QDialog::done(r);
}
