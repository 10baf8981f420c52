/*
 * Builds the two order-closing dialogs on a shared base. KapatmaPenceresi lays out the branch
 * combo, the fetch and close buttons and the result grid around the fields a subclass hands to
 * olustur, and turns the grid's selected rows into lines for TSiparisKapatma::Kapat.
 * TfrmSiparisKapatma takes an order number or an account, and TfrmMarkaSiparisKapatma takes a
 * brand. Each one checks its code fields when focus moves to another widget of the same window,
 * and empties the list whenever a field is edited or filled from a lookup, so the lines on show
 * belong to the codes typed. The subclasses provide StoklariGetir, bosalt and ilkAlan, which the
 * shared closing flow calls.
 */
#include "orders/sipariskapatmaformu.h"

#include "core/session/programuser.h"
#include "ui/dialogs/excel.h"
#include "ui/dialogs/rehber.h"
#include "ui/grid/resultsetmodel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each column's key is the grid name followed by the field, which is how the INC_KEY_NO column is
// found again to hide it; quantities use grouping with up to two decimals, prices two fixed
// decimals with a separate negative section.
QList<ResultSetModel::Kolon> KapatmaKolonlari() {
    const QString miktar = QStringLiteral("#,##0.##");
    const QString fiyat = QStringLiteral(",0.00;-,0.00");
    const auto k = [](const char* alan, const QString& baslik, const QString& bicim = QString()) {
        return ResultSetModel::Kolon{QLatin1String(alan), baslik, bicim, QStringLiteral("grdSiparisKapatmaView") + QLatin1String(alan)};
    };
    return {k("STHAR_TARIH", QStringLiteral("Belge Tarihi")),
            k("FISNO", QStringLiteral("Belge No")),
            k("SIPDURUM", QStringLiteral("Sipariş Türü")),
            k("STRA_SIPKONT", QStringLiteral("KN")),
            k("STHAR_TESTAR", QStringLiteral("Teslim Tarihi")),
            k("STOK_KODU", QStringLiteral("Stok Kodu")),
            k("STOK_ADI", QStringLiteral("Stok Adı")),
            k("STHAR_GCMIK", QStringLiteral("Miktar"), miktar),
            k("TESLIMMIK", QStringLiteral("Teslim Miktar"), miktar),
            k("KALANMIK", QStringLiteral("Kalan Miktar"), miktar),
            k("STHAR_BF", QStringLiteral("Brüt Fiyat"), fiyat),
            k("INCKEYNO", QStringLiteral("Sıra")),
            k("STHAR_NF", QStringLiteral("Net Fiyat"), fiyat),
            k("DEPO_KODU", QStringLiteral("Depo Kodu")),
            k("INC_KEY_NO", QStringLiteral("INC_KEY_NO")),
            k("STHAR_ACIKLAMA", QStringLiteral("Cari Kod"))};
}

QLineEdit* kodAlani(const char* ad, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    return e;
}

// Lookup buttons take no focus and are not auto-default: clicking one leaves the focus in its
// field, so the field's leave check does not fire, and Enter cannot press them.
QPushButton* rehberDugmesi(const char* ad, const QString& erisim, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(ad));
    b->setAccessibleName(erisim);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QHBoxLayout* satir(QLineEdit* e, QPushButton* b) {
    auto* h = new QHBoxLayout;
    h->addWidget(e, 1);
    h->addWidget(b);
    return h;
}

} // namespace

// ---- what both dialogs share ----

KapatmaPenceresi::KapatmaPenceresi(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                                   QWidget* parent)
    : QDialog(parent), m_db(db), m_user(user), m_kapatma(db, user, p, ui, std::move(erp)) {
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
}

// Called once from each subclass constructor after its own fields exist; the subclass fields sit
// above the branch row, the buttons on the right, and the grid fills the rest.
void KapatmaPenceresi::olustur(QLayout* alanlar) {
    auto* l = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    cmbSubeKodu = new QComboBox(this);
    cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    cmbSubeKodu->addItems(m_kapatma.Subeler());
    // The first branch is preselected; with no branches the combo stays empty and secilenSube
    // gives 0.
    if (cmbSubeKodu->count() > 0) cmbSubeKodu->setCurrentIndex(0);
    // Watched so that Enter in the combo moves on to the next widget, as it does in the fields.
    cmbSubeKodu->installEventFilter(this);
    btnStoklariGetir = new QPushButton(QStringLiteral("Stokları Getir"), this);
    btnStoklariGetir->setObjectName(QStringLiteral("btnStoklariGetir"));
    // Neither button is auto-default, so Enter inside the dialog never fetches or closes by
    // itself.
    btnStoklariGetir->setAutoDefault(false);
    btnSiparisleriKapat = new QPushButton(QStringLiteral("Siparişleri Kapat"), this);
    btnSiparisleriKapat->setObjectName(QStringLiteral("btnSiparisleriKapat"));
    btnSiparisleriKapat->setAutoDefault(false);
    auto* sag = new QVBoxLayout;
    sag->addLayout(alanlar);
    auto* subeSatiri = new QFormLayout;
    subeSatiri->addRow(QStringLiteral("Şube Kodu"), cmbSubeKodu);
    sag->addLayout(subeSatiri);
    ust->addLayout(sag, 1);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(btnStoklariGetir);
    dugmeler->addWidget(btnSiparisleriKapat);
    dugmeler->addStretch(1);
    ust->addLayout(dugmeler);
    l->addLayout(ust);

    grdSiparisKapatmaView = new QTableView(this);
    grdSiparisKapatmaView->setObjectName(QStringLiteral("grdSiparisKapatmaView"));
    grdSiparisKapatmaView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSiparisKapatmaView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets several lines be closed in one run; SiparisleriKapat reads the
    // selected rows, not the current cell.
    grdSiparisKapatmaView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdSiparisKapatmaView->verticalHeader()->hide();
    ExcelAktarimiEkle(grdSiparisKapatmaView);
    m_model = new ResultSetModel(grdSiparisKapatmaView);
    m_model->setObjectName(QStringLiteral("qrySiparisKapatma"));
    m_model->setKolonlar(KapatmaKolonlari());
    grdSiparisKapatmaView->setModel(m_model);
    // The request key stays in the fetched rows, where SatirOku reads it, but the user does not
    // see it.
    grdSiparisKapatmaView->setColumnHidden(m_model->kolon(QStringLiteral("grdSiparisKapatmaViewINC_KEY_NO")), true);
    l->addWidget(grdSiparisKapatmaView, 1);
    resize(980, 560);

    connect(btnStoklariGetir, &QPushButton::clicked, this, [this] { StoklariGetir(); });
    connect(btnSiparisleriKapat, &QPushButton::clicked, this, &KapatmaPenceresi::SiparisleriKapat);
}

// Branch codes are listed as text; an empty or non-numeric entry becomes 0.
int KapatmaPenceresi::secilenSube() const { return cmbSubeKodu->currentText().toInt(); }

void KapatmaPenceresi::listeyiGoster(const ResultSet& r) {
    m_model->setSonuc(r);
    m_listeAcik = true;
    grdSiparisKapatmaView->setColumnHidden(m_model->kolon(QStringLiteral("grdSiparisKapatmaViewINC_KEY_NO")), true);
    // Column widths are fitted only when there are rows to fit them to.
    if (!r.empty()) grdSiparisKapatmaView->resizeColumnsToContents();
}

// With the flag cleared, a later closing skips the empty-list case in Kapat and reports that
// nothing is selected.
void KapatmaPenceresi::listeyiKapat() {
    m_model->temizle();
    m_listeAcik = false;
}

void KapatmaPenceresi::SiparisleriKapat() {
    QList<int> satirlar;
    // Sorting closes lines from top to bottom, whatever order the user selected them in.
    for (const QModelIndex& i : grdSiparisKapatmaView->selectionModel()->selectedRows()) satirlar << i.row();
    std::sort(satirlar.begin(), satirlar.end());
    QList<TSiparisKapatma::Satir> secili;
    for (const int r : satirlar) secili << TSiparisKapatma::SatirOku(m_model->sonuc().row(r));
    TSiparisKapatma::Sonuc sonuc = TSiparisKapatma::Sonuc::Vazgecildi;
    try {
        sonuc = m_kapatma.Kapat(secili, m_listeAcik, m_model->rowCount(), talepten(), secilenSube(), markaKapatma());
    } catch (...) {
        // The lines closed before the failure have left the selection: the list shows what
        // remains open.
        StoklariGetir();
        throw;
    }
    // Only an empty list and a completed closing need action here; the other outcomes have
    // informed the user already or need nothing.
    switch (sonuc) {
    case TSiparisKapatma::Sonuc::ListeBos: ilkAlan()->setFocus(); break;
    case TSiparisKapatma::Sonuc::Kapatildi:
        // Fields are emptied and the list dropped, so closed lines cannot be selected again.
        bosalt();
        listeyiKapat();
        break;
    default: break;
    }
}

// True only when focus leaves for another widget of this same window while no check is running;
// m_denetimde stops a check that moves the focus back from starting another one.
bool KapatmaPenceresi::ayriliyor(QEvent* event) const {
    if (event->type() != QEvent::FocusOut || m_denetimde) return false;
    const auto* fe = static_cast<QFocusEvent*>(event);
    // The window losing the focus (a message box, the lookup) is not leaving the field.
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) return false;
    // Focus gone to no widget or to another window does not count as leaving.
    QWidget* yeni = QApplication::focusWidget();
    return yeni && yeni->window() == window();
}

// Enter or Return in any watched widget moves to the next widget in the tab order and is consumed,
// so the dialog never handles that key itself.
bool KapatmaPenceresi::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QWidget*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- by order or account ----

TfrmSiparisKapatma::TfrmSiparisKapatma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, NetsisAyarlari erp,
                                       QWidget* parent)
    : KapatmaPenceresi(db, user, p, ui, std::move(erp), parent) {
    setObjectName(QStringLiteral("TfrmSiparisKapatma"));
    edtBelgeNo = kodAlani("edtBelgeNo", this);
    edtCariKodu = kodAlani("edtCariKodu", this);
    btnBelgeNoRehber = rehberDugmesi("btnBelgeNoRehber", QStringLiteral("Sipariş Rehberi"), this);
    btnCariKoduRehber = rehberDugmesi("btnCariKoduRehber", QStringLiteral("Cari Rehberi"), this);
    chkSiparisBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), this);
    chkSiparisBakiyeIslem->setObjectName(QStringLiteral("chkSiparisBakiyeIslem"));
    auto* alanlar = new QFormLayout;
    alanlar->addRow(QStringLiteral("Sipariş No"), satir(edtBelgeNo, btnBelgeNoRehber));
    alanlar->addRow(QStringLiteral("Cari Kodu"), satir(edtCariKodu, btnCariKoduRehber));
    alanlar->addRow(QString(), chkSiparisBakiyeIslem);
    olustur(alanlar);
    // The lookup buttons take no focus, so Tab runs order number, account, branch, tick box.
    setTabOrder(edtBelgeNo, edtCariKodu);
    setTabOrder(edtCariKodu, cmbSubeKodu);
    setTabOrder(cmbSubeKodu, chkSiparisBakiyeIslem);

    // Only the two code fields have leave checks in this class's filter; the tick box is watched
    // just for Enter.
    for (QWidget* w :
         {static_cast<QWidget*>(edtBelgeNo), static_cast<QWidget*>(edtCariKodu), static_cast<QWidget*>(chkSiparisBakiyeIslem)})
        w->installEventFilter(this);
    // Another code makes the list shown no longer the one asked for.
    connect(edtBelgeNo, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(edtCariKodu, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(btnBelgeNoRehber, &QPushButton::clicked, this, [this] { rehberAc(edtBelgeNo, rbMusteriSiparis); });
    connect(btnCariKoduRehber, &QPushButton::clicked, this, [this] { rehberAc(edtCariKodu, rbCari); });
    edtBelgeNo->setFocus();
}

// With the order number field empty as constructed, the given account and request choice decide
// the list, which is fetched at once.
void TfrmSiparisKapatma::cariIleAc(const QString& cariKodu, bool talepIle) {
    edtCariKodu->setText(cariKodu);
    chkSiparisBakiyeIslem->setChecked(talepIle);
    StoklariGetir();
}

// Trimmed texts go to Getir; with both empty it returns false, the focus goes to the account field
// and any earlier list stays as it was.
void TfrmSiparisKapatma::StoklariGetir() {
    ResultSet r;
    if (!m_kapatma.Getir(edtBelgeNo->text().trimmed(), edtCariKodu->text().trimmed(), chkSiparisBakiyeIslem->isChecked(),
                         secilenSube(), r)) {
        edtCariKodu->setFocus();
        return;
    }
    listeyiGoster(r);
}

// An empty number passes; an unknown one keeps the focus in the field and returns false, a value
// the leave check does not use.
bool TfrmSiparisKapatma::BelgeNoKontrol() {
    const QString no = edtBelgeNo->text().trimmed();
    if (no.isEmpty() || m_kapatma.SiparisVar(no)) return true;
    edtBelgeNo->setFocus();
    return false;
}

bool TfrmSiparisKapatma::CariKoduKontrol() {
    const QString kod = edtCariKodu->text().trimmed();
    if (kod.isEmpty() || m_kapatma.CariVar(kod)) return true;
    edtCariKodu->setFocus();
    return false;
}

// The user's PlasiyerCariKisit is passed to every lookup of this dialog; an empty result (nothing
// chosen) leaves the field and the list alone, while a choice empties the list because the field
// changed.
void TfrmSiparisKapatma::rehberAc(QLineEdit* alan, TRehberListType tur) {
    const QString secilen = TRehber::RehberCreate(m_db, tur, false, m_user.PlasiyerCariKisit, this);
    if (secilen.isEmpty()) return;
    alan->setText(secilen);
    listeyiKapat();
    alan->setFocus();
}

// A failing check pulls the focus back to its field; the event then still reaches the base filter
// for Enter handling.
bool TfrmSiparisKapatma::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edtBelgeNo || watched == edtCariKodu) && ayriliyor(event)) {
        m_denetimde = true;
        if (watched == edtBelgeNo) BelgeNoKontrol();
        else CariKoduKontrol();
        m_denetimde = false;
    }
    return KapatmaPenceresi::eventFilter(watched, event);
}

// The branch choice is kept, so further closings for the same branch need no reselection.
void TfrmSiparisKapatma::bosalt() {
    edtBelgeNo->clear();
    edtCariKodu->clear();
    chkSiparisBakiyeIslem->setChecked(false);
}

QWidget* TfrmSiparisKapatma::ilkAlan() const { return edtBelgeNo; }

bool TfrmSiparisKapatma::talepten() const { return chkSiparisBakiyeIslem->isChecked(); }

// ---- by brand ----

TfrmMarkaSiparisKapatma::TfrmMarkaSiparisKapatma(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui,
                                                 NetsisAyarlari erp, QWidget* parent)
    : KapatmaPenceresi(db, user, p, ui, std::move(erp), parent) {
    setObjectName(QStringLiteral("TfrmMarkaSiparisKapatma"));
    edtMarka = kodAlani("edtMarka", this);
    btnMarkaRehber = rehberDugmesi("btnMarkaRehber", QStringLiteral("Marka Rehberi"), this);
    auto* alanlar = new QFormLayout;
    alanlar->addRow(QStringLiteral("Marka"), satir(edtMarka, btnMarkaRehber));
    olustur(alanlar);
    setTabOrder(edtMarka, cmbSubeKodu);
    edtMarka->installEventFilter(this);
    connect(edtMarka, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(btnMarkaRehber, &QPushButton::clicked, this, [this] {
        // The brand lookup gets no restriction.
        const QString secilen = TRehber::RehberCreate(m_db, rbMarka, false, {}, this);
        if (secilen.isEmpty()) return;
        edtMarka->setText(secilen);
        listeyiKapat();
        edtMarka->setFocus();
    });
    edtMarka->setFocus();
}

// An empty brand only moves the focus and an unknown one stops; the fetch then uses the field
// text, which MarkaKontrol may have replaced with the brand list's spelling.
void TfrmMarkaSiparisKapatma::StoklariGetir() {
    if (edtMarka->text().trimmed().isEmpty()) {
        edtMarka->setFocus();
        return;
    }
    if (!MarkaKontrol()) return;
    listeyiGoster(m_kapatma.MarkaGetir(edtMarka->text(), secilenSube()));
}

// A typed brand found in either form returns the list's spelling, which replaces the field text;
// setText does not emit textEdited, so the replacement does not clear the list.
bool TfrmMarkaSiparisKapatma::MarkaKontrol() {
    const QString yazilan = edtMarka->text().trimmed();
    if (yazilan.isEmpty()) return true;
    const QString marka = m_kapatma.Marka(yazilan);
    if (marka.isEmpty()) {
        edtMarka->setFocus();
        return false;
    }
    if (marka != edtMarka->text()) edtMarka->setText(marka);
    return true;
}

bool TfrmMarkaSiparisKapatma::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtMarka && ayriliyor(event)) {
        m_denetimde = true;
        MarkaKontrol();
        m_denetimde = false;
    }
    return KapatmaPenceresi::eventFilter(watched, event);
}

// Only the brand is cleared; the branch choice stays.
void TfrmMarkaSiparisKapatma::bosalt() { edtMarka->clear(); }

QWidget* TfrmMarkaSiparisKapatma::ilkAlan() const { return edtMarka; }
