// Creates the schema and fills it with the demo distributor: the Generator of ortak.h builds
// the data part by part, each part in a file of this folder.

#include "companydb/generator.h"
#include "core/db/sqlitebackend.h"
#include "companydb/generator/ortak.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace companydb {

namespace {
DemoSize sized(int products, int accounts, int salesmen) {
    DemoSize size;
    size.products = products;
    size.accounts = accounts;
    size.salesmen = salesmen;
    return size;
}

void execSql(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string message = std::string(sql) + ": " + (err ? err : "?");
        sqlite3_free(err);
        throw std::runtime_error(message);
    }
}

} // namespace

DemoSize DemoSize::tiny() { return sized(60, 12, 3); }
DemoSize DemoSize::demo() { return sized(20000, 500, 12); }
DemoSize DemoSize::large() {
    DemoSize size = sized(200000, 5000, 40);
    size.busyMovements = 20000;
    return size;
}
DemoSize DemoSize::huge() {
    DemoSize size = sized(1000000, 25000, 120);
    size.busyMovements = 20000;
    return size;
}

void createSchema(sqlite3* db) {
    // The schema fills some of the embedded backend's own tables (the search indexes).
    SqliteBackend::createSystemTables(db);
    QFile file(QStringLiteral(":/companydb/schema.sql"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema.sql kaynağı açılamadı");
    const QByteArray text = file.readAll();
    execSql(db, "SAVEPOINT torvala_schema");
    const char* sql = text.constData();
    while (sql && *sql) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st, &tail);
        if (rc == SQLITE_OK && st) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_DONE || rc == SQLITE_ROW) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db);
            const std::string statement = QByteArray(sql, tail && tail > sql ? qsizetype(tail - sql) : -1).trimmed().toStdString();
            sqlite3_finalize(st);
            execSql(db, "ROLLBACK TO torvala_schema");
            execSql(db, "RELEASE torvala_schema");
            throw std::runtime_error("Şema oluşturulamadı: " + message + "\n" + statement);
        }
        sqlite3_finalize(st);
        sql = tail;
    }
    execSql(db, "RELEASE torvala_schema");
}

void generateDemoData(sqlite3* db, const DemoSize& size) {
    if (size.accounts < 8 || size.products < 40) throw std::runtime_error("Demo boyutu çok küçük: en az 40 ürün ve 8 cari gerekir");
    // Large catalogues insert into big indexes in random key order: a page cache of about
    // 2 KB per product (at least the connection's own) keeps them in memory while they grow.
    sqlite3_stmt* st = nullptr;
    int previousCache = -2000;
    if (sqlite3_prepare_v2(db, "PRAGMA cache_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        previousCache = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    const qint64 wantedKb = std::clamp<qint64>(qint64(size.products) * 2 + qint64(size.accounts) * 20, 2000, 1000000);
    const qint64 previousKb = previousCache < 0 ? -qint64(previousCache) : qint64(previousCache) * 4;
    const auto setCache = [db](qint64 value) {
        execSql(db, ("PRAGMA cache_size=" + std::to_string(value)).c_str());
    };
    if (wantedKb > previousKb) setCache(-wantedKb);
    execSql(db, "SAVEPOINT torvala_demo");
    try {
        // Secondary indexes are built once at the end, from sorted data, instead of growing
        // row by row; so is the search index of the cards, which the triggers of the tables
        // would otherwise update card by card.
        const auto named = [db, &st](const char* query) {
            std::vector<std::pair<std::string, std::string>> out;
            if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
            while (sqlite3_step(st) == SQLITE_ROW)
                out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                 reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            sqlite3_finalize(st);
            return out;
        };
        const auto indexes = named("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
        const auto triggers = named("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"
                                    " AND tbl_name IN (SELECT name FROM sqlite_master WHERE type = 'table')");
        for (const auto& [name, sql] : indexes) execSql(db, ("DROP INDEX \"" + name + "\"").c_str());
        for (const auto& [name, sql] : triggers) execSql(db, ("DROP TRIGGER \"" + name + "\"").c_str());
        detail::Generator(db, size).run();
        // The order of the non-moving and critical stock lists, which the card and stock
        // triggers keep, is written once in code order (before its indexes are built).
        execSql(db, "DELETE FROM TB_STOKLISTESIRA");
        execSql(db, "INSERT INTO TB_STOKLISTESIRA (STOK_KODU, DEGER, KRITIK) SELECT * FROM VW_STOKLISTESIRA ORDER BY STOK_KODU");
        for (const auto& [name, sql] : indexes) execSql(db, sql.c_str());
        // Every generated card has its search text, so the index takes it as it is.
        execSql(db, "INSERT INTO FT_STOKARAMA (FT_STOKARAMA) VALUES ('delete-all')");
        execSql(db, "INSERT INTO FT_STOKARAMA (rowid, METIN) SELECT rowid, ARAMA_METNI FROM TB_STOKSABIT ORDER BY rowid");
        // So are the account totals the movement triggers keep.
        execSql(db, "DELETE FROM TB_CARIHAREKET_TOPLAM");
        execSql(db, "INSERT INTO TB_CARIHAREKET_TOPLAM (CARI_KOD, BORC, ALACAK) SELECT CARI_KOD, ROUND(IFNULL(SUM(BORC), 0), 4),"
                    " ROUND(IFNULL(SUM(ALACAK), 0), 4) FROM TBLCAHAR WHERE CARI_KOD IS NOT NULL GROUP BY CARI_KOD");
        // And the monthly invoice totals of the BA/BS lists.
        execSql(db, "DELETE FROM TB_BABS_TOPLAM");
        execSql(db,
                "INSERT INTO TB_BABS_TOPLAM (CARI_KODU, AY, TIP, BELGE_ADEDI, NETTOPLAM)"
                " SELECT CARI_KODU, IFNULL(SUBSTR(TARIH, 1, 7), ''), CASE FTIRSIP WHEN '1' THEN 'BS' ELSE 'BA' END, COUNT(*),"
                " ROUND(SUM(IFNULL(GENELTOPLAM, 0) - IFNULL(KDV, 0)), 4) FROM TBLFATUIRS WHERE FTIRSIP IN ('1', '2')"
                " GROUP BY 1, 2, 3");
        for (const auto& [name, sql] : triggers) execSql(db, sql.c_str());
    } catch (...) {
        // Some failures (a full disk, an interrupted statement) end the whole transaction and
        // the savepoint with it: the first error is the one reported, not the rollback's.
        try {
            execSql(db, "ROLLBACK TO torvala_demo");
            execSql(db, "RELEASE torvala_demo");
        } catch (const std::exception&) {
        }
        if (wantedKb > previousKb) setCache(previousCache);
        throw;
    }
    execSql(db, "RELEASE torvala_demo");
    if (wantedKb > previousKb) setCache(previousCache);
}

} // namespace companydb
