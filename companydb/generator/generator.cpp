#include "companydb/generator.h"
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
DemoSize DemoSize::large() { return sized(200000, 5000, 40); }

namespace detail {

// ----------------------------------------------------------------------------------------
// Activity: baskets, tracking lists, sign-ins and searches, visits and collections, requests
// ----------------------------------------------------------------------------------------

void Generator::activity() {
    Rng r = rng(7);
    const Account& demo = m_accounts.front();
    const QString demoSalesman = kDemoSalesmanCode.toString();

    Stmt sepet(m_db,
               "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no, cep_isk,"
               " kayit_id, sp_not, OZELFIYAT, sp_onay, kayit_zamani) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)");
    auto basket = [&](const Account& a, int lines, bool salesmanToo) {
        std::vector<int> used;
        for (int k = 0; k < lines; ++k) {
            const int product = popularProduct(r);
            if (std::find(used.begin(), used.end(), product) != used.end()) continue;
            used.push_back(product);
            const Product& p = m_products[size_t(product)];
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
    basket(demo, 4, true);
    for (size_t i = 1; i < m_accounts.size(); ++i)
        if (r.chance(0.1)) {
            const int lines = r.range(1, 8);
            basket(m_accounts[i], lines, r.chance(0.5));
        }

    // Tracking list: the demo customer waits for a product that has arrived, one that is
    // out of stock and one on the way.
    Stmt takip(m_db, "INSERT INTO tb_stoktakiplistesi (CARI_KODU, STOK_KODU, MIKTAR, onay, KAYIT_ZAMANI) VALUES (?,?,?,?,?)");
    for (const char* wanted : {"1VAR", "5YOK", "3YOL"})
        for (const Product& p : m_products)
            if (std::string(p.status(0)) == wanted && p.listPrice > 0) {
                takip.insert(demo.code, p.code, double(p.minOrder * 2), 0, day(m_today.addDays(-r.range(2, 20)), 10 * 3600));
                break;
            }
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
    QStringList terms;
    for (const auto& s : kSubCategories) terms << u8(s.name);
    for (const auto& b : kBrands) terms << u8(b.name);
    const int perDay = std::clamp(int(m_accounts.size()) / 8, 3, 800);
    for (int ago = 6; ago >= 0; --ago) {
        const QDate date = m_today.addDays(-ago);
        for (int k = 0; k < perDay; ++k) {
            const bool salesman = r.chance(0.15);
            const Account& a = m_accounts[size_t(r.range(0, int(m_accounts.size()) - 1))];
            const QString user = salesman ? r.pick(m_salesmen) : a.code;
            const int in = r.range(8 * 3600, 18 * 3600);
            const bool online = ago == 0 && k < 3;
            const int result = r.chance(0.05) ? 7 : 0;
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
            const qint64 login = baglanti.lastRowId();
            const int searches = r.range(0, 4);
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
    for (const QString& salesman : m_salesmen) {
        std::vector<int> own;
        for (int i = 0; i < int(m_accounts.size()); ++i)
            if (m_accounts[size_t(i)].salesman == salesman) own.push_back(i);
        if (own.empty()) continue;
        for (int ago = 9; ago >= 0; --ago) {
            const QDate date = m_today.addDays(-ago);
            if (date.dayOfWeek() == 7) continue;
            const int visits = r.range(1, 4);
            for (int v = 0; v < visits; ++v) {
                const Account& a = m_accounts[size_t(r.pick(own))];
                const int in = r.range(9 * 3600, 17 * 3600);
                const int out = std::min(86399, in + r.range(900, 5400));
                ziyaret.insert(a.code, day(date), day(date, in), day(date, out), visitNotes[r.range(0, 4)]);
                const int collections = r.weighted({40, 40, 20});
                for (int c = 0; c < collections; ++c) {
                    const int kind = r.range(0, 6);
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
    int demoRequests = 0;
    for (const OpenOrderLine& l : m_openLines) {
        const Account& a = m_accounts[size_t(l.account)];
        const bool forDemo = l.account == 0 && demoRequests < 2;
        if (!forDemo && !r.chance(0.02)) continue;
        const bool cancel = forDemo ? demoRequests == 0 : r.chance(0.5);
        const bool closed = !forDemo && r.chance(0.3);
        if (forDemo) ++demoRequests;
        istek.insert(a.code, day(m_today.addDays(-r.range(0, 5))), m_products[size_t(l.product)].code, l.erpNumber, l.open,
                     cancel ? "IPTAL" : "SEVK", closed ? "K" : "A",
                     cancel ? "Ürüne artık ihtiyaç yok." : "Bakiye kalan ürünler gönderilsin.", a.code, 1,
                     closed ? Nullable{kDemoSupportCode.toString()} : Nullable{},
                     closed ? Nullable{QString::fromLatin1(today(9 * 3600).text)} : Nullable{});
    }

    Stmt oneri(m_db, "INSERT INTO TB_ISTEKSIKAYET (CARI_KOD, KAYITID, MESSAGE, KAYIT_ZAMANI) VALUES (?,?,?,?)");
    oneri.insert(demo.code, demo.code, "Fren grubu ürünlerinde araç şasi numarası ile arama yapılabilmesini öneriyoruz.",
                 day(m_today.addDays(-3), 14 * 3600));
    oneri.insert(demo.code, demoSalesman, "Müşteri kampanyalı ürünlerin ayrı listelenmesini istiyor.", day(m_today.addDays(-1), 11 * 3600));

    Stmt iade(m_db, "INSERT INTO TB_IADEISTEK (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI, KAYIT_ZAMANI) VALUES (?,?,?,?,?,?)");
    iade.insert(demo.code, "CARI", "1", demo.name, 0, day(m_today.addDays(-7), 10 * 3600));
    iade.insert(demo.code, "PLASIYER", demoSalesman, "", 1, day(m_today.addDays(-2), 16 * 3600));

    Stmt gosterim(m_db, "INSERT INTO tb_reklamdetay (reklam_id, terminal_no, musteri_id, GOSTERIM_ZAMANI) VALUES (?,?,?,?)");
    for (size_t i = 1; i < m_accounts.size(); ++i)
        if (r.chance(0.2)) {
            const QDate when = m_today.addDays(-r.range(0, 6));
            gosterim.insert(2, 1, m_accounts[i].code, day(when, r.range(9 * 3600, 18 * 3600)));
        }
}

// ----------------------------------------------------------------------------------------
// Content: banners, footers, messages, scrolling texts, notifications, OEM prices
// ----------------------------------------------------------------------------------------

void Generator::content() {
    Rng r = rng(8);
    const Pictures& pics = pictures();
    const DateText from = day(m_today.addDays(-10));
    const DateText until = day(m_today.addDays(60), 86399);
    Stmt banner(m_db,
                "INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, ACIKLAMA, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                " VALUES (?,?,?,?,?,?,?,?,?)");
    banner.insert("L", pics.leftBanners[0], "", "BOSCH", "", "A", "BOSCH ürünlerinde kampanya", from, until);
    banner.insert("L", pics.leftBanners[1], "FREN BALATASI", "", "", "A", "Fren balatalarında indirim", from, until);
    banner.insert("L", pics.leftBanners[2], "", "", "https://www.merivan.com.tr/kampanyalar", "W", "Kampanya sayfası", from, until);
    banner.insert("L", pics.leftBanners[3], "", "VALEO", "", "A", "Süresi dolmuş kampanya", day(m_today.addDays(-60)),
                  day(m_today.addDays(-30), 86399));
    banner.insert("R", pics.rightBanners[0], "", "MANN-FILTER", "", "A", "Filtre haftası", from, until);
    banner.insert("R", pics.rightBanners[1], "AMORTİSÖR", "", "", "A", "Amortisör kampanyası", from, until);
    banner.insert("R", pics.rightBanners[2], "", "", "https://www.merivan.com.tr/duyurular", "W", "Duyurular", from, until);
    Stmt footer(m_db,
                "INSERT INTO TB_FOOTER (RESIM, ARAMATEXT, MARKA, LINK, ISLINK, ACIKLAMA, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                " VALUES (?,?,?,?,?,?,?,?)");
    footer.insert(pics.footers[0], "", "CASTROL", "", "A", "Madeni yağlar", from, until);
    footer.insert(pics.footers[1], "", "", "https://www.merivan.com.tr", "W", "Merivan", from, until);

    Stmt reklam(m_db,
                "INSERT INTO TB_REKLAM (INCKEYNO, TIP, ACIKLAMA, RESIM, YERI, HEDEF, CARI_KOD, PLASIYER_KODU, BASLAMA_ZAMANI,"
                " BITIS_ZAMANI, AKTIF) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    reklam.insert(1, "M", "Merivan B2B sistemine hoş geldiniz! Bu ay tüm fren grubu ürünlerinde %10 ek indirim.", Null{}, "A",
                  "H", Null{}, Null{}, from, until, 1);
    reklam.insert(2, "R", "Kampanya", pics.messagePicture, "P", "M", Null{}, Null{}, from, until, 1);
    reklam.insert(3, "M", "16:00'ya kadar verilen siparişler aynı gün kargoya teslim edilir.", Null{}, "B", "H", Null{}, Null{},
                  from, until, 1);
    reklam.insert(4, "M", "Ay sonu kapanışı için tahsilatlarınızı sisteme girmeyi unutmayınız.", Null{}, "P", "P", Null{}, Null{},
                  from, until, 1);
    reklam.insert(5, "M", "Geçen ayın kampanyası sona erdi.", Null{}, "A", "H", Null{}, Null{}, day(m_today.addDays(-60)),
                  day(m_today.addDays(-31), 86399), 1);

    Stmt yazi(m_db, "INSERT INTO TB_YURUYENYAZI (YAZI, SURE, HEDEF, SIRA, BASLAMA_ZAMANI, BITIS_ZAMANI, AKTIF) VALUES (?,?,?,?,?,?,?)");
    yazi.insert("Yeni sezon akü ürünlerimiz stoklarımızda!", 25, "H", 1, from, until, 1);
    yazi.insert("Kargo ücretsiz sipariş limiti 2.500,00 TL'dir.", 20, "H", 2, from, until, 1);
    yazi.insert("Satış temsilcileri: haftalık ziyaret raporlarınızı cuma gününe kadar tamamlayınız.", 30, "P", 3, from, until, 1);

    Stmt bildirim(m_db, "INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH, AKTIF) VALUES (?,?,?,?)");
    bildirim.insert("Fiyat güncellemesi", "Filtre grubunda liste fiyatları güncellenmiştir.", day(m_today.addDays(-2)), 1);
    bildirim.insert("Yeni marka", "ŞİMŞEK FREN ürünleri kataloğa eklenmiştir.", day(m_today.addDays(-5)), 1);
    bildirim.insert("Toplantı", "Aylık satış toplantısı cuma günü saat 09:00'da yapılacaktır.", day(m_today.addDays(-1)), 1);

    Stmt oem(m_db, "INSERT INTO TB_OEMFIYAT (OEM, OEM_KODU, OEM_ADI, OEM_FIAT, OEM_BIRIM, OEM_TARIH) VALUES (?,?,?,?,?,?)");
    for (int i = 0; i < 40; ++i) {
        const int make = r.range(0, kMakeCount - 1);
        const SubCategoryDef& sc = kSubCategories[r.range(0, kSubCategoryCount - 1)];
        const QString vehicle = m_makeNames[size_t(make)] + u' ' + r.pick(m_makeModels[size_t(make)]);
        const QString code = fillPattern(u8(kMakes[make].oemPattern), r);
        const double price = round2(r.between(sc.minPrice, sc.maxPrice) * 1.8);
        const char* unit = r.chance(0.8) ? "TL" : "EUR";
        oem.insert(vehicle, code, sc.name, price, unit, day(m_today.addDays(-r.range(0, 120))));
    }
}

} // namespace detail

void createSchema(sqlite3* db) {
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
        for (const auto& [name, sql] : indexes) execSql(db, sql.c_str());
        // Every generated card has its search text, so the index takes it as it is.
        execSql(db, "INSERT INTO FT_STOKARAMA (FT_STOKARAMA) VALUES ('delete-all')");
        execSql(db, "INSERT INTO FT_STOKARAMA (rowid, METIN) SELECT rowid, ARAMA_METNI FROM TB_STOKSABIT ORDER BY rowid");
        for (const auto& [name, sql] : triggers) execSql(db, sql.c_str());
    } catch (...) {
        execSql(db, "ROLLBACK TO torvala_demo");
        execSql(db, "RELEASE torvala_demo");
        if (wantedKb > previousKb) setCache(previousCache);
        throw;
    }
    execSql(db, "RELEASE torvala_demo");
    if (wantedKb > previousKb) setCache(previousCache);
}

} // namespace companydb
