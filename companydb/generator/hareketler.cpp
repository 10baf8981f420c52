// Stock movements that other parts leave out: the arrivals of products an account waits for
// on its tracking list, and the history of products whose code has changed (movements under
// the previous code, and the transfer of the remaining stock to the new code).

#include "companydb/generator/ortak.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace companydb::detail {

namespace {

// Rows of a query on the generator's connection, as texts.
std::vector<std::vector<QString>> rows(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) fail(db, QString::fromUtf8(sql));
    std::vector<std::vector<QString>> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
        out.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return out;
}

} // namespace

void Generator::stockMovements() {
    Rng r = rng(11);
    TradeStatements& st = *m_trade;
    QHash<QString, int> byCode;
    byCode.reserve(qsizetype(m_products.size()));
    for (size_t i = 0; i < m_products.size(); ++i) byCode.insert(m_products[i].code, int(i));
    const auto supplier = [](int brand) -> QString { return QStringLiteral("320.01.") + digits(brand + 1, 3); };

    // A tracked product that is in stock now came in after it was put on the list: a purchase
    // into the main warehouse between that day and today.
    for (const auto& row : rows(m_db, "SELECT STOK_KODU, substr(KAYIT_ZAMANI, 1, 10) FROM tb_stoktakiplistesi ORDER BY INCKEYNO")) {
        const auto it = byCode.constFind(row[0]);
        if (it == byCode.constEnd()) continue;
        const Product& p = m_products[size_t(*it)];
        if (p.depots[0].bakiye <= 0) continue;
        const QDate listed = QDate::fromString(row[1], Qt::ISODate);
        const QDate date = listed.isValid() ? std::min(m_today, listed.addDays(r.range(1, std::max(1, int(listed.daysTo(m_today))))))
                                            : m_today;
        const QString number = QStringLiteral("G") + digits(++m_purchaseNo, 14);
        const double qty = double(std::max(1, p.pack) * r.range(2, 6));
        const double gross = round2(qty * p.purchasePrice);
        st.fatura.insert(0, "2", number, supplier(p.brand), day(date), 2, "ALIŞ FATURASI", Null{}, Null{}, day(date, 9 * 3600),
                         Null{}, "H", 1, gross, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 90, day(date.addDays(90)), round2(gross * 0.2),
                         round2(gross * 1.2), Null{}, "E");
        st.hareket.insert(0, 1, number, "2", "F", p.code, day(date), qty, qty, "G", "J", p.purchasePrice, p.purchasePrice, p.kdv,
                          0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 90, supplier(p.brand), supplier(p.brand), Null{}, 0, Null{}, Null{},
                          Null{}, Null{}, day(date.addDays(90)), 1);
    }

    // A product whose code changed was bought and sold under its previous code last year; on
    // the day of the change the rest moved to the new code.
    const int lastYear = m_today.year() - 1;
    for (const auto& row : rows(m_db,
                                "SELECT STOK_KODU, ONCEKI_KOD FROM TB_STOKSABIT WHERE IFNULL(ONCEKI_KOD, '') <> ''"
                                " ORDER BY STOK_KODU")) {
        const auto it = byCode.constFind(row[0]);
        if (it == byCode.constEnd()) continue;
        const Product& p = m_products[size_t(*it)];
        const QString& previous = row[1];
        const QDate bought(lastYear, r.range(1, 4), r.range(1, 28));
        const QDate changed(lastYear, r.range(9, 12), r.range(1, 28));
        const double qty = double(std::max(1, p.pack) * r.range(4, 10));
        const QString number = QStringLiteral("G") + digits(++m_purchaseNo, 14);
        const double gross = round2(qty * p.purchasePrice);
        st.fatura.insert(0, "2", number, supplier(p.brand), day(bought), 2, "ALIŞ FATURASI", Null{}, Null{},
                         day(bought, 9 * 3600), Null{}, "H", 1, gross, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 90,
                         day(bought.addDays(90)), round2(gross * 0.2), round2(gross * 1.2), Null{}, "E");
        st.hareket.insert(0, 1, number, "2", "F", previous, day(bought), qty, qty, "G", "J", p.purchasePrice, p.purchasePrice,
                          p.kdv, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 90, supplier(p.brand), supplier(p.brand), Null{}, 0, Null{},
                          Null{}, Null{}, Null{}, day(bought.addDays(90)), 1);
        double left = qty;
        const int sales = r.range(1, 3);
        for (int k = 0; k < sales && left > 1; ++k) {
            const Account& a = m_accounts[size_t(r.range(0, int(m_accounts.size()) - 1))];
            const QDate date = bought.addDays(r.range(1, int(bought.daysTo(changed)) - 1));
            const double sold = std::min(left - 1, double(r.range(1, 3)));
            left -= sold;
            const QString fis = QStringLiteral("E") + digits(++m_waybillNo, 14);
            st.hareket.insert(a.branch, warehouseOfBranch(a.branch), fis, "3", "I", previous, day(date), sold, sold, "C", "I",
                              p.listPrice, p.listPrice, p.kdv, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, a.days, a.code, a.code, Null{}, 0,
                              a.salesman, fis, day(date), Null{}, day(date.addDays(a.days)), 1);
        }
        const QString transfer = QStringLiteral("K") + digits(*it + 1, 14);
        st.hareket.insert(0, 1, transfer, Null{}, Null{}, previous, day(changed), left, left, "C", "D", p.purchasePrice,
                          p.purchasePrice, p.kdv, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, p.code, Null{}, Null{}, 0, Null{}, Null{},
                          Null{}, QString(QStringLiteral("Kod değişikliği: ") + p.code), Null{}, 1);
        st.hareket.insert(0, 1, transfer, Null{}, Null{}, p.code, day(changed), left, left, "G", "D", p.purchasePrice,
                          p.purchasePrice, p.kdv, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, previous, Null{}, Null{}, 0, Null{}, Null{},
                          Null{}, QString(QStringLiteral("Kod değişikliği: ") + previous), Null{}, 2);
    }
}

} // namespace companydb::detail
