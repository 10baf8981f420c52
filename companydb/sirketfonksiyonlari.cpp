#include "companydb/sirketfonksiyonlari.h"

#include "core/db/sqlitefunctions.h"

#include <QDate>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace companydb {

namespace {

constexpr qint64 kEnUzunPencere = 4'000'000; // days; more than the whole datetime range

QDate dateOf(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    if (!text) return {};
    return QDate::fromString(QString::fromUtf8(text).left(10), Qt::ISODate);
}

// The stock status of a product in one warehouse, the first rule that holds (the same rules as
// the view VW_STOKDURUM): balance above the critical quantity, balance, goods being received,
// goods on the way, factory stock, supplied on order, to be asked for, none.
// af_StokDurum(bakiye, kritik, malkabul, yoldaki, fabrika, siparisIle, arayiniz); NULL counts as 0.
void stokDurumFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto v = [&](int i) { return sqlite3_value_double(argv[i]); }; // NULL reads as 0
    const char* kod = v(0) > v(1) ? "1VAR"
        : v(0) > 0                ? "2KRT"
        : v(2) > 0                ? "3MAL"
        : v(3) > 0                ? "3YOL"
        : v(4) > 0                ? "3TOP"
        : v(5) != 0               ? "4SU"
        : v(6) != 0               ? "3ARA"
                                  : "5YOK";
    sqlite3_result_text(ctx, kod, -1, SQLITE_STATIC);
}

// A list price after the seven discount rates (percent) of the account's chain:
// af_IskontoluFiyat(liste, o1, o2, o3, o4, o5, o6, o7).
void iskontoluFiyatFunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    double fiyat = sqlite3_value_double(argv[0]);
    for (int i = 1; i < argc; ++i) fiyat *= 1 - sqlite3_value_double(argv[i]) / 100.0;
    sqlite3_result_double(ctx, fiyat);
}

void yaslandirmaToplamiFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const double balance = sqlite3_value_double(argv[1]);
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || !(balance > 0)) {
        sqlite3_result_double(ctx, 0);
        return;
    }
    const qint64 term = sqlite3_value_int64(argv[2]);
    // A window of more days than the calendar holds walks every debit either way; bounding it
    // keeps the date arithmetic exact.
    const qint64 window = sqlite3_value_type(argv[3]) == SQLITE_NULL
        ? 720
        : qBound<qint64>(-kEnUzunPencere, sqlite3_value_int64(argv[3]), kEnUzunPencere);
    const QDate today = QDate::currentDate();
    const QByteArray since = today.addDays(-window).toString(Qt::ISODate).toUtf8();

    sqlite3_stmt* st = nullptr;
    const char* sql = "SELECT BORC, IFNULL(VADE_TARIHI, TARIH) FROM TBLCAHAR"
                      " WHERE CARI_KOD = ?1 AND BORC > 0 AND TARIH >= ?2"
                      " ORDER BY TARIH DESC, INCKEYNO DESC";
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_bind_value(st, 1, argv[0]);
    sqlite3_bind_text(st, 2, since.constData(), int(since.size()), SQLITE_TRANSIENT);
    double left = balance;
    double overdue = 0;
    int rc = SQLITE_ROW;
    while (left > 0 && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const double part = std::min(sqlite3_column_double(st, 0), left);
        const QDate due = dateOf(st, 1);
        if (due.isValid() && due.daysTo(today) > term) overdue += part;
        left -= part;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_finalize(st);
    if (left > 0) overdue += left; // older than the walked debits
    sqlite3_result_double(ctx, std::round(overdue * 100.0) / 100.0);
}

// af_EBelge(BELGE_NO, CARI_KOD): how many electronic documents the invoice has (TB_EBELGE).
void eBelgeFunc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3* db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM TB_EBELGE WHERE BELGE_NO = ?1 AND CARI_KOD = ?2", -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
        sqlite3_finalize(st);
        return;
    }
    sqlite3_bind_value(st, 1, argv[0]);
    sqlite3_bind_value(st, 2, argv[1]);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) sqlite3_result_int64(ctx, sqlite3_column_int64(st, 0));
    else sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    sqlite3_finalize(st);
}

} // namespace

void registerCompanyFunctions() {
    static std::once_flag once;
    std::call_once(once, [] {
        embedded::addExtension([](sqlite3* db) {
            sqlite3_create_function_v2(db, "af_YaslandirmaToplami", 4, SQLITE_UTF8, nullptr,
                                       embedded::guarded<yaslandirmaToplamiFunc>, nullptr, nullptr, nullptr);
            sqlite3_create_function_v2(db, "af_EBelge", 2, SQLITE_UTF8, nullptr, embedded::guarded<eBelgeFunc>, nullptr, nullptr,
                                       nullptr);
            const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
            sqlite3_create_function_v2(db, "af_StokDurum", 7, det, nullptr, embedded::guarded<stokDurumFunc>, nullptr, nullptr, nullptr);
            sqlite3_create_function_v2(db, "af_IskontoluFiyat", 8, det, nullptr, embedded::guarded<iskontoluFiyatFunc>, nullptr,
                                       nullptr, nullptr);
        });
    });
}

} // namespace companydb
