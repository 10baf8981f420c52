#include "core/errorhandler.h"

#include "core/datamodule.h"
#include "core/db/database.h"
#include "core/ui.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QObject>
#include <QRegularExpression>
#include <QSet>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// Nested reports (an error inside the report window) are shown up to this depth; deeper
// errors are only logged.
constexpr int kEnFazlaIcIceRapor = 2;

struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

QString demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, FreeDeleter> text(abi::__cxa_demangle(name, nullptr, nullptr, &status));
    if (status == 0 && text) return QString::fromUtf8(text.get());
    return QString::fromUtf8(name);
}

// The name of a value that holds a secret, in any case: the connection string's "Password" and
// ODBC "PWD", the installation's "EmailPass", "GuncellemeSifre", "IlkSifre" and "ProgramKey",
// the settings' "VTSUNUCU_PASSWORD" and "NETSISFIFRE", the tool's "eposta-sifre" and "anahtar".
QString gizliAnahtar() {
    return QStringLiteral("[\\p{L}\\p{N}_.\\-]*(?:pass(?:word|wd|phrase)?|pwd|[sşf][iıİ]fre|programkey|anahtar)\\d*");
}

// Line breaks of a message inside the one-line log entry.
QString tekSatir(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\n', u' ');
    s.replace(u'\r', u' ');
    return s;
}

} // namespace

QString HataSinifAdi(const std::exception& e) {
    return demangle(typeid(e).name());
}

QString NesneSinifAdi(const QObject* object) {
    if (!object) return {};
    return QString::fromLatin1(object->metaObject()->className());
}

QString HataMesaji(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DatabaseError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

bool GizliAnahtarMi(const QString& key) {
    static const QRegularExpression re(QRegularExpression::anchoredPattern(gizliAnahtar()), QRegularExpression::CaseInsensitiveOption);
    return re.match(key.trimmed()).hasMatch();
}

QString GizliBilgiTemizle(const QString& text) {
    // The password in a URL's account: "ftp://user:secret@host" (update server, mail server);
    // the account ends at the last '@' before the host.
    static const QRegularExpression url(QStringLiteral("(?<![\\p{L}\\p{N}+.\\-])([a-z][a-z0-9+.\\-]*://[^\\s/?#:]*):[^\\s/?#]*@"),
                                        QRegularExpression::CaseInsensitiveOption);
    // key = value or key: value, the key a secret's name (not one inside a URL's account).
    static const QString value = QStringLiteral("(?:\\{(?:[^}]|\\}\\})*+(?:\\}|$)" // braced (ODBC), "}}" inside
                                                "|\"(?:[^\"]|\"\")*+(?:\"|$)"      // quoted, "" inside
                                                "|'(?:[^']|'')*+(?:'|$)"           // quoted, '' inside
                                                "|[^;\\r\\n]*)");                  // up to the next ';' or line end
    static const QRegularExpression pair(QStringLiteral("(?<![\\p{L}\\p{N}_.\\-])(?<!//)(") + gizliAnahtar()
                                             + QStringLiteral(")([\"']?[ \\t]*[=:][ \\t]*)") + value,
                                         QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    result.replace(url, QStringLiteral("\\1:***@"));
    result.replace(pair, QStringLiteral("\\1\\2***"));
    return result;
}

QString HataAciklamaMetni(const QString& message) {
    return QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n") + message;
}

HataYakalayici::HataYakalayici(TDataListeModul& dm, Ui& ui) : m_dm(dm), m_ui(ui) {}

QString HataYakalayici::varsayilanLogDosyasi() {
    const QString exe = QCoreApplication::applicationFilePath();
    if (exe.isEmpty()) return {};
    const QFileInfo info(exe);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? exe : exe.left(exe.size() - suffix.size() - 1);
    return base + QStringLiteral(".log");
}

QString HataYakalayici::logDosyasi() const {
    return m_logDosyasi.isEmpty() ? varsayilanLogDosyasi() : m_logDosyasi;
}

QString HataYakalayici::logSatiri(const QString& errorClassName, const QString& message) const {
    const QString pencere = aktifPencereAdi ? aktifPencereAdi() : QString();
    const QString zaman = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString sep = QStringLiteral(" : ");
    return QString(zaman + sep + pencere + sep + sep + errorClassName + sep
                   + tekSatir(GizliBilgiTemizle(message)));
}

namespace {

bool satirEkle(const QString& path, const QString& line) {
    if (path.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = QString(line + QStringLiteral("\n")).toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

// The folders the user has been told of: one message per folder however many files fail.
QSet<QString>& bildirilenKlasorler() {
    static QSet<QString> set;
    return set;
}

} // namespace

QString KullaniciLogDosyasi() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("torvala.log"));
}

void YazmaHatasiBildir(const QString& dosya) {
    const QString klasor = QFileInfo(dosya).absolutePath();
    if (bildirilenKlasorler().contains(klasor)) return;
    bildirilenKlasorler().insert(klasor);
    Ui::current().MesajGoster(QStringLiteral("Dosyaya yazılamadı: ") + dosya
                                  + QStringLiteral("\nSeçimleriniz kaydedilemiyor; hata kayıtları ") + KullaniciLogDosyasi()
                                  + QStringLiteral(" dosyasına yazılıyor."),
                              Ui::Uyari);
}

void HataYakalayici::logYaz(const QString& line) const {
    const QString path = logDosyasi();
    if (satirEkle(path, line)) return;
    // The program folder may be read-only: the log goes to the user's own data folder, and
    // the user hears of it once.
    const QString yedek = KullaniciLogDosyasi();
    if (!yedek.isEmpty()) QDir().mkpath(QFileInfo(yedek).absolutePath());
    satirEkle(yedek, line);
    if (!path.isEmpty()) YazmaHatasiBildir(path);
}

void HataYakalayici::kaydet(const QString& errorClassName, const QString& message) const {
    logYaz(logSatiri(errorClassName, message));
}

void HataYakalayici::isle(const std::exception& e, const QString& senderClassName) {
    isle(HataSinifAdi(e), HataMesaji(e), senderClassName);
}

void HataYakalayici::isle(const QString& errorClassName, const QString& message, const QString& senderClassName) {
    m_ui.BeklemeGizle();

    if (HataKontrol(message)) {
        m_dm.BaglantiKontrol(m_ui);
        return;
    }

    logYaz(logSatiri(errorClassName, message));
    if (m_derinlik >= kEnFazlaIcIceRapor) return;

    HataBilgisi bilgi;
    bilgi.gonderen = senderClassName;
    bilgi.sinif = errorClassName;
    bilgi.baslik = anaPencereBasligi ? anaPencereBasligi() : QString();
    bilgi.versiyon = ProgramVersiyonu();
    bilgi.hata = HataAciklamaMetni(GizliBilgiTemizle(message));

    struct Derinlik {
        int& d;
        explicit Derinlik(int& v) : d(v) { ++d; }
        ~Derinlik() { --d; }
        Derinlik(const Derinlik&) = delete;
        Derinlik& operator=(const Derinlik&) = delete;
    } derinlik(m_derinlik);

    if (raporGoster)
        raporGoster(bilgi);
    else
        m_ui.MesajGoster(bilgi.hata, Ui::Dikkat);
}
