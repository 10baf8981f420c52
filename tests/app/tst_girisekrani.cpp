// The sign-in screen and the password change dialog, driven through their widgets.

#include "app/girisekrani.h"
#include "app/sifredegistirme.h"
#include "companydb/generator.h"
#include "core/cipher.h"
#include "core/datamodule.h"
#include "core/inifile.h"
#include "core/properties.h"
#include "core/session/oturumbildirici.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/version.h"
#include "fixtures/httpsunucusu.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace companydb;

namespace {
// Key written under ProgramKey and also used by installation to encrypt the stored user name and
// database name, so the screen has to read both with this same value.
const QString kKey = Kod64Yaz(QStringLiteral("TEST-ANAHTARI"));
// Writes into the Kurulum section of Kurulum.ini, a relative name that resolves against the
// program folder set in init.
void kurulum(const QString& key, const QString& value) { IniYaz("Kurulum.ini", "Kurulum", key, value); }
// Reads the Giris section of Ayarlar.ini and returns "<yok>" when the key is absent, so a key
// written with an empty value (QString()) can be told apart from one never written.
QString giris(const QString& key) { return IniOku("Ayarlar.ini", "Giris", key, "<yok>"); }
void girisYaz(const QString& key, const QString& value) { IniYaz("Ayarlar.ini", "Giris", key, value); }
} // namespace

// Each test slot gets a fresh temporary program folder and a fresh TestDatabase from init, and
// cleanup drops both, so settings files never carry over between tests or data rows.
class TestGirisEkrani : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestDatabase> m_t;

    // Writes the installation settings the sign-in screen reads at construction; the data rows use
    // mode 1 for a customer and 0 for a salesman, and terminal is the number later shown as
    // "Terminal : 7" and copied into TerninalNo.
    void installation(int mode, const QString& userCode, int terminal) {
        kurulum("ProgramKey", kKey);
        kurulum("UserName", DegerSifrele("sa", kKey, Cipher::TripleDes));
        kurulum("Database", DegerSifrele("MERIVAN", kKey, Cipher::TripleDes));
        // Points the embedded database setting at the test database's file, so sign-in checks the
        // fixture's users and passwords.
        kurulum("GomuluVeritabani", m_t->file());
        kurulum("GirisSekli", QString::number(mode));
        kurulum("KullaniciKodu", userCode);
        kurulum("TerminalNo", QString::number(terminal));
    }

    // properties is declared before data because data is built from it and members are constructed
    // in declaration order; reordering would hand data an unconstructed object.
    struct Program {
        TProperties properties;
        TDataListeModul data{properties};
        TProgramUser user;
    };

    // Aborts the whole run with qFatal on a missing widget name instead of returning null, so a
    // renamed widget fails loudly rather than crashing at the next dereference.
    template <class T> static T* w(QWidget& form, const char* name) {
        T* widget = form.findChild<T*>(name);
        if (!widget) qFatal("widget %s missing", name);
        return widget;
    }

private Q_SLOTS:
    // Clears every proxy variable in both cases, so the screen's HTTP requests, such as the
    // picture download from the local server, are not sent through a proxy taken from the
    // environment.
    void initTestCase() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }
    // The program folder is set before the database is created, and every relative ini file read
    // or written afterwards lands in this temporary folder.
    void init() {
        m_folder = std::make_unique<QTemporaryDir>();
        setProgramKlasoru(m_folder->path());
        m_t = std::make_unique<TestDatabase>();
    }
    // Tears down in reverse order: database first, then the program folder setting, and the
    // directory is deleted last.
    void cleanup() {
        m_t.reset();
        setProgramKlasoru(QString());
        m_folder.reset();
    }

    // Row one (mode 1, PassChk "True") expects the stored password back in the box; row two (mode
    // 0, PassChk "False") expects an empty box although the same Pass value is stored.
    void rememberedValuesAreRestored_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("passChk");
        QTest::addColumn<QString>("password");
        QTest::newRow("customer, remembered") << 1 << "True" << "Gizli Şifre";
        QTest::newRow("salesman, not remembered") << 0 << "False" << "";
    }
    // The saved Pass is written in both rows; only PassChk decides whether it reaches the password
    // box, and chkLocal is visible only in mode 0.
    void rememberedValuesAreRestored() {
        QFETCH(int, mode);
        QFETCH(QString, passChk);
        QFETCH(QString, password);
        installation(mode, "120.01.001", 7);
        girisYaz("bayi_kodu", "120.01.001");
        girisYaz("PassChk", passChk);
        girisYaz("Pass", Kod64Yaz("Gizli Şifre"));
        girisYaz("local", "True");
        ScriptedUi ui;
        Program p;
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        // The size is compared before show, so it is fixed by the constructor and does not depend
        // on a layout pass.
        QCOMPARE(f.size(), QSize(370, 463));
        // The constructor has already copied the installation's user code and terminal into p.user
        // before the screen is shown.
        QCOMPARE(p.user.KullaniciKodu, QString("120.01.001"));
        QCOMPARE(p.user.TerninalNo, 7);
        f.show();
        QCOMPARE(w<QLineEdit>(f, "edtKullaniciKodu")->text(), QString("120.01.001"));
        QCOMPARE(w<QLineEdit>(f, "edtKullaniciSifre")->text(), password);
        QCOMPARE(w<QLineEdit>(f, "edtKullaniciSifre")->echoMode(), QLineEdit::Password);
        QCOMPARE(w<QCheckBox>(f, "chkSifre")->isChecked(), passChk == "True");
        QCOMPARE(w<QCheckBox>(f, "chkSifre")->text(), QString("Şifremi Hatırla"));
        QVERIFY(w<QCheckBox>(f, "chkLocal")->isChecked());
        QCOMPARE(w<QCheckBox>(f, "chkLocal")->isVisible(), mode == 0);
        QCOMPARE(w<QLabel>(f, "lblTerminal")->text(), QString("Terminal : 7"));
        QCOMPARE(w<QLabel>(f, "lblVersiyon")->text(), QString("Versiyon: " + ProgramVersiyonu()));
        QCOMPARE(w<QPushButton>(f, "btnEvet")->text(), QString("Giriş"));
        QVERIFY(w<QPushButton>(f, "btnEvet")->isDefault());
        QCOMPARE(w<QPushButton>(f, "btnHayir")->text(), QString("Vazgeç"));
        // Without a downloaded picture the built-in one is shown.
        QCOMPARE(w<QLabel>(f, "ImageLogo")->pixmap().size(), QSize(350, 190));
        // Closing with reject performs no sign-in and leaves the test's settings untouched.
        f.reject();
    }

    // A wrong password leaves the screen open: sonSonuc is 7, one message of kind 1 is shown, both
    // boxes keep their text, and the wait indicator is shown once and hidden again.
    void wrongPasswordKeepsTheScreenOpen() {
        installation(1, "120.01.001", 1);
        girisYaz("bayi_kodu", "120.01.001");
        ScriptedUi ui;
        Program p;
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        f.show();
        w<QLineEdit>(f, "edtKullaniciSifre")->setText("yanlis");
        QTest::mouseClick(w<QPushButton>(f, "btnEvet"), Qt::LeftButton);
        QVERIFY(f.isVisible());
        QCOMPARE(f.sonSonuc(), 7);
        QVERIFY(!f.girisYapildi());
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.lastMessage(), QString("Şifreniz yanlış tekrar deneyiniz..."));
        QCOMPARE(ui.messages.back().kind, 1);
        QCOMPARE(w<QLineEdit>(f, "edtKullaniciKodu")->text(), QString("120.01.001"));
        QCOMPARE(w<QLineEdit>(f, "edtKullaniciSifre")->text(), QString("yanlis"));
        QCOMPARE(ui.waitShown, 1);
        QVERIFY(!ui.waitVisible);
        QCOMPARE(giris("Pass"), QString("<yok>")); // nothing written while the screen stays open

        // The second attempt runs the whole test again.
        w<QLineEdit>(f, "edtKullaniciSifre")->setText("musteri");
        // The correct password "musteri" on the same open screen accepts it; waitShown reaching 2
        // shows that each attempt raises the wait indicator once and that both attempts hide it.
        QTest::mouseClick(w<QPushButton>(f, "btnEvet"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(f.girisYapildi());
        QCOMPARE(ui.waitShown, 2);
        QVERIFY(!ui.waitVisible);
    }

    // No bayi_kodu is stored beforehand, so the code box starts empty; a successful sign-in writes
    // code, terminal, PassChk, local and Pass, and sets the customer's account.
    void successfulSignInClosesAndRemembers() {
        installation(1, "120.01.001", 1);
        ScriptedUi ui;
        Program p;
        int refreshed = 0;
        // The notifier is reached only through p.user.bildirici; refreshed equal to 1 shows that
        // cariDegisti is emitted exactly once for this sign-in.
        OturumBildirici bildirim;
        p.user.bildirici = &bildirim;
        QObject::connect(&bildirim, &OturumBildirici::cariDegisti, [&] { ++refreshed; });
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        f.show();
        QVERIFY(w<QLineEdit>(f, "edtKullaniciKodu")->text().isEmpty());
        w<QLineEdit>(f, "edtKullaniciKodu")->setText("120.01.001");
        w<QLineEdit>(f, "edtKullaniciSifre")->setText("musteri");
        w<QCheckBox>(f, "chkSifre")->setChecked(true);
        QTest::mouseClick(w<QPushButton>(f, "btnEvet"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY(f.girisYapildi());
        QVERIFY(!f.sifreDegistirilmeli());
        // A successful sign-in leaves a positive connection id.
        QVERIFY(f.fBaglantiID() > 0);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(giris("bayi_kodu"), QString("120.01.001"));
        QCOMPARE(giris("Terminal"), QString("1"));
        QCOMPARE(giris("PassChk"), QString("True"));
        QCOMPARE(giris("local"), QString("False"));
        QCOMPARE(giris("Pass"), Kod64Yaz("musteri"));
        // Customers work on their own account from the start.
        QCOMPARE(p.user.CariKodu, QString("120.01.001"));
        QVERIFY(!p.user.Cariisim.isEmpty());
        QCOMPARE(refreshed, 1);
    }

    // A program folder that cannot be written: the remembered choices are lost, and the user
    // is told so once instead of finding the password box empty next time.
    void unwritableSettingsAreSaidOnce() {
        // A plain file named "engel" is created first, so the path engel/Ayarlar.ini can never
        // exist beneath it.
        installation(1, "120.01.001", 1);
        QFile blocker(m_folder->filePath("engel"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Ayarlar.ini in the program folder becomes a symbolic link to that impossible path, so
        // every write to it fails and every read returns the "<yok>" default.
        QVERIFY(QFile::link(m_folder->filePath("engel/Ayarlar.ini"), m_folder->filePath("Ayarlar.ini")));
        ScriptedUi ui;
        Program p;
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        f.show();
        w<QLineEdit>(f, "edtKullaniciKodu")->setText("120.01.001");
        w<QLineEdit>(f, "edtKullaniciSifre")->setText("musteri");
        w<QCheckBox>(f, "chkSifre")->setChecked(true);
        QTest::mouseClick(w<QPushButton>(f, "btnEvet"), Qt::LeftButton);
        QVERIFY(f.girisYapildi());
        QCOMPARE(ui.messages.size(), 1);
        // Only the start of the message is fixed (the prefix, the full path and a newline);
        // QVERIFY2 prints the whole text if the check fails.
        QVERIFY2(ui.messages.first().text.startsWith("Dosyaya yazılamadı: " + m_folder->filePath("Ayarlar.ini") + "\n"),
                 qPrintable(ui.messages.first().text));
        QCOMPARE(giris("Pass"), QString("<yok>"));
    }

    // Cancelling with the remember box unticked still rewrites the settings: Pass becomes an empty
    // value rather than absent, and PassChk becomes "False".
    void untickedRememberClearsThePassword() {
        installation(1, "120.01.001", 1);
        girisYaz("bayi_kodu", "120.01.001");
        girisYaz("PassChk", "True");
        girisYaz("Pass", Kod64Yaz("musteri"));
        ScriptedUi ui;
        Program p;
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        f.show();
        QCOMPARE(w<QLineEdit>(f, "edtKullaniciSifre")->text(), QString("musteri"));
        w<QCheckBox>(f, "chkSifre")->setChecked(false);
        QTest::mouseClick(w<QPushButton>(f, "btnHayir"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(!f.girisYapildi());
        // -1 shows that no sign-in attempt ran, and the closed company database confirms it.
        QCOMPARE(f.sonSonuc(), -1); // cancelling runs no sign-in
        QVERIFY(!p.data.dbSirket.isOpen());
        QCOMPARE(giris("Pass"), QString());
        QCOMPARE(giris("PassChk"), QString("False"));
        QVERIFY(!ui.waitVisible);
    }

    // A user code other than the installation's 120.01.001 closes the screen with a message, saves
    // nothing and leaves the company database closed.
    void otherCodeClosesWithItsMessage() {
        installation(1, "120.01.001", 1);
        ScriptedUi ui;
        Program p;
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        f.show();
        w<QLineEdit>(f, "edtKullaniciKodu")->setText("120.01.002");
        w<QLineEdit>(f, "edtKullaniciSifre")->setText("musteri");
        QTest::mouseClick(w<QPushButton>(f, "btnEvet"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QVERIFY(!f.girisYapildi());
        QCOMPARE(ui.lastMessage(), QString("Bu kullanıcı kodu ile giriş yapamazsınız..."));
        QCOMPARE(giris("bayi_kodu"), QString("<yok>"));
        QVERIFY(!p.data.dbSirket.isOpen());
    }

    // The four function hooks replace the update check, update wizard, port check and browser, so
    // the test counts calls instead of running them.
    void newVersionRunsTheUpdateInstead() {
        installation(1, "120.01.001", 1);
        ScriptedUi ui;
        Program p;
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        int wizard = 0;
        f.yeniVersiyonVar = [] { return true; };
        f.guncellemeSihirbazi = [&] { ++wizard; };
        int portCheck = 0;
        f.portKontrol = [&] { ++portCheck; };
        QUrl opened;
        f.webAc = [&](const QUrl& u) { opened = u; };
        // Set after construction but before the link is activated; the web link reads FCompanyWeb
        // when clicked, which the compared URL confirms.
        p.properties.FCompanyWeb = "https://www.merivan.com.tr";
        f.show();
        // Emitting linkActivated directly runs each label's handler without a real click on the
        // link text.
        Q_EMIT w<QLabel>(f, "lblPortKontrol")->linkActivated("#");
        Q_EMIT w<QLabel>(f, "LinkLabel")->linkActivated("#");
        QCOMPARE(portCheck, 1);
        QCOMPARE(opened, QUrl("https://www.merivan.com.tr"));
        w<QLineEdit>(f, "edtKullaniciKodu")->setText("120.01.001");
        w<QLineEdit>(f, "edtKullaniciSifre")->setText("musteri");
        // With yeniVersiyonVar true, a correct password still runs the wizard once and closes the
        // screen without signing in.
        QTest::mouseClick(w<QPushButton>(f, "btnEvet"), Qt::LeftButton);
        QCOMPARE(wizard, 1);
        QVERIFY(!f.isVisible());
        QVERIFY(!f.girisYapildi());
        QVERIFY(!p.data.dbSirket.isOpen());
    }

    // One row serves a real 123x45 JPEG, the other serves bytes that are no picture under the same
    // image/jpeg type.
    void downloadedPicture_data() {
        QTest::addColumn<bool>("readable");
        QTest::newRow("picture") << true;
        QTest::newRow("unreadable picture") << false;
    }
    // With FGirisResmi set and the company web address pointing at the local server, the screen
    // downloads a picture at construction and stores it as Media/Giris.jpg even when it cannot be
    // decoded; an undecodable file falls back to the built-in 350x190 picture.
    void downloadedPicture() {
        QFETCH(bool, readable);
        installation(1, "120.01.001", 1);
        QByteArray jpeg;
        if (readable) {
            QImage image(123, 45, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(image.save(&buffer, "JPG"));
        } else {
            jpeg = "this is no picture";
        }
        HttpSunucusu web(jpeg, "image/jpeg");
        ScriptedUi ui;
        Program p;
        p.properties.FGirisResmi = true;
        p.properties.FCompanyWeb = web.url();
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        f.show();
        const QString file = m_folder->filePath("Media/Giris.jpg");
        QVERIFY(QFile::exists(file));
        QCOMPARE(w<QLabel>(f, "ImageLogo")->pixmap().size(), readable ? QSize(123, 45) : QSize(350, 190));
        f.reject();
        // The request path on the server is checked after the screen closes, as part of the
        // recorded path list.
        QVERIFY(web.paths().contains("/dravik/giris.jpg"));
    }

    // Installed with terminal 3, the sign-in still ends with terminal 1 in both the user and the
    // saved settings, and a salesman starts with no account chosen.
    void initialPasswordForcesTheChange() {
        installation(0, kDemoSupportCode.toString(), 3);
        ScriptedUi ui;
        Program p;
        TfrmGirisEkrani f(p.data, p.properties, p.user);
        f.show();
        w<QLineEdit>(f, "edtKullaniciKodu")->setText(kDemoSupportCode.toString());
        w<QLineEdit>(f, "edtKullaniciSifre")->setText(kInitialPassword.toString());
        QTest::mouseClick(w<QPushButton>(f, "btnEvet"), Qt::LeftButton);
        QVERIFY(f.girisYapildi());
        QVERIFY(f.sifreDegistirilmeli());
        QCOMPARE(p.user.TerninalNo, 1);
        QCOMPARE(giris("Terminal"), QString("1"));
        QVERIFY(p.user.CariKodu.isEmpty()); // a salesman chooses his account later

        // The dialog works on the company connection the sign-in opened; with Zorunlu set, cancel,
        // close() and Escape are all refused and the dialog stays visible, leaving three messages
        // after the three attempts.
        TfrmUserPasswordChange d(p.data.dbSirket, p.user, p.properties);
        d.Zorunlu = true;
        d.show();
        QCOMPARE(d.windowTitle(), QString("Şifre Değiştirme"));
        QCOMPARE(w<QPushButton>(d, "btnOk")->text(), QString("Tamam"));
        QCOMPARE(w<QPushButton>(d, "btnCancel")->text(), QString("İptal"));
        QCOMPARE(d.palette().color(QPalette::Window), p.properties.FP_FormColor);
        QTest::mouseClick(w<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(ui.lastMessage(), QString("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."));
        QVERIFY(!d.close());
        QVERIFY(d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(ui.messages.size(), 3);

        // A rule failure focuses its box and keeps the dialog.
        w<QLineEdit>(d, "edtOldPassword")->setText("1234");
        w<QLineEdit>(d, "edtNewPassword")->setText("Yeni-1");
        w<QLineEdit>(d, "edtConfirmPassword")->setText("Yeni-2");
        QTest::mouseClick(w<QPushButton>(d, "btnOk"), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(ui.lastMessage(), QString("Şifreler Uyuşmuyor...."));
        QCOMPARE(d.focusWidget(), w<QLineEdit>(d, "edtConfirmPassword"));

        // Once the boxes match, the dialog is accepted, Zorunlu is cleared, a kind 0 message is
        // shown, and the salesman row D01 stores Md5Hex of the new password.
        w<QLineEdit>(d, "edtConfirmPassword")->setText("Yeni-1");
        QTest::mouseClick(w<QPushButton>(d, "btnOk"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QVERIFY(!d.Zorunlu);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ui.lastMessage(), QString("Şifreniz başarıyla değiştirildi...."));
        QCOMPARE(ui.messages.back().kind, 0);
        QCOMPARE(m_t->db().query("select SIFRE from tb_plasiyer where PLASIYER_GIRIS_KODU='D01'").first().text(0),
                 Md5Hex("Yeni-1"));
    }

    // Runs on the test database directly with customer 120.01.001 and terminal 13; the error goes
    // to hataIsleyici rather than a message, so the dialog stays open until cancelled and
    // ui.messages stays empty.
    void voluntaryChangeCanBeCancelled() {
        installation(1, "120.01.001", 1);
        ScriptedUi ui;
        Program p;
        p.user.CariKodu = "120.01.001";
        p.user.TerninalNo = 13;
        TfrmUserPasswordChange d(m_t->db(), p.user, p.properties);
        QString reported;
        d.hataIsleyici = [&](const std::exception& e) { reported = QString::fromUtf8(e.what()); };
        d.show();
        QCOMPARE(d.focusWidget(), w<QLineEdit>(d, "edtOldPassword"));
        // A terminal without its own password column reaches the error handler.
        w<QLineEdit>(d, "edtOldPassword")->setText("musteri");
        w<QLineEdit>(d, "edtNewPassword")->setText("yeni");
        w<QLineEdit>(d, "edtConfirmPassword")->setText("yeni");
        QTest::mouseClick(w<QPushButton>(d, "btnOk"), Qt::LeftButton);
        QCOMPARE(reported, QString("Alan bulunamadı: sifre13"));
        QVERIFY(d.isVisible());
        QTest::mouseClick(w<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(ui.messages.isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs every private slot in order, with init and
// cleanup around each one.
QTEST_MAIN(TestGirisEkrani)
#include "tst_girisekrani.moc"
