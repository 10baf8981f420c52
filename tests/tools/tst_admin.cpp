// torvala-admin as the installer and the scripts run it: its help and the installation files
// it writes into a relative folder.

#include "core/cipher.h"
#include "core/inifile.h"
#include "core/text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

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
    if (!p.waitForStarted(10000)) return {-1, {}, QString("başlatılamadı: " + p.errorString())};
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {-1, {}, "bitmedi"};
    }
    Sonuc s;
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

const QString kAnahtar = "TEST-KURULUM-ANAHTARI";

// A value of the installation file, deciphered with the installation's key.
QString kurulumDegeri(const QString& folder, const QString& key) {
    const QString value = IniOku(QDir(folder).filePath("Kurulum.ini"), "Kurulum", key, QString());
    return DegerCoz(value, Kod64Yaz(kAnahtar), Cipher::TripleDes);
}

} // namespace

class TestAdmin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toolHelpListsEveryCommand() {
        const Sonuc s = calistir({"--help"});
        QCOMPARE(s.code, 0);
        QVERIFY2(s.out.startsWith("Kullanım: torvala-admin <komut> [seçenekler]\n"), qPrintable(s.out));
        for (const char* command : {"sifrele", "coz", "anahtar", "kurulum", "demo", "yordamlar", "sorgu", "surum"})
            QVERIFY2(s.out.contains(QRegularExpression(QString("\n  %1 +\\S").arg(QString(command)))), command);
        QVERIFY(s.out.contains("torvala-admin <komut> --help"));
        QVERIFY(s.err.isEmpty());
    }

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

    void wrongCommandLineSaysSoInTurkish_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"kurulum", "--klasr", "x"} << QString("Hata: bilinmeyen seçenek: --klasr\n");
        QTest::newRow("missing value") << QStringList{"demo", "--dosya"} << QString("Hata: seçeneğin değeri verilmedi: --dosya\n");
    }
    void wrongCommandLineSaysSoInTurkish() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Sonuc s = calistir(args);
        QCOMPARE(s.code, 2);
        QCOMPARE(s.err, QString(message + "Ayrıntılar için: torvala-admin " + args.first() + " --help\n"));
        QVERIFY(s.out.isEmpty());
    }

    // The installation files go into a folder relative to the current one, made when missing.
    void relativeFolderIsTakenFromTheCurrentOne() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const Sonuc s = calistir({"kurulum", "--klasor", "musteri/program", "--anahtar", kAnahtar, "--kullanici", "torvala",
                                  "--sifre", "demo", "--veritabani", "MERIVAN", "--gomulu", "sirket.db"},
                                 {}, dir.path());
        QVERIFY2(s.code == 0, qPrintable(s.err));
        const QString folder = QDir(dir.path()).filePath("musteri/program");
        QCOMPARE(s.out, QString("Kurulum dosyaları yazıldı: " + QFileInfo(folder).absoluteFilePath() + "\n"));
        QVERIFY(QFileInfo::exists(QDir(folder).filePath("Ayarlar.ini")));
        QCOMPARE(kurulumDegeri(folder, "UserName"), QString("torvala"));
        QCOMPARE(kurulumDegeri(folder, "Password"), QString("demo"));
        QCOMPARE(IniOku(QDir(folder).filePath("Kurulum.ini"), "Kurulum", "GomuluVeritabani", {}), QString("sirket.db"));
    }
};

QTEST_GUILESS_MAIN(TestAdmin)
#include "tst_admin.moc"
