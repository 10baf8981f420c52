// Torvala: the ordering client of the distributor's customers, salesmen and sales support.

#include "app/tekkopya.h"
#include "app/uygulama.h"
#include "core/inifile.h"
#include "core/kullaniciklasoru.h"
#include "ui/dialogs/qtui.h"
#include "ui/dialogs/webmotoru.h"

#include <QDir>
#include <QLocale>
#include <QTimer>

#include <cstdio>

namespace {
// TORVALA_OLCUM=giris: the start-up benchmark's probe. The program reports when its sign-in
// screen appears and ends there.
class GirisOlcumu final : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("TfrmGirisEkrani")) {
            std::fputs("giris-ekrani\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    // The embedded browser's start conditions come before the application object.
    webMotoruHazirla();
    TorvalaApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Torvala"));
    // The program folder holds the installation files; scripts/run points it at the demo.
    // The installed package's launcher passes --kullanici-klasoru: its program folder is
    // read-only, and the program works in the user's data folder, seeded from it.
    const QString folder = qEnvironmentVariable("TORVALA_KLASOR");
    QString kullaniciKlasoru;
    if (!folder.isEmpty()) {
        setProgramKlasoru(folder);
    } else if (app.arguments().contains(QLatin1String(kKullaniciKlasoruSecenegi))) {
        kullaniciKlasoru = KullaniciVeriKlasoru();
        const KullaniciKlasoruSonucu hazir = KullaniciKlasorunuHazirla(programKlasoru(), kullaniciKlasoru);
        if (!hazir.tamam()) {
            QtUi ui;
            ui.MesajGoster(QStringLiteral("Kullanıcı klasörü hazırlanamadı.\n") + hazir.hata, Ui::Uyari);
            return 1;
        }
        setProgramKlasoru(kullaniciKlasoru);
    }

    // One running copy per installation folder.
    TekKopya tek(TekKopya::anahtar(QCoreApplication::applicationFilePath() + u'|' + programKlasoru()));
    if (tek.CheckPrevious()) {
        QtUi ui;
        ui.MesajGoster(QStringLiteral("Program zaten çalışıyor"), Ui::Uyari);
        return 0;
    }

    GirisOlcumu olcum;
    if (qEnvironmentVariable("TORVALA_OLCUM") == QLatin1String("giris")) app.installEventFilter(&olcum);

    Uygulama uygulama;
    // The installed program's own folder takes no log: it goes beside the user's files.
    if (!kullaniciKlasoru.isEmpty()) uygulama.hata().setLogDosyasi(QDir(kullaniciKlasoru).filePath(QStringLiteral("torvala.log")));
    uygulama.tekKopyaBirak = [&tek] { tek.birak(); };
    app.hataIsleyici = [&uygulama](const std::exception& e, QObject* sender) { uygulama.hataIsle(e, sender); };
    Uygulama::ceviriYukle(uygulama.ui());
    TfrmListeMain& ana = uygulama.ana();
    QObject::connect(&tek, &TekKopya::onePlanaGel, &ana, [&ana] {
        ana.setWindowState((ana.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        ana.raise();
        ana.activateWindow();
    });
    ana.showMaximized();
    QTimer::singleShot(0, &ana, [&ana] {
        if (!ana.baslat()) QCoreApplication::quit();
    });
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    return app.exec();
}
