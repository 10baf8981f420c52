// Version check and update: the exact version comparison, the required version from the
// settings table, the update-information file and its signature, and download, check and
// install against a local FTP server over TLS (pyftpdlib, a test CA of its own), also through
// the wizard; and every refusal (no TLS, an untrusted certificate, a bad signature, an old
// list, another version) leaving the program untouched.

#include "core/db/database.h"
#include "fixtures/betiksunucusu.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "support/update/frmguncelleme.h"
#include "support/update/guncellemebilgisi.h"
#include "core/guncellemeimzasi.h"
#include "support/update/guncellemeistemcisi.h"
#include "support/update/versiyonkontrol.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

namespace {

constexpr const char* kKullanici = "guncelle";
constexpr const char* kSifre = "ftp-sifresi";
constexpr int kBekleme = 30000;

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

QString fixture(const QString& name) { return QStringLiteral(TORVALA_TEST_FIXTURES "/") + name; }

// A local FTP server (tests/fixtures/ftp_sunucusu.py) over TLS or in clear text only; it
// records the names of the commands it receives.
class FtpSunucu {
public:
    FtpSunucu(const QString& root, const QString& record, bool tls) : m_record(record) {
        port = BetikSunucusu::bosPort();
        QStringList args{fixture("ftp_sunucusu.py"), QString::number(port), root, kKullanici, kSifre,
                         tls ? "tls" : "plain", record};
        if (tls) args << fixture("tls/sunucu.pem") << fixture("tls/sunucu.key");
        m_server = std::make_unique<BetikSunucusu>(args);
        ready = m_server->hazir();
    }
    QByteArrayList commands() const { return oku(m_record).split('\n'); }

    int port = 0;
    bool ready = false;

private:
    std::unique_ptr<BetikSunucusu> m_server;
    QString m_record;
};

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
// Changes the published list's text and signature file after signing.
using Publish = std::function<void(QByteArray& text, QByteArray& signature)>;

const QByteArray kEskiProgram = "#!/bin/sh\necho eski\n";
const QByteArray kYeniProgram = "#!/bin/sh\necho yeni surum\n" + QByteArray(100000, 'x');
const QByteArray kEskiVeri = "eski veri";
const QByteArray kYeniVeri = "yeni veri dosyası";

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Publish)
Q_DECLARE_METATYPE(std::function<void(GuncellemeAyarlari&)>)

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
    void accountInTheAddressStaysOutOfTheLog();
    void wizardInstallsAndRestarts();
    void signature_data();
    void signature();
    void refusedUpdateLeavesProgram_data();
    void refusedUpdateLeavesProgram();
    void requiredOlderVersionRollsBack();
    void clearTextServerNeverGetsThePassword();
    void versionOrder_data();
    void versionOrder();

private:
    // An update folder on the server: the information file lists "torvala" and "veri.dat",
    // signed with the test key; change lets a case break the listed size or digest or drop a
    // file, publish the signed text or the signature.
    void yayinla(const QString& klasor, const QString& versiyon, const Change& change = {}, qint64 sira = 1,
                 const Publish& publish = {});
    // A program folder with the old program and data file.
    QString programKlasoru(QTemporaryDir& dir);
    GuncellemeAyarlari ayarlar(const QString& klasor, const QString& programDir, int port = 0);

    QTemporaryDir m_root;
    std::unique_ptr<FtpSunucu> m_ftp;
    int m_port = 0;
};

void TestUpdate::initTestCase() {
    QVERIFY(m_root.isValid());
    QVERIFY(QDir().mkpath(m_root.filePath("ftp")));
    m_ftp = std::make_unique<FtpSunucu>(m_root.filePath("ftp"), m_root.filePath("ftp-komutlari"), true);
    QVERIFY2(m_ftp->ready, "the local FTP server does not answer");
    m_port = m_ftp->port;
}

void TestUpdate::cleanupTestCase() { m_ftp.reset(); }

void TestUpdate::yayinla(const QString& klasor, const QString& versiyon, const Change& change, qint64 sira,
                         const Publish& publish) {
    QMap<QString, QByteArray> files{{"torvala", kYeniProgram}, {"veri.dat", kYeniVeri}};
    GuncellemeBilgisi info;
    info.versiyon = versiyon;
    info.sira = sira;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        info.dosyalar << GuncellemeDosyasi{it.key(), it.value().size(), sha256(it.value())};
    if (change) change(info, files);
    const QString dir = m_root.filePath("ftp/" + klasor);
    QByteArray text = info.yaz();
    QByteArray signature = GuncellemeImzasi::imzala(text, oku(fixture("tls/guncelleme-test.key")));
    QVERIFY(!signature.isEmpty());
    if (publish) publish(text, signature);
    QFile::remove(dir + "/MOupdate.sig");
    yaz(dir + "/MOupdate.inf", text);
    if (!signature.isNull()) yaz(dir + "/MOupdate.sig", signature);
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
    a.caDosyasi = fixture("tls/ca.pem");
    a.acikAnahtar = oku(fixture("tls/guncelleme-test.pub"));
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
    const QByteArray good = "; yorum\n[Guncelleme]\nVersiyon=3.1.0.8\nSira=7\nDosyalar=1\n[Dosya1]\nAd=torvala\nBoyut=12\nSHA256=" + sha + "\n";
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << good << true;
    QTest::newRow("lower-case keys, CRLF") << QByteArray(good).replace("Versiyon", "versiyon").replace("\n", "\r\n") << true;
    QTest::newRow("no version") << QByteArray(good).replace("Versiyon=3.1.0.8", "Versiyon=") << false;
    QTest::newRow("no sequence") << QByteArray(good).replace("Sira=7\n", "") << false;
    QTest::newRow("sequence zero") << QByteArray(good).replace("Sira=7", "Sira=0") << false;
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
    QCOMPARE(info->sira, 7);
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
    QCOMPARE(client.sonSira(), 1); // lists older than this one are refused from now on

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

void TestUpdate::accountInTheAddressStaysOutOfTheLog() {
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    GuncellemeAyarlari a = ayarlar("Merivan", prg);
    const QString port = QString::number(BetikSunucusu::bosPort());
    a.sunucu = QString("ftp://") + kKullanici + ":" + kSifre + "@127.0.0.1:" + port;
    GuncellemeIstemcisi client(a);
    QVERIFY(!client.yeniVersiyonVar());
    const QByteArray log = oku(prg + "/UPDATE.LOG");
    QVERIFY2(log.contains(QByteArray("ftp://guncelle:***@127.0.0.1:" + port.toUtf8() + "/Merivan/MOupdate.inf")), log.constData());
    QVERIFY2(!log.contains(kSifre), log.constData());
}

void TestUpdate::unreachableServer() {
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    const auto before = klasorResmi(prg);
    GuncellemeIstemcisi client(ayarlar("Merivan", prg, BetikSunucusu::bosPort()));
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

void TestUpdate::signature_data() {
    QTest::addColumn<Publish>("publish");
    QTest::addColumn<bool>("ownKey");
    QTest::addColumn<bool>("valid");
    QTest::newRow("as signed") << Publish() << true << true;
    QTest::newRow("text changed") << Publish([](QByteArray& t, QByteArray&) { t.replace("3.1.0.8", "3.1.0.9"); }) << true << false;
    QTest::newRow("line ends changed") << Publish([](QByteArray& t, QByteArray&) { t.replace("\n", "\r\n"); }) << true << false;
    QTest::newRow("other key") << Publish() << false << false;
    QTest::newRow("empty signature") << Publish([](QByteArray&, QByteArray& s) { s.clear(); }) << true << false;
    QTest::newRow("short signature") << Publish([](QByteArray&, QByteArray& s) { s = QByteArray::fromBase64(s).left(63).toBase64(); }) << true << false;
    QTest::newRow("not base64") << Publish([](QByteArray&, QByteArray& s) { s[3] = '*'; }) << true << false;
}

void TestUpdate::signature() {
    QFETCH(Publish, publish);
    QFETCH(bool, ownKey);
    QFETCH(bool, valid);
    GuncellemeBilgisi info;
    info.versiyon = "3.1.0.8";
    info.sira = 3;
    info.dosyalar << GuncellemeDosyasi{"torvala", 5, sha256("12345")};
    QByteArray text = info.yaz();
    QByteArray sig = GuncellemeImzasi::imzala(text, oku(fixture("tls/guncelleme-test.key")));
    if (publish) publish(text, sig);
    // The program's own key is not the test key: the test's signature never passes it.
    const QByteArray key = ownKey ? oku(fixture("tls/guncelleme-test.pub")) : GuncellemeImzasi::yerlesikAnahtar();
    QVERIFY(GuncellemeImzasi::yerlesikAnahtar().contains("BEGIN PUBLIC KEY"));
    QCOMPARE(GuncellemeImzasi::dogrula(text, sig, key), valid);
    // A public key is no signing key.
    QVERIFY(GuncellemeImzasi::imzala(text, oku(fixture("tls/guncelleme-test.pub"))).isEmpty());
}

void TestUpdate::refusedUpdateLeavesProgram_data() {
    QTest::addColumn<QString>("versiyon");
    QTest::addColumn<QString>("gereken");
    QTest::addColumn<qint64>("sira");
    QTest::addColumn<Publish>("publish");
    QTest::addColumn<std::function<void(GuncellemeAyarlari&)>>("ayar");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("mesaj");
    const std::function<void(GuncellemeAyarlari&)> none;
    const int imza = int(GuncellemeIstemcisi::Durum::ImzaHatali);
    const QString imzaMesaji = "Güncelleme bilgisinin imzası doğrulanamadı, güncelleme yapılmadı";
    QTest::newRow("list changed after signing")
        << "3.1.0.8" << "" << qint64(9) << Publish([](QByteArray& t, QByteArray&) { t.replace("Boyut=", "Boyut=1"); })
        << none << imza << imzaMesaji;
    QTest::newRow("no signature") << "3.1.0.8" << "" << qint64(9) << Publish([](QByteArray&, QByteArray& s) { s = QByteArray(); })
                                  << none << imza << imzaMesaji;
    QTest::newRow("signed by another key") << "3.1.0.8" << "" << qint64(9) << Publish()
                                           << std::function<void(GuncellemeAyarlari&)>([](GuncellemeAyarlari& a) { a.acikAnahtar.clear(); })
                                           << imza << imzaMesaji;
    QTest::newRow("untrusted certificate") << "3.1.0.8" << "" << qint64(9) << Publish()
                                           << std::function<void(GuncellemeAyarlari&)>([](GuncellemeAyarlari& a) { a.caDosyasi.clear(); })
                                           << int(GuncellemeIstemcisi::Durum::BaglantiYok)
                                           << "Güncelleme sunucusunun sertifikası doğrulanamadı, güncelleme yapılmadı";
    QTest::newRow("older version") << "3.1.0.6" << "" << qint64(9) << Publish() << none
                                   << int(GuncellemeIstemcisi::Durum::SurumUygunDegil)
                                   << "Sunucudaki sürüm (3.1.0.6) çalışan sürümden (3.1.0.7) eski, güncelleme yapılmadı";
    QTest::newRow("not the required version") << "3.1.0.8" << "3.1.0.9" << qint64(9) << Publish() << none
                                              << int(GuncellemeIstemcisi::Durum::SurumUygunDegil)
                                              << "Sunucudaki sürüm (3.1.0.8) gereken sürüm (3.1.0.9) değil, güncelleme yapılmadı";
    QTest::newRow("older list replayed") << "3.1.0.8" << "" << qint64(4) << Publish() << none
                                         << int(GuncellemeIstemcisi::Durum::EskiListe)
                                         << "Sunucudaki güncelleme bilgisi kurulu olandan eski, güncelleme yapılmadı";
}

void TestUpdate::refusedUpdateLeavesProgram() {
    QFETCH(QString, versiyon);
    QFETCH(QString, gereken);
    QFETCH(qint64, sira);
    QFETCH(Publish, publish);
    QFETCH(std::function<void(GuncellemeAyarlari&)>, ayar);
    QFETCH(int, durum);
    QFETCH(QString, mesaj);
    const QString klasor = QString("Ret_") + QString(QTest::currentDataTag()).replace(' ', '_');
    yayinla(klasor, versiyon, {}, sira, publish);
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    yaz(prg + "/MOupdate.sira", "5\n"); // installed from list 5 before
    const auto before = klasorResmi(prg);

    GuncellemeAyarlari a = ayarlar(klasor, prg);
    a.gerekenVersiyon = gereken;
    if (ayar) ayar(a);
    GuncellemeIstemcisi client(a);
    int restarts = 0;
    client.baslatici = [&](const QString&, const QStringList&, const QString&) { return ++restarts > 0; };
    QVERIFY(!client.yeniVersiyonVar());
    QCOMPARE(int(client.durum()), durum);
    QCOMPARE(client.sonHata(), mesaj);
    QVERIFY(!client.indir());
    QVERIFY(!client.kur());
    QVERIFY(!client.yenidenBaslat());
    QCOMPARE(restarts, 0);
    auto after = klasorResmi(prg);
    QVERIFY(oku(prg + "/UPDATE.LOG").contains(mesaj.toUtf8()));
    after.erase("UPDATE.LOG");
    QVERIFY(after == before);
    QVERIFY(!QFileInfo::exists(prg + "/.guncelleme/torvala"));
}

void TestUpdate::requiredOlderVersionRollsBack() {
    // The distributor requires an older version on purpose: it is installed from a newer list.
    yayinla("Geri", "3.1.0.6", {}, 6);
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    yaz(prg + "/MOupdate.sira", "5\n");
    GuncellemeAyarlari a = ayarlar("Geri", prg);
    a.gerekenVersiyon = "3.1.0.6";
    GuncellemeIstemcisi client(a);
    QVERIFY(client.yeniVersiyonVar());
    QVERIFY(client.indir());
    QVERIFY(client.kur());
    QCOMPARE(oku(prg + "/torvala"), kYeniProgram);
    QCOMPARE(client.sonSira(), 6);

    // Running the required version, the same list is nothing to do.
    a.mevcutVersiyon = "3.1.0.6";
    GuncellemeIstemcisi again(a);
    QVERIFY(!again.yeniVersiyonVar());
    QCOMPARE(again.durum(), GuncellemeIstemcisi::Durum::YeniSurumYok);
}

void TestUpdate::clearTextServerNeverGetsThePassword() {
    yayinla("Acik", "3.1.0.8");
    FtpSunucu plain(m_root.filePath("ftp"), m_root.filePath("acik-komutlar"), false);
    QVERIFY2(plain.ready, "the clear-text FTP server does not answer");
    QTemporaryDir dir;
    const QString prg = programKlasoru(dir);
    const auto before = klasorResmi(prg);
    GuncellemeIstemcisi client(ayarlar("Acik", prg, plain.port));
    QVERIFY(!client.yeniVersiyonVar());
    QCOMPARE(client.durum(), GuncellemeIstemcisi::Durum::BaglantiYok);
    QCOMPARE(client.sonHata(), QString("Güncelleme sunucusu güvenli bağlantı (TLS) sunmuyor, güncelleme yapılmadı"));
    const QByteArrayList commands = plain.commands();
    QVERIFY2(commands.contains("AUTH"), commands.join(' ').constData()); // TLS was asked for
    QVERIFY2(!commands.contains("USER") && !commands.contains("PASS"), commands.join(' ').constData());
    auto after = klasorResmi(prg);
    after.erase("UPDATE.LOG");
    QVERIFY(after == before);
}

void TestUpdate::versionOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("tenth after ninth") << "3.1.0.10" << "3.1.0.9" << 1;
    QTest::newRow("same") << "3.1.0.7" << "3.1.0.7" << 0;
    QTest::newRow("missing part is zero") << "3.1" << "3.1.0.0" << 0;
    QTest::newRow("minor") << "3.2" << "3.10" << -1;
    QTest::newRow("leading zero") << "3.1.0.07" << "3.1.0.7" << 0;
}

void TestUpdate::versionOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(GuncellemeIstemcisi::versiyonKarsilastir(a, b), order);
    QCOMPARE(GuncellemeIstemcisi::versiyonKarsilastir(b, a), -order);
}

QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
