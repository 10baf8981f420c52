// The application-wide error handler: the log line, the report it opens, the silent reconnect
// of a lost connection, and that no password reaches the log or the report.

#include "core/cipher.h"
#include "core/datamodule.h"
#include "core/errorhandler.h"
#include "core/properties.h"
#include "core/version.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Firlat = std::function<void()>;

QStringList logSatirlari(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// A handler with its own log file in a temporary folder, recording the reports it opens.
struct Kurulum {
    QTemporaryDir dir;
    TProperties properties;
    TDataListeModul dm{properties};
    ScriptedUi ui;
    HataYakalayici handler{dm, ui};
    QList<HataBilgisi> raporlar;

    Kurulum() {
        handler.setLogDosyasi(dir.filePath("torvala.log"));
        handler.raporGoster = [this](const HataBilgisi& b) { raporlar << b; };
        handler.aktifPencereAdi = [] { return QStringLiteral("frmListeMain"); };
        handler.anaPencereBasligi = [] { return QStringLiteral("Merivan B2B Sipariş"); };
    }
    QString log() const { return dir.filePath("torvala.log"); }
};

} // namespace

Q_DECLARE_METATYPE(Firlat)

class TestErrorHandler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void logLineAndReport_data();
    void logLineAndReport();
    void linesAreAppended();
    void lostConnectionIsReopenedSilently_data();
    void lostConnectionIsReopenedSilently();
    void passwordsNeverLeak_data();
    void passwordsNeverLeak();
    void unwritableLogStillReports();
};

void TestErrorHandler::logLineAndReport_data() {
    QTest::addColumn<Firlat>("firlat");
    QTest::addColumn<QString>("sinif");
    QTest::addColumn<QString>("mesaj");

    QTest::newRow("database") << Firlat([] { throw DatabaseError("Geçersiz sütun adı 'STOK_ADI2'."); })
                              << "DatabaseError" << "Geçersiz sütun adı 'STOK_ADI2'.";
    QTest::newRow("cipher") << Firlat([] { throw CipherError("Değer çözülemedi"); }) << "CipherError"
                            << "Değer çözülemedi";
    QTest::newRow("conversion") << Firlat([] { throw ConversionError("'abc' geçerli bir tamsayı değil"); })
                                << "ConversionError" << "'abc' geçerli bir tamsayı değil";
    QTest::newRow("runtime_error") << Firlat([] { throw std::runtime_error("beklenmeyen durum"); })
                                   << "std::runtime_error" << "beklenmeyen durum";
    QTest::newRow("out_of_range") << Firlat([] { throw std::out_of_range("dizin dışı"); }) << "std::out_of_range"
                                  << "dizin dışı";
}

void TestErrorHandler::logLineAndReport() {
    QFETCH(Firlat, firlat);
    QFETCH(QString, sinif);
    QFETCH(QString, mesaj);

    Kurulum k;
    k.ui.BeklemeGoster();
    QVERIFY(!QFile::exists(k.log()));
    try {
        firlat();
    } catch (const std::exception& e) {
        QCOMPARE(HataSinifAdi(e), sinif);
        k.handler.isle(e, "TfrmSiparisEkle");
    }

    QVERIFY(!k.ui.waitVisible);
    const QStringList lines = logSatirlari(k.log());
    QCOMPARE(lines.size(), 1);
    const QString line = lines.first();
    // date and time, active window, an empty field, error class, message
    const QString expectedTail = " : frmListeMain :  : " + sinif + " : " + mesaj;
    QVERIFY2(line.endsWith(expectedTail), qPrintable(line));
    const QString stamp = line.left(line.size() - expectedTail.size());
    QVERIFY2(QDateTime::fromString(stamp, "dd.MM.yyyy HH:mm:ss").isValid(), qPrintable(stamp));

    QCOMPARE(k.raporlar.size(), 1);
    const HataBilgisi& r = k.raporlar.first();
    QCOMPARE(r.gonderen, QString("TfrmSiparisEkle"));
    QCOMPARE(r.sinif, sinif);
    QCOMPARE(r.baslik, QString("Merivan B2B Sipariş"));
    QCOMPARE(r.versiyon, ProgramVersiyonu());
    QCOMPARE(r.hata, QString("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n" + mesaj));
    QVERIFY(k.ui.messages.isEmpty());
}

void TestErrorHandler::linesAreAppended() {
    Kurulum k;
    {
        QFile f(k.log());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("önceki satır\n");
    }
    k.handler.isle(std::runtime_error("birinci\nikinci satır"), "A");
    k.handler.isle(DatabaseError("üçüncü"), "B");
    const QStringList lines = logSatirlari(k.log());
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QString("önceki satır"));
    // A message with line breaks still makes one line.
    QVERIFY2(lines.at(1).endsWith(" : std::runtime_error : birinci ikinci satır"), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).endsWith(" : DatabaseError : üçüncü"), qPrintable(lines.at(2)));
    QCOMPARE(k.raporlar.size(), 2);
}

void TestErrorHandler::lostConnectionIsReopenedSilently_data() {
    QTest::addColumn<bool>("sunucuVar");
    QTest::newRow("reopened") << true;
    QTest::newRow("server gone") << false;
}

void TestErrorHandler::lostConnectionIsReopenedSilently() {
    QFETCH(bool, sunucuVar);
    TestDatabase t;
    Kurulum k;
    int kayip = 0;
    int yeniden = 0;
    k.dm.onLost = [&] { ++kayip; };
    k.dm.onReopened = [&] { ++yeniden; };
    if (sunucuVar) {
        k.dm.dbSirket.open(t.connectionString());
        k.dm.dbSirket.injectConnectionLoss();
        try {
            k.dm.dbSirket.query("select 1 as X");
            QFAIL("the injected loss did not raise");
        } catch (const DatabaseError& e) {
            QVERIFY2(HataKontrol(e.message()), qPrintable(e.message()));
            k.handler.isle(e, "TfrmListeMain");
        }
        QVERIFY(k.dm.dbSirket.isOpen());
        QCOMPARE(k.dm.dbSirket.query("select 1 as X").first().integer("X"), 1);
        QCOMPARE(yeniden, 1);
        QVERIFY(k.ui.messages.isEmpty());
    } else {
        k.handler.isle(DatabaseError("[Microsoft][ODBC Driver] Communication link failure"), "TfrmListeMain");
        QCOMPARE(kayip, 1);
        QCOMPARE(k.ui.lastMessage(), QString("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"));
    }
    QVERIFY(!QFile::exists(k.log()));
    QVERIFY(k.raporlar.isEmpty());
}

void TestErrorHandler::passwordsNeverLeak_data() {
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("connection string")
        << "Bağlanılamadı: Provider=SQLOLEDB.1;User ID=sa;Password=Gizli.123;Data Source=srv,1433"
        << "Bağlanılamadı: Provider=SQLOLEDB.1;User ID=sa;Password=***;Data Source=srv,1433";
    QTest::newRow("odbc") << "DRIVER={FreeTDS};UID=sa;PWD=Gizli.123;DATABASE=x"
                          << "DRIVER={FreeTDS};UID=sa;PWD=***;DATABASE=x";
    QTest::newRow("braced with ;") << "UID=sa;pwd={Gizli;.123};SERVER=a" << "UID=sa;pwd=***;SERVER=a";
    QTest::newRow("braced with }} and ;") << "UID=sa;PWD={Gizli}};c};APP=x"
                                          << "UID=sa;PWD=***;APP=x";
    QTest::newRow("braced, not closed") << "UID=sa;PWD={Gizli;APP=x"
                                        << "UID=sa;PWD=***";
    QTest::newRow("canonical, braced") << "User ID=sa;Password={Gizli;}}1 };Application Name=B2B"
                                       << "User ID=sa;Password=***;Application Name=B2B";
    QTest::newRow("spaces, at the end") << "password = Gizli.123"
                                        << "password = ***";
    QTest::newRow("colon") << "Login: sa Password: Gizli 123"
                           << "Login: sa Password: ***";
    QTest::newRow("colon, no space") << "password:Gizli"
                                     << "password:***";
    QTest::newRow("up to the line end") << "Şifre: Gizli 1\nikinci satır"
                                        << "Şifre: ***\nikinci satır";
    QTest::newRow("sifre") << "kullanici=sa;sifre=Gizli;veritabani=x"
                           << "kullanici=sa;sifre=***;veritabani=x";
    QTest::newRow("şifre") << "şifre=Gizli"
                           << "şifre=***";
    QTest::newRow("Sifre") << "Kullanici=sa; Sifre=Gizli; Sunucu=srv"
                           << "Kullanici=sa; Sifre=***; Sunucu=srv";
    QTest::newRow("ŞİFRE") << "ŞİFRE=Gizli"
                           << "ŞİFRE=***";
    QTest::newRow("installation keys") << "EmailPass=GizliA;GuncellemeSifre=GizliB;GuncellemeKullanici=ftp;ProgramKey=GizliC;IlkSifre=Gizli"
                                       << "EmailPass=***;GuncellemeSifre=***;GuncellemeKullanici=ftp;ProgramKey=***;IlkSifre=***";
    QTest::newRow("settings columns") << "VTSUNUCU_PASSWORD=Gizli;NETSISFIFRE=Gizli;VTSUNUCU_USER=sa"
                                      << "VTSUNUCU_PASSWORD=***;NETSISFIFRE=***;VTSUNUCU_USER=sa";
    QTest::newRow("tool options") << "--eposta-sifre=Gizli --anahtar=Gizli"
                                  << "--eposta-sifre=***";
    QTest::newRow("quoted") << "{\"user\": \"sa\", \"password\": \"Gizli\"\"1\"}"
                            << "{\"user\": \"sa\", \"password\": ***}";
    QTest::newRow("single quoted") << "Password='Gizli;1' ;Data Source=srv"
                                   << "Password=*** ;Data Source=srv";
    QTest::newRow("ftp url") << "FTP: ftp://guncelle:Gizli@ftp.merivan.com.tr:21/B2B/surum.ini alınamadı"
                             << "FTP: ftp://guncelle:***@ftp.merivan.com.tr:21/B2B/surum.ini alınamadı";
    QTest::newRow("smtp url") << "smtps://hata@merivan.com.tr:Gizli@1@mail.merivan.com.tr:465 yanıt vermedi"
                              << "smtps://hata@merivan.com.tr:***@mail.merivan.com.tr:465 yanıt vermedi";
    QTest::newRow("url, empty user") << "ftp://:Gizli@host"
                                     << "ftp://:***@host";
    QTest::newRow("url named like a secret") << "ftp://sifre:Gizli@host/a"
                                             << "ftp://sifre:***@host/a";
    QTest::newRow("url with a port only") << "ftp://ftp.merivan.com.tr:21/B2B/ user@merivan"
                                          << "ftp://ftp.merivan.com.tr:21/B2B/ user@merivan";
    QTest::newRow("nothing secret") << "Şifreniz yanlış; Kullanıcı: sa; Persist Security Info=True; passage: 1"
                                    << "Şifreniz yanlış; Kullanıcı: sa; Persist Security Info=True; passage: 1";
}

void TestErrorHandler::passwordsNeverLeak() {
    QFETCH(QString, mesaj);
    QFETCH(QString, beklenen);
    QCOMPARE(GizliBilgiTemizle(mesaj), beklenen);

    Kurulum k;
    k.handler.isle(DatabaseError(mesaj), "TfrmGirisEkrani");
    const QStringList lines = logSatirlari(k.log());
    QCOMPARE(lines.size(), 1);
    QVERIFY(!lines.first().contains("Gizli"));
    // The log line keeps the message on one line.
    QVERIFY2(lines.first().endsWith(QString(beklenen).replace('\n', ' ')), qPrintable(lines.first()));
    QCOMPARE(k.raporlar.size(), 1);
    QVERIFY(!k.raporlar.first().hata.contains("Gizli"));
    QVERIFY(k.raporlar.first().hata.endsWith(beklenen));
}

void TestErrorHandler::unwritableLogStillReports() {
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(KullaniciLogDosyasi());
    Kurulum k;
    // The program folder cannot be written: the log's folder is a regular file.
    QFile blocker(k.dir.filePath("program"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = k.dir.filePath("program/torvala.log");
    k.handler.setLogDosyasi(unwritable);
    k.handler.isle(std::runtime_error("yazılamayan log"), "TfrmListeMain");
    QCOMPARE(k.raporlar.size(), 1);
    QVERIFY(k.raporlar.first().hata.endsWith("yazılamayan log"));

    // Without a report window the description is shown as a message.
    k.handler.raporGoster = nullptr;
    k.handler.isle(std::runtime_error("pencere yok"), "TfrmListeMain");
    QCOMPARE(k.ui.lastMessage(), HataAciklamaMetni("pencere yok"));

    // The user heard once that the folder cannot be written; the log went to the user's folder.
    QStringList told;
    for (const auto& m : k.ui.messages)
        if (m.text.startsWith("Dosyaya yazılamadı: ")) told << m.text;
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().startsWith("Dosyaya yazılamadı: " + unwritable + "\n"));
    QVERIFY(told.first().contains(KullaniciLogDosyasi()));
    const QStringList lines = logSatirlari(KullaniciLogDosyasi());
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith("yazılamayan log"));
    QVERIFY(lines.at(1).endsWith("pencere yok"));
    QFile::remove(KullaniciLogDosyasi());
}

QTEST_MAIN(TestErrorHandler)
#include "tst_errorhandler.moc"
