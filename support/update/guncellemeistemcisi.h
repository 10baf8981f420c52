#pragma once
// The update client: reads the update-information file from the software house's FTP server
// (passive mode, port 21, folder = the company brand), downloads the listed files into a
// staging folder, checks every file's size and SHA-256 digest, replaces the program files and
// restarts the program. Nothing of the program is replaced unless every digest matched.
// Every step is written to "UPDATE.LOG" in the program folder (never the password).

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

    // Server (GuncellemeSunucu), account (GuncellemeKullanici, GuncellemeSifre, both in the
    // program's text encoding) from Kurulum.ini; the folder is FCompanyBr.
    static GuncellemeAyarlari kurulumdan(const TProperties& properties);
};

class GuncellemeIstemcisi {
public:
    static constexpr const char* kBilgiDosyasi = "MOupdate.inf";
    static constexpr const char* kLogDosyasi = "UPDATE.LOG";

    enum class Durum {
        Hazir,          // nothing done yet
        BaglantiYok,    // server or update information not reachable
        BilgiHatali,    // the information file breaks its format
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

    // Reads the information file. False when the server or the file cannot be reached
    // (Durum::BaglantiYok) or the file is malformed (Durum::BilgiHatali).
    bool bilgiAl();
    const GuncellemeBilgisi& bilgi() const { return m_bilgi; }
    // Reads the information file and tells whether its version differs from the running one.
    bool yeniVersiyonVar();

    // Downloads every listed file into hedefKlasor (default: the folder ".guncelleme" in the
    // program folder) and checks its size and digest. False on any failure; the staging
    // folder then holds no file of this update.
    bool indir(const QString& hedefKlasor = QString());
    // Replaces the program files by the staged ones: each old file is kept as "<name>.old",
    // the new one moved in with the old file's permissions (the executable stays executable).
    // The staged files are checked again first. Any failure puts every old file back.
    bool kur();
    // Starts the installed program (detached) through baslatici.
    bool yenidenBaslat();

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
    bool m_indirildi = false;
    QString m_staging;
    Durum m_durum = Durum::Hazir;
    QString m_sonHata;
    std::atomic_bool m_iptal{false};
};
