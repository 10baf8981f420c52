#pragma once
// Sign-in: the test of a user code and password against the company database
// (ap_LoginKontrolNew), the result codes and their messages, and a customer's rights
// (ap_CariYetkiGetir).

#include <QString>

#include <functional>

class Database;
class TDataListeModul;
class TProgramUser;
class TProperties;

// Result codes of the sign-in: the SONUC of the procedure or one decided here.
enum GirisSonucu {
    GirisKabul = 0,          // accepted
    GirisBaglantiYok = 1,    // the company database could not be opened (or failed during the test)
    GirisTanimEksik = 2,     // the user's definitions are incomplete
    GirisSunucuYok = 3,      // the service host did not answer (replaced by the later steps)
    GirisPasif = 4,          // passive account or user
    GirisTerminalTanimsiz = 5, // the terminal is not defined for the account
    GirisKodGecersiz = 6,    // the code may not sign in here
    GirisSifreYanlis = 7,    // wrong password
    GirisSatirYok = 8,       // the procedure returned no row
};

// The message shown for a result code; empty for codes without a message.
QString GirisMesaji(int kod);
// True for the codes after which the sign-in screen stays open for another attempt (1, 7).
bool EkranAcikKalir(int kod);
// The initial password handed to new users; signing in with it forces a password change.
// Installation value IlkSifre, "1234" when not set.
QString IlkSifre();

// Operating-system identity sent with the sign-in.
QString UrunKimligi(); // the machine id (/etc/machine-id), trimmed; empty when unreadable
QString YerelIpAdresi(); // first IPv4 address that is not a loopback address; empty when none

// The customer rights of one terminal, as the main window applies them to its controls.
struct CariYetkileri {
    bool SatirVar = false;          // false: no rights row, the main window keeps its defaults
    bool SiparisGecme = true;
    bool AramaYapsin = true;
    bool HareketGorme = false;      // account movements tab
    bool YaslandirmaGorme = false;  // aging button
    bool PosKullanim = false;       // POS tab and button
    bool BeklemEvrakGorme = false;  // pending documents tab
    bool EnCokSatanGorme = false;   // best sellers tab
    bool RepxpertGorme = false;     // brand sales tab
    bool ResimGoster = false;       // picture columns
    bool MuadilGoster = false;      // equivalent columns and menu item
    bool MiktarGosterme = false;    // true: quantity columns hidden
};

// Loads a customer's rights: SiparisGecebilme and Aramayapsin start true and take the rights
// row's values when there is one. Raises DatabaseError when the statement fails.
CariYetkileri YetkiYukle(Database& db, TProgramUser& user, const QString& cariKod, int terminalNo);

class GirisKontrol {
public:
    GirisKontrol(TDataListeModul& data, TProperties& properties, TProgramUser& user);

    // The sign-in test. kullaniciTipi is the sign-in mode (0 salesman, otherwise customer);
    // kontrol is false from the sign-in screen. Opens dbSirket anew and stores the session
    // values the procedure returns, whatever its result. Returns a GirisSonucu code.
    int KullaniciGirisTest(const QString& kod, const QString& sifre, int kullaniciTipi, bool kontrol);

    // Connection log id of the last sign-in (BAGLANTIID); ap_Logout closes it at exit.
    int fBaglantiID = 0;

    // Runs just before the connection is opened, so that the screen can repaint.
    std::function<void()> ekranYenile;

    // Why the last test answered GirisBaglantiYok: the file or value that is wrong, in words
    // (never a password); empty otherwise.
    QString baglantiHatasi() const { return m_baglantiHatasi; }

private:
    QString m_baglantiHatasi;
    TDataListeModul& m_data;
    TProperties& m_properties;
    TProgramUser& m_user;
};
