// The main window on small and scaled screens: signed in as a customer, a salesman and sales
// support through the real start-up, the window is maximised inside the screen on a 1366×768
// laptop and on a 1920×1080 screen at 150 % and 200 % scaling; its minimum size never exceeds
// the screen on any page; "Bul", "Temizle", the basket's "Sipariş Gönder" and the status bar are
// on the screen; page buttons that do not fit the toolbar are reached through its extension
// button; the banners shrink before the grids; a dialog opens inside the screen, centred on
// the window; the user's own window size and place come back when they still fit.
//
// The screen is fixed when the application starts, so the program runs itself once per screen
// (the offscreen platform reads the screen from a configuration file).

#include "fixtures/girisliprogram.h"
#include "ui/dialogs/ekranduzeni.h"
#include "ui/dialogs/qtui.h"
#include "ui/dialogs/webmotoru.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

using Kim = GirisliProgram::Kim;

namespace {

// A screen as the operating system reports it: its pixels and its scaling (logical DPI over
// 96).
struct Ekran {
    const char* ad;
    int genislik, yukseklik, dpi;
    // Pages may scroll on this screen (strong scaling); elsewhere the main pages fit whole.
    bool kaydirabilir;
};

const Ekran kEkranlar[] = {
    {"1366x768", 1366, 768, 96, false},
    {"1920x1080-150", 1920, 1080, 144, false},
    {"1920x1080-200", 1920, 1080, 192, true},
};

const Ekran* g_ekran = nullptr;

// Every page of the work area.
const char* const kSayfalar[] = {"tabArama",       "tabSepet",  "tabSiparis",  "tabStok",     "tabKampanya",
                                 "tabFinans",      "tabTeccat", "tabKatalog",  "tabPlasiyer", "tabSatisDestek",
                                 "TabOemFiyatlar", "tabOemWeb", "tabSanalPOS", "TabIade"};

void bekle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The part of the widget the user sees: its rectangle in the window, cut by every widget it
// lies in (a scroll area's viewport, a toolbar).
QRect gorunenAlan(const QWidget* w) {
    const QWidget* pencere = w->window();
    QRect r(w->mapTo(pencere, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != pencere; p = p->parentWidget())
        r &= QRect(p->mapTo(pencere, QPoint(0, 0)), p->size());
    return r & pencere->rect();
}

// The widget shows whole inside its window.
bool tamGorunur(const QWidget* w) {
    return w->isVisible() && gorunenAlan(w) == QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

QString neden(const QWidget* w) {
    const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 visible=%2 at %3,%4 %5x%6, seen %7x%8 of window %9x%10")
        .arg(w->objectName())
        .arg(w->isVisible())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(gorunenAlan(w).width())
        .arg(gorunenAlan(w).height())
        .arg(w->window()->width())
        .arg(w->window()->height());
}

QSize enAz(const QWidget& w) { return w.minimumSize().expandedTo(w.minimumSizeHint()); }

QRect alan() { return QGuiApplication::primaryScreen()->availableGeometry(); }

} // namespace

class TestEkran : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The user's settings go to a folder of this run, empty for every case.
    void initTestCase() {
        QVERIFY(m_ayarlar.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_ayarlar.path());
    }
    void init() { QSettings(QStringLiteral("Torvala"), QStringLiteral("Merivan")).clear(); }

    // The configuration reached the platform: the screen has the size the scaling gives.
    void screenIsTheConfiguredOne() {
        QVERIFY(g_ekran);
        const QScreen* s = QGuiApplication::primaryScreen();
        const double olcek = g_ekran->dpi / 96.0;
        QCOMPARE(s->geometry().size(), QSize(qRound(g_ekran->genislik / olcek), qRound(g_ekran->yukseklik / olcek)));
        QCOMPARE(s->devicePixelRatio(), olcek);
    }

    void windowFitsTheScreenOnEveryPage_data() {
        QTest::addColumn<int>("kim");
        QTest::newRow("musteri") << int(Kim::Musteri);
        QTest::newRow("plasiyer") << int(Kim::Plasiyer);
        QTest::newRow("destek") << int(Kim::Destek);
    }
    void windowFitsTheScreenOnEveryPage() {
        QFETCH(int, kim);
        // The banners and the footer on: the least room for the pages.
        GirisliProgram p(Kim(kim), QStringLiteral("USTBANNER = 'E', ALTBANNER = 'E'"));
        TfrmListeMain& ana = p.ana();
        bekle();
        QVERIFY(ana.isMaximized());
        QVERIFY2(alan().contains(ana.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(ana.width()).arg(ana.height())));

        auto* scr = p.w<QScrollArea>("scrWorkArea");
        for (const char* sayfa : kSayfalar) {
            ana.sayfaAc(QLatin1String(sayfa));
            bekle();
            const QString ad = QLatin1String(sayfa);
            QVERIFY2(alan().size().expandedTo(enAz(ana)) == alan().size(),
                     qPrintable(ad + QStringLiteral(" needs %1x%2").arg(enAz(ana).width()).arg(enAz(ana).height())));
            QVERIFY2(alan().contains(ana.frameGeometry()), qPrintable(ad));
            QVERIFY2(ana.isMaximized(), qPrintable(ad));
            // Up to 150 % no page needs to scroll sideways.
            if (!g_ekran->kaydirabilir) QVERIFY2(!scr->horizontalScrollBar()->isVisible(), qPrintable(ad));
            QVERIFY2(tamGorunur(p.w<QStatusBar>("StBarMain")), qPrintable(neden(p.w<QStatusBar>("StBarMain"))));
        }

        // The search: its filter boxes run on to another row, "Bul" stays on the screen.
        ana.sayfaAc(QStringLiteral("tabArama"));
        bekle();
        for (const char* ad : {"btnBul", "btnTemizle", "btnGorunum", "edtHizliArama", "cmbMarka"}) {
            auto* w = p.w<QWidget>(ad);
            QVERIFY2(tamGorunur(w), qPrintable(neden(w)));
        }
        // The basket: its buttons and totals.
        ana.sayfaAc(QStringLiteral("tabSepet"));
        bekle();
        for (const char* ad : {"btnHemenGonder", "btnSepetSil", "numGenelToplam", "rdoSepet"}) {
            auto* w = p.w<QWidget>(ad);
            if (!g_ekran->kaydirabilir) QVERIFY2(tamGorunur(w), qPrintable(neden(w)));
            // On the strongest scaling the page may scroll: its lower part is reached so.
            else QVERIFY2(w->isVisible() && scr->widget()->isAncestorOf(w), qPrintable(neden(w)));
        }
        if (!g_ekran->kaydirabilir) QVERIFY(!scr->verticalScrollBar()->isVisible());

        // The grids keep room for their rows.
        for (const char* ad : {"grdAramaView", "grdSepetView"}) {
            auto* g = p.w<QTableView>(ad);
            QVERIFY2(g->minimumHeight() >= 120, ad);
        }
        ana.sayfaAc(QStringLiteral("tabArama"));
        bekle();
        QVERIFY2(p.w<QTableView>("grdAramaView")->height() >= 150, qPrintable(neden(p.w<QTableView>("grdAramaView"))));
    }

    // Page buttons that do not fit the toolbar wait behind its extension button, which opens
    // the toolbar over two or more rows: none is lost, their order stays.
    void everyPageButtonIsReachable_data() { windowFitsTheScreenOnEveryPage_data(); }
    void everyPageButtonIsReachable() {
        QFETCH(int, kim);
        GirisliProgram p{Kim(kim)};
        // The toolbar opens at once, without its animation.
        p.ana().setAnimated(false);
        bekle();
        for (const char* ad : {"tbrMain", "RzToolbar1"}) {
            auto* bar = p.w<QToolBar>(ad);
            QList<QWidget*> dugmeler;
            for (QAction* a : bar->actions())
                if (a->isVisible() && bar->widgetForAction(a)) dugmeler << bar->widgetForAction(a);
            QVERIFY(!dugmeler.isEmpty());
            auto* uzanti = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(uzanti);
            bool sigmayan = false;
            for (QWidget* d : dugmeler) sigmayan = sigmayan || !tamGorunur(d);
            if (!sigmayan) continue;
            QVERIFY2(tamGorunur(uzanti), qPrintable(neden(uzanti)));
            uzanti->click();
            bekle();
            int x = -1, y = -1;
            for (QWidget* d : dugmeler) {
                QVERIFY2(tamGorunur(d), qPrintable(neden(d)));
                // In order: left to right, row by row.
                const QPoint yer = d->mapTo(bar, QPoint(0, 0));
                // (a pressed button's border may move it a pixel or two)
                const bool ayniSatir = qAbs(yer.y() - y) < d->height() / 2;
                QVERIFY2(ayniSatir ? yer.x() > x : yer.y() > y, qPrintable(neden(d)));
                x = yer.x();
                y = yer.y();
            }
            uzanti->click();
            bekle();
        }
        // A button reached so works as always.
        p.tikla("btnSiparis");
        QCOMPARE(p.ana().aktifSayfa(), QStringLiteral("tabSiparis"));
    }

    // The banners give way to the pages: they take at most a sixth of the window's inside.
    void bannersShrinkBeforeTheGrid() {
        GirisliProgram p(Kim::Musteri, QStringLiteral("USTBANNER = 'E', ALTBANNER = 'E'"));
        bekle();
        auto* sol = p.w<QWidget>("imgLeftBanner");
        auto* sag = p.w<QWidget>("imgRightBanner");
        QVERIFY(p.w<QWidget>("pnlBanner")->isVisible());
        const int merkez = p.ana().centralWidget()->height();
        QVERIFY2(sol->height() <= qMax(46, merkez / 6 + 1), qPrintable(neden(sol)));
        QCOMPARE(sag->size(), sol->size());
        // Their shape stays.
        QVERIFY(qAbs(sol->width() * 152 - sol->height() * 345) <= 345);
        QVERIFY2(tamGorunur(sol) && tamGorunur(sag), qPrintable(neden(sag)));
    }

    // A dialog larger than the screen opens inside it, centred on the main window.
    void dialogOpensInsideTheScreenCentredOnTheWindow() {
        QMainWindow ana;
        ana.setWindowState(Qt::WindowMaximized);
        ana.show();
        bekle();
        QtUi ui;
        ui.setParentWindow(&ana);
        for (QWidget* parent : {static_cast<QWidget*>(&ana), static_cast<QWidget*>(nullptr)}) {
            QDialog dlg(parent);
            dlg.resize(2400, 1400);
            QRect yer;
            QTimer::singleShot(0, &dlg, [&] {
                yer = dlg.frameGeometry();
                dlg.reject();
            });
            ui.DialogAc(dlg);
            QVERIFY2(alan().contains(yer),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(yer.x()).arg(yer.y()).arg(yer.width()).arg(yer.height())));
            QVERIFY(qAbs(yer.center().x() - ana.frameGeometry().center().x()) <= 2);
            QVERIFY(qAbs(yer.center().y() - ana.frameGeometry().center().y()) <= 2);
        }
        // A small dialog keeps its size.
        QDialog kucuk(&ana);
        kucuk.resize(300, 200);
        QTimer::singleShot(0, &kucuk, [&] { kucuk.reject(); });
        ui.DialogAc(kucuk);
        QCOMPARE(kucuk.size(), QSize(300, 200));
    }

    // The window comes back at the size and place the user left it, when that still fits a
    // screen; otherwise maximised.
    void rememberedPlaceComesBackWhenItFits_data() {
        QTest::addColumn<int>("kim");
        QTest::addColumn<bool>("uzakta");
        QTest::newRow("customer, fits") << int(Kim::Musteri) << false;
        QTest::newRow("salesman, fits") << int(Kim::Plasiyer) << false;
        QTest::newRow("screen gone") << int(Kim::Musteri) << true;
    }
    void rememberedPlaceComesBackWhenItFits() {
        QFETCH(int, kim);
        QFETCH(bool, uzakta);
        const QRect a = alan();
        QRect konum;
        {
            GirisliProgram p{Kim(kim)};
            bekle();
            const QSize boyut = enAz(p.ana()).expandedTo(a.size() * 3 / 4).boundedTo(a.size() - QSize(40, 60));
            konum = QRect(a.topLeft() + QPoint(20, 30), boyut);
            p.ana().showNormal();
            p.ana().setGeometry(konum);
            bekle();
            QVERIFY(!p.ana().isMaximized());
        }
        QSettings s(QStringLiteral("Torvala"), QStringLiteral("Merivan"));
        s.beginGroup(QStringLiteral("Pencere"));
        const QStringList kullanicilar = s.childGroups();
        QCOMPARE(kullanicilar.size(), 1);
        s.beginGroup(kullanicilar.first());
        QCOMPARE(s.value(QStringLiteral("Buyuk")).toBool(), false);
        QCOMPARE(s.value(QStringLiteral("Konum")).toRect(), konum);
        if (uzakta) s.setValue(QStringLiteral("Konum"), konum.translated(a.width() * 3, 0));
        s.sync();

        GirisliProgram p{Kim(kim)};
        bekle();
        QCOMPARE(p.ana().isMaximized(), uzakta);
        if (!uzakta) QCOMPARE(p.ana().geometry(), konum);
        else QVERIFY(a.contains(p.ana().frameGeometry()));
    }

private:
    QTemporaryDir m_ayarlar;
};

int main(int argc, char** argv) {
    // Without a screen chosen the program runs itself once per screen and fails when one
    // run fails.
    const QByteArray secili = qgetenv("TORVALA_TEST_EKRAN");
    if (secili.isEmpty()) {
        int sonuc = 0;
        for (const Ekran& e : kEkranlar) {
            std::printf("=== %s\n", e.ad);
            std::fflush(stdout);
            setenv("TORVALA_TEST_EKRAN", e.ad, 1);
            pid_t pid = 0;
            if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) return 2;
            int durum = 0;
            if (waitpid(pid, &durum, 0) != pid || !WIFEXITED(durum) || WEXITSTATUS(durum) != 0) {
                std::printf("=== %s FAILED\n", e.ad);
                sonuc = 1;
            }
        }
        return sonuc;
    }
    for (const Ekran& e : kEkranlar)
        if (secili == e.ad) g_ekran = &e;
    if (!g_ekran) {
        std::fprintf(stderr, "unknown screen %s\n", secili.constData());
        return 2;
    }
    QTemporaryDir klasor;
    const QString yapilandirma = klasor.filePath(QStringLiteral("ekran.json"));
    QFile f(yapilandirma);
    if (!f.open(QIODevice::WriteOnly)) return 2;
    f.write(QStringLiteral(R"({"screens":[{"name":"ekran","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":%3,"logicalBaseDpi":96,"dpr":1}]})")
                .arg(g_ekran->genislik)
                .arg(g_ekran->yukseklik)
                .arg(g_ekran->dpi)
                .toUtf8());
    f.close();
    qputenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + yapilandirma).toUtf8());
    webMotoruHazirla();
    QApplication app(argc, argv);
    TestEkran test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ekran.moc"
