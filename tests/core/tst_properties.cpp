// The settings object: the installation and settings files, the settings load from
// tb_ayarlar, the currency rate and the branch list.

#include "core/cipher.h"
#include "core/datamodule.h"
#include "core/inifile.h"
#include "core/properties.h"
#include "core/text.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The program key that every fixture value is enciphered under. writeKurulum stores it as
// ProgramKey, so TProperties can decipher the values that aes and des produce here.
const QString kKey = Kod64Yaz(QStringLiteral("TEST-ANAHTARI"));
// The tests use aes for every Ayarlar.ini value and for the port and host keys of Kurulum.ini.
QString aes(const QString& s) { return DegerSifrele(s, kKey, Cipher::Aes); }
// The tests use des for the credentials and the database name in Kurulum.ini; settingsFile reads
// them back as "sa" and "MERIVAN".
QString des(const QString& s) { return DegerSifrele(s, kKey, Cipher::TripleDes); }
} // namespace

// Each slot runs in a fresh temporary program folder. It checks how TProperties reads the two ini
// files and the tb_ayarlar row, and how its values reach the connection strings of
// TDataListeModul.
class TestProperties : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;

    // IniYaz takes a bare file name here, so init must set the program folder first. EskiHost and
    // YeniHost form the rewrite pair that oldHostedServerIsRewritten depends on.
    void writeKurulum() {
        IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("ProgramKey"), kKey);
        IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("UserName"), des(QStringLiteral("sa")));
        IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("Password"), des(QStringLiteral("gizli")));
        IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("Database"), des(QStringLiteral("MERIVAN")));
        IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("VarsayilanPort"), aes(QStringLiteral("1433")));
        IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("EskiHost"), aes(QStringLiteral("eski.sunucu")));
        IniYaz(QStringLiteral("Kurulum.ini"), QStringLiteral("Kurulum"), QStringLiteral("YeniHost"), aes(QStringLiteral("yeni.sunucu")));
    }

private Q_SLOTS:
    // A new folder per test means no Ayarlar.ini from an earlier slot is seen. Replacing m_folder
    // deletes the previous temporary folder.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        setProgramKlasoru(m_folder->path());
        writeKurulum();
    }
    // Clears the program folder so that no later code writes into a folder about to be deleted.
    void cleanup() { setProgramKlasoru(QString()); }

    // Host comes from Ayarlar.ini. ServisHost gives the same value here. Port falls back to the
    // installation's VarsayilanPort while Ayarlar.ini has no Port key.
    void settingsFile() {
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"), aes(QStringLiteral("10.1.1.1")));
        TProperties p;
        QCOMPARE(p.HostName(), QStringLiteral("10.1.1.1"));
        QCOMPARE(p.ServisHost(), QStringLiteral("10.1.1.1"));
        QCOMPARE(p.Port(), 1433); // the installation's default
        QCOMPARE(p.VeritabaniKullanici(), QStringLiteral("sa"));
        QCOMPARE(p.VeritabaniAdi(), QStringLiteral("MERIVAN"));

        // "Local": Host_Local, empty while the key is missing; the connection string follows.
        p.setLocalConnection(true);
        QCOMPARE(p.HostName(), QString());
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host_Local"), aes(QStringLiteral("192.168.5.5")));
        // The same object returns the new value after the file is written, so HostName reads the
        // file on each call rather than once at construction.
        QCOMPARE(p.HostName(), QStringLiteral("192.168.5.5"));
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"), aes(QStringLiteral("14330")));
        TDataListeModul dm(p);
        const ConnectionString cs(dm.SirketBaglantiMetni(QStringLiteral("P01.t1.v1.0.0.1")));
        QCOMPARE(cs.value(QStringLiteral("Data Source")), QStringLiteral("192.168.5.5,14330"));
        QCOMPARE(cs.value(QStringLiteral("Password")), QStringLiteral("gizli"));
        QCOMPARE(cs.applicationName(), QStringLiteral("P01.t1.v1.0.0.1"));
        // The banner connection is built from the same properties but always carries the
        // application name "banner".
        QCOMPARE(ConnectionString(dm.BannerConnection()).applicationName(), QStringLiteral("banner"));

        // A port that is not a number reaches the caller as a conversion error.
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"), aes(QStringLiteral("14x3")));
        // "14x3" deciphers without trouble, so the failure comes from the integer conversion; the
        // earlier port 14330 is not kept.
        QVERIFY_THROWS_EXCEPTION(ConversionError, p.Port());
        // A value that is not enciphered at all is refused, not used.
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Port"), QStringLiteral("1433"));
        // The plain "1433" fails to decipher and throws, even though it equals the installation
        // default.
        QVERIFY_THROWS_EXCEPTION(CipherError, p.Port());
    }

    // A Host equal to the installation's EskiHost is replaced by YeniHost. Object q shows that any
    // other host is returned unchanged.
    void oldHostedServerIsRewritten() {
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"), aes(QStringLiteral("eski.sunucu")));
        TProperties p;
        QCOMPARE(p.HostName(), QStringLiteral("yeni.sunucu"));
        IniYaz(QStringLiteral("Ayarlar.ini"), QStringLiteral("Connect"), QStringLiteral("Host"), aes(QStringLiteral("baska")));
        TProperties q;
        QCOMPARE(q.HostName(), QStringLiteral("baska"));
    }

    void garbledSettingsLineIsSkipped() {
        ScriptedUi ui;
        QFile f(QDir(m_folder->path()).filePath(QStringLiteral("Ayarlar.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x01\x02garbage\xff\xfe", 12)
                + "\r\n[Connect]\r\nHost=" + aes(QStringLiteral("10.1.1.1")).toLatin1() + "\r\n");
        f.close();
        TProperties p;
        QCOMPARE(p.HostName(), QStringLiteral("10.1.1.1"));
        QCOMPARE(p.ServisHost(), QStringLiteral("10.1.1.1"));
        // Two getters read the file, yet only one message appears. Lines are counted from 1.
        QCOMPARE(ui.messages.size(), 1); // for the file, not for every value read from it
        QCOMPARE(ui.messages.first().text, QStringLiteral("Ayarlar.ini dosyasının 1. satırı okunamadı ve atlandı."));
        QCOMPARE(ui.messages.first().kind, int(Ui::Uyari));
        // A skipped line is reported as a warning only, never through an error box.
        QVERIFY(ui.errorBoxes.isEmpty());
    }

    // A directory named Ayarlar.ini makes the file unreadable. Both getters then return empty
    // strings and a single error box is raised.
    void unreadableSettingsFile() {
        ScriptedUi ui;
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Ayarlar.ini")));
        TProperties p;
        QCOMPARE(p.HostName(), QString());
        QCOMPARE(p.ServisHost(), QString());
        QCOMPARE(ui.errorBoxes.size(), 1);
        QCOMPARE(ui.errorBoxes.last().title, QStringLiteral("Hata"));
        QCOMPARE(ui.errorBoxes.last().text, QStringLiteral("Ini dosyadan okunamadı"));
    }

    // BANNER_TEKRAR 5 loads as 100 into all three repeat fields, while 250 below is kept.
    // SERIOTOGELSIN 'e' gives false but MUHASEBEONAY 'E' gives true. VTSUNUCU_PASSWORD is stored
    // through Kod64Yaz and read back as plain text.
    void settingsLoad() {
        TestDatabase t;
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET BANNER_TEKRAR = 5, SERIOTOGELSIN = 'e', MUHASEBEONAY = 'E', "
                               "VTSUNUCU_PASSWORD = :P, VERSIYON = '3.1.0.7', STOKBAKIYECOLON = 2"),
                {{QStringLiteral("P"), Kod64Yaz(QStringLiteral("netsis-şifre"))}});
        TProperties p;
        p.AyarlariYukle(t.db());
        QCOMPARE(p.BannerLeftTekrar, 100);
        QCOMPARE(p.BannerRightTekrar, 100);
        QCOMPARE(p.FootherTekrar, 100);
        QCOMPARE(p.SeriOtomatik, false);
        QCOMPARE(p.MuhasebeOnay, true);
        QCOMPARE(p.vtPassword, QStringLiteral("netsis-şifre"));
        QCOMPARE(p.Versiyon, QStringLiteral("3.1.0.7"));
        QCOMPARE(p.StokDurum, 2);
        QVERIFY(p.AyarlarYuklendi);

        // Loading again into the same object overwrites the values of the first load.
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET BANNER_TEKRAR = 250"));
        p.AyarlariYukle(t.db());
        QCOMPARE(p.FootherTekrar, 250);
    }

    // With no row every field keeps its initial value: StokDurum stays 1 and StokDurumCaption
    // keeps "STOK DURUMU".
    void settingsLoadEmptyTableKeepsZeroValues() {
        TestDatabase t;
        t->exec(QStringLiteral("DELETE FROM tb_ayarlar"));
        TProperties p;
        p.AyarlariYukle(t.db());
        QCOMPARE(p.Versiyon, QString());
        QCOMPARE(p.BannerLeftTekrar, 0);
        QCOMPARE(p.StokDurum, 1);
        QCOMPARE(p.StokDurumCaption, QStringLiteral("STOK DURUMU"));
    }

    // Columns are read in order, and the first missing one throws a DatabaseError naming it.
    // Fields read before it stay set, later ones are untouched, and AyarlarYuklendi stays false.
    void settingsLoadMissingColumnStopsThere() {
        TestDatabase t;
        t->exec(QStringLiteral("UPDATE tb_ayarlar SET STOKBAKIYECOLON = 3, KAMPANYA_ADRES = 'k', DUYURU_ADRES = 'd'"));
        t->exec(QStringLiteral("ALTER TABLE tb_ayarlar DROP COLUMN KAMPANYA_ADRES"));
        TProperties p;
        try {
            p.AyarlariYukle(t.db());
            QFAIL("no error for the missing column");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("KAMPANYA_ADRES")), qPrintable(e.message()));
        }
        QCOMPARE(p.StokDurum, 3);             // read before the missing column
        QCOMPARE(p.DuyuruWebAdres, QString()); // after it: not reached
        QVERIFY(!p.AyarlarYuklendi);
    }

    // With true every TB_SUBELER row is listed. value is SUBE_KODU followed by DEPO_KODU as text
    // (1 and 20 give "120"), and tag is DEPO_KODU.
    void branchesAndCurrency() {
        TestDatabase t;
        t->exec(QStringLiteral("DELETE FROM TB_SUBELER"));
        t->exec(QStringLiteral("INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (1, 20, 'Ankara'), (2, 30, 'İzmir')"));
        TProperties p;
        const auto items = p.SubeDoldur(t.db(), true);
        QCOMPARE(items.size(), size_t(2));
        QCOMPARE(items[0].caption, QStringLiteral("Ankara"));
        QCOMPARE(items[0].value, QStringLiteral("120"));
        QCOMPARE(items[0].tag, 20);
        QCOMPARE(p.SubeDoldur(t.db(), false).size(), size_t(1)); // the settings row's own branch

        // The test expects p.EuroID to reach the DOVIZ_ID 2 row. An id with no row returns 0.0
        // instead of throwing.
        t->exec(QStringLiteral("DELETE FROM TB_DOVIZ"));
        t->exec(QStringLiteral("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_DEGER) VALUES (2, 36.75)"));
        QCOMPARE(p.DovizKuru(t.db(), p.EuroID), 36.75);
        QCOMPARE(p.DovizKuru(t.db(), 99), 0.0);
    }
};

// Runs the slots under a non-GUI application object; ScriptedUi stands in for any dialogs.
QTEST_GUILESS_MAIN(TestProperties)
#include "tst_properties.moc"
