// torvala-admin as the installer and the scripts run it: its help, the installation files it
// writes into a relative folder, and the secrets it reads from standard input instead of the
// command line.

#include "core/cipher.h"
#include "core/guncellemeimzasi.h"
#include "core/inifile.h"
#include "core/text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Outcome of one run. code stays -1 when the tool did not start, did not finish within the time
// limit, or did not exit normally. The out and err fields hold standard output and standard error,
// decoded as UTF-8.
struct Sonuc {
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool in the folder with the arguments, writes input to its standard input and
// closes it.
Sonuc calistir(const QStringList& args, const QByteArray& input = {}, const QString& folder = {}) {
    QProcess p;
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(QStringLiteral(TORVALA_ADMIN), args);
    // On a failed start, errorString goes into err so that the QVERIFY2 messages in the tests show
    // why the run failed.
    if (!p.waitForStarted(10000)) return {-1, {}, QString("başlatılamadı: " + p.errorString())};
    p.write(input);
    // Closing the write channel gives the tool end of input. Without it, a tool waiting for a
    // secret that is missing from input would block until the 60 second limit instead of failing
    // at once.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        // The process is killed and waited for before returning, so nothing is left running when
        // the QProcess goes out of scope.
        p.kill();
        p.waitForFinished();
        return {-1, {}, "bitmedi"};
    }
    Sonuc s;
    // A crash maps to -1, so it can never equal the 0, 1 or 2 the tests expect.
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// Installation key shared by the tests. It is passed either as --anahtar or as the first line of
// standard input.
const QString kAnahtar = "TEST-KURULUM-ANAHTARI";

// A value of the installation file, deciphered with the installation's key.
QString kurulumDegeri(const QString& folder, const QString& key) {
    // Reads the raw stored value of the key under the Kurulum section.
    const QString value = IniOku(QDir(folder).filePath("Kurulum.ini"), "Kurulum", key, QString());
    // The cipher key is the Kod64Yaz form of kAnahtar, the same form the tool stores as
    // ProgramKey, and the method is TripleDes. The sifrele tests below use the plain key with Aes
    // instead.
    return DegerCoz(value, Kod64Yaz(kAnahtar), Cipher::TripleDes);
}

} // namespace

class TestAdmin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The general help must start with the exact usage line and list each command on its own line.
    // It must also point to per-command help and write nothing to standard error.
    void toolHelpListsEveryCommand() {
        const Sonuc s = calistir({"--help"});
        QCOMPARE(s.code, 0);
        QVERIFY2(s.out.startsWith("Kullanım: torvala-admin <komut> [seçenekler]\n"), qPrintable(s.out));
        for (const char* command : {"sifrele", "coz", "anahtar", "kurulum", "demo", "yordamlar", "sorgu", "imzala", "surum"})
            QVERIFY2(s.out.contains(QRegularExpression(QString("\n  %1 +\\S").arg(QString(command)))), command);
        QVERIFY(s.out.contains("torvala-admin <komut> --help"));
        QVERIFY(s.err.isEmpty());
    }

    // Options are given without dashes; the test adds "--" and a value placeholder when matching.
    void commandHelpListsItsOptions_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("kurulum") << QString("kurulum")
                                 << QStringList{"klasor",
                                                "anahtar",
                                                "kullanici",
                                                "sifre",
                                                "veritabani",
                                                "gomulu",
                                                "sunucu",
                                                "port",
                                                "terminal",
                                                "kod",
                                                "giris",
                                                "eposta-sifre",
                                                "smtp-sunucu",
                                                "smtp-port",
                                                "smtp-kullanici",
                                                "hata-adresi",
                                                "guncelleme-sunucu",
                                                "guncelleme-kullanici",
                                                "guncelleme-sifre",
                                                "hdd",
                                                "cpu"};
        QTest::newRow("sifrele") << QString("sifrele") << QStringList{"yontem", "anahtar"};
        QTest::newRow("sorgu") << QString("sorgu") << QStringList{"dosya", "baglanti"};
    }
    void commandHelpListsItsOptions() {
        QFETCH(QString, command);
        QFETCH(QStringList, options);
        // The long and short help flags must each pass every check below.
        for (const QString& help : {QString("--help"), QString("-h")}) {
            const Sonuc s = calistir({command, help});
            QCOMPARE(s.code, 0);
            QVERIFY2(s.out.startsWith(QString("Kullanım: torvala-admin " + command + " [seçenekler]")), qPrintable(s.out));
            QVERIFY2(s.out.contains("\nSeçenekler:\n"), qPrintable(s.out));
            for (const QString& o : options)
                QVERIFY2(s.out.contains(QRegularExpression("\n  --" + QRegularExpression::escape(o) + " <[^>]+> +\\S")),
                         qPrintable(QString(o + " yok:\n" + s.out)));
            QVERIFY(s.err.isEmpty());
        }
    }

    // Command-line mistakes exit with code 2, which keeps them apart from the code 1 used for
    // failures while running.
    void wrongCommandLineSaysSoInTurkish_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // A misspelled option, and an option placed last with no value after it.
        QTest::newRow("unknown option") << QStringList{"kurulum", "--klasr", "x"} << QString("Hata: bilinmeyen seçenek: --klasr\n");
        QTest::newRow("missing value") << QStringList{"demo", "--dosya"} << QString("Hata: seçeneğin değeri verilmedi: --dosya\n");
    }
    void wrongCommandLineSaysSoInTurkish() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Sonuc s = calistir(args);
        QCOMPARE(s.code, 2);
        // The hint line is built from the first argument, so it names the command the user
        // actually gave.
        QCOMPARE(s.err, QString(message + "Ayrıntılar için: torvala-admin " + args.first() + " --help\n"));
        QVERIFY(s.out.isEmpty());
    }

    // The installation files go into a folder relative to the current one, made when missing;
    // a script that gives every secret as an option still works, with nothing read.
    void relativeFolderIsTakenFromTheCurrentOne() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Every secret is on the command line and standard input is empty, so nothing needs to be
        // read. The working directory is the temporary folder, so the relative two-level folder is
        // resolved against it.
        const Sonuc s = calistir({"kurulum", "--klasor", "musteri/program", "--anahtar", kAnahtar, "--kullanici", "torvala",
                                  "--sifre", "demo", "--veritabani", "MERIVAN", "--gomulu", "sirket.db"},
                                 {}, dir.path());
        QVERIFY2(s.code == 0, qPrintable(s.err));
        const QString folder = QDir(dir.path()).filePath("musteri/program");
        // The output gives the absolute path, so the tool must resolve "musteri/program" against
        // its working directory and create both missing levels.
        QCOMPARE(s.out, QString("Kurulum dosyaları yazıldı: " + QFileInfo(folder).absoluteFilePath() + "\n"));
        QVERIFY(QFileInfo::exists(QDir(folder).filePath("Ayarlar.ini")));
        // UserName and Password are stored ciphered and are read through kurulumDegeri, while
        // GomuluVeritabani is stored as plain text.
        QCOMPARE(kurulumDegeri(folder, "UserName"), QString("torvala"));
        QCOMPARE(kurulumDegeri(folder, "Password"), QString("demo"));
        QCOMPARE(IniOku(QDir(folder).filePath("Kurulum.ini"), "Kurulum", "GomuluVeritabani", {}), QString("sirket.db"));
    }

    // Secrets left out of the command line are read from standard input, one line each, in
    // the order the help gives.
    void secretsAreReadFromStandardInput() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // This time the folder is absolute and no working directory is set.
        const QString folder = dir.filePath("kurulum");
        // --anahtar, --sifre and --guncelleme-sifre are left out, and input gives them in that
        // order: key, password, update password. The second line ends in \r\n, so the carriage
        // return must be stripped. The semicolon, space and non-ASCII letters must survive
        // unchanged.
        const Sonuc s = calistir({"kurulum", "--klasor", folder, "--kullanici", "torvala", "--veritabani", "MERIVAN",
                                  "--guncelleme-kullanici", "ftpkullanici"},
                                 QString(kAnahtar + "\nGizli;Şifre 1\r\nFtp-Şifre\n").toUtf8());
        QVERIFY2(s.code == 0, qPrintable(s.err));
        QVERIFY2(s.err.isEmpty(), qPrintable(s.err)); // no prompt when the input is no terminal
        const QString ini = QDir(folder).filePath("Kurulum.ini");
        // ProgramKey holds the Kod64Yaz form of the key read from the first input line.
        QCOMPARE(IniOku(ini, "Kurulum", "ProgramKey", {}), Kod64Yaz(kAnahtar));
        QCOMPARE(kurulumDegeri(folder, "Password"), QString("Gizli;Şifre 1"));
        // The update login and password are stored in Kod64 form rather than ciphered.
        QCOMPARE(Kod64Coz(IniOku(ini, "Kurulum", "GuncellemeKullanici", {})), QString("ftpkullanici"));
        QCOMPARE(Kod64Coz(IniOku(ini, "Kurulum", "GuncellemeSifre", {})), QString("Ftp-Şifre"));
        // Without a mail login the mail password stays unset.
        QCOMPARE(IniOku(ini, "Kurulum", "EmailPass", "yok"), QString("yok"));
    }

    // The rows move the key and the text between arguments and standard input. When both come from
    // input, the key is the first line and the text the second. In the "text" row the input has no
    // final newline, so a last line without one must still be read.
    void cipheredTextIsReadFromStandardInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("input");
        QTest::newRow("key and text") << QStringList{"sifrele", "--yontem", "aes"} << QString(kAnahtar + "\nŞifreli değer\n");
        QTest::newRow("text") << QStringList{"sifrele", "--yontem", "aes", "--anahtar", kAnahtar} << QString("Şifreli değer");
        QTest::newRow("key") << QStringList{"sifrele", "--yontem", "aes", "Şifreli değer"} << QString(kAnahtar + "\n");
        QTest::newRow("as arguments") << QStringList{"sifrele", "--yontem", "aes", "--anahtar", kAnahtar, "Şifreli değer"}
                                      << QString();
    }
    void cipheredTextIsReadFromStandardInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, input);
        const Sonuc s = calistir(args, input.toUtf8());
        QVERIFY2(s.code == 0, qPrintable(s.err));
        // The output is the ciphered text plus one newline; it is trimmed before being deciphered
        // with the plain key and Aes.
        QVERIFY(s.out.endsWith('\n'));
        QCOMPARE(DegerCoz(s.out.trimmed(), kAnahtar, Cipher::Aes), QString("Şifreli değer"));
        // The tool deciphers it again.
        const Sonuc back = calistir({"coz", "--yontem", "aes"}, QString(kAnahtar + "\n" + s.out).toUtf8());
        // Round trip: coz reads the key, then the sifrele output, which already ends in its
        // newline, as the next line.
        QVERIFY2(back.code == 0, qPrintable(back.err));
        QCOMPARE(back.out, QString("Şifreli değer\n"));
    }

    void missingSecretAtTheEndOfInputFails() {
        QTemporaryDir dir;
        // --sifre is missing and standard input is empty, so the tool reaches end of input while
        // looking for it.
        const Sonuc s = calistir({"kurulum", "--klasor", dir.filePath("k"), "--anahtar", kAnahtar, "--kullanici", "torvala",
                                  "--veritabani", "MERIVAN"});
        QCOMPARE(s.code, 1);
        QCOMPARE(s.err, QString("Hata: eksik seçenek: --sifre (standart girdiden de okunamadı)\n"));
        // Folder "k" must not exist afterwards, so the tool has to fail before it creates the
        // folder or writes any file.
        QVERIFY(!QFileInfo::exists(dir.filePath("k")));
    }

    // The publisher signs a list; the signature beside it holds for the list's exact bytes.
    void signsAnUpdateList() {
        QTemporaryDir dir;
        const QString list = dir.filePath("MOupdate.inf");
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These exact bytes are signed. The check below shows that one extra newline makes
        // verification fail.
        const QByteArray text = "[Guncelleme]\nVersiyon=3.1.0.8\nSira=2\nDosyalar=1\n";
        f.write(text);
        f.close();
        const QString fixtures = QStringLiteral(TORVALA_TEST_FIXTURES "/tls/");
        // The signature is expected beside the list with the same base name: MOupdate.inf gives
        // MOupdate.sig.
        const Sonuc s = calistir({"imzala", "--anahtar-dosyasi", fixtures + "guncelleme-test.key", list});
        QCOMPARE(s.code, 0);
        QFile sig(dir.filePath("MOupdate.sig"));
        QVERIFY(sig.open(QIODevice::ReadOnly));
        QFile pub(fixtures + "guncelleme-test.pub");
        QVERIFY(pub.open(QIODevice::ReadOnly));
        const QByteArray signature = sig.readAll(), key = pub.readAll();
        // The signature is checked against the matching public key fixture.
        QVERIFY(GuncellemeImzasi::dogrula(text, signature, key));
        QVERIFY(!GuncellemeImzasi::dogrula(text + "\n", signature, key));

        // A public key signs nothing.
        const Sonuc wrong = calistir({"imzala", "--anahtar-dosyasi", fixtures + "guncelleme-test.pub", list});
        // Given the public key file as the signing key, the tool exits with 1 and a single error
        // line.
        QCOMPARE(wrong.code, 1);
        QCOMPARE(wrong.err, QString("Hata: Ed25519 özel anahtarı okunamadı\n"));
    }
};

// No GUI objects are used, so a core application is enough to drive QProcess.
QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
