// Benchmarks of the database layer on the large generated company database:
//  - building the 200 000-product, 5 000-account database;
//  - a keyed one-row lookup repeated 10 000 times, through Database and through the raw
//    SQLite C API on the same file;
//  - a 5 000-row result read completely, the same two ways.
// Prints medians and the ratios Database / raw SQLite.
//
//   bench_database [--dosya FILE] [--yeniden]   (FILE is kept between runs unless --yeniden)

#include "bench/benchortak.h"
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>

namespace {

using namespace bench;

} // namespace

// Builds the database only when asked or when the file is missing, then times two workloads in 7
// rounds on two connections to the same file and prints the median of each with its Database /
// SQLite ratio.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    companydb::registerCompanyFunctions();
    const QStringList args = app.arguments();
    QString file = QStringLiteral("bench-buyuk.db");
    // indexOf gives -1 when the option is absent, and 0 would be the program name, so fi > 0 means
    // the option was given; fi + 1 < size makes sure a value follows it.
    const int fi = int(args.indexOf(QStringLiteral("--dosya")));
    if (fi > 0 && fi + 1 < args.size()) file = args[fi + 1];
    const bool rebuild = args.contains(QStringLiteral("--yeniden"));

    if (rebuild || !QFileInfo::exists(file)) {
        // The build time is printed in seconds with one decimal, so 45 300 ms prints as 45.3.
        const double ms = timeMs([&] { companydb::build(file, companydb::DemoSize::large()); });
        out() << "Üretim (200 000 ürün, 5 000 cari): " << QString::number(ms / 1000.0, 'f', 1) << " s (hedef ≤ 60 s)\n";
        out().flush();
    }

    Database db;
    db.open(ConnectionString::embedded(file, QStringLiteral("bench")));
    sqlite3* raw = nullptr;
    // The raw handle is opened read-only on the same file, so the raw path only reads.
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);

    // Product codes to look up, spread over the table.
    QStringList codes;
    // Takes the product on every twentieth rowid, so the lookup keys are spread over the whole
    // table rather than bunched at its start.
    for (const Row r : db.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT WHERE rowid % 20 = 0")))
        codes << r.text(0);
    const int lookups = 10000;
    const QString lookupSql = QStringLiteral("SELECT STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI FROM TB_STOKSABIT WHERE STOK_KODU = :KOD");
    const QByteArray lookupRaw = "SELECT STOK_KODU, STOK_ADI, MARKA, SATIS_FIAT1, KDV_ORANI FROM TB_STOKSABIT WHERE STOK_KODU = ?1";
    // Both scan statements sort by STOK_KODU and take 5 000 rows. The Database one is written with
    // TOP, the raw one with SQLite's LIMIT.
    const QString scanSql = QStringLiteral("SELECT TOP 5000 * FROM TB_STOKSABIT ORDER BY STOK_KODU");
    const QByteArray scanRaw = "SELECT * FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT 5000";

    std::vector<double> dbLookup, rawLookup, dbScan, rawScan;
    qint64 sink = 0;
    // With 7 rounds, the median is the 4th time after sorting.
    for (int round = 0; round < 7; ++round) {
        db.clearStatementLog();
        dbLookup.push_back(timeMs([&] {
            for (int i = 0; i < lookups; ++i) {
                // i % codes.size() cycles through the codes, so with 10 000 codes each is looked
                // up once per round.
                const ResultSet rs = db.query(lookupSql, {{QStringLiteral("KOD"), codes[i % codes.size()]}});
                sink += rs.rowCount();
            }
        }));
        rawLookup.push_back(timeMs([&] {
            sqlite3_stmt* st = nullptr;
            // The raw statement is prepared once per round and reset after each lookup, so the raw
            // side pays for binding and stepping only.
            sqlite3_prepare_v2(raw, lookupRaw.constData(), -1, &st, nullptr);
            for (int i = 0; i < lookups; ++i) {
                const QByteArray code = codes[i % codes.size()].toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, because `code` is destroyed at the
                // end of the iteration.
                sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                // Each row is turned into QVariants through rawValue, so the raw side does
                // conversion work comparable to Database's rows.
                std::vector<QVariant> row;
                row.reserve(5);
                while (sqlite3_step(st) == SQLITE_ROW)
                    for (int c = 0; c < sqlite3_column_count(st); ++c) row.push_back(rawValue(st, c));
                sink += qint64(row.size());
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }));
        dbScan.push_back(timeMs([&] {
            const ResultSet rs = db.query(scanSql);
            for (const Row r : rs) sink += r.text(0).size();
        }));
        rawScan.push_back(timeMs([&] {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(raw, scanRaw.constData(), -1, &st, nullptr);
            std::vector<QVariant> cells;
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(st); ++c) cells.push_back(rawValue(st, c));
            // The cells of all rows are stored flat, so stepping by the column count visits the
            // first column of each row. sqlite3_column_count stays valid after the last step.
            for (size_t i = 0; i < cells.size(); i += size_t(sqlite3_column_count(st))) sink += cells[i].toString().size();
            sqlite3_finalize(st);
        }));
    }
    sqlite3_close(raw);

    // A ratio of 1.30 means Database took 130 ms where raw SQLite took 100 ms, which is exactly
    // the printed target.
    const double l1 = median(dbLookup), l2 = median(rawLookup), s1 = median(dbScan), s2 = median(rawScan);
    out() << "Anahtarla tek satır x" << lookups << ": Database " << QString::number(l1, 'f', 1) << " ms, SQLite "
        << QString::number(l2, 'f', 1) << " ms, oran " << QString::number(l1 / l2, 'f', 2) << " (hedef ≤ 1,30)\n";
    out() << "5 000 satırın tamamı: Database " << QString::number(s1, 'f', 1) << " ms, SQLite " << QString::number(s2, 'f', 1)
        << " ms, oran " << QString::number(s1 / s2, 'f', 2) << " (hedef ≤ 1,30)\n";
    out() << "(" << sink % 10 << ")\n";
    return 0;
}
