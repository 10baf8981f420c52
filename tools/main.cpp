// torvala-admin: the installer's command-line helper.
//
//   torvala-admin sifrele  --anahtar KOD64 --yontem 3des|aes|kod64 METIN
//   torvala-admin coz      --anahtar KOD64 --yontem 3des|aes|kod64 METIN
//   torvala-admin anahtar  METIN                      (a program key in the text encoding)
//   torvala-admin kurulum  --klasor DIR --anahtar METIN --kullanici K --sifre S --veritabani AD
//                          [--gomulu DOSYA | --sunucu HOST --port N] [--terminal N --kod KOD --giris 0|1]
//                          [--eposta-sifre S --smtp-sunucu H --smtp-port N --smtp-kullanici K --hata-adresi A]
//                          [--guncelleme-sunucu H --guncelleme-kullanici K --guncelleme-sifre S --hdd X --cpu Y]
//   torvala-admin demo     --dosya DOSYA [--boyut kucuk|demo|buyuk|milyon] [--urun N --cari N]
//   torvala-admin yordamlar --dosya DOSYA             (installs the procedures again)
//   torvala-admin sorgu    (--dosya DOSYA | --baglanti METIN) "SQL" [AD=DEGER ...]
//   torvala-admin surum                               (the program's version)
//
// Secrets are read from the command line only to encipher them; nothing is printed in clear
// except by "coz", which exists to check an installation.

#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/cipher.h"
#include "core/db/database.h"
#include "core/inifile.h"
#include "core/text.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}
QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

struct Args {
    QHash<QString, QString> options;
    QStringList positional;

    QString get(const QString& name, const QString& def = QString()) const { return options.value(name, def); }
    QString need(const QString& name) const {
        if (!options.contains(name)) throw std::runtime_error(QString(QStringLiteral("eksik seçenek: --") + name).toStdString());
        return options.value(name);
    }
};

Args parse(const QStringList& list) {
    Args a;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& s = list[i];
        if (s.startsWith(QLatin1String("--")) && i + 1 < list.size()) a.options.insert(s.mid(2), list[++i]);
        else a.positional << s;
    }
    return a;
}

int usage() {
    err() << "Kullanım: torvala-admin sifrele|coz|anahtar|kurulum|demo|yordamlar|sorgu ...\n"
             "Ayrıntılar için kaynak dosyanın başındaki açıklamaya bakın.\n";
    err().flush();
    return 2;
}

QString cipherOp(bool encipher, const Args& a) {
    if (a.positional.isEmpty()) throw std::runtime_error("metin verilmedi");
    const QString method = a.need(QStringLiteral("yontem")).toLower();
    const QString text = a.positional.first();
    if (method == QLatin1String("kod64")) return encipher ? Kod64Yaz(text) : Kod64Coz(text);
    const QString key = a.need(QStringLiteral("anahtar"));
    const Cipher c = method == QLatin1String("aes") ? Cipher::Aes : Cipher::TripleDes;
    if (method != QLatin1String("aes") && method != QLatin1String("3des")) throw std::runtime_error("yöntem 3des, aes ya da kod64 olmalı");
    return encipher ? DegerSifrele(text, key, c) : DegerCoz(text, key, c);
}

bool write(const QString& dir, const QString& file, const QString& section, const QString& key, const QString& value) {
    return IniYaz(QDir(dir).filePath(file), section, key, value);
}

// Writes the installation file and the settings file of a program folder.
int kurulum(const Args& a) {
    // The settings files take a relative name from the program's own folder: the folder is
    // made absolute against the current one first.
    const QString dir = QDir::cleanPath(QDir::current().absoluteFilePath(a.need(QStringLiteral("klasor"))));
    if (!QDir().mkpath(dir)) throw std::runtime_error(QString(QStringLiteral("klasör oluşturulamadı: ") + dir).toStdString());
    const QString key = Kod64Yaz(a.need(QStringLiteral("anahtar")));
    const QString k = QStringLiteral("Kurulum.ini");
    bool ok = true;
    auto kur = [&](const QString& name, const QString& value) { ok = write(dir, k, QStringLiteral("Kurulum"), name, value) && ok; };
    kur(QStringLiteral("ProgramKey"), key);
    kur(QStringLiteral("UserName"), DegerSifrele(a.need(QStringLiteral("kullanici")), key, Cipher::TripleDes));
    kur(QStringLiteral("Password"), DegerSifrele(a.need(QStringLiteral("sifre")), key, Cipher::TripleDes));
    kur(QStringLiteral("Database"), DegerSifrele(a.need(QStringLiteral("veritabani")), key, Cipher::TripleDes));
    kur(QStringLiteral("GomuluVeritabani"), a.get(QStringLiteral("gomulu")));
    kur(QStringLiteral("GirisSekli"), a.get(QStringLiteral("giris"), QStringLiteral("1")));
    kur(QStringLiteral("TerminalNo"), a.get(QStringLiteral("terminal"), QStringLiteral("1")));
    kur(QStringLiteral("KullaniciKodu"), a.get(QStringLiteral("kod")));
    kur(QStringLiteral("VarsayilanPort"), DegerSifrele(a.get(QStringLiteral("port"), QStringLiteral("1433")), key, Cipher::Aes));
    if (a.options.contains(QStringLiteral("eposta-sifre")))
        kur(QStringLiteral("EmailPass"), Kod64Yaz(a.get(QStringLiteral("eposta-sifre"))));
    // Plain installation values, written as given.
    const std::pair<const char*, const char*> plain[] = {
        {"smtp-sunucu", "SmtpSunucu"}, {"smtp-port", "SmtpPort"}, {"smtp-kullanici", "SmtpKullanici"},
        {"hata-adresi", "HataPostaAdresi"}, {"guncelleme-sunucu", "GuncellemeSunucu"}, {"hdd", "HddId"}, {"cpu", "CpuId"}};
    for (const auto& [option, name] : plain)
        if (a.options.contains(QLatin1String(option))) kur(QLatin1String(name), a.get(QLatin1String(option)));
    if (a.options.contains(QStringLiteral("guncelleme-kullanici")))
        kur(QStringLiteral("GuncellemeKullanici"), Kod64Yaz(a.get(QStringLiteral("guncelleme-kullanici"))));
    if (a.options.contains(QStringLiteral("guncelleme-sifre")))
        kur(QStringLiteral("GuncellemeSifre"), Kod64Yaz(a.get(QStringLiteral("guncelleme-sifre"))));
    const QString host = a.get(QStringLiteral("sunucu"), QStringLiteral("127.0.0.1"));
    ok = write(dir, QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"), DegerSifrele(host, key, Cipher::Aes)) && ok;
    if (a.options.contains(QStringLiteral("port")))
        ok = write(dir, QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"),
                   DegerSifrele(a.get(QStringLiteral("port")), key, Cipher::Aes)) && ok;
    if (!ok) throw std::runtime_error("kurulum dosyaları yazılamadı");
    out() << "Kurulum dosyaları yazıldı: " << QDir(dir).absolutePath() << "\n";
    return 0;
}

int demo(const Args& a) {
    const QString file = a.need(QStringLiteral("dosya"));
    const QString size = a.get(QStringLiteral("boyut"), QStringLiteral("demo"));
    companydb::DemoSize s = size == QLatin1String("kucuk") ? companydb::DemoSize::tiny()
        : size == QLatin1String("buyuk")  ? companydb::DemoSize::large()
        : size == QLatin1String("milyon") ? companydb::DemoSize::huge()
                                          : companydb::DemoSize::demo();
    if (a.options.contains(QStringLiteral("urun"))) s.products = a.get(QStringLiteral("urun")).toInt();
    if (a.options.contains(QStringLiteral("cari"))) s.accounts = a.get(QStringLiteral("cari")).toInt();
    QElapsedTimer t;
    t.start();
    companydb::build(file, s);
    out() << "Demo veritabanı hazır: " << file << " (" << s.products << " ürün, " << s.accounts << " cari, "
          << QString::number(t.elapsed() / 1000.0, 'f', 1) << " sn)\n";
    return 0;
}

QString connectionOf(const Args& a) {
    if (a.options.contains(QStringLiteral("baglanti"))) return a.get(QStringLiteral("baglanti"));
    return ConnectionString::embedded(a.need(QStringLiteral("dosya")), QStringLiteral("torvala-admin"));
}

int yordamlar(const Args& a) {
    Database db;
    db.open(connectionOf(a));
    companydb::installProcedures(db);
    out() << companydb::procedureFiles().size() << " yordam yüklendi\n";
    return 0;
}

int sorgu(const Args& a) {
    if (a.positional.isEmpty()) throw std::runtime_error("sorgu metni verilmedi");
    Database db;
    db.open(connectionOf(a));
    Params params;
    for (qsizetype i = 1; i < a.positional.size(); ++i) {
        const QString p = a.positional[i];
        const qsizetype eq = p.indexOf(u'=');
        if (eq <= 0) throw std::runtime_error(QString(QStringLiteral("parametre AD=DEGER biçiminde olmalı: ") + p).toStdString());
        const QString value = p.mid(eq + 1);
        bool isInt = false;
        const qlonglong n = value.toLongLong(&isInt);
        params.set(p.left(eq), isInt ? QVariant(n) : value == QLatin1String("NULL") ? QVariant() : QVariant(value));
    }
    const ResultSet rs = db.query(a.positional.first(), params);
    out() << rs.columns().join(u'\t') << "\n";
    for (const Row r : rs) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c) cells << r.text(c);
        out() << cells.join(u'\t') << "\n";
    }
    out() << "(" << rs.rowCount() << " satır)\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    companydb::registerCompanyFunctions();
    QStringList list = app.arguments().mid(1);
    if (list.isEmpty()) return usage();
    const QString command = list.takeFirst();
    try {
        const Args a = parse(list);
        if (command == QLatin1String("sifrele")) { out() << cipherOp(true, a) << "\n"; return 0; }
        if (command == QLatin1String("coz")) { out() << cipherOp(false, a) << "\n"; return 0; }
        if (command == QLatin1String("anahtar")) {
            if (a.positional.isEmpty()) return usage();
            out() << Kod64Yaz(a.positional.first()) << "\n";
            return 0;
        }
        if (command == QLatin1String("surum")) { out() << ProgramVersiyonu() << "\n"; return 0; }
        if (command == QLatin1String("kurulum")) return kurulum(a);
        if (command == QLatin1String("demo")) return demo(a);
        if (command == QLatin1String("yordamlar")) return yordamlar(a);
        if (command == QLatin1String("sorgu")) return sorgu(a);
        return usage();
    } catch (const DatabaseError& e) {
        err() << "Hata: " << e.message() << "\n";
    } catch (const CipherError& e) {
        err() << "Hata: " << e.message() << "\n";
    } catch (const std::exception& e) {
        err() << "Hata: " << QString::fromUtf8(e.what()) << "\n";
    }
    return 1;
}
