/*
 * Builds and runs the shipping-information dialog of an order. When the dialog is first shown,
 * Hazirla asks the company database for the shipping types of the session account and salesman. If
 * none are offered, the type box becomes a free-text field; otherwise it becomes a fixed drop-down
 * with type, description and detail columns. Changing the type fills the read-only last-order and
 * description fields from the matching row, and Tamam validates before accepting. sevkTipi and
 * bakiyeTakip hand the choices to the caller after the dialog closes.
 */
#include "orders/siparisbilgi.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/dialogs/pencere.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Turns a UTF-8 encoded literal into a QString for the captions and messages.
QString u8(const char* s) { return QString::fromUtf8(s); }
} // namespace

TfrmSiparisBilgi::TfrmSiparisBilgi(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_db(db), m_user(user), m_p(p), m_ui(ui) {
    setObjectName(QStringLiteral("TfrmSiparisBilgi"));
    setWindowTitle(u8("Sipariş Bilgi"));
    auto* ana = new QVBoxLayout(this);

    auto* grpSevk = new QGroupBox(u8("Sevkiyat Şekli"), this);
    grpSevk->setObjectName(QStringLiteral("grpSevkiyatSekli"));
    auto* sf = new QFormLayout(grpSevk);
    cmbSevkSekli = new QComboBox(grpSevk);
    cmbSevkSekli->setObjectName(QStringLiteral("cmbSevkSekli"));
    cmbSevkSekli->setMinimumWidth(260);
    cmbSevkSekli->setAccessibleName(u8("Sevk Tipi"));
    sf->addRow(u8("Sevk Tipi"), cmbSevkSekli);
    edtSonSiparis = new QLineEdit(grpSevk);
    edtSonSiparis->setObjectName(QStringLiteral("edtSonSiparis"));
    edtSonSiparis->setReadOnly(true);
    sf->addRow(u8("Son sipariş"), edtSonSiparis);
    memAciklama = new QPlainTextEdit(grpSevk);
    memAciklama->setObjectName(QStringLiteral("memAciklama"));
    memAciklama->setReadOnly(true);
    memAciklama->setMaximumHeight(70);
    sf->addRow(u8("Açıklama"), memAciklama);
    ana->addWidget(grpSevk);

    grbBakiyeTakibi = new QGroupBox(u8("Bakiye Takibi"), this);
    grbBakiyeTakibi->setObjectName(QStringLiteral("grbBakiyeTakibi"));
    auto* bl = new QVBoxLayout(grbBakiyeTakibi);
    cmbBakiyeTakibi = new QComboBox(grbBakiyeTakibi);
    cmbBakiyeTakibi->setObjectName(QStringLiteral("cmbBakiyeTakibi"));
    cmbBakiyeTakibi->setAccessibleName(u8("Bakiye Takibi"));
    cmbBakiyeTakibi->addItem(u8("BAKİYE TAKİBİ VAR"), QStringLiteral("BVAR"));
    cmbBakiyeTakibi->addItem(u8("BAKİYE TAKİBİ YAPILMASIN"), QStringLiteral("BYOK"));
    bl->addWidget(cmbBakiyeTakibi);
    // The tracking group is shown only when the BakiyeTakibi setting is on. bakiyeTakip checks the
    // same setting, so a hidden box never reports a value.
    grbBakiyeTakibi->setVisible(m_p.BakiyeTakibi);
    ana->addWidget(grbBakiyeTakibi);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* btnTamam = new QPushButton(u8("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    auto* btnIptal = new QPushButton(u8("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    dugmeler->addWidget(btnTamam);
    dugmeler->addWidget(btnIptal);
    ana->addLayout(dugmeler);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmSiparisBilgi::Tamam);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // In the editable form currentTextChanged fires while the user types, so the detail fields
    // follow every keystroke.
    connect(cmbSevkSekli, &QComboBox::currentTextChanged, this, &TfrmSiparisBilgi::secimDegisti);
}

QString TfrmSiparisBilgi::SevkTipiMetni() { return QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"); }

void TfrmSiparisBilgi::showEvent(QShowEvent* e) {
    // Because Hazirla runs at most once, showing the dialog again keeps the loaded list and the
    // current choice.
    Hazirla();
    PencereOrtala(this, parentWidget());
    QDialog::showEvent(e);
}

void TfrmSiparisBilgi::Hazirla() {
    // The flag is set before the query runs. A second call from Tamam or from another show
    // therefore neither queries again nor resets the choice, and the flag stays set even if the
    // query throws.
    if (m_hazir) return;
    m_hazir = true;
    // The TIP parameter is the value of m_user.plasiyer(), passed beside the session account code.
    m_tipler = m_db.query(SevkTipiMetni(), {{QStringLiteral("CARIKOD"), m_user.CariKodu}, {QStringLiteral("TIP"), m_user.plasiyer()}});
    cmbSevkSekli->clear();
    if (m_tipler.empty()) {
        // Nothing offered: the type is typed.
        cmbSevkSekli->setEditable(true);
        cmbSevkSekli->setCurrentText(QString());
        return;
    }
    // A fixed list whose drop-down shows the type, its description and the last order.
    cmbSevkSekli->setEditable(false);
    // The model is parented to the box. The combo box takes its text from the model's first
    // column, so SEVK_TIPI is what sevkTipi returns; the description and detail appear only in the
    // drop-down.
    auto* model = new QStandardItemModel(0, 3, cmbSevkSekli);
    model->setHorizontalHeaderLabels({u8("Sevk Tipi"), u8("Açıklama"), u8("Detay")});
    for (const Row r : m_tipler)
        model->appendRow({new QStandardItem(r.text(QStringLiteral("SEVK_TIPI"))), new QStandardItem(r.text(QStringLiteral("SEVK_ACIKLAMA"))),
                          new QStandardItem(r.text(QStringLiteral("SEVK_DETAY")))});
    auto* view = new QTableView(cmbSevkSekli);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    cmbSevkSekli->setModel(model);
    cmbSevkSekli->setView(view);
    view->resizeColumnsToContents();
    view->setMinimumWidth(520);
    // The company brand Birkano starts on its second row.
    const int ilk = m_p.FCompanyBr == QLatin1String("Birkano") && m_tipler.rowCount() > 1 ? 1 : 0;
    cmbSevkSekli->setCurrentIndex(ilk);
    // Called directly because the chosen index may equal the one the box already had after
    // setModel. In that case no currentTextChanged arrives and the fields would stay empty.
    secimDegisti();
}

void TfrmSiparisBilgi::secimDegisti() {
    // The row whose type begins with the box's text, case-insensitively.
    const QString metin = cmbSevkSekli->currentText();
    for (const Row r : m_tipler) {
        // This is a prefix match, and the first matching row wins: the text "KAR" takes the first
        // type starting with "kar", such as "KARGO". An empty text matches the first row.
        if (!r.text(QStringLiteral("SEVK_TIPI")).startsWith(metin, Qt::CaseInsensitive)) continue;
        edtSonSiparis->setText(r.text(QStringLiteral("SEVK_DETAY")));
        memAciklama->setPlainText(r.text(QStringLiteral("SEVK_ACIKLAMA")));
        return;
    }
}

void TfrmSiparisBilgi::Tamam() {
    Hazirla();
    // With an offered list, the prompt row (index 0) and no selection (-1) are refused. With a
    // typed type, only blank text is refused; for example "  " shows the message and the dialog
    // stays open.
    const bool bos = m_tipler.empty() ? cmbSevkSekli->currentText().trimmed().isEmpty() : cmbSevkSekli->currentIndex() <= 0;
    if (bos) {
        m_ui.MesajGoster(u8("Lüften Sevk Şeklini seçiniz..."), Ui::Dikkat);
        return;
    }
    accept();
}

QString TfrmSiparisBilgi::sevkTipi() const { return cmbSevkSekli->currentText(); }

QString TfrmSiparisBilgi::bakiyeTakip() const {
    // Returns the item data, "BVAR" or "BYOK", not the visible caption.
    return m_p.BakiyeTakibi ? cmbBakiyeTakibi->currentData().toString() : QString();
}
