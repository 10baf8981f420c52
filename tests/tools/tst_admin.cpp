// torvala-admin as the installer and the scripts run it: the installation files it writes
// into a relative folder.

#include "core/cipher.h"
#include "core/inifile.h"
#include "core/text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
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
