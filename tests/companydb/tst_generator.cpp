// The embedded company database: schema creation and the demo distributor generator, checked
// on a bare SQLite connection (no functions of the program registered).

#include "companydb/companydb.h"
#include "companydb/generator.h"
#include "core/db/database.h"
#include "core/db/sqlitefunctions.h"

#include <QCryptographicHash>
#include <QImage>
#include <QtTest>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// Fixed generation day shared by the fixture and the tests, so everything derived from the
// generator's "today" is reproducible; financeDataIsCoherent builds its year range and its
// due-date text from this same value.
const QDate kDay(2026, 12, 12);

// Starts from the tiny size and replaces only today and seed. The seed defaults to that of a
// default-constructed DemoSize, so tinyOn(kDay) and tinyOn(kDay, 7) differ in nothing but the
// seed, which sameSeedSameData relies on.
companydb::DemoSize tinyOn(QDate day, quint32 seed = companydb::DemoSize().seed) {
    companydb::DemoSize size = companydb::DemoSize::tiny();
    size.today = day;
    size.seed = seed;
    return size;
}

// An in-memory database built by createSchema and generateDemoData.
class DemoDatabase {
public:
    // Builds a private in-memory database. The steps must run in this order: functions before the
    // schema that uses them, and the schema before the data that fills its tables. A failed open
    // throws, so no object with a null handle is ever used.
    explicit DemoDatabase(const companydb::DemoSize& size) {
        if (sqlite3_open(":memory:", &m_db) != SQLITE_OK) throw std::runtime_error("open");
        // The schema indexes the codes' search keys, which the company's functions compute.
        embedded::registerFunctions(m_db, QStringLiteral("test"));
        companydb::createSchema(m_db);
        companydb::generateDemoData(m_db, size);
    }
    // Closes the handle. Copying is deleted below, so two objects never close the same handle.
    ~DemoDatabase() { sqlite3_close(m_db); }
    DemoDatabase(const DemoDatabase&) = delete;
    DemoDatabase& operator=(const DemoDatabase&) = delete;

    // Every row of a statement, each value as text (NULL as a null QString); empty and
    // columns filled with an error text when the statement does not prepare.
    QList<QStringList> rows(const QString& sql, QString* error = nullptr) const {
        QList<QStringList> out;
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        // On a failed prepare the message is copied before returning, and there is no statement to
        // finalize. Callers that pass no error pointer see only an empty list, which is also what
        // a valid query without rows gives.
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            if (error) *error = QString::fromUtf8(sqlite3_errmsg(m_db));
            return out;
        }
        // Steps until a result other than a row, whether done or an error, and returns the rows
        // read up to that point.
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // sqlite3_column_text converts every storage type to text, so an integer arrives
                // as "1". NULL gives a null pointer, which becomes a null QString so that NULL
                // stays distinct from ''.
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                row << (v ? QString::fromUtf8(v) : QString());
            }
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }
    // First column of the first row, or a null QString when there is no row or no column; a
    // statement that does not prepare also ends here, because rows then returns an empty list.
    QString value(const QString& sql) const {
        const auto r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QString() : r.first().first();
    }
    // Null or non-numeric text converts to 0, so to these tests a statement that fails and a count
    // of zero look the same.
    qint64 count(const QString& sql) const { return value(sql).toLongLong(); }

    // MD5 over every value of every row of a table, in storage order.
    QByteArray checksum(const QString& table) const {
        // Each column adds its storage type code and then its bytes. The type code makes integer 1
        // and text '1' hash differently even though the blob call gives the same byte "1" for
        // both.
        QCryptographicHash hash(QCryptographicHash::Md5);
        sqlite3_stmt* st = nullptr;
        const QByteArray sql = (QStringLiteral("SELECT * FROM ") + table).toUtf8();
        // A table that does not prepare yields an empty array, and two such tables compare equal.
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return {};
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const int type = sqlite3_column_type(st, i);
                // The int is hashed in host byte order, so checksums are comparable only within
                // one machine, as they are here within one run.
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(&type), sizeof type));
                // For a NULL column the blob pointer is null and the length 0, so only the type
                // code is added.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
                hash.addData(QByteArrayView(bytes, sqlite3_column_bytes(st, i)));
            }
        sqlite3_finalize(st);
        return hash.result().toHex();
    }
    // Table names from sqlite_master sorted by name; sameSeedSameData loops over them.
    QStringList tables() const {
        QStringList out;
        for (const auto& r : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
            out << r.first();
        return out;
    }
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Uppercase hex MD5 of the Latin-1 bytes of the password, 32 characters long, the form demoUsers
// expects the stored passwords to take.
QString md5Upper(QStringView password) {
    return QString::fromLatin1(QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace

class TestGenerator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One tiny database built once and shared by every slot that does not build its own, so the
    // slots that use it must only read it.
    void initTestCase() { m_db = std::make_unique<DemoDatabase>(tinyOn(kDay)); }

    // Running createSchema a second time on the same handle makes a CREATE TABLE fail. The
    // exception text must quote the failing statement, here the one for tb_ayarlar. If nothing
    // throws, message stays empty and the check fails.
    void createSchemaNamesTheFailingStatement() {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        embedded::registerFunctions(db, QStringLiteral("test"));
        companydb::createSchema(db);
        QString message;
        try {
            companydb::createSchema(db); // every table exists already
        } catch (const std::runtime_error& e) {
            message = QString::fromUtf8(e.what());
        }
        // Closed before the check, because a failing QVERIFY2 returns from the slot.
        sqlite3_close(db);
        QVERIFY2(message.contains(QLatin1String("CREATE TABLE tb_ayarlar")), qPrintable(message));
    }

    // The bulk generation runs on the raw handle after the build's few commands: a build
    // that takes longer than their time-out (here 1 s for the 20 000 products of the demo)
    // completes instead of being interrupted.
    void buildOutlivesTheCommandTimeout() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("sirket.db"));
        QElapsedTimer clock;
        clock.start();
        // Writes a file inside the temporary directory, which is removed when dir leaves scope;
        // the last argument is the command time-out named in the comment above.
        companydb::build(file, companydb::DemoSize::demo(), 1);
        qInfo("demo build: %lld ms under a 1 s command time-out", clock.elapsed());
        // Reopens the file through the program's own Database layer, so the product count is read
        // the way the application reads the built file.
        Database db;
        db.open(ConnectionString::embedded(file, QStringLiteral("test")));
        QCOMPARE(db.query(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")).first().integer(0),
                 qint64(companydb::DemoSize::demo().products));
    }

    // Builds a second database with the same seed and a third with seed 7. Counts must match for
    // every table and checksums for the listed tables, since equal counts alone would miss changed
    // values. A different seed must change products and TBLCAHAR.
    void sameSeedSameData() {
        const DemoDatabase again(tinyOn(kDay));
        const DemoDatabase otherSeed(tinyOn(kDay, 7));
        const QStringList tables = m_db->tables();
        // Guards the loop below against passing on a nearly empty schema.
        QVERIFY(tables.size() > 50);
        for (const QString& table : tables)
            QCOMPARE(again.count(QStringLiteral("SELECT COUNT(*) FROM ") + table),
                     m_db->count(QStringLiteral("SELECT COUNT(*) FROM ") + table));
        for (const char* table : {"TB_STOKSABIT", "TB_STOKDEPO", "TB_CARISABIT", "TBLCAHAR", "TBLSTHAR", "tb_siparis",
                                  "TB_RESIMDOSYA", "tb_ayarlar"})
            QCOMPARE(again.checksum(QString::fromLatin1(table)), m_db->checksum(QString::fromLatin1(table)));
        // Equal checksums under another seed would show that the seed has no effect on these
        // tables.
        QVERIFY(otherSeed.checksum(QStringLiteral("TB_STOKSABIT")) != m_db->checksum(QStringLiteral("TB_STOKSABIT")));
        QVERIFY(otherSeed.checksum(QStringLiteral("TBLCAHAR")) != m_db->checksum(QStringLiteral("TBLCAHAR")));
    }

    void sizeIsKept() {
        QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT")), qint64(companydb::DemoSize::tiny().products));
        QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT")), qint64(companydb::DemoSize::tiny().accounts));
        // One TB_STOKDEPO row for each product in each warehouse, so the count is products ×
        // kWarehouseCount.
        QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_STOKDEPO")),
                 qint64(companydb::DemoSize::tiny().products) * companydb::kWarehouseCount);
    }

    void everyStockStatusOccurs_data() {
        QTest::addColumn<QString>("code");
        // Each code becomes a data row named after itself, so a failure names the missing code.
        for (const char* code : {"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA", "3MAL", "3TOP"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyStockStatusOccurs() {
        QFETCH(QString, code);
        // Both views must yield the code at least once, so the tiny catalogue must contain stock
        // in every one of these states.
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM vw_liste WHERE stok_durum = '%1'").arg(code)) > 0);
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM VW_STOKDURUM WHERE STOK_DURUM = '%1'").arg(code)) > 0);
    }

    // Each row pairs a query for a demo user's stored password, with the filters on active flag,
    // user type and terminal, with the plaintext password that must hash to it.
    void demoUsers_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("password");
        QTest::newRow("customer, terminal 1")
            << QStringLiteral("SELECT c.SIFRE1 FROM TB_CARISABIT c JOIN TB_CARITERMINAL t ON t.CARI_KOD = c.CARI_KOD"
                              " AND t.TERMINALNO = %1 WHERE c.CARI_KOD = '%2' AND c.AKTIF = 'E'")
                   .arg(companydb::kDemoCustomerTerminal)
                   .arg(companydb::kDemoCustomerCode)
            << companydb::kDemoCustomerPassword.toString();
        QTest::newRow("salesman")
            << QStringLiteral("SELECT SIFRE FROM tb_plasiyer WHERE PLASIYER_GIRIS_KODU = '%1' AND KULLANICITIPI = 1"
                              " AND AKTIF = 'E' AND PLASIYER_KODU <> ''")
                   .arg(companydb::kDemoSalesmanCode)
            << companydb::kDemoSalesmanPassword.toString();
        QTest::newRow("sales support, initial password")
            << QStringLiteral("SELECT SIFRE FROM tb_plasiyer WHERE PLASIYER_GIRIS_KODU = '%1' AND KULLANICITIPI = 2 AND AKTIF = 'E'")
                   .arg(companydb::kDemoSupportCode)
            << companydb::kInitialPassword.toString();
    }
    void demoUsers() {
        QFETCH(QString, sql);
        QFETCH(QString, password);
        const QString stored = m_db->value(sql);
        // An empty result is a null QString, which never equals the 32-character digest, so a user
        // the query does not find fails here.
        QCOMPARE(stored, md5Upper(password));
        QCOMPARE(stored.size(), 32);
    }

    // The salesman's PLSKISIT text is appended verbatim after "where 1=1\n", so it must be a
    // fragment that extends a WHERE clause and parses. The result must be non-empty, smaller than
    // the whole view, and carry the demo salesman's code on every row.
    void salesmanRestrictionAppendsToAccountLookup() {
        const QString restriction = m_db->value(QStringLiteral("SELECT PLSKISIT FROM tb_plasiyer WHERE PLASIYER_GIRIS_KODU = '%1'")
                                                    .arg(companydb::kDemoSalesmanCode));
        QString error;
        const auto accounts = m_db->rows(QStringLiteral("select cari_kod, PLASIYER_KODU from VW_CARIBAKIYE where 1=1\n") + restriction, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!accounts.isEmpty());
        QVERIFY(accounts.size() < m_db->count(QStringLiteral("SELECT COUNT(*) FROM VW_CARIBAKIYE")));
        for (const auto& a : accounts) QCOMPARE(a.at(1), companydb::kDemoSalesmanCode.toString());
    }

    void settingsRowHasEveryColumn_data() {
        QTest::addColumn<QString>("column");
        const char* const columns[] = {
            "teccat_adres", "ISKATALOG", "KATALOG_NAME", "VTSUNUCU_ADRES", "VTSUNUCU_USER", "VTSUNUCU_PASSWORD",
            "vtsunucu_dbase", "WEBADRESI", "SERINO", "VERSIYON", "YAZIHIZI", "ISK1NAME", "ISK2NAME", "ISK3NAME",
            "ISK4NAME", "ISK5NAME", "ISK6NAME", "ISK7NAME", "KMPISKONTOSU", "CEPISKNAME", "DOVIZ_ISVISIBLE",
            "HDOKUM_ISPASSWORD", "ISIRSALIYE", "FATURA_KILIT", "ISSEPETSORGU", "ISPRINTCHECK", "FATURA_MESAJ",
            "TUM_KILIT", "TUM_MESAJ", "PRG_BASLIK", "ISMINSIPARIS", "ISPLSCHANGE", "IS_SIPARISLIMIT", "IS_KARGOLIMIT",
            "SIPARIS_LIMITMESAJ", "KARGO_LIMITMESAJ", "SIPARIS_LIMITTUTAR", "KARGO_LIMITTUTAR", "YASLANDIRMA",
            "IRSALIYE_OZELDIZAYN", "KDVDAHIL", "ISSIPARISBAKIYE", "WEBOEM", "BANNER_SURE", "BANNER_TEKRAR",
            "YAZI_TEKRAR", "VADE_UYARI", "VADE_ALTLIMIT", "VADE_GECMISGUN", "VADE_MESAJ", "ISBAKIYETAKIBI",
            "ISKALEMNOT", "COKLUCARI", "PROJE_KODU", "IS_PROJE", "AKTARIM_TIPI", "DEK_SERINO", "IS_AKTARIM",
            "MUADILVARYOK", "EKRAN_KARARTMA", "MUADIL_AYRIEKRAN", "PRG_BILGI", "IS_COKLUSUBE", "PUAN_AKTIF",
            "PUAN_URUN", "MUADILCOKLUEKLEME", "SIPARIS_DEGISIM", "SIPARIS_ISKONTODEGISTIREMESIN", "SANALPOS_EXTERNAL",
            "IADE_AKTIF", "CEKSENET_BUGUN_UYARI", "IADEURL", "SEPET_HIZLICARI", "AYLIKBORC_GOSTER", "STOKBAKIYECOLON",
            "STOKBAKIYECAPTION1", "STOKBAKIYECAPTION2", "STOKBAKIYECAPTION3", "STOKBAKIYECAPTION4", "ISKAMPANYA",
            "KAMPANYA_ADRES", "DUYURU_ADRES", "SEPET_KARSILANABILIR", "IS_YOLDASIPMIKTARI", "KATALOG_GORUNUM",
            "RENK1", "RENK2", "RENK3", "SANALPOS_ISACTIVE", "SANALPOS_WEB_ADRESYENI", "SERIOTOGELSIN", "MUHASEBEONAY",
            "YASLANDIRMACIKSIN", "MUSTERIISIM", "YURUYENYAZI", "POS_IMAGE", "ALTBANNER", "FIYATSEKMESI",
            "MUADILGELSIN", "SIPARIS_UYARISI", "USTBANNER", "SUBE_KODU", "DEPO_KODU", "SUBE_ADI",
            "PROGRAMMUSTERI_ISPASSIVE", "PROGRAMPLASIYER_ISPASSIVE", "PROGRAMPASSIVE_MESSAGE"};
        // Each column becomes its own data row, so one missing or NULL setting fails under its own
        // name.
        for (const char* c : columns) QTest::newRow(c) << QString::fromLatin1(c);
    }
    void settingsRowHasEveryColumn() {
        QFETCH(QString, column);
        QString error;
        // "x IS NOT NULL" yields 1 or 0 for each row. A misspelled column fails the prepare and
        // shows up in error, and exactly one row is expected, so tb_ayarlar must hold a single
        // settings row.
        const auto r = m_db->rows(QStringLiteral("SELECT %1 IS NOT NULL FROM tb_ayarlar").arg(column), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().first(), QStringLiteral("1")); // the demo row leaves no setting NULL
    }

    // The sources of the lookup dialog and of the session load, with the columns they read.
    void lookupSources_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("columns");
        QTest::newRow("accounts with balance") << QStringLiteral("VW_CARIBAKIYE")
                                               << QStringLiteral("cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu,GRUBU,BAKIYE");
        QTest::newRow("products") << QStringLiteral("vw_liste")
                                  << QStringLiteral("stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP,stok_durum,MARKA,URETICI_KODU,STOK_BAKIYE");
        QTest::newRow("salesman open baskets") << QStringLiteral("vw_pls_aciksepet")
                                               << QStringLiteral("cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR");
        QTest::newRow("all open baskets") << QStringLiteral("vw_musteri_aciksepet")
                                          << QStringLiteral("cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,GRUBU,KAYITTARIH,KALEMADET,TUTAR");
        QTest::newRow("orders to deliver") << QStringLiteral("VW_SIPARIS_TESLIM") << QStringLiteral("sipno,cari_kod,cari_isim,Tarih");
        QTest::newRow("customer orders") << QStringLiteral("VW_MUSTERI_SIPARIS") << QStringLiteral("FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH");
        QTest::newRow("complement groups") << QStringLiteral("TB_TAMAMLAYICI_URUN") << QStringLiteral("TAMAMLAYICI_ID,ACIKLAMA");
        QTest::newRow("accounts") << QStringLiteral("VW_CARI")
                                  << QStringLiteral("cari_kod,cari_isim,KOSUL_KODU,adres1,il,ilce,tel1,cari_durumu,AYNICARI,IS_KARGOLIMIT");
        QTest::newRow("brands") << QStringLiteral("VW_MARKA") << QStringLiteral("MARKA");
        QTest::newRow("complements of a product") << QStringLiteral("vw_tamamlayici_grupstok")
                                                  << QStringLiteral("stok_kodu,tamamlayici_id,aciklama");
        QTest::newRow("pictures") << QStringLiteral("TBLEVRAK") << QStringLiteral("UPPER(SUBSTR(DOSYAADI,-3)),BILGI,KOD");
        QTest::newRow("waybill stock view") << QStringLiteral("Dravik_VW_STOKSABIT") << QStringLiteral("STOK_KODU,STOK_ADI,STOK_BAKIYE");
        QTest::newRow("salesman contact") << QStringLiteral("TB_PLSKAYIT") << QStringLiteral("KOD,ACIKLAMA,CEPTEL,EMAIL");
        QTest::newRow("branches") << QStringLiteral("TB_SUBELER") << QStringLiteral("SUBE_KODU,DEPO_KODU,SUBE_ADI");
        QTest::newRow("currencies") << QStringLiteral("TB_DOVIZ") << QStringLiteral("DOVIZ_ID,DOVIZ_DEGER");
    }
    // The columns are pasted into the select list, so expressions such as
    // UPPER(SUBSTR(DOSYAADI,-3)) work as well as names. A missing column fails the prepare, and an
    // empty source fails the second check.
    void lookupSources() {
        QFETCH(QString, source);
        QFETCH(QString, columns);
        QString error;
        const auto r = m_db->rows(QStringLiteral("select %1 from %2 where 1=1").arg(columns, source), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(!r.isEmpty(), "the demo data fills every lookup");
    }

    void catalogueIsCoherent() {
        // Equivalence groups have at least two members, minimum and package quantities are set,
        // the edge-case products exist, and the demo customer has an open basket and orders.
        QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM (SELECT MUADILID FROM TB_STOKSABIT WHERE MUADILID <> 0"
                                            " GROUP BY MUADILID HAVING COUNT(*) < 2)")), qint64(0));
        // Keeps the HAVING check above from passing only because no product has a group.
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE MUADILID <> 0")) > 0);
        // BR1_PAYDA must be at least 1 and BR2_PAYDA no smaller than BR1_PAYDA.
        QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE BR1_PAYDA < 1 OR BR2_PAYDA < BR1_PAYDA")), qint64(0));
        // Each edge-case code must occur exactly once.
        for (QStringView code : {companydb::kQuoteProductCode, companydb::kPercentProductCode, companydb::kInchProductCode,
                                 companydb::kSuffixProductCode, companydb::kZeroPriceProductCode})
            QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_STOKSABIT WHERE STOK_KODU = '%1'").arg(code)), qint64(1));
        // The product name itself must contain a single quote.
        QVERIFY(m_db->value(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_KODU = '%1'")
                                .arg(companydb::kQuoteProductCode)).contains(u'\''));
        QVERIFY(m_db->value(QStringLiteral("SELECT STOK_ADI FROM TB_STOKSABIT WHERE STOK_KODU = '%1'")
                                .arg(companydb::kPercentProductCode)).contains(u'%'));
        // The count loop above has shown that the row exists, so 0.0 here comes from the stored
        // price and not from an empty result converting to 0.
        QCOMPARE(m_db->value(QStringLiteral("SELECT SATIS_FIAT1 FROM TB_STOKSABIT WHERE STOK_KODU = '%1'")
                                 .arg(companydb::kZeroPriceProductCode)).toDouble(), 0.0);
        const QString demo = companydb::kDemoCustomerCode.toString();
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = '%1'").arg(demo)) > 0);
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = '%1' AND onaylanmis = 'H'").arg(demo)) > 0);
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = '%1'").arg(demo)) > 0);
    }

    // The finance pages have something to show: every kind of movement, last year's movements,
    // pending cheques due today at several accounts, accounts that owe nothing beside accounts
    // with debts, points, and electronic documents for the sales invoices only.
    void financeDataIsCoherent() {
        // The IN list restricts the rows to these seven letters, so a distinct count of 7 means
        // each letter occurs at least once.
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(DISTINCT HAREKET_TURU) FROM TBLCAHAR WHERE HAREKET_TURU IN"
                                           " ('A', 'B', 'C', 'D', 'E', 'G', 'H')"))
                == 7);
        // Dates are compared as text: for year Y the range runs from '(Y-1)-01-01' to 'Y-01-01',
        // which orders chronologically only if TARIH is stored in ISO form.
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TBLCAHAR WHERE TARIH >= '%1-01-01' AND TARIH < '%2-01-01'")
                                .arg(kDay.year() - 1)
                                .arg(kDay.year()))
                > 0);
        // The due date must match the exact text "yyyy-MM-dd 00:00:00" built from kDay, at two or
        // more distinct accounts.
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(DISTINCT CARI_KOD) FROM TB_CEKSENET WHERE DURUM = 'B' AND VADETARIH = '%1'")
                                .arg(kDay.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")))
                >= 2);
        // A difference below half a cent counts as settled, which allows for floating-point
        // rounding in the sums.
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_CARIHAREKET_TOPLAM WHERE ABS(BORC - ALACAK) < 0.005")) > 0);
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_CARIHAREKET_TOPLAM WHERE BORC - ALACAK > 1000")) > 0);
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_PUAN")) > 0);
        // The LEFT JOIN keeps TB_EBELGE rows that have no matching movement, and IFNULL turns
        // those into '' so they count against the check too. Zero therefore means every document
        // matches a 'B' movement with the same BELGE_NO and CARI_KOD.
        QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_EBELGE e LEFT JOIN TBLCAHAR h ON h.BELGE_NO = e.BELGE_NO"
                                            " AND h.CARI_KOD = e.CARI_KOD WHERE IFNULL(h.HAREKET_TURU, '') <> 'B'")),
                 qint64(0));
        // Without this check, an empty TB_EBELGE would also pass the join check above.
        QVERIFY(m_db->count(QStringLiteral("SELECT COUNT(*) FROM TB_EBELGE")) > 0);
    }

    // The busy account of the benchmark sizes, here on the tiny catalogue.
    void busyAccountHasItsMovements() {
        companydb::DemoSize size = tinyOn(kDay);
        // 3000 movements are requested for the busy account, and the test accepts 2700 to 3300,
        // that is ±10%, so the generator need not hit the number exactly.
        size.busyMovements = 3000;
        const DemoDatabase busy(size);
        const qint64 n = busy.count(
            QStringLiteral("SELECT COUNT(*) FROM TBLCAHAR WHERE CARI_KOD = '%1'").arg(companydb::kBusyCustomerCode));
        QVERIFY2(n > 2700 && n < 3300, qPrintable(QString::number(n)));
        // The account count stays that of the tiny size, so the busy movements do not add
        // accounts.
        QCOMPARE(busy.count(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT")), qint64(companydb::DemoSize::tiny().accounts));
    }

    void picturesAreStoredFiles() {
        // hex() turns the blob into text, because rows reads text and QString::fromUtf8 on a char
        // pointer would stop at the first zero byte. fromHex restores the original bytes.
        const auto pictures = m_db->rows(QStringLiteral("SELECT UPPER(SUBSTR(DOSYAADI, -3)), hex(BILGI) FROM TBLEVRAK WHERE KOD = '%1'")
                                             .arg(companydb::kMultiPictureProductCode));
        QCOMPARE(pictures.size(), 3);
        for (const auto& p : pictures) {
            // QImage::fromData detects the format from the content, so each stored blob must
            // decode as an image. The extension column serves as the failure message.
            const QImage image = QImage::fromData(QByteArray::fromHex(p.at(1).toLatin1()));
            QVERIFY2(!image.isNull(), qPrintable(p.at(0)));
        }
        // SUBSTR with -5 takes the last five characters, so "a.jpeg" gives ".jpeg"; the stored
        // name must keep the four-letter extension.
        QCOMPARE(m_db->value(QStringLiteral("SELECT SUBSTR(DOSYAADI, -5) FROM TBLEVRAK WHERE KOD = '%1'")
                                 .arg(companydb::kJpegNameProductCode)),
                 QStringLiteral(".jpeg"));
    }

private:
    // Built by initTestCase and released with the test object.
    std::unique_ptr<DemoDatabase> m_db;
};

// Runs the private slots in order of declaration, initTestCase first, without a GUI application.
QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
