// Stock movements: the movements of a product in one ERP year with their running balance, the
// account's movements limited to the accounts of its group, the previous code, the salesman
// filter and the detail window; and through the real program, a salesman and a customer
// opening a product's movements from the search grid.

#include "catalogue/aramamodeli.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/hareket.h"
#include "catalogue/hareketpencereleri.h"
#include "companydb/generator.h"
#include "core/properties.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "fixtures/testoturum.h"
#include "ui/grid/gridaltbilgi.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace companydb;

namespace {

double sayi(Database& db, const QString& sql, const Params& p = {}) { return db.query(sql, p).first().number(0); }

// The product with the most movements this year, and the ERP company of this year.
struct EnCokHareket {
    QString kod;
    QString sirket;
    int yil = 0;
    int adet = 0;
};

EnCokHareket enCokHareket(Database& db) {
    EnCokHareket e;
    const Row y = db.query("SELECT YIL, SIRKET FROM TB_STOKTABLO ORDER BY YIL DESC").first();
    e.yil = int(y.integer("YIL"));
    e.sirket = y.text("SIRKET");
    const Row r = db.query("SELECT STOK_KODU, COUNT(*) FROM TBLSTHAR WHERE STHAR_TARIH >= :B AND STHAR_TARIH < :S "
                           "GROUP BY STOK_KODU ORDER BY 2 DESC, 1 LIMIT 1",
                           {{"B", QString("%1-01-01").arg(e.yil)}, {"S", QString("%1-01-01").arg(e.yil + 1)}})
                      .first();
    e.kod = r.text(0);
    e.adet = int(r.integer(1));
    return e;
}

// A product of the demo customer's movements this year.
QString musteriUrunu(Database& db, int yil) {
    return db
        .query("SELECT STOK_KODU FROM TBLSTHAR WHERE STHAR_ACIKLAMA = :C AND STHAR_TARIH >= :B GROUP BY STOK_KODU "
               "ORDER BY COUNT(*) DESC, 1 LIMIT 1",
               {{"C", kDemoCustomerCode.toString()}, {"B", QString("%1-01-01").arg(yil)}})
        .first()
        .text(0);
}

int satir(GridModeli* m, const QString& alan, const QString& deger) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->metin(r, alan).compare(deger, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

} // namespace

class TestHareket : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void statements() {
        QCOMPARE(TStokHareket::TumHareketMetni(), "EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU");
        QCOMPARE(TStokHareket::CariHareketMetni(), "EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU");
    }

    // The year box: newest first, each year carrying its ERP company.
    void yearsNewestFirst() {
        TestDatabase t;
        const TProgramUser u = DemoMusteriOturumu();
        TProperties p;
        TStokHareket h(t.db(), u, p, TStokHareket::Tur::Tum);
        const QList<HareketYili> yillar = h.Yillar();
        QVERIFY(yillar.size() >= 2);
        QVERIFY(yillar[0].yil.toInt() > yillar[1].yil.toInt());
        QCOMPARE(yillar[0].sirket, QString("MERIVAN%1").arg(yillar[0].yil));
    }

    // Every movement of the year, oldest first; in and out quantities by STHAR_GCKOD; the
    // running balance carries the years before over and ends at the balance of all movements.
    void allMovementsOfTheYear() {
        TestDatabase t;
        const EnCokHareket e = enCokHareket(t.db());
        QVERIFY(e.adet > 3);
        const TProgramUser u = DemoMusteriOturumu(); // no salesman filter
        TProperties p;
        TStokHareket h(t.db(), u, p, TStokHareket::Tur::Tum);
        h.setUrun(e.kod, "X");
        const ResultSet rs = h.Hareketler(e.sirket);
        QCOMPARE(rs.rowCount(), e.adet);
        QString onceki;
        for (const Row r : rs) {
            QVERIFY(r.text("STHAR_TARIH") >= onceki);
            onceki = r.text("STHAR_TARIH");
            const bool giris = r.text("STHAR_GCKOD") == "G";
            QCOMPARE(r.number("CLC_GIRIS_MIK"), giris ? r.number("STHAR_GCMIK") : 0.0);
            QCOMPARE(r.number("CLC_CIKIS_MIK"), giris ? 0.0 : r.number("STHAR_GCMIK"));
        }
        const Params kod{{"K", e.kod}, {"S", QString("%1-01-01").arg(e.yil + 1)}};
        const double hepsi = sayi(t.db(),
                                  "SELECT SUM(CASE STHAR_GCKOD WHEN 'G' THEN STHAR_GCMIK ELSE -STHAR_GCMIK END) FROM TBLSTHAR "
                                  "WHERE STOK_KODU = :K AND STHAR_TARIH < :S",
                                  kod);
        QCOMPARE(rs.row(rs.rowCount() - 1).number("YBAKIYE"), hepsi);
        const HareketToplamlari top = TStokHareket::Toplamlar(rs);
        QCOMPARE(top.bakiye, top.giris - top.cikis);
        // A year without movements of the product lists nothing.
        QCOMPARE(h.Hareketler("MERIVAN1999").rowCount(), 0);
    }

    // With the salesman filter, movements of other salesmen's customers are left out; the
    // purchases stay, and the running balance still counts every movement.
    void salesmanFilter() {
        TestDatabase t;
        const EnCokHareket e = enCokHareket(t.db());
        TProperties p;
        TProgramUser u = DemoPlasiyerOturumu();
        u.CariPlasiyerKodu = kDemoSalesmanCode.toString();
        TStokHareket h(t.db(), u, p, TStokHareket::Tur::Tum);
        h.setUrun(e.kod, "X");
        const ResultSet filtreli = h.Hareketler(e.sirket);
        u.CariPlasiyerKodu.clear();
        const ResultSet hepsi = h.Hareketler(e.sirket);
        QVERIFY(filtreli.rowCount() < hepsi.rowCount());
        QHash<QString, double> ybakiye;
        for (const Row r : hepsi) ybakiye.insert(r.text("INCKEYNO"), r.number("YBAKIYE"));
        for (const Row r : filtreli) {
            const ResultSet c = t->query("SELECT PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD = :C",
                                         {{"C", r.text("STHAR_ACIKLAMA")}});
            if (!c.empty()) QCOMPARE(c.first().text(0), kDemoSalesmanCode.toString());
            QCOMPARE(r.number("YBAKIYE"), ybakiye.value(r.text("INCKEYNO")));
        }
    }

    // The account box holds the accounts of the user's group, or only his own when the group
    // gives none; any other account is never asked for.
    void accountBoxIsTheGroup_data() {
        QTest::addColumn<bool>("grup");
        QTest::newRow("group of two") << true;
        QTest::newRow("no group") << false;
    }
    void accountBoxIsTheGroup() {
        QFETCH(bool, grup);
        TestDatabase t;
        TProperties p;
        TProgramUser u = DemoMusteriOturumu();
        u.AyniCari = grup ? t->query("SELECT AYNICARI FROM TB_CARISABIT WHERE CARI_KOD = :C", {{"C", u.CariKodu}}).first().text(0)
                          : QString();
        QVERIFY(!grup || !u.AyniCari.isEmpty());
        TStokHareket h(t.db(), u, p, TStokHareket::Tur::Cari);
        const QStringList cariler = h.Cariler();
        QCOMPARE(cariler.first(), u.CariKodu);
        QCOMPARE(cariler.contains(kLinkedCustomerCode.toString()), grup);
        if (!grup) QCOMPARE(cariler.size(), 1);

        const int yil = h.Yillar().first().yil.toInt();
        const QString kod = musteriUrunu(t.db(), yil);
        h.setUrun(kod, "X");
        const QString sirket = h.Yillar().first().sirket;
        const ResultSet rs = h.Hareketler(sirket, u.CariKodu);
        QVERIFY(rs.rowCount() > 0);
        for (const Row r : rs) QCOMPARE(r.text("STHAR_ACIKLAMA"), u.CariKodu);
        const HareketToplamlari top = TStokHareket::Toplamlar(rs);
        QVERIFY(top.tutar >= top.iskontoluTutar);
        QVERIFY(top.kdvTutar > 0);
        // Another account's movements are not read, whatever the box is made to say.
        const QString baska = t->query("SELECT STHAR_ACIKLAMA FROM TBLSTHAR WHERE STOK_KODU = :K AND STHAR_ACIKLAMA LIKE '120.%' "
                                       "AND STHAR_ACIKLAMA NOT IN (:A, :B) LIMIT 1",
                                       {{"K", kod}, {"A", u.CariKodu}, {"B", kLinkedCustomerCode.toString()}})
                                  .first()
                                  .text(0);
        QCOMPARE(h.Hareketler(sirket, baska).rowCount(), 0);
    }

    // "Önceki kodu ile sorgula": nothing without a previous code; pressed twice it returns to
    // the current code. The previous code has its own movements.
    void previousCode() {
        TestDatabase t;
        TProperties p;
        const TProgramUser u = DemoMusteriOturumu();
        const Row r = t->query("SELECT STOK_KODU, ONCEKI_KOD FROM TB_STOKSABIT WHERE IFNULL(ONCEKI_KOD, '') <> '' "
                               "AND ONCEKI_KOD IN (SELECT STOK_KODU FROM TBLSTHAR) ORDER BY STOK_KODU LIMIT 1")
                          .first();
        TStokHareket h(t.db(), u, p, TStokHareket::Tur::Tum);
        h.setUrun(r.text(0), "X");
        QCOMPARE(h.OncekiKoduOku(), r.text(1));
        QVERIFY(h.gercekKod());
        QVERIFY(h.OncekiKodDegistir());
        QCOMPARE(h.kullanilanKod(), r.text(1));
        const QString gecenYil = h.Yillar().value(1).sirket;
        const ResultSet eski = h.Hareketler(gecenYil);
        QVERIFY(eski.rowCount() >= 2);
        for (const Row m : eski) QCOMPARE(m.text("STOK_KODU"), r.text(1));
        QVERIFY(h.OncekiKodDegistir());
        QVERIFY(h.gercekKod());
        QCOMPARE(h.kullanilanKod(), r.text(0));

        const QString yok = t->query("SELECT STOK_KODU FROM TB_STOKSABIT WHERE IFNULL(ONCEKI_KOD, '') = '' LIMIT 1").first().text(0);
        h.setUrun(yok, "Y");
        QCOMPARE(h.OncekiKoduOku(), QString());
        QVERIFY(!h.OncekiKodDegistir());
        QVERIFY(h.gercekKod());
    }

    // Only a salesman opens a movement's detail, and only on an open list with rows.
    void detailOnlyForSalesman_data() {
        QTest::addColumn<bool>("plasiyer");
        QTest::addColumn<bool>("acik");
        QTest::addColumn<int>("satir");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("salesman, rows") << true << true << 3 << true;
        QTest::newRow("salesman, no rows") << true << true << 0 << false;
        QTest::newRow("salesman, closed") << true << false << 0 << false;
        QTest::newRow("customer, rows") << false << true << 3 << false;
    }
    void detailOnlyForSalesman() {
        QFETCH(bool, plasiyer);
        QFETCH(bool, acik);
        QFETCH(int, satir);
        QFETCH(bool, acilir);
        TestDatabase t;
        TProperties p;
        const TProgramUser u = plasiyer ? DemoPlasiyerOturumu() : DemoMusteriOturumu();
        QCOMPARE(TStokHareket(t.db(), u, p, TStokHareket::Tur::Tum).detayAcilir(acik, satir), acilir);
    }

    // The Kelbrin edition hides the VAT and currency price columns of the account window.
    void kelbrinHidesPriceColumns() {
        TestDatabase t;
        TProperties p;
        p.FCompanyBr = "Kelbrin";
        const TProgramUser u = DemoMusteriOturumu();
        ScriptedUi ui;
        TfrmStokHareket w(t.db(), u, p, ui);
        for (const char* alan : {"KDVLI", "STHAR_DOVTIP", "STHAR_DOVFIAT"})
            QVERIFY(w.grid()->isColumnHidden(w.model()->kolon(alan)));
        QVERIFY(!w.grid()->isColumnHidden(w.model()->kolon("STHAR_NF")));
    }

    // ---- through the real program ----

    // A salesman: "Stok Hareket" of the focused product, its rows coloured by direction, the
    // footer sums, the previous code, and the detail window of a movement.
    void salesmanOpensAllMovements() {
        GirisliProgram w(GirisliProgram::Kim::Plasiyer);
        const EnCokHareket e = enCokHareket(w.db());
        AramaSayfasi* s = w.ana().aramaSayfasi();
        w.w<QLineEdit>("edtHizliArama")->setText(e.kod);
        w.tikla("btnBul");
        const int r = satir(s->model(), "STOK_KODU", e.kod);
        QVERIFY(r >= 0);
        s->grid()->setCurrentIndex(s->model()->index(r, 0));
        int satirlar = -1;
        QString detayFis, ilkFis, yil, kullanilan;
        double giris = -1, toplamGiris = 0;
        bool renkli = false, detayAcildi = false;
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto& f = dynamic_cast<TfrmTumStokHareket&>(d);
            QAbstractItemModelTester tester(f.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            satirlar = f.model()->rowCount();
            yil = f.findChild<QComboBox*>("cmbYil")->currentText();
            giris = f.altBilgi()->deger("CLC_GIRIS_MIK");
            for (int i = 0; i < satirlar; ++i) toplamGiris += f.model()->sayi(i, "CLC_GIRIS_MIK");
            const QModelIndex ilk = f.model()->index(0, 0);
            const QColor zemin = ilk.data(Qt::BackgroundRole).value<QColor>();
            renkli = zemin
                == (f.model()->metin(0, "STHAR_GCKOD") == "G" ? StokHareketModeli::StyleStokGiris : StokHareketModeli::StyleStokCikis);
            ilkFis = f.model()->metin(0, "FISNO");
            w.ui.dialogs.push_front([&](QDialog& dd) {
                auto& detay = dynamic_cast<TFrmStokHareketDetay&>(dd);
                detayAcildi = dd.windowTitle() == "Stok Hareket Detay";
                detayFis = detay.alanMetni("FISNO");
                return 0;
            });
            f.grid()->setCurrentIndex(ilk);
            Q_EMIT f.grid()->doubleClicked(ilk);
            kullanilan = f.findChild<QLineEdit*>("edtStokKodu")->property("kullaniliyor").toBool() ? "kod" : "onceki";
            return 0;
        });
        s->findChild<QAction*>("mmStokHareket")->trigger();
        // The salesman sees the purchases and his own customers' movements.
        const int beklenen = int(sayi(w.db(),
                                      "SELECT COUNT(*) FROM TBLSTHAR h LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = h.STHAR_ACIKLAMA "
                                      "WHERE h.STOK_KODU = :K AND h.STHAR_TARIH >= :B AND (c.CARI_KOD IS NULL OR c.PLASIYER_KODU = :P)",
                                      {{"K", e.kod}, {"B", QString("%1-01-01").arg(e.yil)}, {"P", w.user().CariPlasiyerKodu}}));
        QVERIFY(!w.user().CariPlasiyerKodu.isEmpty());
        QVERIFY(beklenen > 0);
        QCOMPARE(satirlar, beklenen);
        QCOMPARE(yil, QString::number(e.yil));
        QCOMPARE(giris, toplamGiris);
        QVERIFY(renkli);
        QVERIFY(detayAcildi);
        QCOMPARE(detayFis, ilkFis);
        QCOMPARE(kullanilan, QString("kod"));
    }

    // A customer: "Cari Bazda Stok Hareket" shows his own account's movements; a double-click
    // on a movement opens nothing.
    void customerOpensAccountMovements() {
        GirisliProgram w(GirisliProgram::Kim::Musteri);
        const int yil = w.db().query("SELECT MAX(YIL) FROM TB_STOKTABLO").first().integer(0);
        const QString kod = musteriUrunu(w.db(), yil);
        AramaSayfasi* s = w.ana().aramaSayfasi();
        w.w<QLineEdit>("edtHizliArama")->setText(kod);
        w.tikla("btnBul");
        const int r = satir(s->model(), "STOK_KODU", kod);
        QVERIFY(r >= 0);
        s->grid()->setCurrentIndex(s->model()->index(r, 0));
        QStringList cariler;
        int satirlar = 0;
        bool hepsiKendi = true, dahaFazla = false;
        bool duzenlenebilir = true;
        w.ui.dialogs.push_back([&](QDialog& d) {
            auto& f = dynamic_cast<TfrmStokHareket&>(d);
            auto* cmb = f.findChild<QComboBox*>("cmbCariKodu");
            duzenlenebilir = cmb->isEditable();
            for (int i = 0; i < cmb->count(); ++i) cariler << cmb->itemText(i);
            satirlar = f.model()->rowCount();
            for (int i = 0; i < satirlar; ++i)
                hepsiKendi = hepsiKendi && f.model()->metin(i, "STHAR_ACIKLAMA") == kDemoCustomerCode;
            // A double-click: no detail for a customer (the next dialog would be taken).
            w.ui.dialogs.push_front([&](QDialog&) {
                dahaFazla = true;
                return 0;
            });
            Q_EMIT f.grid()->doubleClicked(f.model()->index(0, 0));
            if (!dahaFazla) w.ui.dialogs.pop_front();
            return 0;
        });
        s->findChild<QAction*>("mnItemArama_StokHareket")->trigger();
        QCOMPARE(cariler.value(0), kDemoCustomerCode.toString());
        QVERIFY(cariler.contains(kLinkedCustomerCode.toString()));
        QVERIFY(!duzenlenebilir);
        QVERIFY(satirlar > 0);
        QVERIFY(hepsiKendi);
        QVERIFY(!dahaFazla);
    }

    // Without a search result the menu items do nothing.
    void nothingWithoutResult() {
        GirisliProgram w(GirisliProgram::Kim::Plasiyer);
        int acilan = 0;
        w.ui.dialogs.push_back([&](QDialog&) {
            ++acilan;
            return 0;
        });
        w.ana().aramaSayfasi()->findChild<QAction*>("mmStokHareket")->trigger();
        w.ana().aramaSayfasi()->findChild<QAction*>("mnItemArama_StokHareket")->trigger();
        QCOMPARE(acilan, 0);
        w.ui.dialogs.clear();
    }
};

QTEST_MAIN(TestHareket)
#include "tst_hareket.moc"
