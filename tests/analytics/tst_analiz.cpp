// The salesman analyses: results against sums computed from the generated movements, the
// salesman filter and the pages that send nothing without a picked salesman, the premium rows
// that open the invoice detail, the detail level of a brand analysis without rows, the charts
// drawn from the grids' rows, and the main paths through the real program signed in as a
// salesman, as sales support and as a customer.

#include "analytics/analiz.h"
#include "analytics/analizsayfasi.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "finance/faturadetay.h"
#include "fixtures/girisliprogram.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "ui/grid/gridaltbilgi.h"
#include "ui/grid/resultsetmodel.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace analiz;
using Kim = GirisliProgram::Kim;

namespace {

QString yil() { return QString::number(QDate::currentDate().year()); }

// Brand -> amount of a result of brand sales.
QMap<QString, double> markalar(const ResultSet& rs) {
    QMap<QString, double> m;
    for (const Row r : rs) m[r.text("marka")] += r.number("satis_tutari");
    return m;
}

void ayniTutarlar(const QMap<QString, double>& a, const QMap<QString, double>& b) {
    QCOMPARE(a.keys(), b.keys());
    for (auto it = a.cbegin(); it != a.cend(); ++it) QVERIFY2(qAbs(it.value() - b.value(it.key())) < 0.05, qPrintable(it.key()));
}

double toplam(const QList<Dilim>& d) {
    double t = 0;
    for (const Dilim& x : d) t += x.deger;
    return t;
}

AnalizSayfasi* sayfa(GirisliProgram& p, const char* ad) { return p.w<AnalizSayfasi>(ad); }

int satirBul(ResultSetModel* m, const QString& alan, const QString& deger) {
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->metin(r, alan) == deger) return r;
    return -1;
}

void ciftTikla(QTableView* g, int satir) {
    const QModelIndex i = g->model()->index(satir, 1);
    g->scrollTo(i);
    // A double click is a press on the row followed by the double-click event.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
}

} // namespace

class TestAnaliz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A salesman's brand sales are his customers' sales invoice lines of the months, summed by
    // the brand of the product; an account's own brand sales are its lines, its products' quantities
    // add up per brand in the detail.
    void brandSalesAreTheSumOfInvoiceLines() {
        TestDatabase t;
        TProgramUser u;
        u.CariPlasiyerKodu = QStringLiteral("P01");
        u.CariKodu = companydb::kDemoCustomerCode.toString();
        TProperties p;
        ScriptedUi ui;
        TAnaliz a(t.db(), u, p, ui);
        const Secim aylar{{}, 1, 12};

        const Sonuc pls = a.Calistir(*TanimBul("tabMarkaPlasiyerAnaliz"), aylar);
        QVERIFY(pls.gonderildi);
        QVERIFY(pls.ana.rowCount() > 1);
        const ResultSet beklenen = t->query(
            "SELECT s.MARKA AS marka, SUM(h.STHAR_GCMIK * h.STHAR_NF) AS satis_tutari FROM TBLSTHAR h "
            "JOIN TB_CARISABIT c ON c.CARI_KOD = h.STHAR_ACIKLAMA JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU "
            "WHERE c.PLASIYER_KODU = 'P01' AND h.STHAR_FTIRSIP = '1' AND h.STHAR_GCKOD = 'C' AND substr(h.STHAR_TARIH, 1, 4) = :Y "
            "GROUP BY s.MARKA",
            {{"Y", yil()}});
        ayniTutarlar(markalar(pls.ana), markalar(beklenen));
        // The largest first.
        for (int r = 1; r < pls.ana.rowCount(); ++r)
            QVERIFY(pls.ana.row(r - 1).number("satis_tutari") >= pls.ana.row(r).number("satis_tutari"));

        const Sonuc cari = a.Calistir(*TanimBul("tabMarkaSatis"), aylar);
        QVERIFY(cari.ana.rowCount() > 0);
        const ResultSet kendi = t->query(
            "SELECT s.MARKA AS marka, SUM(h.STHAR_GCMIK * h.STHAR_NF) AS satis_tutari, SUM(h.STHAR_GCMIK) AS miktar FROM TBLSTHAR h "
            "JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU "
            "WHERE h.STHAR_ACIKLAMA = :C AND h.STHAR_FTIRSIP = '1' AND substr(h.STHAR_TARIH, 1, 4) = :Y GROUP BY s.MARKA",
            {{"C", u.CariKodu}, {"Y", yil()}});
        ayniTutarlar(markalar(cari.ana), markalar(kendi));
        QMap<QString, double> miktar, beklenenMiktar;
        for (const Row r : cari.detay) miktar[r.text("MARKA")] += r.number("MIKTAR");
        for (const Row r : kendi) beklenenMiktar[r.text("marka")] = r.number("miktar");
        ayniTutarlar(miktar, beklenenMiktar);
    }

    // The premiums: a sales invoice earns its amount without VAT times the salesman's sales
    // rate, a collection its amount times his collection rate.
    void premiumsFollowTheSalesmansRates() {
        TestDatabase t;
        TProgramUser u;
        u.CariPlasiyerKodu = QStringLiteral("P01");
        TProperties p;
        ScriptedUi ui;
        TAnaliz a(t.db(), u, p, ui);
        const QDate bugun = QDate::currentDate();
        const Sonuc s = a.Calistir(*TanimBul("tabPlasiyerPrim"), {{}, QDate(bugun.year(), 1, 1), QDate(bugun.year(), 12, 31)});
        QVERIFY(s.ana.rowCount() > 0);
        const Row oran = t->query("SELECT SATIS_PRIM_ORANI, TAHSILAT_PRIM_ORANI FROM tb_plasiyer WHERE PLASIYER_KODU = 'P01'").first();
        int satis = 0, tahsilat = 0;
        for (const Row r : s.ana) {
            const QString tipi = r.text("TIPI");
            if (tipi == "Satis Prim") {
                ++satis;
                const Row f = t->query("SELECT GENELTOPLAM - KDV FROM TBLFATUIRS WHERE FATIRS_NO = :N AND CARI_KODU = :C AND FTIRSIP = '1'",
                                       {{"N", r.text("BELGE_NO")}, {"C", r.text("CARI_KOD")}})
                                  .first();
                QVERIFY(qAbs(r.number("TUTAR") - f.number(0)) < 0.006);
                QVERIFY(qAbs(r.number("PRIM") - r.number("TUTAR") * oran.number(0) / 100) < 0.006);
                QCOMPARE(r.text("HAREKET_TURU"), QString("B"));
            } else if (tipi == "Tahsilat Prim") {
                ++tahsilat;
                QVERIFY(qAbs(r.number("PRIM") - r.number("TUTAR") * oran.number(1) / 100) < 0.006);
            }
            QVERIFY(r.text("TARIH").startsWith(yil()));
        }
        QVERIFY(satis > 0);
        QVERIFY(tahsilat > 0);
    }

    // Every analysis with the salesman filter sends the account's salesman, or NULL when the
    // account has none; the sales-support pages send the picked salesman and nothing at all
    // while none is picked.
    void salesmanFilterAndPickedSalesman_data() {
        QTest::addColumn<QString>("sayfa");
        for (const Tanim& t : Tanimlar()) QTest::newRow(t.sayfa) << QString::fromLatin1(t.sayfa);
    }
    void salesmanFilterAndPickedSalesman() {
        QFETCH(QString, sayfa);
        const Tanim& t = *TanimBul(sayfa);
        TestDatabase db;
        TProgramUser u;
        u.CariKodu = companydb::kDemoCustomerCode.toString();
        TProperties p;
        ScriptedUi ui;
        TAnaliz a(db.db(), u, p, ui);
        const QVariant bas = t.filtre == Filtre::Tarih ? QVariant(QDate::currentDate()) : QVariant(1);
        const QVariant bit = t.filtre == Filtre::Tarih ? QVariant(QDate::currentDate()) : QVariant(12);
        const QString ad = QString::fromLatin1(t.parametreler.front().ad);
        switch (t.parametreler.front().kaynak) {
        case Kaynak::PlasiyerFiltresi: {
            const std::optional<Params> bos = a.Parametreler(t, {{}, bas, bit});
            QVERIFY(bos);
            QVERIFY(bos->contains(ad));
            QVERIFY(bos->value(ad).isNull());
            u.CariPlasiyerKodu = QStringLiteral("P02");
            QCOMPARE(a.Parametreler(t, {QStringLiteral("P09"), bas, bit})->value(ad).toString(), QString("P02"));
            // The procedure takes NULL: it answers without failing.
            u.CariPlasiyerKodu.clear();
            QVERIFY(a.Calistir(t, {{}, bas, bit}).gonderildi);
            break;
        }
        case Kaynak::SeciliPlasiyer: {
            u.CariPlasiyerKodu = QStringLiteral("P02");
            const qint64 once = db->statementCount();
            const Sonuc s = a.Calistir(t, {{}, bas, bit});
            QVERIFY(!s.gonderildi);
            QCOMPARE(db->statementCount(), once);
            QVERIFY(!a.Parametreler(t, {QString(), bas, bit}));
            QCOMPARE(a.Parametreler(t, {QStringLiteral("P01"), bas, bit})->value(ad).toString(), QString("P01"));
            QVERIFY(a.Calistir(t, {QStringLiteral("P01"), bas, bit}).gonderildi);
            break;
        }
        case Kaynak::CariKodu: QCOMPARE(a.Parametreler(t, {{}, bas, bit})->value(ad).toString(), u.CariKodu); break;
        default: QFAIL("unexpected first parameter");
        }
        // Dates travel as date-times of the days, months as their numbers.
        const Params prm = *a.Parametreler(t, {QStringLiteral("P01"), bas, bit});
        for (const Parametre& x : t.parametreler) {
            const QVariant v = prm.value(QString::fromLatin1(x.ad));
            if (x.kaynak == Kaynak::Bas || x.kaynak == Kaynak::Bit)
                QCOMPARE(v.typeId(), t.filtre == Filtre::Tarih ? int(QMetaType::QDateTime) : int(QMetaType::Int));
            if (x.kaynak == Kaynak::Firma) QCOMPARE(v.toString(), p.FCompanyBr);
        }
    }

    void premiumDoubleClickRules_data() {
        QTest::addColumn<int>("kural");
        QTest::addColumn<QString>("tipi");
        QTest::addColumn<QString>("hareket");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("own page, sales premium") << int(CiftTik::SatisPrim) << "Satis Prim"
                                                 << "B" << true;
        QTest::newRow("own page, return") << int(CiftTik::SatisPrim) << "Iade Prim"
                                          << "C" << false;
        QTest::newRow("own page, collection") << int(CiftTik::SatisPrim) << "Tahsilat Prim"
                                              << "G" << false;
        QTest::newRow("all salesmen, sale") << int(CiftTik::FaturaHareketi) << "Satis Prim"
                                            << "B" << true;
        QTest::newRow("all salesmen, return") << int(CiftTik::FaturaHareketi) << "Iade Prim"
                                              << "C" << true;
        QTest::newRow("all salesmen, cheque") << int(CiftTik::FaturaHareketi) << "Tahsilat Prim"
                                              << "E" << false;
        QTest::newRow("no rule") << int(CiftTik::Yok) << "Satis Prim"
                                 << "B" << false;
    }
    void premiumDoubleClickRules() {
        QFETCH(int, kural);
        QFETCH(QString, tipi);
        QFETCH(QString, hareket);
        QFETCH(bool, acilir);
        QCOMPARE(FaturaAcilir(CiftTik(kural), tipi, hareket), acilir);
    }

    // The codes of the collection ratios and of the shipping kind are shown by their texts.
    void codesAreShownByTheirTexts() {
        QCOMPARE(GorunenMetin("ISLEM", "KKARTIODEMEYUZDE"), QString("K.KARTI TAHSİLATI"));
        QCOMPARE(GorunenMetin("ISLEM", "IADEYUZDE"), QString("İADE"));
        QCOMPARE(GorunenMetin("SEVKTIPI", "A"), QString("ACİL SEVK"));
        QCOMPARE(GorunenMetin("SEVKTIPI", "N"), QString("NORMAL SEVK"));
        QCOMPARE(GorunenMetin("SEVKTIPI", "X"), QString());
    }

    // The salesman opens his page: the premium analysis with its footer, chart and invoice
    // detail, the brand analysis under the wait window with its chart, the collection ratios.
    void salesmanRunsPremiumAndBrandAnalyses() {
        GirisliProgram p(Kim::Plasiyer);
        QVERIFY(!p.user().CariPlasiyerKodu.isEmpty());
        p.tikla("btnPlasiyer");
        QCOMPARE(p.ana().aktifSayfa(), QString("tabPlasiyer"));
        const QDate bugun = QDate::currentDate();
        QCOMPARE(p.w<QDateEdit>("dtPlsPrimBas")->date(), QDate(bugun.year(), 1, 1));
        QCOMPARE(p.w<QDateEdit>("dtPlsPrimBit")->date(), QDate(bugun.year(), 12, 31));
        QCOMPARE(p.w<QDateEdit>("dtPAnalizIlk")->date(), bugun);
        QCOMPARE(p.w<QDateEdit>("dtSorguBas")->date(), QDate(bugun.year(), 1, 1));
        QCOMPARE(p.w<QComboBox>("cmbILK")->currentData().toInt(), 1);
        QCOMPARE(p.w<QComboBox>("cmbSon")->currentData().toInt(), 12);
        QCOMPARE(p.w<QComboBox>("cmbSon")->currentText(), QString("Aralık"));

        AnalizSayfasi* prim = sayfa(p, "tabPlasiyerPrim");
        onGetir(p, prim);
        QAbstractItemModelTester tester(prim->model());
        p.tikla("btnPlasiyerPrim");
        ResultSetModel* m = prim->model();
        QVERIFY(m->rowCount() > 0);
        const auto* grid = p.w<QTableView>("grdPlsPrimView");
        QCOMPARE(m->headerData(m->kolon("CARI_ISIM"), Qt::Horizontal).toString(), QString("Cari İsim"));
        QCOMPARE(grid->columnWidth(m->kolon("CARI_ISIM")), 250);
        double tutar = 0;
        for (int r = 0; r < m->rowCount(); ++r) tutar += m->sayi(r, "TUTAR");
        QVERIFY(qAbs(prim->altBilgi()->deger("TUTAR") - tutar) < 0.01);
        QVERIFY(prim->altBilgi()->metin("PRIM").startsWith("Toplam "));
        // The chart: the grid's amounts by month, the same total.
        QVERIFY(!prim->grafikDilimleri().isEmpty());
        QVERIFY(qAbs(toplam(prim->grafikDilimleri()) - prim->altBilgi()->deger("TUTAR")) < 0.01);

        // A sales premium opens its invoice; a collection opens nothing.
        QString acilan;
        p.ui.dialogs.push_back([&](QDialog& d) {
            auto* f = qobject_cast<TFrmFaturaDetay*>(&d);
            if (f) acilan = f->FaturaNo + "|" + f->CariKodu + "|" + f->fTarih.toString("yyyy-MM-dd");
            return int(QDialog::Accepted);
        });
        const int tahsilat = satirBul(m, "TIPI", "Tahsilat Prim");
        QVERIFY(tahsilat >= 0);
        ciftTikla(prim->grid(), tahsilat);
        QCOMPARE(p.ui.dialogs.size(), size_t(1));
        const int satis = satirBul(m, "TIPI", "Satis Prim");
        QVERIFY(satis >= 0);
        ciftTikla(prim->grid(), satis);
        QVERIFY(p.ui.dialogs.empty());
        QCOMPARE(acilan, m->metin(satis, "BELGE_NO") + "|" + m->metin(satis, "CARI_KOD") + "|" + m->metin(satis, "TARIH").left(10));

        // The brand analysis, under the wait window.
        AnalizSayfasi* marka = sayfa(p, "tabMarkaPlasiyerAnaliz");
        onGetir(p, marka);
        const int bekleme = p.ui.waitShown;
        p.tikla("btnMarkaPlasiyer");
        QCOMPARE(p.ui.waitShown, bekleme + 1);
        QVERIFY(!p.ui.waitVisible);
        QVERIFY(marka->model()->rowCount() > 0);
        QCOMPARE(p.w<QTableView>("cxGrid1View")->model(), marka->model());
        QVERIFY(marka->altBilgi()->metin("satis_tutari").startsWith("Toplam "));
        QVERIFY(qAbs(toplam(marka->grafikDilimleri()) - marka->altBilgi()->deger("satis_tutari")) < 0.01);
        QVERIFY(marka->grafikDilimleri().size() <= 9);
        QVERIFY(p.ana().findChild<QAction*>("mmPlsMarkaAnaliz"));

        // The collection ratios: six rows shown by their texts, the chart their percentages.
        AnalizSayfasi* oran = sayfa(p, "tabTahsilatIadeAnaliz");
        onGetir(p, oran);
        p.tikla("btnTahsilatAnalizi");
        QCOMPARE(oran->model()->rowCount(), 6);
        QCOMPARE(oran->model()->index(0, 0).data().toString(), QString("İADE"));
        QCOMPARE(oran->grafikDilimleri().size(), 6);
        QCOMPARE(oran->grafikDilimleri().at(5).etiket, QString("K.KARTI TAHSİLATI"));
        QCOMPARE(oran->grafikDilimleri().at(1).deger, oran->model()->sayi(1, "MIKTAR"));

        // The order analysis of today: master and the lines of the order in focus.
        AnalizSayfasi* siparis = sayfa(p, "tabBugunSiparis");
        onGetir(p, siparis);
        p.tikla("btnPAnalizGetir");
        QVERIFY(siparis->model()->rowCount() > 0);
        QVERIFY(siparis->detayModel()->acik());
        const QString no = siparis->model()->metin(siparis->grid()->currentIndex().row(), "siparis_no");
        QVERIFY(siparis->detayGrid()->model()->rowCount() > 0);
        for (int r = 0; r < siparis->detayGrid()->model()->rowCount(); ++r) {
            const QModelIndex i = siparis->detayGrid()->model()->index(r, 0);
            QCOMPARE(siparis->detayModel()->metin(
                         static_cast<QSortFilterProxyModel*>(siparis->detayGrid()->model())->mapToSource(i).row(), "siparis_no"),
                     no);
        }
        QVERIFY(qAbs(toplam(siparis->grafikDilimleri()) - siparis->altBilgi()->deger("genel_toplam")) < 0.01);
        QCOMPARE(siparis->altBilgi()->deger("siparis_no"), double(siparis->model()->rowCount()));
        // Its export asks for an .xls file and writes the orders there.
        const QString dosya = p.t.dir() + "/siparis.xls";
        siparis->dosyaAdiSor = [&] { return dosya; };
        p.ana().findChild<QAction*>("mmPlsSiparisAnaliz")->trigger();
        QFile yazilan(dosya);
        QVERIFY(yazilan.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(yazilan.readAll()).contains(siparis->model()->metin(0, "cari_kod")));
    }

    // Sales support: every salesman's premiums send nothing until a salesman is picked; the
    // picked salesman's premiums then come, and a return opens its invoice.
    void supportPicksTheSalesmanForAllPremiums() {
        GirisliProgram p(Kim::Destek);
        p.tikla("btnSatisDestek");
        AnalizSayfasi* prim = sayfa(p, "tabPrim");
        onGetir(p, prim);
        auto* cmb = p.w<QComboBox>("cmbPlsPrim");
        const ResultSet plasiyerler = p.db().query(TAnaliz::kPlasiyerMetni);
        QCOMPARE(cmb->count(), plasiyerler.rowCount());
        QCOMPARE(cmb->currentIndex(), -1);
        QCOMPARE(p.w<QComboBox>("cmbPlasiyer")->count(), plasiyerler.rowCount());
        const qint64 once = p.db().statementCount();
        p.tikla("btnTumPlsPrim");
        QCOMPARE(p.db().statementCount(), once);
        QVERIFY(!prim->model()->acik());

        cmb->setCurrentIndex(cmb->findData("P01"));
        p.tikla("btnTumPlsPrim");
        ResultSetModel* m = prim->model();
        QVERIFY(m->rowCount() > 0);
        QVERIFY(prim->altBilgi()->metin("TUTAR").startsWith("Toplam "));
        // A return invoice of the salesman's customers opens on this page.
        p.db().exec("UPDATE TBLCAHAR SET HAREKET_TURU = 'C' WHERE INCKEYNO = (SELECT MIN(INCKEYNO) FROM TBLCAHAR WHERE PLASIYER_KODU = 'P01' "
                    "AND HAREKET_TURU = 'G' AND substr(TARIH, 1, 4) = :Y)",
                    {{"Y", yil()}});
        p.tikla("btnTumPlsPrim");
        const int iade = satirBul(m, "HAREKET_TURU", "C");
        const int tahsilat = satirBul(m, "HAREKET_TURU", "D") >= 0 ? satirBul(m, "HAREKET_TURU", "D")
                                                                   : satirBul(m, "HAREKET_TURU", "G");
        QVERIFY(iade >= 0);
        QVERIFY(tahsilat >= 0);
        int acilan = 0;
        p.ui.dialogs.push_back([&](QDialog& d) {
            acilan += qobject_cast<TFrmFaturaDetay*>(&d) ? 1 : 0;
            return int(QDialog::Accepted);
        });
        ciftTikla(prim->grid(), tahsilat);
        QCOMPARE(acilan, 0);
        ciftTikla(prim->grid(), iade);
        QCOMPARE(acilan, 1);

        // The brand analysis of a picked salesman.
        AnalizSayfasi* marka = sayfa(p, "tabMarkaSatisAnaliz");
        onGetir(p, marka);
        auto* cmbPls = p.w<QComboBox>("cmbPlasiyer");
        p.tikla("btnMarkaAnaliz");
        QVERIFY(!marka->model()->acik());
        cmbPls->setCurrentIndex(cmbPls->findData("P01"));
        p.tikla("btnMarkaAnaliz");
        QVERIFY(marka->model()->rowCount() > 0);
    }

    // A customer's own brand sales on the stock page: the brands with the products of the brand
    // in focus below them.
    void customerSeesOwnBrandSales() {
        GirisliProgram p(Kim::Musteri);
        AnalizSayfasi* s = sayfa(p, "tabMarkaSatis");
        onGetir(p, s, "btnStok");
        auto* pgc = p.w<QTabWidget>("pgcStok");
        QVERIFY(pgc->isTabVisible(pgc->indexOf(s)));
        p.tikla("btnMarkaSatis");
        QVERIFY(s->model()->rowCount() > 0);
        QVERIFY(s->detayModel()->acik());
        const QString marka = s->model()->metin(0, "marka");
        QAbstractItemModel* detay = s->detayGrid()->model();
        QVERIFY(detay->rowCount() > 0);
        QVERIFY(detay->rowCount() < s->detayModel()->rowCount() || s->model()->rowCount() == 1);
        QCOMPARE(p.w<QTableView>("grdSatisRaporuView"), s->grid());
        QCOMPARE(s->detayGrid()->accessibleName(), QString("Stok Bilgileri"));
        QVERIFY(qAbs(toplam(s->grafikDilimleri()) - s->altBilgi()->deger("satis_tutari")) < 0.01);
        s->grid()->setCurrentIndex(s->model()->index(s->model()->rowCount() - 1, 0));
        QVERIFY(detay->rowCount() > 0);
    }

    // A customer without the right does not see the tab.
    void brandSalesTabFollowsTheRight() {
        GirisliProgram p(Kim::Musteri, QString(), [](Database& db) { db.exec("UPDATE TB_CARITERMINAL SET REPXPERT_GORME = 0"); });
        auto* pgc = p.w<QTabWidget>("pgcStok");
        QVERIFY(!pgc->isTabVisible(pgc->indexOf(sayfa(p, "tabMarkaSatis"))));
    }

    // An account that bought nothing: the brand master is empty and its detail stays closed
    // (the detail statement is never sent).
    void brandAnalysisWithoutRowsLeavesTheDetailClosed() {
        GirisliProgram p(Kim::Musteri, QString(), [](Database& db) {
            db.exec("DELETE FROM TBLSTHAR WHERE STHAR_ACIKLAMA = :C", {{"C", companydb::kDemoCustomerCode.toString()}});
        });
        AnalizSayfasi* s = sayfa(p, "tabMarkaSatis");
        onGetir(p, s, "btnStok");
        p.db().clearStatementLog();
        const int bekleme = p.ui.waitShown;
        p.tikla("btnMarkaSatis");
        QCOMPARE(p.ui.waitShown, bekleme + 1);
        QVERIFY(!p.ui.waitVisible);
        QVERIFY(s->model()->acik());
        QCOMPARE(s->model()->rowCount(), 0);
        QVERIFY(!s->detayModel()->acik());
        QCOMPARE(s->detayGrid()->model()->rowCount(), 0);
        for (const StatementLogEntry& e : p.db().statementLog())
            QVERIFY2(!e.text.contains("ap_CariMarkaAnalizDetay"), qPrintable(e.text));
        QVERIFY(s->grafikDilimleri().isEmpty());
    }

    // The searches of the salesman's customers and his customers online, with their counts.
    void searchesAndOnlineCustomers() {
        // Two searches of a customer of the salesman today, one of another salesman's customer.
        GirisliProgram p(Kim::Plasiyer, QString(), [](Database& db) {
            db.exec("INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, LOGINID) "
                    "SELECT MIN(CARI_KOD), 1, 'FREN', 12, 5, 0 FROM TB_CARISABIT WHERE PLASIYER_KODU = 'P01'");
            db.exec("INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, LOGINID) "
                    "SELECT MAX(CARI_KOD), 1, 'DİSK', 3, 7, 0 FROM TB_CARISABIT WHERE PLASIYER_KODU = 'P01'");
            db.exec("INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, LOGINID) "
                    "SELECT MIN(CARI_KOD), 1, 'YAĞ', 1, 2, 0 FROM TB_CARISABIT WHERE PLASIYER_KODU <> 'P01'");
        });
        const QString pls = p.user().CariPlasiyerKodu;
        QCOMPARE(pls, QString("P01"));
        p.tikla("btnPlasiyer");
        AnalizSayfasi* arama = sayfa(p, "tabAramaSorgulama");
        onGetir(p, arama);
        p.tikla("btnSorguGetir");
        const qint64 beklenen = p.db()
                                    .query("SELECT COUNT(*) FROM TB_ARAMA a JOIN TB_CARISABIT c ON c.CARI_KOD = a.KULLID WHERE c.PLASIYER_KODU = :P "
                                           "AND substr(a.ZAMANI, 1, 4) = :Y",
                                           {{"P", pls}, {"Y", yil()}})
                                    .first()
                                    .integer(0);
        QVERIFY(beklenen >= 2);
        QCOMPARE(arama->model()->rowCount(), int(beklenen));
        QVERIFY(satirBul(arama->model(), "KISIT1", "FREN") >= 0);
        QCOMPARE(satirBul(arama->model(), "KISIT1", "YAĞ"), -1);
        QCOMPARE(arama->altBilgi()->deger("KULLID"), double(beklenen));
        QCOMPARE(p.w<QTableView>("grdAramaStokView"), arama->grid());

        // A customer of the salesman connected with the program's application name.
        const QString musteri =
            p.db().query("SELECT MIN(CARI_KOD) FROM TB_CARISABIT WHERE PLASIYER_KODU = :P", {{"P", pls}}).first().text(0);
        Database baglanti;
        baglanti.open(ConnectionString::embedded(p.t.file(), musteri + ".t1.v9.8.7.6"));
        AnalizSayfasi* online = sayfa(p, "tabOnline");
        onGetir(p, online);
        p.tikla("btnUpdate");
        const int r = satirBul(online->model(), "cari_kod", musteri);
        QVERIFY(r >= 0);
        QCOMPARE(online->model()->metin(r, "UVERSIYON"), QString("9.8.7.6"));
        QCOMPARE(online->model()->metin(r, "UTERM"), QString("1"));
        QVERIFY(online->altBilgi()->metin("cari_kod").startsWith("Adet "));
        // The salesman's own connection is no customer's.
        QCOMPARE(satirBul(online->model(), "cari_kod", p.user().KullaniciKodu), -1);
    }

private:
    static void onGetir(GirisliProgram& p, AnalizSayfasi* s, const char* dugme = nullptr) {
        if (dugme) p.tikla(dugme);
        else {
            const QString ust = s->parentWidget()->parentWidget()->objectName();
            p.tikla(ust == "pgcSatisDestek" ? "btnSatisDestek" : ust == "pgcStok" ? "btnStok" : "btnPlasiyer");
        }
        auto* pgc = qobject_cast<QTabWidget*>(s->parentWidget()->parentWidget());
        QVERIFY(pgc);
        pgc->setCurrentWidget(s);
        QVERIFY(s->isVisible());
    }
};

QTEST_MAIN(TestAnaliz)
#include "tst_analiz.moc"
