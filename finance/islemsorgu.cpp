/*
 * Shows a modal password prompt and reports whether it ended with a correct password.
 * TfrmIslemSorgu lays out the signed-in user's code as read-only text, a masked password field and
 * Tamam/İptal buttons. Tamam runs dene, which asks TCariHareket::SifreDogru; only a true answer
 * accepts. A false one warns, clears the field and leaves the dialog open for another try.
 * IslemSorgu runs the dialog through Ui::DialogAc and turns its result into a bool.
 */
#include "finance/islemsorgu.h"

#include "core/session/programuser.h"
#include "core/ui.h"
#include "finance/carihareket.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

class TfrmIslemSorgu : public QDialog {
public:
    // m_cari and m_ui are references kept for the dialog's life, so the caller's objects must
    // outlive it; IslemSorgu keeps the dialog on its own stack, which holds this.
    TfrmIslemSorgu(TCariHareket& cari, const TProgramUser& user, Ui& ui, QWidget* parent) : QDialog(parent), m_cari(cari), m_ui(ui) {
        setObjectName(QStringLiteral("TfrmIslemSorgu"));
        setWindowTitle(QStringLiteral("Şifrenizi giriniz.."));
        auto* f = new QFormLayout(this);
        auto* kullanici = new QLineEdit(user.KullaniciKodu, this);
        kullanici->setObjectName(QStringLiteral("edtKullanici"));
        kullanici->setReadOnly(true);
        f->addRow(QStringLiteral("Kullanıcı :"), kullanici);
        m_sifre = new QLineEdit(this);
        m_sifre->setObjectName(QStringLiteral("edtSifre"));
        m_sifre->setEchoMode(QLineEdit::Password);
        f->addRow(QStringLiteral("Şifre :"), m_sifre);
        auto* b = new QDialogButtonBox(this);
        QPushButton* tamam = b->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
        tamam->setObjectName(QStringLiteral("btnTamam"));
        tamam->setDefault(true);
        b->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnIptal"));
        // accepted goes to dene rather than to accept, so Tamam, or Enter through the default
        // button, never closes the dialog unless the password is right.
        connect(b, &QDialogButtonBox::accepted, this, &TfrmIslemSorgu::dene);
        connect(b, &QDialogButtonBox::rejected, this, &QDialog::reject);
        f->addRow(b);
        m_sifre->setFocus();
    }

private:
    void dene() {
        if (m_cari.SifreDogru(m_sifre->text())) {
            accept();
            return;
        }
        m_ui.MesajGoster(QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."), Ui::Dikkat);
        // Clearing and refocusing lets the user type the next attempt at once, without selecting
        // the old text.
        m_sifre->clear();
        m_sifre->setFocus();
    }
    TCariHareket& m_cari;
    Ui& m_ui;
    QLineEdit* m_sifre;
};

} // namespace

bool IslemSorgu(TCariHareket& cari, const TProgramUser& user, Ui& ui, QWidget* parent) {
    TfrmIslemSorgu d(cari, user, ui, parent);
    // Only QDialog::Accepted gives true; İptal, Escape or closing the window all give false.
    return ui.DialogAc(d) == QDialog::Accepted;
}
