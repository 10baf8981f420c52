/*
 * A dialog in which the signed-in user enters the old password and the new one twice, while
 * SifreDegistirmeKontrol does the checks and the change. The constructor builds three masked
 * fields and the buttons. tamam passes the three texts to m_kontrol.Degistir, shows the result
 * message and, on failure, focuses the field the result names. done refuses every close while
 * Zorunlu is set, and only a successful change clears it.
 */
#include "app/sifredegistirme.h"

#include "core/properties.h"
#include "core/ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmUserPasswordChange::TfrmUserPasswordChange(Database& db, TProgramUser& user, const TProperties& properties,
                                               QWidget* parent)
    : QDialog(parent), m_kontrol(db, user) {
    setObjectName(QStringLiteral("TfrmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    // The window colour comes from the properties. setAutoFillBackground is needed for that
    // palette colour to be painted.
    QPalette renk = palette();
    renk.setColor(QPalette::Window, properties.FP_FormColor);
    setPalette(renk);
    setAutoFillBackground(true);

    auto kutu = [this](const QString& ad) {
        auto* e = new QLineEdit(this);
        e->setObjectName(ad);
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    // These object names are what findChild matches against the field name a failed result carries
    // in Odak.
    edtOldPassword = kutu(kEskiSifreKutusu);
    edtNewPassword = kutu(kYeniSifreKutusu);
    edtConfirmPassword = kutu(kSifreTekrarKutusu);
    edtOldPassword->setAccessibleName(QStringLiteral("Eski Şifre"));
    edtNewPassword->setAccessibleName(QStringLiteral("Yeni Şifre"));
    edtConfirmPassword->setAccessibleName(QStringLiteral("Şifre Tekrarı"));

    btnOk = new QPushButton(QStringLiteral("Tamam"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("İptal"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmUserPasswordChange::tamam);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Eski Şifre"), edtOldPassword);
    form->addRow(QStringLiteral("Yeni Şifre"), edtNewPassword);
    form->addRow(QStringLiteral("Şifre Tekrarı"), edtConfirmPassword);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(btnOk);
    dugmeler->addWidget(btnCancel);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(form);
    ana->addLayout(dugmeler);
}

// Runs after the base handler, so the old-password field gets the focus each time the dialog
// appears.
void TfrmUserPasswordChange::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtOldPassword->setFocus();
}

void TfrmUserPasswordChange::tamam() {
    Ui& ui = Ui::current();
    try {
        const SifreDegisimSonucu s =
            m_kontrol.Degistir(edtOldPassword->text(), edtNewPassword->text(), edtConfirmPassword->text());
        if (!s.Basarili) {
            ui.MesajGoster(s.Mesaj, Ui::Dikkat);
            // If Odak names no field, findChild returns null and the focus stays where it was.
            if (auto* e = findChild<QLineEdit*>(s.Odak)) e->setFocus();
            return;
        }
        ui.MesajGoster(s.Mesaj, Ui::Olumlu);
        // Cleared before accept, because done would otherwise refuse to close.
        Zorunlu = false;
        accept();
    } catch (const std::exception& e) {
        if (hataIsleyici) hataIsleyici(e);
        else ui.MesajGoster(QString::fromUtf8(e.what()), Ui::Uyari);
    }
}

void TfrmUserPasswordChange::done(int r) {
    // Covers accept, reject, Escape and the window's close button alike, since all of them end in
    // done.
    if (Zorunlu) {
        Ui::current().MesajGoster(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."), Ui::Dikkat);
        return;
    }
    QDialog::done(r);
}
