/*
 * A dialog that moves the basket lines of the current account to another account. The source code
 * and name are fixed at construction. The user types a new code or picks one from the lookup. Its
 * name is checked through m_islem.HedefIsim when the box loses focus or after a lookup pick.
 * "Değiştir" hands the source code, the typed code and the scope to m_islem.Degistir and closes
 * only when that returns true. After a failed check, a zero-delay timer puts the focus back on the
 * new-code box.
 */
#include "basket/sepetcaridegistirme.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "ui/dialogs/rehber.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// m_islem is built from the same database, user and ui that the dialog holds.
TfrmSepetCariDegistirme::TfrmSepetCariDegistirme(Database& db, TProgramUser& user, Ui& ui, const QString& cariKod,
                                                 const QString& cariIsim, bool tumSepet, QWidget* parent)
    : QDialog(parent), fCariKod(cariKod), fCariIsim(cariIsim), fTumSepet(tumSepet), m_db(db), m_user(user), m_ui(ui),
      m_islem(db, user, ui) {
    setObjectName(QStringLiteral("frmSepetCariDegistirme"));
    setWindowTitle(QStringLiteral("Sepette seçili ürünleri Farklı Cariye Aktarma"));
    auto* dikey = new QVBoxLayout(this);

    auto* grpSepet = new QGroupBox(QStringLiteral("Sepet Cari Bilgileri"), this);
    auto* fSepet = new QFormLayout(grpSepet);
    txtCariKod = new QLineEdit(fCariKod, grpSepet);
    txtCariKod->setObjectName(QStringLiteral("txtCariKod"));
    txtCariKod->setReadOnly(true);
    // The read-only boxes take no focus, so Tab moves only between the new code and the buttons.
    txtCariKod->setFocusPolicy(Qt::NoFocus);
    txtCariIsim = new QLineEdit(fCariIsim, grpSepet);
    txtCariIsim->setObjectName(QStringLiteral("txtCariIsim"));
    txtCariIsim->setReadOnly(true);
    txtCariIsim->setFocusPolicy(Qt::NoFocus);
    fSepet->addRow(QStringLiteral("Cari Kodu"), txtCariKod);
    fSepet->addRow(QStringLiteral("Cari İsmi"), txtCariIsim);
    dikey->addWidget(grpSepet);

    auto* grpYeni = new QGroupBox(QStringLiteral("Değiştirilecek Cari Bilgiler"), this);
    auto* fYeni = new QFormLayout(grpYeni);
    auto* kodSatiri = new QHBoxLayout;
    txtyeniCariKod = new QLineEdit(grpYeni);
    txtyeniCariKod->setObjectName(QStringLiteral("txtyeniCariKod"));
    btnRehber = new QPushButton(QStringLiteral("..."), grpYeni);
    btnRehber->setObjectName(QStringLiteral("btnRehber"));
    btnRehber->setAccessibleName(QStringLiteral("Cari Rehberi"));
    btnRehber->setAutoDefault(false);
    kodSatiri->addWidget(txtyeniCariKod, 1);
    kodSatiri->addWidget(btnRehber);
    txtyeniCariisim = new QLineEdit(grpYeni);
    txtyeniCariisim->setObjectName(QStringLiteral("txtyeniCariisim"));
    txtyeniCariisim->setReadOnly(true);
    txtyeniCariisim->setFocusPolicy(Qt::NoFocus);
    fYeni->addRow(QStringLiteral("Cari Kodu"), kodSatiri);
    fYeni->addRow(QStringLiteral("Cari İsmi"), txtyeniCariisim);
    dikey->addWidget(grpYeni);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    btnEvet = new QPushButton(QStringLiteral("Değiştir"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // Neither button becomes the default, so Enter in the code box does not run the change.
    btnEvet->setAutoDefault(false);
    btnHayir = new QPushButton(QStringLiteral("İptal"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setAutoDefault(false);
    dugmeler->addWidget(btnEvet);
    dugmeler->addWidget(btnHayir);
    dikey->addLayout(dugmeler);
    setMinimumWidth(420);

    // The filter watches the new-code box for losing focus, to check the typed code.
    txtyeniCariKod->installEventFilter(this);
    connect(btnRehber, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::RehberAc);
    connect(btnEvet, &QPushButton::clicked, this, &TfrmSepetCariDegistirme::Degistir);
    // Escape rejects through QDialog as "İptal" does.
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);
    txtyeniCariKod->setFocus();
}

// The source account is the user's current CariKodu and Cariisim. The return value is whatever
// ui.DialogAc returns for this dialog.
int TfrmSepetCariDegistirme::Ac(Database& db, TProgramUser& user, Ui& ui, bool tumSepet, QWidget* parent) {
    TfrmSepetCariDegistirme dlg(db, user, ui, user.CariKodu, user.Cariisim, tumSepet, parent);
    return ui.DialogAc(dlg);
}

// Focus is set on the next event-loop turn, not inside the FocusOut that is still moving it. It is
// skipped if the dialog has closed meanwhile.
void TfrmSepetCariDegistirme::odakGeriAl() {
    // The box is this dialog's child: the timer's context keeps it alive.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) txtyeniCariKod->setFocus();
    });
}

// The name box is cleared first, so a failed check leaves it empty. The code is trimmed, and an
// empty name from HedefIsim counts as not found. The callers here ignore the returned flag; the
// name box shows the outcome.
bool TfrmSepetCariDegistirme::YeniCariKontrol() {
    const QString kod = txtyeniCariKod->text().trimmed();
    txtyeniCariisim->clear();
    if (kod.isEmpty()) {
        odakGeriAl();
        return false;
    }
    const QString isim = m_islem.HedefIsim(kod);
    if (isim.isEmpty()) {
        odakGeriAl();
        return false;
    }
    txtyeniCariisim->setText(isim);
    return true;
}

void TfrmSepetCariDegistirme::RehberAc() {
    // When the rehber callback is set, it replaces the standard account lookup; both receive the
    // user's PlasiyerCariKisit. An empty selection leaves the box unchanged.
    const QString secilen = rehber ? rehber(m_user.PlasiyerCariKisit)
                                   : TRehber::RehberCreate(m_db, rbCari, false, m_user.PlasiyerCariKisit, this);
    if (secilen.isEmpty()) return;
    txtyeniCariKod->setText(secilen);
    YeniCariKontrol();
}

void TfrmSepetCariDegistirme::Degistir() {
    // A failing statement goes on to the program's handler; the dialog stays open.
    if (m_islem.Degistir(fCariKod, txtyeniCariKod->text(), fTumSepet)) accept();
    else txtyeniCariKod->setFocus();
}

bool TfrmSepetCariDegistirme::eventFilter(QObject* watched, QEvent* event) {
    // m_kontrolde stops a FocusOut raised during a running check from starting a second, nested
    // check.
    if (watched == txtyeniCariKod && event->type() == QEvent::FocusOut && !m_kontrolde) {
        const auto* fe = static_cast<QFocusEvent*>(event);
        // Leaving for the lookup or "İptal", or the window losing the focus (a message box),
        // is not leaving the box.
        QWidget* yeni = QApplication::focusWidget();
        // For example, clicking the lookup button moves focus to btnRehber, so no check runs here;
        // RehberAc checks after its pick. Tabbing to "Değiştir" does run the check.
        const bool say = fe->reason() != Qt::ActiveWindowFocusReason && fe->reason() != Qt::PopupFocusReason
                         && yeni != btnRehber && yeni != btnHayir;
        if (say) {
            m_kontrolde = true;
            YeniCariKontrol();
            m_kontrolde = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}
