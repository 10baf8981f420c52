// The catalogue's reference pages through the real program: the OEM numbers of the search row
// in focus, the supplier list filling the search filter (and searching however it closes), the
// catalogue links and the OEM prices.

#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/katalogsayfalari.h"
#include "fixtures/girisliprogram.h"
#include "ui/grid/resultsetmodel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using Kim = GirisliProgram::Kim;

namespace {

// Runs the query and returns the first column of its first row as an integer; the tests use it for
// COUNT queries whose result they compare with a page model's row count.
qint64 sayi(Database& db, const QString& sql, const Params& p = {}) { return db.query(sql, p).first().integer(0); }

} // namespace

// Each slot builds its own GirisliProgram, so no window, setting or row left by one test reaches
// the next.
class TestKatalogSayfalari : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oemNumbersOfTheSearchRow() {
        GirisliProgram w;
        // Grouping by code and ordering by the count descending picks the product with the most
        // OEM numbers, so the list counted later is as long as the data allows.
        const QString kod = w.db().query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKOEM GROUP BY STOK_KODU ORDER BY COUNT(*) DESC LIMIT 1"))
                                .first().text(0);
        QTabWidget* sekmeler = w.ana().aramaSayfasi()->sekmeler();
        // The OEM page is one tab of the search page's tab widget; the test expects its panels to
        // follow the search grid's current row when the page is made current.
        auto* oem = w.w<OemNumaralariSayfasi>("tabOemNumaralari");
        auto* kodPaneli = oem->findChild<QLabel*>(QStringLiteral("pnlStokKodu"));
        // No result yet: empty panels.
        sekmeler->setCurrentWidget(oem);
        QCOMPARE(kodPaneli->text(), QString());

        // Index 0 is the tab holding the result grid, which has to be current for the quick search
        // and the row focus below.
        sekmeler->setCurrentIndex(0);
        w.w<QLineEdit>("edtHizliArama")->setText(kod);
        w.tikla("btnBul");
        QTableView* grid = w.ana().aramaSayfasi()->grid();
        // The search can return other products as well, so the loop walks the result until the row
        // whose code matches exactly.
        int r = 0;
        while (w.ana().aramaSayfasi()->model()->metin(r, QStringLiteral("stok_kodu")) != kod) ++r;
        grid->setCurrentIndex(grid->model()->index(r, 1));
        sekmeler->setCurrentWidget(oem);
        QCOMPARE(kodPaneli->text(), kod);
        QCOMPARE(oem->findChild<QLabel*>(QStringLiteral("pnlStokAdi"))->text(),
                 w.db().query(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_KODU = :S"), {{QStringLiteral("S"), kod}}).first().text(0));
        const qint64 adet = sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM TB_STOKOEM WHERE STOK_KODU = :S"), {{QStringLiteral("S"), kod}});
        QVERIFY(adet > 0);
        // The OEM list must hold exactly one row per TB_STOKOEM row of the code.
        QCOMPARE(qint64(oem->model()->rowCount()), adet);

        // The result cleared: the panels empty, the OEM list stays.
        sekmeler->setCurrentIndex(0);
        // Clearing the result empties the code and name panels, while the OEM list already read
        // keeps its rows, as the counts after it check.
        w.ana().aramaSayfasi()->temizle();
        sekmeler->setCurrentWidget(oem);
        QCOMPARE(kodPaneli->text(), QString());
        QCOMPARE(qint64(oem->model()->rowCount()), adet);
    }

    // A click on "Tedarikçi" lists every supplier once; typing moves to the first one starting
    // with it and a click chooses it and searches. Leaving the list with a supplier already in
    // the filter searches too.
    void supplierListFillsTheFilter() {
        GirisliProgram w;
        AramaSayfasi* arama = w.ana().aramaSayfasi();
        auto* marka = w.w<QComboBox>("cmbMarka");
        auto* etiket = w.w<QLabel>("lblTedarikci");
        QCOMPARE(etiket->toolTip(), QStringLiteral("Tüm Liste için Tıklayınız"));
        // Only distinct, non-empty brands of VW_LISTE are counted, so a brand listed twice or a
        // blank one makes the dialog handler refuse.
        const qint64 markalar = sayi(w.db(), QStringLiteral("SELECT COUNT(DISTINCT MARKA) FROM VW_LISTE WHERE IFNULL(MARKA,'') <> ''"));
        QString secilen;
        // The handler runs in place of the supplier dialog's event loop; returning Rejected when
        // the window is not the expected one leaves secilen empty, and the checks after the click
        // fail.
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto* t = qobject_cast<TfrmTedarikci*>(&d);
            if (!t || d.windowTitle() != QStringLiteral("Tedarikçi Listesi") || t->kartlar()->count() != markalar) return int(QDialog::Rejected);
            d.show();
            // The last supplier whose name starts with two plain letters (typed as keys).
            QString son;
            // A name starting with two letters A to Z is wanted because keyClicks types the
            // lowercased pair as keys, and a Turkish letter falls outside that range.
            for (int i = 0; i < t->kartlar()->count(); ++i) {
                const QString ad = t->kartlar()->item(i)->text();
                if (ad.size() >= 2 && ad[0].toLatin1() >= 'A' && ad[0].toLatin1() <= 'Z' && ad[1].toLatin1() >= 'A' && ad[1].toLatin1() <= 'Z')
                    son = ad;
            }
            if (son.isEmpty()) return int(QDialog::Rejected);
            QTest::keyClicks(t->kartlar(), son.left(2).toLower());
            if (!t->kartlar()->currentItem()->text().startsWith(son.left(2), Qt::CaseInsensitive)) return int(QDialog::Rejected);
            QListWidgetItem* item = t->kartlar()->currentItem();
            secilen = item->text();
            const QRect r = t->kartlar()->visualItemRect(item);
            // Clicking the found item chooses it and closes the dialog, so the dialog's own result
            // is what gets returned.
            QTest::mouseClick(t->kartlar()->viewport(), Qt::LeftButton, {}, r.center());
            return d.result();
        });
        QTest::mouseClick(etiket, Qt::LeftButton);
        QVERIFY(!secilen.isEmpty());
        QCOMPARE(marka->currentText(), secilen);
        QVERIFY(arama->model()->rowCount() > 0);
        for (int r = 0; r < arama->model()->rowCount(); ++r)
            QCOMPARE(arama->model()->metin(r, QStringLiteral("MARKA")), secilen);

        // Cancelled with the supplier still set: the search runs again.
        arama->model()->temizle();
        // The model is cleared first, so rows seen after the cancel can only come from the search
        // run again with the supplier still in cmbMarka.
        w.ui.dialogs.push_back([](QDialog& d) {
            d.findChild<QPushButton*>(QStringLiteral("btnIptal"))->click();
            return d.result();
        });
        QTest::mouseClick(etiket, Qt::LeftButton);
        QVERIFY(arama->model()->rowCount() > 0);
    }

    void catalogueAndOemPricePages() {
        GirisliProgram w;
        w.tikla("btnKatalog");
        QCOMPARE(w.ana().aktifSayfa(), QStringLiteral("tabKatalog"));
        auto* kataloglar = w.w<KataloglarSayfasi>("pnlKatalog");
        QCOMPARE(qint64(kataloglar->model()->rowCount()), sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM TB_KATALOG")));
        QCOMPARE(kataloglar->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Katalog Adresleri"));

        w.tikla("btnOemFiyatlar");
        QCOMPARE(w.ana().aktifSayfa(), QStringLiteral("TabOemFiyatlar"));
        auto* oem = w.w<OemFiyatlarSayfasi>("pnlOemFiyatlar");
        QCOMPARE(qint64(oem->model()->rowCount()), sayi(w.db(), QStringLiteral("SELECT COUNT(*) FROM TB_OEMFIYAT")));
    }

    void oemPriceSiteWithTheSetting() {
        // With WEBOEM set to 1, the OEM prices button opens the web page tab rather than the table
        // page that catalogueAndOemPricePages checks.
        GirisliProgram w(Kim::Musteri, QStringLiteral("WEBOEM = 1"));
        w.tikla("btnOemFiyatlar");
        QCOMPARE(w.ana().aktifSayfa(), QStringLiteral("tabOemWeb"));
    }
};

QTEST_MAIN(TestKatalogSayfalari)
#include "tst_katalogsayfalari.moc"
