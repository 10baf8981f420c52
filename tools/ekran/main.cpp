// torvala-ekran: draws the README's picture of the search page. The program signs in to the
// demo installation (TORVALA_KLASOR) as its customer through the real sign-in screen and
// start-up, searches, and saves the main window as a PNG picture.
//
//   torvala-ekran CIKTI.png [ARAMA] [GENISLIK YUKSEKLIK]

#include "app/anapencere.h"
#include "app/uygulama.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "core/inifile.h"
#include "core/ui.h"

#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include <cstdio>

namespace {

// Answers the sign-in screen with the demo customer; every message goes to the error output
// and every question is answered "Hayır".
class OtomatikUi final : public Ui {
public:
    void MesajGoster(const QString& text, int) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool OnayAl(const QString& text) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return false;
    }
    void HataKutusu(const QString& title, const QString& text) override { MesajGoster(title + u": " + text, 0); }
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    int DialogAc(QDialog& d) override {
        if (d.objectName() != QLatin1String("TfrmGirisEkrani")) return QDialog::Rejected;
        d.show();
        d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciKodu"))->setText(QStringLiteral("120.01.001"));
        d.findChild<QLineEdit*>(QStringLiteral("edtKullaniciSifre"))->setText(QStringLiteral("musteri"));
        d.findChild<QPushButton*>(QStringLiteral("btnEvet"))->click();
        return d.result();
    }
};

} // namespace

int main(int argc, char** argv) {
    TorvalaApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "kullanım: torvala-ekran CIKTI.png [ARAMA] [GENISLIK YUKSEKLIK]\n");
        return 2;
    }
    const QString folder = qEnvironmentVariable("TORVALA_KLASOR");
    if (!folder.isEmpty()) setProgramKlasoru(folder);

    OtomatikUi ui;
    Uygulama uygulama(&ui);
    TfrmListeMain& ana = uygulama.ana();
    const int w = args.size() > 4 ? args.at(3).toInt() : 1366;
    const int h = args.size() > 4 ? args.at(4).toInt() : 768;
    ana.resize(w, h);
    ana.show();
    if (!ana.baslat()) {
        std::fprintf(stderr, "giriş yapılamadı\n");
        return 1;
    }
    AramaSayfasi* arama = ana.aramaSayfasi();
    arama->findChild<QLineEdit*>(QStringLiteral("edtHizliArama"))->setText(args.size() > 2 ? args.at(2) : QStringLiteral("FREN"));
    arama->ara();
    if (arama->model()->rowCount() > 0) arama->grid()->selectRow(0);
    QCoreApplication::processEvents();
    if (!ana.grab().save(args.at(1))) {
        std::fprintf(stderr, "%s yazılamadı\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
