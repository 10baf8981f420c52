// The error report: the HTML report's structure, the report mail as a local SMTP server
// receives it, and the buttons of the report window.

#include "core/errorhandler.h"
#include "core/properties.h"
#include "fixtures/betiksunucusu.h"
#include "fixtures/scriptedui.h"
#include "support/errorreport/frmhata.h"
#include "support/errorreport/hatarapor.h"
#include "support/errorreport/mailsend.h"

#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A local SMTP server (aiosmtpd) that accepts any login (or refuses every login) and writes
// each received message, parsed by Python's email package, as JSON, and every login name it
// was offered to a file. With a certificate it requires STARTTLS before anything else;
// without one it offers no TLS at all.
const char* const kSmtpBetigi = R"PY(
import json, os, sys, warnings
warnings.simplefilter("ignore", DeprecationWarning)
from email import message_from_bytes
from email.policy import default
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

import ssl
port, out, mode = int(sys.argv[1]), sys.argv[2], sys.argv[3]
cert = sys.argv[4] if len(sys.argv) > 5 else None
key = sys.argv[5] if len(sys.argv) > 5 else None
logins = []

def authenticator(server, session, envelope, mechanism, auth_data):
    logins.append(auth_data.login.decode("utf-8", "replace"))
    with open(out + ".logins", "a", encoding="utf-8") as f:
        f.write(logins[-1] + "\n")
    return AuthResult(success=(mode == "accept"), handled=False)

class Handler:
    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        msg = message_from_bytes(raw, policy=default)
        data = {
            "subject": str(msg["Subject"]),
            "from_name": msg["From"].addresses[0].display_name,
            "from_addr": msg["From"].addresses[0].addr_spec,
            "to": [a.addr_spec for a in msg["To"].addresses],
            "content_type": msg.get_content_type(),
            "charset": msg.get_content_charset(),
            "date": str(msg["Date"]),
            "body": msg.get_content(),
            "raw": raw.decode("latin-1"),
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": logins[-1] if logins else "",
        }
        with open(out + ".tmp", "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False)
        os.replace(out + ".tmp", out)
        return "250 OK"

if cert:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    controller = Controller(Handler(), hostname="127.0.0.1", port=port, authenticator=authenticator,
                            auth_require_tls=True, tls_context=context, require_starttls=True)
else:
    controller = Controller(Handler(), hostname="127.0.0.1", port=port,
                            authenticator=authenticator, auth_require_tls=False)
controller.start()
print("READY", flush=True)
sys.stdin.read()
controller.stop()
)PY";

class SmtpSunucu {
public:
    SmtpSunucu(const QString& dir, bool girisKabul, bool tls = true) : m_out(dir + "/mesaj.json") {
        const QString script = dir + "/smtp_sunucu.py";
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(kSmtpBetigi);
        f.close();
        port = BetikSunucusu::bosPort();
        QStringList args{script, QString::number(port), m_out, girisKabul ? "accept" : "reject"};
        if (tls) args << QStringLiteral(TORVALA_TEST_FIXTURES "/tls/sunucu.pem") << QStringLiteral(TORVALA_TEST_FIXTURES "/tls/sunucu.key");
        m_server = std::make_unique<BetikSunucusu>(args);
        ready = m_server->hazir();
    }
    QJsonObject mesaj() const {
        QFile f(m_out);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    // The login names the server was offered, in order.
    QStringList girisler() const {
        QFile f(m_out + ".logins");
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    int port = 0;
    bool ready = false;

private:
    QString m_out;
    std::unique_ptr<BetikSunucusu> m_server;
};

HataBilgisi ornekHata() {
    HataBilgisi b;
    b.gonderen = "TfrmSiparisEkle";
    b.sinif = "DatabaseError";
    b.baslik = "Merivan B2B Sipariş";
    b.versiyon = "3.1.0.7";
    b.hata = HataAciklamaMetni("Geçersiz sütun adı 'ŞUBE_KODU' <tb_sepet>");
    return b;
}

HataPostaAyarlari postaAyarlari(int port, const QString& adres) {
    HataPostaAyarlari a;
    a.sunucu = "127.0.0.1";
    a.port = port;
    a.kullanici = "hata@torvala.test";
    a.sifre = "posta-sifresi";
    a.adres = adres;
    a.gonderenAdi = "MERİVAN OTOMOTİV - Torvala";
    a.caDosyasi = QStringLiteral(TORVALA_TEST_FIXTURES "/tls/ca.pem");
    return a;
}

template <class T> T* bul(QWidget& w, const char* name) {
    T* child = w.findChild<T*>(name);
    if (!child) qFatal("no child %s", name);
    return child;
}

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportStructure();
    void windowShowsTheError();
    void mailIsDelivered();
    void mailFailureKeepsWindowOpen_data();
    void mailFailureKeepsWindowOpen();
    void saveWritesReport();
    void saveCancelledKeepsWindowOpen();
    void closingButtons_data();
    void closingButtons();
};

void TestErrorReport::reportStructure() {
    HataRaporBilgisi b;
    b.yazilimEvi = "Torvala";
    b.company = "Merivan & Ortakları";
    b.cariKodu = "120.01.001";
    b.cariIsim = "Usta <Oto> Servis";
    b.versiyon = "3.1.0.7";
    b.zaman = "01.02.2024 10:11:12";
    b.baslik = "Merivan B2B";
    b.sinif = "DatabaseError";
    b.gonderen = "TfrmSiparisEkle";
    b.hata = "DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n<script>alert(\"x\")</script>";

    const QStringList lines = HataRaporuSatirlari(b, "iso-8859-9");
    QCOMPARE(lines.first(), QString("<html>"));
    QCOMPARE(lines.last(), QString("</html>"));
    const QString all = lines.join('\n');
    QVERIFY(all.contains("<title>Hata Bildirim Raporu</title>"));
    QVERIFY(all.contains("charset=iso-8859-9\""));
    QVERIFY(all.contains("<body style=\"font-family: Verdana;\"><center>"));
    QVERIFY(!all.contains("<script>"));

    // heading, red rule, table, navy rule in this order
    const qsizetype h4 = lines.indexOf("<h4>Torvala Yazılım<br>Hata Bildirim Raporu</h4>");
    const qsizetype red = lines.indexOf("<hr color=\"red\">");
    const qsizetype table = lines.indexOf("<table width=\"100%\"><tr>");
    const qsizetype end = lines.indexOf("</table>");
    const qsizetype navy = lines.indexOf("<hr color=\"navy\">");
    QVERIFY(h4 > 0);
    QVERIFY(h4 < red && red < table && table < end && end < navy);

    // one label/value row per line between the table's start and end, each followed by a row start
    static const QRegularExpression row("^<td( width=\"17%\")?>([^<]*)</td><td>(.*)</td><tr>$");
    QStringList labels, values;
    for (qsizetype i = table + 1; i < end; ++i) {
        const auto m = row.match(lines.at(i));
        QVERIFY2(m.hasMatch(), qPrintable(lines.at(i)));
        QCOMPARE(m.hasCaptured(1), i == table + 1); // only the first label cell is 17 % wide
        labels << m.captured(2);
        values << m.captured(3);
    }
    QCOMPARE(labels, QStringList({"Program Türü", "Hata Alan Müşteri", "Program Versiyonu", "Tarih", "Başlık",
                                  "Sınf Adı", "Hatayı oluşturan", "Hata açıklaması"}));
    QCOMPARE(values, QStringList({
        "<font color=\"navy\"><b>Merivan &amp; Ortakları Müşteri Sipariş Otomasyonu</b></font>",
        "<font color=\"navy\">120.01.001 - Usta &lt;Oto&gt; Servis</font>",
        "<font color=\"navy\">3.1.0.7</font>",
        "<font color=\"navy\"><b>01.02.2024 10:11:12</b></font>",
        "Merivan B2B",
        "DatabaseError",
        "TfrmSiparisEkle",
        "DİKKAT! Hata Algılandı!<br>Tespit Edilen hata türü : <br>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;",
    }));
}

void TestErrorReport::windowShowsTheError() {
    ScriptedUi ui;
    TProperties p;
    TfrmHata form(ornekHata(), p, ui);
    QCOMPARE(form.objectName(), QString("TfrmHata"));
    form.show();
    QCOMPARE(bul<QLineEdit>(form, "edtGONDEREN")->text(), QString("TfrmSiparisEkle"));
    QCOMPARE(bul<QLineEdit>(form, "edtSINIF")->text(), QString("DatabaseError"));
    QCOMPARE(bul<QLineEdit>(form, "edtBASLIK")->text(), QString("Merivan B2B Sipariş"));
    QCOMPARE(bul<QLineEdit>(form, "edtVersiyon")->text(), QString("3.1.0.7"));
    const QString zaman = bul<QLineEdit>(form, "edtZAMAN")->text();
    QVERIFY2(QDateTime::fromString(zaman, "dd.MM.yyyy HH:mm:ss").isValid(), qPrintable(zaman));
    QCOMPARE(bul<QPlainTextEdit>(form, "memHATA")->toPlainText(), ornekHata().hata);
    for (const char* name : {"edtGONDEREN", "edtSINIF", "edtBASLIK", "edtVersiyon", "edtZAMAN"})
        QVERIFY(bul<QLineEdit>(form, name)->isReadOnly());
    QVERIFY(bul<QPlainTextEdit>(form, "memHATA")->isReadOnly());
    QCOMPARE(bul<QPushButton>(form, "btnPOSTA")->text(), QString("Hata Gönder"));
    QCOMPARE(bul<QPushButton>(form, "btnKAYDET")->text(), QString("Kaydet"));
    QCOMPARE(bul<QPushButton>(form, "btnDEVAM")->text(), QString("Devam"));
    QCOMPARE(bul<QPushButton>(form, "btnExit")->text(), QString("Çıkış"));
}

void TestErrorReport::mailIsDelivered() {
    QTemporaryDir dir;
    SmtpSunucu server(dir.path(), true);
    QVERIFY2(server.ready, "the local SMTP server did not start");

    ScriptedUi ui;
    TProperties p;
    p.Company = "Merivan";
    TfrmHata form(ornekHata(), p, ui);
    form.setMusteri("120.01.001", "Usta Oto Servis");
    form.setPostaAyarlari(postaAyarlari(server.port, "destek@torvala.test; yedek@torvala.test"));
    form.show();
    QTest::mouseClick(bul<QPushButton>(form, "btnPOSTA"), Qt::LeftButton);

    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.first().text, QString("Hata başarıyla gönderildi"));
    QCOMPARE(ui.messages.first().kind, 0);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));

    const QJsonObject m = server.mesaj();
    QCOMPARE(m.value("subject").toString(), QString("Hata Kaydı"));
    QVERIFY(m.value("raw").toString().contains("Subject: =?iso-8859-9?B?"));
    QCOMPARE(m.value("content_type").toString(), QString("text/html"));
    QCOMPARE(m.value("charset").toString(), QString("iso-8859-9"));
    QCOMPARE(m.value("from_name").toString(), QString("MERİVAN OTOMOTİV - Torvala"));
    QCOMPARE(m.value("from_addr").toString(), QString("hata@torvala.test"));
    QCOMPARE(m.value("to").toVariant().toStringList(), QStringList({"destek@torvala.test", "yedek@torvala.test"}));
    QCOMPARE(m.value("rcpt_tos").toVariant().toStringList(), QStringList({"destek@torvala.test", "yedek@torvala.test"}));
    QCOMPARE(m.value("mail_from").toString(), QString("hata@torvala.test"));
    QCOMPARE(m.value("login").toString(), QString("hata@torvala.test"));
    QVERIFY(!m.value("date").toString().isEmpty());
    QVERIFY(!m.value("raw").toString().contains("posta-sifresi"));

    const QString body = m.value("body").toString();
    QVERIFY(body.contains("<title>Hata Bildirim Raporu</title>"));
    QVERIFY(body.contains("Merivan Müşteri Sipariş Otomasyonu"));
    QVERIFY(body.contains("120.01.001 - Usta Oto Servis"));
    QVERIFY(body.contains("Geçersiz sütun adı 'ŞUBE_KODU' &lt;tb_sepet&gt;"));
    QVERIFY(body.contains("TfrmSiparisEkle"));
}

void TestErrorReport::mailFailureKeepsWindowOpen_data() {
    QTest::addColumn<bool>("sunucuVar");
    QTest::addColumn<bool>("girisKabul");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<bool>("caVar");
    QTest::addColumn<bool>("girisUlasir"); // the login reaches the server
    QTest::newRow("no server") << false << false << true << true << false;
    QTest::newRow("login refused") << true << false << true << true << true;
    QTest::newRow("no STARTTLS") << true << true << false << true << false;
    QTest::newRow("untrusted certificate") << true << true << true << false << false;
}

void TestErrorReport::mailFailureKeepsWindowOpen() {
    QFETCH(bool, sunucuVar);
    QFETCH(bool, girisKabul);
    QFETCH(bool, tls);
    QFETCH(bool, caVar);
    QFETCH(bool, girisUlasir);
    QTemporaryDir dir;
    std::unique_ptr<SmtpSunucu> server;
    int port = BetikSunucusu::bosPort();
    if (sunucuVar) {
        server = std::make_unique<SmtpSunucu>(dir.path(), girisKabul, tls);
        QVERIFY2(server->ready, "the local SMTP server did not start");
        port = server->port;
    }

    ScriptedUi ui;
    TProperties p;
    TfrmHata form(ornekHata(), p, ui);
    HataPostaAyarlari posta = postaAyarlari(port, "destek@torvala.test");
    if (!caVar) posta.caDosyasi.clear();
    form.setPostaAyarlari(posta);
    form.show();
    QTest::mouseClick(bul<QPushButton>(form, "btnPOSTA"), Qt::LeftButton);

    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.first().text, QString("Hata gönderilemedi"));
    QCOMPARE(ui.messages.first().kind, 1);
    QVERIFY(form.isVisible()); // the report stays open to be saved
    if (server) {
        QVERIFY(server->mesaj().isEmpty());
        QCOMPARE(server->girisler().size(), girisUlasir ? 1 : 0);
    }
}

void TestErrorReport::saveWritesReport() {
    QTemporaryDir dir;
    const QString file = dir.filePath("rapor.html");
    ScriptedUi ui;
    QString defaultName;
    QString suffix;
    ui.dialogs.push_back([&](QDialog& d) {
        auto& fd = dynamic_cast<QFileDialog&>(d);
        suffix = fd.defaultSuffix();
        defaultName = fd.selectedFiles().value(0).section('/', -1);
        fd.selectFile(file);
        return int(QDialog::Accepted);
    });
    TProperties p;
    TfrmHata form(ornekHata(), p, ui);
    form.setMusteri("120.01.001", "Usta Oto Servis");
    form.show();
    QTest::mouseClick(bul<QPushButton>(form, "btnKAYDET"), Qt::LeftButton);

    QCOMPARE(defaultName, QString("Hata.html"));
    QCOMPARE(suffix, QString("html"));
    QVERIFY(!form.isVisible());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.contains("charset=utf-8"));
    QVERIFY(text.contains("<title>Hata Bildirim Raporu</title>"));
    QVERIFY(text.contains("120.01.001 - Usta Oto Servis"));
    QVERIFY(text.contains("Geçersiz sütun adı 'ŞUBE_KODU' &lt;tb_sepet&gt;"));
    QVERIFY(ui.messages.isEmpty());
}

void TestErrorReport::saveCancelledKeepsWindowOpen() {
    ScriptedUi ui;
    ui.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    TProperties p;
    TfrmHata form(ornekHata(), p, ui);
    form.show();
    QTest::mouseClick(bul<QPushButton>(form, "btnKAYDET"), Qt::LeftButton);
    QVERIFY(form.isVisible());
    QVERIFY(ui.messages.isEmpty());
}

void TestErrorReport::closingButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("exit");
    QTest::newRow("Devam") << "btnDEVAM" << int(QDialog::Accepted) << false;
    QTest::newRow("Çıkış") << "btnExit" << TfrmHata::CikisSonucu << true;
}

void TestErrorReport::closingButtons() {
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(bool, exit);

    // Through the modal entry the program uses.
    ScriptedUi ui;
    ui.dialogs.push_back([&](QDialog& d) {
        d.show();
        QTest::mouseClick(d.findChild<QPushButton*>(button), Qt::LeftButton);
        [&] { QVERIFY(!d.isVisible()); }();
        return d.result();
    });
    TProperties p;
    QCOMPARE(TfrmHata::Goster(ornekHata(), p, ui, "120.01.001", "Usta"), exit);

    TfrmHata form(ornekHata(), p, ui);
    form.show();
    QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(form.result(), result);
    QCOMPARE(form.cikisIstendi(), exit);
    QVERIFY(ui.messages.isEmpty());
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
