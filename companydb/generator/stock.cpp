// Purchases (today's and recent arrivals, open supplier orders of the goods on the way) and
// the stock of every product in every warehouse.

#include "companydb/generator/ortak.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace companydb::detail {

// Fills the last thirty days with purchase invoices, then writes supplier orders for every
// quantity on the way. The open supplier quantities that stock() writes later are added up here.
void Generator::purchases() {
    Rng r = rng(6);
    TradeStatements& st = *m_trade;
    // Supplier account code from a brand number: brand 4 gives "320.01.005".
    const auto supplier = [](int brand) -> QString { return QStringLiteral("320.01.") + digits(brand + 1, 3); };
    // Lines per day grow with the product count and are clamped: 10,000 products give 50, and 300
    // products give 1, which is raised to 4.
    const int perDay = std::clamp(int(m_products.size()) / 200, 4, 300);
    // Runs from 29 days ago to today, oldest first, so purchase numbers rise with the date.
    for (int ago = 29; ago >= 0; --ago) {
        const QDate date = m_today.addDays(-ago);
        int left = perDay;
        while (left > 0) {
            // The last invoice of a day takes whatever is left: with 4 left and a draw of 7, it
            // gets 4 lines, and the loop ends.
            const int count = std::min(left, r.range(3, 12));
            left -= count;
            // This product's brand decides the supplier of the whole invoice, even when later
            // lines are of other brands.
            const int first = m_sellable[size_t(r.next() % m_sellable.size())];
            const int brand = m_products[size_t(first)].brand;
            const QString number = QStringLiteral("G") + digits(++m_purchaseNo, 14);
            // Warehouse index 0 gets about 70% of the invoices; the lines store index + 1 as the
            // depot code.
            const int warehouse = r.weighted({70, 15, 15});
            double gross = 0;
            std::vector<std::pair<int, double>> lines;
            for (int k = 0; k < count; ++k) {
                const int product = k == 0 ? first : m_sellable[size_t(r.next() % m_sellable.size())];
                const Product& p = m_products[size_t(product)];
                // Always a whole multiple of the product's pack quantity, from one to five packs.
                const double qty = double(p.pack * r.range(1, 5));
                lines.push_back({product, qty});
                gross += qty * p.purchasePrice;
            }
            gross = round2(gross);
            // Due in 90 days. The VAT in the header is a flat 20% of gross, and the total is gross
            // × 1.2.
            st.fatura.insert(warehouse, "2", number, supplier(brand), day(date), 2, "ALIŞ FATURASI", Null{}, Null{},
                             day(date, 9 * 3600), Null{}, "H", count, gross, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 90,
                             day(date.addDays(90)), round2(gross * 0.2), round2(gross * 1.2), Null{}, "E");
            // Pre-incremented below, so line numbers start at 1 on each invoice.
            int lineNo = 0;
            for (const auto& [product, qty] : lines) {
                const Product& p = m_products[size_t(product)];
                st.hareket.insert(warehouse, warehouse + 1, number, "2", "F", p.code, day(date), qty, qty, "G", "J",
                                  p.purchasePrice, p.purchasePrice, p.kdv, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 90,
                                  supplier(brand), supplier(brand), Null{}, 0, Null{}, Null{}, Null{}, Null{},
                                  day(date.addDays(90)), ++lineNo);
            }
        }
    }

    // Supplier orders for the goods on the way, per branch, fifteen lines an order.
    for (int w = 0; w < kWarehouseCount; ++w) {
        QString number;
        int lineNo = 0;
        for (Product& p : m_products) {
            Depot& d = p.depots[size_t(w)];
            // Only products with goods on the way in this warehouse get an order line.
            if (d.yolda <= 0) continue;
            // A new order starts on the first line of the warehouse and after every fifteen lines;
            // the 16th product opens a second order.
            if (lineNo == 0 || lineNo == 15) {
                number = QStringLiteral("T") + digits(++m_supplierOrderNo, 14);
                lineNo = 0;
                const QDate date = m_today.addDays(-r.range(1, 20));
                st.sipMas.insert(w, "7", number, supplier(p.brand), day(date), 2, "SATICI SİPARİŞİ", Null{}, Null{}, Null{},
                                 Null{}, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "H", 90, day(date.addDays(90)),
                                 0, Null{}, day(date, 9 * 3600), kDemoSupportCode);
            }
            // Each line draws its own date, independent of the header date.
            const QDate date = m_today.addDays(-r.range(1, 20));
            st.sipTra.insert(w, w + 1, number, "7", p.code, day(date), day(m_today.addDays(r.range(2, 15))), d.yolda, d.yolda,
                             "G", "H", p.purchasePrice, p.purchasePrice, p.kdv, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 90,
                             supplier(p.brand), supplier(p.brand), ++lineNo, 0.0, Null{}, Null{}, Null{},
                             day(date.addDays(90)));
            // Adds up what stock() writes as SATICI_SIPARIS, so purchases() must run before
            // stock().
            d.saticiSiparis += d.yolda;
        }
    }
}

// Writes one TB_STOKDEPO row per product and warehouse from the depot counters that the purchase
// and trade steps have built up; it has to run after them.
void Generator::stock() {
    Stmt depo(m_db,
              "INSERT INTO TB_STOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK_MIKTAR, YOLDAKI_MIKTAR, MALKABUL_MIKTAR,"
              " GIRIS_MIKTAR, CIKIS_MIKTAR, MUSTERI_SIPARIS, SATICI_SIPARIS, RAF_KODU) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    // In key order: the rows go to the end of the table's tree.
    std::vector<int> order(m_products.size());
    // Sorting positions, not the products, keeps `index` as the product's place in m_products,
    // which the shelf code below uses.
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return m_products[size_t(a)].code.compare(m_products[size_t(b)].code, Qt::CaseInsensitive) < 0;
    });
    for (int index : order) {
        const Product& p = m_products[size_t(index)];
        for (int w = 0; w < kWarehouseCount; ++w) {
            const Depot& d = p.depots[size_t(w)];
            // Returns subtract from cikis, so it can fall below zero; such values are written as
            // 0.
            const double out = std::max(0.0, d.cikis);
            // The shelf: aisle, bay and level, from the product's place in the catalogue.
            const QString raf = QStringLiteral("%1-%2-%3")
                                    .arg(QChar(u'A' + index % 12))
                                    .arg(index / 12 % 60 + 1, 2, 10, QChar(u'0'))
                                    .arg(index % 5 + 1);
            // GIRIS is bakiye + out, so giris − cikis equals the balance: a balance of 10 with 4
            // out gives 14 in.
            depo.insert(p.code, w + 1, d.bakiye, d.kritik, d.yolda, d.malkabul, d.bakiye + out, out, d.musteriSiparis,
                        d.saticiSiparis, raf);
        }
    }
}

} // namespace companydb::detail
