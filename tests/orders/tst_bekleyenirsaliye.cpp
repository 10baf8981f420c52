// The salesman's waiting waybills: the sales waybills of his customers not yet invoiced, read
// when the tab comes forward and again with "Yenile", with their count and sum; a double click
// opens the waybill in the invoice detail window. Without a salesman code every customer's
// waybills are listed.

#include "companydb/generator.h"
#include "core/session/programuser.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/testdatabase.h"
#include "orders/bekleyenirsaliye.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace companydb;
using Kim = GirisliProgram::Kim;

namespace {

// A sales waybill header of an account (no lines).
void irsaliyeEkle(Database& db, const QString& no, const QString& cari, const QString& faturalandi, double toplam) {
    db.exec("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, BRUTTUTAR, KDV, GENELTOPLAM, FATURALANDI)"
            " VALUES (0, '3', :NO, :CARI, '2026-01-05 00:00:00', :T, :K, :T, :F)",
            {{"NO", no}, {"CARI", cari}, {"T", toplam}, {"K", toplam / 6}, {"F", faturalandi}});
}

QString baskaSatici(Database& db) {
    return db
        .query("SELECT CARI_KOD FROM TB_CARISABIT WHERE IFNULL(PLASIYER_KODU, '') NOT IN ('', :P) ORDER BY CARI_KOD LIMIT 1",
               {{"P", kDemoSalesmanCode.toString()}})
        .first()
        .text(0);
}

int satir(ResultSetModel* m, const QString& no) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->metin(r, "FATIRS_NO") == no) return r;
    return -1;
}

void sekmeyiAc(GirisliProgram& w) {
    w.tikla("btnPlasiyer");
    w.w<QTabWidget>("pgcPlasiyer")->setCurrentWidget(w.ana().bekleyenIrsaliyeSayfasi());
}

} // namespace

class TestBekleyenIrsaliye : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The salesman sees his customers' open waybills only; an invoiced one and another
    // salesman's stay out; "Yenile" reads the list again.
    void salesmanSeesHisOpenWaybills() {
        GirisliProgram w(Kim::Plasiyer, QString(), [](Database& db) {
            irsaliyeEkle(db, "ITEST000000001", kDemoCustomerCode.toString(), "H", 1234.5);
            irsaliyeEkle(db, "ITEST000000002", kDemoCustomerCode.toString(), "E", 99);
            irsaliyeEkle(db, "ITEST000000003", baskaSatici(db), "H", 77);
        });
        BekleyenIrsaliyeSayfasi* sayfa = w.ana().bekleyenIrsaliyeSayfasi();
        ResultSetModel* m = sayfa->model();
        QCOMPARE(m->rowCount(), 0); // nothing read before the tab is shown
        sekmeyiAc(w);
        QVERIFY(m->rowCount() >= 2); // the demo customer's own waybill and the one added
        const int r = satir(m, "ITEST000000001");
        QVERIFY(r >= 0);
        QCOMPARE(
            m->metin(r, "CARI_ISIM"),
            w.db().query("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = :K", {{"K", kDemoCustomerCode.toString()}}).first().text(0));
        QCOMPARE(m->sayi(r, "GENELTOPLAM"), 1234.5);
        QCOMPARE(m->sayi(r, "ARATOPLAM"), 1234.5 - 1234.5 / 6);
        QCOMPARE(satir(m, "ITEST000000002"), -1);
        QCOMPARE(satir(m, "ITEST000000003"), -1);
        double toplam = 0;
        for (int i = 0; i < m->rowCount(); ++i) {
            QCOMPARE(m->metin(i, "PLASIYER_KODU"), kDemoSalesmanCode.toString());
            toplam += m->sayi(i, "GENELTOPLAM");
        }
        QCOMPARE(sayfa->altBilgi()->deger("grdPlasiyerIrsaliyeViewFATIRS_NO"), double(m->rowCount()));
        QCOMPARE(sayfa->altBilgi()->deger("grdPlasiyerIrsaliyeViewGENELTOPLAM"), toplam);
        QCOMPARE(m->headerData(m->kolon("grdPlasiyerIrsaliyeViewGENELTOPLAM"), Qt::Horizontal).toString(), QString("Genel Toplam"));

        // Invoiced meanwhile: "Yenile" leaves it out.
        const int once = m->rowCount();
        w.db().exec("UPDATE TBLFATUIRS SET FATURALANDI = 'E' WHERE FATIRS_NO = 'ITEST000000001'");
        w.tikla("btnPlasiyerIrsaliye");
        QCOMPARE(m->rowCount(), once - 1);
        QCOMPARE(satir(m, "ITEST000000001"), -1);
    }

    // A double click opens the waybill with its lines in the invoice detail window.
    void doubleClickOpensTheWaybill() {
        GirisliProgram w(Kim::Plasiyer);
        sekmeyiAc(w);
        BekleyenIrsaliyeSayfasi* sayfa = w.ana().bekleyenIrsaliyeSayfasi();
        ResultSetModel* m = sayfa->model();
        int r = -1;
        for (int i = 0; i < m->rowCount() && r < 0; ++i)
            if (m->metin(i, "CARI_KODU") == kDemoCustomerCode.toString()) r = i;
        QVERIFY2(r >= 0, "the demo customer has a waybill waiting");
        QString baslik, no, cari, isim;
        int satirlar = -1;
        w.ui.dialogs.push_back([&](QDialog& d) {
            baslik = d.windowTitle();
            d.show(); // the window reads the document when it shows
            no = d.findChild<QLineEdit*>("edtBelgeNo")->text();
            cari = d.findChild<QLineEdit*>("edtCariKod")->text();
            isim = d.findChild<QLineEdit*>("cxDBTextEdit4")->text();
            satirlar = d.findChild<QTableView*>("grdFaturaDetayView")->model()->rowCount();
            return int(QDialog::Accepted);
        });
        QTableView* g = sayfa->grid();
        g->scrollTo(m->index(r, 0));
        const QRect hucre = g->visualRect(m->index(r, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
        QCOMPARE(baslik, QString("Fatura Detay"));
        QCOMPARE(no, m->metin(r, "FATIRS_NO"));
        QCOMPARE(cari, kDemoCustomerCode.toString());
        QCOMPARE(isim, m->metin(r, "CARI_ISIM"));
        QVERIFY(!isim.isEmpty());
        QCOMPARE(satirlar, m->sayi(r, "KALEM_ADEDI"));
        QVERIFY(satirlar > 0);
    }

    // Without a salesman code the parameter stays null and every customer's waybills come.
    void salesmanCodeFiltersTheList_data() {
        QTest::addColumn<QString>("kod");
        QTest::newRow("salesman") << kDemoSalesmanCode.toString();
        QTest::newRow("no salesman code") << QString();
    }
    void salesmanCodeFiltersTheList() {
        QFETCH(QString, kod);
        TestDatabase t;
        const QString baska = baskaSatici(t.db());
        irsaliyeEkle(t.db(), "ITEST000000003", baska, "H", 77);
        TProgramUser u;
        u.CariPlasiyerKodu = kod;
        TBekleyenIrsaliye irsaliye(t.db(), u);
        const ResultSet rs = irsaliye.Liste();
        const qint64 hepsi = t->query("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND FATURALANDI = 'H'").first().integer(0);
        bool baskasininki = false;
        QString onceki;
        for (const Row r : rs) {
            baskasininki = baskasininki || r.text("FATIRS_NO") == "ITEST000000003";
            if (!kod.isEmpty()) QCOMPARE(r.text("PLASIYER_KODU"), kod);
            // The oldest first.
            QVERIFY(onceki <= r.text("TARIH"));
            onceki = r.text("TARIH");
        }
        QCOMPARE(baskasininki, kod.isEmpty());
        if (kod.isEmpty()) QCOMPARE(qint64(rs.rowCount()), hepsi);
        else QVERIFY(rs.rowCount() > 0 && rs.rowCount() < hepsi);
    }
};

QTEST_MAIN(TestBekleyenIrsaliye)
#include "tst_bekleyenirsaliye.moc"
