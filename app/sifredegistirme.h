#pragma once
// The dialog "Şifre Değiştirme" of the signed-in user; the rules are SifreDegistirmeKontrol.

#include "core/session/sifredegistir.h"

#include <QDialog>

#include <exception>
#include <functional>

class QLineEdit;
class QPushButton;
class TProperties;

class TfrmUserPasswordChange : public QDialog {
    Q_OBJECT
public:
    TfrmUserPasswordChange(Database& db, TProgramUser& user, const TProperties& properties, QWidget* parent = nullptr);

    // Compulsory change after a sign-in with the initial password: the dialog cannot be
    // closed until the password is changed.
    bool Zorunlu = false;

    // Reports an unexpected error of the change (default: a warning message).
    std::function<void(const std::exception&)> hataIsleyici;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tamam();

    SifreDegistirmeKontrol m_kontrol;
    QLineEdit* edtOldPassword = nullptr;
    QLineEdit* edtNewPassword = nullptr;
    QLineEdit* edtConfirmPassword = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
