// The ready-made product lists: their date limits, what each procedure lists, and the main
// path through the real program: the stock page shows today's arrivals, and Enter on one of
// them puts it into the basket through the add dialog.

#include "catalogue/urunlisteleri.h"
#include "core/session/programuser.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "ui/grid/resultsetmodel.h"

#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using Tur = TUrunListeleri::Tur;

namespace {

QString musteri(Database& db) {
    return db.query(QStringLiteral("SELECT STHAR_ACIKLAMA FROM TBLSTHAR WHERE STHAR_GCKOD = 'C' GROUP BY STHAR_ACIKLAMA "
                                   "ORDER BY COUNT(*) DESC LIMIT 1"))
        .first()
        .text(0);
}

QStringList kodlar(const ResultSet& r, const QString& alan = QStringLiteral("stok_kodu")) {
    QStringList out;
    for (const Row& x : r) out << x.text(alan);
    return out;
}

} // namespace

class TestUrunListeleri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateRanges_data() {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("gun");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("giriş 10 gün") << int(Tur::BugunGiren) << 10 << "";
        QTest::newRow("giriş 11 gün") << int(Tur::BugunGiren) << 11 << "En Fazla 10 Gün aralık sorgulayabilirsiniz...";
        QTest::newRow("çıkış 30 gün") << int(Tur::BugunCikan) << 30 << "";
        QTest::newRow("çıkış 31 gün") << int(Tur::BugunCikan) << 31 << "En Fazla 30 Gün aralık sorgulayabilirsiniz...";
    }
    void dateRanges() {
        QFETCH(int, tur);
        QFETCH(int, gun);
        QFETCH(QString, mesaj);
        TestDatabase t;
        TProgramUser u;
        ScriptedUi ui;
        TUrunListeleri l(t.db(), u, ui);
        const QDate ilk(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        const std::optional<ResultSet> r = l.Getir(Tur(tur), ilk, ilk.addDays(gun));
        QCOMPARE(r.has_value(), mesaj.isEmpty());
        QCOMPARE(ui.lastMessage(), mesaj);
    }

    // Every list brings the fields its grid shows, and what it lists is what the movements,
    // stock and prices say.
    void listsComputeFromTheData() {
        TestDatabase t;
        TProgramUser u;
        u.CariKodu = musteri(t.db());
        ScriptedUi ui;
        TUrunListeleri l(t.db(), u, ui);
        const QDate bugun = QDate::currentDate();
        for (Tur tur : {Tur::BugunGiren, Tur::BugunCikan, Tur::EnCokSatan, Tur::AlinanUrunler, Tur::HareketsizStok,
                        Tur::FiyatiDegisen, Tur::KritikStok}) {
            const ResultSet r = *l.Getir(tur, bugun.addDays(-9), bugun, tur == Tur::HareketsizStok ? 1 : 30);
            QVERIFY2(!r.empty(), qPrintable(TUrunListeleri::Baslik(tur)));
            UrunListesiSayfasi s(l, tur);
            for (const GridModeli::Kolon& k : s.model()->kolonlar())
                QVERIFY2(r.columnIndex(k.alan) >= 0, qPrintable(TUrunListeleri::Baslik(tur) + QStringLiteral(": ") + k.alan));
        }
        // Arrivals: the suppliers' receipts of the period, never a customer's return.
        const ResultSet giren = *l.Getir(Tur::BugunGiren, bugun, bugun);
        const QStringList beklenen = kodlar(t->query(
            QStringLiteral("SELECT DISTINCT STOK_KODU FROM TBLSTHAR WHERE STHAR_GCKOD = 'G' AND FISNO LIKE 'G%' AND date(STHAR_TARIH) = date('now','localtime')")),
            QStringLiteral("STOK_KODU"));
        QStringList gelen = kodlar(giren);
        gelen.sort();
        QStringList b = beklenen;
        b.sort();
        QCOMPARE(gelen, b);
        // The account's purchases: each product once with the quantity it bought.
        const ResultSet alinan = *l.Getir(Tur::AlinanUrunler);
        const Row ilk = alinan.first();
        QCOMPARE(ilk.number(QStringLiteral("STHAR_GCMIK")),
                 t->query(QStringLiteral("SELECT SUM(STHAR_GCMIK) FROM TBLSTHAR WHERE STHAR_ACIKLAMA = :C AND STOK_KODU = :S AND STHAR_GCKOD = 'C'"),
                          {{QStringLiteral("C"), u.CariKodu}, {QStringLiteral("S"), ilk.text(QStringLiteral("stok_kodu"))}})
                     .first().number(0));
        QCOMPARE(kodlar(alinan).removeDuplicates(), 0);
        // Non-moving stock (of the last day, as every product of the small database moved this
        // month): a product moved today leaves the list.
        const QString hareketsiz = l.Getir(Tur::HareketsizStok, {}, {}, 1)->first().text(QStringLiteral("stok_kodu"));
        t->exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD) VALUES (:S, datetime('now','localtime'), 1, 'C')"),
                {{QStringLiteral("S"), hareketsiz}});
        QVERIFY(!kodlar(*l.Getir(Tur::HareketsizStok, {}, {}, 1)).contains(hareketsiz));
        // Price changes: the price before the period's first change.
        const Row degisen = l.Getir(Tur::FiyatiDegisen, {}, {}, 30)->first();
        QCOMPARE(degisen.number(QStringLiteral("FIAT1")),
                 t->query(QStringLiteral("SELECT ESKI_FIYAT FROM TB_FIYATDEGISIM WHERE STOK_KODU = :S AND TARIH >= date('now','localtime','-30 day') "
                                         "ORDER BY TARIH, INCKEYNO LIMIT 1"),
                          {{QStringLiteral("S"), degisen.text(QStringLiteral("stok_kodu"))}})
                     .first().number(0));
        // Critical stock: at or below the minimum, the furthest below first.
        double onceki = -1e18;
        const ResultSet kritik = *l.Getir(Tur::KritikStok);
        for (const Row& x : kritik) {
            const double fark = x.number(QStringLiteral("STOK_BAKIYE")) - x.number(QStringLiteral("asgari_stok"));
            QVERIFY(fark <= 0);
            QVERIFY(fark >= onceki);
            onceki = fark;
        }
    }

    // The customer opens the stock page: today's arrivals are listed at once; Enter on one
    // opens the add dialog for it and the product goes into the basket. The purchased
    // products list has no Enter.
    void stockPageToBasket() {
        // The account may not see the best sellers.
        GirisliProgram w(false, [](Database& db) { db.exec(QStringLiteral("UPDATE TB_CARITERMINAL SET ENCOKSATAN_GORME = 0")); });
        w.tikla("btnStok");
        auto* grid = w.w<QTableView>("grdBugunView");
        QVERIFY(grid->model()->rowCount() > 0);
        // The quantity that came in is the salesmen's; the best sellers follow the account's right.
        QVERIFY(grid->isColumnHidden(4));
        auto* pgcStok = w.w<QTabWidget>("pgcStok");
        QVERIFY(!pgcStok->isTabVisible(pgcStok->indexOf(w.w<QWidget>("tabEnCokSatan"))));
        QVERIFY(pgcStok->isTabVisible(pgcStok->indexOf(w.w<QWidget>("tabAlinanUrunler"))));
        auto* s = qobject_cast<UrunListesiSayfasi*>(grid->parentWidget());
        const QString kod = s->model()->metin(0, QStringLiteral("stok_kodu"));
        w.db().exec(QStringLiteral("UPDATE TB_STOKSABIT SET BR1_PAYDA = 1, BR2_PAYDA = 1, UYARI = '' WHERE STOK_KODU = :S"),
                    {{QStringLiteral("S"), kod}});
        w.db().exec(QStringLiteral("DELETE FROM tb_sepet"));
        w.ui.dialogs.push_back([](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("numMiktar"))->setText(QStringLiteral("2"));
            d.findChild<QPushButton*>(QStringLiteral("btnSepeteEkle"))->click();
            return d.result();
        });
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(w.db().query(QStringLiteral("SELECT miktar FROM tb_sepet WHERE stok_kodu = :S"), {{QStringLiteral("S"), kod}})
                     .first().number(0),
                 2.0);

        // The arrivals of a range wider than ten days are refused and leave the list as it was.
        const int satir = grid->model()->rowCount();
        auto* sayfa = w.w<QWidget>("tabBugunGirenler");
        sayfa->findChild<QDateEdit*>(QStringLiteral("dtBaslangic"))->setDate(QDate::currentDate().addDays(-11));
        sayfa->findChild<QPushButton*>(QStringLiteral("btnGetir"))->click();
        QCOMPARE(w.ui.lastMessage(), QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."));
        QCOMPARE(grid->model()->rowCount(), satir);

        auto* alinan = w.w<QTableView>("cxGridDBTableView8");
        w.w<QTabWidget>("pgcStok")->setCurrentWidget(alinan->parentWidget());
        w.w<QWidget>("tabAlinanUrunler")->findChild<QPushButton*>(QStringLiteral("btnGetir"))->click();
        QVERIFY(alinan->model()->rowCount() > 0);
        bool acildi = false;
        w.ui.dialogs.push_back([&acildi](QDialog&) {
            acildi = true;
            return int(QDialog::Rejected);
        });
        alinan->setCurrentIndex(alinan->model()->index(0, 2));
        QTest::keyClick(alinan, Qt::Key_Return);
        QVERIFY(!acildi);
        w.ui.dialogs.clear();
        QCOMPARE(w.db().query(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")).first().integer(0), qint64(1));
    }
};

QTEST_MAIN(TestUrunListeleri)
#include "tst_urunlisteleri.moc"
