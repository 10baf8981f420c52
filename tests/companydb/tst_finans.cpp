// The finance procedures of the embedded company database (statement, previous year, aging,
// region aging, monthly debt, cheques, points, BA/BS, bank accounts, e-documents) and the
// invoice detail statements, run through the database layer as the program runs them.

#include "companydb/generator.h"
#include "finance/faturadetay.h"
#include "fixtures/testdatabase.h"

#include <QDate>
#include <QTest>

#include <cmath>
#include <map>
#include <vector>

using namespace companydb;

namespace {

// Tolerance for every money comparison in the file: 0.005 is half of 0.01, so two amounts with two
// decimals pass only when they agree to the hundredth.
constexpr double kKurus = 0.005;

// Accounts of the tiny demo with different histories: the demo customer (overdue debt, a cheque
// due today, points), one that has paid everything, one with a cheque due today, a plain one.
const QString kSettledCode = QStringLiteral("120.01.010");
// Used both by the statement rows and by pendingChequesIncludeTodays, which needs a cheque of this
// account due on the current day.
const QString kChequeCode = QStringLiteral("120.01.005");

// Passes @TBORC and @TALACAK in as 0.0; callers then read the totals back as outputs named TBORC
// and TALACAK, without the @, from the CallResult.
CallResult statement(Database& db, const QString& procedure, const QString& code) {
    return db.call(procedure,
                   {{QStringLiteral("@CARIKOD"), code}, {QStringLiteral("@TBORC"), 0.0}, {QStringLiteral("@TALACAK"), 0.0}});
}

// Takes only the account code; callers read the outputs GECIKMEGUN, ODEMEVADE and CARIISIM besides
// the rows.
CallResult aging(Database& db, const QString& procedure, const QString& code) {
    return db.call(procedure, {{QStringLiteral("@CARIKOD"), code}});
}

// An account with no row in VW_CARIBAKIYE gets 0.0, so the tests treat it like a settled account
// rather than failing.
double balanceOf(Database& db, const QString& code) {
    const ResultSet rs = db.query(QStringLiteral("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = :K"),
                                  {{QStringLiteral("K"), code}});
    return rs.empty() ? 0.0 : rs.first().number(0);
}

// The open items of an account as paying the oldest debits first leaves them, computed here
// from every movement: document number and open amount in kuruş, the oldest first.
std::vector<std::pair<QString, qint64>> fifoOpenItems(Database& db, const QString& code) {
    // Net is debit less credit with NULL read as 0; ordering by TARIH then INCKEYNO gives
    // movements on the same date a fixed order, which decides which debit is paid first.
    const ResultSet rs = db.query(QStringLiteral("SELECT BELGE_NO, IFNULL(BORC, 0) - IFNULL(ALACAK, 0) FROM TBLCAHAR WHERE CARI_KOD = :K"
                                                 " ORDER BY TARIH, INCKEYNO"),
                                  {{QStringLiteral("K"), code}});
    // First pass: every credit of the account goes into one pool, whatever its date, so a payment
    // made before a debit still pays that debit.
    qint64 credits = 0;
    for (const Row r : rs) {
        // Amounts become whole hundredths before any arithmetic, so the FIFO sums and the
        // comparison with TUTAR are exact integers; 30.25 becomes 3025.
        const qint64 net = qRound64(r.number(1) * 100);
        if (net < 0) credits -= net;
    }
    std::vector<std::pair<QString, qint64>> open;
    for (const Row r : rs) {
        const qint64 net = qRound64(r.number(1) * 100);
        // Credits and zero rows were already counted in the pool and open nothing.
        if (net <= 0) continue;
        // Second pass, oldest debit first: with debits 100 and 50 and a credit of 30, the pool is
        // 3000, the first debit keeps 7000 open and the second keeps all of its 5000.
        const qint64 paid = std::min(net, credits);
        credits -= paid;
        // Fully paid debits are dropped. When credits reach the total debit the list comes out
        // empty, which the aging test relies on for accounts with a balance of zero or less.
        if (net > paid) open.emplace_back(r.text(0), net - paid);
    }
    // Document number and open amount in hundredths, in the statement's date order.
    return open;
}

// A new account for movements written by a test.
void newAccount(Database& db, const QString& code) {
    // PLASIYER_KODU 'P01' puts the account into the region aging list for P01, and CARI_ISIM
    // 'DENEME CARİ' is the name the aging outputs are compared with.
    db.exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, VADE_GUN) VALUES (:K, 'DENEME CARİ', 'P01', 30)"),
            {{QStringLiteral("K"), code}});
}

// Debit and credit are QVariants so a row can pass a null QVariant and leave the column NULL.
void addMovement(Database& db, const QString& code, int daysAgo, const QVariant& debit, const QVariant& credit,
                 const QString& text = QStringLiteral("HAREKET")) {
    // Midnight of the day daysAgo before today; the same text is written to TARIH and VADE_TARIHI,
    // so each movement falls due on its own date.
    const QString day = QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // BELGE_NO is "D" plus daysAgo, so a movement 10 days back is "D10"; two movements on the same
    // day would share a number.
    db.exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK, HAREKET_TURU)"
                           " VALUES (:K, :T, :T, :B, :A, :BORC, :ALACAK, 'J')"),
            {{QStringLiteral("K"), code},
             {QStringLiteral("T"), day},
             {QStringLiteral("B"), QStringLiteral("D%1").arg(daysAgo)},
             {QStringLiteral("A"), text},
             {QStringLiteral("BORC"), debit},
             {QStringLiteral("ALACAK"), credit}});
}

// The statement's rows add up: each BAKIYE is the previous one plus the row's debit less its
// credit, the totals are the sums of the rows, and the last BAKIYE is the debit total less the
// credit total.
void checkStatement(const ResultSet& rows, double debitTotal, double creditTotal) {
    // Running sums rebuilt from the rows; the balance starts at 0, so the first row's BAKIYE must
    // equal its own debit less its credit.
    double debit = 0;
    double credit = 0;
    double balance = 0;
    QDateTime previous;
    for (const Row r : rows) {
        debit += r.number(QStringLiteral("BORC"));
        credit += r.number(QStringLiteral("ALACAK"));
        balance += r.number(QStringLiteral("BORC")) - r.number(QStringLiteral("ALACAK"));
        // The document number in the failure message points to the first row whose BAKIYE drifts
        // from the running balance.
        QVERIFY2(std::abs(r.number(QStringLiteral("BAKIYE")) - balance) < kKurus, qPrintable(r.text(QStringLiteral("BELGE_NO"))));
        const QDateTime date = r.dateTime(QStringLiteral("TARIH"));
        // Rows must come in non-decreasing TARIH order; equal dates are allowed.
        QVERIFY(!previous.isValid() || previous <= date);
        previous = date;
    }
    // With no rows both sums are 0, so an empty statement passes only when both totals are within
    // the tolerance of zero.
    QVERIFY(std::abs(debit - debitTotal) < kKurus);
    QVERIFY(std::abs(credit - creditTotal) < kKurus);
    // The last-row check needs a row, so it runs only on a non-empty statement.
    if (!rows.empty())
        QVERIFY(std::abs(rows.row(rows.rowCount() - 1).number(QStringLiteral("BAKIYE")) - (debitTotal - creditTotal)) < kKurus);
}

} // namespace

// Each slot makes its own TestDatabase t and reaches it either through t.db(), for the helpers
// that take a Database, or through t->, for query and exec.
class TestFinans : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Two procedures times four accounts give eight rows, each named after its procedure and
    // account code.
    void statementAddsUp_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("code");
        for (const char* procedure : {"ap_CariHareket", "ap_CariHareketDokumu"}) {
            for (const QString& code : {kDemoCustomerCode.toString(), kSettledCode, kChequeCode, kBusyCustomerCode.toString()})
                QTest::addRow("%s %s", procedure, qPrintable(code)) << QString::fromLatin1(procedure) << code;
        }
    }
    void statementAddsUp() {
        QFETCH(QString, procedure);
        QFETCH(QString, code);
        TestDatabase t;
        // The statement must have rows for each of the four accounts, the settled one included.
        const CallResult r = statement(t.db(), procedure, code);
        QVERIFY(r.rows.rowCount() > 0);
        const double debit = r.output(QStringLiteral("TBORC")).toDouble();
        const double credit = r.output(QStringLiteral("TALACAK")).toDouble();
        checkStatement(r.rows, debit, credit);
        // Debit total less credit total must equal the account balance in VW_CARIBAKIYE.
        QVERIFY(std::abs(debit - credit - balanceOf(t.db(), code)) < kKurus);
        // Both procedures must return all fourteen columns; only the presence of each column is
        // checked here, not its contents.
        for (const char* column : {"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC", "ALACAK", "BAKIYE",
                                   "EBELGE", "KARGO", "UUID", "TIP", "KARGOHTML", "HAREKET_TURU"})
            QVERIFY2(r.rows.columnIndex(QString::fromLatin1(column)) >= 0, column);
        // Only ap_CariHareketDokumu returns the card outputs. Name and address are compared with
        // the card value cut to 100 characters, while city, district and phone must match it in
        // full.
        if (procedure == QLatin1String("ap_CariHareketDokumu")) {
            const Row card = t->query(QStringLiteral("SELECT CARI_ISIM, ADRES1, IL, ILCE, TEL1 FROM TB_CARISABIT WHERE CARI_KOD = :K"),
                                      {{QStringLiteral("K"), code}})
                                 .first();
            QCOMPARE(r.output(QStringLiteral("CARIISIM")).toString(), card.text(0).left(100));
            QCOMPARE(r.output(QStringLiteral("CARIADRES")).toString(), card.text(1).left(100));
            QCOMPARE(r.output(QStringLiteral("CARIL")).toString(), card.text(2));
            QCOMPARE(r.output(QStringLiteral("CARIILCE")).toString(), card.text(3));
            QCOMPARE(r.output(QStringLiteral("CARITEL")).toString(), card.text(4));
        }
    }

    // Invoices are marked with their electronic documents; one that went with a carrier can be
    // tracked; the settled account's balance is 0.
    void statementMarksDocuments() {
        TestDatabase t;
        // The demo customer is used because its statement has invoices with e-documents and
        // carrier tracking.
        const CallResult r = statement(t.db(), QStringLiteral("ap_CariHareket"), kDemoCustomerCode.toString());
        int documents = 0;
        int tracked = 0;
        for (const Row row : r.rows) {
            // A row counts as an invoice when HAREKET_TURU is 'B'.
            const bool invoice = row.text(QStringLiteral("HAREKET_TURU")) == QLatin1String("B");
            // A row marked "Getir" must be an invoice with a UUID of 36 characters and a non-empty
            // TIP; every unmarked row must have an empty UUID.
            if (row.text(QStringLiteral("EBELGE")) == QLatin1String("Getir")) {
                QVERIFY(invoice);
                QCOMPARE(row.text(QStringLiteral("UUID")).size(), 36);
                QVERIFY(!row.text(QStringLiteral("TIP")).isEmpty());
                ++documents;
            } else {
                QVERIFY(row.text(QStringLiteral("UUID")).isEmpty());
            }
            if (row.text(QStringLiteral("KARGO")) == QLatin1String("Getir")) {
                // The tracking text must end with the row's document number.
                QVERIFY(row.text(QStringLiteral("KARGOHTML")).endsWith(row.text(QStringLiteral("BELGE_NO"))));
                ++tracked;
            }
        }
        QVERIFY(documents > 0);
        QVERIFY(tracked > 0);
        QVERIFY(r.rows.rowCount() > documents); // payments and the opening balance have none
        const CallResult settled = statement(t.db(), QStringLiteral("ap_CariHareket"), kSettledCode);
        // A settled account's two totals must be exactly equal.
        QCOMPARE(settled.output(QStringLiteral("TBORC")).toDouble(), settled.output(QStringLiteral("TALACAK")).toDouble());
    }

    void previousYearStatement_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("demo customer") << kDemoCustomerCode.toString();
        QTest::newRow("settled account") << kSettledCode;
        QTest::newRow("busy account") << kBusyCustomerCode.toString();
    }
    void previousYearStatement() {
        QFETCH(QString, code);
        TestDatabase t;
        // The same named parameter goes to both EXEC statements and to the count query.
        const Params p{{QStringLiteral("CARIKOD"), code}};
        const ResultSet rows = t->query(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"), p);
        QVERIFY(rows.rowCount() > 0);
        // The year is taken from today's date, so each row of the procedure must fall in the
        // calendar year before the current one.
        const int lastYear = QDate::currentDate().year() - 1;
        for (const Row r : rows) QCOMPARE(r.dateTime(QStringLiteral("TARIH")).date().year(), lastYear);
        // Counts the account's movements from 1 January of last year up to but not including 1
        // January of this year; the procedure must return every one of them.
        const qint64 all = t->query(QStringLiteral("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = :CARIKOD AND TARIH >= :A AND TARIH < :B"),
                                    {{QStringLiteral("CARIKOD"), code},
                                     {QStringLiteral("A"), QDate(lastYear, 1, 1)},
                                     {QStringLiteral("B"), QDate(lastYear + 1, 1, 1)}})
                               .first()
                               .integer(0);
        QCOMPARE(qint64(rows.rowCount()), all);
        const Row totals = t->query(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"), p).first();
        // ap_OncekiSeneCariToplam returns debit in column 0 and credit in column 1. Because
        // checkStatement starts from 0, BAKIYE in last year's statement must not carry any earlier
        // balance.
        checkStatement(rows, totals.number(0), totals.number(1));
    }

    // The open items of every account are what paying the oldest debits first leaves: they
    // add up to the account's balance (TOPLAM of the last row), and an account that owes
    // nothing has none.
    void agingIsFifoAndAddsUpToTheDebt_data() {
        // Both aging procedures go through the same checks; only the last column differs.
        QTest::addColumn<QString>("procedure");
        QTest::newRow("printed") << QStringLiteral("ap_GetYaslandirma");
        QTest::newRow("on screen") << QStringLiteral("ap_GetYaslandirmaRNK");
    }
    void agingIsFifoAndAddsUpToTheDebt() {
        QFETCH(QString, procedure);
        TestDatabase t;
        // Counters that let the test fail when the data never reaches one of the branches.
        int owing = 0;
        int overdue = 0;
        int clear = 0;
        // Goes through every account in the balance view, in code order.
        for (const Row account : t->query(QStringLiteral("SELECT CARI_KOD, BAKIYE FROM VW_CARIBAKIYE ORDER BY CARI_KOD"))) {
            const QString code = account.text(0);
            const CallResult r = aging(t.db(), procedure, code);
            const auto expected = fifoOpenItems(t.db(), code);
            // Compared before the branch, so an account that owes nothing must also have an empty
            // FIFO list.
            QCOMPARE(size_t(r.rows.rowCount()), expected.size());
            // A balance of zero or less means credits cover every debit, so there are no rows and
            // GECIKMEGUN is 0.
            if (account.number(1) <= 0) {
                QCOMPARE(r.rows.rowCount(), 0);
                QCOMPARE(r.output(QStringLiteral("GECIKMEGUN")).toInt(), 0);
                ++clear;
                continue;
            }
            ++owing;
            double total = 0;
            int i = 0;
            for (const Row row : r.rows) {
                QCOMPARE(row.text(QStringLiteral("FISNO")), expected[size_t(i)].first);
                // FISNO and TUTAR must match the FIFO list item by item; TUTAR is compared in
                // whole hundredths.
                QCOMPARE(qRound64(row.number(QStringLiteral("TUTAR")) * 100), expected[size_t(i)].second);
                total += row.number(QStringLiteral("TUTAR"));
                // TOPLAM is the running total of TUTAR up to and including this row.
                QVERIFY(std::abs(row.number(QStringLiteral("TOPLAM")) - total) < kKurus);
                QVERIFY(row.text(QStringLiteral("ACIKLAMA")).size() <= 80);
                // GUN is truncated to int. A positive value counts as overdue, and at least one
                // such row must exist across all accounts.
                const int days = int(row.number(QStringLiteral("GUN")));
                if (days > 0) ++overdue;
                // On screen, Kirmizimi is true from the due day on (GUN 0 included). The printed
                // form instead must have ADAT equal TUTAR times GUN, for example 150.00 at 12 days
                // gives 1800.00, within 0.01.
                if (procedure == QLatin1String("ap_GetYaslandirmaRNK"))
                    QCOMPARE(row.boolean(QStringLiteral("Kirmizimi")), days >= 0);
                else QVERIFY(std::abs(row.number(QStringLiteral("ADAT")) - row.number(QStringLiteral("TUTAR")) * days) < 0.01);
                ++i;
            }
            // The open items together must equal the account's balance.
            QVERIFY2(std::abs(total - account.number(1)) < kKurus, qPrintable(code));
            QVERIFY(r.output(QStringLiteral("GECIKMEGUN")).toInt() >= 0);
            // ODEMEVADE must be text in the form yyyy-MM-dd HH:mm:ss.
            QVERIFY(QDateTime::fromString(r.output(QStringLiteral("ODEMEVADE")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
            QCOMPARE(r.output(QStringLiteral("CARIISIM")).toString(),
                     t->query(QStringLiteral("SELECT CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD = :K"), {{QStringLiteral("K"), code}})
                         .first()
                         .text(0));
        }
        // These three checks make sure the loop went through owing accounts, overdue rows and
        // clear accounts at least once each.
        QVERIFY(owing > 0);
        QVERIFY(overdue > 0);
        QVERIFY(clear > 0);
    }

    // Every customer of the salesman (or every customer) has one row whose six bands add up to
    // its balance and hold the open items by their days past due.
    void regionAgingBandsAddUp_data() {
        // A null QVariant is passed as the salesman code, meaning every customer.
        QTest::addColumn<QVariant>("salesman");
        QTest::newRow("salesman") << QVariant(QStringLiteral("P01"));
        QTest::newRow("every customer (NULL)") << QVariant();
    }
    void regionAgingBandsAddUp() {
        QFETCH(QVariant, salesman);
        TestDatabase t;
        const ResultSet rows = t->query(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"),
                                        {{QStringLiteral("PLASIYERKODU"), salesman}});
        // For a null salesman the count query becomes WHERE :P IS NULL, which holds on every row,
        // so it counts every card in TB_CARISABIT.
        const QString count = salesman.isValid() ? QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE PLASIYER_KODU = :P")
                                                 : QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT WHERE :P IS NULL");
        QCOMPARE(qint64(rows.rowCount()), t->query(count, {{QStringLiteral("P"), salesman}}).first().integer(0));
        QVERIFY(rows.rowCount() > 0);
        for (const Row r : rows) {
            const QString code = r.text(QStringLiteral("CARI_KOD"));
            // With a salesman set, every returned row must belong to that salesman.
            if (salesman.isValid()) QCOMPARE(r.text(QStringLiteral("PLASIYER_KODU")), salesman.toString());
            std::array<double, 6> bands{};
            double sum = 0;
            // Reads S1 to S6 into bands[0] to bands[5] and sums them in the same step.
            for (int b = 0; b < 6; ++b) sum += bands[size_t(b)] = r.number(QStringLiteral("S%1").arg(b + 1));
            QVERIFY2(std::abs(sum - r.number(QStringLiteral("BAKIYE"))) < kKurus, qPrintable(code));
            // The list's BAKIYE must also match the balance view.
            QVERIFY(std::abs(r.number(QStringLiteral("BAKIYE")) - balanceOf(t.db(), code)) < kKurus);
            // The band contents are rebuilt only for accounts that owe something; the others need
            // only the sum check.
            if (r.number(QStringLiteral("BAKIYE")) <= 0) continue;
            std::array<double, 6> expected{};
            for (const Row item : aging(t.db(), QStringLiteral("ap_GetYaslandirma"), code).rows) {
                const int days = int(item.number(QStringLiteral("GUN")));
                // Days past due pick the band: 0 or less goes to S1, 1–15 to S2, 16–30 to S3,
                // 31–45 to S4, 46–90 to S5, and more than 90 or a NULL GUN to S6. An item 20 days
                // past due goes to S3.
                const int band = item.isNull(QStringLiteral("GUN")) ? 5
                    : days <= 0                                     ? 0
                    : days <= 15                                    ? 1
                    : days <= 30                                    ? 2
                    : days <= 45                                    ? 3
                    : days <= 90                                    ? 4
                                                                    : 5;
                // Each open item of the printed aging adds its TUTAR to its band; the list must
                // match per band.
                expected[size_t(band)] += item.number(QStringLiteral("TUTAR"));
            }
            for (int b = 0; b < 6; ++b) QVERIFY2(std::abs(bands[size_t(b)] - expected[size_t(b)]) < kKurus, qPrintable(code));
        }
    }

    void monthlyDebtAddsUpToTheDebt() {
        TestDatabase t;
        const QString code = kDemoCustomerCode.toString();
        const ResultSet rows = t->query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"), {{QStringLiteral("CARIKOD"), code}});
        QVERIFY(rows.rowCount() > 0);
        double sum = 0;
        for (const Row r : rows) {
            // The monthly BORCT amounts must add up to the balance, and every month needs a
            // non-empty SURE.
            sum += r.number(QStringLiteral("BORCT"));
            QVERIFY(!r.text(QStringLiteral("SURE")).isEmpty());
        }
        QVERIFY(std::abs(sum - balanceOf(t.db(), code)) < kKurus);
        // The settled account owes nothing, so it gets no monthly rows.
        QCOMPARE(t->query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"), {{QStringLiteral("CARIKOD"), kSettledCode}}).rowCount(), 0);
    }

    // An account without movements: no rows, totals 0.
    void accountWithoutMovements_data() {
        QTest::addColumn<QString>("sql");
        // Five row-returning procedures, each row named after its procedure; the statement and
        // aging checks below run in every row.
        for (const char* procedure : {"ap_OncekiSeneCariHareket", "ap_GetAylikBorc", "ap_CekSenet", "ap_Puan", "ap_BABS"})
            QTest::newRow(procedure) << QStringLiteral("EXEC %1 :CARIKOD").arg(QLatin1String(procedure));
    }
    void accountWithoutMovements() {
        QFETCH(QString, sql);
        TestDatabase t;
        // The account gets a card from newAccount but no TBLCAHAR rows.
        const QString code = QStringLiteral("120.99.001");
        newAccount(t.db(), code);
        QCOMPARE(t->query(sql, {{QStringLiteral("CARIKOD"), code}}).rowCount(), 0);
        for (const char* procedure : {"ap_CariHareket", "ap_CariHareketDokumu"}) {
            const CallResult r = statement(t.db(), QString::fromLatin1(procedure), code);
            QCOMPARE(r.rows.rowCount(), 0);
            QCOMPARE(r.output(QStringLiteral("TBORC")).toDouble(), 0.0);
            QCOMPARE(r.output(QStringLiteral("TALACAK")).toDouble(), 0.0);
        }
        for (const char* procedure : {"ap_GetYaslandirma", "ap_GetYaslandirmaRNK"}) {
            const CallResult r = aging(t.db(), QString::fromLatin1(procedure), code);
            QCOMPARE(r.rows.rowCount(), 0);
            QCOMPARE(r.output(QStringLiteral("GECIKMEGUN")).toInt(), 0);
            // Even with no movements, the aging procedures return the card's name.
            QCOMPARE(r.output(QStringLiteral("CARIISIM")).toString(), QStringLiteral("DENEME CARİ"));
        }
        const Row totals = t->query(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"), {{QStringLiteral("CARIKOD"), code}}).first();
        QCOMPARE(totals.number(0), 0.0);
        QCOMPARE(totals.number(1), 0.0);
        // The account may or may not appear in the region list. If it does, S1 and BAKIYE must add
        // to 0 exactly.
        for (const Row r : t->query(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"),
                                    {{QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")}}))
            if (r.text(QStringLiteral("CARI_KOD")) == code)
                QCOMPARE(r.number(QStringLiteral("S1")) + r.number(QStringLiteral("BAKIYE")), 0.0);
    }

    // Movements the ERP should not write but may: amounts left NULL (read as 0), negative
    // amounts (kept with their sign), a description of 500 characters in Turkish letters.
    void oddMovements_data() {
        QTest::addColumn<QVariant>("debit");
        QTest::addColumn<QVariant>("credit");
        QTest::addColumn<QString>("text");
        // The expected statement balance after the third movement: 1000 − 300 = 700, plus the
        // third debit less its credit.
        QTest::addColumn<double>("balance"); // after an opening debit of 1000 and a credit of 300
        // "ÇĞİÖŞÜ çğıöşü " has 14 characters; 36 copies make 504, cut to 500.
        const QString turkish = QStringLiteral("ÇĞİÖŞÜ çğıöşü ").repeated(36).left(500);
        QTest::newRow("debit NULL") << QVariant() << QVariant(0.0) << QStringLiteral("BOŞ BORÇ") << 700.0;
        QTest::newRow("both NULL") << QVariant() << QVariant() << QStringLiteral("BOŞ") << 700.0;
        // 700 + (−50) = 650; a negative amount keeps its sign in the balance.
        QTest::newRow("negative debit") << QVariant(-50.0) << QVariant(0.0) << QStringLiteral("DÜZELTME") << 650.0;
        // 700 − (−30.25) = 730.25.
        QTest::newRow("negative credit") << QVariant(0.0) << QVariant(-30.25) << QStringLiteral("İPTAL") << 730.25;
        // 700 − 900 = −200, so the account has a credit balance and no open items.
        QTest::newRow("credit above the debt") << QVariant(0.0) << QVariant(900.0) << QStringLiteral("AVANS") << -200.0;
        QTest::newRow("500 characters") << QVariant(250.75) << QVariant(0.0) << turkish << 950.75;
    }
    void oddMovements() {
        QFETCH(QVariant, debit);
        QFETCH(QVariant, credit);
        QFETCH(QString, text);
        QFETCH(double, balance);
        TestDatabase t;
        const QString code = QStringLiteral("120.99.002");
        newAccount(t.db(), code);
        // Movements 120, 60 and 10 days back are named D120, D60 and D10, so the odd movement is
        // always the third row.
        addMovement(t.db(), code, 120, 1000.0, 0.0);
        addMovement(t.db(), code, 60, 0.0, 300.0);
        addMovement(t.db(), code, 10, debit, credit, text);

        const CallResult r = statement(t.db(), QStringLiteral("ap_CariHareket"), code);
        QCOMPARE(r.rows.rowCount(), 3);
        checkStatement(r.rows, r.output(QStringLiteral("TBORC")).toDouble(), r.output(QStringLiteral("TALACAK")).toDouble());
        const Row last = r.rows.row(2);
        QCOMPARE(last.text(QStringLiteral("ACIKLAMA")), text);
        QCOMPARE(last.number(QStringLiteral("BORC")), debit.toDouble());
        QCOMPARE(last.number(QStringLiteral("ALACAK")), credit.toDouble());
        QVERIFY(!last.isNull(QStringLiteral("BORC")));
        QVERIFY(std::abs(last.number(QStringLiteral("BAKIYE")) - balance) < kKurus);

        // The printed aging of the same account is then checked against the expected balance.
        const CallResult open = aging(t.db(), QStringLiteral("ap_GetYaslandirma"), code);
        double total = 0;
        for (const Row row : open.rows) {
            total += row.number(QStringLiteral("TUTAR"));
            QVERIFY(row.text(QStringLiteral("ACIKLAMA")).size() <= 80);
            // A long description is cut to its first 80 characters on the D10 item.
            if (text.size() > 80 && row.text(QStringLiteral("FISNO")) == QLatin1String("D10"))
                QCOMPARE(row.text(QStringLiteral("ACIKLAMA")), text.left(80));
        }
        // Open items add up to the balance, or to 0 when the balance is negative; −200 gives no
        // rows.
        QVERIFY(std::abs(total - std::max(balance, 0.0)) < kKurus);
        if (balance > 0)
            QVERIFY(std::abs(open.rows.row(open.rows.rowCount() - 1).number(QStringLiteral("TOPLAM")) - balance) < kKurus);
        else QCOMPARE(open.rows.rowCount(), 0);
        for (const Row row :
             t->query(QStringLiteral("EXEC ap_BolgeYaslandirmaListesi :P"), {{QStringLiteral("P"), QStringLiteral("P01")}}))
            if (row.text(QStringLiteral("CARI_KOD")) == code) {
                double sum = 0;
                // The six bands of the account must add up to the statement balance, negative ones
                // included.
                for (int b = 1; b <= 6; ++b) sum += row.number(QStringLiteral("S%1").arg(b));
                QVERIFY(std::abs(sum - balance) < kKurus);
            }
    }

    // The invoice detail of every customer's sales invoice, return (purchase invoice) and sales waybill,
    // with the statements of the invoice dialog as they stand: the header, its lines with the
    // filters the document kind gives, and the extra fields. Lines, discounts, VAT and header add
    // up, and the account movement of an invoice carries its total.
    void invoiceDetailStatements_data() {
        QTest::addColumn<QString>("ftirsip");
        QTest::addColumn<QString>("gckod");
        QTest::addColumn<QString>("bgtip");
        // Each row passes FTIRSIP, GCKOD and BGTIP to the line statement; FTIRSIP also picks the
        // rows of TBLFATUIRS.
        QTest::newRow("sales invoice") << "1"
                                       << "C"
                                       << "F";
        QTest::newRow("return (purchase invoice)") << "2"
                                                   << "G"
                                                   << "F";
        QTest::newRow("sales waybill") << "3"
                                       << "C"
                                       << "I";
    }
    void invoiceDetailStatements() {
        QFETCH(QString, ftirsip);
        QFETCH(QString, gckod);
        QFETCH(QString, bgtip);
        TestDatabase t;
        // Only documents whose account has a card are used, because the header joins card fields
        // such as CARI_ISIM.
        const ResultSet documents = t->query(QStringLiteral("SELECT FATIRS_NO, CARI_KODU, TARIH FROM TBLFATUIRS WHERE FTIRSIP = :F"
                                                            " AND CARI_KODU IN (SELECT CARI_KOD FROM TB_CARISABIT)"),
                                             {{QStringLiteral("F"), ftirsip}});
        QVERIFY(documents.rowCount() > 0);
        for (const Row d : documents) {
            const QString number = d.text(0);
            const QString account = d.text(1);
            // The header statement is looked up by number, account and date and must give exactly
            // one row.
            const ResultSet header = t->query(
                TFaturaDetay::kBaslikMetni,
                {{QStringLiteral("NO"), number},
                 {QStringLiteral("KOD"), account},
                 {QStringLiteral("TARIH"), d.dateTime(QStringLiteral("TARIH"))}});
            QCOMPARE(header.rowCount(), 1);
            const Row h = header.first();
            QCOMPARE(h.text(QStringLiteral("FTIRSIP")), ftirsip);
            // EBELGEMI is positive for FTIRSIP '1' and nowhere else.
            QCOMPARE(h.integer(QStringLiteral("EBELGEMI")) > 0, ftirsip == QLatin1String("1"));
            // The header must expose every one of these thirty fields.
            for (const char* field : {"FATIRS_NO",   "TARIH",       "CARI_KODU", "KOD1",        "KOD2",      "ACIKLAMA",
                                      "KAYITTARIHI", "KOSULKODU",   "TIPI",      "KDV_DAHILMI", "SUBE_KODU", "FATKALEM_ADEDI",
                                      "BRUTTUTAR",   "SAT_ISKT",    "GEN_ISK1T", "GEN_ISK2T",   "GEN_ISK3T", "GEN_ISK1O",
                                      "GEN_ISK2O",   "GEN_ISK3O",   "FAT_ALTM1", "FAT_ALTM2",   "ODEMEGUNU", "ODEMETARIHI",
                                      "KDV",         "GENELTOPLAM", "CARI_ISIM", "ADRES1",      "IL",        "ILCE"})
                QVERIFY2(h.has(QString::fromLatin1(field)), field);

            const ResultSet lines = t->query(
                TFaturaDetay::kSatirMetni,
                {{QStringLiteral("FTIRSIP"), ftirsip},
                 {QStringLiteral("GCKOD"), gckod},
                 {QStringLiteral("BGTIP"), bgtip},
                 {QStringLiteral("FATIRS_NO"), number},
                 {QStringLiteral("SUBEKODU"), h.integer(QStringLiteral("SUBE_KODU"))},
                 {QStringLiteral("CARIKOD"), account}});
            // The number of lines must equal FATKALEM_ADEDI in the header.
            QCOMPARE(qint64(lines.rowCount()), h.integer(QStringLiteral("FATKALEM_ADEDI")));
            double gross = 0;
            double net = 0;
            for (const Row l : lines) {
                gross += l.number(QStringLiteral("BRUT_TUTAR"));
                net += l.number(QStringLiteral("NETTUTAR"));
                QVERIFY(!l.text(QStringLiteral("STOK_ADI")).isEmpty());
            }
            // The four header discounts together form the gap between gross and net.
            const double discounts = h.number(QStringLiteral("SAT_ISKT")) + h.number(QStringLiteral("GEN_ISK1T"))
                + h.number(QStringLiteral("GEN_ISK2T")) + h.number(QStringLiteral("GEN_ISK3T"));
            // The chain is gross = BRUTTUTAR, gross less discounts = net = ARATOPLAM, and net +
            // KDV = GENELTOPLAM. For example, 1000 gross with 100 of discounts gives 900 net, and
            // 180 of KDV makes 1080.
            QVERIFY2(std::abs(gross - h.number(QStringLiteral("BRUTTUTAR"))) < kKurus, qPrintable(number));
            QVERIFY2(std::abs(gross - discounts - net) < kKurus, qPrintable(number));
            QVERIFY2(std::abs(net - h.number(QStringLiteral("ARATOPLAM"))) < kKurus, qPrintable(number));
            QVERIFY2(std::abs(net + h.number(QStringLiteral("KDV")) - h.number(QStringLiteral("GENELTOPLAM"))) < kKurus,
                     qPrintable(number));

            const ResultSet extra = t->query(TFaturaDetay::kEkMetni,
                                             {{QStringLiteral("SUBE_KODU"), h.integer(QStringLiteral("SUBE_KODU"))},
                                              {QStringLiteral("FKOD"), ftirsip},
                                              {QStringLiteral("FATIRSNO"), number},
                                              {QStringLiteral("CKOD"), account}});
            // The extra fields give at most one row: exactly one for sales invoices and waybills,
            // none or one for returns.
            QVERIFY(extra.rowCount() <= 1);
            if (ftirsip != QLatin1String("2")) QCOMPARE(extra.rowCount(), 1);

            // Waybills are skipped. An invoice must have exactly one movement with its number, of
            // kind 'B' for sales and 'C' for returns, whose debit plus credit equals GENELTOPLAM.
            if (ftirsip != QLatin1String("3")) {
                const ResultSet movement = t->query(
                    QStringLiteral("SELECT BORC + ALACAK, HAREKET_TURU FROM TBLCAHAR WHERE CARI_KOD = :K AND BELGE_NO = :B"),
                    {{QStringLiteral("K"), account}, {QStringLiteral("B"), number}});
                QCOMPARE(movement.rowCount(), 1);
                QCOMPARE(movement.first().text(1), ftirsip == QLatin1String("1") ? QStringLiteral("B") : QStringLiteral("C"));
                QVERIFY(std::abs(movement.first().number(0) - h.number(QStringLiteral("GENELTOPLAM"))) < kKurus);
            }
        }
    }

    // The lists of the finance page and of the invoice dialog, as the program calls them.
    void financeListsRun_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("columns");
        const QVariant demo = kDemoCustomerCode.toString();
        // Each row gives the statement, the parameter name and value, and the comma-separated
        // columns that must appear in the result.
        QTest::newRow("pending cheques") << "EXEC ap_CekSenet :CARIKOD"
                                         << "CARIKOD" << demo
                                         << "EVRAK_TIPI,EVRAKNO,VADETARIH,ASIL_BORCLU,TUTAR,EVRAK_BILGI,CIRO_TARIH,CIRO_ISIM,SERINO";
        QTest::newRow("points") << "EXEC ap_Puan :CARIKOD"
                                << "CARIKOD" << demo << "TARIH,BELGE_NO,ACIKLAMA,PUAN";
        QTest::newRow("monthly debt") << "EXEC ap_GetAylikBorc :CARIKOD"
                                      << "CARIKOD" << demo << "SURE,BORCT";
        QTest::newRow("BA/BS of the account")
            << "EXEC ap_BABS :CARIKOD"
            << "CARIKOD" << demo << "CARI_KODU,CARI_ISIM,vergi_dairesi,vergi_no,AY,BELGE_ADEDI,TIP,NETTOPLAM";
        QTest::newRow("BA/BS of every account")
            << "EXEC ap_BABS :CARIKOD"
            << "CARIKOD" << QVariant() << "CARI_KODU,CARI_ISIM,vergi_dairesi,vergi_no,AY,BELGE_ADEDI,TIP,NETTOPLAM";
        // An empty parameter name means the statement is run without parameters.
        QTest::newRow("bank accounts") << "EXEC ap_BankaBilgileri"
                                       << "" << QVariant() << "banka_adi,subesi,hesap_no,iban_no,aciklama";
        // A value starting with "SELECT " is replaced at run time by the first value that query
        // returns.
        QTest::newRow("e-document") << "EXEC ap_eBelgeBilgi :BELGENO"
                                    << "BELGENO" << QVariant(QStringLiteral("SELECT BELGE_NO FROM TB_EBELGE")) << "TIP,UUID";
    }
    void financeListsRun() {
        QFETCH(QString, sql);
        QFETCH(QString, param);
        QFETCH(QVariant, value);
        QFETCH(QString, columns);
        TestDatabase t;
        Params p;
        // Swaps the query text for its first row's first column, so the e-document call gets a
        // BELGE_NO that exists; an empty TB_EBELGE makes first() fail.
        if (value.toString().startsWith(QLatin1String("SELECT "))) value = t->query(value.toString()).first().value(0);
        if (!param.isEmpty()) p.set(param, value);
        const ResultSet rs = t->query(sql, p);
        // Every list must return at least one row for its value, including the null CARIKOD
        // meaning every account.
        QVERIFY(rs.rowCount() > 0);
        for (const QString& c : columns.split(u',')) QVERIFY2(rs.columnIndex(c) >= 0, qPrintable(c));
    }

    void pendingChequesIncludeTodays() {
        TestDatabase t;
        // Both accounts must have a cheque due today, and their due dates must not go backwards.
        for (const QString& code : {kDemoCustomerCode.toString(), kChequeCode}) {
            const ResultSet rs = t->query(QStringLiteral("EXEC ap_CekSenet :CARIKOD"), {{QStringLiteral("CARIKOD"), code}});
            bool today = false;
            QDateTime previous;
            for (const Row r : rs) {
                const QDateTime due = r.dateTime(QStringLiteral("VADETARIH"));
                today = today || due.date() == QDate::currentDate();
                QVERIFY(!previous.isValid() || previous <= due);
                previous = due;
            }
            QVERIFY2(today, qPrintable(code));
        }
        // Some cheques have a DURUM other than 'B', so the next check shows they are left out.
        QCOMPARE(t->query(QStringLiteral("SELECT COUNT(*) FROM TB_CEKSENET WHERE DURUM <> 'B'")).first().integer(0) > 0, true);
        const qint64 pending = t->query(QStringLiteral("SELECT COUNT(*) FROM TB_CEKSENET WHERE CARI_KOD = :K AND DURUM = 'B'"),
                                        {{QStringLiteral("K"), kDemoCustomerCode.toString()}})
                                   .first()
                                   .integer(0);
        // The procedure must return exactly the demo customer's cheques whose DURUM is 'B'.
        QCOMPARE(
            qint64(t->query(QStringLiteral("EXEC ap_CekSenet :CARIKOD"), {{QStringLiteral("CARIKOD"), kDemoCustomerCode.toString()}})
                       .rowCount()),
            pending);
    }

    // BA/BS totals follow the invoices as they are written, changed and deleted.
    void babsFollowsTheInvoices() {
        TestDatabase t;
        const QString code = kDemoCustomerCode.toString();
        // Groups sales invoices ('1') as BS and returns ('2') as BA, by account and month
        // (SUBSTR(TARIH, 1, 7) gives "2020-05"), with net = GENELTOPLAM − KDV. It counts groups
        // missing on either side of the FULL JOIN, groups with the wrong count, and groups whose
        // net is off by more than 0.001.
        const auto mismatches = [&] {
            return t
                ->query(QStringLiteral(
                    "SELECT COUNT(*) FROM (SELECT CARI_KODU, SUBSTR(TARIH, 1, 7) AS AY, CASE FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END AS TIP,"
                    " COUNT(*) AS N, SUM(GENELTOPLAM - KDV) AS T FROM TBLFATUIRS WHERE FTIRSIP IN ('1', '2') GROUP BY 1, 2, 3) f"
                    " FULL JOIN TB_BABS_TOPLAM b ON b.CARI_KODU = f.CARI_KODU AND b.AY = f.AY AND b.TIP = f.TIP"
                    " WHERE f.N IS NULL OR b.BELGE_ADEDI IS NULL OR b.BELGE_ADEDI <> f.N OR ABS(b.NETTOPLAM - f.T) > 0.001"))
                .first()
                .integer(0);
        };
        QCOMPARE(mismatches(), 0);
        // A new sales invoice of 120 with 20 KDV, so its net is 100, in May 2020.
        t->exec(QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, KDV, GENELTOPLAM)"
                               " VALUES (0, '1', 'FTEST', :K, '2020-05-05 00:00:00', 20, 120)"),
                {{QStringLiteral("K"), code}});
        // The first BA/BS row of the demo customer must show the new month with the new invoice's
        // net.
        const Row added = t->query(QStringLiteral("EXEC ap_BABS :CARIKOD"), {{QStringLiteral("CARIKOD"), code}}).first();
        QCOMPARE(added.text(QStringLiteral("AY")), QStringLiteral("2020-05"));
        QCOMPARE(added.number(QStringLiteral("NETTOPLAM")), 100.0);
        // Moving the invoice to June with 240 and 40 KDV (net 200) must empty the May group and
        // build the June one.
        t->exec(QStringLiteral(
            "UPDATE TBLFATUIRS SET TARIH = '2020-06-01 00:00:00', GENELTOPLAM = 240, KDV = 40 WHERE FATIRS_NO = 'FTEST'"));
        QCOMPARE(mismatches(), 0);
        // After the delete, no total for the test invoice may remain.
        t->exec(QStringLiteral("DELETE FROM TBLFATUIRS WHERE FATIRS_NO = 'FTEST'"));
        QCOMPARE(mismatches(), 0);
    }
};

// Builds main on QCoreApplication, with no GUI, and runs every slot of TestFinans.
QTEST_GUILESS_MAIN(TestFinans)
#include "tst_finans.moc"
