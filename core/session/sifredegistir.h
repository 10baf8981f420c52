#pragma once
// Password change of the signed-in user: the rules (plain logic) and the dialog
// "Şifre Değiştirme". Salesmen keep their password in tb_plasiyer, customer accounts one per
// terminal in tb_carisabit (sifre1..sifre12); both as the MD5 form of the password.

#include <QDialog>

#include <exception>
#include <functional>

class Database;
class QLineEdit;
class QPushButton;
class TProgramUser;
class TProperties;

struct SifreDegisimSonucu {
    bool Basarili = false;
    QString Mesaj; // message to show (positive on success, attention otherwise)
    QString Odak;  // objectName of the box to focus after a failure
};

class SifreDegistirmeKontrol {
public:
    SifreDegistirmeKontrol(Database& db, TProgramUser& user);

    // Checks the three boxes, stopping at the first failing rule, and stores the new
    // password. A customer terminal without a password column (above 12) raises
    // DatabaseError "Alan bulunamadı: sifreN"; database failures raise DatabaseError too.
    SifreDegisimSonucu Degistir(const QString& eski, const QString& yeni, const QString& tekrar);

    // Kinds 0, 3 and 4 keep their password on the account; the others are salesmen.
    static bool HesapSifresiMi(int kullaniciTipi) { return kullaniciTipi == 0 || kullaniciTipi == 3 || kullaniciTipi == 4; }

private:
    QString kayitliSifre();
    void kaydet(const QString& md5);

    Database& m_db;
    TProgramUser& m_user;
};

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
