// The banner and footer strips: the loaders' pages of ten and the validity of the pictures,
// the strip's timer tick with its change counter and repeat count, the double-click on a
// picture, the loaders' own connections and their failures, a loader left running when the
// program ends, and the strips of the real program after sign-in.

#include "app/anapencere.h"
#include "app/uygulama.h"
#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "companydb/generator.h"
#include "content/banner.h"
#include "core/datamodule.h"
#include "core/properties.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"

#include <QBuffer>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

using namespace companydb;

namespace {

QString gun(int gunler, const char* saat = "12:00:00") {
    return QDate::currentDate().addDays(gunler).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(saat);
}

QByteArray jpeg(int genislik, int yukseklik, QColor renk) {
    QImage img(genislik, yukseklik, QImage::Format_RGB32);
    img.fill(renk);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return b;
}

// A banner row, valid from yesterday to tomorrow unless given.
void bannerEkle(Database& db, const QString& konum, const QString& islink = QStringLiteral("A"),
                const QString& aramaText = QString(), const QString& marka = QStringLiteral("BOSCH"),
                const QString& link = QString(), const QString& bas = gun(-1), const QString& bit = gun(1)) {
    db.exec(
        QStringLiteral("INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                       " VALUES (:K, :R, :A, :M, :L, :I, :B, :E)"),
        {{"K", konum}, {"R", jpeg(345, 152, Qt::darkBlue)}, {"A", aramaText}, {"M", marka}, {"L", link}, {"I", islink}, {"B", bas}, {"E", bit}});
}

int sayfaCagrisi(Database& db, const QString& ad) {
    int n = 0;
    for (const StatementLogEntry& e : db.statementLog())
        if (e.text.contains(ad)) ++n;
    return n;
}

// One strip over a test database, outside the program.
struct Serit {
    TestDatabase t;
    ScriptedUi ui;
    QTimer timer;
    int sayac = 0;
    int tekrar = 150;
    QString baglanti = t.connectionString(QStringLiteral("banner"));
    std::unique_ptr<BannerSeridi> s;
    explicit Serit(const QString& konum = QStringLiteral("L")) {
        timer.setInterval(3600000);
        s = std::make_unique<BannerSeridi>(
            konum, timer, sayac, tekrar, [this] { return baglanti; }, ui);
    }
    // One tick, and the loader it started run to its end.
    void tikVeBekle() {
        s->tik();
        s->bekle();
    }
};

} // namespace

class TestBanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pagesOfTen_data() {
        QTest::addColumn<int>("adet");
        QTest::addColumn<QList<int>>("ipos");
        QTest::newRow("none") << 0 << QList<int>{};
        QTest::newRow("one") << 1 << QList<int>{0};
        QTest::newRow("ten: one page") << 10 << QList<int>{0};
        QTest::newRow("eleven: two pages") << 11 << QList<int>{0, 10};
        QTest::newRow("twenty-five: three pages") << 25 << QList<int>{0, 10, 20};
    }
    void pagesOfTen() {
        QFETCH(int, adet);
        QFETCH(QList<int>, ipos);
        QCOMPARE(bannerler::SayfaBaslangiclari(adet), ipos);
    }

    // The loader reads every valid banner of its position, page by page, in record order.
    void loaderReadsEveryPage_data() {
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("sayfa");
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("11") << 11 << 2;
        QTest::newRow("25") << 25 << 3;
    }
    void loaderReadsEveryPage() {
        QFETCH(int, adet);
        QFETCH(int, sayfa);
        TestDatabase t;
        t->exec(QStringLiteral("DELETE FROM TB_BANNER"));
        for (int i = 0; i < adet; ++i) bannerEkle(t.db(), QStringLiteral("L"));
        bannerEkle(t.db(), QStringLiteral("R")); // another position
        t->clearStatementLog();
        const BannerListesi l = bannerler::Yukle(t.db(), QStringLiteral("L"));
        QCOMPARE(l.size(), adet);
        QCOMPARE(sayfaCagrisi(t.db(), QStringLiteral("EXEC ap_GetBannerTr :KONUM,:IPOS")), sayfa);
        for (int i = 1; i < l.size(); ++i) QVERIFY(l[i - 1].INCKEYNO < l[i].INCKEYNO);
        QCOMPARE(l.first().RESIM.size(), QSize(345, 152));
        QCOMPARE(l.first().MARKA, QStringLiteral("BOSCH"));
        QVERIFY(l.first().STOKKODU.isEmpty() && l.first().URETICIKODU.isEmpty());
    }

    // Valid now: started, and ending today or later.
    void validityPeriods_data() {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<bool>("gecerli");
        QTest::newRow("running") << gun(-3) << gun(3) << true;
        QTest::newRow("ends today at midnight") << gun(-3) << gun(0, "00:00:00") << true;
        QTest::newRow("ended yesterday") << gun(-3) << gun(-1, "23:59:59") << false;
        QTest::newRow("starts tomorrow") << gun(1, "00:00:00") << gun(5) << false;
        QTest::newRow("starts in the future today")
            << QDateTime::currentDateTime().addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << gun(5) << false;
        QTest::newRow("started a second ago")
            << QDateTime::currentDateTime().addSecs(-1).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << gun(0, "00:00:00") << true;
    }
    void validityPeriods() {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(bool, gecerli);
        TestDatabase t;
        t->exec(QStringLiteral("DELETE FROM TB_BANNER"));
        t->exec(QStringLiteral("DELETE FROM TB_FOOTER"));
        bannerEkle(t.db(), QStringLiteral("R"), QStringLiteral("A"), QString(), QStringLiteral("KYB"), QString(), bas, bit);
        t->exec(QStringLiteral("INSERT INTO TB_FOOTER (RESIM, MARKA, ISLINK, BASLAMA_ZAMANI, BITIS_ZAMANI) VALUES (:R, 'KYB', 'A', :B, :E)"),
                {{"R", jpeg(1200, 54, Qt::red)}, {"B", bas}, {"E", bit}});
        QCOMPARE(bannerler::Yukle(t.db(), QStringLiteral("R")).size(), gecerli ? 1 : 0);
        QCOMPARE(bannerler::Yukle(t.db(), QString()).size(), gecerli ? 1 : 0);
    }

    // The demo pictures: the valid ones of each strip, the footer newest first.
    void demoPictures() {
        TestDatabase t;
        const BannerListesi sol = bannerler::Yukle(t.db(), QStringLiteral("L"));
        const BannerListesi sag = bannerler::Yukle(t.db(), QStringLiteral("R"));
        const BannerListesi footer = bannerler::Yukle(t.db(), QString());
        QCOMPARE(sol.size(), 4);
        QCOMPARE(sag.size(), 3);
        QCOMPARE(footer.size(), 2);
        QCOMPARE(sol[0].MARKA, QStringLiteral("BOSCH"));
        QCOMPARE(sol[1].ARAMATEXT, QStringLiteral("FREN BALATASI"));
        QCOMPARE(sol[2].ISLINK, QStringLiteral("W"));
        QCOMPARE(sol[2].LINK, QStringLiteral("http://127.0.0.1:%1/kampanya").arg(kDemoWebPort));
        QVERIFY(footer[0].INCKEYNO > footer[1].INCKEYNO);
        for (const BannerListesi* l : {&sol, &sag})
            for (const BannerResmi& r : *l) QCOMPARE(r.RESIM.size(), QSize(345, 152));
        for (const BannerResmi& r : footer) QCOMPARE(r.RESIM.size(), QSize(1200, 54));
    }

    // The first tick loads the list; the timer runs again when the loader has ended.
    void firstTickLoadsAndRestartsTheTimer() {
        Serit s;
        s.timer.start();
        s.s->tik();
        QVERIFY(s.s->yukleniyor());
        QVERIFY(!s.timer.isActive());
        QVERIFY(!s.s->gecerli()); // the picture is disconnected while loading
        s.s->tik();               // a tick while loading starts no second loader
        s.s->bekle();
        QVERIFY(s.timer.isActive());
        QCOMPARE(s.s->liste().size(), 4);
        QCOMPARE(s.s->sira(), 0);
        QCOMPARE(s.s->gecerli()->MARKA, QStringLiteral("BOSCH"));
        QVERIFY(s.ui.messages.isEmpty());
    }

    // BANNER_TEKRAR 150: the first tick finds no list and makes the repeat count 1000.
    void repeatCountBecomesThousandWithShortList() {
        Serit s;
        QCOMPARE(s.tekrar, 150);
        s.tikVeBekle();
        QCOMPARE(s.tekrar, 1000);
        QCOMPARE(s.sayac, 1);
        // Changes wrap from the last picture to the first and are counted.
        for (int i = 0; i < 4; ++i) s.s->tik();
        QCOMPARE(s.s->sira(), 0);
        QCOMPARE(s.sayac, 5);
        // At the repeat count the list is loaded again; four pictures: the count stays 1000.
        s.sayac = 998;
        s.s->tik();
        QVERIFY(!s.s->yukleniyor());
        s.s->tik();
        QVERIFY(s.s->yukleniyor());
        s.s->bekle();
        QCOMPARE(s.tekrar, 1000);
        QCOMPARE(s.sayac, 1);
    }

    // A list of more than four pictures keeps a repeat count below 1000.
    void longListKeepsTheRepeatCount() {
        Serit s;
        for (int i = 0; i < 3; ++i) bannerEkle(s.t.db(), QStringLiteral("L"));
        s.tikVeBekle();
        QCOMPARE(s.s->liste().size(), 7);
        s.tekrar = 150;
        s.sayac = 148;
        s.s->tik();
        QCOMPARE(s.sayac, 149);
        QVERIFY(!s.s->yukleniyor());
        s.s->tik();
        QVERIFY(s.s->yukleniyor());
        s.s->bekle();
        QCOMPARE(s.tekrar, 150);
        QCOMPARE(s.sayac, 1);
    }

    // No valid banner: the list stays empty, the timer runs again, and every tick reloads.
    void noValidBannerReloadsOnEveryTick() {
        Serit s;
        s.t->exec(QStringLiteral("DELETE FROM TB_BANNER"));
        s.tikVeBekle();
        QVERIFY(s.s->liste().isEmpty());
        QVERIFY(!s.s->gecerli());
        QVERIFY(s.timer.isActive());
        for (int i = 0; i < 2; ++i) {
            s.s->tik();
            QVERIFY(s.s->yukleniyor());
            s.s->bekle();
            QVERIFY(s.timer.isActive());
        }
        // Once a banner is valid the next tick shows it.
        bannerEkle(s.t.db(), QStringLiteral("L"));
        s.tikVeBekle();
        QCOMPARE(s.s->liste().size(), 1);
        QVERIFY(s.s->gecerli());
    }

    // The loader's connection is its own: it reads while the test's connection is closed, and
    // the strip's statements never run on it.
    void loaderUsesItsOwnConnection() {
        Serit s;
        s.t->clearStatementLog();
        s.t->close();
        s.tikVeBekle();
        QCOMPARE(s.s->liste().size(), 4);
        QVERIFY(s.t->statementLog().empty());
    }

    // An unreachable database: the strip stays empty, nothing is shown, the timer runs
    // again and the next tick tries again; a list it had is kept.
    void unreachableDatabaseKeepsTheStrip() {
        Serit s;
        const QString iyi = s.baglanti;
        s.baglanti = ConnectionString::embedded(s.t.dir() + QStringLiteral("/yok.db"), QStringLiteral("banner"));
        s.tikVeBekle();
        QVERIFY(s.s->liste().isEmpty());
        QVERIFY(s.timer.isActive());
        QVERIFY(s.ui.messages.isEmpty());
        s.s->tik();
        QVERIFY(s.s->yukleniyor());
        s.s->bekle();
        s.baglanti = iyi;
        s.tikVeBekle();
        QCOMPARE(s.s->liste().size(), 4);
        // A failed reload keeps the pictures the strip had.
        s.baglanti = ConnectionString::embedded(s.t.dir() + QStringLiteral("/yok.db"), QStringLiteral("banner"));
        s.sayac = s.tekrar - 1;
        s.tikVeBekle();
        QCOMPARE(s.s->liste().size(), 4);
        QVERIFY(s.s->gecerli());
        QVERIFY(s.timer.isActive());
        QVERIFY(s.ui.messages.isEmpty());
    }

    // An error of the tick itself is shown with the strip's prefix; the timer goes on.
    void tickErrorIsShownWithThePrefix_data() {
        QTest::addColumn<QString>("konum");
        QTest::addColumn<QString>("onEk");
        QTest::newRow("left") << "L"
                              << "Hata L: ";
        QTest::newRow("right") << "R"
                               << "Hata R: ";
        QTest::newRow("footer") << ""
                                << "Hata : ";
    }
    void tickErrorIsShownWithThePrefix() {
        QFETCH(QString, konum);
        QFETCH(QString, onEk);
        ScriptedUi ui;
        QTimer timer;
        int sayac = 0, tekrar = 100;
        BannerSeridi s(
            konum, timer, sayac, tekrar, []() -> QString { throw DatabaseError(QStringLiteral("ayar okunamadı")); }, ui);
        timer.start(3600000);
        s.tik();
        QCOMPARE(ui.lastMessage(), onEk + QStringLiteral("ayar okunamadı"));
        QVERIFY(timer.isActive());
        QVERIFY(!s.yukleniyor());
    }

    // Double-click: "A" searches its text and brand, "W" opens its web address (http and
    // https only, at most 299 characters); the boxes are emptied and the timer goes on.
    void doubleClick_data() {
        QTest::addColumn<QString>("islink");
        QTest::addColumn<QString>("aramaText");
        QTest::addColumn<QString>("marka");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("arama");
        QTest::addColumn<QString>("adres");
        const QString uzun = QStringLiteral("https://www.merivan.com.tr/") + QString(300, u'x');
        QTest::newRow("A brand") << "A"
                                 << ""
                                 << "BOSCH"
                                 << "" << true << "";
        QTest::newRow("A text") << "A"
                                << "FREN BALATASI"
                                << ""
                                << "" << true << "";
        QTest::newRow("A with both empty does nothing") << "A"
                                                        << ""
                                                        << ""
                                                        << "http://127.0.0.1/x" << false << "";
        QTest::newRow("W opens") << "W"
                                 << ""
                                 << "BOSCH"
                                 << "http://127.0.0.1:18089/kampanya" << false << "http://127.0.0.1:18089/kampanya";
        QTest::newRow("W first 299 characters") << "W"
                                                << ""
                                                << "" << uzun << false << uzun.left(299);
        QTest::newRow("W with an empty link does nothing") << "W"
                                                           << ""
                                                           << ""
                                                           << "" << false << "";
        QTest::newRow("W local file refused") << "W"
                                              << ""
                                              << ""
                                              << "file:///etc/passwd" << false << "";
        QTest::newRow("W program refused") << "W"
                                           << ""
                                           << ""
                                           << "C:\\Windows\\System32\\calc.exe" << false << "";
        QTest::newRow("W script refused") << "W"
                                          << ""
                                          << ""
                                          << "javascript:alert(1)" << false << "";
        QTest::newRow("other kind does nothing") << "X"
                                                 << "FREN"
                                                 << "BOSCH"
                                                 << "http://127.0.0.1/" << false << "";
    }
    void doubleClick() {
        QFETCH(QString, islink);
        QFETCH(QString, aramaText);
        QFETCH(QString, marka);
        QFETCH(QString, link);
        QFETCH(bool, arama);
        QFETCH(QString, adres);
        Serit s;
        s.t->exec(QStringLiteral("DELETE FROM TB_BANNER"));
        bannerEkle(s.t.db(), QStringLiteral("L"), islink, aramaText, marka, link);
        s.tikVeBekle();
        QSignalSpy aramaSpy(s.s.get(), &BannerSeridi::aramaIstendi);
        QSignalSpy temizle(s.s.get(), &BannerSeridi::aramaKutulariTemizlensin);
        s.s->CiftTikla();
        QCOMPARE(aramaSpy.size(), arama ? 1 : 0);
        if (arama) QCOMPARE(aramaSpy[0], (QList<QVariant>{aramaText, marka}));
        QCOMPARE(s.ui.addresses.size(), adres.isEmpty() ? 0 : 1);
        if (!adres.isEmpty()) QCOMPARE(s.ui.addresses[0].toString(), adres);
        QCOMPARE(temizle.size(), 1);
        QVERIFY(s.timer.isActive());
    }

    // The buttons step through the list: next wraps, previous stops at the first.
    void nextAndPrior() {
        Serit s;
        s.s->sonraki(); // nothing loaded yet
        QCOMPARE(s.s->sira(), -1);
        s.tikVeBekle();
        s.s->onceki();
        QCOMPARE(s.s->sira(), 0);
        for (int i = 0; i < 3; ++i) s.s->sonraki();
        QCOMPARE(s.s->sira(), 3);
        s.s->sonraki();
        QCOMPARE(s.s->sira(), 0);
        QCOMPARE(s.sayac, 1); // the buttons are no timer changes
    }

    // A strip that goes away while its loader runs: the loader ends on its own and frees
    // itself; nothing reaches the strip.
    void stripDestroyedWhileLoading() {
        auto s = std::make_unique<Serit>();
        s->s->tik();
        QVERIFY(s->s->yukleniyor());
        s->s.reset();
        s.reset();
        QTRY_COMPARE_WITH_TIMEOUT(BannerYukleyici::canliSayisi(), 0, 60000);
    }

    // The real program: the strips load after sign-in on connections of their own, show the
    // first pictures, step with the buttons, and a double-click runs the catalogue search.
    void realProgramShowsAndSearches() {
        GirisliProgram p(GirisliProgram::Kim::Musteri,
                         QStringLiteral("USTBANNER = 'E', ALTBANNER = 'E', BANNER_SURE = 20, BANNER_TEKRAR = 150"));
        TfrmListeMain& w = p.ana();
        for (BannerSeridi* s : {&w.memBannerLeft(), &w.memBannerRight(), &w.memFooterData()}) s->bekle();
        QVERIFY(p.ui.messages.isEmpty());
        QVERIFY(w.tmrBannerLeft.isActive() && w.tmrBannerRight.isActive() && w.tmrFooter.isActive());
        QCOMPARE(w.tmrBannerLeft.interval(), 20000);
        QCOMPARE(p.uygulama->properties.BannerLeftTekrar, 1000);
        QCOMPARE(w.fBannerLeftCount, 1);
        QCOMPARE(w.memBannerLeft().liste().size(), 4);
        QCOMPARE(w.memBannerRight().liste().size(), 3);
        QCOMPARE(w.memFooterData().liste().size(), 2);
        // The loaders' statements never ran on the company connection of the screens.
        QCOMPARE(sayfaCagrisi(p.db(), QStringLiteral("ap_GetBannerTr")), 0);
        QCOMPARE(sayfaCagrisi(p.db(), QStringLiteral("TB_BANNER")), 0);
        QCOMPARE(ConnectionString(p.uygulama->data.BannerConnection()).applicationName(), QStringLiteral("banner"));

        auto* imgRightBanner = p.w<QWidget>("imgRightBanner");
        auto* imgLeftBanner = p.w<QWidget>("imgLeftBanner");
        auto* imgFooter = p.w<QWidget>("imgFooter");
        QVERIFY(imgRightBanner->isVisible() && imgLeftBanner->isVisible() && imgFooter->isVisible());
        // 345x152 at most; smaller on a short window, keeping the shape.
        QVERIFY(imgRightBanner->width() <= 345 && imgRightBanner->height() <= 152);
        QVERIFY(qAbs(imgRightBanner->width() * 152 - imgRightBanner->height() * 345) <= 345);
        QCOMPARE(imgRightBanner->toolTip(), QStringLiteral("Detaylar için çift tıklayınız.."));
        // The picture drawn is the first of the list.
        const QImage ciz = imgRightBanner->grab().toImage();
        const QImage ilk = w.memBannerLeft().gecerli()->RESIM;
        // (drawn to the box's size: the colour of the same place, within the scaling's blur)
        const QColor a = ciz.pixelColor(170 * ciz.width() / 345, 5), b = ilk.pixelColor(170, 5);
        QVERIFY(qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <= 24);

        // A tick changes the picture and counts.
        QVERIFY(QMetaObject::invokeMethod(&w.tmrBannerLeft, "timeout"));
        QCOMPARE(w.memBannerLeft().sira(), 1);
        QCOMPARE(w.fBannerLeftCount, 2);
        p.tikla("btnPrior");
        QCOMPARE(w.memBannerLeft().sira(), 0);
        QCOMPARE(w.memBannerRight().sira(), 0);
        p.tikla("btnNext");
        QCOMPARE(w.memBannerLeft().sira(), 1);
        QCOMPARE(w.memBannerRight().sira(), 1);
        p.tikla("btnFooterNext");
        QCOMPARE(w.memFooterData().sira(), 1);

        // The left strip's "W" picture opens its address.
        p.tikla("btnNext");
        QCOMPARE(w.memBannerLeft().gecerli()->ISLINK, QStringLiteral("W"));
        QTest::mouseDClick(imgRightBanner, Qt::LeftButton);
        QCOMPARE(p.ui.addresses.size(), 1);
        QCOMPARE(p.ui.addresses[0].toString(), QStringLiteral("http://127.0.0.1:%1/kampanya").arg(kDemoWebPort));

        // The first left picture searches the brand BOSCH: the result grid fills with it and
        // the boxes are emptied afterwards.
        p.tikla("btnPrior");
        p.tikla("btnPrior");
        QCOMPARE(w.memBannerLeft().gecerli()->MARKA, QStringLiteral("BOSCH"));
        w.sayfaAc(QStringLiteral("tabSepet"));
        QTest::mouseDClick(imgRightBanner, Qt::LeftButton);
        QCOMPARE(w.aktifSayfa(), QStringLiteral("tabArama"));
        auto* grid = p.w<QTableView>("grdAramaView");
        QVERIFY(grid->model()->rowCount() > 0);
        AramaModeli* m = w.aramaSayfasi()->model();
        for (int r = 0; r < m->rowCount(); ++r) QCOMPARE(m->metin(r, QStringLiteral("Marka")), QStringLiteral("BOSCH"));
        QVERIFY(p.w<QLineEdit>("edtHizliArama")->text().isEmpty());
        QVERIFY(p.w<QComboBox>("cmbMarka")->currentText().isEmpty());
        QVERIFY(w.tmrBannerLeft.isActive());
        QVERIFY(p.ui.messages.isEmpty());

        // The right strip's second picture searches its text.
        p.tikla("btnNext");
        QCOMPARE(w.memBannerRight().gecerli()->ARAMATEXT, QStringLiteral("AMORTİSÖR"));
        QTest::mouseDClick(imgLeftBanner, Qt::LeftButton);
        QVERIFY(m->rowCount() > 0);
        QVERIFY(m->metin(0, QStringLiteral("stok_adi")).contains(QStringLiteral("AMORTİSÖR")));
        QVERIFY(p.w<QLineEdit>("edtHizliArama")->text().isEmpty());

        // "Footer Aç" (F11) hides and shows the footer.
        auto* pnlFooter = p.w<QFrame>("pnlFooter");
        auto* actFooter = w.findChild<QAction*>(QStringLiteral("actFooter"));
        QCOMPARE(actFooter->shortcut(), QKeySequence(Qt::Key_F11));
        QCOMPARE(actFooter->text(), QStringLiteral("Footer Aç"));
        actFooter->trigger();
        QVERIFY(!pnlFooter->isVisible());
        actFooter->trigger();
        QVERIFY(pnlFooter->isVisible());
    }

    // Without the banners the strips never load; "Footer Aç" does nothing without the footer.
    void stripsOffBySettings() {
        GirisliProgram p(GirisliProgram::Kim::Musteri, QStringLiteral("USTBANNER = 'H', ALTBANNER = 'H'"));
        TfrmListeMain& w = p.ana();
        QVERIFY(!w.memBannerLeft().yukleniyor() && !w.memFooterData().yukleniyor());
        QVERIFY(!w.tmrBannerLeft.isActive() && !w.tmrFooter.isActive());
        QVERIFY(!p.w<QFrame>("pnlBanner")->isVisible());
        auto* pnlFooter = p.w<QFrame>("pnlFooter");
        QVERIFY(!pnlFooter->isVisible());
        w.findChild<QAction*>(QStringLiteral("actFooter"))->trigger();
        QVERIFY(!pnlFooter->isVisible());
    }

    // The program ends while a loader waits for the database and then reads: the loader is
    // abandoned, ends on its own and frees itself without touching the freed window.
    void loaderRunningAtShutdownIsAbandoned() {
        auto p = std::make_unique<GirisliProgram>(GirisliProgram::Kim::Musteri, QStringLiteral("USTBANNER = 'E', ALTBANNER = 'E'"));
        TfrmListeMain& w = p->ana();
        for (BannerSeridi* s : {&w.memBannerLeft(), &w.memBannerRight(), &w.memFooterData()}) s->bekle();
        // Another connection holds the file's write lock for a while: a new loader waits at its
        // open, and so does the program's close; both go on together when it is given up.
        const QString baglanti = p->t.connectionString(QStringLiteral("kilit"));
        QSemaphore kilitli;
        std::unique_ptr<QThread> kilitci(QThread::create([&kilitli, baglanti] {
            Database k;
            k.open(baglanti);
            k.begin();
            k.exec(QStringLiteral("UPDATE TB_BANNER SET ACIKLAMA = ACIKLAMA"));
            kilitli.release();
            QThread::msleep(1000);
            k.rollback();
        }));
        kilitci->start();
        kilitli.acquire();
        w.fBannerLeftCount = p->uygulama->properties.BannerLeftTekrar - 1;
        QVERIFY(QMetaObject::invokeMethod(&w.tmrBannerLeft, "timeout"));
        QVERIFY(w.memBannerLeft().yukleniyor());
        p.reset();
        kilitci->wait();
        QTRY_COMPARE_WITH_TIMEOUT(BannerYukleyici::canliSayisi(), 0, 60000);
    }
};

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
