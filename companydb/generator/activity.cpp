// Activity: baskets, tracking lists, sign-ins and searches, visits and collections, requests.

#include "companydb/generator/ortak.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace companydb::detail {

// Fills the activity tables in a fixed sequence from one random stream seeded with 7: baskets, the
// tracking list, sign-ins with their searches, visits with collections, balance requests,
// suggestions, return requests and ad views. Every step draws from the same r, so reordering steps
// or adding a draw changes all the data after it. The demo account is m_accounts.front(), so the
// list must not be empty; loops that start at index 1 skip it because it gets fixed rows instead.
void Generator::activity() {
    Rng r = rng(7);
    const Account& demo = m_accounts.front();
    const QString demoSalesman = kDemoSalesmanCode.toString();

    Stmt sepet(m_db,
               "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,"
               " kayit_id, sp_not, OZELFIYAT, sp_onay, kayit_zamani) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    // Writes up to `lines` basket rows for one account. The quantity is minOrder times r.range(1,
    // 4), so it stays a multiple of the product's minimum order. Salesman rows get the salesman's
    // code as plasiyer_kodu and kayit_id, and half of them get 2.0 in cep_isk. The second drawn
    // line carries the note "Acil". Times are seconds after midnight, from 8:00 to 19:00, on one
    // of the last five days.
    auto basket = [&](const Account& a, int lines, bool salesmanToo) {
        std::vector<int> used;
        for (int k = 0; k < lines; ++k) {
            const int product = popularProduct(r);
            // A product drawn twice is skipped, and its turn is spent, so a basket can hold fewer
            // rows than `lines` but never the same product twice.
            if (std::find(used.begin(), used.end(), product) != used.end()) continue;
            used.push_back(product);
            const Product& p = m_products[size_t(product)];
            // A salesman row needs salesmanToo and an account with a salesman. The first line is
            // then always a salesman row and later lines are one with a 30% chance.
            // Short-circuiting means r.chance(0.3) is only drawn when k > 0 and the first two
            // conditions hold.
            const bool salesman = salesmanToo && !a.salesman.isEmpty() && (k == 0 || r.chance(0.3));
            const double qty = double(p.minOrder * r.range(1, 4));
            const double extra = salesman && r.chance(0.5) ? 2.0 : 0.0;
            const int marked = r.chance(0.9) ? 1 : 0;
            const QDate when = m_today.addDays(-r.range(0, 5));
            const int secs = r.range(8 * 3600, 19 * 3600);
            sepet.insert(a.code, p.code, qty, salesman ? "E" : "H", salesman ? a.salesman : QString(), 1, extra,
                         salesman ? a.salesman : a.code, k == 1 ? "Acil" : "", 0.0, marked, day(when, secs));
        }
    };
    // The demo account always gets a four-line basket with salesman rows allowed; each other
    // account gets one with a 10% chance.
    basket(demo, 4, true);
    for (size_t i = 1; i < m_accounts.size(); ++i)
        if (r.chance(0.1)) {
            const int lines = r.range(1, 8);
            basket(m_accounts[i], lines, r.chance(0.5));
        }

    // Tracking list: the demo customer waits for a product that has arrived, one that is
    // out of stock and one on the way.
    Stmt takip(m_db, "INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay, KAYIT_ZAMANI) VALUES (?,?,?,?,?)");
    // For each status text, takes the first product whose status(0) matches and whose list price
    // is positive, then breaks. Each status therefore gets at most one row, and none when no
    // product matches. The quantity is twice the minimum order, at 10:00 on a day 2 to 20 days
    // back.
    for (const char* wanted : {"1VAR", "5YOK", "3YOL"})
        for (const Product& p : m_products)
            if (std::string(p.status(0)) == wanted && p.listPrice > 0) {
                takip.insert(demo.code, p.code, double(p.minOrder * 2), 0, day(m_today.addDays(-r.range(2, 20)), 10 * 3600));
                break;
            }
    // Other accounts get one tracking row for a popular product with a 3% chance.
    for (size_t i = 1; i < m_accounts.size(); ++i)
        if (r.chance(0.03)) {
            const int product = popularProduct(r);
            takip.insert(m_accounts[i].code, m_products[size_t(product)].code, 2.0, 0, day(m_today.addDays(-r.range(1, 30))));
        }

    // Sign-ins of the last week with their searches; a few users are still connected.
    Stmt baglanti(m_db,
                  "INSERT INTO TB_BAGLANTILOG (KULLANICI_KODU, CARI_KOD, PLASIYERMI, TERMINALNO, SONUC, GIRIS_ZAMANI,"
                  " CIKIS_ZAMANI, HDDID, CPUID, PRODUCTID, WANIP, LANIP) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    Stmt arama(m_db,
               "INSERT INTO TB_ARAMA (KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE, LOGINID, ZAMANI) VALUES (?,?,?,?,?,?,?)");
    // Search terms are the names of the subcategories followed by the names of the brands.
    QStringList terms;
    for (const auto& s : kSubCategories) terms << u8(s.name);
    for (const auto& b : kBrands) terms << u8(b.name);
    // Sign-ins per day scale with the account count, clamped to 3..800: 500 accounts give 62, 12
    // give 1 and thus 3, and 25000 give 3125 and thus 800.
    const int perDay = std::clamp(int(m_accounts.size()) / 8, 3, 800);
    // Seven days, oldest first, with today last.
    for (int ago = 6; ago >= 0; --ago) {
        const QDate date = m_today.addDays(-ago);
        for (int k = 0; k < perDay; ++k) {
            // 15% of sign-ins are salesmen. They log in with a random salesman code, have a null
            // CARI_KOD and "E" as PLASIYERMI. The account a is drawn either way, so the stream
            // advances the same for both kinds.
            const bool salesman = r.chance(0.15);
            const Account& a = m_accounts[size_t(r.range(0, int(m_accounts.size()) - 1))];
            const QString user = salesman ? r.pick(m_salesmen) : a.code;
            const int in = r.range(8 * 3600, 18 * 3600);
            // The first three sign-ins of today stay connected, so they get no exit time.
            const bool online = ago == 0 && k < 3;
            // A 5% share gets result 7. Such rows have no exit time and, because of the continue
            // below, no searches.
            const int result = r.chance(0.05) ? 7 : 0;
            // The exit time is capped at 86399, the last second of the day.
            const int out = std::min(86399, in + r.range(300, 14400));
            const QString disk = fillPattern(u"WD-WCC#@#######", r);
            const QString cpu = fillPattern(u"BFEBFBFF000#06@#", r);
            const QString os = fillPattern(u"00330-#####-#####-AAOEM", r);
            const QString wan = ipAddress(r, 78);
            const QString lan = QStringLiteral("192.168.1.") + QString::number(r.range(2, 250));
            baglanti.insert(user, salesman ? Nullable{} : Nullable{a.code}, salesman ? "E" : "H", 1, result, day(date, in),
                            online || result != 0 ? Nullable{} : Nullable{QString::fromLatin1(day(date, out).text)}, disk, cpu,
                            os, wan, lan);
            if (result != 0) continue;
            // Read right after the sign-in insert, so each search's LOGINID points to the sign-in
            // row just written.
            const qint64 login = baglanti.lastRowId();
            const int searches = r.range(0, 4);
            // Zero to four searches, one minute apart after sign-in: sign-in at 9:00 gives
            // searches at 9:01, 9:02 and so on, capped at the end of the day.
            for (int s = 0; s < searches; ++s) {
                const QString term = r.pick(terms);
                const int found = r.range(0, 150);
                const double active = double(r.range(1, 90));
                arama.insert(user, 1, QString(QStringLiteral("[Hızlı Arama]->{") + term + QStringLiteral("} ")), found, active,
                             login, day(date, std::min(86399, in + 60 * (s + 1))));
            }
        }
    }

    // Visits and collections of the salesmen over the last ten days.
    Stmt ziyaret(m_db, "INSERT INTO TB_ZIYARET (cari_kod, tarih, giristarih, cikistarih, notlar) VALUES (?,?,?,?,?)");
    Stmt tahsilat(m_db,
                  "INSERT INTO TB_TAHSILATLISTESI (TL_CARIKOD, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE, TL_MIKTAR, TL_NOT,"
                  " TL_KAYDEDEN) VALUES (?,?,?,?,?,?,?)");
    static const char* const kinds[] = {"Nakit", "Çek", "Senet", "Havale", "K.Kartı", "Taksitli K.Kartı", "Virman"};
    static const char* const visitNotes[] = {"Yeni kampanyalar anlatıldı.", "Stok sayımı yapıldı.", "Ödeme planı görüşüldü.",
                                             "Sipariş alındı.", ""};
    // TB_ZIYARET keeps one row per account and day: a second call on the same day adds its
    // collections to the visit already written.
    std::set<std::pair<int, int>> visited;
    // Each salesman visits only accounts whose salesman field equals that salesman's code;
    // salesmen with no such account are skipped.
    for (const QString& salesman : m_salesmen) {
        std::vector<int> own;
        for (int i = 0; i < int(m_accounts.size()); ++i)
            if (m_accounts[size_t(i)].salesman == salesman) own.push_back(i);
        if (own.empty()) continue;
        for (int ago = 9; ago >= 0; --ago) {
            const QDate date = m_today.addDays(-ago);
            // Qt numbers Sunday as 7, so no visits are written on Sundays.
            if (date.dayOfWeek() == 7) continue;
            // The in-time, out-time and note are drawn even when the visit row is not written,
            // which keeps the stream's draws the same.
            const int visits = r.range(1, 4);
            for (int v = 0; v < visits; ++v) {
                const int account = r.pick(own);
                const Account& a = m_accounts[size_t(account)];
                const int in = r.range(9 * 3600, 17 * 3600);
                const int out = std::min(86399, in + r.range(900, 5400));
                const char* note = visitNotes[r.range(0, 4)];
                // insert().second is true only for the first visit to an (account, day) pair, so
                // only that visit writes a TB_ZIYARET row.
                if (visited.insert({account, ago}).second)
                    ziyaret.insert(a.code, day(date), day(date, in), day(date, out), note);
                const int collections = r.weighted({40, 40, 20});
                for (int c = 0; c < collections; ++c) {
                    const int kind = r.range(0, 6);
                    // Kinds 1 and 2 are due 30 to 90 days after the visit, and all others on the
                    // visit day. Amounts are r.range(5, 200) times 100, so always whole hundreds.
                    const QDate due = kind == 1 || kind == 2 ? date.addDays(r.range(30, 90)) : date;
                    tahsilat.insert(a.code, day(date), kinds[kind], day(due), double(r.range(5, 200) * 100), "", salesman);
                }
            }
        }
    }

    // Open order balances: requests to cancel or to ship.
    Stmt istek(m_db,
               "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum,"
               " ACIKLAMA, KAYITID, TERMINALNO, kapatan_kullanici, kapatma_tarihi) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    // Counts the requests forced onto the demo account's lines. The first of its open lines gets a
    // cancel request and the second a ship request, and neither is closed. Its later lines fall
    // into the random 2% share like everyone else's.
    int demoRequests = 0;
    for (const OpenOrderLine& l : m_openLines) {
        const Account& a = m_accounts[size_t(l.account)];
        const bool forDemo = l.account == 0 && demoRequests < 2;
        // For a forced demo line, short-circuiting skips the 2% draw.
        if (!forDemo && !r.chance(0.02)) continue;
        const bool cancel = forDemo ? demoRequests == 0 : r.chance(0.5);
        // Only random requests can be closed. A closed request is "K", with the demo support code
        // as closer and 9:00 today as closing time; open ones are "A" with both left null.
        const bool closed = !forDemo && r.chance(0.3);
        if (forDemo) ++demoRequests;
        istek.insert(a.code, day(m_today.addDays(-r.range(0, 5))), m_products[size_t(l.product)].code, l.erpNumber, l.open,
                     cancel ? "IPTAL" : "SEVK", closed ? "K" : "A",
                     cancel ? "Ürüne artık ihtiyaç yok." : "Bakiye kalan ürünler gönderilsin.", a.code, 1,
                     closed ? Nullable{kDemoSupportCode.toString()} : Nullable{},
                     closed ? Nullable{QString::fromLatin1(today(9 * 3600).text)} : Nullable{});
    }

    // Two suggestions for the demo account: one recorded by the account itself and one by the demo
    // salesman.
    Stmt oneri(m_db, "INSERT INTO TB_ISTEKSIKAYET (CARI_KOD, KAYITID, MESSAGE, KAYIT_ZAMANI) VALUES (?,?,?,?)");
    oneri.insert(demo.code, demo.code, "Fren grubu ürünlerinde araç şasi numarası ile arama yapılabilmesini öneriyoruz.",
                 day(m_today.addDays(-3), 14 * 3600));
    oneri.insert(demo.code, demoSalesman, "Müşteri kampanyalı ürünlerin ayrı listelenmesini istiyor.", day(m_today.addDays(-1), 11 * 3600));

    // Two return requests for the demo account: one in the CARI role with user "1" and PLASIYERMI
    // 0, one in the PLASIYER role by the demo salesman.
    Stmt iade(m_db, "INSERT INTO TB_IADEISTEK (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI, KAYIT_ZAMANI) VALUES (?,?,?,?,?,?)");
    iade.insert(demo.code, "CARI", "1", demo.name, 0, day(m_today.addDays(-7), 10 * 3600));
    iade.insert(demo.code, "PLASIYER", demoSalesman, "", 1, day(m_today.addDays(-2), 16 * 3600));

    // Each non-demo account views ad 2, the picture message written by content(), with a 20%
    // chance, once, between 9:00 and 18:00 within the last week.
    Stmt gosterim(m_db, "INSERT INTO tb_reklamdetay (reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI) VALUES (?,?,?,?)");
    for (size_t i = 1; i < m_accounts.size(); ++i)
        if (r.chance(0.2)) {
            const QDate when = m_today.addDays(-r.range(0, 6));
            gosterim.insert(2, 1, m_accounts[i].code, day(when, r.range(9 * 3600, 18 * 3600)));
        }
}

} // namespace companydb::detail
