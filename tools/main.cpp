// torvala-admin: the installer's command-line helper. It writes a program folder's
// installation files, enciphers and deciphers their values, builds the demo company database
// and runs statements on a company database. "torvala-admin --help" lists the commands,
// "torvala-admin <komut> --help" shows the options of one.
//
// Every user of the machine can read a process's arguments, so a secret (a password, the
// program key, the text to encipher) may be given as an option only for scripts: left out, it
// is read from standard input, one line each, without echo when that is a terminal. Nothing is
// printed in clear except by "coz", which exists to check an installation.

#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/cipher.h"
#include "core/db/database.h"
#include "core/errorhandler.h"
#include "core/guncellemeimzasi.h"
#include "core/inifile.h"
#include "core/text.h"
#include "core/version.h"
#include "core/yazi.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Standard output as a QTextStream, built on first use and shared by every command.
QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
// Standard error as a QTextStream. Prompts and usage() flush it themselves, so their text appears
// before the program waits for input or exits.
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

// A wrong command line: the message is followed by where the help is, and the exit code is 2.
struct KullanimHatasi : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ---- reading secrets ----

// The terminal's settings while a prompt hides the typed text, restored when the program is
// interrupted there.
termios g_terminal{};
// Set while a prompt may have echo turned off. It is volatile sig_atomic_t because the signal
// handler reads it.
volatile std::sig_atomic_t g_girdiGizli = 0;
// The signals during which a hidden prompt must put the terminal back before the program ends.
constexpr int kKesmeSinyalleri[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

// Restores the saved terminal settings if a hidden prompt was active. It then puts back the
// default action and raises the signal again, so the program still ends the way that signal ends
// it, but with echo back on.
void kesildi(int sig) {
    if (g_girdiGizli) tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// One line of standard input without its line end; nothing at the end of the input. When
// standard input is a terminal the prompt goes to standard error and the typed text is not
// shown.
std::optional<QString> satirOku(const QString& prompt) {
    using Isleyici = void (*)(int);
    // The handlers in place before the prompt, put back once the line has been read.
    Isleyici onceki[std::size(kKesmeSinyalleri)] = {};
    bool gizli = false;
    // Only a terminal gets a prompt and hidden input; input from a pipe or file is read as it is,
    // with no prompt.
    if (::isatty(STDIN_FILENO) == 1) {
        err() << prompt;
        err().flush();
        // The current settings are saved into g_terminal before echo is cleared, so both the
        // handler and the normal path restore exactly them. If tcgetattr fails, the line is read
        // with echo on.
        if (tcgetattr(STDIN_FILENO, &g_terminal) == 0) {
            termios t = g_terminal;
            t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            g_girdiGizli = 1;
            // The handlers are installed before echo is turned off, so an interrupt any time after
            // that finds settings to restore. TCSAFLUSH also discards input typed before the
            // prompt appeared.
            for (std::size_t i = 0; i < std::size(kKesmeSinyalleri); ++i) onceki[i] = std::signal(kKesmeSinyalleri[i], kesildi);
            gizli = tcsetattr(STDIN_FILENO, TCSAFLUSH, &t) == 0;
        }
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    // Echo was off, so the Enter key printed nothing; a newline is written to end the prompt's
    // line.
    if (gizli) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal);
        err() << "\n";
        err().flush();
    }
    // Handlers were installed only in the terminal branch, which set this flag, so they are put
    // back only then, whether or not echo was actually changed.
    if (g_girdiGizli) {
        g_girdiGizli = 0;
        for (std::size_t i = 0; i < std::size(kKesmeSinyalleri); ++i) std::signal(kKesmeSinyalleri[i], onceki[i]);
    }
    if (!read) return std::nullopt;
    // A carriage return left by a CRLF line end is dropped: "abc\r\n" gives "abc".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
    // Once converted, the bytes read are overwritten with zeros in the std::string's buffer, and
    // only the QString is returned.
    std::fill(line.begin(), line.end(), '\0');
    return text;
}

// ---- commands and their help ----

struct Secenek {
    const char* ad;
    const char* deger; // the value's name in the help
    const char* aciklama;
};

struct Arguman {
    const char* ad;
    const char* aciklama;
};

struct Komut {
    const char* ad;
    const char* ozet;     // the command's line in the list of commands
    const char* kullanim; // the arguments after the options in the usage line
    std::vector<Secenek> secenekler;
    std::vector<Arguman> argumanlar;
    const char* dipnot; // a closing paragraph of the help, or nullptr
    // The command's action: it receives the parsed options and returns the process's exit code.
    int (*calistir)(const QCommandLineParser&);
};

// The total width of help text; descriptions wrap to fit within it.
constexpr int kYardimGenislik = 100;

// Description text wrapped to the help's width, continuation lines indented to the column.
QString sarili(const QString& text, int column) {
    // Each line has at least 30 characters for text. At column 20 the width is 80; at column 75 it
    // is 30, not 25.
    const int width = std::max(30, kYardimGenislik - column);
    QString result;
    int lineLength = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // A word starts a new line only when the line already holds words, so a word longer than
        // the width stands alone rather than being split. With width 30 and three 10-letter words,
        // the second fits (10 + 1 + 10 = 21), and the third (21 + 1 + 10 = 32) moves to an
        // indented line.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            result += u'\n' + QString(column, u' ');
            lineLength = 0;
        } else if (lineLength > 0) {
            result += u' ';
            ++lineLength;
        }
        result += word;
        lineLength += int(word.size());
    }
    return result;
}

// Rows of "  name  description", the descriptions starting in one column.
QString tablo(const QList<std::pair<QString, QString>>& rows) {
    qsizetype column = 0;
    // The description column is the longest name plus 4. For the name "-h, --help" (10
    // characters), the column is 14.
    for (const auto& row : rows) column = std::max(column, row.first.size() + 4);
    QString result;
    for (const auto& [name, description] : rows)
        result += QStringLiteral("  ") + name.leftJustified(column - 2) + sarili(description, int(column)) + u'\n';
    return result;
}

const char* const kYardimAciklama = "Bu yardımı gösterir.";

QString komutYardimi(const Komut& c) {
    // The usage line is the command, then "[seçenekler]" only when the command has options, then
    // its argument text when that is not empty. kullanim must be non-null; "" means no arguments.
    QString s = QStringLiteral("Kullanım: torvala-admin ") + u8(c.ad);
    if (!c.secenekler.empty()) s += QStringLiteral(" [seçenekler]");
    if (*c.kullanim) s += u' ' + u8(c.kullanim);
    s += u'\n' + sarili(u8(c.ozet), 0) + u'\n';
    QList<std::pair<QString, QString>> options;
    for (const Secenek& o : c.secenekler)
        options.push_back({QStringLiteral("--") + u8(o.ad) + QStringLiteral(" <") + u8(o.deger) + u'>', u8(o.aciklama)});
    // -h/--help is listed for every command, matching the option oku adds.
    options.push_back({QStringLiteral("-h, --help"), u8(kYardimAciklama)});
    s += QStringLiteral("\nSeçenekler:\n") + tablo(options);
    if (!c.argumanlar.empty()) {
        QList<std::pair<QString, QString>> arguments;
        for (const Arguman& a : c.argumanlar) arguments.push_back({u8(a.ad), u8(a.aciklama)});
        s += QStringLiteral("\nArgümanlar:\n") + tablo(arguments);
    }
    // dipnot is optional; nullptr leaves the closing paragraph out.
    if (c.dipnot) s += u'\n' + sarili(u8(c.dipnot), 0) + u'\n';
    return s;
}

// A missing required option raises a plain runtime_error, not KullanimHatasi, so main ends with
// exit code 1 and prints no pointer to the help.
QString need(const QCommandLineParser& p, const char* name) {
    if (!p.isSet(u8(name))) throw std::runtime_error(std::string("eksik seçenek: --") + name);
    return p.value(u8(name));
}

// Returns def when the option is absent; a value given as empty is returned as it is.
QString get(const QCommandLineParser& p, const char* name, const QString& def = QString()) {
    return p.isSet(u8(name)) ? p.value(u8(name)) : def;
}

// The value of a secret option; left out, it is read from standard input.
QString gizli(const QCommandLineParser& p, const char* name, const char* prompt) {
    // A value on the command line wins, even an empty one. Otherwise one line is read from
    // standard input, and the end of input raises an error.
    if (p.isSet(u8(name))) return p.value(u8(name));
    if (std::optional<QString> line = satirOku(u8(prompt))) return *line;
    throw std::runtime_error(std::string("eksik seçenek: --") + name + " (standart girdiden de okunamadı)");
}

// The first argument; left out, it is read from standard input.
QString metin(const QCommandLineParser& p, const char* prompt) {
    // Only the first positional argument is used as the text.
    const QStringList args = p.positionalArguments();
    if (!args.isEmpty()) return args.first();
    if (std::optional<QString> line = satirOku(u8(prompt))) return *line;
    throw std::runtime_error("metin verilmedi");
}

QString cipherOp(bool encipher, const QCommandLineParser& p) {
    // The method is lower-cased first, so "AES" and "3DES" are accepted too.
    const QString method = need(p, "yontem").toLower();
    const bool kod64 = method == QLatin1String("kod64");
    if (!kod64 && method != QLatin1String("aes") && method != QLatin1String("3des"))
        throw std::runtime_error("yöntem 3des, aes ya da kod64 olmalı");
    // kod64 takes no key, so none is read. The key is read before the text, the order the help's
    // closing note gives.
    const QString key = kod64 ? QString() : gizli(p, "anahtar", "Program anahtarı (KOD64): ");
    const QString text = metin(p, encipher ? "Şifrelenecek metin: " : "Çözülecek metin: ");
    if (kod64) return encipher ? Kod64Yaz(text) : Kod64Coz(text);
    // Any method other than aes that reaches this point is 3des.
    const Cipher c = method == QLatin1String("aes") ? Cipher::Aes : Cipher::TripleDes;
    return encipher ? DegerSifrele(text, key, c) : DegerCoz(text, key, c);
}

int sifrele(const QCommandLineParser& p) {
    out() << cipherOp(true, p) << "\n";
    return 0;
}

int coz(const QCommandLineParser& p) {
    out() << cipherOp(false, p) << "\n";
    return 0;
}

// Writes the given key in its Kod64Yaz form, which is the form that --anahtar of sifrele and coz
// expects.
int anahtar(const QCommandLineParser& p) {
    out() << Kod64Yaz(metin(p, "Program anahtarı: ")) << "\n";
    return 0;
}

int surum(const QCommandLineParser&) {
    out() << ProgramVersiyonu() << "\n";
    return 0;
}

// Writes one value into an ini file in dir and reports whether IniYaz succeeded.
bool write(const QString& dir, const QString& file, const QString& section, const QString& key, const QString& value) {
    return IniYaz(QDir(dir).filePath(file), section, key, value);
}

// Writes the installation file and the settings file of a program folder.
int kurulum(const QCommandLineParser& p) {
    // The settings files take a relative name from the program's own folder: the folder is
    // made absolute against the current one first.
    const QString dir = QDir::cleanPath(QDir::current().absoluteFilePath(need(p, "klasor")));
    const QString login = need(p, "kullanici");
    const QString database = need(p, "veritabani");
    // The key is stored and used in its Kod64Yaz form: ProgramKey holds this text, and every value
    // enciphered below uses it as the key.
    const QString key = Kod64Yaz(gizli(p, "anahtar", "Program anahtarı: "));
    const QString password = gizli(p, "sifre", "Veritabanı şifresi: ");
    // A mail or update login without its password on the command line reads it from standard
    // input; without the login the password stays optional.
    std::optional<QString> mailPassword;
    if (p.isSet(QStringLiteral("eposta-sifre")) || p.isSet(QStringLiteral("smtp-kullanici")))
        mailPassword = gizli(p, "eposta-sifre", "E-posta şifresi: ");
    std::optional<QString> updatePassword;
    if (p.isSet(QStringLiteral("guncelleme-sifre")) || p.isSet(QStringLiteral("guncelleme-kullanici")))
        updatePassword = gizli(p, "guncelleme-sifre", "Güncelleme şifresi: ");
    // The folder is created only after every secret has been read, so a secret that cannot be read
    // leaves no folder behind.
    if (!QDir().mkpath(dir)) throw std::runtime_error(QString(QStringLiteral("klasör oluşturulamadı: ") + dir).toStdString());

    const QString k = QStringLiteral("Kurulum.ini");
    bool ok = true;
    // write is evaluated before "&& ok", so each later value is still written after a failed one;
    // ok ends false if any write failed.
    auto kur = [&](const QString& name, const QString& value) { ok = write(dir, k, QStringLiteral("Kurulum"), name, value) && ok; };
    kur(QStringLiteral("ProgramKey"), key);
    kur(QStringLiteral("UserName"), DegerSifrele(login, key, Cipher::TripleDes));
    kur(QStringLiteral("Password"), DegerSifrele(password, key, Cipher::TripleDes));
    kur(QStringLiteral("Database"), DegerSifrele(database, key, Cipher::TripleDes));
    // These keys are written even when their options are absent: GomuluVeritabani and
    // KullaniciKodu as empty, GirisSekli and TerminalNo as 1.
    kur(QStringLiteral("GomuluVeritabani"), get(p, "gomulu"));
    kur(QStringLiteral("GirisSekli"), get(p, "giris", QStringLiteral("1")));
    kur(QStringLiteral("TerminalNo"), get(p, "terminal", QStringLiteral("1")));
    kur(QStringLiteral("KullaniciKodu"), get(p, "kod"));
    // Kurulum.ini always gets an AES-enciphered port, 1433 unless --port is given. Ayarlar.ini
    // gets a Port only when --port is given.
    kur(QStringLiteral("VarsayilanPort"), DegerSifrele(get(p, "port", QStringLiteral("1433")), key, Cipher::Aes));
    if (mailPassword) kur(QStringLiteral("EmailPass"), Kod64Yaz(*mailPassword));
    // Plain installation values, written as given.
    const std::pair<const char*, const char*> plain[] = {
        {"smtp-sunucu", "SmtpSunucu"}, {"smtp-port", "SmtpPort"}, {"smtp-kullanici", "SmtpKullanici"},
        {"hata-adresi", "HataPostaAdresi"}, {"guncelleme-sunucu", "GuncellemeSunucu"}, {"hdd", "HddId"}, {"cpu", "CpuId"}};
    // Each of these options is written under its own key, only when it is set.
    for (const auto& [option, name] : plain)
        if (p.isSet(QLatin1String(option))) kur(QLatin1String(name), p.value(QLatin1String(option)));
    // The update login and both passwords are stored in Kod64Yaz form, not enciphered with the
    // program key.
    if (p.isSet(QStringLiteral("guncelleme-kullanici")))
        kur(QStringLiteral("GuncellemeKullanici"), Kod64Yaz(p.value(QStringLiteral("guncelleme-kullanici"))));
    if (updatePassword) kur(QStringLiteral("GuncellemeSifre"), Kod64Yaz(*updatePassword));
    const QString host = get(p, "sunucu", QStringLiteral("127.0.0.1"));
    ok = write(dir, QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"), DegerSifrele(host, key, Cipher::Aes)) && ok;
    if (p.isSet(QStringLiteral("port")))
        ok = write(dir, QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"),
                   DegerSifrele(p.value(QStringLiteral("port")), key, Cipher::Aes))
            && ok;
    // The error is raised once, after every write has been attempted.
    if (!ok) throw std::runtime_error("kurulum dosyaları yazılamadı");
    out() << "Kurulum dosyaları yazıldı: " << QDir(dir).absolutePath() << "\n";
    return 0;
}

int demo(const QCommandLineParser& p) {
    const QString file = need(p, "dosya");
    const QString size = get(p, "boyut", QStringLiteral("demo"));
    // kucuk, buyuk and milyon choose the tiny, large and huge presets; any other name, "demo"
    // included, gives the demo preset.
    companydb::DemoSize s = size == QLatin1String("kucuk") ? companydb::DemoSize::tiny()
        : size == QLatin1String("buyuk")  ? companydb::DemoSize::large()
        : size == QLatin1String("milyon") ? companydb::DemoSize::huge()
                                          : companydb::DemoSize::demo();
    // --urun and --cari replace the preset's counts after it is chosen.
    if (p.isSet(QStringLiteral("urun"))) s.products = p.value(QStringLiteral("urun")).toInt();
    if (p.isSet(QStringLiteral("cari"))) s.accounts = p.value(QStringLiteral("cari")).toInt();
    QElapsedTimer t;
    t.start();
    companydb::build(file, s);
    out() << "Demo veritabanı hazır: " << file << " (" << s.products << " ürün, " << s.accounts << " cari, "
          << QString::number(t.elapsed() / 1000.0, 'f', 1) << " sn)\n";
    return 0;
}

// The company database: an embedded file, or a connection string, which holds the server's
// password and is read from standard input when neither is given.
QString connectionOf(const QCommandLineParser& p) {
    // --baglanti wins over --dosya. Standard input is read only when neither is given, and the end
    // of input raises an error.
    if (p.isSet(QStringLiteral("baglanti"))) return p.value(QStringLiteral("baglanti"));
    if (p.isSet(QStringLiteral("dosya")))
        return ConnectionString::embedded(p.value(QStringLiteral("dosya")), QStringLiteral("torvala-admin"));
    if (std::optional<QString> line = satirOku(QStringLiteral("Bağlantı metni: "))) return *line;
    throw std::runtime_error("eksik seçenek: --dosya ya da --baglanti (standart girdiden de okunamadı)");
}

int yordamlar(const QCommandLineParser& p) {
    Database db;
    db.open(connectionOf(p));
    // The number printed is the size of companydb::procedureFiles().
    companydb::installProcedures(db);
    out() << companydb::procedureFiles().size() << " yordam yüklendi\n";
    return 0;
}

int sorgu(const QCommandLineParser& p) {
    // The first positional argument is the statement; each later one is a parameter in AD=DEĞER
    // form.
    const QStringList args = p.positionalArguments();
    if (args.isEmpty()) throw std::runtime_error("sorgu metni verilmedi");
    Database db;
    db.open(connectionOf(p));
    Params params;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const qsizetype eq = a.indexOf(u'=');
        // eq is -1 when there is no '=' and 0 when the name is empty; both are rejected.
        if (eq <= 0) throw std::runtime_error(QString(QStringLiteral("parametre AD=DEGER biçiminde olmalı: ") + a).toStdString());
        const QString value = a.mid(eq + 1);
        bool isInt = false;
        const qlonglong n = value.toLongLong(&isInt);
        // A value that parses as a whole number binds as an integer ("ID=42"), exactly "NULL"
        // binds as null, and anything else binds as text. "A=1=2" binds A to the text "1=2", and
        // "A=" binds an empty text.
        params.set(a.left(eq), isInt ? QVariant(n) : value == QLatin1String("NULL") ? QVariant() : QVariant(value));
    }
    const ResultSet rs = db.query(args.first(), params);
    // The column names form the first line; each row follows as tab-separated texts, then the row
    // count.
    out() << rs.columns().join(u'\t') << "\n";
    for (const Row r : rs) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c) cells << r.text(c);
        out() << cells.join(u'\t') << "\n";
    }
    out() << "(" << rs.rowCount() << " satır)\n";
    return 0;
}

// Signs an update-information file with the publisher's private key: the signature goes to
// "MOupdate.sig" beside it (or --cikti), to be published with it.
int imzala(const QCommandLineParser& p) {
    const QStringList args = p.positionalArguments();
    if (args.isEmpty()) throw std::runtime_error("güncelleme bilgisi dosyası verilmedi");
    QFile list(args.first());
    if (!list.open(QIODevice::ReadOnly)) throw std::runtime_error(QString(QStringLiteral("okunamadı: ") + args.first()).toStdString());
    const QByteArray text = list.readAll();
    QFile keyFile(need(p, "anahtar-dosyasi"));
    if (!keyFile.open(QIODevice::ReadOnly))
        throw std::runtime_error(QString(QStringLiteral("okunamadı: ") + keyFile.fileName()).toStdString());
    QString why;
    // An empty signature means signing failed, and why then holds the reason that is reported.
    const QByteArray signature = GuncellemeImzasi::imzala(text, keyFile.readAll(), &why);
    if (signature.isEmpty()) throw std::runtime_error(why.toStdString());
    // Without --cikti, the signature goes to MOupdate.sig in the information file's folder.
    const QString target = get(p, "cikti", QFileInfo(args.first()).dir().filePath(QStringLiteral("MOupdate.sig")));
    QSaveFile out(target);
    // QSaveFile replaces the target only when commit succeeds. A short write or a failed commit
    // raises an error, and the target is left unchanged.
    if (!out.open(QIODevice::WriteOnly) || out.write(signature) != signature.size() || !out.commit())
        throw std::runtime_error(QString(QStringLiteral("yazılamadı: ") + target).toStdString());
    ::out() << "İmza yazıldı: " << target << "\n";
    return 0;
}

// The closing paragraph of the general help, on where secrets that are not given are read from.
const char* const kStandartGirdi = "Verilmeyen şifreler ve anahtarlar, komut satırında başka kullanıcılara görünmesinler diye, standart "
                                   "girdiden birer satır olarak okunur; girdi bir uçbirimse yazılanlar gösterilmez.";

const std::vector<Komut>& komutlar() {
    // Built once on first call. The order here is the order of the general help's command list,
    // and main looks commands up in it by exact name.
    static const std::vector<Komut> list = {
        {"sifrele",
         "Bir değeri program anahtarıyla şifreler (Kurulum.ini ve Ayarlar.ini değerleri).",
         "[METİN]",
         {{"yontem", "3des|aes|kod64", "Şifreleme yöntemi."},
          {"anahtar", "KOD64",
           "Program anahtarı, metin kodlamasıyla (Kurulum.ini'deki ProgramKey); kod64 için gerekmez. "
           "Verilmezse standart girdiden okunur."}},
         {{"METİN", "Şifrelenecek değer. Verilmezse standart girdiden okunur."}},
         "Standart girdiden önce --anahtar, sonra METİN okunur (yalnız verilmeyenler). Tire ile başlayan bir METİN'den "
         "önce -- yazılır.",
         sifrele},
        {"coz",
         "Şifreli bir değeri çözer; bir kurulumu denetlemek içindir.",
         "[METİN]",
         {{"yontem", "3des|aes|kod64", "Şifreleme yöntemi."},
          {"anahtar", "KOD64",
           "Program anahtarı, metin kodlamasıyla; kod64 için gerekmez. Verilmezse standart girdiden "
           "okunur."}},
         {{"METİN", "Çözülecek değer. Verilmezse standart girdiden okunur."}},
         "Standart girdiden önce --anahtar, sonra METİN okunur (yalnız verilmeyenler).",
         coz},
        {"anahtar",
         "Bir program anahtarını metin kodlamasıyla yazar (sifrele ve coz için --anahtar).",
         "[METİN]",
         {},
         {{"METİN", "Program anahtarı. Verilmezse standart girdiden okunur."}},
         nullptr,
         anahtar},
        {"kurulum",
         "Bir program klasörünün kurulum dosyalarını (Kurulum.ini, Ayarlar.ini) yazar.",
         "",
         {{"klasor", "KLASÖR", "Program klasörü. Göreli yol çalışılan klasöre göre alınır; klasör yoksa oluşturulur."},
          {"anahtar", "METİN", "Kurulumun program anahtarı. Verilmezse standart girdiden okunur."},
          {"kullanici", "KULLANICI", "Şirket veritabanının kullanıcı adı."},
          {"sifre", "ŞİFRE", "Şirket veritabanının şifresi. Verilmezse standart girdiden okunur."},
          {"veritabani", "AD", "Şirket veritabanının adı."},
          {"gomulu", "DOSYA", "Gömülü şirket veritabanının dosyası; SQL Server için verilmez."},
          {"sunucu", "SUNUCU", "SQL Server'ın adresi (varsayılan 127.0.0.1)."},
          {"port", "N", "SQL Server'ın portu (varsayılan 1433)."},
          {"terminal", "N", "Terminal numarası (varsayılan 1)."},
          {"kod", "KOD", "Kullanıcı kodu."},
          {"giris", "0|1", "Giriş şekli: 0 plasiyer, 1 müşteri (varsayılan 1)."},
          {"eposta-sifre", "ŞİFRE",
           "Hata raporu postasının şifresi. --smtp-kullanici verilip bu verilmezse standart "
           "girdiden okunur."},
          {"smtp-sunucu", "SUNUCU", "Hata raporu postasının sunucusu."},
          {"smtp-port", "N", "Posta sunucusunun portu."},
          {"smtp-kullanici", "KULLANICI", "Posta sunucusundaki kullanıcı adı."},
          {"hata-adresi", "ADRES", "Hata raporlarının gönderildiği adres."},
          {"guncelleme-sunucu", "SUNUCU", "Güncelleme (FTP) sunucusu."},
          {"guncelleme-kullanici", "KULLANICI", "Güncelleme sunucusundaki kullanıcı adı."},
          {"guncelleme-sifre", "ŞİFRE",
           "Güncelleme sunucusunun şifresi. --guncelleme-kullanici verilip bu verilmezse "
           "standart girdiden okunur."},
          {"hdd", "KİMLİK", "Diskin kimliği (HddId)."},
          {"cpu", "KİMLİK", "İşlemcinin kimliği (CpuId)."}},
         {},
         "Standart girdiden bu sırayla okunur (yalnız verilmeyenler): --anahtar, --sifre, --eposta-sifre, "
         "--guncelleme-sifre.",
         kurulum},
        {"demo",
         "Demo şirket veritabanını oluşturur.",
         "",
         {{"dosya", "DOSYA", "Oluşturulacak veritabanı dosyası."},
          {"boyut", "BOYUT", "kucuk, demo, buyuk ya da milyon (varsayılan demo)."},
          {"urun", "N", "Ürün sayısı (boyutunkinin yerine)."},
          {"cari", "N", "Cari sayısı (boyutunkinin yerine)."}},
         {},
         nullptr,
         demo},
        {"yordamlar",
         "Şirket veritabanının yordamlarını yeniden yükler.",
         "",
         {{"dosya", "DOSYA", "Gömülü şirket veritabanının dosyası."},
          {"baglanti", "METİN",
           "Bağlantı metni (--dosya yerine). İkisi de verilmezse bağlantı metni standart girdiden "
           "okunur."}},
         {},
         nullptr,
         yordamlar},
        {"sorgu",
         "Şirket veritabanında bir SQL komutu çalıştırır ve sonucu sekmeyle ayrılmış satırlar olarak yazar.",
         "SQL [AD=DEĞER ...]",
         {{"dosya", "DOSYA", "Gömülü şirket veritabanının dosyası."},
          {"baglanti", "METİN",
           "Bağlantı metni (--dosya yerine). İkisi de verilmezse bağlantı metni standart girdiden "
           "okunur."}},
         {{"SQL", "Çalıştırılacak komut; değerler :AD parametreleriyle verilir."},
          {"AD=DEĞER", "Bir parametrenin değeri: tamsayı, NULL ya da metin."}},
         "Tire ile başlayan bir SQL'den önce -- yazılır.",
         sorgu},
        {"imzala",
         "Güncelleme bilgisi dosyasını (MOupdate.inf) yayıncının Ed25519 özel anahtarıyla imzalar; imza yanına "
         "MOupdate.sig olarak yazılır.",
         "DOSYA",
         {{"anahtar-dosyasi", "PEM", "Yayıncının özel anahtarı (PEM); yalnız yayıncıda durur."},
          {"cikti", "DOSYA", "İmzanın yazılacağı dosya (varsayılan: bilgi dosyasının yanında MOupdate.sig)."}},
         {{"DOSYA", "İmzalanacak güncelleme bilgisi dosyası."}},
         "Program yalnız derlendiği açık anahtarla (TORVALA_UPDATE_PUBLIC_KEY) imzalanmış listeyi kabul eder. "
         "Her yeni listenin Sira değeri bir öncekinden büyük olmalıdır.",
         imzala},
        {"surum", "Programın sürümünü yazar.", "", {}, {}, nullptr, surum},
    };
    return list;
}

QString genelYardim() {
    QString s = QStringLiteral("Kullanım: torvala-admin <komut> [seçenekler]\n"
                               "Torvala'nın kurulum yardımcısı: kurulum dosyaları, şifreli değerler, şirket veritabanı.\n"
                               "\nKomutlar:\n");
    QList<std::pair<QString, QString>> rows;
    // One row per command: its name and its summary line.
    for (const Komut& c : komutlar()) rows.push_back({u8(c.ad), u8(c.ozet)});
    s += tablo(rows);
    s += QStringLiteral("\nSeçenekler:\n") + tablo({{QStringLiteral("-h, --help"), u8(kYardimAciklama)}});
    s += QStringLiteral("\nBir komutun seçenekleri: torvala-admin <komut> --help\n") + sarili(u8(kStandartGirdi), 0) + u'\n';
    return s;
}

// Used for a missing or unknown command; exit code 2, as for other command-line errors.
int usage() {
    err() << "Kullanım: torvala-admin sifrele|coz|anahtar|kurulum|demo|yordamlar|sorgu|imzala|surum ...\n"
             "Ayrıntılar için: torvala-admin --help\n";
    err().flush();
    return 2;
}

// Parses the arguments after the command with the command's options.
void oku(QCommandLineParser& p, const Komut& c, const QStringList& args) {
    // Each option is created with a value name, so every command option takes a value; only
    // -h/--help is a flag.
    for (const Secenek& o : c.secenekler) p.addOption(QCommandLineOption(u8(o.ad), u8(o.aciklama), u8(o.deger)));
    p.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, u8(kYardimAciklama)));
    // QCommandLineParser::parse treats its first entry as the program name, so one is put before
    // the command's arguments.
    if (p.parse(QStringList{QStringLiteral("torvala-admin")} + args)) return;
    // The parser's own messages are English; the tool says what went wrong in Turkish.
    const QStringList unknown = p.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString name = unknown.first();
        // A one-letter unknown name is reported with a single dash. In the parser's default mode,
        // a text such as "-abc" is read as the short options a, b and c, which is why the message
        // suggests writing "--" before such a text.
        QString message = QStringLiteral("bilinmeyen seçenek: ") + (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"))
            + name;
        if (name.size() == 1) message += QStringLiteral(" (tire ile başlayan bir metinden önce -- yazılır)");
        throw KullanimHatasi(message.toStdString());
    }
    // A last argument of the form "--name" without '=' is an option that expects a value and got
    // none.
    if (!args.isEmpty() && args.last().startsWith(QLatin1String("--")) && !args.last().contains(u'='))
        throw KullanimHatasi(QString(QStringLiteral("seçeneğin değeri verilmedi: ") + args.last()).toStdString());
    // Any other parse failure is reported with the parser's own text.
    throw KullanimHatasi(QString(QStringLiteral("seçenekler okunamadı: ") + p.errorText()).toStdString());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The company functions are registered before any command runs.
    companydb::registerCompanyFunctions();
    QStringList list = app.arguments().mid(1);
    if (list.isEmpty()) return usage();
    const QString command = list.takeFirst();
    // --help gives the general help only when it is the first argument; after a command name, it
    // gives that command's help.
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out() << genelYardim();
        return 0;
    }
    const auto& all = komutlar();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Komut& c) { return command == QLatin1String(c.ad); });
    // An unknown command prints the short usage and exits with 2.
    if (found == all.end()) return usage();
    const Komut& komut = *found;
    try {
        QCommandLineParser p;
        oku(p, komut, list);
        if (p.isSet(QStringLiteral("help"))) {
            out() << komutYardimi(komut);
            return 0;
        }
        return komut.calistir(p);
    } catch (const KullanimHatasi& e) {
        err() << "Hata: " << QString::fromUtf8(e.what()) << "\n"
              << "Ayrıntılar için: torvala-admin " << command << " --help\n";
        return 2;
    } catch (const DatabaseError& e) {
        // Every other failure passes its message through GizliBilgiTemizle before printing and
        // ends with exit code 1.
        err() << "Hata: " << GizliBilgiTemizle(e.message()) << "\n";
    } catch (const CipherError& e) {
        err() << "Hata: " << GizliBilgiTemizle(e.message()) << "\n";
    } catch (const std::exception& e) {
        err() << "Hata: " << GizliBilgiTemizle(QString::fromUtf8(e.what())) << "\n";
    }
    return 1;
}
