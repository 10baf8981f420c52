#pragma once
// The update-information file "MOupdate.inf" in the distributor's update folder: the released
// version, the list's sequence number and, for every program file, its name, size and SHA-256
// digest. INI-like text:
//
//   [Guncelleme]
//   Versiyon=3.1.0.8
//   Sira=42
//   Dosyalar=2
//   [Dosya1]
//   Ad=torvala
//   Boyut=1234567
//   SHA256=<64 hex digits>
//   [Dosya2]
//   ...
//
// Lines starting with ';' or '#' are comments; sections and keys are matched
// case-insensitively. A file name is a plain name in the program folder (no folders).
// Sira grows with every list the publisher signs: an installation refuses a list older than
// the last one it installed from, so an old signed list cannot be replayed.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct GuncellemeDosyasi {
    QString ad;
    qint64 boyut = 0;
    QByteArray sha256; // 32 bytes
};

struct GuncellemeBilgisi {
    QString versiyon;
    qint64 sira = 0;
    QList<GuncellemeDosyasi> dosyalar;

    // The information in its file's text; nullopt when the text breaks the format (missing or
    // malformed values, a file name with a folder, "." or "..", a duplicate name).
    static std::optional<GuncellemeBilgisi> coz(const QByteArray& text);
    QByteArray yaz() const;

    // True for a name a file of the update may carry.
    static bool gecerliAd(const QString& name);
};
