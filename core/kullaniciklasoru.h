#pragma once
// The per-user data folder of an installed package. The package's program folder
// (/opt/torvala) belongs to the system and is read-only; the installed launcher starts the
// program with the option --kullanici-klasoru, and the program then works in the user's own
// data folder (~/.local/share/Torvala): Kurulum.ini, Ayarlar.ini and the embedded company
// database are copied there from the program folder on first start. A file the user already
// has is never replaced, so changed settings, baskets and orders survive every start and every
// new version of the package. The program folder itself is only read.

#include <QString>
#include <QStringList>

// The launcher's option.
inline constexpr char kKullaniciKlasoruSecenegi[] = "--kullanici-klasoru";

// The user's data folder of the program (QStandardPaths::AppDataLocation).
QString KullaniciVeriKlasoru();

struct KullaniciKlasoruSonucu {
    QStringList kopyalanan; // file names copied this time (relative to the folder)
    QString hata;           // empty when the folder is ready
    bool tamam() const { return hata.isEmpty(); }
};

// Makes veriKlasoru ready from the installation in kurulumKlasoru: Kurulum.ini, Ayarlar.ini
// and the embedded database Kurulum.ini names (GomuluVeritabani, a name relative to the
// folder) are copied when the data folder lacks them. Existing files are left as they are;
// a copy is written under a temporary name and renamed when complete, so an interrupted
// first start never leaves half a database behind. kurulumKlasoru is never written.
KullaniciKlasoruSonucu KullaniciKlasorunuHazirla(const QString& kurulumKlasoru, const QString& veriKlasoru);
