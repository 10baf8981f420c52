// The open ERP order lines the closing and waybill dialogs select: which lines are open, what
// can be shipped now, and the variants by order, account, balance request and brand.

#include "fixtures/testdatabase.h"
#include "orders/acikkalem.h"

#include <QTest>

using namespace acikkalem;

namespace {

// Every row this file inserts uses this order number, on the header as FATIRS_NO and on the line
// as FISNO. Each test builds its own TestDatabase before inserting it.
const QString kNo = QStringLiteral("TST000000000001");

// Holds the values hazirla picked or read, so that every lookup in a test uses the same account,
// product, brand, branch and depot as the inserted order.
struct Ortam {
    QString cari, stok, marka;
    int sube = 0;
    int depo = 1;
};

// One header and one line of 10 ordered, 3 delivered, on a product with a known balance.
Ortam hazirla(Database& db, double bakiye) {
    Ortam o;
    // MIN gives the same account on every run, whatever else the database holds.
    o.cari = db.query("SELECT MIN(CARI_KOD) FROM TB_CARISABIT").first().text(0);
    // The product must have a non-empty MARKA because the brand variant looks the line up by it.
    // ORDER BY with LIMIT 1 keeps the pick the same on every run.
    const Row s = db.query("SELECT STOK_KODU, MARKA FROM TB_STOKSABIT WHERE IFNULL(MARKA, '') <> '' ORDER BY STOK_KODU LIMIT 1").first();
    o.stok = s.text(0);
    o.marka = s.text(1);
    o.sube = int(db.query("SELECT SUBE_KODU FROM TB_AYARLAR").first().integer(0));
    // When the settings row has no depot, IFNULL falls back to depot 1, so the balance row below
    // always gets a depot code.
    o.depo = int(db.query("SELECT IFNULL(DEPO_KODU, 1) FROM tb_ayarlar ORDER BY ID LIMIT 1").first().integer(0));
    // INSERT OR REPLACE gives the product exactly the requested balance in that depot, whether or
    // not it already had a row there. The shippable quantity is checked against this value.
    db.exec("INSERT OR REPLACE INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) VALUES (:S, :D, :B)",
            {{"S", o.stok}, {"D", o.depo}, {"B", bakiye}});
    // The header is written with TIPI 2 and ACIKLAMA '4711'. The shippable test reads ACIKLAMA
    // back, and the type rows of the open-lines test change TIPI from this value.
    db.exec("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA)"
            " VALUES (:SUBE, '6', :NO, :C, '2026-11-02', 2, '4711')",
            {{"SUBE", o.sube}, {"NO", kNo}, {"C", o.cari}});
    // The line: 10 ordered in both quantities, NF 8 and BF 10, STHAR_SATISK 0.0002, line number
    // STRA_SIPKONT 1, and FIRMA_DOVTUT 3 as the delivered amount, which leaves 7 open.
    // STHAR_ACIKLAMA carries the account code, and the account variant's rows are checked on that
    // column.
    db.exec("INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2,"
            " STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_SATISK, STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT,"
            " FIRMA_DOVTUT) VALUES (:SUBE, :NO, '6', :S, '2026-11-02', 10, 10, 'C', 'H', 8, 10, 0.0002, :C, :C, 1, 3)",
            {{"SUBE", o.sube}, {"NO", kNo}, {"S", o.stok}, {"C", o.cari}});
    return o;
}

} // namespace

class TestAcikKalem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names one UPDATE that changes a single field of the fresh order, and says whether
    // its line must still be selected afterwards. An empty change leaves the order as hazirla
    // wrote it.
    void onlyOpenLinesAreSelected_data() {
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<bool>("secilir");
        QTest::newRow("open") << QString() << true;
        QTest::newRow("closed") << "UPDATE TBLSIPATRA SET STHAR_HTUR = 'K'" << false;
        QTest::newRow("supplier order") << "UPDATE TBLSIPATRA SET STHAR_GCKOD = 'G'" << false;
        QTest::newRow("header being updated") << "UPDATE TBLSIPAMAS SET UPDATE_KODU = 'Y'" << false;
        QTest::newRow("header type 1") << "UPDATE TBLSIPAMAS SET TIPI = 1" << false;
        QTest::newRow("header type 3") << "UPDATE TBLSIPAMAS SET TIPI = 3" << false;
        // Header type 4 keeps the line selectable, while types 1 and 3 drop it.
        QTest::newRow("header type 4") << "UPDATE TBLSIPAMAS SET TIPI = 4" << true;
        QTest::newRow("line marked P") << "UPDATE TBLSIPATRA SET C_YEDEK6 = 'P'" << false;
        // Delivered 10 against ordered 10 leaves nothing open, so the line drops out.
        QTest::newRow("fully delivered") << "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 10" << false;
        // With STHAR_MALFISK 2 the line stays selected even though the delivered amount equals the
        // ordered 10.
        QTest::newRow("free goods still open") << "UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 10, STHAR_MALFISK = 2" << true;
        // The next two rows set L_YEDEK9 to -1. They expect the open check to follow STHAR_GCMIK2:
        // 12 against 10 delivered stays open, and 10 against 10 is closed.
        QTest::newRow("second unit open") << "UPDATE TBLSIPATRA SET L_YEDEK9 = -1, FIRMA_DOVTUT = 10, STHAR_GCMIK2 = 12" << true;
        QTest::newRow("second unit delivered") << "UPDATE TBLSIPATRA SET L_YEDEK9 = -1, FIRMA_DOVTUT = 10, STHAR_GCMIK2 = 10" << false;
        // Adding 7 moves the line off the settings' branch, so the lookups for o.sube no longer
        // reach it.
        QTest::newRow("other branch") << "UPDATE TBLSIPATRA SET SUBE_KODU = SUBE_KODU + 7" << false;
    }
    void onlyOpenLinesAreSelected() {
        QFETCH(QString, degisiklik);
        QFETCH(bool, secilir);
        TestDatabase t;
        const Ortam o = hazirla(t.db(), 100);
        if (!degisiklik.isEmpty())
            t->exec(degisiklik + (degisiklik.contains("TBLSIPAMAS") ? " WHERE FATIRS_NO = :NO" : " WHERE FISNO = :NO"), {{"NO", kNo}});
        // Both Amac values must agree on which lines are open.
        for (Amac amac : {Amac::Kapatma, Amac::Irsaliye}) {
            QCOMPARE(int(Oku(t.db(), amac, Secim::SiparisNo, o.sube, kNo).rowCount()), secilir ? 1 : 0);
            int bizim = 0;
            // The account variant may return lines of other orders. Every row must carry this
            // account in STHAR_ACIKLAMA, and only rows with our FISNO are counted.
            for (const Row r : Oku(t.db(), amac, Secim::Cari, o.sube, o.cari)) {
                QCOMPARE(r.text("STHAR_ACIKLAMA"), o.cari);
                bizim += r.text("FISNO") == kNo;
            }
            QCOMPARE(bizim, secilir ? 1 : 0);
        }
    }

    // The shippable quantity is the smaller of the 7 open and the depot balance. For example, a
    // balance of 4 gives min(7, 4) = 4, and a balance of 0 gives 0.
    void shippableIsTheSmallerOfOpenAndStock_data() {
        QTest::addColumn<double>("bakiye");
        QTest::addColumn<double>("kesilecek");
        QTest::newRow("enough stock") << 100.0 << 7.0;
        QTest::newRow("less stock") << 4.0 << 4.0;
        QTest::newRow("exactly the open quantity") << 7.0 << 7.0;
        QTest::newRow("no stock") << 0.0 << 0.0;
    }
    void shippableIsTheSmallerOfOpenAndStock() {
        QFETCH(double, bakiye);
        QFETCH(double, kesilecek);
        TestDatabase t;
        const Ortam o = hazirla(t.db(), bakiye);
        const ResultSet r = Oku(t.db(), Amac::Irsaliye, Secim::SiparisNo, o.sube, kNo);
        QCOMPARE(int(r.rowCount()), 1);
        const Row row = r.first();
        // 3 is the delivered FIRMA_DOVTUT, and 7 is the ordered 10 minus those 3.
        QCOMPARE(row.number("TESLIMMIK"), 3.0);
        QCOMPARE(row.number("KALANMIK"), 7.0);
        QCOMPARE(row.number("BAKIYE"), bakiye);
        QCOMPARE(row.number("KESILECEKMIK"), kesilecek);
        // 7 open at a net price of 8 gives 56.
        QCOMPARE(row.number("NETTUTAR"), 56.0);
        // The stored 0.0002 comes back as about 20, scaled by 100000. qRound absorbs the
        // floating-point error of that scaling.
        QCOMPARE(qRound(row.number("STHAR_SATISK1")), 20);
        QCOMPARE(row.text("ACIKLAMA"), QString("4711"));
        QCOMPARE(row.text("FATIRS_NO"), kNo);
        QCOMPARE(row.text("CARI_KODU"), o.cari);
        QVERIFY(!row.text("STOK_ADI").isEmpty());
        // SIPDURUM appears only in the Kapatma variant's rows checked here. An open line reads
        // 'Açık'.
        QCOMPARE(Oku(t.db(), Amac::Kapatma, Secim::SiparisNo, o.sube, kNo).first().text("SIPDURUM"), QString("Açık"));
    }

    // The request variant takes the lines named by the account's open requests of the kind the
    // dialog handles, with the request's key.
    void requestVariantFollowsOpenRequestsOfItsKind() {
        TestDatabase t;
        const Ortam o = hazirla(t.db(), 100);
        // The table is emptied first, so only the requests inserted here can match.
        t->exec("DELETE FROM tb_siparisbakiyeislem");
        // Each request asks for 7 of our product on our order. MAX(inc_key_no) returns the key of
        // the row just inserted, because no other rows remain.
        const auto talep = [&](const char* islem, const char* durum) {
            t->exec("INSERT INTO tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
                    " VALUES (:C, :S, :NO, 7, :I, :D)",
                    {{"C", o.cari}, {"S", o.stok}, {"NO", kNo}, {"I", islem}, {"D", durum}});
            return t->query("SELECT MAX(inc_key_no) FROM tb_siparisbakiyeislem").first().integer(0);
        };
        // A request with durum 'K' is ignored by the request variant.
        talep("SEVK", "K");
        QVERIFY(Oku(t.db(), Amac::Irsaliye, Secim::Talep, o.sube, o.cari).empty());
        const qint64 sevk = talep("SEVK", "A");
        // An open SEVK request is picked up by Amac::Irsaliye only, not by Amac::Kapatma.
        QVERIFY(Oku(t.db(), Amac::Kapatma, Secim::Talep, o.sube, o.cari).empty());
        const ResultSet r = Oku(t.db(), Amac::Irsaliye, Secim::Talep, o.sube, o.cari);
        QCOMPARE(int(r.rowCount()), 1);
        // The row carries the key of the request that named it, so the dialog can close that
        // request.
        QCOMPARE(r.first().integer("INC_KEY_NO"), sevk);
        const qint64 iptal = talep("IPTAL", "A");
        // An IPTAL request is what Amac::Kapatma follows.
        QCOMPARE(Oku(t.db(), Amac::Kapatma, Secim::Talep, o.sube, o.cari).first().integer("INC_KEY_NO"), iptal);

        // TalepKapat sets durum to 'K', records the given user and stamps a closing date. After
        // that, the request no longer selects the line.
        TalepKapat(t.db(), sevk, "DESTEK");
        const Row k = t->query("SELECT durum, kapatan_kullanici, kapatma_tarihi FROM tb_siparisbakiyeislem WHERE inc_key_no = :K",
                               {{"K", sevk}})
                          .first();
        QCOMPARE(k.text(0), QString("K"));
        QCOMPARE(k.text(1), QString("DESTEK"));
        QVERIFY(!k.value(2).isNull());
        QVERIFY(Oku(t.db(), Amac::Irsaliye, Secim::Talep, o.sube, o.cari).empty());
    }

    // The waybill lists the newest line first; closing lists by order and line number.
    void waybillListsNewestFirst() {
        TestDatabase t;
        const Ortam o = hazirla(t.db(), 100);
        // A second line of the same order with STRA_SIPKONT 2 and an earlier date than the first.
        // It has no STHAR_GCMIK2 or FIRMA_DOVTUT.
        t->exec("INSERT INTO TBLSIPATRA (SUBE_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, STHAR_GCKOD,"
                " STHAR_HTUR, STHAR_NF, STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT) VALUES (:SUBE, :NO, '6', :S,"
                " '2026-11-01', 5, 'C', 'H', 8, :C, :C, 2)",
                {{"SUBE", o.sube}, {"NO", kNo}, {"S", o.stok}, {"C", o.cari}});
        const ResultSet irs = Oku(t.db(), Amac::Irsaliye, Secim::SiparisNo, o.sube, kNo);
        QCOMPARE(irs.first().integer("STRA_SIPKONT"), 1);
        const ResultSet kap = Oku(t.db(), Amac::Kapatma, Secim::SiparisNo, o.sube, kNo);
        QCOMPARE(kap.first().integer("STRA_SIPKONT"), 1);
        t->exec("UPDATE TBLSIPATRA SET STHAR_TARIH = '2026-11-05' WHERE STRA_SIPKONT = 2 AND FISNO = :NO", {{"NO", kNo}});
        QCOMPARE(Oku(t.db(), Amac::Irsaliye, Secim::SiparisNo, o.sube, kNo).first().integer("STRA_SIPKONT"), 2);
        QCOMPARE(Oku(t.db(), Amac::Kapatma, Secim::SiparisNo, o.sube, kNo).first().integer("STRA_SIPKONT"), 1);
    }

    // Closing by brand finds the brand's open lines of every account, on branch 0 only.
    void brandVariantNeedsBranchZero() {
        TestDatabase t;
        const Ortam o = hazirla(t.db(), 100);
        // The brand variant is expected to see lines only on branch 0, so the line is moved there.
        t->exec("UPDATE TBLSIPATRA SET SUBE_KODU = 0 WHERE FISNO = :NO", {{"NO", kNo}});
        const auto bizim = [&](int sube) {
            int n = 0;
            for (const Row r : Oku(t.db(), Amac::Kapatma, Secim::Marka, sube, o.marka)) {
                // -1 marks a row of another brand. It can never equal the expected count, so the
                // comparison fails.
                if (r.text("MARKA") != o.marka) return -1;
                n += r.text("FISNO") == kNo;
            }
            return n;
        };
        QCOMPARE(bizim(0), 1);
        // Asking for branch 1 returns none of the line, although it is open on branch 0.
        QCOMPARE(bizim(1), 0);
    }

    void erpLineClosingTakesTheLineOutOfEverySelection() {
        TestDatabase t;
        const Ortam o = hazirla(t.db(), 100);
        // The closing query is keyed by order, product, line number and account.
        const Params p{{"FISNO", kNo}, {"STOK_KODU", o.stok}, {"STRA_SIPKONT", 1}, {"STHAR_ACIKLAMA", o.cari}};
        // The closing statement must change exactly one row, the line built by hazirla.
        QCOMPARE(t->exec(SiparisKalemKapatmaSorgusu(), p), 1);
        // HareketKapatmaSorgusu takes the same keys without the account.
        t->exec(HareketKapatmaSorgusu(), {{"FISNO", kNo}, {"STOK_KODU", o.stok}, {"STRA_SIPKONT", 1}});
        QVERIFY(Oku(t.db(), Amac::Kapatma, Secim::SiparisNo, o.sube, kNo).empty());
        // Closing fills YEDEK17 on the line.
        QVERIFY(!t->query("SELECT YEDEK17 FROM TBLSIPATRA WHERE FISNO = :NO", {{"NO", kNo}}).first().value(0).isNull());
    }

    void branchesAndHeaderLookup() {
        TestDatabase t;
        const Ortam o = hazirla(t.db(), 100);
        // Subeler(false) gives only the settings' branch, and Subeler(true) gives a non-empty
        // list.
        QCOMPARE(Subeler(t.db(), false), QStringList{QString::number(o.sube)});
        QVERIFY(!Subeler(t.db(), true).isEmpty());
        // SiparisCarisiSorgusu returns the header's account for a document number. An unknown
        // number returns no row.
        const ResultSet r = t->query(SiparisCarisiSorgusu(), {{"BELGENO", kNo}});
        QCOMPARE(r.first().text(0), o.cari);
        QVERIFY(t->query(SiparisCarisiSorgusu(), {{"BELGENO", "YOK"}}).empty());
    }
};

// QTEST_GUILESS_MAIN runs the tests with a core application and no widgets.
QTEST_GUILESS_MAIN(TestAcikKalem)
#include "tst_acikkalem.moc"
