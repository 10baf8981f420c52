// The embedded company database's procedures and the statements the program sends to it,
// run through the database layer as the program runs them.

#include "companydb/companydb.h"
#include "core/text.h"
#include "fixtures/testdatabase.h"

#include <QTest>

#include <cmath>

using namespace companydb;

// Holds no members and each slot builds its own TestDatabase, so the slots share nothing through
// the class and can run in any order.
class TestProcedures : public QObject {
    Q_OBJECT

    static ResultSet login(Database& db, const QString& code, const QString& password, int terminal, bool salesman,
                           bool check = false) {
        // Binds every placeholder by name in the order the EXEC lists them; the password goes out
        // as Md5Hex of the plain text, the machine identifiers are fixed test values, and check
        // fills ISKONTROL, which signInSessionValuesAndLogout sets to true for its check-only
        // call.
        return db.query(QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,"
                                       ":PRODUCTID,:WANIP,:LANIP"),
                        {{QStringLiteral("GIRISKODU"), code}, {QStringLiteral("PASS"), Md5Hex(password)},
                         {QStringLiteral("TERMINALNO"), terminal}, {QStringLiteral("ISPLASIYER"), salesman},
                         {QStringLiteral("ISKONTROL"), check}, {QStringLiteral("HDDID"), QStringLiteral("HDD-1")},
                         {QStringLiteral("CPUID"), QStringLiteral("CPU-1")}, {QStringLiteral("PRODUCTID"), QStringLiteral("")},
                         {QStringLiteral("WANIP"), QStringLiteral("")}, {QStringLiteral("LANIP"), QStringLiteral("127.0.0.1")}});
    }

private Q_SLOTS:
    // Each row gives the SONUC code expected back: 0 accepted, 7 wrong password, 6 code not found,
    // 5 terminal not defined, 4 passive, 2 incomplete record.
    void signInResults_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("terminal");
        QTest::addColumn<bool>("salesman");
        QTest::addColumn<int>("result");
        // The customer password is reused on every customer row, so the unknown-code row differs
        // from the accepted one only in the code.
        const QString mp = kDemoCustomerPassword.toString();
        QTest::newRow("customer accepted") << kDemoCustomerCode.toString() << mp << 1 << false << 0;
        QTest::newRow("customer wrong password") << kDemoCustomerCode.toString() << "yanlis" << 1 << false << 7;
        QTest::newRow("customer unknown") << "120.99.999" << mp << 1 << false << 6;
        QTest::newRow("customer terminal not defined") << kDemoCustomerCode.toString() << mp << kUndefinedTerminal << false << 5;
        QTest::newRow("customer passive") << kPassiveCustomerCode.toString() << mp << 1 << false << 4;
        QTest::newRow("customer without salesman") << kIncompleteCustomerCode.toString() << mp << 1 << false << 2;
        QTest::newRow("salesman accepted") << kDemoSalesmanCode.toString() << kDemoSalesmanPassword.toString() << 1 << true << 0;
        QTest::newRow("salesman wrong password") << kDemoSalesmanCode.toString() << "x" << 1 << true << 7;
        // The correct salesman code and password still give 6 when the salesman flag is false, so
        // the flag decides which kind of account the code is looked up as.
        QTest::newRow("salesman code as customer") << kDemoSalesmanCode.toString() << kDemoSalesmanPassword.toString() << 1 << false << 6;
        QTest::newRow("salesman passive") << kPassiveSalesmanCode.toString() << kDemoSalesmanPassword.toString() << 1 << true << 4;
        QTest::newRow("salesman incomplete") << kIncompleteSalesmanCode.toString() << kDemoSalesmanPassword.toString() << 1 << true << 2;
        // The sales support user signs in through the salesman path with the initial password and
        // is accepted.
        QTest::newRow("sales support initial password") << kDemoSupportCode.toString() << kInitialPassword.toString() << 1 << true << 0;
    }
    // The account balances come from totals the movement triggers keep: they equal the sums of
    // the movements after the demo build and follow every insert, change and delete.
    void accountBalancesFollowTheMovements() {
        TestDatabase t;
        // Counts accounts whose view debit or credit differs by more than 0.001 from the sum of
        // their movements; IFNULL makes an account without movements compare against 0 instead of
        // NULL, which would drop it from the count.
        const auto farklar = [&] {
            return t->query(QStringLiteral(
                                "SELECT COUNT(*) FROM VW_CARIBAKIYE v WHERE ABS(v.BORC - IFNULL((SELECT SUM(h.BORC) FROM TBLCAHAR h "
                                "WHERE h.CARI_KOD = v.CARI_KOD), 0)) > 0.001 OR ABS(v.ALACAK - IFNULL((SELECT SUM(h.ALACAK) FROM "
                                "TBLCAHAR h WHERE h.CARI_KOD = v.CARI_KOD), 0)) > 0.001"))
                .first()
                .integer(0);
        };
        // Without movements in the demo build, the zero count on the next line would hold
        // trivially.
        QVERIFY(t->query(QStringLiteral("SELECT COUNT(*) FROM TBLCAHAR")).first().integer(0) > 0);
        QCOMPARE(farklar(), 0);
        // The lowest and the highest account code give two accounts whenever the table has more
        // than one row.
        const QString a = t->query(QStringLiteral("SELECT MIN(CARI_KOD) FROM TB_CARISABIT")).first().text(0);
        const QString b = t->query(QStringLiteral("SELECT MAX(CARI_KOD) FROM TB_CARISABIT")).first().text(0);
        // The balance before the insert, the base for the rounded expectation below.
        const double once = t->query(QStringLiteral("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = :K"), {{QStringLiteral("K"), a}})
                                .first().number(0);
        t->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES (:K, '2026-12-01', 150.25, 0)"),
                {{QStringLiteral("K"), a}});
        // BAKIYE_R is expected to be the old balance plus the 150.25 debit, rounded to two
        // decimals; for an old balance of 49.756 that is 200.006, times 100 rounded to 20001, so
        // 200.01.
        QCOMPARE(t->query(QStringLiteral("SELECT BAKIYE_R FROM VW_CARIBAKIYE WHERE CARI_KOD = :K"), {{QStringLiteral("K"), a}})
                     .first().number(0),
                 std::round((once + 150.25) * 100) / 100);
        // Moves the row with the highest INCKEYNO to account b and gives it a credit of 20, so the
        // triggers must take its totals off a and add the new values to b.
        t->exec(QStringLiteral("UPDATE TBLCAHAR SET CARI_KOD = :B, ALACAK = 20 WHERE INCKEYNO = (SELECT MAX(INCKEYNO) FROM TBLCAHAR)"),
                {{QStringLiteral("B"), b}});
        QCOMPARE(farklar(), 0);
        // Deleting every movement of both accounts must bring their totals back in line and leave
        // a at a balance of 0.
        t->exec(QStringLiteral("DELETE FROM TBLCAHAR WHERE CARI_KOD IN (:A, :B)"), {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}});
        QCOMPARE(farklar(), 0);
        QCOMPARE(t->query(QStringLiteral("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = :K"), {{QStringLiteral("K"), a}}).first().number(0),
                 0.0);
    }

    // Every data row, including the rejected ones, must come back as exactly one row with a
    // positive BAGLANTIID.
    void signInResults() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(int, terminal);
        QFETCH(bool, salesman);
        QFETCH(int, result);
        TestDatabase t;
        const ResultSet rs = login(t.db(), code, password, terminal, salesman);
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().integer(QStringLiteral("SONUC")), result);
        QVERIFY(rs.first().integer(QStringLiteral("BAGLANTIID")) > 0);
    }

    void signInSessionValuesAndLogout() {
        TestDatabase t;
        // A customer session must carry the code of its salesman in PLSKODU.
        Row c = login(t.db(), kDemoCustomerCode.toString(), kDemoCustomerPassword.toString(), 1, false).first();
        QVERIFY(!c.text(QStringLiteral("PLSKODU")).isEmpty());
        // Only the presence of these columns is checked, not their values.
        for (const char* col : {"CARIDURUM", "IS_KARGOLIMIT", "BYEDEK", "FYEDEK", "SYEDEK", "IADEYETKI"}) QVERIFY(c.has(QLatin1String(col)));

        const ResultSet rs = login(t.db(), kDemoSupportCode.toString(), kInitialPassword.toString(), 1, true);
        const Row s = rs.first();
        // The user type tells the roles apart: 2 for sales support here, 1 for the salesman below.
        QCOMPARE(s.integer(QStringLiteral("KULLANICITIPI")), 2);
        const ResultSet p = login(t.db(), kDemoSalesmanCode.toString(), kDemoSalesmanPassword.toString(), 1, true);
        const Row pls = p.first();
        QCOMPARE(pls.integer(QStringLiteral("KULLANICITIPI")), 1);
        // NETSISFIFRE is handed out encoded, and Kod64Coz must turn it back into the demo
        // password.
        QCOMPARE(Kod64Coz(pls.text(QStringLiteral("NETSISFIFRE"))), kDemoNetsisPassword.toString());
        for (const char* col : {"NETSISADI", "NETSISFIFRE", "PLSKISIT", "ISK_ISACTIVE", "ISKKISIT_ISACTIVE", "SIPARIS_MESSAGE",
                                "POS_MESSAGE", "ISOZELFIYAT"})
            QVERIFY(pls.has(QLatin1String(col)));

        // The salesman's restriction line narrows an account lookup to his accounts.
        const QString lookup = QStringLiteral("select cari_kod,cari_isim from VW_CARIBAKIYE where 1=1\n") + pls.text(QStringLiteral("PLSKISIT"))
            + QStringLiteral("\n ORDER BY cari_kod");
        // The restriction text is appended right after "where 1=1", so it has to be a condition
        // fragment that fits there.
        const ResultSet mine = t->query(lookup);
        QVERIFY(mine.rowCount() > 0);
        // Strictly fewer rows than the unrestricted view shows the restriction actually filters.
        QVERIFY(mine.rowCount() < t->query(QStringLiteral("select cari_kod from VW_CARIBAKIYE")).rowCount());

        // The connection id from the salesman's login identifies the log row that logout closes.
        const qint64 id = pls.integer(QStringLiteral("BAGLANTIID"));
        t->query(QStringLiteral("exec ap_Logout :ID"), {{QStringLiteral("ID"), id}});
        // Exactly one log row with that id must have its exit time set.
        QCOMPARE(t->query(QStringLiteral("SELECT COUNT(*) FROM TB_BAGLANTILOG WHERE BAGLANTIID = :ID AND CIKIS_ZAMANI IS NOT NULL"),
                          {{QStringLiteral("ID"), id}}).first().integer(0), 1);

        // A check-only call writes no log row.
        const qint64 before = t->query(QStringLiteral("SELECT COUNT(*) FROM TB_BAGLANTILOG")).first().integer(0);
        // The check-only call still reports SONUC 0 for valid credentials.
        QCOMPARE(login(t.db(), kDemoSalesmanCode.toString(), kDemoSalesmanPassword.toString(), 1, true, true).first().integer(QStringLiteral("SONUC")), 0);
        QCOMPARE(t->query(QStringLiteral("SELECT COUNT(*) FROM TB_BAGLANTILOG")).first().integer(0), before);
    }

    // Rights depend on the terminal as well as the account, so one customer is queried on three
    // terminals.
    void customerRights() {
        TestDatabase t;
        // On terminal 1 the demo customer may both order and search.
        const ResultSet full = t->query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
                                        {{QStringLiteral("CARIKOD"), kDemoCustomerCode.toString()}, {QStringLiteral("TERMINALNO"), 1}});
        QCOMPARE(full.rowCount(), 1);
        QVERIFY(full.first().boolean(QStringLiteral("SIPARIS_GECME")));
        QVERIFY(full.first().boolean(QStringLiteral("ARAMA_YAPSIN")));
        // The restricted terminal keeps the customer's row but turns ordering off.
        const ResultSet restricted = t->query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
                                              {{QStringLiteral("CARIKOD"), kDemoCustomerCode.toString()},
                                               {QStringLiteral("TERMINALNO"), kRestrictedTerminal}});
        QVERIFY(!restricted.first().boolean(QStringLiteral("SIPARIS_GECME")));
        // An undefined terminal returns no row at all rather than a row of false rights.
        QCOMPARE(t->query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
                          {{QStringLiteral("CARIKOD"), kDemoCustomerCode.toString()}, {QStringLiteral("TERMINALNO"), kUndefinedTerminal}})
                     .rowCount(), 0);
    }

    // Statements of the program as they stand, on the company database.
    void programStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("rows"); // -1: any number
        // Each row is one statement with at most one named parameter; an empty parameter name
        // means nothing is bound.
        QTest::newRow("session account") << "select * from VW_CARI where cari_kod=:cari_kod" << "cari_kod" << kDemoCustomerCode.toString() << 1;
        QTest::newRow("salesman contact") << "SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD" << "KOD" << "P01" << -1;
        QTest::newRow("settings") << "select * from tb_ayarlar" << "" << "" << 1;
        QTest::newRow("version") << "select VERSIYON from tb_ayarlar" << "" << "" << 1;
        QTest::newRow("branches") << "SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER" << "" << "" << -1;
        QTest::newRow("program switched off") << "SELECT PROGRAMMUSTERI_ISPASSIVE,PROGRAMPLASIYER_ISPASSIVE,PROGRAMPASSIVE_MESSAGE FROM TB_AYARLAR"
                                              << "" << "" << 1;
        // The value "X" matches no linked account, yet count(*) still returns one row.
        QTest::newRow("linked accounts") << "select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD" << "AYNIKOD" << "X" << 1;
        // Uses ISNULL and parenthesised GROUP BY and ORDER BY, so the row passes only if the layer
        // runs these as written.
        QTest::newRow("salesmen of accounts")
            << "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"
            << "" << "" << -1;
        QTest::newRow("salesman password") << "select sifre from tb_plasiyer where plasiyer_giris_kodu='P01'" << "" << "" << 1;
        QTest::newRow("customer passwords")
            << "select sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,sifre11,sifre12 from tb_carisabit where cari_kod='120.01.001'"
            << "" << "" << 1;
        // The date bounds use GETDATE, DATEADD and DATEDIFF, so the row passes only if the layer
        // runs these functions; the count always yields one row.
        QTest::newRow("banners valid now")
            << "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \nAND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM =:KONUM"
            << "KONUM" << "SOL" << 1;
        QTest::newRow("footer valid now")
            << "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() \nAND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))" << "" << "" << 1;
        // An unknown product code must give an empty result, not an error.
        QTest::newRow("product information") << "select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU" << "STOKKODU" << "YOK" << 0;
        // The multi-picture product has three documents, so three rows come back.
        QTest::newRow("pictures") << "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD" << "KOD"
                                  << kMultiPictureProductCode.toString() << 3;
        QTest::newRow("previous code") << "SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU" << "STKODU"
                                       << kQuoteProductCode.toString() << 1;
        // An UPDATE sent through query returns no result rows, so the expected count is 0.
        QTest::newRow("order approval reset") << "UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO" << "SIPARIS_NO"
                                              << "0" << 0;
    }
    // The row count is compared only when the row asks for one; a DatabaseError becomes a QFAIL
    // carrying the database's message, so a failing statement names its reason.
    void programStatements() {
        QFETCH(QString, sql);
        QFETCH(QString, param);
        QFETCH(QString, value);
        QFETCH(int, rows);
        TestDatabase t;
        Params p;
        if (!param.isEmpty()) p.set(param, value);
        try {
            const ResultSet rs = t->query(sql, p);
            if (rows >= 0) QCOMPARE(rs.rowCount(), rows);
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // The lookup dialog's sources with their columns, sorted as the dialog sorts them.
    void lookupSources_data() {
        // Each source is the dialog's text: columns, "where 1=1", an optional filter and the sort;
        // a LIKE filter runs both sides through dbo.af_EngChange.
        QTest::addColumn<QString>("sql");
        QTest::newRow("rbCari") << "select cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU from VW_CARIBAKIYE where 1=1\n"
                                   " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange('%a%','')\n ORDER BY cari_kod";
        QTest::newRow("rbStok") << "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2 from vw_liste where 1=1\n ORDER BY stok_kodu";
        QTest::newRow("rbPlsAcikSepet") << "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR from vw_pls_aciksepet where 1=1\n ORDER BY cari_kodu";
        QTest::newRow("rbMusteriAcikSepet") << "select cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,GRUBU,KAYITTARIH,KALEMADET,TUTAR from vw_musteri_aciksepet where 1=1\n ORDER BY cari_kodu";
        QTest::newRow("rbBekleyenSip") << "select sipno,cari_kod,cari_isim,Tarih from VW_SIPARIS_TESLIM where 1=1\n ORDER BY TARIH DESC";
        QTest::newRow("rbMusteriSiparis") << "select FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH from VW_MUSTERI_SIPARIS where 1=1\n ORDER BY TARIH DESC";
        QTest::newRow("rbMuadil") << "select stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP from vw_liste where 1=1\n ORDER BY MUADIL_GRUP";
        QTest::newRow("rbTamamlayici") << "select TAMAMLAYICI_ID,ACIKLAMA from TB_TAMAMLAYICI_URUN where 1=1\n ORDER BY TAMAMLAYICI_ID";
        QTest::newRow("rbMusteri") << "select cari_kod,cari_isim,KOSUL_KODU from VW_CARI where 1=1\n ORDER BY cari_kod";
        // The brand source has no ORDER BY.
        QTest::newRow("rbMarka") << "select MARKA from VW_MARKA where 1=1\n and dbo.af_EngChange(MARKA,'') LIKE dbo.af_EngChange('%o%','')";
    }
    void lookupSources() {
        QFETCH(QString, sql);
        TestDatabase t;
        try {
            // The demo data must fill every source with at least one row.
            QVERIFY(t->query(sql).rowCount() > 0);
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void lookupSearchIsLiteral() {
        TestDatabase t;
        // A quote in the search box: doubled inside the literal, searched as a quote.
        const QString pattern = sqlQuote(QStringLiteral("%") + TurkceCevir(QStringLiteral("'")) + QStringLiteral("%"));
        // The quoted pattern is spliced into the statement text rather than bound, just as the
        // dialog builds it.
        const ResultSet rs = t->query(QStringLiteral("select stok_kodu,stok_adi from vw_liste where 1=1\n and dbo.af_EngChange(stok_adi,'') LIKE dbo.af_EngChange(")
                                      + pattern + QStringLiteral(",'')"));
        // The demo data must hold at least one product name with a quote for the search to find.
        QVERIFY(rs.rowCount() >= 1);
        // Every hit must contain the quote, so the quote is matched as a character and cannot end
        // the literal early.
        for (const Row r : rs) QVERIFY(r.text(1).contains(u'\''));
    }
};

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestProcedures)
#include "tst_procedures.moc"
