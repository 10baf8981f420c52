// The picture window: one tab per stored picture in their order, an empty tab for a format it
// does not read, a click switching between fitted and natural size, and stepping through the
// list it was opened from (from a product list of the real program), staying put at both ends.

#include "catalogue/resim.h"
#include "catalogue/urunlisteleri.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/testdatabase.h"
#include "ui/grid/resultsetmodel.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

QByteArray resim(const char* bicim, QColor renk, QSize boy = QSize(900, 700)) {
    QImage img(boy, QImage::Format_RGB32);
    img.fill(renk);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, bicim);
    return out;
}

} // namespace

class TestResim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabsPerPicture() {
        TestDatabase t;
        const QString kod = t->query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 1")).first().text(0);
        t->exec(QStringLiteral("DELETE FROM TB_STOKRESIM WHERE STOK_KODU = :S"), {{QStringLiteral("S"), kod}});
        const QList<std::pair<QString, QByteArray>> dosyalar = {{QStringLiteral("a_1.jpg"), resim("JPG", Qt::red)},
                                                               {QStringLiteral("a_2.png"), resim("PNG", Qt::green, QSize(40, 30))},
                                                               {QStringLiteral("a_3.jpeg"), resim("JPG", Qt::blue)}};
        int sira = 0;
        for (const auto& [ad, veri] : dosyalar) {
            t->exec(QStringLiteral("INSERT INTO TB_RESIMDOSYA (DOSYA_ID, BILGI) VALUES (:I, :B)"),
                    {{QStringLiteral("I"), 900000 + sira}, {QStringLiteral("B"), veri}});
            t->exec(QStringLiteral("INSERT INTO TB_STOKRESIM (STOK_KODU, SIRA, DOSYAADI, DOSYA_ID) VALUES (:S, :N, :D, :I)"),
                    {{QStringLiteral("S"), kod}, {QStringLiteral("N"), sira + 1}, {QStringLiteral("D"), ad}, {QStringLiteral("I"), 900000 + sira}});
            ++sira;
        }
        TfrmResim d(t.db(), kod, QStringLiteral("Fren Balatası"));
        d.show();
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("edtKod"))->text(), kod);
        QCOMPARE(d.findChild<QLineEdit*>(QStringLiteral("edtIsim"))->text(), QStringLiteral("Fren Balatası"));
        QTabWidget* p = d.sayfalar();
        QCOMPARE(p->count(), 3);
        QCOMPARE(p->tabText(0), QStringLiteral("Resim 1"));
        QCOMPARE(p->tabText(2), QStringLiteral("Resim 3"));
        QCOMPARE(p->currentIndex(), 0);
        // Without a list there is nothing to step through.
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("btnIleri"))->isVisible());
        const auto etiket = [p](int i) { return qobject_cast<QLabel*>(static_cast<QScrollArea*>(p->widget(i))->widget()); };
        QLabel* ilk = etiket(0);
        QVERIFY(ilk);
        QCOMPARE(ilk->accessibleName(), QStringLiteral("Ürün resmi"));
        // Fitted into the window first; a click shows the natural size.
        QVERIFY(ilk->pixmap().width() < 900);
        QTest::mouseClick(ilk, Qt::LeftButton);
        QCOMPARE(ilk->pixmap().size(), QSize(900, 700));
        // A small picture is never enlarged; ".jpeg" is not a format the window reads.
        p->setCurrentIndex(1);
        QCOMPARE(etiket(1)->pixmap().size(), QSize(40, 30));
        QCOMPARE(etiket(2)->accessibleName(), QStringLiteral("Resim yok"));
        QVERIFY(etiket(2)->pixmap().isNull());
    }

    // From the stock page's arrivals: a double click on a picture cell opens the window for
    // that row; "İleri" and "Geri" step through the list and stop at its ends.
    void stepsThroughTheList() {
        GirisliProgram w;
        w.tikla("btnStok");
        auto* grid = w.w<QTableView>("grdBugunView");
        auto* s = qobject_cast<UrunListesiSayfasi*>(grid->parentWidget());
        ResultSetModel* m = s->model();
        QVERIFY(m->rowCount() >= 2);
        const int n = m->rowCount();
        QStringList kodlar;
        for (int r = 0; r < n; ++r) kodlar << m->metin(r, QStringLiteral("stok_kodu"));
        int ilkResimli = -1;
        for (int r = 0; r < n && ilkResimli < 0; ++r)
            if (m->metin(r, QStringLiteral("IMG")) == QLatin1String("1")) ilkResimli = r;
        QVERIFY(ilkResimli >= 0);
        QStringList gorulen;
        bool acildi = false;
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto* r = qobject_cast<TfrmResim*>(&d);
            if (!r) return int(QDialog::Rejected);
            acildi = true;
            d.show();
            auto* kod = d.findChild<QLineEdit*>(QStringLiteral("edtKod"));
            gorulen << kod->text();
            auto* ileri = d.findChild<QPushButton*>(QStringLiteral("btnIleri"));
            auto* geri = d.findChild<QPushButton*>(QStringLiteral("btnGeri"));
            if (!ileri->isVisible()) return int(QDialog::Rejected);
            for (int i = ilkResimli; i < n; ++i) ileri->click(); // one more than the rows left
            gorulen << kod->text() << r->sStok;
            for (int i = 0; i <= n; ++i) geri->click();
            gorulen << kod->text();
            return int(QDialog::Accepted);
        });
        const QRect hucre = grid->visualRect(grid->model()->index(ilkResimli, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, hucre.center());
        QVERIFY(acildi);
        QCOMPARE(gorulen, (QStringList{kodlar[ilkResimli], kodlar.last(), kodlar.last(), kodlar.first()}));
        QCOMPARE(grid->currentIndex().row(), 0);
    }
};

QTEST_MAIN(TestResim)
#include "tst_resim.moc"
