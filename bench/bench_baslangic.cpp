// Start-up benchmarks on the default demo database, offscreen:
//  - process start to the sign-in screen shown (the program is started as a child process
//    and reports when its sign-in screen appears);
//  - "Giriş" pressed to the main window ready after the whole start-up sequence.
// Prints medians of several runs. Targets: 0,5 s and 1,0 s.
//
//   bench_baslangic PROGRAM   (PROGRAM: the built torvala executable)

#include "app/uygulama.h"
#include "companydb/companydb.h"
#include "core/cipher.h"
#include "core/inifile.h"
#include "core/text.h"
#include "core/version.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A Ui that signs in on the sign-in screen and answers every question with yes.
class OlcumUi final : public Ui {
public:
    // Started just before the sign-in button is clicked, so the time read after baslat() runs from
    // pressing "Giriş" to the main window being ready.
    QElapsedTimer saat;
    void MesajGoster(const QString& text, int) override { out << "mesaj: " << text << "\n"; }
    // Every confirmation is answered yes, so no question stops the start-up sequence during a
    // timed run.
    bool OnayAl(const QString&) override { return true; }
    void HataKutusu(const QString& t, const QString& m) override { out << t << ": " << m << "\n"; }
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    // Only the sign-in screen has edtKullaniciKodu. There the code and password are filled in, the
    // clock is started and btnEvet is clicked. Any other dialog is shown and its current result is
    // returned at once, without waiting for input.
    int DialogAc(QDialog& d) override {
        d.show();
        if (auto* kod = d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))) {
            kod->setText(QStringLiteral("120.01.001"));
            d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(QStringLiteral("musteri"));
            saat.start();
            d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        }
        return d.result();
    }
};

// Writes Kurulum.ini into the given folder. The user name, password and database name are
// encrypted with Triple DES under the program key. The embedded database path is stored as
// written. The user code matches the one OlcumUi types on the sign-in screen.
void kurulumYaz(const QString& dir, const QString& db) {
    setProgramKlasoru(dir);
    const QString key = Kod64Yaz(QStringLiteral("OLCUM-ANAHTARI"));
    const QString k = QStringLiteral("Kurulum.ini"), s = QStringLiteral("Kurulum");
    IniYaz(k, s, QStringLiteral("ProgramKey"), key);
    IniYaz(k, s, QStringLiteral("UserName"), DegerSifrele(QStringLiteral("torvala"), key, Cipher::TripleDes));
    IniYaz(k, s, QStringLiteral("Password"), DegerSifrele(QStringLiteral("demo"), key, Cipher::TripleDes));
    IniYaz(k, s, QStringLiteral("Database"), DegerSifrele(QStringLiteral("MERIVAN"), key, Cipher::TripleDes));
    IniYaz(k, s, QStringLiteral("GomuluVeritabani"), db);
    IniYaz(k, s, QStringLiteral("GirisSekli"), QStringLiteral("1"));
    IniYaz(k, s, QStringLiteral("TerminalNo"), QStringLiteral("1"));
    IniYaz(k, s, QStringLiteral("KullaniciKodu"), QStringLiteral("120.01.001"));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TorvalaApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("sirket.db"));
    companydb::build(db, companydb::DemoSize::demo());
    {
        Database d;
        d.open(ConnectionString::embedded(db, QStringLiteral("olcum")));
        // Writes this build's ProgramVersiyonu() into tb_ayarlar. It runs in its own scope, so
        // this connection ends before any measured run starts.
        d.exec(QStringLiteral("UPDATE tb_ayarlar SET VERSIYON = :V"), {{QStringLiteral("V"), ProgramVersiyonu()}});
    }
    kurulumYaz(dir.path(), db);

    // Process start to the sign-in screen.
    if (argc > 1) {
        std::vector<double> runs;
        for (int i = 0; i < 7; ++i) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TORVALA_KLASOR"), dir.path());
            env.insert(QStringLiteral("TORVALA_OLCUM"), QStringLiteral("giris"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            p.setProcessEnvironment(env);
            QElapsedTimer t;
            t.start();
            p.start(QString::fromLocal8Bit(argv[1]), {});
            if (!p.waitForReadyRead(20000)) { out << "program yanıt vermedi\n"; return 1; }
            runs.push_back(double(t.nsecsElapsed()) / 1e6);
            // Each child is waited for until it exits, so the seven runs never overlap.
            p.waitForFinished(20000);
        }
        out << "Süreç başlangıcından giriş ekranına: medyan " << QString::number(median(runs), 'f', 0) << " ms (hedef ≤ 500 ms)\n";
        out.flush();
    }

    // "Giriş" to the main window ready.
    std::vector<double> runs;
    // Each run builds a fresh Uygulama with its own OlcumUi. If baslat() returns false, the
    // benchmark exits with 1. With seven runs, median() reports the fourth smallest time.
    for (int i = 0; i < 7; ++i) {
        OlcumUi ui;
        Uygulama uygulama(&ui);
        uygulama.ana().show();
        if (!uygulama.ana().baslat()) { out << "başlangıç tamamlanmadı\n"; return 1; }
        runs.push_back(double(ui.saat.nsecsElapsed()) / 1e6);
        uygulama.ana().oturumAcik = false;
        uygulama.ana().close();
    }
    out << "\"Giriş\" tuşundan ana pencere hazır olana: medyan " << QString::number(median(runs), 'f', 0)
        << " ms (hedef ≤ 1000 ms)\n";
    return 0;
}
