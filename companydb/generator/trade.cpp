// Trade of the accounts: invoices and returns, account movements, payments (cash, transfer,
// cheques, notes, card payments), company orders with their ERP orders, waybills.

#include "companydb/generator/ortak.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace companydb::detail {

// Totals for unrounded prices. Line discounts (pf) and the account's three general discounts
// (factor) multiply per line, and the general amounts cascade on gross less line discounts.
// Condition A (10, 5, 0) with 2 × 100 at a line discount of 20 gives amount 200, lineDiscount 40,
// general 16 and 7.2, and discount 63.2. At 20% VAT that gives vat 27.36 and total 164.16.
Totals Generator::totals(const std::vector<Line>& lines, const Account& a) const {
    Totals t;
    // Without a condition, the general rates stay 0 and factor is 1.
    if (a.condition >= 0) {
        const ConditionDef& c = kConditions[a.condition];
        t.generalRate = {c.g1, c.g2, c.g3};
    }
    t.factor = (1 - t.generalRate[0] / 100) * (1 - t.generalRate[1] / 100) * (1 - t.generalRate[2] / 100);
    for (const Line& l : lines) {
        double pf = 1;
        // Every disc slot multiplies in; an empty slot (0) leaves pf unchanged.
        for (double d : l.disc) pf *= 1 - d / 100;
        const double amount = l.qty * l.gross;
        const double vat = m_products[size_t(l.product)].kdv;
        t.gross += amount;
        t.discount += amount * (1 - t.factor * pf);
        t.vat += amount * t.factor * pf * vat / 100;
        t.lineDiscount += amount * (1 - pf);
    }
    const double s = t.gross - t.lineDiscount;
    t.general[0] = t.generalRate[0] / 100 * s;
    // Each general discount applies to what the earlier ones left, so 10% and 5% on 160 give 16
    // and 7.2, not 16 and 8.
    t.general[1] = t.generalRate[1] / 100 * (s - t.general[0]);
    t.general[2] = t.generalRate[2] / 100 * (s - t.general[0] - t.general[1]);
    t.gross = round2(t.gross);
    t.discount = round2(t.discount);
    t.vat = round2(t.vat);
    t.lineDiscount = round2(t.lineDiscount);
    // Rounded only after summing, so the parts can differ from the line-by-line figures that
    // documentTotals rebuilds.
    for (double& g : t.general) g = round2(g);
    t.total = round2(t.gross - t.discount + t.vat);
    return t;
}

// Recomputes the totals the way the document lines are written. The unit net price is rounded to
// cents, multiplied by the quantity and rounded again, so the header agrees with the sum of its
// lines.
Totals Generator::documentTotals(const std::vector<Line>& lines, const Account& a) const {
    Totals t = totals(lines, a);
    double gross = 0;
    double net = 0;
    double vat = 0;
    double lineDiscount = 0;
    for (const Line& l : lines) {
        double pf = 1;
        for (double d : l.disc) pf *= 1 - d / 100;
        const double amount = round2(l.qty * l.gross);
        // Uses the same formula as the unit price that invoice, returnInvoice and waybill write
        // for each line.
        const double lineNet = round2(l.qty * round2(l.gross * pf * t.factor)); // quantity x STHAR_NF
        gross += amount;
        net += lineNet;
        vat += lineNet * m_products[size_t(l.product)].kdv / 100;
        lineDiscount += amount * (1 - pf);
    }
    t.gross = round2(gross);
    net = round2(net);
    t.lineDiscount = round2(lineDiscount);
    // What the rounding of the prices leaves goes to the first general discount when there is
    // one, else to the line discounts.
    const double rest = round2(t.gross - net - t.lineDiscount - t.general[0] - t.general[1] - t.general[2]);
    if (t.generalRate[0] > 0) t.general[0] = round2(t.general[0] + rest);
    else t.lineDiscount = round2(t.lineDiscount + rest);
    // The discount is what separates gross from the rounded net, so total − vat always equals net.
    t.discount = round2(t.gross - net);
    t.vat = round2(vat);
    t.total = round2(net + t.vat);
    return t;
}

// Picks up to count distinct products. After three redraws a duplicate line is dropped, so fewer
// lines can come back. The first line is always kept, since the list is still empty then.
std::vector<Line> Generator::randomLines(Rng& r, const Account& a, int count) const {
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        int product = popularProduct(r);
        for (int retry = 0; retry < 3; ++retry) {
            const bool taken = std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.product == product; });
            if (!taken) break;
            product = popularProduct(r);
        }
        if (std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.product == product; })) continue;
        const Product& p = m_products[size_t(product)];
        // The quantity is one to five times the minimum order, weighted towards one; a minimum of
        // 4 with a draw of 2 gives 12.
        Line l{product, double(p.minOrder * (1 + r.weighted({50, 25, 12, 8, 5}))), p.listPrice, {}};
        if (a.condition >= 0) {
            // The account condition's three brand discounts go to slots 0, 1 and 3. Slot 2 is the
            // product's campaign percent, and slots 4 and 5 stay 0 from the {} start.
            const auto& brand = m_conditionBrand[size_t(a.condition)][size_t(p.brand)];
            l.disc[0] = brand[0];
            l.disc[1] = brand[1];
            l.disc[3] = brand[2];
        }
        l.disc[2] = p.campaignPercent;
        lines.push_back(l);
    }
    return lines;
}

// Writes a sales invoice with header, lines, extra fields, account debit, e-document row and any
// points, and adds the sold quantities to the branch's cikis. It returns the invoice number.
QString Generator::invoice(const Account& a, QDate date, const std::vector<Line>& lines, const QString& orderNumber, Rng& r) {
    TradeStatements& st = *m_trade;
    // Returns share this counter under the prefix R, so F and R numbers never repeat a value.
    const QString number = QStringLiteral("F") + digits(++m_invoiceNo, 14);
    const Totals t = documentTotals(lines, a);
    const QDate due = date.addDays(a.days);
    const QString condition = a.condition >= 0 ? u8(kConditions[a.condition].code) : QString();
    const int warehouse = warehouseOfBranch(a.branch);
    st.fatura.insert(a.branch, "1", number, a.code, day(date), 2, Nullable{orderNumber}, a.region, Null{},
                     day(date, r.range(9 * 3600, 18 * 3600)), condition, "H", int(lines.size()), t.gross, t.lineDiscount,
                     t.general[0], t.general[1], t.general[2], t.generalRate[0], t.generalRate[1], t.generalRate[2],
                     a.days, day(due), t.vat, t.total, a.salesman, "E");
    int lineNo = 0;
    for (const Line& l : lines) {
        double pf = 1;
        for (double d : l.disc) pf *= 1 - d / 100;
        const Product& p = m_products[size_t(l.product)];
        // The waybill reference is the invoice number with F replaced by I. The order line number
        // is filled in only when orderNumber is not empty.
        st.hareket.insert(a.branch, warehouse, number, "1", "F", p.code, day(date), l.qty, l.qty, "C", "J",
                          round2(l.gross * pf * t.factor), l.gross, p.kdv, l.disc[0] / 100000, l.disc[1], l.disc[2],
                          l.disc[3], l.disc[4], l.disc[5], a.days, a.code, a.code, Nullable{orderNumber},
                          orderNumber.isEmpty() ? 0 : lineNo + 1, a.salesman,
                          QString(QStringLiteral("I") + number.mid(1)), day(date), Null{}, day(due), lineNo + 1);
        // The depot counter is indexed by branch, while the line stores the branch's warehouse
        // code.
        m_products[size_t(l.product)].depots[size_t(a.branch)].cikis += l.qty;
        ++lineNo;
    }
    // One box per three lines, at least one: seven lines give "2 KOLİ".
    const int boxes = std::max(1, int(lines.size()) / 3);
    st.ek.insert(a.branch, "1", number, a.code, QString(QString::number(boxes) + QStringLiteral(" KOLİ")),
                 u8(kShippingTypes[r.range(1, 3)][0]),
                 "BVAR", Null{}, Null{}, Null{}, Null{}, a.code, Null{});
    // Debits the account with the full document total, due on date + a.days.
    movement(a, day(date), day(due), number, "SATIŞ FATURASI", t.total, 0.0, "B", day(date, 12 * 3600));
    st.ebelge.insert(number, a.code, uuid(r), a.efatura ? "EFATURA" : "EARSIV", day(date));
    if (a.points && t.total >= 100)
        st.puan.insert(a.code, day(date), number, "Fatura puanı", std::floor(t.total / 100));
    return number;
}

// Writes a return of one line, with quantity and discounts taken from the original line. The
// amount is credited back to the account, and the quantity is taken off the branch's cikis.
void Generator::returnInvoice(const Account& a, QDate date, const Line& line, Rng& r) {
    TradeStatements& st = *m_trade;
    const QString number = QStringLiteral("R") + digits(++m_invoiceNo, 14);
    std::vector<Line> lines{line};
    // The returned quantity is the product's minimum order, whatever the original line held.
    lines[0].qty = m_products[size_t(line.product)].minOrder;
    const Totals t = documentTotals(lines, a);
    const Product& p = m_products[size_t(line.product)];
    double pf = 1;
    for (double d : line.disc) pf *= 1 - d / 100;
    // Dated and due on the same day with zero due days.
    st.fatura.insert(a.branch, "2", number, a.code, day(date), 4, "İADE", a.region, Null{}, day(date, r.range(9 * 3600, 18 * 3600)),
                     Null{}, "H", 1, t.gross, t.lineDiscount, t.general[0], t.general[1], t.general[2], t.generalRate[0],
                     t.generalRate[1], t.generalRate[2], 0, day(date), t.vat, t.total, a.salesman, "E");
    st.hareket.insert(a.branch, warehouseOfBranch(a.branch), number, "2", "F", p.code, day(date), lines[0].qty, lines[0].qty, "G",
                      "J", round2(line.gross * pf * t.factor), line.gross, p.kdv, line.disc[0] / 100000, line.disc[1],
                      line.disc[2], line.disc[3], line.disc[4], line.disc[5], 0, a.code, a.code, Null{}, 0, a.salesman,
                      Null{}, Null{}, "Hasarlı ürün iadesi", day(date), 1);
    // Can push cikis below zero; stock() writes such values as 0.
    m_products[size_t(line.product)].depots[size_t(a.branch)].cikis -= lines[0].qty;
    movement(a, day(date), day(date), number, "İADE FATURASI", 0.0, t.total, "C", day(date, 12 * 3600));
}

// One payment of an account: cash, bank transfer, cheque, note, card or voucher.
void Generator::payment(const Account& a, QDate date, double amount, Rng& r) {
    // Amounts under 1 are dropped without writing anything.
    if (amount < 1) return;
    TradeStatements& st = *m_trade;
    amount = round2(amount);
    // The index selects both the code and the text below: 0 cash, 1 transfer, 2 cheque, 3 note, 4
    // card, 5 voucher.
    const int kind = r.weighted({20, 35, 20, 5, 15, 5});
    static const char* const codes[] = {"D", "G", "E", "F", "H", "J"};
    static const char* const texts[] = {"NAKİT TAHSİLAT", "HAVALE / EFT", "MÜŞTERİ ÇEKİ", "MÜŞTERİ SENEDİ",
                                        "KREDİ KARTI TAHSİLATI", "VİRMAN DEKONTU"};
    QDate due = date;
    // Every payment uses a cheque number, even when a POS number replaces it below.
    QString document = QStringLiteral("T") + digits(++m_chequeNo, 8);
    if (kind == 2 || kind == 3) {
        // Cheques and notes fall due 30 to 120 days later; due dates after today get status "B",
        // the others "T".
        due = date.addDays(r.range(30, 120));
        const QString bank = r.pick(u8list(kBanks));
        QString drawer = a.name;
        // In 30% of cases a random person is the drawer instead of the account.
        if (r.chance(0.3)) {
            const QString first = r.pick(m_firstNames);
            drawer = first + u' ' + r.pick(m_surnames);
        }
        const QString serial = QStringLiteral("A-") + fillPattern(u"######", r);
        st.cek.insert(a.code, kind == 2 ? "ÇEK" : "SENET", document, day(due), drawer, amount,
                      kind == 2 ? QString(bank + u' ' + a.city + QStringLiteral(" ŞB.")) : a.city, Null{}, Null{}, serial,
                      due > m_today ? "B" : "T");
    } else if (kind == 4) {
        const qint64 paymentNo = ++m_paymentNo;
        const int secs = r.range(9 * 3600, 20 * 3600);
        const int installments = r.pick(std::vector<int>{1, 1, 1, 3, 6});
        document = QStringLiteral("POS") + digits(++m_posNo, 9);
        // The payment request is stamped two minutes before the card record it belongs to.
        st.odemeIstek.insert(paymentNo, a.code, "H", "", 1, 0, "DIREK POS", "", "", a.code, 0.0, "", "", 0.0, "O",
                             day(date, secs - 120));
        const QString bank = r.pick(u8list(kBanks));
        const QString holder = personName(r);
        const QString phone = mobile(r);
        const QString card = QStringLiteral("4543 60** **** ") + fillPattern(u"####", r);
        const QString approval = fillPattern(u"######", r);
        const QString ip = ipAddress(r, 85);
        const int secure = r.chance(0.9) ? 1 : 0;
        st.pos.insert(document, paymentNo, a.code, a.salesman, day(date, secs), bank, installments, holder, phone, card,
                      approval, amount, round2(amount * (1 + 0.015 * installments)), ip, secure, date < m_today ? 1 : 0);
    }
    movement(a, day(date), day(due), document, texts[kind], 0.0, amount, codes[kind], day(date, 15 * 3600));
}

void Generator::trade() {
    // Must be created before any call below, since the document helpers all write through m_trade.
    m_trade = std::make_unique<TradeStatements>(m_db);
    TradeStatements& st = *m_trade;
    Rng r = rng(5);
    for (int i = 0; i < int(m_accounts.size()); ++i) {
        const Account& a = m_accounts[size_t(i)];
        double invoiced = 0;
        double paid = 0;
        // The busy customer gets its day-by-day history from busyHistory and skips the monthly
        // loop below.
        if (m_size.busyMovements > 0 && a.code == kBusyCustomerCode) {
            busyHistory(a, m_size.busyMovements, invoiced, paid, r);
        } else if (r.chance(0.6) || i == 0) {
            // Opening balances run from 0 to 20,000 in steps of 500; account 0 always draws one,
            // and a draw of 0 writes no movement.
            const double opening = double(r.range(0, 40)) * 500;
            if (opening > 0) {
                movement(a, day(m_start), day(m_start), "DEVİR", "DEVİR BAKİYESİ", opening, 0.0, "A", day(m_start));
                invoiced += opening;
            }
        }
        for (QDate month = m_start; month <= m_today && !(m_size.busyMovements > 0 && a.code == kBusyCustomerCode);
             month = month.addMonths(1)) {
            // Payments for what was invoiced before this month.
            const double open = invoiced - paid;
            // From the second month on, part of the open balance is paid, sometimes in two parts.
            // Parts dated after today are skipped and not counted as paid.
            if (open > 1 && month > m_start) {
                const double amount = open * a.payRatio * r.between(0.5, 0.95);
                const int parts = r.chance(0.3) ? 2 : 1;
                for (int k = 0; k < parts; ++k) {
                    const QDate when = month.addDays(r.range(2, 26));
                    if (when > m_today) continue;
                    payment(a, when, amount / parts, r);
                    paid += amount / parts;
                }
            }
            // The first seven accounts, or every account when there are fewer than 100, sell 1.5
            // times their activity.
            const double expected = a.activity * (i < 7 || m_accounts.size() < 100 ? 1.5 : 1.0);
            // The fraction becomes a chance: an expected 2.4 gives 2 invoices, plus a third one
            // 40% of the time.
            const int count = int(expected) + (r.chance(expected - std::floor(expected)) ? 1 : 0);
            for (int k = 0; k < count; ++k) {
                const QDate date = month.addDays(r.range(0, month.daysInMonth() - 1));
                if (date > m_today) continue;
                const std::vector<Line> lines = randomLines(r, a, 1 + r.weighted({15, 25, 25, 15, 10, 5, 3, 2}));
                if (lines.empty()) continue;
                // Adds the same total that invoice() debits, so the payments above follow the
                // booked balance.
                invoiced += documentTotals(lines, a).total;
                invoice(a, date, lines, QString(), r);
                // About 3% of invoices get their first line returned one to ten days later, never
                // after today.
                if (r.chance(0.03)) returnInvoice(a, std::min(m_today, date.addDays(r.range(1, 10))), lines[0], r);
            }
        }

        // Company orders of the last three months.
        if (i == 0) {
            // The first account gets a fixed set of orders in every state at set ages, including
            // an open one from today.
            order(i, m_today, 'H', false, r);
            order(i, m_today.addDays(-1), 'H', false, r);
            order(i, m_today.addDays(-3), 'X', false, r);
            order(i, m_today.addDays(-5), 'E', false, r);
            order(i, m_today.addDays(-10), 'S', false, r);
            order(i, m_today.addDays(-20), 'E', false, r);
            order(i, m_today.addDays(-45), 'E', false, r);
        } else {
            const int orders = int(a.activity * 1.2) + (r.chance(0.3) ? 1 : 0);
            for (int k = 0; k < orders; ++k) {
                const int ago = r.range(0, 90);
                char state = 'E';
                // Orders from today or yesterday are always 'H'. Older ones go through chained
                // chances: 4% 'S', then 3% 'X', then 2% 'H', otherwise 'E'.
                if (ago <= 1) state = 'H';
                else if (r.chance(0.04)) state = 'S';
                else if (r.chance(0.03)) state = 'X';
                else if (r.chance(0.02)) state = 'H';
                // One in ten 'H' orders is locked.
                order(i, m_today.addDays(-ago), state, state == 'H' && r.chance(0.1), r);
            }
        }
        if (i == 0 || r.chance(0.03)) waybill(a, m_today.addDays(-r.range(0, 4)), r);

        // Every tenth account has paid everything it owes, some others have a cheque due today.
        if (i % 10 == 9) {
            // Balances are kept in hundredths, so 123456 becomes a payment of 1234.56, which
            // clears the account.
            const qint64 owed = m_balances.value(a.code);
            if (owed > 0) payment(a, m_today.addDays(-r.range(0, 3)), double(owed) / 100, r);
        } else if (i % 10 == 4) {
            // A cheque of 1000 to 10000, received 20 to 60 days ago and due today.
            chequeDueToday(a, double(r.range(2, 20) * 500), r.pick(u8list(kBanks)) + u' ' + a.city + QStringLiteral(" ŞB."),
                           QStringLiteral("A-") + fillPattern(u"######", r), r.range(20, 60));
        }
    }

    // The demo customer: a card payment today and a cheque due today.
    const Account& demo = m_accounts.front();
    const qint64 paymentNo = ++m_paymentNo;
    st.odemeIstek.insert(paymentNo, demo.code, "H", "", 1, 0, "DIREK POS", "", "", demo.code, 0.0, "", "", 0.0, "O", today(10 * 3600));
    st.pos.insert(QString(QStringLiteral("POS") + digits(++m_posNo, 9)), paymentNo, demo.code, demo.salesman, today(10 * 3600 + 300),
                  "GARANTİ BBVA", 1, "Kemal Yıldız", "0532 111 22 33", "4543 60** **** 4821", "318204", 2500.0, 2500.0,
                  "85.105.12.34", 1, 0);
    // Reuses the current m_posNo without incrementing, so the movement points at the card record
    // written just above.
    movement(demo, today(), today(), QString(QStringLiteral("POS") + digits(m_posNo, 9)), "KREDİ KARTI TAHSİLATI", 0.0, 2500.0,
             "H", today(10 * 3600 + 300));
    chequeDueToday(demo, 7500.0, QStringLiteral("TÜRKİYE İŞ BANKASI ÜMRANİYE ŞB."), QStringLiteral("A-104233"), 40);
}

// Writes a cheque due today with status "B" and credits the account as of the day it was received.
void Generator::chequeDueToday(const Account& a, double amount, const QString& bank, const QString& serial, int receivedDaysAgo) {
    const QString cheque = QStringLiteral("T") + digits(++m_chequeNo, 8);
    m_trade->cek.insert(a.code, "ÇEK", cheque, today(), a.name, amount, bank, Null{}, Null{}, serial, "B");
    const QDate received = m_today.addDays(-receivedDaysAgo);
    movement(a, day(received), today(), cheque, "MÜŞTERİ ÇEKİ", 0.0, amount, "E", day(received, 15 * 3600));
}

// Spreads `movements` over every day from the start through today. Each day, count − 1 invoices
// are written and one payment is left for the day. The payment covers what was invoiced up to lag
// days earlier, less what has been paid.
void Generator::busyHistory(const Account& a, int movements, double& invoiced, double& paid, Rng& r) {
    const int days = int(m_start.daysTo(m_today)) + 1;
    const double perDay = double(movements) / days;
    const int lag = a.days + 15;                  // paid some weeks after the due date
    std::vector<double> byDay(size_t(days), 0.0); // invoiced up to and including each day
    for (int d = 0; d < days; ++d) {
        const QDate date = m_start.addDays(d);
        // Fractional days become a chance: 2.3 per day gives 2, or 3 with 30% probability.
        const int count = int(perDay) + (r.chance(perDay - std::floor(perDay)) ? 1 : 0);
        double sold = 0;
        // The `k + 1 < count` bound leaves one movement of the day's count for the payment below.
        for (int k = 0; k + 1 < count; ++k) {
            const std::vector<Line> lines = randomLines(r, a, r.range(1, 2));
            if (lines.empty()) continue;
            invoice(a, date, lines, QString(), r);
            sold += documentTotals(lines, a).total;
        }
        invoiced += sold;
        byDay[size_t(d)] = invoiced;
        // One payment a day: what fell due `lag` days ago, less a little left open.
        const double due = d >= lag ? byDay[size_t(d - lag)] : 0.0;
        // Payments are made only on days that drew at least one movement, and only when more than
        // 2 is outstanding; 98% of the difference is paid.
        if (count > 0 && due - paid > 2) {
            const double amount = round2((due - paid) * 0.98);
            payment(a, date, amount, r);
            paid += amount;
        }
    }
}

// One company order; transferred orders ('E') also exist in the ERP, partly delivered.
void Generator::order(int accountIndex, QDate date, char state, bool locked, Rng& r) {
    // Writes a company order in the given state. Only 'E' orders are copied to the ERP with
    // deliveries, open lines and an invoice for what was delivered. 'H' orders just reserve their
    // quantities.
    TradeStatements& st = *m_trade;
    const Account& a = m_accounts[size_t(accountIndex)];
    const std::vector<Line> lines = randomLines(r, a, 1 + r.weighted({20, 25, 20, 15, 10, 10}));
    if (lines.empty()) return;
    // Uses the unrounded totals, unlike the ERP documents, which use documentTotals.
    const Totals t = totals(lines, a);
    const qint64 number = ++m_companyOrder;
    const bool bySalesman = !a.salesman.isEmpty() && r.chance(0.4);
    const QString sender = bySalesman ? a.salesman : a.code;
    const QString condition = a.condition >= 0 ? u8(kConditions[a.condition].code) : QString();
    const int secs = r.range(8 * 3600, 19 * 3600);
    // Orders under 2500 carry a freight charge of 150 half of the time.
    const bool freight = t.total < 2500 && r.chance(0.5);
    const QString shipping = u8(kShippingTypes[r.range(1, 5)][0]);
    static const char* const notes[] = {"", "", "Acil gönderilmesi rica olunur.", "Faturayı ekte gönderiniz.",
                                        "Öğleden sonra teslim alınacak.", "Eksik ürünler bakiyede kalsın."};
    // Two of the six notes are empty, so about a third of the orders have no note.
    const QString note = u8(notes[r.range(0, 5)]);
    QString erp;
    if (state == 'E') erp = QStringLiteral("A") + digits(++m_orderNo, 14);
    // 'E' orders change state the same day or the next, never later than today.
    const QDate changed = date.addDays(state == 'E' ? r.range(0, 1) : 0);
    const QString support = kDemoSupportCode.toString();
    const char* tracking = r.chance(0.8) ? "BVAR" : "BYOK";
    const char* accounting = state == 'H' && r.chance(0.5) ? "H" : "E";
    st.siparis.insert(number, a.code, a.name, a.code, bySalesman ? "E" : "H", bySalesman ? a.salesman : QString(),
                      day(date, secs), day(date, secs), condition, note, a.branch, warehouseOfBranch(a.branch),
                      tracking, shipping, freight ? 1 : 0, freight ? 150.0 : 0.0, t.gross, t.discount,
                      t.vat, t.total, a.days, t.general[0], t.general[1], t.general[2], t.generalRate[0], t.generalRate[1],
                      t.generalRate[2], QString(QChar::fromLatin1(state)),
                      state == 'H' ? Nullable{} : Nullable{QString::fromLatin1(day(changed > m_today ? m_today : changed, secs + 1800).text)},
                      state == 'H' ? Nullable{} : Nullable{support}, state == 'E' ? Nullable{support} : Nullable{},
                      state == 'E' ? "E" : "H", Nullable{erp}, state == 'E' ? "Siparişiniz işleme alınmıştır." : "",
                      accounting, locked ? "E" : "H", locked ? "4455" : "",
                      locked ? Nullable{QStringLiteral("Müşteri ödeme teyidi bekleniyor")} : Nullable{},
                      locked ? Nullable{support} : Nullable{},
                      state == 'X' ? Nullable{QStringLiteral("Netsis Uyari Mesajı: Cari hesap kartı kilitli, belge kaydedilemedi.")}
                                   : Nullable{},
                      sender, 1);
    int lineNo = 0;
    for (const Line& l : lines) {
        double pf = 1;
        for (double d : l.disc) pf *= 1 - d / 100;
        const Product& p = m_products[size_t(l.product)];
        st.siparisDetay.insert(number, day(date, secs), p.code, l.qty, round2(l.gross * pf * t.factor), l.gross, p.kdv,
                               l.disc[0], l.disc[1], l.disc[2], l.disc[3], l.disc[4], l.disc[5], p.listPrice, 0, a.code,
                               condition, t.generalRate[0], t.generalRate[1], t.generalRate[2], sender, sender, 1,
                               lineNo == 0 && !note.isEmpty() ? QStringLiteral("Koli içinde gönderin") : QString(),
                               warehouseOfBranch(a.branch));
        ++lineNo;
    }
    if (state != 'E') {
        // Only 'H' reserves stock for the customer; 'S' and 'X' orders change no depot counter.
        if (state == 'H')
            for (const Line& l : lines) m_products[size_t(l.product)].depots[size_t(a.branch)].musteriSiparis += l.qty;
        return;
    }

    // The ERP sales order: header, explanations, lines with deliveries.
    const int age = int(date.daysTo(m_today));
    st.sipMas.insert(a.branch, "6", erp, a.code, day(date), 2, QString::number(number), a.region, Null{}, condition, a.salesman,
                     t.gross, t.lineDiscount, t.general[0], t.general[1], t.general[2], t.generalRate[0], t.generalRate[1],
                     t.generalRate[2], t.vat, t.total, "H", a.days, day(date.addDays(a.days)), int(lines.size()), Null{},
                     day(date, secs + 1800), support);
    st.ek.insert(a.branch, "6", erp, a.code, Null{}, Null{}, "BVAR", shipping, Nullable{note.left(100)}, Null{}, Null{},
                 bySalesman ? a.salesman : a.code, freight ? Nullable{QStringLiteral("NAKLİYE YAZILACAK")} : Nullable{});
    std::vector<Line> delivered;
    lineNo = 0;
    for (const Line& l : lines) {
        ++lineNo;
        double pf = 1;
        for (double d : l.disc) pf *= 1 - d / 100;
        const Product& p = m_products[size_t(l.product)];
        double done = 0;
        // Lines younger than four days are never delivered. Older lines are delivered in full 65%
        // of the time, half (rounded down) 20% of the time, and not at all 15% of the time.
        if (age > 3 && !(accountIndex == 0 && lineNo == 1)) { // the demo customer always keeps an open line
            const int how = r.weighted({65, 20, 15});
            done = how == 0 ? l.qty : how == 1 ? std::floor(l.qty / 2) : 0;
        }
        // 5% of lines not fully delivered are closed ('K'); their rest is not tracked as open.
        const bool closed = done < l.qty && r.chance(0.05);
        st.sipTra.insert(a.branch, warehouseOfBranch(a.branch), erp, "6", p.code, day(date), day(date.addDays(3)), l.qty, l.qty,
                         "C", closed ? "K" : "H", round2(l.gross * pf * t.factor), l.gross, p.kdv, l.disc[0] / 100000,
                         l.disc[1], l.disc[2], l.disc[3], l.disc[4], l.disc[5], a.days, a.code, a.code, lineNo, done,
                         a.salesman, condition, Null{}, day(date.addDays(a.days)));
        if (done > 0) {
            Line d = l;
            d.qty = done;
            delivered.push_back(d);
        }
        const double open = l.qty - done;
        // An order of 5 delivered by half gives 2 done and 3 open; the 3 go to m_openLines, the
        // branch reservation and siparisTemp.
        if (open > 0 && !closed) {
            m_openLines.push_back({accountIndex, l.product, erp, open});
            m_products[size_t(l.product)].depots[size_t(a.branch)].musteriSiparis += open;
            st.siparisTemp.insert(number, p.code, open);
        }
    }
    if (!delivered.empty()) {
        const QDate when = std::min(m_today, date.addDays(r.range(1, 3)));
        // Invoices only the delivered part, one to three days later but not after today, with the
        // ERP number as the order reference.
        invoice(a, when, delivered, erp, r);
    }
}

// A sales waybill not yet invoiced.
void Generator::waybill(const Account& a, QDate date, Rng& r) {
    // Writes a sales waybill with lines and extra fields, and adds its quantities to the branch's
    // cikis. No account movement is written.
    TradeStatements& st = *m_trade;
    const std::vector<Line> lines = randomLines(r, a, r.range(1, 4));
    if (lines.empty()) return;
    const Totals t = documentTotals(lines, a);
    // The counter is offset by 900000, so the first waybill is "I00000000900001".
    const QString number = QStringLiteral("I") + digits(++m_waybillNo + 900000, 14);
    const QString condition = a.condition >= 0 ? u8(kConditions[a.condition].code) : QString();
    st.fatura.insert(a.branch, "3", number, a.code, day(date), 2, Null{}, a.region, Null{}, day(date, 11 * 3600), condition, "H",
                     int(lines.size()), t.gross, t.lineDiscount, t.general[0], t.general[1], t.general[2], t.generalRate[0],
                     t.generalRate[1], t.generalRate[2], a.days, day(date.addDays(a.days)), t.vat, t.total, a.salesman, "H");
    int lineNo = 0;
    for (const Line& l : lines) {
        double pf = 1;
        for (double d : l.disc) pf *= 1 - d / 100;
        const Product& p = m_products[size_t(l.product)];
        st.hareket.insert(a.branch, warehouseOfBranch(a.branch), number, "3", "I", p.code, day(date), l.qty, l.qty, "C", "I",
                          round2(l.gross * pf * t.factor), l.gross, p.kdv, l.disc[0] / 100000, l.disc[1], l.disc[2],
                          l.disc[3], l.disc[4], l.disc[5], a.days, a.code, a.code, Null{}, 0, a.salesman, number, day(date),
                          Null{}, day(date.addDays(a.days)), ++lineNo);
        m_products[size_t(l.product)].depots[size_t(a.branch)].cikis += l.qty;
    }
    st.ek.insert(a.branch, "3", number, a.code, "1 KOLİ", "SERVİS ARACI", "BVAR", "SERVİS ARACI", Null{}, Null{}, Null{},
                 a.code, Null{});
}

} // namespace companydb::detail
