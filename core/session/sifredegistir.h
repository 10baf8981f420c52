#pragma once
// Password change of the signed-in user: the rules (the dialog is app/sifredegistirme.h).
// Salesmen keep their password in tb_plasiyer, customer accounts one per
// terminal in tb_carisabit (sifre1..sifre12); both as the MD5 form of the password.

#include <QString>

class Database;
class TProgramUser;

// objectNames of the dialog's boxes, which a failed check names for the focus.
inline constexpr QLatin1String kEskiSifreKutusu{"edtOldPassword"};
inline constexpr QLatin1String kYeniSifreKutusu{"edtNewPassword"};
inline constexpr QLatin1String kSifreTekrarKutusu{"edtConfirmPassword"};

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
