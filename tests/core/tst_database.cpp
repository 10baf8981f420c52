// The database layer on the embedded backend: parameters and rows, the T-SQL compatibility
// layer, procedures, transactions, time-outs and the lost-connection path.

#include "core/datamodule.h"
#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/db/sqlitefunctions.h"
#include "core/db/tsqlcompat.h"
#include "core/properties.h"
#include "fixtures/scriptedui.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>

#include <sqlite3.h>

class TestDatabaseLayer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of this test's database file; init() gives it a new name each time, so each test
    // function and data row starts from a freshly created file with the same fixture tables.
    QString m_file;
    // Session connection used by most tests; init() opens it and cleanup() closes it around each
    // test function and each data row.
    Database m_db;

    // Stores a procedure the way the layer finds it: the name is taken from the CREATE PROCEDURE
    // text and the whole text goes into tv_procedures. INSERT OR REPLACE lets a data-driven test
    // install the same procedure again for every row without a duplicate-key error.
    void installProcedure(const QString& text) {
        const QString name = embedded::parseProcedure(text).name;
        m_db.exec(QStringLiteral("INSERT OR REPLACE INTO tv_procedures (NAME, BODY) VALUES (:N, :B)"),
                  {{QStringLiteral("N"), name}, {QStringLiteral("B"), text}});
    }

private Q_SLOTS:
    void init() {
        // The name carries the current milliseconds, so a file from an earlier test in the same
        // temporary directory is never reused.
        m_file = m_dir.filePath(QStringLiteral("t%1.db").arg(QDateTime::currentMSecsSinceEpoch()));
        // Mode=Create lets the file be made. Initial Catalog sets the database name that
        // DB_NAME(dbid) must match in onlineCustomers.
        m_db.open(ConnectionString::embedded(m_file, QStringLiteral("test")) + QStringLiteral(";Mode=Create;Initial Catalog=MERIVAN"));
        // Fixture data: four stock rows with Turkish letters, a literal percent, a quote and an
        // underscore, for the LIKE cases; B2 has a NULL AKTIF; two accounts; and an empty banner
        // table filled below with dates relative to today.
        m_db.exec(QStringLiteral(
            "CREATE TABLE T_STOK (KOD TEXT COLLATE NOCASE PRIMARY KEY, ADI TEXT COLLATE NOCASE, FIYAT FLOAT, AKTIF BIT);"
            "INSERT INTO T_STOK VALUES ('A1','Fren Balatası',100.5,1),('A2','ŞAHİN 50% yağ',20,0),('B1','O''Brien conta',7,1),"
            "('B2','Filtre_X',3,NULL);"
            "CREATE TABLE TB_CARISABIT (CARI_KOD TEXT COLLATE NOCASE PRIMARY KEY, CARI_ISIM TEXT COLLATE NOCASE);"
            "INSERT INTO TB_CARISABIT VALUES ('120.01.001','Ahmet Oto'),('120.01.002','Şahin Ticaret');"
            "CREATE TABLE TB_BANNER (ID INTEGER PRIMARY KEY, BASLAMA_ZAMANI DATETIME, BITIS_ZAMANI DATETIME, KONUM TEXT);"));
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
        const QString tomorrow = QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        // Banner rows by validity on the date dimension. Row 1 ends yesterday at 08:00. Row 2 ends
        // today at midnight. Row 3 starts tomorrow. Row 4 is on the other side, SAG. One named
        // parameter such as :Y may appear several times.
        m_db.exec(QStringLiteral("INSERT INTO TB_BANNER VALUES (1, :Y, :Y, 'SOL'), (2, :Y, :T, 'SOL'), (3, :M, :M, 'SOL'),"
                                 " (4, :Y, :M, 'SAG')"),
                  {{QStringLiteral("Y"), QString(yesterday + QStringLiteral(" 08:00:00"))},
                   {QStringLiteral("T"), QString(today + QStringLiteral(" 00:00:00"))},
                   {QStringLiteral("M"), QString(tomorrow + QStringLiteral(" 00:00:00"))}});
        Q_UNUSED(now);
    }
    void cleanup() { m_db.close(); }

    // Parameter names are passed with ':', with '@', without a prefix and in another case ("i" for
    // :I); all must bind. Column lookups must ignore case too.
    void parametersAndRows() {
        const QDate d(2026, 12, 12);
        const ResultSet rs = m_db.query(
            QStringLiteral("SELECT :T AS Metin, :I AS Sayi, :B AS Bayrak, :F AS Tutar, :D AS Tarih, :N AS Bos"),
            {{QStringLiteral(":T"), QStringLiteral("İçerik 'tırnak'")}, {QStringLiteral("i"), 42}, {QStringLiteral("@B"), true},
             {QStringLiteral("F"), 12.5}, {QStringLiteral("D"), d}, {QStringLiteral("N"), QVariant()}});
        QCOMPARE(rs.rowCount(), 1);
        const Row r = rs.first();
        QCOMPARE(r.text(QStringLiteral("metin")), QStringLiteral("İçerik 'tırnak'"));
        QCOMPARE(r.integer(QStringLiteral("SAYI")), 42);
        QCOMPARE(r.boolean(QStringLiteral("bayrak")), true);
        QCOMPARE(r.number(QStringLiteral("Tutar")), 12.5);
        QCOMPARE(r.dateTime(QStringLiteral("Tarih")).date(), d);
        // A NULL cell reads as an empty string, as 0 and as false, rather than throwing.
        QCOMPARE(r.text(QStringLiteral("Bos")), QString());
        QCOMPARE(r.integer(QStringLiteral("Bos")), 0);
        QCOMPARE(r.boolean(QStringLiteral("Bos")), false);
        // An unknown column name throws DatabaseError instead of returning an empty value.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, r.text(QStringLiteral("YOK_BOYLE")));
        // A placeholder with no bound value is an error, not a silent NULL.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.query(QStringLiteral("SELECT :EKSIK")));
        // exec returns the number of rows the statement touched. A1 and A2 match 'A%', so 2, even
        // though the price is written back unchanged.
        QCOMPARE(m_db.exec(QStringLiteral("UPDATE T_STOK SET FIYAT = FIYAT WHERE KOD LIKE 'A%'")), 2);
    }

    void compatibility_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected"); // first column of each row
        // B2's AKTIF is NULL, so ISNULL(AKTIF, 0) is exercised on a real NULL column; only the
        // literal's 'x' is compared.
        QTest::newRow("ISNULL") << "SELECT ISNULL(NULL, 'x') AS A, ISNULL(AKTIF, 0) FROM T_STOK WHERE KOD='B2'" << QStringList{"x"};
        QTest::newRow("TOP") << "SELECT TOP 2 KOD FROM T_STOK ORDER BY KOD" << QStringList{"A1", "A2"};
        QTest::newRow("TOP (n) in subquery")
            << "SELECT KOD FROM (SELECT TOP (3) KOD FROM T_STOK ORDER BY KOD DESC) X ORDER BY KOD" << QStringList{"A2", "B1", "B2"};
        // 'a1' matches A1 because KOD is declared COLLATE NOCASE; the dbo schema and the lock hint
        // must simply be dropped.
        QTest::newRow("dbo and NOLOCK") << "SELECT KOD FROM dbo.T_STOK WITH (NOLOCK) WHERE KOD = 'a1'" << QStringList{"A1"};
        QTest::newRow("NOLOCK without WITH") << "select s.KOD from [dbo].[T_STOK] s (nolock) where s.KOD='B1'" << QStringList{"B1"};
        // T-SQL '+' on two texts concatenates: '120.01.001' + 'Ahmet Oto' gives '120.01.001Ahmet
        // Oto', which the lower-case pattern must match case-insensitively.
        QTest::newRow("text plus text LIKE")
            << "SELECT CARI_KOD FROM TB_CARISABIT WHERE CARI_KOD + CARI_ISIM LIKE '%001ahmet%'" << QStringList{"120.01.001"};
        QTest::newRow("plus of numbers and texts")
            << "SELECT 1 + 2, 'a' + 'b' + 'c', FIYAT + 1 FROM T_STOK WHERE KOD='A1'" << QStringList{"3"};
        QTest::newRow("concatenated pattern")
            << "SELECT KOD FROM T_STOK WHERE ADI LIKE '%' + 'BRIEN' + '%'" << QStringList{"B1"};
        QTest::newRow("CAST AS BIT") << "SELECT CAST(5 AS BIT), CAST(0 AS BIT)" << QStringList{"1"};
        // VARCHAR(4) truncates: 'Fren Balatası' becomes 'Fren'.
        QTest::newRow("CAST AS VARCHAR(n)") << "SELECT CAST(ADI AS VARCHAR(4)) FROM T_STOK WHERE KOD='A1'" << QStringList{"Fren"};
        // The DATEDIFF/DATEADD pair from day 0 is the T-SQL idiom for today's date at 00:00:00,
        // formatted as the layer prints datetimes.
        QTest::newRow("today at midnight")
            << "SELECT DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))"
            << QStringList{QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))};
        // Only row 2 qualifies. It started yesterday and ends exactly at today's midnight, which
        // the >= keeps. Row 1 ended at yesterday 08:00, row 3 starts tomorrow, and row 4 is not
        // 'SOL'.
        QTest::newRow("banners valid now")
            << "SELECT ID FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() \nAND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM ='SOL'"
            << QStringList{"2"};
        QTest::newRow("af_EngChange") << "SELECT dbo.af_EngChange('şoför çiğdem İĞNE', '')" << QStringList{"SOFOR CIGDEM IGNE"};
        // Column and pattern both pass through af_EngChange, so the comparison happens on the
        // folded forms of both sides.
        QTest::newRow("af_EngChange search")
            << "SELECT KOD FROM T_STOK WHERE dbo.af_EngChange(ADI,'') LIKE dbo.af_EngChange('%þahin%','')" << QStringList{"A2"};
        // The mixed-case Turkish pattern must match 'ŞAHİN' in A2, so case folding has to cover
        // the dotted and dotless I.
        QTest::newRow("LIKE is case-insensitive for Turkish letters")
            << "SELECT KOD FROM T_STOK WHERE ADI LIKE '%şahİn%'" << QStringList{"A2"};
        // In T-SQL LIKE, '[%]' is a literal percent: only A2 ('ŞAHİN 50% yağ') has one. '[_]' on
        // the next row matches only 'Filtre_X'.
        QTest::newRow("LIKE with a literal percent") << "SELECT KOD FROM T_STOK WHERE ADI LIKE '%[%]%'" << QStringList{"A2"};
        QTest::newRow("LIKE with a literal underscore") << "SELECT KOD FROM T_STOK WHERE ADI LIKE '%[_]%'" << QStringList{"B2"};
        QTest::newRow("LIKE with a quote") << "SELECT KOD FROM T_STOK WHERE ADI LIKE '%''%'" << QStringList{"B1"};
        // Patterns that change from row to row, and one that a subquery gives.
        QTest::newRow("LIKE with a pattern per row")
            << "SELECT KOD FROM T_STOK WHERE KOD LIKE CASE WHEN KOD < 'B' THEN 'a%' ELSE '%2' END ORDER BY KOD"
            << QStringList{"A1", "A2", "B2"};
        // The subquery gives '%ŞAH%', from the first three letters of A2's name, so only A2
        // matches.
        QTest::newRow("LIKE with a subquery's pattern")
            << "SELECT KOD FROM T_STOK WHERE ADI LIKE (SELECT '%' || substr(MAX(ADI), 1, 3) || '%' FROM T_STOK WHERE KOD = 'A2')"
            << QStringList{"A2"};
        // PATINDEX finds '.t' at position 11. SUBSTRING from 0 with length 11 covers positions 0
        // to 10, and position 0 lies before the text, so the result is the first 10 characters,
        // '120.01.001'.
        QTest::newRow("SUBSTRING and PATINDEX")
            << "SELECT SUBSTRING('120.01.001.t2.v1.0',0,PATINDEX ('%.t%','120.01.001.t2.v1.0'))" << QStringList{"120.01.001"};
        QTest::newRow("N literal and brackets") << "SELECT [KOD] FROM [T_STOK] WHERE ADI = N'Fren Balatası'" << QStringList{"A1"};
        QTest::newRow("LEFT and RIGHT") << "SELECT LEFT(ADI, 4) + RIGHT ('abc', 2) FROM T_STOK WHERE KOD='A1'" << QStringList{"Frenbc"};
        // Style 104 prints the date as dd.MM.yyyy, so 2026-12-05 becomes 05.12.2026.
        QTest::newRow("CONVERT date style") << "SELECT CONVERT(VARCHAR(10), '2026-12-05 10:00:00', 104)" << QStringList{"05.12.2026"};
        // Only DATEPART's 12 is compared here. compatibilityFurtherColumns checks that DATEDIFF
        // counts two month boundaries, Jan→Feb→Mar, even though only a month's worth of days lies
        // between.
        QTest::newRow("DATEPART and DATEDIFF months")
            << "SELECT DATEPART(mm, '2026-12-05'), DATEDIFF(mm, '2026-01-31', '2026-03-01')" << QStringList{"12"};
        // Start 2 plus the largest 64-bit length would overflow when the end is computed; the
        // result must still be everything from position 2.
        QTest::newRow("SUBSTRING with a length past 64 bits")
            << "SELECT SUBSTRING('abc', 2, 9223372036854775807)" << QStringList{"bc"};
        QTest::newRow("SUBSTRING from before the text with the largest length")
            << "SELECT SUBSTRING('abc', -5, 9223372036854775807)" << QStringList{"abc"};
        // Landing exactly on year 9999 is still inside the datetime range; one year further is
        // refused in refusedCleanly.
        QTest::newRow("DATEADD to the last datetime year")
            << "SELECT DATEADD(yy, 1, '9998-12-31')" << QStringList{"9999-12-31 00:00:00"};
        // 9223372036854775806 + 1 is exactly the largest 64-bit integer and must not be reported
        // as overflow.
        QTest::newRow("plus up to the largest integer")
            << "SELECT x + 1 FROM (SELECT 9223372036854775806 AS x)" << QStringList{"9223372036854775807"};
        // A start below 1 searches from the first character, so 'a' is found at 1.
        QTest::newRow("CHARINDEX from the smallest int") << "SELECT CHARINDEX('a', 'abc', -2147483648)" << QStringList{"1"};
        // 4294967297 is 2^32 + 1. Cut to 32 bits it would be 1 and give 'a'; the full count must
        // give the whole text.
        QTest::newRow("LEFT with a count past 32 bits") << "SELECT LEFT('abc', 4294967297)" << QStringList{"abc"};
        QTest::newRow("REPLICATE within the length limit") << "SELECT REPLICATE('ab', 3)" << QStringList{"ababab"};
        // B2's AKTIF is NULL, so AKTIF = 1 is not true and it takes the ELSE branch like A2.
        QTest::newRow("CASE with plus")
            << "SELECT CASE WHEN AKTIF = 1 THEN KOD + '*' ELSE KOD END FROM T_STOK ORDER BY KOD"
            << QStringList{"A1*", "A2", "B1*", "B2"};
    }
    void compatibility() {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        // Declared outside the try so that a DatabaseError becomes a test failure carrying the
        // layer's message rather than an uncaught exception.
        ResultSet rs;
        try {
            rs = m_db.query(sql);
        } catch (const DatabaseError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QStringList got;
        for (const Row r : rs) got << r.text(0);
        QCOMPARE(got, expected);
    }

    void compatibilityFurtherColumns() {
        // Per column: 'a' + 'b' + 'c' concatenates, FIYAT + 1 is 100.5 + 1 = 101.5, and '5' + 3
        // turns the numeric text into a number, giving 8.
        const Row r = m_db.query(QStringLiteral("SELECT 1 + 2, 'a' + 'b' + 'c', FIYAT + 1, '5' + 3 FROM T_STOK WHERE KOD='A1'")).first();
        QCOMPARE(r.text(1), QStringLiteral("abc"));
        QCOMPARE(r.number(2), 101.5);
        QCOMPARE(r.integer(3), 8);
        QCOMPARE(m_db.query(QStringLiteral("SELECT DATEDIFF(mm, '2026-01-31', '2026-03-01')")).first().integer(0), 2);
        // A text that is not a number plus an integer must be an error, not a concatenation or 0.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.query(QStringLiteral("SELECT 'abc' + 1")));
    }

    // Users connected now, found through the server views of open connections.
    void onlineCustomers() {
        Database other;
        // A second connection whose application name starts with an account code followed by '.t'.
        // The session's own name, 'test', has no '.t', so it never counts.
        other.open(ConnectionString::embedded(m_file, QStringLiteral("120.01.002.t1.v1.0.0.1")) + QStringLiteral(";Initial Catalog=MERIVAN"));
        // The server-view query is passed through as written. The layer has to supply
        // master.sys.dm_exec_connections, sysprocesses and DB_NAME from its own list of open
        // connections. The program name is cut before '.t' to get the account code.
        const QString sql = QStringLiteral(
            "SELECT CARI_KOD FROM TB_CARISABIT WHERE 1=1 AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
            "inner join master.sys.sysprocesses on (spid = session_id)\n"
            "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)\n"
            "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')\nORDER BY CARI_KOD");
        ResultSet rs = m_db.query(sql, {{QStringLiteral("DBFILTER"), QStringLiteral("MERIVAN")}});
        QCOMPARE(rs.rowCount(), 1);
        QCOMPARE(rs.first().text(0), QStringLiteral("120.01.002"));
        // Another database name filters the same connection out.
        QCOMPARE(m_db.query(sql, {{QStringLiteral("DBFILTER"), QStringLiteral("BASKA")}}).rowCount(), 0);
        other.close();
        // Once the other connection closes, it must disappear from the views.
        QCOMPARE(m_db.query(sql, {{QStringLiteral("DBFILTER"), QStringLiteral("MERIVAN")}}).rowCount(), 0);
    }

    void unknownConstructsNameThemselves_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("named");
        QTest::newRow("DECLARE") << "DECLARE @X INT" << "DECLARE";
        QTest::newRow("temp table") << "SELECT * FROM #GECICI" << "#GECICI";
        QTest::newRow("MERGE") << "MERGE T_STOK USING X ON 1=1" << "MERGE";
        QTest::newRow("unknown function") << "SELECT dbo.af_Olmayan(1)" << "af_Olmayan";
        QTest::newRow("unknown type") << "SELECT CAST(1 AS GEOGRAPHY)" << "GEOGRAPHY";
    }
    void unknownConstructsNameThemselves() {
        QFETCH(QString, sql);
        QFETCH(QString, named);
        try {
            m_db.query(sql);
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            // Each unsupported construct must be named in the error text, so the message points at
            // what to rewrite.
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
    }

    // What the layer cannot do ends with an error that says why, never with a crash or a wrong
    // value: nesting past the translator's depth, integer and date arithmetic past their
    // types, a text past the length limit, a procedure calling itself without end.
    void refusedCleanly_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message"); // text the error contains
        // Every nesting case must fail with this same depth message, whatever kind of nesting
        // reaches the limit.
        const QString deep = QStringLiteral("İfade çok derin iç içe: en çok 200 düzey");
        // Builds "SELECT " followed by the opening text repeated `levels` times, the inner text,
        // and the closing text repeated as often. For example, ("(", "1", ")", 2) gives "SELECT
        // ((1))".
        const auto nested = [](const char* open, const char* inner, const char* close, int levels) -> QString {
            return QStringLiteral("SELECT ") + QString(open).repeated(levels) + inner + QString(close).repeated(levels);
        };
        QTest::newRow("parentheses 3000 deep") << nested("(", "1", ")", 3000) << deep;
        // 201 is one level past the 200 the message states; nestingLimitIsExact shows that 200
        // passes.
        QTest::newRow("parentheses one level too deep") << nested("(", "1", ")", 201) << deep;
        QTest::newRow("CASE 3000 deep") << nested("CASE WHEN 1 = 1 THEN ", "1", " END", 3000) << deep;
        QTest::newRow("subqueries 3000 deep") << nested("(SELECT ", "1", ")", 3000) << deep;
        QTest::newRow("function calls 3000 deep") << nested("ISNULL(", "1", ", 0)", 3000) << deep;
        const QString bigint = QStringLiteral("Arithmetic overflow error converting expression to data type bigint.");
        QTest::newRow("plus of integer literals") << "SELECT 9223372036854775807 + 1" << bigint;
        QTest::newRow("plus of integer columns") << "SELECT x + 1 FROM (SELECT 9223372036854775807 AS x)" << bigint;
        // -9223372036854775807 - 1 is the smallest 64-bit integer, so adding -1 goes below it.
        QTest::newRow("plus below the smallest integer") << "SELECT x + -1 FROM (SELECT -9223372036854775807 - 1 AS x)" << bigint;
        QTest::newRow("plus of an integer text") << "SELECT x + '1' FROM (SELECT 9223372036854775807 AS x)" << bigint;
        // The text has 20 digits, more than any 64-bit integer holds, so converting it for '+'
        // overflows bigint.
        QTest::newRow("plus of a text past 64 bits") << "SELECT x + '99999999999999999999' FROM (SELECT 1 AS x)" << bigint;
        const QString intOverflow = QStringLiteral("Arithmetic overflow error converting expression to data type int.");
        // 2147483648 is one past the largest 32-bit int; DATEADD's number argument must fit in
        // int.
        QTest::newRow("DATEADD number past int") << "SELECT DATEADD(dd, 2147483648, '2026-01-01')" << intOverflow;
        QTest::newRow("DATEADD number past 64 bits") << "SELECT DATEADD(hh, 9223372036854775807, '2026-01-01')" << intOverflow;
        const QString dateOverflow = QStringLiteral("Adding a value to a 'datetime' column caused an overflow.");
        // 2026 + 8000 = 10026, past year 9999. The row for 1753 below checks the lower end: one
        // day before 1753-01-01 is refused.
        QTest::newRow("DATEADD years past 9999") << "SELECT DATEADD(yy, 8000, '2026-01-01')" << dateOverflow;
        QTest::newRow("DATEADD quarters past the range") << "SELECT DATEADD(qq, 2147483647, '2026-01-01')" << dateOverflow;
        QTest::newRow("DATEADD seconds past 9999") << "SELECT DATEADD(ss, 2147483647, '9999-12-01')" << dateOverflow;
        QTest::newRow("DATEADD days before 1753") << "SELECT DATEADD(dd, -1, '1753-01-01')" << dateOverflow;
        // Adding a number to a date text adds days; 1e300 days is far outside the datetime range.
        QTest::newRow("date plus days past the range") << "SELECT x + 1e300 FROM (SELECT '2026-01-01' AS x)" << dateOverflow;
        QTest::newRow("number as a date past the range") << "SELECT CAST(1e300 AS DATETIME)"
                                                         << "Arithmetic overflow error converting expression to data type datetime.";
        // 3000000000 exceeds 2147483647.
        QTest::newRow("CONVERT to int past int") << "SELECT CONVERT(INT, 3000000000)" << intOverflow;
        QTest::newRow("CONVERT to bigint past 64 bits") << "SELECT CONVERT(BIGINT, 1e30)" << bigint;
        // The expected message for these two rows is only the fragment "too big", not the full
        // error text.
        QTest::newRow("REPLICATE past the length limit") << "SELECT REPLICATE('ab', 2000000000)"
                                                         << "too big";
        QTest::newRow("REPLICATE count past 64 bits of bytes") << "SELECT REPLICATE('ab', 9223372036854775807)"
                                                               << "too big";
        QTest::newRow("procedure calling itself") << "EXEC ap_Kendi 1"
                                                  << "nesting level exceeded (limit 32)";
    }
    void refusedCleanly() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        // Installed before every data row, since each row gets a fresh database from init().
        // ap_Kendi calls itself with no end condition, so only the nesting limit stops it.
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Kendi @N INTEGER\nAS\nEXEC ap_Kendi @N;\n"));
        try {
            const ResultSet rs = m_db.query(sql);
            // Prints the first cell that came back, so a wrong value that slipped through shows up
            // in the failure.
            QFAIL(qPrintable("no error, first cell: " + (rs.empty() ? QString() : rs.cell(0, 0).toString())));
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        // The connection goes on.
        QCOMPARE(m_db.query(QStringLiteral("SELECT COUNT(*) FROM T_STOK")).first().integer(0), 4);
    }

    // The translator's depth limit lies exactly at 200 levels.
    void nestingLimitIsExact() {
        // For example, parentheses(2) is "SELECT ((1))".
        const auto parentheses = [](int levels) {
            return QString("SELECT " + QString("(").repeated(levels) + "1" + QString(")").repeated(levels));
        };
        // At exactly 200 levels the translator must pass the text through unchanged.
        QCOMPARE(translateTsql(parentheses(200)).sql, parentheses(200));
        QVERIFY_THROWS_EXCEPTION(TsqlError, translateTsql(parentheses(201)));
    }

    // Statements after a procedure call run after it, and a call after plain statements runs
    // after them; the last result set with columns is the text's.
    void statementsAroundACallAllRun_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected"); // first column of each row
        QTest::addColumn<double>("price");         // FIYAT of A1 afterwards
        // The update has no result columns, so the call's result set, A1's price before the
        // update, is the text's result; the price afterwards is 5.
        QTest::newRow("update after a call")
            << "EXEC ap_Fiyat 'A1'; UPDATE T_STOK SET FIYAT = 5 WHERE KOD = 'A1'" << QStringList{"100.5"} << 5.0;
        QTest::newRow("select after a call")
            << "EXEC ap_Fiyat 'A1';\nSELECT KOD FROM T_STOK WHERE KOD LIKE 'B%' ORDER BY KOD" << QStringList{"B1", "B2"} << 100.5;
        // The update runs first, so the call reads the new price 7.
        QTest::newRow("call after an update")
            << "UPDATE T_STOK SET FIYAT = 7 WHERE KOD = 'A1'; EXEC ap_Fiyat :KOD" << QStringList{"7"} << 7.0;
        // The call sees 8. The later update doubles it to 16 in the table, but it adds no result
        // set.
        QTest::newRow("call between statements")
            << "UPDATE T_STOK SET FIYAT = 8 WHERE KOD = 'A1'; EXEC ap_Fiyat :KOD; UPDATE T_STOK SET FIYAT = FIYAT * 2 WHERE KOD = 'A1'"
            << QStringList{"8"} << 16.0;
        // Both calls return a set: B1's 7, then A1's 100.5. The last one wins, so only 100.5 is
        // expected.
        QTest::newRow("two calls") << "EXEC ap_Fiyat 'B1'; EXECUTE ap_Fiyat :KOD" << QStringList{"100.5"} << 100.5;
        // Empty statements and a trailing line comment after a call must not be treated as another
        // statement or an error.
        QTest::newRow("empty statements after a call") << "EXEC ap_Fiyat 'A1' ; ; -- son\n" << QStringList{"100.5"} << 100.5;
    }
    void statementsAroundACallAllRun() {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        QFETCH(double, price);
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Fiyat @KOD TEXT\nAS\nSELECT FIYAT FROM T_STOK WHERE KOD = @KOD;\n"));
        const Params params{{QStringLiteral("KOD"), QStringLiteral("A1")}};
        QStringList got;
        for (const Row r : m_db.query(sql, params)) got << r.text(0);
        QCOMPARE(got, expected);
        QCOMPARE(m_db.query(QStringLiteral("SELECT FIYAT FROM T_STOK WHERE KOD = 'A1'")).first().number(0), price);
        // A stream of the text reads the same rows.
        const std::unique_ptr<ResultStream> st = m_db.stream(
            QStringLiteral("EXEC ap_Fiyat 'B1'; SELECT KOD FROM T_STOK WHERE KOD = 'B2'"));
        // The stream's column list must be known before the first fetch so the receiving set can
        // be built.
        ResultSet read(st->columns());
        while (!st->atEnd()) st->fetch(read, 10);
        // Only the final SELECT's row is read; the procedure's own result set is not part of the
        // stream.
        QCOMPARE(read.rowCount(), 1);
        QCOMPARE(read.cell(0, 0).toString(), QStringLiteral("B2"));
    }

    // A failing statement after a call fails the text; one before a call keeps the call from
    // running.
    void aFailingStatementAroundACallIsAnError() {
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Sil @KOD TEXT\nAS\nDELETE FROM T_STOK WHERE KOD = @KOD;\n"));
        // The call runs first, and the broken statement after it still makes the whole text fail.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.exec(QStringLiteral("EXEC ap_Sil 'A1'; SELEC bozuk")));
        // The broken statement comes first, so the call never runs and A2 must still exist.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.exec(QStringLiteral("SELEC bozuk; EXEC ap_Sil 'A2'")));
        QCOMPARE(m_db.query(QStringLiteral("SELECT COUNT(*) FROM T_STOK WHERE KOD = 'A2'")).first().integer(0), 1);
    }

    void procedures() {
        installProcedure(QStringLiteral(
            "-- prices of a group\n"
            "CREATE PROCEDURE ap_Fiyatlar\n    @KOD TEXT,\n    @CARPAN FLOAT = 2,\n    @ADET INTEGER OUTPUT,\n    @MESAJ TEXT OUTPUT\nAS\n"
            "SELECT KOD, FIYAT * @CARPAN AS FIYAT FROM T_STOK WHERE KOD LIKE @KOD || '%' ORDER BY KOD;\n"
            "SELECT (SELECT COUNT(*) FROM T_STOK WHERE KOD LIKE @KOD || '%') AS ADET, 'tamam;' || @MESAJ AS MESAJ;\n"));
        // @CARPAN takes its default of 2, so A1's price is 100.5 × 2 = 201. @ADET is never passed;
        // as an OUTPUT parameter it is filled from the ADET column of the last SELECT.
        CallResult r = m_db.call(QStringLiteral("ap_Fiyatlar"), {{QStringLiteral("@KOD"), QStringLiteral("A")},
                                                                {QStringLiteral("@MESAJ"), QStringLiteral("x")}});
        QCOMPARE(r.rows.rowCount(), 2);
        QCOMPARE(r.rows.row(0).number(QStringLiteral("FIYAT")), 201.0);
        // Outputs are looked up with or without the '@', as the next line shows.
        QCOMPARE(r.output(QStringLiteral("ADET")).toInt(), 2);
        QCOMPARE(r.output(QStringLiteral("@MESAJ")).toString(), QStringLiteral("tamam;x"));
        // The name is looked up case-insensitively. Index 2 is @ADET in declaration order.
        const auto params = m_db.procedureParameters(QStringLiteral("AP_FIYATLAR"));
        QCOMPARE(params.size(), size_t(4));
        QVERIFY(params[2].output);

        // The EXEC text form: positional placeholders, and named literals.
        ResultSet rs = m_db.query(QStringLiteral("EXEC ap_Fiyatlar :KOD,:C"), {{QStringLiteral("KOD"), QStringLiteral("B")},
                                                                              {QStringLiteral("C"), 1.0}});
        QCOMPARE(rs.rowCount(), 2);
        // The dbo prefix is dropped and named arguments bind by name: 100.5 × 10 = 1005.
        rs = m_db.query(QStringLiteral("exec dbo.ap_Fiyatlar @KOD='A1', @CARPAN=10"));
        QCOMPARE(rs.first().number(QStringLiteral("FIYAT")), 1005.0);

        // @KOD has no default, so calling with no arguments must fail.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.call(QStringLiteral("ap_Fiyatlar"), {}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.call(QStringLiteral("ap_Yok"), {}));
        // Five positional arguments for a procedure with four parameters must be refused.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.query(QStringLiteral("EXEC ap_Fiyatlar :A,:B,:C,:D,:E"),
                                                           {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 1}, {QStringLiteral("C"), 1},
                                                            {QStringLiteral("D"), 1}, {QStringLiteral("E"), 1}}));
    }

    // A procedure calls another; its result set is the caller's, arguments from the caller's
    // parameters and literals.
    void nestedProcedureCall() {
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Ic @KOD TEXT, @CARPAN FLOAT = 1\nAS\n"
                                        "SELECT KOD, FIYAT * @CARPAN AS FIYAT FROM T_STOK WHERE KOD = @KOD;\n"));
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Dis @K TEXT\nAS\nEXEC ap_Ic @K, 3;\n"));
        // Arguments may be named without '@'. ap_Dis passes 3 for @CARPAN, so A1 gives 100.5 × 3 =
        // 301.5.
        const CallResult r = m_db.call(QStringLiteral("ap_Dis"), {{QStringLiteral("K"), QStringLiteral("A1")}});
        QCOMPARE(r.rows.rowCount(), 1);
        QCOMPARE(r.rows.first().number(QStringLiteral("FIYAT")), 301.5);
        // Named arguments in the inner EXEC may come in any order and take their values from the
        // caller's parameters: B1's 7 × 2 = 14.
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Dis2 @K TEXT\nAS\nEXEC ap_Ic @CARPAN = 2, @KOD = @K;\n"));
        QCOMPARE(m_db.query(QStringLiteral("EXEC ap_Dis2 'B1'")).first().number(QStringLiteral("FIYAT")), 14.0);
        // @YOK is not a parameter of ap_Dis3, so the nested call must fail rather than pass NULL.
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Dis3 @K TEXT\nAS\nEXEC ap_Ic @YOK;\n"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.call(QStringLiteral("ap_Dis3"), {{QStringLiteral("K"), QStringLiteral("A1")}}));
    }

    void procedureFailureLeavesNothingAndIsNamed() {
        // The second INSERT repeats the primary key Z9 and fails. The first insert must be undone
        // with it, as the count of 0 below checks.
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Yarim @KOD TEXT\nAS\n"
                                        "INSERT INTO T_STOK (KOD) VALUES (@KOD);\nINSERT INTO T_STOK (KOD) VALUES (@KOD);\n"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, m_db.call(QStringLiteral("ap_Yarim"), {{QStringLiteral("KOD"), QStringLiteral("Z9")}}));
        QCOMPARE(m_db.query(QStringLiteral("SELECT COUNT(*) FROM T_STOK WHERE KOD='Z9'")).first().integer(0), 0);

        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Bozuk @KOD TEXT\nAS\nSELEC KOD FROM T_STOK;\n"));
        try {
            m_db.call(QStringLiteral("ap_Bozuk"), {{QStringLiteral("KOD"), QStringLiteral("x")}});
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            // A syntax error inside a procedure must name the procedure, not only the failing
            // statement.
            QVERIFY2(e.message().contains(QStringLiteral("ap_Bozuk")), qPrintable(e.message()));
        }
    }

    void transactions() {
        {
            Transaction outer(m_db);
            m_db.exec(QStringLiteral("INSERT INTO T_STOK (KOD) VALUES ('T1')"));
            {
                // This inner transaction ends without commit, so its insert of T2 is rolled back
                // while the outer transaction carries on.
                Transaction inner(m_db);
                m_db.exec(QStringLiteral("INSERT INTO T_STOK (KOD) VALUES ('T2')"));
            } // inner rolled back
            {
                Transaction inner(m_db);
                m_db.exec(QStringLiteral("INSERT INTO T_STOK (KOD) VALUES ('T3')"));
                // Commits only into the outer transaction; T3 becomes permanent with
                // outer.commit().
                inner.commit();
            }
            outer.commit();
        }
        // T1 and T3 remain; T2 is gone.
        QCOMPARE(m_db.query(QStringLiteral("SELECT KOD FROM T_STOK WHERE KOD LIKE 'T%' ORDER BY KOD")).rowCount(), 2);
        {
            Transaction outer(m_db);
            // Deleting every row inside an uncommitted transaction tests that leaving the scope
            // undoes it.
            m_db.exec(QStringLiteral("DELETE FROM T_STOK"));
        } // rolled back
        // The four fixture rows plus T1 and T3 make 6.
        QCOMPARE(m_db.query(QStringLiteral("SELECT COUNT(*) FROM T_STOK")).first().integer(0), 6);
        // Every Transaction must have left the depth counter balanced.
        QCOMPARE(m_db.transactionDepth(), 0);
    }

    // A result past the resident limit keeps its older blocks in a file of its own and reads
    // them back: every cell reads as written, in any order, and memory stays near the limit.
    void largeResultsStayBounded() {
        // 2 << 20 is 2,097,152 bytes, 2 MiB.
        const qint64 limit = qint64(2) << 20;
        ResultData::setResidentLimit(limit);
        // Restores the resident limit to 0 in its destructor, so a failing check, which returns
        // from the test early, does not leave the limit set for later tests.
        struct Geri {
            ~Geri() { ResultData::setResidentLimit(0); }
        } geri;
        ResultSet rs(QStringList{QStringLiteral("i"), QStringLiteral("d"), QStringLiteral("t"), QStringLiteral("n")});
        const int n = 60000;
        // Row r repeats its text 1 + r % 7 times; for example, row 10 repeats it 4 times. Rows
        // therefore differ in length and blocks do not hold a fixed number of rows.
        const auto metin = [](int r) { return QStringLiteral("Ürün %1 ").arg(r).repeated(1 + r % 7); };
        for (int r = 0; r < n; ++r) {
            rs.appendInteger(r);
            rs.appendReal(r * 0.5);
            const QByteArray t = metin(r).toUtf8();
            rs.appendText(t.constData(), int(t.size()));
            rs.appendNull();
        }
        QCOMPARE(rs.rowCount(), n);
        QVERIFY(rs.spilled());
        // The limit and at most the blocks being filled.
        QVERIFY2(rs.residentBytes() <= limit + (qint64(2) << 20), qPrintable(QString::number(rs.residentBytes())));
        // Rows are read out of order, including both ends and the middle, so blocks already
        // written to the file must be read back at random.
        for (int r : {0, n - 1, n / 2, 1, n - 2, 17, 40000, 3}) {
            QCOMPARE(rs.cell(r, 0).toInt(), r);
            QCOMPARE(rs.cell(r, 1).toDouble(), r * 0.5);
            QCOMPARE(rs.cell(r, 2).toString(), metin(r));
            QVERIFY(rs.row(r).isNull(QStringLiteral("n")));
        }
        ResultSet copy(rs.columnInfo());
        for (int r = 0; r < n; ++r) {
            QCOMPARE(rs.row(r).integer(0), qint64(r));
            QCOMPARE(rs.row(r).text(2), metin(r));
            // appendRow copies from the spilled source into a new set, which must itself hold the
            // same texts.
            copy.appendRow(rs, r);
        }
        // Reads the copy backwards in steps of 97, from row 59999 downwards.
        for (int r = n - 1; r >= 0; r -= 97) QCOMPARE(copy.cell(r, 2).toString(), metin(r));
        QVERIFY(rs.residentBytes() <= limit + (qint64(2) << 20));
    }

    // A stream gives exactly the rows of a full read, in chunks: a plain statement, a procedure
    // and a procedure calling another; the statement runs on the stream's own connection.
    void streamsGiveTheRowsOfAFullRead_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("chunk");
        // With :ALT = 10, 990 rows come back in descending order, read 7 at a time. The procedure
        // row gives x from 11 to 990, and the nested one gives 11 to 500 read one row per fetch.
        QTest::newRow("select") << QStringLiteral("SELECT x, 'Ürün ' || x AS ad, x * 1.5 AS f, NULL AS n FROM seq WHERE x > :ALT ORDER BY x DESC") << 7;
        QTest::newRow("procedure") << QStringLiteral("EXEC ap_Seri :ALT") << 100;
        QTest::newRow("nested procedure") << QStringLiteral("EXEC ap_SeriDis :ALT") << 1;
        // Only the last SELECT's rows are streamed, matching what the full read returns for the
        // same text.
        QTest::newRow("several statements") << QStringLiteral("SELECT 1 AS a; SELECT x FROM seq WHERE x > :ALT") << 64;
    }
    void streamsGiveTheRowsOfAFullRead() {
        QFETCH(QString, sql);
        QFETCH(int, chunk);
        m_db.exec(QStringLiteral("CREATE TABLE seq (x INTEGER PRIMARY KEY)"));
        m_db.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000) INSERT INTO seq SELECT x FROM c"));
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_Seri @ALT INTEGER, @UST INTEGER = 990\nAS\n"
                                        "SELECT x, 'Ürün ' || x AS ad FROM seq WHERE x > @ALT AND x <= @UST ORDER BY x;\n"));
        installProcedure(QStringLiteral("CREATE PROCEDURE ap_SeriDis @A INTEGER\nAS\nEXEC ap_Seri @A, 500;\n"));
        const Params params{{QStringLiteral("ALT"), 10}};
        const ResultSet full = m_db.query(sql, params);
        QVERIFY(full.rowCount() > 1);
        const std::unique_ptr<ResultStream> st = m_db.stream(sql, params);
        // The statement log must record the stream as its own kind of entry.
        QCOMPARE(m_db.statementLog().back().kind, QStringLiteral("stream"));
        ResultSet read(st->columns());
        QCOMPARE(read.columns(), full.columns());
        int fetches = 0;
        while (!st->atEnd()) {
            const int n = st->fetch(read, chunk);
            // Every fetch must return a full chunk, except the one that reaches the end.
            QVERIFY(n == chunk || st->atEnd());
            ++fetches;
        }
        // Fetching again after the end adds nothing and returns 0.
        QCOMPARE(st->fetch(read, chunk), 0);
        QCOMPARE(read.rowCount(), full.rowCount());
        for (int r = 0; r < full.rowCount(); ++r)
            for (int c = 0; c < full.columnCount(); ++c) QCOMPARE(read.cell(r, c), full.cell(r, c));
        // At least rowCount / chunk fetches must have happened, so the stream did not hand
        // everything over in one go.
        QVERIFY(fetches >= full.rowCount() / chunk);
    }

    // While a stream is open the session writes, and the stream's connection does not see
    // what is not committed; closing the database ends the stream; an error in the middle of
    // the rows ends it with the error.
    void streamLifetime() {
        m_db.exec(QStringLiteral("CREATE TABLE seq (x INTEGER PRIMARY KEY)"));
        m_db.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) INSERT INTO seq SELECT x FROM c"));
        std::unique_ptr<ResultStream> st = m_db.stream(QStringLiteral("SELECT x FROM seq ORDER BY x"));
        ResultSet read(st->columns());
        QCOMPARE(st->fetch(read, 10), 10);
        // The session can still write while the stream holds its statement open.
        QCOMPARE(m_db.exec(QStringLiteral("UPDATE T_STOK SET FIYAT = 1 WHERE KOD = 'A1'")), 1);
        {
            Transaction tx(m_db);
            // Committed after the stream started; the stream must keep reading the rows its
            // statement started with.
            m_db.exec(QStringLiteral("DELETE FROM seq WHERE x > 100"));
            tx.commit();
        }
        while (!st->atEnd()) st->fetch(read, 50);
        QCOMPARE(read.rowCount(), 300); // the statement reads the rows it started with
        QCOMPARE(read.cell(299, 0).toInt(), 300);

        st = m_db.stream(QStringLiteral("SELECT x FROM seq ORDER BY x"));
        ResultSet more(st->columns());
        QCOMPARE(st->fetch(more, 5), 5);
        // Closing the database must make the stream's next fetch fail with DatabaseError, not
        // crash or return stale rows.
        m_db.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, st->fetch(more, 5));
        // The stream is released before init() reopens m_db on a new file, so nothing from the
        // closed connection is kept.
        st.reset();
        init();

        m_db.exec(QStringLiteral("CREATE TABLE seq (x INTEGER PRIMARY KEY)"));
        m_db.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300) INSERT INTO seq SELECT x FROM c"));
        // At x = 150 the json() call gets malformed text and fails. The error appears in the
        // second chunk of 100, after the first 100 rows were delivered.
        st = m_db.stream(QStringLiteral("SELECT x, CASE WHEN x = 150 THEN json('bozuk') END AS j FROM seq ORDER BY x"));
        ResultSet bad(st->columns());
        QCOMPARE(st->fetch(bad, 100), 100);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, st->fetch(bad, 100));
        // After the error the stream counts as ended, so a read loop on atEnd() stops.
        QVERIFY(st->atEnd());
        QCOMPARE(m_db.query(QStringLiteral("SELECT COUNT(*) FROM seq")).first().integer(0), 300);
    }

    // On one connection (an in-memory database has only one) a statement of the same text as an
    // open stream runs on a statement of its own; the stream goes on where it was.
    void streamAndQueryShareOneConnection() {
        Database mem;
        // A ":memory:" database lives on this one connection, so the stream and the queries below
        // cannot use separate connections.
        mem.open(ConnectionString::embedded(QStringLiteral(":memory:"), QStringLiteral("test")) + QStringLiteral(";Mode=Create"));
        mem.exec(QStringLiteral("CREATE TABLE seq (x INTEGER PRIMARY KEY)"));
        mem.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 200) INSERT INTO seq SELECT x FROM c"));
        const QString sql = QStringLiteral("SELECT x FROM seq WHERE x > :ALT ORDER BY x");
        const std::unique_ptr<ResultStream> st = mem.stream(sql, {{QStringLiteral("ALT"), 100}});
        ResultSet read(st->columns());
        // 191 to 200 gives 10 rows. The same SQL text as the open stream must not disturb the
        // stream's statement.
        QCOMPARE(mem.query(sql, {{QStringLiteral("ALT"), 190}}).rowCount(), 10); // before the stream's first fetch
        QCOMPARE(st->fetch(read, 5), 5);
        // 196 to 200 gives 5 rows while the stream is part way through.
        QCOMPARE(mem.query(sql, {{QStringLiteral("ALT"), 195}}).rowCount(), 5); // while it is being read
        while (!st->atEnd()) st->fetch(read, 7);
        QCOMPARE(read.rowCount(), 100);
        // The stream still returns 101 to 200 in full, unaffected by the two queries.
        QCOMPARE(read.cell(0, 0).toInt(), 101);
        QCOMPARE(read.cell(99, 0).toInt(), 200);
    }

    void commandTimeout() {
        m_db.setCommandTimeout(1);
        try {
            // The recursive CTE has no end condition, so only the one-second command timeout can
            // stop it.
            m_db.query(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c"));
            QFAIL("no time-out");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("zaman aşımı")), qPrintable(e.message()));
        }
        // The deadline ends with its command: later work on the raw handle (a database build)
        // runs as long as it needs.
        QCOMPARE(m_db.query(QStringLiteral("SELECT 1")).first().integer(0), 1);
        auto* handle = static_cast<sqlite3*>(m_db.sqliteHandle());
        QElapsedTimer clock;
        clock.start();
        // Runs plain sqlite3_exec on the raw handle for 1.5 s, longer than the 1-second timeout.
        // Every run must finish with SQLITE_OK, so no deadline from the failed command may still
        // be in force.
        while (clock.elapsed() < 1500) {
            char* error = nullptr;
            const int rc = sqlite3_exec(handle,
                                        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 2000000)"
                                        " SELECT COUNT(*) FROM c",
                                        nullptr, nullptr, &error);
            const QString text = error ? QString::fromUtf8(error) : QString();
            // sqlite3_free accepts a null pointer, so this is needed only when an error text was
            // set.
            sqlite3_free(error);
            QVERIFY2(rc == SQLITE_OK, qPrintable(text));
        }
        // Restores a longer timeout for the final check and for tests that run later on the same
        // object.
        m_db.setCommandTimeout(30);
        QCOMPARE(m_db.query(QStringLiteral("SELECT 1")).first().integer(0), 1);
    }

    void statementLog() {
        m_db.clearStatementLog();
        m_db.query(QStringLiteral("SELECT KOD FROM T_STOK"));
        m_db.exec(QStringLiteral("UPDATE T_STOK SET FIYAT = 1 WHERE KOD = 'A1'"));
        QCOMPARE(m_db.statementLog().size(), size_t(2));
        // The first entry records the SELECT with its 4 rows; the second is logged as an "exec".
        QCOMPARE(m_db.statementLog()[0].rows, 4);
        QCOMPARE(m_db.statementLog()[1].kind, QStringLiteral("exec"));
    }

    void lostConnectionIsRecognisedAndReopened() {
        // Simulates a dropped connection; the next command must fail with a message that
        // HataKontrol recognises as a lost connection.
        m_db.injectConnectionLoss();
        try {
            m_db.query(QStringLiteral("SELECT 1"));
            QFAIL("no error");
        } catch (const DatabaseError& e) {
            QVERIFY(HataKontrol(e.message()));
        }
        // After the failure the database must count as closed, and reopen() must restore it with
        // its data.
        QVERIFY(!m_db.isOpen());
        QVERIFY(m_db.reopen());
        QCOMPARE(m_db.query(QStringLiteral("SELECT COUNT(*) FROM T_STOK")).first().integer(0), 4);
    }

    // Names chosen at run time pass only from their list, in the listed spelling.
    void identifiers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result"); // empty: refused
        QTest::newRow("listed") << "sifre2" << "sifre2";
        // Another case is accepted but returned in the list's spelling, so the text placed into
        // SQL is always a listed name.
        QTest::newRow("other case") << "SIFRE2" << "sifre2";
        QTest::newRow("unlisted") << "sifre13" << "";
        // Text that would add more SQL, brackets and the empty name are all refused with the same
        // message, naming the rejected input.
        QTest::newRow("statement text") << "sifre1=sifre1, sifre2" << "";
        QTest::newRow("quoted") << "[sifre1]" << "";
        QTest::newRow("empty") << "" << "";
    }
    void identifiers() {
        QFETCH(QString, name);
        QFETCH(QString, result);
        const QStringList allowed{"sifre1", "sifre2"};
        if (result.isEmpty()) {
            try {
                sqlTanimlayici(name, allowed);
                QFAIL("accepted");
            } catch (const DatabaseError& e) {
                QCOMPARE(e.message(), "Geçersiz alan adı: " + name);
            }
        } else {
            QCOMPARE(sqlTanimlayici(name, allowed), result);
        }
    }

    void hataKontrol_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("lost");
        // The first six messages count as a lost connection, from socket errors, the network
        // library, a closed dataset, FreeTDS and the layer's own closed-connection text. A bad
        // column and a constraint failure do not.
        QTest::newRow("socket 10054") << "Socket Error # 10054 Connection reset by peer." << true;
        QTest::newRow("socket 10053") << "xx Socket Error # 10053" << true;
        QTest::newRow("dbnetlib") << "[DBNETLIB][ConnectionRead (recv()).]General network error." << true;
        QTest::newRow("closed dataset") << "Cannot perform this operation on a closed dataset" << true;
        QTest::newRow("freetds") << "[FreeTDS][SQL Server]Communication link failure QODBC: Unable to execute statement" << true;
        QTest::newRow("closed here") << "Veritabanı bağlantısı kapalı" << true;
        QTest::newRow("ordinary") << "Invalid column name 'X'." << false;
        QTest::newRow("constraint") << "UNIQUE constraint failed: T_STOK.KOD" << false;
    }
    void hataKontrol() {
        QFETCH(QString, message);
        QFETCH(bool, lost);
        QCOMPARE(HataKontrol(message), lost);
    }

    void baglantiKontrol() {
        ScriptedUi ui;
        TProperties props;
        // TDataListeModul is given callbacks for both outcomes, so the test can see which path
        // BaglantiKontrol took.
        TDataListeModul dm(props);
        bool lost = false, reopened = false;
        dm.onLost = [&] { lost = true; };
        dm.onReopened = [&] { reopened = true; };
        dm.dbSirket.open(ConnectionString::embedded(m_file, QStringLiteral("120.01.001.t1.v1")));
        dm.dbSirket.injectConnectionLoss();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dm.dbSirket.query(QStringLiteral("SELECT 1")));
        // After a simulated loss the file is still there, so BaglantiKontrol reopens the
        // connection. It calls onReopened, not onLost, and shows no message.
        QVERIFY(dm.BaglantiKontrol(ui));
        QVERIFY(reopened && !lost);
        QVERIFY(ui.messages.isEmpty());

        // The server is gone for good: the message, and the program is told to end.
        dm.dbSirket.close();
        // Both connections to the file are closed before it is renamed, so no open handle remains
        // on it while it is moved. With the file gone, the reopen attempt fails.
        m_db.close();
        QVERIFY(QFile::rename(m_file, m_file + QStringLiteral(".gitti")));
        QVERIFY(!dm.BaglantiKontrol(ui));
        QVERIFY(lost);
        QCOMPARE(ui.lastMessage(), QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"));
        // The file is put back and m_db reopened, so cleanup() has an open connection to close.
        QFile::rename(m_file + QStringLiteral(".gitti"), m_file);
        m_db.open(ConnectionString::embedded(m_file, QStringLiteral("test")));
    }

    void badFiles() {
        Database db;
        try {
            // Without Mode=Create, a missing file must be refused instead of created empty.
            db.open(ConnectionString::embedded(m_dir.filePath(QStringLiteral("yok.db")), QStringLiteral("x")));
            QFAIL("opened a missing file");
        } catch (const DatabaseError& e) {
            QVERIFY(e.message().contains(QStringLiteral("bulunamadı")));
        }
        const QString junk = m_dir.filePath(QStringLiteral("cop.db"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are not a SQLite file header, so the open must fail as not a valid
        // database.
        f.write(QByteArray(4096, 'x'));
        f.close();
        try {
            db.open(ConnectionString::embedded(junk, QStringLiteral("x")));
            QFAIL("opened a file that is not a database");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("geçerli değil")), qPrintable(e.message()));
        }
        QVERIFY(!db.isOpen());
    }

    // Another program holds the file's write lock past the connection time-out: the open fails
    // by name instead of going on without listing its connection.
    void lockedFileFailsTheOpen() {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(m_file.toUtf8().constData(), &other), SQLITE_OK);
        // BEGIN EXCLUSIVE on a separate raw connection holds the file's lock until the ROLLBACK
        // below.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        Database db;
        // With a one-second connect timeout, the open gives up on the lock quickly. The error must
        // name the file and that it is locked.
        db.setConnectTimeout(1);
        try {
            db.open(ConnectionString::embedded(m_file, QStringLiteral("x")));
            QFAIL("opened a file another program holds locked");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.message().contains(m_file) && e.message().contains(QStringLiteral("kilitli")), qPrintable(e.message()));
        }
        QVERIFY(!db.isOpen());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Once the lock is released, the same open must succeed.
        db.open(ConnectionString::embedded(m_file, QStringLiteral("x")));
        QVERIFY(db.isOpen());
    }

    void connectionStrings() {
        const QString cs = ConnectionString::sqlServer(QStringLiteral("sa"), QStringLiteral("MERIVAN"), QStringLiteral("10.0.0.5"),
                                                       QStringLiteral("1433"), QStringLiteral("gizli"), QStringLiteral("120.01.005.t2.v3.1.0.7"));
        // The canonical form puts the host and port together in Data Source as "host,port" and
        // carries the application name.
        QCOMPARE(cs, QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=sa;"
                                    "Initial Catalog=MERIVAN;Data Source=10.0.0.5,1433;Password=gizli;"
                                    "Application Name=120.01.005.t2.v3.1.0.7"));
        const ConnectionString plain(ConnectionString::sqlServer(QStringLiteral("sa"), QStringLiteral("DB"), QStringLiteral("h"),
                                                                 QStringLiteral("1500"), QStringLiteral("pw"), QStringLiteral("app")));
        // The ODBC form for FreeTDS splits host and port again and renames each key.
        QCOMPARE(plain.toOdbc(), QStringLiteral("DRIVER={FreeTDS};SERVER=h;PORT=1500;DATABASE=DB;UID=sa;PWD=pw;APP=app;"
                                                "TDS_Version=7.4;ClientCharset=UTF-8"));
        // The redacted form must not contain the password.
        QVERIFY(!plain.redacted().contains(QStringLiteral("pw")));
        QCOMPARE(TDataListeModul::UygulamaAdi(QStringLiteral("120.01.005"), 2, QStringLiteral("3.1.0.7")),
                 QStringLiteral("120.01.005.t2.v3.1.0.7"));
    }

    // A password holding ';', braces or spaces survives the canonical form, reaches the driver
    // whole and is blanked whole.
    void passwordWithSeparatorsRoundTrips_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("odbc");
        // A value holding ';' is wrapped in braces for ODBC.
        QTest::newRow("semicolon") << "se;cret"
                                   << "{se;cret}";
        // Inside braces every '}' is doubled and '{' is left alone. So "a}b;c}" becomes
        // "{a}}b;c}}}", and "{x}" becomes "{{x}}}".
        QTest::newRow("closing brace and semicolon") << "a}b;c}"
                                                     << "{a}}b;c}}}";
        QTest::newRow("braces") << "{x}"
                                << "{{x}}}";
        // Leading and trailing spaces also need braces, or the driver would trim them.
        QTest::newRow("spaces") << " gizli "
                                << "{ gizli }";
        // A password with none of these characters passes unchanged.
        QTest::newRow("plain") << "gizli"
                               << "gizli";
    }
    void passwordWithSeparatorsRoundTrips() {
        QFETCH(QString, password);
        QFETCH(QString, odbc);
        const ConnectionString cs(ConnectionString::sqlServer("sa", "DB", "h", "1433", password, "app"));
        // Reading the canonical string back must give the password exactly as given, and must not
        // shift neighbouring keys.
        QCOMPARE(cs.value("Password"), password);
        QCOMPARE(cs.value("User ID"), QString("sa"));
        QCOMPARE(cs.applicationName(), QString("app"));
        QVERIFY2(cs.toOdbc().contains(";PWD=" + odbc + ";APP=app;"), qPrintable(cs.toOdbc()));
        // The whole password, separators included, is replaced by ***, and nothing of it is left
        // in the redacted form.
        QCOMPARE(cs.redacted(),
                 QString("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=sa;"
                         "Initial Catalog=DB;Data Source=h,1433;Password=***;Application Name=app"));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
