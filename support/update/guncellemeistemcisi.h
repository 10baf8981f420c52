#pragma once
// The update client: reads the update-information file and its signature from the software
// house's FTP server (TLS on the control and data channels, no fallback to clear text; the
// server's certificate and host name are checked; passive mode, port 21, folder = the company
// brand), checks the publisher's signature and the list's sequence number, downloads the
// listed files into a staging folder, checks every file's size and SHA-256 digest, replaces
// the program files and restarts the program. Nothing of the program is replaced unless the
// signature, every size and every digest hold. The version installed is the one the company
// database requires when it names one (an older one too: a distributor may roll back on
// purpose), otherwise only a newer one than the running program. Every step is written to
// "UPDATE.LOG" in the program folder (never the password).

#include "support/update/guncellemebilgisi.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class TProperties;

struct GuncellemeAyarlari {
    QString sunucu;          // FTP server: "host", "host:port" or "ftp://host[:port]"
    int port = 21;           // used when sunucu names no port
    QString klasor;          // the update folder: the company brand
    QString kullanici;
    QString sifre;
    QString programDosyasi;  // the running executable; default the application's file
    QString programKlasoru;  // the folder whose files are replaced; default programDosyasi's folder
    QString mevcutVersiyon;  // the running version; default ProgramVersiyonu()
    int baglantiSuresi = 15; // connect and response time-out, seconds
    QString caDosyasi;       // CA certificates (PEM) that vouch for the server; default the system's
    QString gerekenVersiyon; // the version the company database requires; empty when not known
    QByteArray acikAnahtar;  // the signer's public key (PEM); default the one built in

    // Server (GuncellemeSunucu), account (GuncellemeKullanici, GuncellemeSifre, both in the
    // program's text encoding) and CA file (CADosyasi) from Kurulum.ini; the folder is FCompanyBr.
    static GuncellemeAyarlari kurulumdan(const TProperties& properties);
};

class GuncellemeIstemcisi {
public:
    static constexpr const char* kBilgiDosyasi = "MOupdate.inf";
    static constexpr const char* kImzaDosyasi = "MOupdate.sig";
    // The sequence number of the last list installed from, in the program folder.
    static constexpr const char* kSiraDosyasi = "MOupdate.sira";
    static constexpr const char* kLogDosyasi = "UPDATE.LOG";

    enum class Durum {
        Hazir,          // nothing done yet
        BaglantiYok,    // server or update information not reachable
        BilgiHatali,    // the information file breaks its format
        ImzaHatali,     // the signature is missing or does not hold
        EskiListe,      // the list is older than the last one installed from
        SurumUygunDegil,// the list carries another version than the required one, or an older one
        YeniSurumYok,   // the released version is the running one
        YeniSurumVar,
        IndirmeHatasi,  // a file could not be downloaded
        DogrulamaHatasi,// a file's size or digest does not match
        Indirildi,      // all files staged and checked
        KurulumHatasi,  // the program files could not be replaced (nothing changed)
        Kuruldu,
        Iptal,
    };

    explicit GuncellemeIstemcisi(GuncellemeAyarlari ayarlar);

    const GuncellemeAyarlari& ayarlar() const { return m_ayarlar; }
    QString programKlasoru() const;
    QString programDosyasi() const;
    QString mevcutVersiyon() const;
    QString logDosyasi() const;
    // The address of the information file, without the account.
    QString bilgiAdresi() const;

    // Reads the information file and its signature. False when the server or the file cannot
    // be reached (Durum::BaglantiYok), the signature fails (ImzaHatali), the file is malformed
    // (BilgiHatali) or older than the last list installed from (EskiListe).
    bool bilgiAl();
    const GuncellemeBilgisi& bilgi() const { return m_bilgi; }
    // Reads the information file and tells whether it carries the version to install: the
    // required one when it is known and not running, else a newer one than the running one.
    // A list with another version says so (SurumUygunDegil) and gives false.
    bool yeniVersiyonVar();

    // Downloads every listed file into hedefKlasor (default: the folder ".guncelleme" in the
    // program folder) and checks its size and digest; only after yeniVersiyonVar() said yes
    // (it is asked first otherwise). False on any failure; the staging folder then holds no
    // file of this update.
    bool indir(const QString& hedefKlasor = QString());
    // Replaces the program files by the staged ones: each old file is kept as "<name>.old",
    // the new one moved in with the old file's permissions (the executable stays executable).
    // The staged files are checked again first. Any failure puts every old file back.
    bool kur();
    // Starts the installed program (detached) through baslatici.
    bool yenidenBaslat();

    // The sequence number of the last list installed from (0 when none).
    qint64 sonSira() const;

    // Orders version texts by their dotted numbers ("3.1.0.10" after "3.1.0.9"); <0, 0, >0.
    static int versiyonKarsilastir(const QString& a, const QString& b);

    // Starts a program detached; default QProcess::startDetached.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> baslatici;
    // Download progress of one file (called on the downloading thread).
    std::function<void(const QString& dosya, qint64 alinan, qint64 toplam)> ilerleme;

    // Stops a running download (any thread).
    void iptalEt() { m_iptal = true; }

    Durum durum() const { return m_durum; }
    // The user's text of the last failure.
    QString sonHata() const { return m_sonHata; }

    void log(const QString& text) const;

private:
    bool hata(Durum durum, const QString& message);
    QString dosyaAdresi(const QString& name) const;
    QString stagingKlasoru() const;

    GuncellemeAyarlari m_ayarlar;
    GuncellemeBilgisi m_bilgi;
    bool m_bilgiVar = false;
    bool m_surumUygun = false;
    bool m_indirildi = false;
    QString m_staging;
    Durum m_durum = Durum::Hazir;
    QString m_sonHata;
    std::atomic_bool m_iptal{false};
};
