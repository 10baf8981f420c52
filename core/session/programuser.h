#pragma once
// The session: who is signed in on this installation, the account being worked on, and the
// user's rights. One instance lives as long as the main window; sign-in fills it, loading an
// account (MusteriYukle) changes the current account.

#include <QString>
#include <QStringList>


class Database;
class OturumBildirici;

// What the main window shows for the current account: the name bar and the five status-bar
// panels ("Kodu : ", "Ünvanı : ", "Terminal No: ", "K1 : ", "Tel: ").
struct MusteriGorunumu {
    QString MusteriAdi;       // account name followed by the edition's extra text
    QStringList DurumPanelleri;
};

class TProgramUser {
public:
    int KullaniciTipi = 0;        // 0 customer, 1 salesman, 2 sales support; 3 and 4 change passwords like customers
    QString KullaniciKodu;        // the installation's user code
    QString CariKodu;             // current account
    QString PlasiyerKodu;         // salesmen: the sign-in code; empty for customers
    QString Plasiyermi;           // "E" salesman, "H" customer (plasiyer() tells)
    QString CariPlasiyerKodu;     // salesman responsible for the account, or the salesman's own code
    QString Durumu;               // account status: "B" locked for invoicing, "C" locked for everything
    int TerninalNo = 0;           // terminal number of this installation (1 for salesmen)
    QString KosulKodu;            // price condition code of the account
    bool CepIsk = false;          // may give the extra discount
    bool CepIskKisit = false;     // the extra discount is limited
    bool SiparisGecebilme = false; // may place orders
    bool Aramayapsin = false;     // may search the catalogue
    bool KargoLimitAktif = false; // free-cargo limit applies to the account
    bool SiparisMessage = false;  // receives order approval notices
    bool PosMessage = false;      // receives virtual POS notices
    QStringList CariStokKisit;    // account stock restrictions
    QStringList PlasiyerCariKisit; // conditions appended to account lookups of a salesman
    QString TicarisetUser;        // ERP user name of the salesman
    QString TicarisetPassword;    // ERP password of the salesman (plain, in memory only)
    QString Cariisim;
    QString CariAdres;
    QString CariIl;
    QString CariIlce;
    QString CariTel;
    QString AyniCari;             // group code shared by the accounts of one owner
    double FYedek = 0;
    QString SYedek;
    bool bYedek = false;
    bool IsOzelFiyat = false;     // special price column shown
    QString IadeYetki;            // rights for returns

    // Told when an account is loaded (cariDegisti): the main window refreshes its open page
    // (reopens the basket, repeats or clears the search). The main window sets it.
    OturumBildirici* bildirici = nullptr;

    // The signed-in user is a salesman (Plasiyermi "E"); sales support signs in as one too.
    bool plasiyer() const { return Plasiyermi == QLatin1String("E"); }

    // Loads the account into the session: CariKodu and the account's data from VW_CARI.
    // The terminal argument is kept for the callers' sake; the status bar shows the
    // session's own terminal number. Raises DatabaseError when the statement fails.
    MusteriGorunumu MusteriYukle(Database& db, const QString& cariKod, int terminalNo,
                                 const QString& ekBilgi = QString());

    // The name bar and status-bar texts of the current account.
    MusteriGorunumu EkranBilgisi(const QString& ekBilgi = QString()) const;
};
