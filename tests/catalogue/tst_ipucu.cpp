// The call-out of the search grid's cell tooltips: its look and placement, the text it shows,
// one statement at most per hovered cell, and hiding when the pointer leaves the cell or the
// grid; the header tooltips.

#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "ui/grid/stokipucu.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "ui/grid/ipucupenceresi.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// The columns whose hints the test hovers.
const QStringList kKolonlar = {"grdAramaViewStokIcon",    "grdAramaViewStokDurumu", "grdAramaViewStokDurumu1",
                               "grdAramaViewStokNot",     "grdAramaViewmuadil",     "grdAramaViewtamamlayici",
                               "grdAramaViewFabrikaStok", "grdAramaViewKampanya",   "grdAramaViewListeFiyati",
                               "grdAramaViewIsk1",        "grdAramaViewstokkodu"};

} // namespace

// The search page, shown, with a result in its grid.
struct Sayfa {
    TestDatabase t;
    ScriptedUi ui;
    TProperties p;
    TProgramUser u = DemoMusteriOturumu();
    QWidget tab;
    AramaSayfasi* s;
    Sayfa() {
        tab.setObjectName("tabArama");
        tab.resize(780, 560);
        s = new AramaSayfasi(t.db(), p, u, ui, &tab);
        s->aramaSekmesiAktif = [] { return true; };
        QHash<QString, bool> gorunur;
        for (const QString& k : kKolonlar) gorunur.insert(k, true);
        s->kolonGorunurlukleri(gorunur);
    }
    QTableView* grid() { return s->findChild<QTableView*>("grdAramaView"); }
    IpucuPenceresi* callOut() { return s->findChild<IpucuPenceresi*>("ipucuPenceresi"); }
    // Searches and waits until the whole result is read (its log row written), so that the
    // statements a test counts afterwards are the hints' own.
    void ara(const QString& metin) {
        s->findChild<QLineEdit*>("edtHizliArama")->setText(metin);
        s->ara();
        QTRY_VERIFY(!s->model()->okunuyor());
    }
    QModelIndex hucre(int satir, const QString& kolon) { return s->model()->index(satir, s->model()->kolon(kolon)); }
    QPoint orta(const QModelIndex& i) { return grid()->visualRect(i).center(); }
    // The pointer rests on the cell (what Qt sends after the wake-up delay).
    void bekle(const QModelIndex& i) {
        grid()->scrollTo(i);
        const QPoint nokta = orta(i);
        QHelpEvent he(QEvent::ToolTip, nokta, grid()->viewport()->mapToGlobal(nokta));
        QApplication::sendEvent(grid()->viewport(), &he);
    }
    void git(const QPoint& nokta) {
        QMouseEvent me(QEvent::MouseMove, nokta, grid()->viewport()->mapToGlobal(nokta), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid()->viewport(), &me);
    }
    // Statements the cell's hint needs: the other-baskets quantity of a history code with 4,
    // the supplier note of a factory-stock 1, the stock information of a note 1.
    int gereken(int satir, const QString& kolon) {
        const AramaModeli* m = s->model();
        if (kolon == "grdAramaViewStokIcon") return stokipucu::GecmisMiktarGerekir(m->metin(satir, "STOKICON")) ? 1 : 0;
        if (kolon == "grdAramaViewFabrikaStok") return m->sayi(satir, "TSTOKDURUM") == 1 ? 1 : 0;
        if (kolon == "grdAramaViewStokNot") return m->sayi(satir, "STOKNOT") == 1 ? 1 : 0;
        return 0;
    }
};

class TestIpucu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void look() {
        QCOMPARE(ipucu::Zemin(), QColor(255, 255, 176));
        QCOMPARE(ipucu::Yazi(), QColor(Qt::black));
        const QFont f = ipucu::Yazitipi();
        QCOMPARE(f.family(), QString("Tahoma"));
        QCOMPARE(f.pixelSize(), 13);
        QVERIFY(f.bold());
        IpucuPenceresi w;
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(w.windowType(), Qt::ToolTip);
        QVERIFY(w.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(w.testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(w.zamanlayici()->interval(), 10000);
        QVERIFY(w.zamanlayici()->isSingleShot());
        QCOMPARE(w.kayma()->propertyName(), QByteArray("acilma"));
        QCOMPARE(w.kayma()->duration(), ipucu::kKaymaMs);
        // The corners: a 45-pixel ellipse, never more than the box's height.
        QCOMPARE(ipucu::KoseYaricapi(QSize(300, 80)), 22.5);
        QCOMPARE(ipucu::KoseYaricapi(QSize(300, 30)), 15.0);
    }

    void visibleText_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one line") << "Stok Var" << "Stok Var";
        QTest::newRow("carriage returns") << "İskonto : %10+\r\rNet Fiyat : 1,00 TL" << "İskonto : %10+\n\nNet Fiyat : 1,00 TL";
        QTest::newRow("crlf") << "a\r\nb" << "a\nb";
        QTest::newRow("open orders, both empty") << "\r" << "";
        QTest::newRow("incoming only") << "Siparis Tarihi:01.02.2026 5 Adet\r" << "Siparis Tarihi:01.02.2026 5 Adet\n";
        QTest::newRow("empty") << "" << "";
    }
    void visibleText() {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        QCOMPARE(ipucu::GorunenMetin(raw), shown);
    }

    void placement_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("tipX");
        QTest::addColumn<bool>("above");
        // A 200x30 box: corner radius 15, tip 15 + 8 = 23 pixels from the left edge.
        const int h = 30 + ipucu::kUcYuksekligi;
        QTest::newRow("below right") << QPoint(100, 100) << QRect(77, 100 + ipucu::kImlecAlti, 200, h) << 23 << false;
        QTest::newRow("right edge") << QPoint(950, 100) << QRect(800, 100 + ipucu::kImlecAlti, 200, h) << 150 << false;
        QTest::newRow("very right") << QPoint(999, 100) << QRect(800, 100 + ipucu::kImlecAlti, 200, h) << 177 << false;
        QTest::newRow("left edge") << QPoint(5, 100) << QRect(0, 100 + ipucu::kImlecAlti, 200, h) << 23 << false;
        QTest::newRow("bottom edge") << QPoint(100, 590) << QRect(77, 590 - ipucu::kImlecUstu - h, 200, h) << 23 << true;
    }
    void placement() {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, window);
        QFETCH(int, tipX);
        QFETCH(bool, above);
        const ipucu::Yerlesim y = ipucu::Yerlestir(QSize(200, 30), pointer, QRect(0, 0, 1000, 600));
        QCOMPARE(y.pencere, window);
        QCOMPARE(y.ucX, tipX);
        QCOMPARE(y.altta, above);
        // The outline: the pointer's tip on the window's edge toward the pointer, round corners.
        const QPainterPath sekil = ipucu::Sekil(y.pencere.size(), y.ucX, y.altta);
        const qreal uc = above ? y.pencere.height() - 1.5 : 1.5;
        QVERIFY(sekil.contains(QPointF(y.ucX, uc)));
        QVERIFY(!sekil.contains(QPointF(y.ucX + 12, uc)));
        QVERIFY(!sekil.contains(QPointF(1.5, above ? 1.5 : ipucu::kUcYuksekligi + 1.5)));
        QVERIFY(sekil.contains(QPointF(100, above ? 15 : 15 + ipucu::kUcYuksekligi)));
    }

    void tracker() {
        IpucuTakibi t;
        int n = 0;
        const auto hesapla = [&n] { return QString::number(++n); };
        QCOMPARE(t.hucre(0, 1, hesapla), QString("1"));
        QCOMPARE(t.hucre(0, 1, hesapla), QString("1")); // same cell: not again
        QVERIFY(!t.ayrildi(0, 1));
        QVERIFY(t.ayrildi(1, 1));
        QVERIFY(t.ayrildi(-1, -1));
        QCOMPARE(t.hucre(1, 1, hesapla), QString("2"));
        t.sifirla();
        QVERIFY(!t.ayrildi(-1, -1));
        QCOMPARE(t.hucre(1, 1, hesapla), QString("3"));
    }

    // Hovering shows the cell's own text, slides in, runs no statement for a status or
    // discount cell; leaving the cell or the grid takes it away.
    void pageShowsAndHides() {
        Sayfa f;
        f.tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.tab));
        f.ara("A");
        QVERIFY(f.s->model()->rowCount() > 0);
        IpucuPenceresi* c = f.callOut();
        QVERIFY(c);
        QVERIFY(!c->isVisible());

        const QModelIndex durum = f.hucre(0, "grdAramaViewStokDurumu");
        f.t->clearStatementLog();
        f.bekle(durum);
        QVERIFY(c->isVisible());
        QCOMPARE(c->metin(), stokipucu::DurumMusteriIpucu(f.s->model()->metin(0, "stok_durum")));
        QVERIFY(!c->metin().isEmpty());
        QVERIFY(f.t->statementLog().empty());
        QTRY_COMPARE(c->acilma(), 1.0);
        // The tip points up at the hot spot, just below it.
        const QPoint sicak = f.grid()->viewport()->mapToGlobal(f.orta(durum));
        QCOMPARE(c->geometry().left() + c->yerlesim().ucX, sicak.x());
        QCOMPARE(c->geometry().top(), sicak.y() + ipucu::kImlecAlti);
        QVERIFY(c->zamanlayici()->isActive());

        // Moving inside the cell keeps it; moving to another cell takes it away.
        f.git(f.orta(durum) + QPoint(1, 1));
        QVERIFY(c->isVisible());
        const QModelIndex fiyat = f.hucre(0, "grdAramaViewListeFiyati");
        f.git(f.orta(fiyat));
        QVERIFY(!c->isVisible());
        f.bekle(fiyat);
        QVERIFY(c->isVisible());
        QVERIFY(c->metin().startsWith("İskonto : %"));
        QVERIFY(c->metin().contains("\n\nNet Fiyat : "));
        QVERIFY(c->metin().contains("\nKDV'li Net Fiyat : "));
        QVERIFY(!c->metin().contains('\r'));
        QVERIFY(f.t->statementLog().empty());

        // Off the grid (to the header, out of the window) it goes.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(f.grid()->viewport(), &leave);
        QVERIFY(!c->isVisible());
        // A plain text cell has no hint: nothing shows.
        f.bekle(f.hucre(0, "grdAramaViewstokkodu"));
        QVERIFY(!c->isVisible());
        // A new result takes it away too.
        f.bekle(durum);
        QVERIFY(c->isVisible());
        f.ara("A");
        QVERIFY(!c->isVisible());
    }

    // Each hovered cell runs at most its own one statement, and only once while the pointer stays.
    void pageOneStatementPerCell() {
        Sayfa f;
        f.tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.tab));
        f.ara("A");
        const int satirlar = std::min(f.s->model()->rowCount(), 6);
        QVERIFY(satirlar > 0);
        int toplam = 0;
        for (int r = 0; r < satirlar; ++r) {
            for (const QString& k : kKolonlar) {
                const QModelIndex i = f.hucre(r, k);
                f.git(f.orta(i));
                f.t->clearStatementLog();
                f.bekle(i);
                const int beklenen = f.gereken(r, k);
                QVERIFY2(int(f.t->statementLog().size()) == beklenen, qPrintable(k + " row " + QString::number(r)));
                toplam += beklenen;
                // Resting again on the same cell runs nothing.
                f.bekle(i);
                QVERIFY(int(f.t->statementLog().size()) == beklenen);
            }
        }
        QVERIFY2(toplam > 0, "some row of the demo result needs a hint statement");
    }

    void headerTooltips() {
        Sayfa f;
        f.tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.tab));
        f.ara("A");
        QHeaderView* h = f.grid()->horizontalHeader();
        const auto bekle = [&](const QString& kolon) {
            const int c = f.s->model()->kolon(kolon);
            const QPoint p(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
            QHelpEvent he(QEvent::ToolTip, p, h->viewport()->mapToGlobal(p));
            QApplication::sendEvent(h->viewport(), &he);
        };
        bekle("grdAramaViewmuadil");
        QTRY_COMPARE(QToolTip::text(), QString("Muadillerin gelmesi için çif tıklayınız.."));
        bekle("grdAramaViewtamamlayici");
        QTRY_COMPARE(QToolTip::text(), QString("Tamamlayıcı Ürün"));
        QToolTip::hideText();
        const int stok = f.s->model()->kolon("grdAramaViewstokkodu");
        QVERIFY(f.s->model()->headerData(stok, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
        QVERIFY(!f.callOut()->isVisible());
    }
};

QTEST_MAIN(TestIpucu)
#include "tst_ipucu.moc"
