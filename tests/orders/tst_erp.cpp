// The ERP gateway on the embedded company database: documents land in the ERP's tables with
// exactly the values given, numbers follow their series and are never given twice, and
// every failure carries the ERP's text (wrong login, an unconfigured kernel, a fault at any
// operation) and leaves no half document.

#include "companydb/generator.h"
#include "core/db/database.h"
#include "core/text.h"
#include "fixtures/kayityazici.h"
#include "fixtures/pdfmetni.h"
#include "fixtures/scriptedui.h"
#include "fixtures/testdatabase.h"
#include "orders/erp/erpbelgeyazici.h"
#include "orders/erp/netsiskernel.h"
#include "orders/erp/raporluyazici.h"
#include "ui/rapor/rapor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace {

// Each numbering helper process takes this many numbers, so twoConnectionsNeverShareANumber
// expects 2 x 150 = 300 distinct numbers and SON_NO to rise by exactly 300.
constexpr int kNumaraTuru = 150;

// One test's ERP: the kernel on the test company database, opened with the demo settings'
// company and the salesmen's ERP login (as the sign-in hands them to the session).
struct Erp {
    // Each Erp builds its own TestDatabase, so whatever one test writes never reaches another
    // test.
    TestDatabase t;
    // Stands in as the document printer; every Yazdir call it handles adds a document to
    // yazici.belgeler, which the print tests count and read back.
    KayitYazici yazici;
    // Handed to netsisKernelOlustur, so connection, printer and injected faults must be set on it
    // before ac() or belge() creates the kernel.
    NetsisAyarlari ayarlar;
    QString sirketAdi;
    QString kullanici;
    QString parola;
    // Both stay null until ac() runs; belge() calls ac() when no kernel exists yet, so tests that
    // never call ac() still get an open company on branch 0.
    std::unique_ptr<NetsisKernel> kernel;
    std::unique_ptr<NetsisSirket> sirket;

    // Reads the same company name and ERP login that the sign-in hands to the session, so every
    // test logs in the way the program does.
    Erp() {
        ayarlar.baglanti = &t.db();
        ayarlar.yazici = &yazici;
        sirketAdi = t->query("SELECT vtsunucu_dbase FROM tb_ayarlar").first().text(0);
        const Row pls = t->query("SELECT NETSISADI, NETSISFIFRE FROM tb_plasiyer WHERE PLASIYER_KODU = :K",
                                 {{"K", companydb::kDemoSalesmanCode.toString()}})
                            .first();
        kullanici = pls.text("NETSISADI");
        // The column holds the password as stored, and SirketCreate is given the result of
        // Kod64Coz on it; demoSettingsOpenTheCompany then checks that the ERP's user table does
        // not hold this text.
        parola = Kod64Coz(pls.text("NETSISFIFRE"));
    }
    // Calling ac again replaces the kernel and the company. The old company is released before the
    // new kernel's, because the new kernel is assigned first.
    void ac(int sube = 0) {
        kernel = netsisKernelOlustur(ayarlar);
        // The branch chosen here becomes the SUBE_KODU of each document saved through this company
        // (see waybillIsWrittenAndDeliversItsOrderLines).
        sirket = kernel->SirketCreate(0, sirketAdi, "TEMELSET", "", kullanici, parola, sube);
    }
    // Creates a new document on the company that is open. The type defaults to a sales order,
    // whose FTIRSIP is '6'; a sales waybill writes '3'.
    std::unique_ptr<NetsisBelge> belge(NetsisBelgeTipi tip = NetsisBelgeTipi::SatisSiparisi) {
        if (!kernel) ac();
        return kernel->YeniBelge(*sirket, tip);
    }
    // Returns the i-th account in code order, so e.cari() returns the same account every time
    // within a test, and assertions can compare against it again after the save.
    QString cari(int i = 0) {
        return t->query("SELECT CARI_KOD FROM TB_CARISABIT ORDER BY CARI_KOD LIMIT 1 OFFSET :N", {{"N", i}}).first().text(0);
    }
    // Returns the i-th stock card in code order. stok(0) and stok(1) are the two lines
    // siparisDoldur writes.
    QString stok(int i) {
        return t->query("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 1 OFFSET :N", {{"N", i}}).first().text(0);
    }
    // Returns the first column of the first row as an integer, so it is only used with COUNT(*) or
    // single-value queries.
    qint64 sayi(const QString& sql, const Params& p = {}) { return t->query(sql, p).first().integer(0); }
    // Returns the last number given in a series for one document type; a series with the same
    // letter but another type has a row of its own.
    qint64 sonNo(const QString& seri, int tip) {
        return sayi("SELECT SON_NO FROM TBLERPSERI WHERE SERI = :S AND BELGE_TIPI = :T", {{"S", seri}, {"T", tip}});
    }
};

// Builds a local date and time. Hours and minutes default to midnight, so gun(2025, 3, 14)
// compares equal to a date-only TARIH column.
QDateTime gun(int y, int m, int d, int h = 0, int dk = 0) { return QDateTime(QDate(y, m, d), QTime(h, dk)); }

// A sales order with every header field and two lines, as a transfer fills it.
void siparisDoldur(Erp& e, NetsisBelge& b, const QString& no) {
    // Turns the price list off so that YeniKalem leaves brutFiyat at zero; the prices below are
    // then the only ones written.
    b.setFiyatListesi(false);
    NetsisBelgeUst& u = b.Ust();
    u.belgeNo = no;
    u.cariKodu = e.cari();
    u.tarih = gun(2025, 3, 14);
    u.teslimTarihi = gun(2025, 3, 17);
    u.fiiliTarih = gun(2025, 3, 14, 9, 30);
    u.odemeTarihi = gun(2025, 5, 13);
    u.kayitTarihi = gun(2025, 3, 14, 10, 5);
    u.kdvDahil = false;
    u.plasiyerKodu = "P02";
    u.projeKodu = "PRJ-7";
    u.aciklama = "1234";
    // Fills ACIK1 to ACIK14, which are saved to TBLFATUEK and printed; the save and print tests
    // check "açıklama 1" through "açıklama 14".
    for (int n = 1; n <= 14; ++n) u.ACIK(n) = QStringLiteral("açıklama %1").arg(n);
    u.nakliyeTutari = 150;
    u.ozelKod = "E";
    // Saving without conditions keeps KOSULKODU null in the header, which
    // salesOrderIsWrittenWithTheGivenValues checks.
    b.setKosulsuz(true);

    NetsisKalem& k1 = b.YeniKalem(e.stok(0));
    k1.miktar = 4;
    k1.brutFiyat = 100;
    k1.kdvOrani = 20;
    // These are six chained discounts. 100 x 0.90 x 0.95 x 0.975 = 83.3625 net, and the zeros
    // leave the price unchanged.
    k1.iskonto = {10, 5, 0, 0, 0, 2.5};
    k1.depoKodu = 2;
    k1.aciklama = "Koli içinde gönderin";
    k1.projeKodu = "PRJ-7";
    k1.odemeGunu = 60;
    k1.vadeTarihi = gun(2025, 5, 13);
    k1.dovizTipi = 1;
    k1.fiyatDovizTipi = 1;
    k1.dovizFiyati = 3.5;
    NetsisKalem& k2 = b.YeniKalem(e.stok(1));
    k2.miktar = 1;
    k2.brutFiyat = 50;
    // No discounts are set here, and the given net price of 40 is saved as it is (STHAR_NF 40).
    // The header totals use 1 x 40 for this line.
    k2.netFiyat = 40;
    k2.kdvOrani = 10;
    k2.depoKodu = 2;
}

} // namespace

// Each test slot builds a fresh Erp against its own test database. The data-driven slots run once
// for every row that their _data function adds.
class TestErp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void demoSettingsOpenTheCompany() {
        Erp e;
        QVERIFY(!e.sirketAdi.isEmpty());
        QCOMPARE(e.kullanici, companydb::kDemoNetsisUser.toString());
        // Opens on branch 1 rather than the default 0, so the login is shown to work on a branch
        // other than 0.
        e.ac(1);
        QVERIFY(e.sirket);
        // The ERP keeps a digest, never the password.
        QVERIFY(e.sayi("SELECT COUNT(*) FROM TBLERPKULLANICI WHERE PAROLA_OZETI LIKE '%' || :P || '%'", {{"P", e.parola}}) == 0);
        // Closes the company before the kernel, the same order the other tests use.
        e.sirket->SirketClose();
        e.kernel->KernelClose();
    }

    void salesOrderIsWrittenWithTheGivenValues() {
        Erp e;
        auto b = e.belge();
        siparisDoldur(e, *b, "A00000000009999");
        b->Kaydet();
        // Kaydet keeps a number that was given, and does not take a new one from the series.
        QCOMPARE(b->Ust().belgeNo, QString("A00000000009999"));

        const Row h = e.t->query("SELECT * FROM TBLSIPAMAS WHERE FATIRS_NO = 'A00000000009999'").first();
        // FTIRSIP '6' marks a sales order in TBLSIPAMAS. The balance screen query at the end of
        // this test filters on it.
        QCOMPARE(h.text("FTIRSIP"), QString("6"));
        QCOMPARE(h.text("CARI_KODU"), e.cari());
        QCOMPARE(h.dateTime("TARIH"), gun(2025, 3, 14));
        QCOMPARE(h.dateTime("ODEMETARIHI"), gun(2025, 5, 13));
        QCOMPARE(h.dateTime("KAYITTARIHI"), gun(2025, 3, 14, 10, 5));
        QCOMPARE(h.text("KDV_DAHILMI"), QString("H"));
        QCOMPARE(h.text("PLA_KODU"), QString("P02"));
        QCOMPARE(h.text("PROJE_KODU"), QString("PRJ-7"));
        QCOMPARE(h.text("ACIKLAMA"), QString("1234"));
        QCOMPARE(h.number("FAT_ALTM1"), 150.0);
        QCOMPARE(h.text("KOD2"), QString("E"));
        QVERIFY(h.isNull("KOSULKODU")); // saved without the account's condition
        QCOMPARE(h.integer("FATKALEM_ADEDI"), 2);
        QCOMPARE(h.text("KAYITYAPANKUL"), e.kullanici);
        // 4 x 100 less 10 %, 5 %, 2.5 % = 4 x 83.3625; 1 x 40 as given.
        QCOMPARE(h.number("BRUTTUTAR"), 450.0);
        // Gross 450 = 4 x 100 + 1 x 50. Net is 333.45 + 40 = 373.45, so the sales discount is 450
        // - 373.45 = 76.55.
        QCOMPARE(h.number("SAT_ISKT"), 450.0 - 333.45 - 40);
        // VAT is worked out per line on the net amount: 333.45 x 20 % = 66.69 and 40 x 10 % = 4.
        QCOMPARE(h.number("KDV"), 66.69 + 4.0);
        // The grand total is the net 373.45 plus VAT 70.69, which comes to 444.14.
        QCOMPARE(h.number("GENELTOPLAM"), 333.45 + 40 + 70.69);

        // The extra header row is found by number and document kind ('6' here, '3' for waybills).
        // It holds the account code and the fourteen ACIK texts.
        const Row x = e.t->query("SELECT * FROM TBLFATUEK WHERE FATIRSNO = 'A00000000009999' AND FKOD = '6'").first();
        QCOMPARE(x.text("CKOD"), e.cari());
        for (int n = 1; n <= 14; ++n) QCOMPARE(x.text(QStringLiteral("ACIK%1").arg(n)), QStringLiteral("açıklama %1").arg(n));

        // STRA_SIPKONT numbers the lines from 1 in the order YeniKalem added them, so ordering by
        // it returns k1 first.
        const ResultSet l = e.t->query("SELECT * FROM TBLSIPATRA WHERE FISNO = 'A00000000009999' ORDER BY STRA_SIPKONT");
        QCOMPARE(l.rowCount(), 2);
        const Row a = l.row(0);
        QCOMPARE(a.text("STOK_KODU"), e.stok(0));
        QCOMPARE(a.text("STHAR_FTIRSIP"), QString("6"));
        QCOMPARE(a.text("STHAR_GCKOD"), QString("C"));
        QCOMPARE(a.text("STHAR_HTUR"), QString("H"));
        // The order line's STHAR_ACIKLAMA holds the account code, not the line's note. The note
        // goes to EKALAN1 instead.
        QCOMPARE(a.text("STHAR_ACIKLAMA"), e.cari());
        QCOMPARE(a.integer("STRA_SIPKONT"), 1);
        QCOMPARE(a.number("STHAR_GCMIK"), 4.0);
        QCOMPARE(a.number("STHAR_BF"), 100.0);
        QCOMPARE(a.number("STHAR_NF"), 83.3625);
        QCOMPARE(a.number("STHAR_KDV"), 20.0);
        QCOMPARE(a.number("STHAR_SATISK") * 100000, 10.0);
        QCOMPARE(a.number("STHAR_SATISK2"), 5.0);
        QCOMPARE(a.number("STRA_SATISK6"), 2.5);
        QCOMPARE(a.integer("DEPO_KODU"), 2);
        QCOMPARE(a.text("EKALAN1"), QString("Koli içinde gönderin"));
        QCOMPARE(a.text("PROJE_KODU"), QString("PRJ-7"));
        QCOMPARE(a.integer("STHAR_ODEGUN"), 60);
        QCOMPARE(a.dateTime("VADE_TARIHI"), gun(2025, 5, 13));
        // The line date comes from the header's fiiliTarih (09:30), and the delivery date from
        // teslimTarihi.
        QCOMPARE(a.dateTime("STHAR_TARIH"), gun(2025, 3, 14, 9, 30));
        QCOMPARE(a.dateTime("STHAR_TESTAR"), gun(2025, 3, 17));
        QCOMPARE(a.integer("STHAR_DOVTIP"), 1);
        QCOMPARE(a.integer("STRA_FIYATDOVTIP"), 1);
        QCOMPARE(a.number("STHAR_DOVFIAT"), 3.5);
        QCOMPARE(a.text("PLASIYER_KODU"), QString("P02"));
        QCOMPARE(l.row(1).number("STHAR_NF"), 40.0);
        QCOMPARE(l.row(1).integer("STRA_SIPKONT"), 2);

        // What the order balance screens read finds the order and its open lines.
        QCOMPARE(e.t->query("SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'",
                            {{"BELGENO", "A00000000009999"}})
                     .first()
                     .text(0),
                 e.cari());
    }

    // Checks two defaults. With the price list on, a new line takes price, VAT and currency from
    // the stock card. KosulBul takes the account's condition code and due days.
    void newLineTakesTheStockCardDefaultsAndConditionSteps() {
        Erp e;
        // The test needs an account with both a condition code and a positive due period;
        // otherwise the checks on KosulluKalem's due date below would show nothing.
        const QString cari = e.t->query("SELECT CARI_KOD FROM TB_CARISABIT WHERE IFNULL(KOSUL_KODU,'') <> '' AND VADE_GUN > 0"
                                        " ORDER BY CARI_KOD LIMIT 1")
                                 .first()
                                 .text(0);
        const Row kart = e.t->query("SELECT * FROM TBLSTSABIT WHERE STOK_KODU = :S", {{"S", e.stok(3)}}).first();
        // Reads the expected condition from TBLCASABIT, while cari() reads account codes from
        // TB_CARISABIT.
        const Row kosul = e.t->query("SELECT KOSULKODU, VADE_GUNU FROM TBLCASABIT WHERE CARI_KOD = :C", {{"C", cari}}).first();
        auto b = e.belge();
        NetsisBelgeUst& u = b->Ust();
        u.belgeNo = "A00000000009998";
        u.cariKodu = cari;
        u.tarih = gun(2025, 6, 1);
        // Both are defaults of a new document: the price list is on and conditions apply, the
        // opposite of what siparisDoldur sets.
        QVERIFY(b->fiyatListesi());
        QVERIFY(!b->kosulsuz());
        b->KosulBul();
        QCOMPARE(u.kosulKodu, kosul.text("KOSULKODU"));
        QCOMPARE(u.odemeGunu, int(kosul.integer("VADE_GUNU")));
        b->KosulUygula();

        NetsisKalem& k = b->YeniKalem(e.stok(3));
        QCOMPARE(k.brutFiyat, kart.number("SATIS_FIAT1"));
        QCOMPARE(k.kdvOrani, kart.number("KDV_ORANI"));
        QCOMPARE(k.dovizTipi, int(kart.integer("SAT_DOV_TIP")));
        QCOMPARE(k.dovizFiyati, kart.number("DOV_SATFIAT"));
        k.miktar = 1;
        QCOMPARE(&b->Kalem(0), &k);
        // KosulluKalem returns a copy with the condition applied. Its due date is the header date
        // plus the due days; for example, 30 days after 2025-06-01 gives 2025-07-01.
        const NetsisKalem kk = b->KosulluKalem(0);
        QCOMPARE(kk.odemeGunu, u.odemeGunu);
        QCOMPARE(kk.vadeTarihi, gun(2025, 6, 1).addDays(u.odemeGunu));
        QCOMPARE(k.odemeGunu, 0); // the line itself keeps its values until they are written into it

        // After this, new lines take no price from the stock card, which the 0.0 below shows.
        b->setFiyatListesi(false);
        QCOMPARE(b->YeniKalem(e.stok(4)).brutFiyat, 0.0);
        QCOMPARE(b->kalemSayisi(), 2);
        b->Kaydet();
        // The condition KosulBul found and KosulUygula applied is saved in the header, unlike in
        // the unconditioned order of siparisDoldur.
        QCOMPARE(e.t->query("SELECT KOSULKODU FROM TBLSIPAMAS WHERE FATIRS_NO = 'A00000000009998'").first().text(0),
                 kosul.text("KOSULKODU"));
    }

    // A sales waybill that delivers one unit of an order line still open is saved with its header,
    // line and extra header row. The order line's delivered quantity rises, and the waybill can
    // then be printed.
    void waybillIsWrittenAndDeliversItsOrderLines() {
        Erp e;
        // FIRMA_DOVTUT serves as the delivered quantity, and the waybill adds its quantity to it.
        // The filter picks the oldest line with something left to deliver.
        const Row open = e.t->query("SELECT t.FISNO, t.STRA_SIPKONT, t.STOK_KODU, t.STHAR_ACIKLAMA, t.FIRMA_DOVTUT, t.SUBE_KODU"
                                    " FROM TBLSIPATRA t WHERE t.STHAR_HTUR = 'H' AND t.STHAR_GCMIK > t.FIRMA_DOVTUT"
                                    " ORDER BY t.INCKEYNO LIMIT 1")
                             .first();
        // Opens on the order line's branch, so the waybill's SUBE_KODU matches it (checked below).
        e.ac(int(open.integer("SUBE_KODU")));
        auto b = e.belge(NetsisBelgeTipi::SatisIrsaliyesi);
        const QString no = GetFaturaNo(*b, "A");
        // The waybill type has a series "A" of its own, so the first number is "A" followed by 14
        // digits of 1 = A00000000000001.
        QCOMPARE(no, QString("A00000000000001"));
        b->setFiyatListesi(false);
        b->setKosulsuz(true);
        NetsisBelgeUst& u = b->Ust();
        u.belgeNo = no;
        u.cariKodu = open.text("STHAR_ACIKLAMA");
        u.tarih = gun(2025, 4, 2);
        u.fiiliTarih = gun(2025, 4, 2);
        u.irsaliyeTarihi = gun(2025, 4, 2);
        u.odemeTarihi = gun(2025, 4, 2, 11, 0);
        u.kayitTarihi = gun(2025, 4, 2, 11, 0);
        u.plasiyerKodu = "P01";
        u.ACIK(4) = "SERVİS ARACI";
        NetsisKalem& k = b->YeniKalem(open.text("STOK_KODU"));
        k.miktar = 1;
        k.brutFiyat = 80;
        k.netFiyat = 72;
        k.iskonto[0] = 10;
        k.siparisNo = open.text("FISNO");
        k.siparisKalemKey = int(open.integer("STRA_SIPKONT"));
        k.depoKodu = 1;
        // An empty note is written as NULL in EKALAN1, not as an empty string.
        k.aciklama = "";
        k.vadeTarihi = gun(2025, 6, 1);
        k.odemeGunu = 60;
        b->Kaydet();

        const Row h = e.t->query("SELECT * FROM TBLFATUIRS WHERE FATIRS_NO = :N", {{"N", no}}).first();
        QCOMPARE(h.text("FTIRSIP"), QString("3"));
        QCOMPARE(h.text("CARI_KODU"), open.text("STHAR_ACIKLAMA"));
        QCOMPARE(h.integer("SUBE_KODU"), open.integer("SUBE_KODU"));
        // A new waybill is saved as not yet invoiced ('H'). That is what the waiting-waybills page
        // lists.
        QCOMPARE(h.text("FATURALANDI"), QString("H"));
        QCOMPARE(h.number("BRUTTUTAR"), 80.0);
        QCOMPARE(h.text("PLA_KODU"), QString("P01"));
        const Row l = e.t->query("SELECT * FROM TBLSTHAR WHERE FISNO = :N", {{"N", no}}).first();
        QCOMPARE(l.text("STHAR_FTIRSIP"), QString("3"));
        // The line is marked as belonging to a waybill ('I'), and IRSALIYE_NO carries the
        // waybill's own number.
        QCOMPARE(l.text("STHAR_BGTIP"), QString("I"));
        QCOMPARE(l.text("STHAR_SIPNUM"), open.text("FISNO"));
        QCOMPARE(l.integer("STRA_SIPKONT"), open.integer("STRA_SIPKONT"));
        QCOMPARE(l.number("STHAR_NF"), 72.0);
        QCOMPARE(l.number("STHAR_SATISK") * 100000, 10.0);
        QCOMPARE(l.dateTime("VADE_TARIHI"), gun(2025, 6, 1));
        QCOMPARE(l.integer("STHAR_ODEGUN"), 60);
        QVERIFY(l.isNull("EKALAN1"));
        QCOMPARE(l.text("IRSALIYE_NO"), no);
        QCOMPARE(e.t->query("SELECT ACIK4 FROM TBLFATUEK WHERE FATIRSNO = :N AND FKOD = '3'", {{"N", no}}).first().text(0),
                 QString("SERVİS ARACI"));
        // The quantity of 1 is added to the order line's delivered amount, so it ends at the
        // earlier value + 1.
        QCOMPARE(e.t->query("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :F AND STRA_SIPKONT = :K",
                            {{"F", open.text("FISNO")}, {"K", open.integer("STRA_SIPKONT")}})
                     .first()
                     .number(0),
                 open.number("FIRMA_DOVTUT") + 1);

        // Printing reads the saved waybill back. The recorded document must carry the same ACIK4,
        // order link and grand total as the header row.
        e.kernel->YeniBasim(*e.sirket)->Yazdir(NetsisBelgeTipi::SatisIrsaliyesi, no, u.cariKodu);
        QCOMPARE(e.yazici.belgeler.size(), size_t(1));
        QCOMPARE(e.yazici.belgeler[0].tip, NetsisBelgeTipi::SatisIrsaliyesi);
        QCOMPARE(e.yazici.belgeler[0].ust.ACIK(4), QString("SERVİS ARACI"));
        QCOMPARE(e.yazici.belgeler[0].kalemler.at(0).siparisNo, open.text("FISNO"));
        QCOMPARE(e.yazici.belgeler[0].genelToplam, h.number("GENELTOPLAM"));
    }

    // When son is -1, the test uses the series row the database already has. Otherwise it inserts
    // a row with that last number first.
    void numbersFollowTheirSeries_data() {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<int>("tip");
        QTest::addColumn<qint64>("son");
        QTest::newRow("orders A") << "A" << 7 << qint64(-1);
        QTest::newRow("waybills I") << "I" << 2 << qint64(-1);
        QTest::newRow("two letters") << "ZB" << 7 << qint64(41);
        // With a one-letter series there are 15 - 1 = 14 digits. A last number of 99999999999998
        // lets one more number, 99999999999999, be given.
        QTest::newRow("last number") << "Y" << 2 << qint64(99999999999998);
    }
    void numbersFollowTheirSeries() {
        QFETCH(QString, seri);
        QFETCH(int, tip);
        QFETCH(qint64, son);
        Erp e;
        if (son >= 0)
            e.t->exec("INSERT INTO TBLERPSERI (SERI, BELGE_TIPI, SON_NO) VALUES (:S, :T, :N)", {{"S", seri}, {"T", tip}, {"N", son}});
        else son = e.sonNo(seri, tip);
        auto b = e.belge(NetsisBelgeTipi(tip));
        // The number is the series followed by SON_NO + 1, padded with zeros to 15 characters. For
        // "ZB" after 41 this is "ZB" + 13 digits = ZB0000000000042.
        const QString first = b->YeniNumara(seri);
        QCOMPARE(first.size(), 15);
        QCOMPARE(first, seri + QString::number(son + 1).rightJustified(15 - seri.size(), u'0'));
        // Taking a number writes the new last number back, so the next call continues from it.
        QCOMPARE(e.sonNo(seri, tip), son + 1);
        // The number after a demo document's number is free.
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLSIPAMAS WHERE FATIRS_NO = :N", {{"N", first}})
                     + e.sayi("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = :N", {{"N", first}}),
                 0);
        // Skips the second call when son + 2 would need one more digit; for "Y" that value is
        // 10^14, which does not fit in 14 digits.
        if (son + 2 < 99999999999999)
            QCOMPARE(b->YeniNumara(seri), seri + QString::number(son + 2).rightJustified(15 - seri.size(), u'0'));
    }

    // Each row is a series that gives no number. "I" has a row only for waybills, so asking for it
    // on type 7 fails the same way as an unknown series.
    void missingOrExhaustedSeriesFails_data() {
        QTest::addColumn<QString>("seri");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("metin");
        QTest::newRow("unknown series") << "Q" << 7 << "Seri tanımlı değil: Q";
        QTest::newRow("empty series") << "" << 7 << "Seri tanımlı değil: ";
        QTest::newRow("series of another type") << "I" << 7 << "Seri tanımlı değil: I";
        QTest::newRow("used up") << "X" << 7 << "X serisinin numaraları tükendi";
    }
    void missingOrExhaustedSeriesFails() {
        QFETCH(QString, seri);
        QFETCH(int, tip);
        QFETCH(QString, metin);
        Erp e;
        // Series X of type 7 is already at its highest 14-digit number, so no number is left to
        // give.
        e.t->exec("INSERT INTO TBLERPSERI (SERI, BELGE_TIPI, SON_NO) VALUES ('X', 7, 99999999999999)");
        auto b = e.belge(NetsisBelgeTipi(tip));
        try {
            GetFaturaNo(*b, seri);
            QFAIL("a number was given");
        } catch (const NetsisHatasi& h) {
            // GetFaturaNo puts "Numara Alınamadı. Hata mesaji: " in front of the ERP's own text.
            QCOMPARE(h.metin(), "Numara Alınamadı. Hata mesaji: " + metin);
        }
        // A failed request leaves the last number of X as it was.
        QCOMPARE(e.sonNo("X", 7), 99999999999999);
    }

    // Runs this same executable twice with --numara. Each process opens its own connection to the
    // test database and takes 150 numbers from "A" at the same time.
    void twoConnectionsNeverShareANumber() {
        Erp e;
        const qint64 once = e.sonNo("A", 7);
        QProcess one, two;
        const QString self = QCoreApplication::applicationFilePath();
        one.start(self, {"--numara", e.t.connectionString("bir"), e.sirketAdi, e.kullanici, e.parola});
        two.start(self, {"--numara", e.t.connectionString("iki"), e.sirketAdi, e.kullanici, e.parola});
        QVERIFY(one.waitForStarted() && two.waitForStarted());
        // Each process may take up to 240000 ms (four minutes) before the test counts it as
        // failed.
        QVERIFY(one.waitForFinished(240000) && two.waitForFinished(240000));
        QCOMPARE(one.exitCode(), 0);
        QCOMPARE(two.exitCode(), 0);
        QSet<QString> numbers;
        for (QProcess* p : {&one, &two}) {
            // Each helper prints one number per line. trimmed() drops the last newline, so split
            // yields exactly kNumaraTuru entries.
            const QList<QByteArray> lines = p->readAllStandardOutput().trimmed().split('\n');
            QCOMPARE(lines.size(), kNumaraTuru);
            for (const QByteArray& l : lines) numbers.insert(QString::fromLatin1(l.trimmed()));
        }
        // A number given to both processes would collapse in the set and leave fewer than 300
        // entries.
        QCOMPARE(numbers.size(), 2 * kNumaraTuru);
        QCOMPARE(e.sonNo("A", 7), once + 2 * kNumaraTuru);
    }

    // An empty column means the demo value from Erp. Each row changes only one of company, user or
    // password.
    void wrongLoginFailsWithTheErpText_data() {
        QTest::addColumn<QString>("sirket");
        QTest::addColumn<QString>("kullanici");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<QString>("metin");
        QTest::newRow("wrong password") << ""
                                        << ""
                                        << "yanlis"
                                        << "Kullanıcı adı veya şifresi hatalı";
        QTest::newRow("password in other case") << ""
                                                << ""
                                                << "NETSIS"
                                                << "Kullanıcı adı veya şifresi hatalı";
        QTest::newRow("unknown user") << ""
                                      << "KIMSE"
                                      << ""
                                      << "Kullanıcı adı veya şifresi hatalı";
        QTest::newRow("unknown company") << "BASKA2020"
                                         << ""
                                         << ""
                                         << "Şirket bulunamadı: BASKA2020";
    }
    void wrongLoginFailsWithTheErpText() {
        QFETCH(QString, sirket);
        QFETCH(QString, kullanici);
        QFETCH(QString, parola);
        QFETCH(QString, metin);
        Erp e;
        auto kernel = netsisKernelOlustur(e.ayarlar);
        try {
            // Only the changed value replaces the demo login, so each row fails for that one
            // reason.
            kernel->SirketCreate(0, sirket.isEmpty() ? e.sirketAdi : sirket, "TEMELSET", "",
                                 kullanici.isEmpty() ? e.kullanici : kullanici, parola.isEmpty() ? e.parola : parola, 0);
            QFAIL("the company opened");
        } catch (const NetsisHatasi& h) {
            QCOMPARE(h.metin(), metin);
            // NetsisMesaji with kSirket shows the text with "Netsis Hata : " in front of it.
            QCOMPARE(NetsisMesaji(netsismesaj::kSirket, h.metin()), "Netsis Hata : " + metin);
        }
    }

    // Covers two settings: one with no connection and one pointing at a Database that was never
    // opened. Both must refuse to create a kernel with the same text.
    void unconfiguredKernelFails() {
        for (bool kapali : {false, true}) {
            Database closed;
            NetsisAyarlari a;
            if (kapali) a.baglanti = &closed;
            try {
                netsisKernelOlustur(a);
                QFAIL("a kernel was made");
            } catch (const NetsisHatasi& h) {
                QCOMPARE(h.metin(), QString("ERP veritabanı bağlantısı tanımlı değil"));
                // With kKernel, NetsisMesaji puts "NetopenX ayarları bulunamıyor..." in front of
                // the text.
                QCOMPARE(NetsisMesaji(netsismesaj::kKernel, h.metin()),
                         QString("NetopenX ayarları bulunamıyor...ERP veritabanı bağlantısı tanımlı değil"));
            }
        }
    }

    // A whole transfer's calls, failing at the named one with the injected text; nothing is
    // written unless the failure comes after the save.
    void injectedFaultFailsThatOperation_data() {
        // For each row, islem names the operation set to fail, and kaydedildi tells whether the
        // order is already saved when it fails.
        QTest::addColumn<QString>("islem");
        QTest::addColumn<bool>("kaydedildi");
        // These operations run up to and including Kaydet. A fault at any of them leaves no order
        // written.
        for (QStringView i : {netsisislem::KernelCreate, netsisislem::SirketCreate, netsisislem::YeniBelge,
                              netsisislem::GetFaturaNo, netsisislem::YeniKalem, netsisislem::Kalem, netsisislem::KosulluKalem,
                              netsisislem::KosulBul, netsisislem::KosulUygula, netsisislem::Kaydet})
            QTest::newRow(i.toString().toLatin1().constData()) << i.toString() << false;
        // These run after Kaydet, so the saved order stays when one of them fails.
        for (QStringView i : {netsisislem::YeniSorgu, netsisislem::SorguAc, netsisislem::SorguCalistir, netsisislem::YeniBasim,
                              netsisislem::SiparisBas, netsisislem::SirketClose})
            QTest::newRow(i.toString().toLatin1().constData()) << i.toString() << true;
    }
    void injectedFaultFailsThatOperation() {
        QFETCH(QString, islem);
        QFETCH(bool, kaydedildi);
        Erp e;
        // From here on, the named operation throws NetsisHatasi with this text instead of doing
        // its work.
        e.ayarlar.hataEkle(islem, "Cari hesap kartı kilitli, belge kaydedilemedi.");
        const qint64 once = e.sayi("SELECT COUNT(*) FROM TBLSIPAMAS");
        const qint64 numara = e.sonNo("A", 7);
        QString no;
        try {
            e.ac();
            auto b = e.kernel->YeniBelge(*e.sirket, NetsisBelgeTipi::SatisSiparisi);
            // A fault here shows the GetFaturaNo prefix. Every other operation reports the
            // injected text as it is, which is how beklenen is chosen.
            no = GetFaturaNo(*b, "A");
            b->Ust().belgeNo = no;
            b->Ust().cariKodu = e.cari();
            b->KosulBul();
            b->KosulUygula();
            NetsisKalem& k = b->YeniKalem(e.stok(0));
            k.miktar = 2;
            k.odemeGunu = b->KosulluKalem(0).odemeGunu;
            b->Kalem(0).depoKodu = 1;
            b->Kaydet();
            auto q = e.kernel->YeniSorgu(*e.sirket);
            q->Ac("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE", {{"SUBE", 0}});
            q->Calistir("UPDATE TBLSFATUPRM SET C_YEDEK16 = C_YEDEK16 WHERE SUBE_KODU = :SUBE", {{"SUBE", 0}});
            // Yazdir comes before SirketClose, so only a fault at SirketClose leaves a printed
            // document behind.
            e.kernel->YeniBasim(*e.sirket)->Yazdir(NetsisBelgeTipi::SatisSiparisi, b->Ust().belgeNo, b->Ust().cariKodu);
            e.sirket->SirketClose();
            QFAIL("no operation failed");
        } catch (const NetsisHatasi& h) {
            const QString beklenen = islem == netsisislem::GetFaturaNo
                ? "Numara Alınamadı. Hata mesaji: Cari hesap kartı kilitli, belge kaydedilemedi."
                : "Cari hesap kartı kilitli, belge kaydedilemedi.";
            QCOMPARE(h.metin(), beklenen);
        }
        // The kernel is null when KernelCreate itself failed, so it is closed only if it was
        // created.
        if (e.kernel) e.kernel->KernelClose();
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLSIPAMAS"), once + (kaydedildi ? 1 : 0));
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :N", {{"N", no}}), kaydedildi ? 1 : 0);
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLFATUEK WHERE FATIRSNO = :N", {{"N", no}}), kaydedildi ? 1 : 0);
        // The number may already have been taken before the fault, so the series may have moved by
        // at most one.
        QVERIFY(e.sonNo("A", 7) <= numara + 1);
        QCOMPARE(e.yazici.belgeler.size(), size_t(islem == netsisislem::SirketClose ? 1 : 0));
        // Checks that no transaction is still open on the test connection after the failure.
        QCOMPARE(e.t->transactionDepth(), 0);
    }

    // A waybill line delivers at most the open quantity of a line still open; otherwise the
    // whole waybill fails and the order line keeps what it had.
    void waybillNeverDeliversMoreThanTheOpenBalance_data() {
        // miktar is added on top of the open quantity: 0 delivers exactly what is left, and 1 is
        // one unit over it.
        QTest::addColumn<double>("miktar");
        QTest::addColumn<bool>("kapali");
        QTest::addColumn<QString>("hata");
        QTest::newRow("the open quantity") << 0.0 << false << QString();
        QTest::newRow("one more") << 1.0 << false << "Sipariş bakiyesinden fazla miktar irsaliyeye çevrilemez: ";
        QTest::newRow("closed line") << 0.0 << true << "Sipariş kalemi kapatılmış: ";
    }
    void waybillNeverDeliversMoreThanTheOpenBalance() {
        QFETCH(double, miktar);
        QFETCH(bool, kapali);
        QFETCH(QString, hata);
        Erp e;
        e.ac();
        // Columns by index: 1 order number, 2 line key, 3 stock, 4 account, 5 open quantity
        // (ordered minus delivered), 6 delivered.
        const Row l = e.t->query("SELECT INCKEYNO, FISNO, STRA_SIPKONT, STOK_KODU, STHAR_ACIKLAMA, STHAR_GCMIK - FIRMA_DOVTUT,"
                                 " FIRMA_DOVTUT FROM TBLSIPATRA WHERE STHAR_HTUR = 'H' AND STHAR_GCKOD = 'C'"
                                 " AND STHAR_GCMIK > FIRMA_DOVTUT ORDER BY INCKEYNO LIMIT 1")
                          .first();
        // Closing the line ('K') makes it refuse any delivery, even one within its open quantity.
        if (kapali) e.t->exec("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE INCKEYNO = :K", {{"K", l.integer(0)}});
        auto b = e.belge(NetsisBelgeTipi::SatisIrsaliyesi);
        b->Ust().belgeNo = GetFaturaNo(*b, "A");
        b->Ust().cariKodu = l.text(4);
        b->setKosulsuz(true);
        NetsisKalem& k = b->YeniKalem(l.text(3));
        k.miktar = l.number(5) + miktar;
        k.siparisNo = l.text(1);
        k.siparisKalemKey = int(l.integer(2));
        try {
            b->Kaydet();
            QVERIFY2(hata.isEmpty(), "saved");
        } catch (const NetsisHatasi& h) {
            // Each refusal text begins with the expected wording and names the order number.
            QVERIFY2(!hata.isEmpty() && h.metin().startsWith(hata), qPrintable(h.metin()));
            QVERIFY(h.metin().contains(l.text(1)));
        }
        const double teslim = e.t->query("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE INCKEYNO = :K", {{"K", l.integer(0)}}).first().number(0);
        // On success the delivered quantity rises by the open quantity, which closes the balance
        // exactly. On failure it keeps its earlier value, and no waybill header is written.
        QCOMPARE(teslim, hata.isEmpty() ? l.number(6) + l.number(5) : l.number(6));
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = :N", {{"N", b->Ust().belgeNo}}), hata.isEmpty() ? 1 : 0);
    }

    void failedSaveRollsBackOnlyItsSavepoint() {
        Erp e;
        e.ac();
        // Opens an outer transaction on the same connection, so Kaydet runs inside it. Its failure
        // must undo only the waybill's own work.
        Transaction outer(e.t.db());
        e.t->exec("UPDATE tb_siparis SET siparis_yanit = 'dış işlem' WHERE siparis_no = (SELECT MIN(siparis_no) FROM tb_siparis)");
        auto b = e.belge(NetsisBelgeTipi::SatisIrsaliyesi);
        const QString no = GetFaturaNo(*b, "A");
        b->Ust().belgeNo = no;
        b->Ust().cariKodu = e.cari();
        b->setKosulsuz(true);
        // The first line is written before the second fails, so the check below shows that the
        // failed save undid it as well.
        b->YeniKalem(e.stok(0)).miktar = 1; // written before the failing line
        NetsisKalem& k = b->YeniKalem(e.stok(1));
        k.miktar = 1;
        k.siparisNo = "YOK000000000001"; // delivers an order line the ERP does not have
        k.siparisKalemKey = 1;
        try {
            b->Kaydet();
            QFAIL("the waybill was saved");
        } catch (const NetsisHatasi& h) {
            // The error text names the stock code and shows the order number and line key as
            // "number/key".
            QCOMPARE(h.metin(), "Sipariş kalemi bulunamadı: " + e.stok(1) + " (YOK000000000001/1)");
        }
        // The outer transaction is still open after the failure, and depth 1 is the outer one
        // alone.
        QCOMPARE(e.t->transactionDepth(), 1);
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = :N", {{"N", no}}), 0);
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = :N", {{"N", no}}), 0);
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLFATUEK WHERE FATIRSNO = :N AND FKOD = '3'", {{"N", no}}), 0);
        // The outer transaction keeps its own work and the number it took.
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM tb_siparis WHERE siparis_yanit = 'dış işlem'"), 1);
        // The number taken before the failed save is not given back inside the outer transaction:
        // the waybill series "A" stays at 1.
        QCOMPARE(e.sonNo("A", 2), 1);

        // A document saved inside the outer transaction goes when it is rolled back, with its number.
        b->Kalem(1).siparisNo.clear();
        // With no order link, the second line saves, and both lines are written under the same
        // number.
        b->Kaydet();
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = :N", {{"N", no}}), 2);
        // Rolling back the outer transaction removes the saved waybill, the outer update and the
        // number taken, so the series falls back to 0.
        e.t->rollback();
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = :N", {{"N", no}}), 0);
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM tb_siparis WHERE siparis_yanit = 'dış işlem'"), 0);
        QCOMPARE(e.sonNo("A", 2), 0);
    }

    // Each row breaks exactly one rule. An empty cari means the first account, and "*" stands for
    // the number of an order that already exists.
    void saveRefusesAnIncompleteOrRepeatedDocument_data() {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<bool>("kalem");
        QTest::addColumn<QString>("metin");
        QTest::newRow("no number") << ""
                                   << "" << true << "Belge numarası boş";
        // This number has 16 characters, one more than the 15 that numbers from the series have.
        QTest::newRow("number too long") << "A000000000000001"
                                         << "" << true << "Belge numarası 15 karakterden uzun: A000000000000001";
        QTest::newRow("no lines") << "A00000000007777"
                                  << "" << false << "Belgede kalem yok";
        QTest::newRow("unknown account") << "A00000000007777"
                                         << "999.99.999" << true << "Cari kart bulunamadı: 999.99.999";
        QTest::newRow("number taken") << "*"
                                      << "" << true << "Bu numarayla kayıtlı belge var: ";
    }
    void saveRefusesAnIncompleteOrRepeatedDocument() {
        QFETCH(QString, no);
        QFETCH(QString, cari);
        QFETCH(bool, kalem);
        QFETCH(QString, metin);
        Erp e;
        if (no == "*") {
            // Uses the smallest existing sales order number. That number is also appended to the
            // expected text, since the error names it.
            no = e.t->query("SELECT MIN(FATIRS_NO) FROM TBLSIPAMAS WHERE FTIRSIP = '6'").first().text(0);
            metin += no;
        }
        const qint64 once = e.sayi("SELECT COUNT(*) FROM TBLSIPATRA");
        auto b = e.belge();
        b->Ust().belgeNo = no;
        b->Ust().cariKodu = cari.isEmpty() ? e.cari() : cari;
        if (kalem) b->YeniKalem(e.stok(0)).miktar = 1;
        try {
            b->Kaydet();
            QFAIL("the document was saved");
        } catch (const NetsisHatasi& h) {
            QCOMPARE(h.metin(), metin);
        }
        // A refused save writes no order line.
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLSIPATRA"), once);
    }

    // Printing hands the saved order, read back from the database with the account name and grand
    // total, to the printer set in NetsisAyarlari. Its failures are reported through NetsisMesaji
    // with kBasim.
    void printHandsTheSavedDocumentToThePrinter() {
        Erp e;
        auto b = e.belge();
        siparisDoldur(e, *b, "A00000000009997");
        b->Kaydet();
        auto basim = e.kernel->YeniBasim(*e.sirket);
        basim->Yazdir(NetsisBelgeTipi::SatisSiparisi, "A00000000009997", e.cari());
        QCOMPARE(e.yazici.belgeler.size(), size_t(1));
        const ErpBasilacakBelge& p = e.yazici.belgeler.front();
        QCOMPARE(p.ust.belgeNo, QString("A00000000009997"));
        QCOMPARE(p.ust.ACIK(14), QString("açıklama 14"));
        QCOMPARE(p.ust.aciklama, QString("1234"));
        QCOMPARE(p.kalemler.size(), size_t(2));
        QCOMPARE(p.kalemler[0].stokKodu, e.stok(0));
        QCOMPARE(p.kalemler[0].iskonto[0], 10.0);
        QCOMPARE(p.kalemler[1].netFiyat, 40.0);
        // This is the same 444.14 grand total that Kaydet wrote in
        // salesOrderIsWrittenWithTheGivenValues.
        QCOMPARE(p.genelToplam, 333.45 + 40 + 70.69);
        QCOMPARE(p.cariIsim, e.t->query("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = :C", {{"C", e.cari()}}).first().text(0));

        // Returns the formatted message of a failed print, or an empty string when Yazdir
        // succeeds.
        const auto hata = [&](const QString& no) {
            try {
                basim->Yazdir(NetsisBelgeTipi::SatisSiparisi, no, e.cari());
            } catch (const NetsisHatasi& h) {
                return NetsisMesaji(netsismesaj::kBasim, h.metin());
            }
            return QString();
        };
        QCOMPARE(hata("A00000000000000"), QString("Hata: Belge bulunamadı: A00000000000000"));
        // The recording printer fails with this text, and the text reaches the message with "Hata:
        // " in front of it.
        e.yazici.hata = "Yazıcı hazır değil";
        QCOMPARE(hata("A00000000009997"), QString("Hata: Yazıcı hazır değil"));
        // A kernel created without a printer still opens the company, but printing then fails with
        // its own text.
        e.ayarlar.yazici = nullptr;
        auto kernel = netsisKernelOlustur(e.ayarlar);
        auto sirket = kernel->SirketCreate(0, e.sirketAdi, "TEMELSET", "", e.kullanici, e.parola, 0);
        basim = kernel->YeniBasim(*sirket);
        QCOMPARE(hata("A00000000009997"), QString("Hata: Belge yazıcısı tanımlı değil"));
    }

    // The program's printer: the saved order laid out by its report, in the preview, read back
    // from the PDF with its account, lines and totals.
    void printedOrderShowsTheSavedDocument() {
        // Prints with RaporluBelgeYazici and the report preview. The order is written through the
        // default recording printer, and a second kernel with the report printer prints it.
        Erp e;
        auto b = e.belge();
        siparisDoldur(e, *b, "A00000000009996");
        b->Kaydet();
        ScriptedUi ui;
        QTemporaryDir dir;
        QStringList sayfalar;
        // The preview shows up as a dialog. The handler casts it to RaporOnizleme and writes the
        // report to a PDF, whose page texts are read back; the dynamic_cast on a reference throws
        // if another dialog comes first.
        ui.dialogs.push_back([&](QDialog& d) {
            auto& o = dynamic_cast<RaporOnizleme&>(d);
            if (o.rapor().pdfYaz(dir.filePath("siparis.pdf"))) sayfalar = PdfSayfalari(dir.filePath("siparis.pdf"));
            return int(QDialog::Accepted);
        });
        RaporluBelgeYazici yazici(ui);
        e.ayarlar.yazici = &yazici;
        auto kernel = netsisKernelOlustur(e.ayarlar);
        auto sirket = kernel->SirketCreate(0, e.sirketAdi, "TEMELSET", "", e.kullanici, e.parola, 0);
        kernel->YeniBasim(*sirket)->Yazdir(NetsisBelgeTipi::SatisSiparisi, "A00000000009996", e.cari());
        QCOMPARE(sayfalar.size(), 1);
        const QString metin = sayfalar.first();
        QVERIFY(metin.contains("SATIŞ SİPARİŞİ"));
        QVERIFY(metin.contains("A00000000009996"));
        QVERIFY2(metin.contains(e.stok(0)) && metin.contains(e.stok(1)), qPrintable(metin));
        QVERIFY(metin.contains("Koli içinde gönderin"));
        // Rapor::para formats the total the way the report prints it, so the check does not depend
        // on the number format.
        QVERIFY(metin.contains(Rapor::para(333.45 + 40 + 70.69)));
        QVERIFY(metin.contains("Sayfa 1 / 1"));
        // A report printed without errors leaves no message for the user.
        QVERIFY(ui.messages.isEmpty());
    }

    // Checks YeniSorgu: Ac reads rows with literal values or with bound parameters, FieldByName
    // reads a column, and Calistir writes.
    void queryReadsAndWritesWithParameters() {
        Erp e;
        e.ac();
        // Sets up branch 4 with 'E', so the literal query below reads a value other than the 'H'
        // fallback of ISNULL.
        e.t->exec("INSERT OR REPLACE INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (4, 'E')");
        auto q = e.kernel->YeniSorgu(*e.sirket);
        q->Ac("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU =4");
        QCOMPARE(q->FieldByName("C_YEDEK16"), QString("E"));
        q->Ac("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE", {{"SUBE", 99}});
        // Branch 99 has no row. Bos reports the empty result, FieldByName then returns an empty
        // string, and an unknown column throws.
        QVERIFY(q->Bos());
        QCOMPARE(q->FieldByName("C_YEDEK16"), QString());
        QVERIFY_THROWS_EXCEPTION(NetsisHatasi, q->FieldByName("YOK"));

        // Closing an order line the way the balance screens do, with the values as parameters.
        const Row l = e.t->query("SELECT FISNO, STOK_KODU, STRA_SIPKONT, STHAR_ACIKLAMA FROM TBLSIPATRA WHERE STHAR_HTUR = 'H'"
                                 " AND STHAR_GCKOD = 'C' ORDER BY INCKEYNO LIMIT 1")
                          .first();
        // Sends the statement as the balance screens write it, with table SIPATRA and GETDATE().
        // The check below reads TBLSIPATRA to see that the line is closed.
        q->Calistir("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = :FISNO AND STOK_KODU = :STOK"
                    " AND STRA_SIPKONT = :KONT AND STHAR_ACIKLAMA = :CARI AND STHAR_GCKOD = 'C'",
                    {{"FISNO", l.text("FISNO")},
                     {"STOK", l.text("STOK_KODU")},
                     {"KONT", l.integer("STRA_SIPKONT")},
                     {"CARI", l.text("STHAR_ACIKLAMA")}});
        QCOMPARE(e.sayi("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :F AND STRA_SIPKONT = :K AND STHAR_HTUR = 'K'",
                        {{"F", l.text("FISNO")}, {"K", l.integer("STRA_SIPKONT")}}),
                 1);
        try {
            // A query on a table that does not exist throws, and the ERP text names that table.
            q->Ac("SELECT * FROM TABLO_YOK");
            QFAIL("a missing table was read");
        } catch (const NetsisHatasi& h) {
            QVERIFY2(h.metin().contains("TABLO_YOK"), qPrintable(h.metin()));
        }
    }
};

// One user taking kNumaraTuru numbers on a connection of its own; prints them one a line.
static int numaraAl(const QString& baglanti, const QString& sirket, const QString& kullanici, const QString& parola) {
    // Output goes to standard output, one number per line; the parent test reads it and checks the
    // numbers are distinct.
    try {
        Database db;
        db.open(baglanti);
        NetsisAyarlari a;
        a.baglanti = &db;
        auto kernel = netsisKernelOlustur(a);
        auto s = kernel->SirketCreate(0, sirket, "TEMELSET", "", kullanici, parola, 0);
        auto b = kernel->YeniBelge(*s, NetsisBelgeTipi::SatisSiparisi);
        // Each call takes the next number from series "A" for sales orders, so the two processes
        // compete for the same series row.
        for (int i = 0; i < kNumaraTuru; ++i) std::printf("%s\n", qPrintable(GetFaturaNo(*b, "A")));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

// There are six arguments: the program, --numara, the connection string, the company, the user and
// the password, in the order twoConnectionsNeverShareANumber passes them.
int main(int argc, char** argv) {
    // The numbering helper process needs no display; the tests print a report, which lays out
    // text with the fonts of a GUI application.
    if (argc == 6 && qstrcmp(argv[1], "--numara") == 0) {
        QCoreApplication app(argc, argv);
        return numaraAl(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]),
                        QString::fromLocal8Bit(argv[5]));
    }
    // Without the helper flag, the program runs every TestErp slot and passes its arguments to
    // QTest.
    QApplication app(argc, argv);
    TestErp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_erp.moc"
