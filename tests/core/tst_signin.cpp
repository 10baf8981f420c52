// Sign-in and the user session: the result codes of the sign-in test against the demo
// company database, the session values of both modes, customer rights, loading an account
// and the password change rules.

#include "companydb/generator.h"
#include "core/cipher.h"
#include "core/datamodule.h"
#include "core/inifile.h"
#include "core/properties.h"
#include "core/session/giris.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/session/sifredegistir.h"
#include "core/text.h"
#include "core/version.h"
#include "fixtures/httpsunucusu.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace companydb;

namespace {
// The same program key as the properties tests; installation stores it as ProgramKey.
const QString kKey = Kod64Yaz(QStringLiteral("TEST-ANAHTARI"));
// Used for the credentials and database name, the values the installation reads with des.
QString des(const QString& s) { return DegerSifrele(s, kKey, Cipher::TripleDes); }
// Used for the Ayarlar.ini host and port, as in unreachableServiceHostIsNotTheResult.
QString aes(const QString& s) { return DegerSifrele(s, kKey, Cipher::Aes); }
// Writes one key of Kurulum.ini in the current program folder, so init must have set that folder
// first.
void kurulum(const QString& key, const QString& value) { IniYaz("Kurulum.ini", "Kurulum", key, value); }

// Lets the system pick a free loopback port, then closes the listener so that connecting to it
// fails. Returns 0 if listening fails.
quint16 kapaliPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
} // namespace

// Each slot gets a new program folder and test database. It drives GirisKontrol, YetkiYukle,
// MusteriYukle and SifreDegistirmeKontrol against the demo company rows and compares session
// fields with the stored rows.
class TestSignin : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    // Created in init after the program folder and released first in cleanup, before the folder is
    // reset.
    std::unique_ptr<TestDatabase> m_t;

    // An installation of this program folder on the test database.
    void installation(const QString& userCode, int terminal) {
        // GomuluVeritabani points the installation at this test's database file. KullaniciKodu and
        // TerminalNo bind it to one user. HddId and CpuId are the identity that the connection log
        // must record.
        kurulum("ProgramKey", kKey);
        kurulum("UserName", des("sa"));
        kurulum("Password", des("gizli"));
        kurulum("Database", des("MERIVAN"));
        kurulum("GomuluVeritabani", m_t->file());
        kurulum("KullaniciKodu", userCode);
        kurulum("TerminalNo", QString::number(terminal));
        kurulum("HddId", "HDD-42");
        kurulum("CpuId", "CPU-7");
    }

    // Members are built in declaration order. data and giris take references to earlier members,
    // so reordering them would hand out references to unbuilt objects.
    struct Session {
        TProperties properties;
        TDataListeModul data{properties};
        TProgramUser user;
        GirisKontrol giris{data, properties, user};
        // Presets the user's code and terminal, as the sign-in screen would before calling
        // KullaniciGirisTest.
        Session(const QString& code, int terminal) {
            user.KullaniciKodu = code;
            user.TerninalNo = terminal;
        }
    };

    // Returns the first column of the first row with :K bound to key; used to snapshot stored
    // password digests.
    QString digest(const QString& sql, const QString& key) {
        return m_t->db().query(sql, {{"K", key}}).first().text(0);
    }

private Q_SLOTS:
    void initTestCase() {
        // Loopback requests must not go to a proxy of the environment.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }
    // The program folder is set before the database is created, and cleanup undoes them in reverse
    // order.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        setProgramKlasoru(m_folder->path());
        m_t = std::make_unique<TestDatabase>();
    }
    void cleanup() {
        m_t.reset();
        setProgramKlasoru(QString());
        m_folder.reset();
    }

    // Expected results: 0 success, 2 incomplete definitions, 4 passive, 5 undefined terminal, 6
    // code refused, 7 wrong password. The support account signs in through mode 0 like a salesman.
    void resultCodes_data() {
        QTest::addColumn<int>("mode"); // 0 salesman, 1 customer
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<int>("expected");
        const QString musteri = kDemoCustomerPassword.toString();
        const QString plasiyer = kDemoSalesmanPassword.toString();
        QTest::newRow("customer") << 1 << kDemoCustomerCode.toString() << musteri << 1 << 0;
        QTest::newRow("customer wrong password") << 1 << kDemoCustomerCode.toString() << "yanlis" << 1 << 7;
        QTest::newRow("customer unknown") << 1 << "120.99.999" << musteri << 1 << 6;
        QTest::newRow("customer passive") << 1 << kPassiveCustomerCode.toString() << musteri << 1 << 4;
        QTest::newRow("customer incomplete") << 1 << kIncompleteCustomerCode.toString() << musteri << 1 << 2;
        QTest::newRow("customer undefined terminal") << 1 << kDemoCustomerCode.toString() << musteri << kUndefinedTerminal << 5;
        QTest::newRow("salesman") << 0 << kDemoSalesmanCode.toString() << plasiyer << 1 << 0;
        QTest::newRow("salesman wrong password") << 0 << kDemoSalesmanCode.toString() << "yanlis" << 1 << 7;
        QTest::newRow("salesman passive") << 0 << kPassiveSalesmanCode.toString() << plasiyer << 1 << 4;
        QTest::newRow("salesman incomplete") << 0 << kIncompleteSalesmanCode.toString() << plasiyer << 1 << 2;
        QTest::newRow("sales support") << 0 << kDemoSupportCode.toString() << kDemoSupportPassword.toString() << 1 << 0;
        // Codes are looked up per mode, so a valid customer code is unknown as a salesman and
        // gives 6.
        QTest::newRow("customer code as salesman") << 0 << kDemoCustomerCode.toString() << musteri << 1 << 6;
    }
    void resultCodes() {
        QFETCH(int, mode);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(int, terminal);
        QFETCH(int, expected);
        // The installation is written with the row's own code and terminal, so the installation
        // binding never refuses these attempts.
        installation(code, terminal);
        Session s(code, terminal);
        QCOMPARE(s.giris.KullaniciGirisTest(code, password, mode, false), expected);
        // The company database stays open after every result in this table, failures included.
        QVERIFY(s.data.dbSirket.isOpen());
        // Every attempt is logged with the device identity and closed later by its id.
        const Row log = m_t->db().query("select * from TB_BAGLANTILOG where BAGLANTIID=:ID", {{"ID", s.giris.fBaglantiID}}).first();
        QCOMPARE(log.text("KULLANICI_KODU"), code);
        QCOMPARE(int(log.integer("SONUC")), expected);
        QCOMPARE(log.text("HDDID"), QString("HDD-42"));
        QCOMPARE(log.text("CPUID"), QString("CPU-7"));
        QCOMPARE(log.text("PRODUCTID"), UrunKimligi());
        QCOMPARE(log.text("LANIP"), YerelIpAdresi());
        // With no DisIpAdresi in this installation the public address stays empty; customerSession
        // shows it being filled.
        QCOMPARE(log.text("WANIP"), QString());
    }

    // Among codes 0 to 9 only 1 and 7 keep the screen open. Codes 0, 4, 5 and 9 have no message
    // text.
    void messages_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("0") << 0 << QString() << false;
        QTest::newRow("1") << 1 << "Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..." << true;
        QTest::newRow("2") << 2 << "Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın" << false;
        QTest::newRow("3") << 3 << "Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz.." << false;
        QTest::newRow("4") << 4 << QString() << false;
        QTest::newRow("5") << 5 << QString() << false;
        QTest::newRow("6") << 6 << "Bu kullanıcı kodu ile giriş yapamazsınız..." << false;
        QTest::newRow("7") << 7 << "Şifreniz yanlış tekrar deneyiniz..." << true;
        QTest::newRow("8") << 8 << "Terminal Ayarları bulunamadı..." << false;
        QTest::newRow("9") << 9 << QString() << false;
    }
    void messages() {
        QFETCH(int, code);
        QFETCH(QString, message);
        QFETCH(bool, staysOpen);
        QCOMPARE(GirisMesaji(code), message);
        QCOMPARE(EkranAcikKalir(code), staysOpen);
    }

    void initialPasswordIsAnInstallationValue() {
        // Without the installation key the initial password is "1234"; an IlkSifre entry replaces
        // it.
        QCOMPARE(IlkSifre(), QString("1234"));
        kurulum("IlkSifre", "ilk-42");
        QCOMPARE(IlkSifre(), QString("ilk-42"));
    }

    // A code other than the installation's is refused with 6 before any statement runs: the
    // database is not opened, nothing is logged and KDatabase stays empty.
    void otherCodeIsRefusedWithoutContactingTheDatabase() {
        installation(kDemoCustomerCode.toString(), 1);
        Session s(kDemoCustomerCode.toString(), 1);
        QCOMPARE(s.giris.KullaniciGirisTest(kLinkedCustomerCode.toString(), "musteri", 1, false), 6);
        QVERIFY(!s.data.dbSirket.isOpen());
        QVERIFY(s.data.dbSirket.statementLog().empty());
        QVERIFY(s.properties.KDatabase.isEmpty());
        // A check-only call is not bound to the installation's code.
        QCOMPARE(s.giris.KullaniciGirisTest(kLinkedCustomerCode.toString(), "musteri", 1, true), 0);
        // The check-only call returns 0 without writing a connection log row, so fBaglantiID stays
        // 0.
        QCOMPARE(s.giris.fBaglantiID, 0);
    }

    // Both rows override one installation key so that the company database cannot be opened: a
    // file path that does not exist, or a database name written in plain text that fails to
    // decipher.
    void unreachableDatabase_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("missing file") << "GomuluVeritabani" << "/nonexistent/folder/sirket.db";
        QTest::newRow("database name not enciphered") << "Database" << "MERIVAN";
    }
    void unreachableDatabase() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        installation(kDemoCustomerCode.toString(), 1);
        kurulum(key, value);
        Session s(kDemoCustomerCode.toString(), 1);
        // Result 1 is the only result in these tests that leaves the database closed.
        QCOMPARE(s.giris.KullaniciGirisTest(kDemoCustomerCode.toString(), "musteri", 1, false), 1);
        QVERIFY(!s.data.dbSirket.isOpen());
    }

    void unreachableServiceHostIsNotTheResult() {
        // The presence port is tested first, but the procedure's answer decides.
        installation(kDemoCustomerCode.toString(), 1);
        // "False" turns DravikHost off. Host and Port then aim at a closed loopback port, so the
        // presence test fails, yet sign-in still returns 0.
        kurulum("DravikHost", "False");
        IniYaz("Ayarlar.ini", "Connect", "Host", aes("127.0.0.1"));
        IniYaz("Ayarlar.ini", "Connect", "Port", aes(QString::number(kapaliPort())));
        Session s(kDemoCustomerCode.toString(), 1);
        QVERIFY(!s.properties.DravikHost);
        QCOMPARE(s.giris.KullaniciGirisTest(kDemoCustomerCode.toString(), "musteri", 1, false), 0);
    }

    void customerSession() {
        installation(kDemoCustomerCode.toString(), 1);
        HttpSunucusu ip("  198.51.100.23\n");
        kurulum("DisIpAdresi", ip.url("/ip"));
        Session s(kDemoCustomerCode.toString(), 1);
        // Salesman values are preset so that the test proves a customer sign-in clears them.
        s.user.PlasiyerKodu = "eski";
        s.user.CepIsk = true;
        QCOMPARE(s.giris.KullaniciGirisTest(kDemoCustomerCode.toString(), "musteri", 1, false), 0);

        const Row cari = m_t->db().query("select * from TB_CARISABIT where CARI_KOD=:K", {{"K", kDemoCustomerCode.toString()}}).first();
        // Customer sessions get type 0 and Plasiyermi "H"; the status, salesman code, cargo limit
        // and return right are copied from TB_CARISABIT.
        QCOMPARE(s.user.KullaniciTipi, 0);
        QCOMPARE(s.user.Plasiyermi, QString("H"));
        QCOMPARE(s.user.PlasiyerKodu, QString());
        QCOMPARE(s.user.CepIsk, false);
        QCOMPARE(s.user.TerninalNo, 1);
        QCOMPARE(s.user.Durumu, cari.text("CARI_DURUMU"));
        QCOMPARE(s.user.CariPlasiyerKodu, cari.text("PLASIYER_KODU"));
        QVERIFY(!s.user.CariPlasiyerKodu.isEmpty());
        QCOMPARE(s.user.KargoLimitAktif, cari.boolean("IS_KARGOLIMIT"));
        QCOMPARE(s.user.IadeYetki, cari.text("IADEYETKI"));
        QVERIFY(s.user.PlasiyerCariKisit.isEmpty());
        QVERIFY(s.giris.fBaglantiID > 0);
        // KDatabase holds the deciphered database name once the sign-in has opened the database.
        QCOMPARE(s.properties.KDatabase, QString("MERIVAN"));
        QCOMPARE(ConnectionString(s.data.dbSirket.connectionString()).applicationName(),
                 TDataListeModul::UygulamaAdi(kDemoCustomerCode.toString(), 1, ProgramVersiyonu()));
        // The public address of the installation's service goes with the sign-in.
        QCOMPARE(ip.requests(), 1);
        const Row log = m_t->db().query("select WANIP from TB_BAGLANTILOG where BAGLANTIID=:ID", {{"ID", s.giris.fBaglantiID}}).first();
        QCOMPARE(log.text("WANIP"), QString("198.51.100.23"));
    }

    // kind is the KullaniciTipi each account must get: 1 for a salesman, 2 for sales support.
    void salesmanSession_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("kind");
        QTest::newRow("salesman") << kDemoSalesmanCode.toString() << kDemoSalesmanPassword.toString() << 1;
        QTest::newRow("sales support") << kDemoSupportCode.toString() << kDemoSupportPassword.toString() << 2;
    }
    void salesmanSession() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(int, kind);
        // NETSISFIFRE is stored through Kod64Yaz; the session must return it as the plain "Gizli
        // Şifre" in TicarisetPassword.
        m_t->db().exec("update tb_plasiyer set NETSISFIFRE=:P", {{"P", Kod64Yaz("Gizli Şifre")}});
        installation(code, 5);
        Session s(code, 5);

        // A failed attempt stores the session values too; only the result differs.
        QCOMPARE(s.giris.KullaniciGirisTest(code, "yanlis", 0, false), 7);
        QCOMPARE(s.user.Plasiyermi, QString("E"));
        // Even the failed attempt switches the terminal from 5 to 1.
        QCOMPARE(s.user.TerninalNo, 1);

        // The terminal and restriction are reset before the second attempt, so their later values
        // prove they were set again rather than left over.
        s.user.TerninalNo = 5;
        s.user.PlasiyerCariKisit.clear();
        QCOMPARE(s.giris.KullaniciGirisTest(code, password, 0, false), 0);
        const Row p = m_t->db().query("select * from tb_plasiyer where PLASIYER_GIRIS_KODU=:K", {{"K", code}}).first();
        QCOMPARE(s.user.TerninalNo, 1);
        QCOMPARE(s.user.Plasiyermi, QString("E"));
        QCOMPARE(s.user.PlasiyerKodu, code);
        QCOMPARE(s.user.KullaniciTipi, kind);
        QCOMPARE(s.user.CariPlasiyerKodu, p.text("PLASIYER_KODU"));
        QCOMPARE(s.user.TicarisetUser, kDemoNetsisUser.toString());
        QCOMPARE(s.user.TicarisetPassword, QString("Gizli Şifre"));
        // The single PLSKISIT value becomes a one-element list.
        QCOMPARE(s.user.PlasiyerCariKisit, QStringList{p.text("PLSKISIT")});
        QCOMPARE(s.user.CepIsk, p.boolean("ISK_ISACTIVE"));
        QCOMPARE(s.user.CepIskKisit, p.boolean("ISKKISIT_ISACTIVE"));
        QCOMPARE(s.user.IsOzelFiyat, p.boolean("ISOZELFIYAT"));
        QCOMPARE(s.user.IadeYetki, p.text("IADEYETKI"));
        QVERIFY(s.user.SiparisGecebilme);
        QVERIFY(s.giris.fBaglantiID > 0);
        // The connection was named with the installation's terminal, before the switch to 1.
        QCOMPARE(ConnectionString(s.data.dbSirket.connectionString()).applicationName(),
                 TDataListeModul::UygulamaAdi(code, 5, ProgramVersiyonu()));
    }

    void salesmanRestrictionOfP01() {
        installation(kDemoSalesmanCode.toString(), 1);
        Session s(kDemoSalesmanCode.toString(), 1);
        QCOMPARE(s.giris.KullaniciGirisTest(kDemoSalesmanCode.toString(), kDemoSalesmanPassword.toString(), 0, false), 0);
        // The restriction is an SQL condition text, kept exactly as given for the demo salesman.
        QCOMPARE(s.user.PlasiyerCariKisit, QStringList{"AND PLASIYER_KODU='P01'"});
    }

    // row tells whether TB_CARITERMINAL holds a row for the customer and terminal.
    void rights_data() {
        QTest::addColumn<int>("terminal");
        QTest::addColumn<bool>("row");
        QTest::newRow("terminal 1") << 1 << true;
        QTest::newRow("restricted terminal") << kRestrictedTerminal << true;
        QTest::newRow("undefined terminal") << kUndefinedTerminal << false;
    }
    void rights() {
        QFETCH(int, terminal);
        QFETCH(bool, row);
        const QString code = kDemoCustomerCode.toString();
        // A distinct pattern, so that each column is seen to reach its own right.
        m_t->db().exec("update TB_CARITERMINAL set HAREKET_GORME=1, YASLANDIRMA_GORME=0, POS_KULLANIM=1,"
                       " BEKLEMEVRAK_GORME=0, ENCOKSATAN_GORME=1, REPXPERT_GORME=0, RESIM_GOSTER=1, MUADIL_GOSTER=0,"
                       " MIKTAR_GOSTERME=1 where CARI_KOD=:K", {{"K", code}});
        // Both flags start false so that the missing-row case is seen to set them to true.
        TProgramUser user;
        user.SiparisGecebilme = false;
        user.Aramayapsin = false;
        const CariYetkileri y = YetkiYukle(m_t->db(), user, code, terminal);
        QCOMPARE(y.SatirVar, row);
        if (!row) {
            QVERIFY(user.SiparisGecebilme);
            QVERIFY(user.Aramayapsin);
            return;
        }
        const Row t = m_t->db().query("select * from TB_CARITERMINAL where CARI_KOD=:K and TERMINALNO=:T",
                                      {{"K", code}, {"T", terminal}}).first();
        // SIPARIS_GECME reaches both the user and the returned rights.
        QCOMPARE(user.SiparisGecebilme, t.boolean("SIPARIS_GECME"));
        QCOMPARE(y.SiparisGecme, t.boolean("SIPARIS_GECME"));
        QCOMPARE(user.Aramayapsin, t.boolean("ARAMA_YAPSIN"));
        QCOMPARE(y.HareketGorme, true);
        QCOMPARE(y.YaslandirmaGorme, false);
        QCOMPARE(y.PosKullanim, t.boolean("POS_KULLANIM"));
        QCOMPARE(y.BeklemEvrakGorme, false);
        QCOMPARE(y.EnCokSatanGorme, true);
        QCOMPARE(y.RepxpertGorme, false);
        QCOMPARE(y.ResimGoster, true);
        QCOMPARE(y.MuadilGoster, false);
        QCOMPARE(y.MiktarGosterme, true);
        // The restricted terminal's row is expected to forbid ordering.
        if (terminal == kRestrictedTerminal) QVERIFY(!user.SiparisGecebilme);
    }

    // Loads the invoice-locked demo customer; its status comes back as "B". The loaded name gets "
    // - Demo" appended.
    void loadAccount() {
        const QString code = kInvoiceLockedCustomerCode.toString();
        TProgramUser user;
        user.TerninalNo = 4;
        int refreshed = 0;
        OturumBildirici bildirim;
        user.bildirici = &bildirim;
        QObject::connect(&bildirim, &OturumBildirici::cariDegisti, [&] { ++refreshed; });
        // The status panels use the user's own terminal 4 and the loaded account's fields.
        const MusteriGorunumu g = user.MusteriYukle(m_t->db(), code, 9, " - Demo");
        const Row c = m_t->db().query("select * from VW_CARI where CARI_KOD=:K", {{"K", code}}).first();
        QCOMPARE(user.CariKodu, code);
        QCOMPARE(user.Cariisim, c.text("CARI_ISIM"));
        QCOMPARE(user.CariAdres, c.text("ADRES1"));
        QCOMPARE(user.CariIl, c.text("IL"));
        QCOMPARE(user.CariIlce, c.text("ILCE"));
        QCOMPARE(user.CariTel, c.text("TEL1"));
        QCOMPARE(user.Durumu, QString("B"));
        QCOMPARE(user.AyniCari, c.text("AYNICARI"));
        QCOMPARE(user.KargoLimitAktif, c.boolean("IS_KARGOLIMIT"));
        QCOMPARE(user.KosulKodu, c.text("KOSUL_KODU"));
        QCOMPARE(g.MusteriAdi, QString(c.text("CARI_ISIM") + " - Demo"));
        const QStringList panels{"Kodu : " + code, "Ünvanı : " + c.text("CARI_ISIM"), "Terminal No: 4",
                                 "K1 : " + c.text("KOSUL_KODU"), "Tel: " + c.text("TEL1")};
        QCOMPARE(g.DurumPanelleri, panels);
        // cariDegisti is emitted once per load through the notifier set in bildirici.
        QCOMPARE(refreshed, 1);
        const auto& log = m_t->db().statementLog();
        // The account is read with this exact statement text, lower-case where clause and newline
        // included.
        QVERIFY(std::any_of(log.begin(), log.end(), [](const StatementLogEntry& e) {
            return e.text == "select * from VW_CARI\nwhere cari_kod=:cari_kod";
        }));
    }

    // Checks run in this order: old, new and confirmation for emptiness, then a mismatched
    // confirmation, then a new password equal to the old one, then the old password. The focus
    // names the field that failed, and kind 4 is checked against the customer account.
    void passwordRules_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString empty = "Şifre Boş Bırakılamaz";
        const QString differ = "Şifreler Uyuşmuyor....";
        const QString same = "Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...";
        const QString wrong = "Eski şifreniz doğru değil. Tekrar deneyiniz...";
        QTest::newRow("old empty") << 1 << "" << "a" << "b" << empty << "edtOldPassword";
        QTest::newRow("new empty") << 1 << "plasiyer" << "" << "" << empty << "edtNewPassword";
        QTest::newRow("confirmation empty") << 0 << "musteri" << "yeni" << "" << empty << "edtConfirmPassword";
        QTest::newRow("confirmation differs") << 1 << "yanlis" << "yeni" << "yeniX" << differ << "edtConfirmPassword";
        QTest::newRow("all the same, old wrong") << 1 << "yanlis" << "yanlis" << "yanlis" << same << "edtNewPassword";
        QTest::newRow("customer all the same") << 0 << "musteri" << "musteri" << "musteri" << same << "edtNewPassword";
        QTest::newRow("salesman old wrong") << 1 << "yanlis" << "yeni" << "yeni" << wrong << "edtOldPassword";
        QTest::newRow("customer old wrong") << 0 << "plasiyer" << "yeni" << "yeni" << wrong << "edtOldPassword";
        QTest::newRow("kind 4 uses the account") << 4 << "plasiyer" << "yeni" << "yeni" << wrong << "edtOldPassword";
    }
    void passwordRules() {
        QFETCH(int, kind);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TProgramUser user;
        user.KullaniciTipi = kind;
        // Kind 1 signs in with the salesman code; every other kind uses the customer code.
        user.KullaniciKodu = kind == 1 ? kDemoSalesmanCode.toString() : kDemoCustomerCode.toString();
        user.CariKodu = kDemoCustomerCode.toString();
        user.TerninalNo = 1;
        // Both stored digests are snapshotted so that the test can prove no refused change writes
        // anything.
        const QString before = digest("select SIFRE1 from TB_CARISABIT where CARI_KOD=:K", user.CariKodu)
            + digest("select SIFRE from tb_plasiyer where PLASIYER_GIRIS_KODU=:K", kDemoSalesmanCode.toString());
        SifreDegistirmeKontrol k(m_t->db(), user);
        const SifreDegisimSonucu s = k.Degistir(oldPassword, newPassword, confirmation);
        QVERIFY(!s.Basarili);
        QCOMPARE(s.Mesaj, message);
        QCOMPARE(s.Odak, focus);
        QCOMPARE(digest("select SIFRE1 from TB_CARISABIT where CARI_KOD=:K", user.CariKodu)
                     + digest("select SIFRE from tb_plasiyer where PLASIYER_GIRIS_KODU=:K", kDemoSalesmanCode.toString()),
                 before);
    }

    // Kinds 1 and 2 keep their password in tb_plasiyer.SIFRE. Kinds 0 and 3 keep it in
    // TB_CARISABIT.SIFRE followed by the terminal number. HesapSifresiMi picks the table.
    void passwordIsStored_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QString>("oldPassword");
        QTest::newRow("salesman") << 1 << kDemoSalesmanCode.toString() << 1 << kDemoSalesmanPassword.toString();
        QTest::newRow("sales support") << 2 << kDemoSupportCode.toString() << 1 << kDemoSupportPassword.toString();
        QTest::newRow("customer terminal 1") << 0 << kDemoCustomerCode.toString() << 1 << kDemoCustomerPassword.toString();
        QTest::newRow("kind 3 terminal 2") << 3 << kDemoCustomerCode.toString() << 2 << kDemoCustomerPassword.toString();
    }
    void passwordIsStored() {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(int, terminal);
        QFETCH(QString, oldPassword);
        TProgramUser user;
        user.KullaniciTipi = kind;
        user.KullaniciKodu = code;
        // Salesman kinds still get the demo customer account, so the other-terminal column below
        // has a row to compare.
        user.CariKodu = kind == 1 || kind == 2 ? kDemoCustomerCode.toString() : code;
        user.TerninalNo = terminal;
        // 3 - terminal names the other column: terminal 1 checks SIFRE2 and terminal 2 checks
        // SIFRE1, which must stay unchanged.
        const QString otherTerminal = QString("select SIFRE%1 from TB_CARISABIT where CARI_KOD=:K").arg(3 - terminal);
        const QString otherBefore = digest(otherTerminal, kDemoCustomerCode.toString());
        SifreDegistirmeKontrol k(m_t->db(), user);
        const SifreDegisimSonucu s = k.Degistir(oldPassword, "Yeni Şifre 9", "Yeni Şifre 9");
        QVERIFY(s.Basarili);
        QCOMPARE(s.Mesaj, QString("Şifreniz başarıyla değiştirildi...."));
        const QString stored = SifreDegistirmeKontrol::HesapSifresiMi(kind)
            ? digest(QString("select SIFRE%1 from TB_CARISABIT where CARI_KOD=:K").arg(terminal), code)
            : digest("select SIFRE from tb_plasiyer where PLASIYER_GIRIS_KODU=:K", code);
        // The stored value is the Md5Hex digest of the new password.
        QCOMPARE(stored, Md5Hex("Yeni Şifre 9"));
        QCOMPARE(digest(otherTerminal, kDemoCustomerCode.toString()), otherBefore);
        // The old password no longer works, the new one does.
        QCOMPARE(k.Degistir(oldPassword, "x", "x").Mesaj, QString("Eski şifreniz doğru değil. Tekrar deneyiniz..."));
        // Changing back to the old password must succeed, so the check reads the newly stored
        // digest.
        QVERIFY(k.Degistir("Yeni Şifre 9", oldPassword, oldPassword).Basarili);
    }

    // Terminal 13 leads to a column sifre13 that does not exist; the read throws a DatabaseError
    // naming it.
    void terminalWithoutPasswordColumn() {
        TProgramUser user;
        user.KullaniciTipi = 0;
        user.CariKodu = kDemoCustomerCode.toString();
        user.TerninalNo = 13;
        SifreDegistirmeKontrol k(m_t->db(), user);
        try {
            k.Degistir("musteri", "yeni", "yeni");
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.message(), QString("Alan bulunamadı: sifre13"));
        }
        // The checks before the read still come first.
        QCOMPARE(k.Degistir("musteri", "yeni", "eski").Mesaj, QString("Şifreler Uyuşmuyor...."));
    }
};

// Runs the slots under a non-GUI application object; the loopback HTTP fixture still needs its
// event loop.
QTEST_GUILESS_MAIN(TestSignin)
#include "tst_signin.moc"
