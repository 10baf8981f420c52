#pragma once
// The application-wide error handler: every exception that an action does not handle itself
// ends here. A lost company connection is reopened silently; any other error is appended to
// the log file next to the executable and shown in the error report window.

#include <QString>

#include <exception>
#include <functional>

class TDataListeModul;
class Ui;
class QObject;

// What the error report window shows about one error.
struct HataBilgisi {
    QString gonderen; // class name of the object that raised the error
    QString sinif;    // class name of the error
    QString baslik;   // the main window's caption
    QString versiyon; // the program's version text
    QString hata;     // "DİKKAT! Hata Algılandı!", line break, "Tespit Edilen hata türü : ", line break, message
};

// The readable class name of an error object: "DatabaseError", "CipherError",
// "std::runtime_error", ... (the dynamic type, demangled).
QString HataSinifAdi(const std::exception& e);
// The class name of a Qt object ("TfrmListeMain"); empty for nullptr.
QString NesneSinifAdi(const QObject* object);
// The error's message as the user and the log see it.
QString HataMesaji(const std::exception& e);
// Whether a value of this name holds a secret (any case): "Password", "PWD", "EmailPass",
// "GuncellemeSifre", "şifre", "ProgramKey", "anahtar", ...
bool GizliAnahtarMi(const QString& key);
// The text with every secret replaced by "***" and everything else kept: the value of a secret's
// name after '=' or ':' ("Password=secret;..." becomes "Password=***;...", "PWD={se;}}cret}",
// "Şifre: x", "\"password\": \"x\""), up to the next ';' or line end unless braced or quoted,
// and the password in a URL's account ("ftp://user:secret@host" becomes "ftp://user:***@host").
QString GizliBilgiTemizle(const QString& text);
// The text of the report's description box for an error message.
QString HataAciklamaMetni(const QString& message);
// The log file in the user's own data folder, where the log goes when the program folder
// cannot be written.
QString KullaniciLogDosyasi();
// Tells the user, once per run and folder, that a file of the program could not be written (a
// read-only program folder, a full disk): choices are not kept and the log goes to
// KullaniciLogDosyasi().
void YazmaHatasiBildir(const QString& dosya);

class HataYakalayici {
public:
    HataYakalayici(TDataListeModul& dm, Ui& ui);

    // Shows the error report window (the program opens TfrmHata). Without it the description
    // text is shown as a message.
    std::function<void(const HataBilgisi&)> raporGoster;
    // The name of the active window (the program sets it; without it the log line leaves it empty).
    std::function<QString()> aktifPencereAdi;
    // The main window's caption.
    std::function<QString()> anaPencereBasligi;

    // The log file; by default the executable's path with the extension ".log".
    void setLogDosyasi(const QString& path) { m_logDosyasi = path; }
    QString logDosyasi() const;
    static QString varsayilanLogDosyasi();

    // Handles one error raised by an object of class senderClassName.
    void isle(const std::exception& e, const QString& senderClassName);
    // The same for an error known by its class name and message (errors that are no
    // std::exception).
    void isle(const QString& errorClassName, const QString& message, const QString& senderClassName);

    // The log line of an error (without the line end), as written to the log file.
    QString logSatiri(const QString& errorClassName, const QString& message) const;
    // Writes an error to the log without showing it (it was shown otherwise); secrets are
    // scrubbed. When the log file cannot be written the line goes to KullaniciLogDosyasi().
    void kaydet(const QString& errorClassName, const QString& message) const;

private:
    void logYaz(const QString& line) const;

    TDataListeModul& m_dm;
    Ui& m_ui;
    QString m_logDosyasi;
    int m_derinlik = 0;
};
