// Version check and update: the exact version comparison, the required version from the
// settings table, the update-information file, and download, check and install against a
// local FTP server (pyftpdlib), also through the wizard.

#include "core/db/database.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "support/update/frmguncelleme.h"
#include "support/update/guncellemebilgisi.h"
#include "support/update/guncellemeistemcisi.h"
#include "support/update/versiyonkontrol.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

constexpr const char* kKullanici = "guncelle";
constexpr const char* kSifre = "ftp-sifresi";
constexpr int kBekleme = 30000;

int bosPort() {
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0)) return 0;
    return s.serverPort();
}

QByteArray sha256(const QByteArray& data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

void yaz(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), data.size());
}

QByteArray oku(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder with its content and permissions.
std::map<QString, std::pair<QByteArray, int>> klasorResmi(const QString& dir) {
    std::map<QString, std::pair<QByteArray, int>> result;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        result[QDir(dir).relativeFilePath(path)] = {oku(path), int(QFile::permissions(path))};
    }
    return result;
}

using Change = std::function<void(GuncellemeBilgisi&, QMap<QString, QByteArray>&)>;

const QByteArray kEskiProgram = "#!/bin/sh\necho eski\n";
const QByteArray kYeniProgram = "#!/bin/sh\necho yeni surum\n" + QByteArray(100000, 'x');
const QByteArray kEskiVeri = "eski veri";
const QByteArray kYeniVeri = "yeni veri dosyası";

} // namespace

Q_DECLARE_METATYPE(Change)

class TestUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void farkliMi_data();
    void farkliMi();
    void gerekenVersiyon();
    void informationFile_data();
    void informationFile();
    void updateReplacesProgram();
    void sameVersionIsNoUpdate();
    void badFileIsRefused_data();
    void badFileIsRefused();
    void unreachableServer();
    void wizardInstallsAndRestarts();

private:
    // An update folder on the server: the information file lists "torvala" and "veri.dat";
    // change lets a case break the listed size or digest or drop a file.
    void yayinla(const QString& klasor, const QString& versiyon, const Change& change = {});
    // A program folder with the old program and data file.
    QString programKlasoru(QTemporaryDir& dir);
    GuncellemeAyarlari ayarlar(const QString& klasor, const QString& programDir, int port = 0);

    QTemporaryDir m_root;
    QProcess m_ftp;
    int m_port = 0;
};

void TestUpdate::initTestCase() {
    QVERIFY(m_root.isValid());
    QVERIFY(QDir().mkpath(m_root.filePath("ftp")));
    m_port = bosPort();
    // The server's session log goes to a file; it is shown when the server does not come up.
    m_ftp.setProcessChannelMode(QProcess::MergedChannels);
    m_ftp.setStandardOutputFile(m_root.filePath("ftp.log"));
    m_ftp.start("/usr/bin/python3", {"-m", "pyftpdlib", "-i", "127.0.0.1", "-p", QString::number(m_port), "-d",
                                     m_root.filePath("ftp"), "-u", kKullanici, "-P", kSifre, "-w"});
    QVERIFY2(m_ftp.waitForStarted(10000), "the local FTP server did not start");
    // Ready when it accepts connections.
    bool ready = false;
    for (int i = 0; i < 200 && !ready && m_ftp.state() == QProcess::Running; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        ready = s.waitForConnected(500);
        if (!ready) QTest::qWait(50);
    }
    if (!ready) qWarning().noquote() << oku(m_root.filePath("ftp.log"));
    QVERIFY2(ready, "the local FTP server does not answer");
}

void TestUpdate::cleanupTestCase() {
    if (m_ftp.state() != QProcess::NotRunning) {
        m_ftp.kill();
        m_ftp.waitForFinished(5000);
    }
}

void TestUpdate::yayinla(const QString& klasor, const QString& versiyon, const Change& change) {
    QMap<QString, QByteArray> files{{"torvala", kYeniProgram}, {"veri.dat", kYeniVeri}};
    GuncellemeBilgisi info;
    info.versiyon = versiyon;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        info.dosyalar << GuncellemeDosyasi{it.key(), it.value().size(), sha256(it.value())};
    if (change) change(info, files);
    const QString dir = m_root.filePath("ftp/" + klasor);
    yaz(dir + "/MOupdate.inf", info.yaz());
    for (auto it = files.cbegin(); it != files.cend(); ++it) yaz(dir + "/" + it.key(), it.value());
}

QString TestUpdate::programKlasoru(QTemporaryDir& dir) {
    const QString prg = dir.filePath("program");
    yaz(prg + "/torvala", kEskiProgram);
    QFile::setPermissions(prg + "/torvala", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    yaz(prg + "/veri.dat", kEskiVeri);
    return prg;
}

GuncellemeAyarlari TestUpdate::ayarlar(const QString& klasor, const QString& programDir, int port) {
    GuncellemeAyarlari a;
    a.sunucu = "127.0.0.1";
    a.port = port ? port : m_port;
    a.klasor = klasor;
    a.kullanici = kKullanici;
    a.sifre = kSifre;
    a.programDosyasi = programDir + "/torvala";
    a.mevcutVersiyon = "3.1.0.7";
    return a;
}

void TestUpdate::farkliMi_data() {
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("own");
    QTest::addColumn<bool>("differs");
    QTest::newRow("same") << "3.1.0.7" << "3.1.0.7" << false;
    QTest::newRow("leading zero") << "3.1.0.07" << "3.1.0.7" << true;
    QTest::newRow("newer") << "3.1.0.8" << "3.1.0.7" << true;
    QTest::newRow("older also updates") << "3.1.0.6" << "3.1.0.7" << true;
    QTest::newRow("empty required") << "" << "3.1.0.7" << true;
    QTest::newRow("trailing space") << "3.1.0.7 " << "3.1.0.7" << true;
}

void TestUpdate::farkliMi() {
    QFETCH(QString, required);
    QFETCH(QString, own);
    QFETCH(bool, differs);
    QCOMPARE(VersiyonKontrol::farkliMi(required, own), differs);
}

void TestUpdate::gerekenVersiyon() {
    TestDatabase t;
    t->exec("update tb_ayarlar set VERSIYON = :V", {{"V", "3.1.0.9"}});
    QCOMPARE(VersiyonKontrol::gerekenVersiyon(t.db()), QString("3.1.0.9"));
    QVERIFY(!VersiyonKontrol::guncellemeGerekli(t.db(), "3.1.0.9"));
    QVERIFY(VersiyonKontrol::guncellemeGerekli(t.db(), "3.1.0.8"));
    t->exec("delete from tb_ayarlar");
    QCOMPARE(VersiyonKontrol::gerekenVersiyon(t.db()), QString());
    QVERIFY(VersiyonKontrol::guncellemeGerekli(t.db(), "3.1.0.9"));
}

void TestUpdate::informationFile_data() {
    const QByteArray sha(64, 'a');
    const QByteArray good = "; yorum\n[Guncelleme]\nVersiyon=3.1.0.8\nDosyalar=1\n[Dosya1]\nAd=torvala\nBoyut=12\nSHA256=" + sha + "\n";
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << good << true;
    QTest::newRow("lower-case keys, CRLF") << QByteArray(good).replace("Versiyon", "versiyon").replace("\n", "\r\n") << true;
    QTest::newRow("no version") << QByteArray(good).replace("Versiyon=3.1.0.8", "Versiyon=") << false;
    QTest::newRow("folder in name") << QByteArray(good).replace("Ad=torvala", "Ad=../torvala") << false;
    QTest::newRow("sub folder") << QByteArray(good).replace("Ad=torvala", "Ad=lib/torvala") << false;
    QTest::newRow("dot dot") << QByteArray(good).replace("Ad=torvala", "Ad=..") << false;
    QTest::newRow("short digest") << QByteArray(good).replace(sha, sha.left(63)) << false;
    QTest::newRow("digest not hex") << QByteArray(good).replace(sha, QByteArray(64, 'g')) << false;
    QTest::newRow("negative size") << QByteArray(good).replace("Boyut=12", "Boyut=-12") << false;
    QTest::newRow("missing file section") << QByteArray(good).replace("Dosyalar=1", "Dosyalar=2") << false;
    QTest::newRow("duplicate name") << QByteArray(good).replace("Dosyalar=1", "Dosyalar=2")
                                           + "[Dosya2]\nAd=TORVALA\nBoyut=1\nSHA256=" + sha + "\n"
                                    << false;
    QTest::newRow("not ini") << QByteArray("<html>404</html>") << false;
}

void TestUpdate::informationFile() {
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    const auto info = GuncellemeBilgisi::coz(text);
    QCOMPARE(info.has_value(), valid);
    if (!info) return;
    QCOMPARE(info->versiyon, QString("3.1.0.8"));
    QCOMPARE(info->dosyalar.size(), 1);
    QCOMPARE(info->dosyalar.first().ad, QString("torvala"));
    QCOMPARE(info->dosyalar.first().boyut, 12);
    QCOMPARE(info->dosyalar.first().sha256, QByteArray::fromHex(QByteArray(64, 'a')));
    // Written back, it reads the same.
    const auto again = GuncellemeBilgisi::coz(info->yaz());
    QVERIFY(again.has_value());
    QCOMPARE(again->yaz(), info->yaz());
}

void TestUpdate::updateReplacesProgram() {
    yayinla("Merivan", "3.1.0.8");
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    GuncellemeIstemcisi client(ayarlar("Merivan", prg));
    QStringList started;
    client.baslatici = [&](const QString& program, const QStringList&, const QString& folder) {
        started << program << folder;
        return true;
    };

    // Nothing is started before the update is installed.
    QVERIFY(!client.yenidenBaslat());
    QVERIFY(client.yeniVersiyonVar());
    QCOMPARE(client.bilgi().versiyon, QString("3.1.0.8"));
    QVERIFY(client.indir());
    QCOMPARE(oku(prg + "/torvala"), kEskiProgram); // downloading replaces nothing
    QVERIFY(client.kur());

    QCOMPARE(oku(prg + "/torvala"), kYeniProgram);
    QCOMPARE(oku(prg + "/veri.dat"), kYeniVeri);
    QCOMPARE(oku(prg + "/torvala.old"), kEskiProgram);
    QCOMPARE(oku(prg + "/veri.dat.old"), kEskiVeri);
    QVERIFY(QFile::permissions(prg + "/torvala") & QFile::ExeOwner);
    QVERIFY(!QFileInfo::exists(prg + "/.guncelleme/torvala"));

    QVERIFY(client.yenidenBaslat());
    QCOMPARE(started, QStringList({prg + "/torvala", prg}));

    const QByteArray log = oku(prg + "/UPDATE.LOG");
    QVERIFY(log.contains("3.1.0.8"));
    QVERIFY(!log.contains(kSifre));
}

void TestUpdate::sameVersionIsNoUpdate() {
    yayinla("Ayni", "3.1.0.7");
    QTemporaryDir dir;
    GuncellemeIstemcisi client(ayarlar("Ayni", programKlasoru(dir)));
    QVERIFY(!client.yeniVersiyonVar());
    QCOMPARE(client.durum(), GuncellemeIstemcisi::Durum::YeniSurumYok);
}

void TestUpdate::badFileIsRefused_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("durum");
    const int dogrulama = int(GuncellemeIstemcisi::Durum::DogrulamaHatasi);
    QTest::newRow("digest differs") << Change([](GuncellemeBilgisi&, QMap<QString, QByteArray>& f) {
        f["veri.dat"][0] = 'Y'; // same size, other content
    }) << dogrulama;
    QTest::newRow("file longer than listed") << Change([](GuncellemeBilgisi&, QMap<QString, QByteArray>& f) {
        f["torvala"] += "ek";
    }) << dogrulama;
    QTest::newRow("file shorter than listed") << Change([](GuncellemeBilgisi&, QMap<QString, QByteArray>& f) {
        f["torvala"].chop(10);
    }) << dogrulama;
    QTest::newRow("file missing on server") << Change([](GuncellemeBilgisi&, QMap<QString, QByteArray>& f) {
        f.remove("veri.dat");
    }) << int(GuncellemeIstemcisi::Durum::IndirmeHatasi);
}

void TestUpdate::badFileIsRefused() {
    QFETCH(Change, change);
    QFETCH(int, durum);
    const QString klasor = QString("Bozuk_") + QTest::currentDataTag();
    yayinla(klasor, "3.1.0.8", change);
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    const auto before = klasorResmi(prg);

    GuncellemeIstemcisi client(ayarlar(klasor, prg));
    int restarts = 0;
    client.baslatici = [&](const QString&, const QStringList&, const QString&) { return ++restarts > 0; };
    QVERIFY(client.yeniVersiyonVar());
    QVERIFY(!client.indir());
    QCOMPARE(int(client.durum()), durum);
    QVERIFY(!client.kur());
    QVERIFY(!client.yenidenBaslat());
    QCOMPARE(restarts, 0);

    auto after = klasorResmi(prg);
    after.erase("UPDATE.LOG");
    QCOMPARE(after.size(), before.size());
    QVERIFY(after == before);
}

void TestUpdate::unreachableServer() {
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    const auto before = klasorResmi(prg);
    GuncellemeIstemcisi client(ayarlar("Merivan", prg, bosPort()));
    QVERIFY(!client.yeniVersiyonVar());
    QCOMPARE(client.durum(), GuncellemeIstemcisi::Durum::BaglantiYok);
    QCOMPARE(client.sonHata(), QString("Sunucu veya güncelleme bağlantısı kurulamadı"));

    // The wizard says so and returns without restarting.
    ScriptedUi ui;
    ui.dialogs.push_back([](QDialog& d) {
        d.show();
        auto* status = d.findChild<QLabel*>("lblDurum");
        [&] { QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Sunucu veya güncelleme bağlantısı kurulamadı"), kBekleme); }();
        auto* exit = d.findChild<QPushButton*>("btnCikis");
        [&] { QVERIFY(exit->isEnabled()); }();
        [&] { QVERIFY(!d.findChild<QPushButton*>("btnYenidenBaslat")->isEnabled()); }();
        QTest::mouseClick(exit, Qt::LeftButton);
        return d.result();
    });
    QVERIFY(!TfrmGuncelleme::Calistir(client, ui));
    QVERIFY(ui.dialogs.empty());

    auto after = klasorResmi(prg);
    after.erase("UPDATE.LOG");
    QVERIFY(after == before);
}

void TestUpdate::wizardInstallsAndRestarts() {
    yayinla("Sihirbaz", "3.1.0.8");
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    GuncellemeIstemcisi client(ayarlar("Sihirbaz", prg));
    QStringList started;
    client.baslatici = [&](const QString& program, const QStringList&, const QString&) {
        started << program;
        return true;
    };

    ScriptedUi ui;
    ui.dialogs.push_back([](QDialog& d) {
        [&] { QCOMPARE(d.windowTitle(), QString("Program Güncelleme")); }();
        d.show(); // starts by itself
        auto* status = d.findChild<QLabel*>("lblDurum");
        [&] { QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Güncelleme tamamlandı ..."), kBekleme); }();
        auto* restart = d.findChild<QPushButton*>("btnYenidenBaslat");
        [&] { QCOMPARE(restart->text(), QString("Yeniden Başlat")); }();
        [&] { QVERIFY(restart->isEnabled()); }();
        QTest::mouseClick(restart, Qt::LeftButton);
        return d.result();
    });
    QVERIFY(TfrmGuncelleme::Calistir(client, ui));
    QCOMPARE(started, QStringList({prg + "/torvala"}));
    QCOMPARE(oku(prg + "/torvala"), kYeniProgram);

    // Run again: the server's version is now the running one.
    GuncellemeAyarlari a = ayarlar("Sihirbaz", prg);
    a.mevcutVersiyon = "3.1.0.8";
    GuncellemeIstemcisi again(a);
    ui.dialogs.push_back([](QDialog& d) {
        d.show();
        auto* status = d.findChild<QLabel*>("lblDurum");
        [&] { QTRY_COMPARE_WITH_TIMEOUT(status->text(), QString("Yeni sürüm mevcut değil."), kBekleme); }();
        QTest::mouseClick(d.findChild<QPushButton*>("btnCikis"), Qt::LeftButton);
        return d.result();
    });
    QVERIFY(!TfrmGuncelleme::Calistir(again, ui));
}

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
