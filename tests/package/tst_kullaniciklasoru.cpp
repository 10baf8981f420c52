// The installed package's program folder is read-only: the program works in the user's data
// folder, filled from the program folder on first start. First start copies Kurulum.ini,
// Ayarlar.ini and the embedded database; later starts keep what the user changed; the program
// folder is never written, not even by a whole sign-in on the user's copy.

#include "companydb/generator.h"
#include "core/inifile.h"
#include "core/kullaniciklasoru.h"
#include "core/version.h"
#include "fixtures/girisliprogram.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace companydb;

namespace {

void yaz(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray oku(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below a folder with its size, time and digest: a folder nobody wrote keeps it.
QStringList izi(const QString& klasor) {
    QStringList satirlar;
    QDirIterator it(klasor, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        satirlar << f.filePath() + u' ' + QString::number(f.size()) + u' '
                + QString::number(f.lastModified().toMSecsSinceEpoch()) + u' '
                + QString::fromLatin1(QCryptographicHash::hash(oku(f.filePath()), QCryptographicHash::Sha256).toHex());
    }
    satirlar.sort();
    return satirlar;
}

// An installed program folder: the two ini files and a database file, made read-only.
struct Kurulum {
    QTemporaryDir dir;
    explicit Kurulum(const QString& gomulu = QStringLiteral("sirket.db")) {
        yaz(dosya("Kurulum.ini"), "[Kurulum]\r\nProgramKey=ANAHTAR\r\nGomuluVeritabani=" + gomulu.toUtf8() + "\r\nGirisSekli=1\r\n");
        yaz(dosya("Ayarlar.ini"), "[Connect]\r\nHost=KURULUMUN\r\n");
        if (!gomulu.isEmpty() && !QFileInfo(gomulu).isAbsolute() && !gomulu.startsWith(QLatin1String("..")))
            yaz(dosya(gomulu), "SQLite format 3 - kurulumun veritabani");
        saltOkunur();
    }
    QString yol() const { return dir.path(); }
    QString dosya(const QString& ad) const { return QDir(dir.path()).filePath(ad); }
    QString dosya(const char* ad) const { return dosya(QString::fromLatin1(ad)); }
    void saltOkunur() {
        QDirIterator it(yol(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            QFile::setPermissions(p, QFileInfo(p).isDir() ? QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther
                                                          : QFileDevice::ReadOwner | QFileDevice::ReadOther);
        }
        QFile::setPermissions(yol(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    ~Kurulum() {
        // The temporary folder must be removable again.
        QFile::setPermissions(yol(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDirIterator it(yol(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) QFile::setPermissions(it.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

} // namespace

class TestKullaniciKlasoru : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_ayarlar.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ayarlar.path());
    }

    void firstStartCopiesTheInstallation() {
        Kurulum kurulum;
        const QStringList once = izi(kurulum.yol());
        QTemporaryDir ev;
        const QString veri = QDir(ev.path()).filePath(QStringLiteral("yerel/Torvala"));

        const KullaniciKlasoruSonucu s = KullaniciKlasorunuHazirla(kurulum.yol(), veri);
        QVERIFY2(s.tamam(), qPrintable(s.hata));
        QCOMPARE(s.kopyalanan, (QStringList{"Kurulum.ini", "Ayarlar.ini", "sirket.db"}));
        for (const char* ad : {"Kurulum.ini", "Ayarlar.ini", "sirket.db"}) {
            const QString kopya = QDir(veri).filePath(QString::fromLatin1(ad));
            QCOMPARE(oku(kopya), oku(kurulum.dosya(ad)));
            // The copy is the user's to change, though the installed file is read-only.
            QVERIFY(QFileInfo(kopya).permissions() & QFileDevice::WriteOwner);
        }
        QVERIFY(!QFileInfo::exists(QDir(veri).filePath(QStringLiteral("sirket.db.kopyalaniyor"))));
        QCOMPARE(izi(kurulum.yol()), once);
    }

    void laterStartsKeepWhatTheUserChanged() {
        Kurulum kurulum;
        const QStringList once = izi(kurulum.yol());
        QTemporaryDir veri;
        QVERIFY(KullaniciKlasorunuHazirla(kurulum.yol(), veri.path()).tamam());

        const QString ayarlar = QDir(veri.path()).filePath(QStringLiteral("Ayarlar.ini"));
        const QString db = QDir(veri.path()).filePath(QStringLiteral("sirket.db"));
        QVERIFY(IniYaz(ayarlar, QStringLiteral("Giris"), QStringLiteral("KullaniciKodu"), QStringLiteral("120.01.007")));
        yaz(db, "SQLite format 3 - kullanicinin sepeti");
        const QByteArray ayarlarSimdi = oku(ayarlar);

        const KullaniciKlasoruSonucu s = KullaniciKlasorunuHazirla(kurulum.yol(), veri.path());
        QVERIFY2(s.tamam(), qPrintable(s.hata));
        QVERIFY(s.kopyalanan.isEmpty());
        QCOMPARE(oku(ayarlar), ayarlarSimdi);
        QCOMPARE(IniOku(ayarlar, QStringLiteral("Giris"), QStringLiteral("KullaniciKodu"), QString()), QStringLiteral("120.01.007"));
        QCOMPARE(oku(db), QByteArray("SQLite format 3 - kullanicinin sepeti"));

        // A file the user removed comes back from the installation; the others stay.
        QVERIFY(QFile::remove(db));
        const KullaniciKlasoruSonucu s2 = KullaniciKlasorunuHazirla(kurulum.yol(), veri.path());
        QCOMPARE(s2.kopyalanan, QStringList{"sirket.db"});
        QCOMPARE(oku(db), oku(kurulum.dosya("sirket.db")));
        QCOMPARE(oku(ayarlar), ayarlarSimdi);
        QCOMPARE(izi(kurulum.yol()), once);
    }

    void anInterruptedCopyIsMadeAgain() {
        Kurulum kurulum;
        QTemporaryDir veri;
        // What a first start that was cut off in the middle of the copy leaves behind.
        yaz(QDir(veri.path()).filePath(QStringLiteral("sirket.db.kopyalaniyor")), "SQLite for");
        QVERIFY(KullaniciKlasorunuHazirla(kurulum.yol(), veri.path()).tamam());
        QCOMPARE(oku(QDir(veri.path()).filePath(QStringLiteral("sirket.db"))), oku(kurulum.dosya("sirket.db")));
        QVERIFY(!QFileInfo::exists(QDir(veri.path()).filePath(QStringLiteral("sirket.db.kopyalaniyor"))));
    }

    void onlyTheInstallationsOwnDatabaseIsCopied_data() {
        QTest::addColumn<QString>("gomulu");
        QTest::addColumn<QStringList>("kopyalanan");
        const QStringList ini{"Kurulum.ini", "Ayarlar.ini"};
        QTest::newRow("beside the program") << "sirket.db" << (ini + QStringList{"sirket.db"});
        QTest::newRow("in a subfolder") << "veri/sirket.db" << (ini + QStringList{"veri/sirket.db"});
        QTest::newRow("SQL Server") << "" << ini;
        QTest::newRow("outside the folder") << "../baska.db" << ini;
        QTest::newRow("an absolute path") << "/var/lib/torvala/sirket.db" << ini;
    }
    void onlyTheInstallationsOwnDatabaseIsCopied() {
        QFETCH(QString, gomulu);
        QFETCH(QStringList, kopyalanan);
        Kurulum kurulum(gomulu);
        QTemporaryDir ev;
        const QString veri = QDir(ev.path()).filePath(QStringLiteral("Torvala"));
        const KullaniciKlasoruSonucu s = KullaniciKlasorunuHazirla(kurulum.yol(), veri);
        QVERIFY2(s.tamam(), qPrintable(s.hata));
        QCOMPARE(s.kopyalanan, kopyalanan);
        QVERIFY(!QFileInfo::exists(QDir(ev.path()).filePath(QStringLiteral("baska.db"))));
    }

    void aDataFolderThatCannotBeMadeIsNamed() {
        Kurulum kurulum;
        QTemporaryDir ev;
        // A file where the folder should be: no folder can be made below it, whoever runs this.
        const QString engel = QDir(ev.path()).filePath(QStringLiteral("dosya"));
        yaz(engel, "x");
        const KullaniciKlasoruSonucu s = KullaniciKlasorunuHazirla(kurulum.yol(), QDir(engel).filePath(QStringLiteral("Torvala")));
        QVERIFY(!s.tamam());
        QVERIFY2(s.hata.contains(engel), qPrintable(s.hata));
        QVERIFY(s.kopyalanan.isEmpty());
        QVERIFY(!KullaniciKlasorunuHazirla(kurulum.yol(), QString()).tamam());
    }

    void theDataFolderIsTheUsersAppData() {
        // The program's name, as main() sets it.
        const QString ad = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Torvala"));
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(KullaniciVeriKlasoru(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        QVERIFY(KullaniciVeriKlasoru().endsWith(QStringLiteral("/Torvala")));
        QStandardPaths::setTestModeEnabled(false);
        QCoreApplication::setApplicationName(ad);
    }

    // The installed program from sign-in on: the customer signs in through the real sign-in
    // screen on the database copied into the data folder; the sign-in's log row and the last
    // sign-in values go to the user's copies, and the installation stays as it was installed.
    void signInWorksOnTheUsersCopyAndLeavesTheInstallation() {
        TestDatabase t;
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
        const int girislerOnce = t->query(QStringLiteral("SELECT COUNT(*) AS N FROM TB_BAGLANTILOG")).first().value(QStringLiteral("N")).toInt();
        t.db().close();

        // The installation as the package lays it out: Kurulum.ini naming sirket.db beside it.
        auto kurulum = std::make_unique<TestKurulum>(QStringLiteral("sirket.db"), kDemoCustomerCode.toString(), 1);
        const QString program = kurulum->klasor();
        QVERIFY(QFile::copy(t.file(), QDir(program).filePath(QStringLiteral("sirket.db"))));
        QFile::setPermissions(QDir(program).filePath(QStringLiteral("sirket.db")), QFileDevice::ReadOwner | QFileDevice::ReadOther);
        const QStringList once = izi(program);

        QTemporaryDir ev;
        const QString veri = QDir(ev.path()).filePath(QStringLiteral("Torvala"));
        const KullaniciKlasoruSonucu hazir = KullaniciKlasorunuHazirla(program, veri);
        QVERIFY2(hazir.tamam(), qPrintable(hazir.hata));
        setProgramKlasoru(veri);

        {
            ScriptedUi ui;
            ui.dialogs.push_back([](QDialog& d) {
                d.show();
                d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(kDemoCustomerCode.toString());
                d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(kDemoCustomerPassword.toString());
                d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
                return d.result();
            });
            Uygulama uygulama(&ui);
            uygulama.ana().show();
            QVERIFY(uygulama.ana().baslat());
            QCOMPARE(uygulama.user.CariKodu, kDemoCustomerCode.toString());
            QVERIFY(uygulama.data.dbSirket.isOpen());
            // The session's connection is the user's copy.
            const int girisler = uygulama.data.dbSirket
                                     .query(QStringLiteral("SELECT COUNT(*) AS N FROM TB_BAGLANTILOG"))
                                     .first()
                                     .value(QStringLiteral("N"))
                                     .toInt();
            QCOMPARE(girisler, girislerOnce + 1);
            ui.answer({true});
            uygulama.ana().close();
        }
        // The last sign-in values were kept in the user's Ayarlar.ini.
        QCOMPARE(IniOku(QDir(veri).filePath(QStringLiteral("Ayarlar.ini")), QStringLiteral("Giris"),
                        QStringLiteral("bayi_kodu"), QString()),
                 kDemoCustomerCode.toString());
        QCOMPARE(izi(program), once);
        kurulum.reset();
        setProgramKlasoru(QString());
    }

private:
    QTemporaryDir m_ayarlar;
};

QTEST_MAIN(TestKullaniciKlasoru)
#include "tst_kullaniciklasoru.moc"
