// The basket procedures of the embedded company database: listing with prices and totals,
// the attainable amount, deleting, moving lines to another account, the product information
// read when adding and the quantity still open in earlier orders.

#include "companydb/generator.h"
#include "companydb/sirketfonksiyonlari.h"
#include "fixtures/testdatabase.h"

#include <QTest>

using namespace companydb;

namespace {

// The source and target accounts of the basket tests, both created by prepare.
const QString kCari = QStringLiteral("T.SEPET.1");
const QString kHedef = QStringLiteral("T.SEPET.2");
// Three products with the same card, so any difference in a result comes from the basket lines
// alone.
const QString kUrunA = QStringLiteral("TST.A");
const QString kUrunB = QStringLiteral("TST.B");
const QString kUrunC = QStringLiteral("TST.C");

// Two accounts with a 15 % general discount and three products of 100 TL (20 % VAT) that no
// campaign or brand discount touches.
void prepare(Database& db) {
    // A first general discount of 15 becomes ORAN1, turning the list price 100 into a net 85.
    db.exec("INSERT INTO TB_KOSUL (KOSUL_KODU, GENEL_ISK1, GENEL_ISK2, GENEL_ISK3) VALUES ('TSTK', 15, 0, 0)");
    // Both accounts share condition TSTK and salesman P01, so prices agree on either side of a
    // transfer.
    for (const QString& c : {kCari, kHedef})
        db.exec("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, KOSUL_KODU, PLASIYER_KODU) VALUES (:K, :I, 'TSTK', 'P01')",
                {{"K", c}, {"I", QString("Test " + c)}});
    // KISIT 5, UYARI "Dikkat" and the divisors 2 and 10 are read back unchanged by
    // stockInformation.
    for (const QString& s : {kUrunA, kUrunB, kUrunC})
        db.exec("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI, KISIT, UYARI, BR1_PAYDA, BR2_PAYDA)"
                " VALUES (:S, :A, 'TSTMARKA', 100, 20, 5, 'Dikkat', 2, 10)",
                {{"S", s}, {"A", QString("Urun " + s)}});
}

// Takes the DEPO_KODU of the settings row with the lowest ID; IFNULL falls back to warehouse 1
// when there is no settings row or its code is NULL.
int mainWarehouse(Database& db) {
    return int(db.query("SELECT IFNULL((SELECT DEPO_KODU FROM tb_ayarlar ORDER BY ID LIMIT 1), 1) AS D").first().integer("D"));
}

// The critical quantity is fixed at 2, which decides the stock states: 10 gives 1VAR, 1 gives
// 2KRT, 0 gives 5YOK.
void setStock(Database& db, const QString& product, double balance) {
    db.exec("INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR) VALUES (:S, :D, :B, 2)",
            {{"S", product}, {"D", mainWarehouse(db)}, {"B", balance}});
}

// An empty salesman makes the line the customer's own: plasiyermi becomes H and kayit_id becomes
// the account; marked goes to sp_onay, extra to cep_isk, special to OZELFIYAT.
qint64 addLine(Database& db, const QString& account, const QString& product, double quantity, int marked = 1,
               const QString& salesman = "P01", int terminal = 1, double extra = 0, double special = 0) {
    db.exec("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk, kayit_id,"
            " sp_not, OZELFIYAT, sp_onay) VALUES (:C, :S, :M, :PM, :PK, :T, :CEP, :KID, '', :OZ, :ON)",
            {{"C", account}, {"S", product}, {"M", quantity}, {"PM", salesman.isEmpty() ? "H" : "E"}, {"PK", salesman},
             {"T", terminal}, {"CEP", extra}, {"KID", salesman.isEmpty() ? account : salesman}, {"OZ", special}, {"ON", marked}});
    // Returns the largest inckeyno in tb_sepet, used as the key of the line just inserted.
    return db.query("SELECT MAX(inckeyno) AS K FROM tb_sepet").first().integer("K");
}

// Derives the salesman flag the same way addLine does, so a call with the same salesman and
// terminal selects exactly those lines when all is false.
CallResult basket(Database& db, const QString& account, bool all, const QString& salesman = "P01", int terminal = 1) {
    return db.call("ap_Sepet", {{"CARIKOD", account}, {"PLASIYERMI", salesman.isEmpty() ? "H" : "E"}, {"PLASIYERKODU", salesman},
                                {"TERMINALNO", terminal}, {"TUMU", all}});
}

// Counts every line of the account, marked or not.
int lineCount(Database& db, const QString& account) {
    return int(db.query("SELECT COUNT(*) AS N FROM tb_sepet WHERE cari_kodu = :C", {{"C", account}}).first().integer("N"));
}

} // namespace

// The class has no members; every slot but initTestCase builds its own TestDatabase and prepares
// it.
class TestSepet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt runs initTestCase once before any other slot, so the company functions are registered
    // before the first query.
    void initTestCase() { registerCompanyFunctions(); }

    // 10 x 100 TL with the account's 15 %: gross 1000, discount 150, VAT 170 (net 850,
    // total 1020). The line's extra discount and special price are line discounts; unmarked
    // lines are listed but not counted.
    void totals_data() {
        QTest::addColumn<double>("extra");
        QTest::addColumn<double>("special");
        QTest::addColumn<int>("marked");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("brut");
        QTest::addColumn<double>("lineDiscount");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("vat");
        // 10 x 85 = 850 net; the discount is 1000 - 850 = 150 and the VAT is 20 % of 850 = 170.
        QTest::newRow("general discount") << 0.0 << 0.0 << 1 << 85.0 << 1000.0 << 0.0 << 150.0 << 170.0;
        // A 10 extra discount on the net: 85 x 0.9 = 76.5; the line discount is 850 - 765 = 85,
        // the total discount 150 + 85 = 235, the VAT 20 % of 765 = 153.
        QTest::newRow("extra discount") << 10.0 << 0.0 << 1 << 76.5 << 1000.0 << 85.0 << 235.0 << 153.0;
        // The special price replaces the net 85 with 80: the line discount is 850 - 800 = 50, the
        // total discount 200, the VAT 160.
        QTest::newRow("special price") << 0.0 << 80.0 << 1 << 80.0 << 1000.0 << 50.0 << 200.0 << 160.0;
        // An unmarked line still shows its net 85, but every total stays 0.
        QTest::newRow("not marked") << 0.0 << 0.0 << 0 << 85.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void totals() {
        QFETCH(double, extra);
        QFETCH(double, special);
        QFETCH(int, marked);
        QFETCH(double, net);
        QFETCH(double, brut);
        QFETCH(double, lineDiscount);
        QFETCH(double, discount);
        QFETCH(double, vat);
        TestDatabase t;
        prepare(t.db());
        addLine(t.db(), kCari, kUrunA, 10, marked, "P01", 1, extra, special);
        const CallResult r = basket(t.db(), kCari, true);
        QCOMPARE(r.rows.rowCount(), 1);
        const Row line = r.rows.first();
        QCOMPARE(line.text("stok_kodu"), kUrunA);
        QCOMPARE(line.integer("sp_onay"), qint64(marked));
        QCOMPARE(line.number("Liste_fiat"), 100.0);
        QCOMPARE(line.number("ORAN1"), 15.0);
        // With 10 units, NETTOPLAM is net x 10 and KDVLINETTOPLAM is net x 10 x 1.2, so net x 12.
        QCOMPARE(line.number("NETMALIYET"), net);
        QCOMPARE(line.number("NETTOPLAM"), net * 10);
        QCOMPARE(line.number("KDVLINETTOPLAM"), net * 12);
        // QVERIFY2 reports the name of a missing column.
        for (const char* col : {"INCKEYNO", "STOK_ADI", "IMG", "sp_not", "sepet_kayit", "uretici_kodu", "kayit_zamani", "marka",
                                "muadil", "muadil_kod", "miktar", "stok_durum", "stok_durum1", "stok_durum2", "stok_durum3",
                                "TSTOKDURUM", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2", "STOK_BAKIYE3", "olcu_br1",
                                "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7", "cep_isk", "OZELFIYAT", "KDVNETMALIYET",
                                "raf_kodu", "KAMPANYA", "RENK1"})
            QVERIFY2(line.has(QLatin1String(col)), col);
        // The totals come back as output values of the call, not as result columns.
        QCOMPARE(r.outputs.value("BRUTTUTAR").toDouble(), brut);
        QCOMPARE(r.outputs.value("SATIRISK").toDouble(), lineDiscount);
        QCOMPARE(r.outputs.value("TOPLAMISK").toDouble(), discount);
        QCOMPARE(r.outputs.value("KDV").toDouble(), vat);
    }

    // A line whose product card is gone stays listed, at the price 0 and without discounts; it
    // adds nothing to the totals.
    void lineWithoutCard() {
        TestDatabase t;
        prepare(t.db());
        addLine(t.db(), kCari, kUrunA, 10);
        addLine(t.db(), kCari, "YOK.999", 3);
        const CallResult r = basket(t.db(), kCari, true);
        QCOMPARE(r.rows.rowCount(), 2);
        // The card-less line was added second and is read as the second row.
        const Row line = r.rows.row(1);
        QCOMPARE(line.text("stok_kodu"), QString("YOK.999"));
        QCOMPARE(line.number("Liste_fiat"), 0.0);
        QCOMPARE(line.number("NETMALIYET"), 0.0);
        QCOMPARE(line.number("NETTOPLAM"), 0.0);
        // The totals equal those of product A alone, since the card-less line adds nothing.
        QCOMPARE(r.outputs.value("BRUTTUTAR").toDouble(), 1000.0);
        QCOMPARE(r.outputs.value("TOPLAMISK").toDouble(), 150.0);
        QCOMPARE(r.outputs.value("KDV").toDouble(), 170.0);
    }

    void emptyBasketGivesZeroTotals() {
        TestDatabase t;
        prepare(t.db());
        const CallResult r = basket(t.db(), kCari, true);
        QCOMPARE(r.rows.rowCount(), 0);
        for (const char* out : {"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"}) QCOMPARE(r.outputs.value(QLatin1String(out)).toDouble(), 0.0);
    }

    // The user basket is the lines with the session's salesman flag, code and terminal.
    void scope_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<QStringList>("products");
        QTest::addColumn<double>("brut");
        // The whole basket is 10 + 2 + 3 = 15 units at 100, so 1500 gross.
        QTest::newRow("whole basket") << true << "P01" << 1 << QStringList{kUrunA, kUrunB, kUrunC} << 1500.0;
        // P01 on terminal 1 selects only A's 10 units (1000); the terminal-2 line and the
        // customer's own line drop out.
        QTest::newRow("salesman's lines") << false << "P01" << 1 << QStringList{kUrunA} << 1000.0;
        QTest::newRow("other terminal") << false << "P01" << 2 << QStringList{kUrunB} << 200.0;
        // An empty salesman selects the customer's own line: C's 3 units, 300.
        QTest::newRow("customer's lines") << false << "" << 1 << QStringList{kUrunC} << 300.0;
    }
    void scope() {
        QFETCH(bool, all);
        QFETCH(QString, salesman);
        QFETCH(int, terminal);
        QFETCH(QStringList, products);
        QFETCH(double, brut);
        TestDatabase t;
        prepare(t.db());
        addLine(t.db(), kCari, kUrunA, 10, 1, "P01", 1);
        addLine(t.db(), kCari, kUrunB, 2, 1, "P01", 2);
        addLine(t.db(), kCari, kUrunC, 3, 1, "", 1);
        addLine(t.db(), kHedef, kUrunA, 7, 1, "P01", 1); // another account's basket never shows
        const CallResult r = basket(t.db(), kCari, all, salesman, terminal);
        QStringList got;
        // Collected in result order, so the comparison checks the order of the lines as well.
        for (int i = 0; i < r.rows.rowCount(); ++i) got << r.rows.row(i).text("stok_kodu");
        QCOMPARE(got, products);
        QCOMPARE(r.outputs.value("BRUTTUTAR").toDouble(), brut);
        if (all) // the open-basket list shows the gross amount of the whole basket
            QCOMPARE(t->query("SELECT TUTAR FROM vw_musteri_aciksepet WHERE cari_kodu = :C", {{"C", kCari}}).first().number("TUTAR"), brut);
    }

    void deleteBasketAndLine_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("left");
        // Deleting the whole basket removes all three of the account's lines.
        QTest::newRow("whole basket") << true << 0;
        // The user basket of P01 on terminal 1 takes A and the unmarked B and leaves only the
        // customer's line C.
        QTest::newRow("user basket") << false << 1;
    }
    void deleteBasketAndLine() {
        QFETCH(bool, all);
        QFETCH(int, left);
        TestDatabase t;
        prepare(t.db());
        addLine(t.db(), kCari, kUrunA, 1, 1, "P01", 1);
        addLine(t.db(), kCari, kUrunB, 1, 0, "P01", 1); // unmarked lines go too
        addLine(t.db(), kCari, kUrunC, 1, 1, "", 1);
        addLine(t.db(), kHedef, kUrunA, 1);
        // PLASIYERMI is E with code P01 on terminal 1, the same scope that addLine gave A and B.
        t->query("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
                 {{"CARIKOD", kCari}, {"PLASIYERMI", "E"}, {"PLASIYERKODU", "P01"}, {"TERMINALNO", 1}, {"TUMU", all}});
        QCOMPARE(lineCount(t.db(), kCari), left);
        QCOMPARE(lineCount(t.db(), kHedef), 1);

        // The line added with the defaults and then deleted by its key brings the count back to
        // left, so ap_SepetDeleteID removes only that line.
        const qint64 key = addLine(t.db(), kCari, kUrunA, 4);
        t->query("EXEC ap_SepetDeleteID :KEY", {{"KEY", key}});
        QCOMPARE(lineCount(t.db(), kCari), left);
        // The other account's line survives both deletions.
        QCOMPARE(lineCount(t.db(), kHedef), 1);
    }

    // Lines count with what the main warehouse holds, at their net price.
    void attainableAmount_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("total");
        // A asks for 10 units at net 85: with 20 in stock all 10 count, 850.
        QTest::newRow("enough stock") << 20.0 << 850.0;
        // Only the 4 units in stock count: 4 x 85 = 340.
        QTest::newRow("part of the quantity") << 4.0 << 340.0;
        QTest::newRow("no stock") << 0.0 << 0.0;
        // A negative balance counts as no stock rather than reducing the total.
        QTest::newRow("negative balance") << -3.0 << 0.0;
    }
    void attainableAmount() {
        QFETCH(double, balance);
        QFETCH(double, total);
        TestDatabase t;
        prepare(t.db());
        setStock(t.db(), kUrunA, balance);
        // B has ample stock but stays out because its line is unmarked.
        setStock(t.db(), kUrunB, 100);
        addLine(t.db(), kCari, kUrunA, 10);
        addLine(t.db(), kCari, kUrunB, 10, 0); // not marked: not counted
        const ResultSet rs = t->query("EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
                                      {{"CARIKOD", kCari}, {"PLASIYERMI", "E"}, {"PLASIYERKODU", "P01"}, {"TERMINALNO", 1},
                                       {"TUMU", true}});
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().number("TOPLAMTUTAR"), total);
        // VAT is 20 % of the attainable amount, matching the products' VAT rate.
        QCOMPARE(rs.first().number("KDVTUTAR"), total * 0.2);
    }

    // Marked lines move; a product the target has is merged into its line.
    void transfer_data() {
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("merged");
        QTest::addColumn<double>("targetA");
        QTest::addColumn<int>("sourceLeft");
        // The marked lines are A and the P02 line B; A merges into the target's A (5 + 10 = 15), B
        // moves, and C and OTHER.X stay behind.
        QTest::newRow("whole basket") << true << kHedef << 0 << 1 << 1 << 15.0 << 2;
        // Only P01's marked line A counts; it merges, nothing moves, and B, C and OTHER.X stay.
        QTest::newRow("user basket") << false << kHedef << 0 << 0 << 1 << 15.0 << 3;
        // An unknown target gives result 1 and changes nothing; the same account gives result 2.
        QTest::newRow("unknown target") << true << "YOK.999" << 1 << 0 << 0 << 5.0 << 4;
        QTest::newRow("same account") << true << kCari << 2 << 0 << 0 << 5.0 << 4;
    }
    void transfer() {
        QFETCH(bool, all);
        QFETCH(QString, target);
        QFETCH(int, result);
        QFETCH(int, moved);
        QFETCH(int, merged);
        QFETCH(double, targetA);
        QFETCH(int, sourceLeft);
        TestDatabase t;
        prepare(t.db());
        addLine(t.db(), kCari, kUrunA, 10, 1, "P01");
        addLine(t.db(), kCari, kUrunB, 2, 1, "P02"); // another salesman's line
        addLine(t.db(), kCari, kUrunC, 3, 0, "P01"); // not marked: stays
        addLine(t.db(), kCari, "OTHER.X", 1, 0, "P01");
        addLine(t.db(), kHedef, kUrunA, 5, 1, "P01");
        const ResultSet rs = t->query("EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet",
                                      {{"EskiCariKod", kCari}, {"YeniCariKod", target}, {"PLASIYERKODU", "P01"}, {"TumSepet", all}});
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().integer("SONUC"), qint64(result));
        QCOMPARE(rs.first().integer("AKTARILAN"), qint64(moved));
        QCOMPARE(rs.first().integer("BIRLESTIRILEN"), qint64(merged));
        // Every outcome, success or not, carries a message.
        QVERIFY(!rs.first().text("ACIKLAMA").isEmpty());
        QCOMPARE(lineCount(t.db(), kCari), sourceLeft);
        const ResultSet a = t->query("SELECT miktar FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S", {{"C", kHedef}, {"S", kUrunA}});
        QCOMPARE(a.rowCount(), 1); // merged, never duplicated
        QCOMPARE(a.first().number("miktar"), targetA);
        // The target keeps its own line plus each moved line.
        QCOMPARE(lineCount(t.db(), kHedef), 1 + moved);
    }

    void productBasketList() {
        TestDatabase t;
        prepare(t.db());
        addLine(t.db(), kCari, kUrunA, 10);
        addLine(t.db(), kHedef, kUrunA, 5, 1, "");
        addLine(t.db(), kHedef, kUrunB, 5);
        // Lists every basket line holding the product across accounts, including the customer's
        // own line, and leaves out the line of another product.
        const ResultSet rs = t->query("EXEC ap_StokSepetListesi :STOKKODU", {{"STOKKODU", kUrunA}});
        QCOMPARE(rs.rowCount(), 2);
        for (const char* col : {"KAYIT_ZAMANI", "STOK_KODU", "STOK_ADI", "CARI_ISIM", "MIKTAR", "TERMINAL_NO", "KAYIT_ID",
                                "PLASIYERMI", "SP_NOT"})
            QVERIFY2(rs.first().has(QLatin1String(col)), col);
        QCOMPARE(rs.first().text("STOK_ADI"), QString("Urun " + kUrunA));
    }

    void stockInformation_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("status");
        QTest::newRow("in stock") << 10.0 << "1VAR";
        QTest::newRow("critical") << 1.0 << "2KRT";
        QTest::newRow("none") << 0.0 << "5YOK";
    }
    void stockInformation() {
        QFETCH(double, balance);
        QFETCH(QString, status);
        TestDatabase t;
        prepare(t.db());
        setStock(t.db(), kUrunA, balance);
        const ResultSet rs = t->query("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD", {{"STOK_KODU", kUrunA}, {"CARIKOD", kCari}});
        QCOMPARE(rs.rowCount(), 1);
        const Row r = rs.first();
        QCOMPARE(r.text("STOK_ADI"), QString("Urun " + kUrunA));
        QCOMPARE(r.number("LISTE_FIAT"), 100.0);
        // The 15 % account discount gives net 85 and, with 20 % VAT, 102.
        QCOMPARE(r.number("NETMALIYET"), 85.0);
        QCOMPARE(r.number("KDVNETMALIYET"), 102.0);
        QCOMPARE(r.text("STOK_DURUM"), status);
        for (const char* col : {"STOK_DURUM1", "STOK_DURUM2"}) QVERIFY(!r.text(QLatin1String(col)).isEmpty());
        QCOMPARE(r.integer("TSTOKDURUM"), qint64(0));
        QCOMPARE(r.integer("BR1_PAYDA"), qint64(2));
        QCOMPARE(r.integer("BR2_PAYDA"), qint64(10));
        QCOMPARE(r.integer("IMG"), qint64(0));
        // prepare sets no unit, so ADET comes from the database side.
        QCOMPARE(r.text("OLCU_BR1"), QString("ADET"));
        QCOMPARE(r.integer("KISIT"), qint64(5));
        QCOMPARE(r.text("UYARI"), QString("Dikkat"));

        // An unknown product returns no row.
        QCOMPARE(t->query("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD", {{"STOK_KODU", "YOK.999"}, {"CARIKOD", kCari}}).rowCount(), 0);
    }

    // The demo's products with campaigns and brand discounts: the add, the basket and the
    // catalogue search agree on every price.
    void pricesAgreeWithSearch() {
        TestDatabase t;
        const QString cari = kDemoCustomerCode.toString();
        // Lists the demo brand with the most products for the demo customer, using named
        // arguments.
        const ResultSet list = t->query("EXEC ap_Liste @MARKA = :MARKA, @CARIKOD = :CARIKOD",
                                        {{"MARKA", t->query("SELECT MARKA FROM TB_STOKSABIT GROUP BY MARKA ORDER BY COUNT(*) DESC LIMIT 1")
                                                            .first().text("MARKA")},
                                         {"CARIKOD", cari}});
        QVERIFY(list.rowCount() > 0);
        // At most 40 products are compared, one basket line each.
        const int n = std::min(list.rowCount(), 40);
        for (int i = 0; i < n; ++i) addLine(t.db(), cari, list.row(i).text("stok_kodu"), 1);
        const CallResult b = basket(t.db(), cari, true);
        QHash<QString, int> lines;
        // Maps each product code to its basket row; QHash::insert keeps the last row for a
        // repeated code.
        for (int i = 0; i < b.rows.rowCount(); ++i) lines.insert(b.rows.row(i).text("stok_kodu"), i);
        for (int i = 0; i < n; ++i) {
            const Row l = list.row(i);
            const QString code = l.text("stok_kodu");
            const Row info = t->query("EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD", {{"STOK_KODU", code}, {"CARIKOD", cari}}).first();
            QCOMPARE(info.number("NETMALIYET"), l.number("netmaliyet"));
            QCOMPARE(info.number("KDVNETMALIYET"), l.number("KDVNETMALIYET"));
            QCOMPARE(info.text("STOK_DURUM"), l.text("stok_durum"));
            // Every listed product must show up in the basket.
            QVERIFY(lines.contains(code));
            const Row s = b.rows.row(lines.value(code));
            QCOMPARE(s.number("NETMALIYET"), l.number("netmaliyet"));
            QCOMPARE(s.number("KDVNETMALIYET"), l.number("KDVNETMALIYET"));
            for (const char* o : {"ORAN1", "ORAN2", "ORAN3", "ORAN4", "ORAN5", "ORAN6", "ORAN7"})
                QCOMPARE(s.number(QLatin1String(o)), l.number(QLatin1String(o)));
            QCOMPARE(s.text("stok_durum"), l.text("stok_durum"));
            QCOMPARE(s.number("STOK_BAKIYE3"), l.number("stok_bakiye3"));
        }
    }

    // Waiting orders of this system and open ERP order lines count; transferred, closed and
    // other accounts' orders do not.
    void pendingOrderQuantity() {
        TestDatabase t;
        prepare(t.db());
        // Adds an order of this system with one line of product A.
        auto order = [&](int no, const QString& account, const QString& state, double quantity) {
            t->exec("INSERT INTO tb_siparis (siparis_no, cari_kodu, onaylanmis) VALUES (:N, :C, :O)", {{"N", no}, {"C", account}, {"O", state}});
            t->exec("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) VALUES (:N, :S, :M)", {{"N", no}, {"S", kUrunA}, {"M", quantity}});
        };
        // Only the waiting order (H) of kCari counts; the approved one (E) and the other account's
        // order do not.
        order(900001, kCari, "H", 3);
        order(900002, kCari, "E", 50);
        order(900003, kHedef, "H", 70);
        // An ERP order line: the account is in STHAR_ACIKLAMA and the delivered quantity in
        // FIRMA_DOVTUT.
        auto erp = [&](const QString& account, const QString& state, double ordered, double delivered) {
            t->exec("INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_GCMIK, STHAR_GCKOD, STHAR_HTUR, STHAR_ACIKLAMA, FIRMA_DOVTUT)"
                    " VALUES ('T0001', :S, :G, 'C', :H, :C, :F)",
                    {{"S", kUrunA}, {"G", ordered}, {"H", state}, {"C", account}, {"F", delivered}});
        };
        // Open (H) line of kCari: 10 - 4 = 6 remain; the closed (K) line and the other account's
        // line add nothing.
        erp(kCari, "H", 10, 4);
        erp(kCari, "K", 8, 0);
        erp(kHedef, "H", 9, 0);
        const auto pending = [&](const QString& product) {
            return t->query("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU", {{"STOKKODU", product}, {"CARIKODU", kCari}})
                .first().number(0);
        };
        // 3 from the waiting order plus 6 from the ERP line gives 9.
        QCOMPARE(pending(kUrunA), 9.0);
        // A product without orders yields 0 rather than NULL.
        QCOMPARE(pending(kUrunB), 0.0);
    }
    // Debits of 100 (due 10 days ago), 200 (60 days) and 400 (800 days, outside the 720 days
    // walked); a 30-day limit. The balance is covered by the newest debits first.
    void overdueBalance_data() {
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("overdue");
        // Balance 700: the newest 100 is within the limit; the 200 is overdue, and the 400 left
        // beyond the 720-day walk counts as overdue as well, 600 in all.
        QTest::newRow("whole balance") << 0.0 << 700.0 << 600.0;
        // Balance 250: 100 is covered by the newest debit, the remaining 150 falls on the 60-day
        // debit.
        QTest::newRow("reaches the 60-day debit") << 450.0 << 250.0 << 150.0;
        // Balance 50 fits inside the 10-day debit, so nothing is overdue.
        QTest::newRow("only the newest debit") << 650.0 << 50.0 << 0.0;
        // A credit balance has nothing overdue.
        QTest::newRow("credit balance") << 800.0 << -100.0 << 0.0;
    }
    void overdueBalance() {
        QFETCH(double, credit);
        QFETCH(double, balance);
        QFETCH(double, overdue);
        TestDatabase t;
        prepare(t.db());
        // The date and the due date are the same day, set with SQLite's datetime and a "-N days"
        // modifier on local time.
        for (const auto& [amount, days] : {std::pair{100.0, 10}, std::pair{200.0, 60}, std::pair{400.0, 800}})
            t->exec("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BORC, ALACAK, HAREKET_TURU)"
                    " VALUES (:C, datetime('now', 'localtime', :D), datetime('now', 'localtime', :D), :B, 0, 'B')",
                    {{"C", kCari}, {"D", QString("-%1 days").arg(days)}, {"B", amount}});
        // The credit is booked today as a separate movement, so the balance is 700 minus the
        // credit.
        t->exec("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK, HAREKET_TURU) VALUES (:C, datetime('now', 'localtime'), 0, :A, 'D')",
                {{"C", kCari}, {"A", credit}});
        // A limit of 30 days and a walk over 720 days are passed to dbo.af_YaslandirmaToplami for
        // the filtered account.
        const ResultSet rs = t->query("SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME "
                                      "from VW_CARIBAKIYE WHERE 1=1\nAND CARI_KOD = :K\nORDER BY CARI_KOD",
                                      {{"VADE", 30}, {"K", kCari}});
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().number("BAKIYE"), balance);
        QCOMPARE(rs.first().number("GECIKME"), overdue);
    }
};

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestSepet)
#include "tst_sepet.moc"
