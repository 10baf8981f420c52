#pragma once
// The embedded company database: its schema and a deterministic demo distributor (brands,
// categories, vehicles, products with pictures and stock in three warehouses, customer
// accounts with salesmen, price conditions, invoices, payments, orders and content).
//
// Both functions work on a raw SQLite handle, so they run before and beside the program's
// Database class (the installer tool, tests and benchmarks use them).

#include <QDate>
#include <QString>
#include <QStringView>
#include <QtGlobal>

struct sqlite3;

namespace companydb {

// Sign-in of the demo installation. Passwords are stored as the MD5 of their Windows-1254
// bytes in 32 upper-case hexadecimal digits.
inline constexpr QStringView kDemoCustomerCode = u"120.01.001";     // customer account
inline constexpr QStringView kDemoCustomerPassword = u"musteri";    // on terminal 1
inline constexpr int kDemoCustomerTerminal = 1;
inline constexpr QStringView kDemoSalesmanCode = u"P01";            // salesman sign-in code
inline constexpr QStringView kDemoSalesmanPassword = u"plasiyer";
inline constexpr QStringView kDemoSupportCode = u"D01";             // sales support (user kind 2)
inline constexpr QStringView kInitialPassword = u"1234";            // handed to new users; must be changed
inline constexpr QStringView kDemoSupportPassword = kInitialPassword;

// Accounts and users that exercise the other sign-in results and account states.
inline constexpr QStringView kLinkedCustomerCode = u"120.01.002";       // same owner group as the demo customer
inline constexpr QStringView kPassiveCustomerCode = u"120.01.003";      // passive account
inline constexpr QStringView kIncompleteCustomerCode = u"120.01.004";   // account without a salesman
inline constexpr QStringView kInvoiceLockedCustomerCode = u"120.01.005"; // status 'B'
inline constexpr QStringView kLockedCustomerCode = u"120.01.006";       // status 'C'
inline constexpr QStringView kPrepaymentCustomerCode = u"120.01.007";   // orders are paid first
inline constexpr QStringView kPassiveSalesmanCode = u"P90";
inline constexpr QStringView kIncompleteSalesmanCode = u"P91";          // salesman without an ERP code
// Every account has terminal 1 with kDemoCustomerPassword; the demo customer also has
// terminal 2 (same password, no right to order) and no terminal 3.
inline constexpr int kRestrictedTerminal = 2;
inline constexpr int kUndefinedTerminal = 3;

// The ERP user of the salesmen and of the order transfer. The password is stored as it is
// here (a placeholder); the installation writes it in the program's text encoding.
inline constexpr QStringView kDemoNetsisUser = u"TORVALA";
inline constexpr QStringView kDemoNetsisPassword = u"netsis";

// Products that exercise edge cases of search, ordering and pictures.
inline constexpr QStringView kQuoteProductCode = u"MOT.105777";        // name holds a ' character
inline constexpr QStringView kPercentProductCode = u"POF.ANF-50-3";    // name holds a % character
inline constexpr QStringView kInchProductCode = u"NRM.KLP-12";         // name holds a " character
inline constexpr QStringView kSuffixProductCode = u"BSH.0 986 494 068_K2"; // ERP code is the part before "_K"
inline constexpr QStringView kZeroPriceProductCode = u"VLO.ZERO-001";  // list price 0
inline constexpr QStringView kMultiPictureProductCode = u"BRM.09.A727.11"; // three pictures
inline constexpr QStringView kJpegNameProductCode = u"HLL.1EJ 009 999-001"; // picture file ends ".jpeg"

// An account whose history is long: in the sizes with DemoSize::busyMovements it has about that
// many movements (invoices and payments every day since the start of last year).
inline constexpr QStringView kBusyCustomerCode = u"120.01.008";

// Warehouses: 1 İstanbul (branch 0, the main warehouse), 2 Ankara (branch 1), 3 İzmir (branch 2).
inline constexpr int kWarehouseCount = 3;

// The demo's local web stand-in (torvala-web, started by scripts/run) listens on this loopback
// port: the virtual POS, the second payment system, the campaign, announcement and catalogue
// addresses of the demo settings point at it.
inline constexpr int kDemoWebPort = 18089;

struct DemoSize {
    int products = 60;
    int accounts = 12;
    int salesmen = 3;
    quint32 seed = 20261212;
    // The day the data is built around (today's arrivals, open orders, due dates, valid
    // banners); an invalid date means the current date. Same seed and day, same data.
    QDate today;
    // Movements of the busy account (kBusyCustomerCode); 0: it trades like the others.
    int busyMovements = 0;

    static DemoSize tiny();  // 60 products, 12 accounts, 3 salesmen: milliseconds
    static DemoSize demo();  // 20 000 products, 500 accounts, 12 salesmen
    static DemoSize large(); // 200 000 products, 5 000 accounts, 40 salesmen, a busy account of 20 000 movements
    static DemoSize huge();  // 1 000 000 products, 25 000 accounts, 120 salesmen, a busy account of 20 000
                             // movements: the largest distributors
};

// Creates the embedded backend's own tables and every table, index and view of the resource
// :/companydb/schema.sql, statement by statement. Throws std::runtime_error naming the failing
// statement.
void createSchema(sqlite3* db);

// Fills an empty schema with a coherent demo distributor, in one transaction (rolled back
// on failure). The same size and seed give the same data. Needs at least 8 accounts and 40
// products. Throws std::runtime_error on failure.
void generateDemoData(sqlite3* db, const DemoSize& size);

} // namespace companydb
