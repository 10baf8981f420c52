// The due-date calculator: the weighted average days and due date of a set of payments, row by
// row, against known results; the base date changed afterwards; deleting a row; clearing; and
// the dialog through the real program, from the sign-in to the tool button and back.

#include "app/anapencere.h"
#include "app/uygulama.h"
#include "companydb/generator.h"
#include "core/version.h"
#include "finance/vadehesabi.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testkurulum.h"
#include "ui/grid/resultsetmodel.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace companydb;

namespace {

// The real program on a fresh test database, signed in as the demo customer through the
// sign-in screen.
using Program = GirisliProgram;

template <class W> W* kontrol(QWidget& d, const char* ad) {
    W* w = d.findChild<W*>(ad);
    if (!w) qFatal("no control %s", ad);
    return w;
}

const QDate k1Mart(2026, 3, 1);

} // namespace

class TestVade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Payments entered one after the other: each accepted row carries the running total, the
    // average days rounded half to even and the base date moved by them; amounts of 0 or less
    // add nothing and take no entry number.
    void weightedAverageRowByRow_data() {
        QTest::addColumn<QDate>("baz");
        QTest::addColumn<QList<QDate>>("vadeler");
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<QList<double>>("toplamlar");
        QTest::addColumn<QList<int>>("gunler");
        QTest::addColumn<double>("agirlikli");

        QTest::newRow("later payment then one on the base date: 2.5 gives 2")
            << k1Mart << QList<QDate>{QDate(2026, 3, 11), k1Mart} << QList<double>{1000, 3000} << QList<double>{1000, 4000}
            << QList<int>{10, 2} << 10000.0;
        QTest::newRow("3.5 gives 4") << k1Mart << QList<QDate>{k1Mart, QDate(2026, 3, 8)} << QList<double>{500, 500}
                                     << QList<double>{500, 1000} << QList<int>{0, 4} << 3500.0;
        QTest::newRow("1.5 gives 2") << k1Mart << QList<QDate>{QDate(2026, 3, 2), QDate(2026, 3, 3)} << QList<double>{250, 250}
                                     << QList<double>{250, 500} << QList<int>{1, 2} << 750.0;
        QTest::newRow("due before the base date: negative days")
            << k1Mart << QList<QDate>{QDate(2026, 2, 24), k1Mart} << QList<double>{1000, 1000} << QList<double>{1000, 2000}
            << QList<int>{-5, -2} << -5000.0;
        QTest::newRow("-3.5 gives -4") << k1Mart << QList<QDate>{QDate(2026, 2, 22), k1Mart} << QList<double>{100, 100}
                                       << QList<double>{100, 200} << QList<int>{-7, -4} << -700.0;
        QTest::newRow("zero and negative amounts add no row")
            << k1Mart << QList<QDate>{QDate(2026, 3, 5), QDate(2026, 3, 9), QDate(2026, 3, 11)} << QList<double>{0, -250, 1000}
            << QList<double>{1000} << QList<int>{10} << 10000.0;
        // Amounts with kuruş: the tie of 5001 / 2000.2 is a tie, not 2.4999...
        QTest::newRow("a tie with kuruş stays a tie")
            << k1Mart << QList<QDate>{k1Mart, QDate(2026, 3, 6)} << QList<double>{1000.10, 1000.10}
            << QList<double>{1000.10, 2000.20} << QList<int>{0, 2} << 5000.5;
        QTest::newRow("unequal weights") << k1Mart << QList<QDate>{QDate(2026, 4, 30), QDate(2026, 3, 31), QDate(2026, 3, 16)}
                                         << QList<double>{1234.56, 2000, 765.44} << QList<double>{1234.56, 3234.56, 4000}
                                         << QList<int>{60, 41, 36} << 145555.2;
    }
    void weightedAverageRowByRow() {
        QFETCH(QDate, baz);
        QFETCH(QList<QDate>, vadeler);
        QFETCH(QList<double>, tutarlar);
        QFETCH(QList<double>, toplamlar);
        QFETCH(QList<int>, gunler);
        QFETCH(double, agirlikli);

        TVadeHesabi h;
        h.Sifirla();
        h.setBazTarihi(baz);
        int kabul = 0;
        for (int i = 0; i < vadeler.size(); ++i) {
            const bool eklendi = h.TutarGirildi(vadeler[i], tutarlar[i]);
            QCOMPARE(eklendi, tutarlar[i] > 0);
            if (!eklendi) continue;
            ++kabul;
            const VadeSatiri& s = h.satirlar().constLast();
            QCOMPARE(s.INC_KEYNO, kabul);
            QCOMPARE(s.VD_VADE, vadeler[i]);
            QCOMPARE(s.VD_TUTAR, tutarlar[i]);
            QCOMPARE(s.VD_TOPLAM, toplamlar[kabul - 1]);
            QCOMPARE(s.VD_GUN, gunler[kabul - 1]);
            QCOMPARE(s.VD_ORTVADE, baz.addDays(gunler[kabul - 1]));
            QCOMPARE(h.sonuc().toplam, s.VD_TOPLAM);
            QCOMPARE(h.sonuc().gun, s.VD_GUN);
            QCOMPARE(h.sonuc().ortVade, s.VD_ORTVADE);
        }
        QCOMPARE(h.satirlar().size(), toplamlar.size());
        QCOMPARE(h.tutarToplami(), toplamlar.constLast());
        QCOMPARE(h.agirlikliGunToplami(), agirlikli);
        QCOMPARE(h.sayac(), kabul);
    }

    // Halves go to the even neighbour on both sides of zero; everything else to the nearest.
    void averageDaysRounding_data() {
        QTest::addColumn<double>("agirlikli");
        QTest::addColumn<qint64>("toplam");
        QTest::addColumn<int>("gun");
        QTest::newRow("2.5") << 250.0 << qint64(100) << 2;
        QTest::newRow("3.5") << 350.0 << qint64(100) << 4;
        QTest::newRow("2.51") << 251.0 << qint64(100) << 3;
        QTest::newRow("2.49") << 249.0 << qint64(100) << 2;
        QTest::newRow("-2.5") << -250.0 << qint64(100) << -2;
        QTest::newRow("-3.5") << -350.0 << qint64(100) << -4;
        QTest::newRow("-0.5") << -50.0 << qint64(100) << 0;
        QTest::newRow("-0.51") << -51.0 << qint64(100) << -1;
        QTest::newRow("one third") << 1.0 << qint64(3) << 0;
        QTest::newRow("two thirds") << 2.0 << qint64(3) << 1;
        QTest::newRow("exact") << 3000.0 << qint64(1000) << 3;
    }
    void averageDaysRounding() {
        QFETCH(double, agirlikli);
        QFETCH(qint64, toplam);
        QFETCH(int, gun);
        QCOMPARE(TVadeHesabi::OrtalamaGun(agirlikli, toplam), gun);
    }

    // A later base date recomputes every row's days and average due date; amounts and running
    // totals stay.
    void baseDateChangeRecomputesEveryRow() {
        TVadeHesabi h;
        h.setBazTarihi(k1Mart);
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 11), 1000));
        QVERIFY(h.TutarGirildi(k1Mart, 3000));
        const QDate yeni(2026, 2, 26);
        h.BazTarihiDegistir(yeni);
        QCOMPARE(h.bazTarihi(), yeni);
        const QList<VadeSatiri>& r = h.satirlar();
        QCOMPARE(r.size(), 2);
        // 13 days x 1000, then (13000 + 3 x 3000) / 4000 = 5.5 -> 6.
        QCOMPARE(r[0].VD_GUN, 13);
        QCOMPARE(r[0].VD_ORTVADE, QDate(2026, 3, 11));
        QCOMPARE(r[1].VD_GUN, 6);
        QCOMPARE(r[1].VD_ORTVADE, QDate(2026, 3, 4));
        QCOMPARE(r[0].VD_TOPLAM, 1000.0);
        QCOMPARE(r[1].VD_TOPLAM, 4000.0);
        QCOMPARE(r[1].VD_TUTAR, 3000.0);
        QCOMPARE(h.agirlikliGunToplami(), 22000.0);
        QCOMPARE(h.sonuc().gun, 6);
        QCOMPARE(h.sonuc().ortVade, QDate(2026, 3, 4));
        // The next payment counts from the new base date.
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 28), 1000));
        QCOMPARE(h.satirlar().constLast().VD_GUN, 10); // (22000 + 30 x 1000) / 5000 = 10.4
    }

    // Deleting a middle row recomputes the rows after it; entry numbers are not reused.
    void deletingAMiddleRowRecomputesTheFollowingRows() {
        TVadeHesabi h;
        h.setBazTarihi(k1Mart);
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 11), 1000)); // 10
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 31), 1000)); // (10000 + 30000) / 2000 = 20
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 3), 2000));  // (40000 + 4000) / 4000 = 11
        QCOMPARE(h.satirlar()[2].VD_GUN, 11);
        QVERIFY(!h.SatirSil(3));
        QVERIFY(!h.SatirSil(-1));
        QVERIFY(h.SatirSil(1));
        const QList<VadeSatiri>& r = h.satirlar();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r[0].INC_KEYNO, 1);
        QCOMPARE(r[0].VD_GUN, 10);
        QCOMPARE(r[0].VD_TOPLAM, 1000.0);
        QCOMPARE(r[1].INC_KEYNO, 3);
        QCOMPARE(r[1].VD_TOPLAM, 3000.0);
        QCOMPARE(r[1].VD_GUN, 5); // (10000 + 4000) / 3000 = 4.67
        QCOMPARE(r[1].VD_ORTVADE, QDate(2026, 3, 6));
        QCOMPARE(h.sonuc().toplam, 3000.0);
        QCOMPARE(h.sonuc().gun, 5);
        QVERIFY(h.TutarGirildi(k1Mart, 1000));
        QCOMPARE(h.satirlar().constLast().INC_KEYNO, 4);
        QCOMPARE(h.satirlar().constLast().VD_TOPLAM, 4000.0);
    }

    // With the last row deleted nothing is left: the result is that of an empty table.
    void deletingTheLastRowEmptiesTheResult() {
        TVadeHesabi h;
        h.setBazTarihi(k1Mart);
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 11), 1000));
        QVERIFY(h.SatirSil(0));
        QVERIFY(h.satirlar().isEmpty());
        QCOMPARE(h.sonuc().toplam, 0.0);
        QCOMPARE(h.sonuc().gun, 0);
        QCOMPARE(h.sonuc().ortVade, QDate::currentDate());
        QCOMPARE(h.tutarToplami(), 0.0);
        QCOMPARE(h.agirlikliGunToplami(), 0.0);
    }

    // "Temizle" empties the table and the sums but entry numbers go on; a new use starts them
    // again.
    void clearKeepsTheEntryCounter() {
        TVadeHesabi h;
        h.setBazTarihi(k1Mart);
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 11), 1000));
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 12), 1000));
        h.Temizle();
        QVERIFY(h.satirlar().isEmpty());
        QCOMPARE(h.tutarToplami(), 0.0);
        QCOMPARE(h.agirlikliGunToplami(), 0.0);
        QCOMPARE(h.sonuc().toplam, 0.0);
        QCOMPARE(h.sonuc().ortVade, QDate::currentDate());
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 4), 500));
        const VadeSatiri& s = h.satirlar().constFirst();
        QCOMPARE(s.INC_KEYNO, 3);
        QCOMPARE(s.VD_TOPLAM, 500.0);
        QCOMPARE(s.VD_GUN, 3);
        h.Sifirla();
        QVERIFY(h.TutarGirildi(QDate(2026, 3, 4), 500));
        QCOMPARE(h.satirlar().constFirst().INC_KEYNO, 1);
    }

    // Through the real program: the tool button opens "Vade Tarihi Hesaplama"; typed amounts
    // are entered when the focus leaves the amount box (Enter or Tab), the base date locks
    // after the first entry and changes through "Baz Tarih Değiştir", "Satır Sil" and
    // "Temizle" recompute, "Kapat" closes the dialog, which is gone afterwards.
    void calculatorThroughTheProgram() {
        Program p;
        bool calisti = false;
        p.ui.dialogs.push_back([&calisti](QDialog& d) {
            calisti = true;
            d.show();
            d.activateWindow();
            if (!QTest::qWaitForWindowActive(&d)) qFatal("the calculator did not become active");
            [&] {
                QCOMPARE(d.objectName(), QString("TFrmVade"));
                QCOMPARE(d.windowTitle(), QString("Vade Tarihi Hesaplama"));
                auto* baz = kontrol<QDateEdit>(d, "dtBAZ");
                auto* vade = kontrol<QDateEdit>(d, "dtVade");
                auto* tutar = kontrol<QDoubleSpinBox>(d, "numTutar");
                auto* ortGun = kontrol<QLineEdit>(d, "numOrtGun");
                auto* ortVade = kontrol<QDateEdit>(d, "dtOrtVade");
                auto* toplam = kontrol<QLineEdit>(d, "numToplam");
                auto* grid = kontrol<QTableView>(d, "grdVadeView");
                const QDate bugun = QDate::currentDate();
                QCOMPARE(baz->date(), bugun);
                QCOMPARE(vade->date(), bugun);
                QCOMPARE(tutar->value(), 0.0);
                QVERIFY(baz->isEnabled());
                QVERIFY(ortGun->isReadOnly() && ortVade->isReadOnly() && toplam->isReadOnly());
                QCOMPARE(grid->model()->rowCount(), 0);
                QStringList basliklar;
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    basliklar << grid->model()->headerData(c, Qt::Horizontal).toString();
                QCOMPARE(basliklar, QStringList({"Vade Tarihi", "Tutar", "Toplam", "Gün", "Adat Tarihi"}));
                auto hucre = [grid](int r, int c) { return grid->model()->index(r, c).data().toString(); };
                auto satir = [&](int r) { return QStringList{hucre(r, 0), hucre(r, 1), hucre(r, 2), hucre(r, 3), hucre(r, 4)}; };
                auto yaz = [&](const QDate& v, const QString& metin) {
                    vade->setDate(v);
                    tutar->setFocus(Qt::TabFocusReason);
                    QCOMPARE(QApplication::focusWidget(), tutar);
                    tutar->selectAll();
                    QTest::keyClicks(tutar, metin);
                };

                // The base date, free before the first payment; Enter moves on like Tab.
                baz->setFocus(Qt::TabFocusReason);
                baz->setDate(k1Mart);
                QTest::keyClick(baz, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), vade);
                QVERIFY(baz->isEnabled());

                // 1.000 due 11 March, entered by Enter.
                yaz(QDate(2026, 3, 11), "1000");
                QTest::keyClick(tutar, Qt::Key_Return);
                QCOMPARE(grid->model()->rowCount(), 1);
                QCOMPARE(satir(0), QStringList({"11.03.2026", "1.000,00", "1.000,00", "10", "11.03.2026"}));
                QCOMPARE(ortGun->text(), QString("10"));
                QCOMPARE(toplam->text(), QString("1.000,00"));
                QCOMPARE(ortVade->date(), QDate(2026, 3, 11));
                QVERIFY(!baz->isEnabled());
                QCOMPARE(vade->date(), bugun);
                QCOMPARE(tutar->value(), 0.0);
                QCOMPARE(QApplication::focusWidget(), vade);

                // 3.000 due on the base date, typed with kuruş and entered by Tab: 2.5 -> 2.
                yaz(k1Mart, "3000,00");
                QTest::keyClick(tutar, Qt::Key_Tab);
                QCOMPARE(grid->model()->rowCount(), 2);
                QCOMPARE(satir(1), QStringList({"01.03.2026", "3.000,00", "4.000,00", "2", "03.03.2026"}));
                QCOMPARE(ortGun->text(), QString("2"));
                QCOMPARE(toplam->text(), QString("4.000,00"));
                QCOMPARE(ortVade->date(), QDate(2026, 3, 3));
                QCOMPARE(QApplication::focusWidget(), vade);

                // A negative amount adds nothing but resets the entry.
                yaz(QDate(2026, 3, 20), "-50");
                QTest::keyClick(tutar, Qt::Key_Return);
                QCOMPARE(grid->model()->rowCount(), 2);
                QCOMPARE(tutar->value(), 0.0);
                QCOMPARE(vade->date(), bugun);
                QCOMPARE(toplam->text(), QString("4.000,00"));

                // Leaving a result number runs the same handler; Enter on a button only moves on.
                vade->setDate(QDate(2026, 3, 25));
                toplam->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(toplam, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), vade);
                QCOMPARE(vade->date(), bugun);
                QCOMPARE(grid->model()->rowCount(), 2);
                auto* kapat = kontrol<QPushButton>(d, "btnKapat");
                kapat->setFocus(Qt::TabFocusReason);
                QTest::keyClick(kapat, Qt::Key_Return);
                QVERIFY(d.isVisible());
                QVERIFY(QApplication::focusWidget() != kapat);

                // "Baz Tarih Değiştir": 26 February; leaving the box recomputes every row.
                kontrol<QPushButton>(d, "btnAdatDegistir")->click();
                QVERIFY(baz->isEnabled());
                QCOMPARE(QApplication::focusWidget(), baz);
                baz->setDate(QDate(2026, 2, 26));
                QTest::keyClick(baz, Qt::Key_Return);
                QVERIFY(!baz->isEnabled());
                QCOMPARE(QApplication::focusWidget(), vade);
                QCOMPARE(satir(0), QStringList({"11.03.2026", "1.000,00", "1.000,00", "13", "11.03.2026"}));
                QCOMPARE(satir(1), QStringList({"01.03.2026", "3.000,00", "4.000,00", "6", "04.03.2026"}));
                QCOMPARE(ortGun->text(), QString("6"));
                QCOMPARE(ortVade->date(), QDate(2026, 3, 4));

                // "Satır Sil" on the first row: the second is counted again alone.
                grid->setCurrentIndex(grid->model()->index(0, 0));
                auto* popup = d.findChild<QMenu*>("pmVade");
                QVERIFY(popup);
                QCOMPARE(popup->actions().size(), 1);
                QCOMPARE(popup->actions().constFirst()->text(), QString("Satır Sil"));
                popup->actions().constFirst()->trigger();
                QCOMPARE(grid->model()->rowCount(), 1);
                QCOMPARE(satir(0), QStringList({"01.03.2026", "3.000,00", "3.000,00", "3", "01.03.2026"}));
                QCOMPARE(toplam->text(), QString("3.000,00"));
                QCOMPARE(ortGun->text(), QString("3"));

                // "Temizle": empty, zeros, the base date free again.
                kontrol<QPushButton>(d, "btnTemizle")->click();
                QCOMPARE(grid->model()->rowCount(), 0);
                QCOMPARE(toplam->text(), QString("0,00"));
                QCOMPARE(ortGun->text(), QString("0"));
                QCOMPARE(ortVade->date(), bugun);
                QVERIFY(baz->isEnabled());
                QCOMPARE(QApplication::focusWidget(), baz);

                kapat->click();
                QVERIFY(!d.isVisible());
            }();
            return d.result();
        });
        auto* dugme = p.ana().findChild<QToolButton*>("btnVade");
        QVERIFY(dugme);
        QCOMPARE(dugme->toolTip(), QString("Ortalama Vade Hesabı"));
        dugme->click();
        QVERIFY(calisti);
        if (QTest::currentTestFailed()) return;
        QVERIFY(p.ana().findChildren<TFrmVade*>().isEmpty());
        QVERIFY(p.ui.messages.isEmpty());
    }
};

QTEST_MAIN(TestVade)
#include "tst_vade.moc"
