// Products: families of equivalent parts (one part from several brands, one OEM number) with
// their vehicles, OEM numbers, pictures, campaigns, price changes and stock per warehouse;
// the products of the edge cases with fixed codes; complement groups.

#include "companydb/generator/ortak.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace companydb::detail {

namespace {

// Linear search by exact name; an unknown name throws, so every brand named in the fixed table
// below must exist in kBrands.
int brandIndex(const char* name) {
    for (int i = 0; i < kBrandCount; ++i)
        if (std::string(kBrands[i].name) == name) return i;
    throw std::runtime_error(std::string("bilinmeyen marka: ") + name);
}

// Same lookup over kSubCategories by code, throwing on a code it does not find.
int subCategoryIndex(const char* code) {
    for (int i = 0; i < kSubCategoryCount; ++i)
        if (std::string(kSubCategories[i].code) == code) return i;
    throw std::runtime_error(std::string("bilinmeyen kategori: ") + code);
}

// Same lookup over kMakes by name, throwing on an unknown make.
int makeIndex(const char* name) {
    for (int i = 0; i < kMakeCount; ++i)
        if (std::string(kMakes[i].name) == name) return i;
    throw std::runtime_error(std::string("bilinmeyen araç markası: ") + name);
}

// Stock status scenarios of a warehouse, in the order of the status codes of the schema.
enum Scenario { sVar, sKritik, sMalKabul, sYolda, sFabrika, sSiparisIle, sArayiniz, sYok, kScenarioCount };

} // namespace

// One product before pricing, which writeProduct turns into rows. make -1 means the part is tied
// to no vehicle, and muadil 0 means no equivalence group. forcedScenario -1 lets writeProduct draw
// the main warehouse status at random. pictureIndex selects the first pool picture, and pictures
// is how many picture rows to write.
struct ProductSpec {
    QString code, name, oem, position, models, engine;
    int brand = 0;
    int sub = 0;
    int make = -1;
    int muadil = 0;
    int pictures = 1;
    int pictureIndex = 0;
    std::vector<int> modelIndexes;
    double basePrice = 0;
    int forcedScenario = -1;
    bool zeroPrice = false;
    bool jpegName = false;
};

struct ProductStatements {
    // The stock statement lists 44 columns and 44 placeholders, and the stok.insert call in
    // writeProduct must pass values in exactly this column order. ARAC and OEM use INSERT OR
    // IGNORE, so a repeated model or OEM number for one code is dropped rather than failing.
    explicit ProductStatements(sqlite3* db)
        : stok(db,
               "INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, GRUP_KODU, KOD_1, KOD_2, KOD_3,"
               " KOD_4, KOD_5, ARAC_MARKA, OLCU_BR1, OLCU_BR2, BR1_PAYDA, BR2_PAYDA, SATIS_FIAT1, SATIS_FIAT2,"
               " SATIS_FIAT3, ALIS_FIAT1, ALIS_FIAT2, KDV_ORANI, DOVIZ_TIPI, DOV_FIAT, MUADILID, ONCEKI_KOD,"
               " ASGARI_STOK, AZAMI_STOK, YENI, SIPARIS_ILE, ARAYINIZ, FABRIKA_STOK, TEDARIKCI_NOT, KISIT, UYARI,"
               " RENK, STOKPUAN, STOKPUANDEGER, ACIKLAMA, ACIKLAMA1, ACIKLAMA2, KULL1S, FIAT_TARIHI, KAYIT_TARIHI,"
               " ARAMA_METNI)"
               " VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?)"),
          arac(db, "INSERT OR IGNORE INTO TB_STOKARAC (STOK_KODU, ARAC_MARKA, ARAC_MODEL) VALUES (?,?,?)"),
          oem(db, "INSERT OR IGNORE INTO TB_STOKOEM (STOK_KODU, OEM_NO) VALUES (?,?)"),
          resim(db, "INSERT INTO TB_STOKRESIM (STOK_KODU, SIRA, DOSYAADI, DOSYA_ID) VALUES (?,?,?,?)"),
          bilgi(db, "INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES (?,?)"),
          kampanya(db, "INSERT INTO TB_KAMPANYA (STOK_KODU, KAMPANYA_TIPI, ISKONTO, NET_FIYAT, ACIKLAMA,"
                       " BASLAMA_TARIHI, BITIS_TARIHI) VALUES (?,?,?,?,?,?,?)"),
          fiyat(db, "INSERT INTO TB_FIYATDEGISIM (STOK_KODU, TARIH, ESKI_FIYAT, YENI_FIYAT) VALUES (?,?,?,?)") {}
    Stmt stok, arac, oem, resim, bilgi, kampanya, fiyat;
};

void Generator::products() {
    // Products draw from their own rng(3) stream, apart from the rng(2) used for the reference
    // data.
    Rng r = rng(3);
    ProductStatements st(m_db);
    {
        // The stored picture files; products refer to them by DOSYA_ID (pool index + 1).
        Stmt dosya(m_db, "INSERT INTO TB_RESIMDOSYA (DOSYA_ID, BILGI, GENISLIK, YUKSEKLIK) VALUES (?,?,?,?)");
        const Pictures& pics = pictures();
        // Each pool picture is stored once with DOSYA_ID = index + 1. writeProduct uses the same
        // offset, so picture rows point at these files.
        for (size_t i = 0; i < pics.parts.size(); ++i)
            dosya.insert(int(i) + 1, pics.parts[i].bytes, pics.parts[i].width, pics.parts[i].height);
    }
    // Even a smaller configured size yields 40 products. The target counts the fixed products too,
    // since writeProduct appends every product to m_products.
    const int target = std::max(40, m_size.products);
    m_products.reserve(size_t(target));
    // Holds every code issued so far, fixed and generated, so uniqueCode cannot repeat one.
    QSet<QString> codes;
    codes.reserve(target);
    // Counter of equivalence groups; group ids start at 1.
    int muadil = 0;
    // The first product of each family per (make, first model): the complement groups.
    std::vector<std::vector<std::pair<int, int>>> byVehicle(size_t(kMakeCount) * 10);

    // A brand's pattern may run out of codes in a large catalogue: after a few collisions the
    // code gets a variant suffix ("-1", "-2", ...), as distributors do.
    auto uniqueCode = [&](int brand) -> QString {
        const QString& pattern = m_brandStrings[size_t(brand)].pattern;
        for (int attempt = 0;; ++attempt) {
            QString code = m_brandStrings[size_t(brand)].prefix + u'.' + fillPattern(pattern, r);
            // The first eight attempts use the brand's prefix and pattern alone. From attempt 8 a
            // suffix is added whose range grows with each attempt: 1 to 41 at attempt 8 and 1 to
            // 45 at attempt 9. A crowded pattern therefore still reaches a free code.
            if (attempt >= 8) code += u'-' + QString::number(r.range(1, 9 + attempt * 4));
            if (!codes.contains(code)) {
                codes.insert(code);
                return code;
            }
        }
    };

    // Products of the edge cases, with fixed codes.
    struct Fixed {
        QStringView code;
        const char* brand;
        const char* sub;
        const char* name; // nullptr: built from the vehicle
        const char* make;
        int model;
        const char* engine;
        const char* position;
        int pictures;
    };
    // Entries with a make build their name, model and OEM number from that vehicle; the others use
    // their given name and an OEM number from the brand prefix. The last field is the picture
    // count, 0 to 3.
    const Fixed fixed[] = {
        {kQuoteProductCode, "MOTUL", "08.02", "ŞANZIMAN YAĞI 75W-90 'GL-4' 1 LT", nullptr, 0, "", "", 1},
        {kPercentProductCode, "PETROL OFİSİ", "08.03", "ANTİFRİZ %50 KONSANTRE KIRMIZI 3 LT", nullptr, 0, "", "", 1},
        {kInchProductCode, "NORMA", "07.05", "HORTUM KELEPÇESİ 1/2\" PASLANMAZ", nullptr, 0, "", "", 0},
        {kSuffixProductCode, "BOSCH", "01.01", nullptr, "FIAT", 0, "1.3 MULTIJET", "ARKA", 1},
        {kZeroPriceProductCode, "VALEO", "05.03", nullptr, "RENAULT", 1, "1.5 DCI", "", 0},
        {kMultiPictureProductCode, "BREMBO", "01.02", nullptr, "VOLKSWAGEN", 1, "1.6 TDI", "ÖN", 3},
        {kJpegNameProductCode, "HELLA", "09.01", nullptr, "FORD", 0, "1.6 TDCI", "SOL", 1},
    };
    for (const Fixed& f : fixed) {
        ProductSpec spec;
        spec.code = f.code.toString();
        // The code is registered before any generated code exists, so uniqueCode also avoids the
        // fixed codes.
        codes.insert(spec.code);
        spec.brand = brandIndex(f.brand);
        spec.sub = subCategoryIndex(f.sub);
        const SubCategoryDef& sc = kSubCategories[spec.sub];
        spec.position = u8(f.position);
        spec.engine = u8(f.engine);
        if (f.make) {
            spec.make = makeIndex(f.make);
            spec.modelIndexes = {f.model};
            // f.model is an index into the make's model list, not a model name.
            spec.models = m_makeModels[size_t(spec.make)][f.model];
            spec.oem = fillPattern(u8(kMakes[spec.make].oemPattern), r);
            // The name joins the sub category name, then the position only when one is set, then
            // make, model and engine.
            spec.name = u8(sc.name) + (spec.position.isEmpty() ? QString() : QString(u' ' + spec.position)) + u' '
                        + m_makeNames[size_t(spec.make)] + u' ' + spec.models + u' ' + spec.engine;
        } else {
            spec.name = u8(f.name);
            spec.oem = u8(kBrands[spec.brand].prefix) + u'-' + fillPattern(u"#####", r);
        }
        spec.basePrice = r.between(sc.minPrice, sc.maxPrice);
        spec.pictures = f.pictures;
        // shape picks the drawn part shape, and 6 times 0 to 2 picks one of three colourings of
        // it. Shape 4 gives 4, 10 or 16, all drawn as the same shape, because drawPart switches on
        // index % 6.
        spec.pictureIndex = sc.shape + 6 * r.range(0, 2);
        // Only these two fixed codes turn on the zero-price and jpeg-name cases. Fixed products
        // keep forcedScenario -1 and muadil 0.
        spec.zeroPrice = f.code == kZeroPriceProductCode;
        spec.jpegName = f.code == kJpegNameProductCode;
        writeProduct(st, spec, r);
    }

    // A large catalogue has one main category (brakes, "01") of a quarter of the products, so
    // that a category search can return tens of thousands of rows.
    const bool buyukKatalog = target >= 100000;
    std::vector<int> weights;
    int subWeights = 0;
    for (const auto& sc : kSubCategories) {
        // rfind at position 0 is a prefix test, true for codes that start with "01".
        const bool fren = std::string(sc.code).rfind("01", 0) == 0;
        weights.push_back(sc.weight * (buyukKatalog && fren ? 2 : 1));
        subWeights += weights.back();
    }
    // Scenarios 0 to 7 go one each, in enum order, to the first eight generated products, so every
    // status appears in the main warehouse. Later products draw at random.
    int forced = 0; // the first generated products show every stock status in the main warehouse
    while (int(m_products.size()) < target) {
        int sub = 0;
        // The pick, taken below the weight total, is walked down the weights. With weights 3, 5, 2
        // and pick 6: 6 is not below 3, leaving 3, which is below 5, so sub 1 is chosen.
        for (int pick = r.range(0, subWeights - 1); sub < kSubCategoryCount; ++sub) {
            if (pick < weights[size_t(sub)]) break;
            pick -= weights[size_t(sub)];
        }
        const SubCategoryDef& sc = kSubCategories[sub];
        const QStringList& variants = m_subLists[size_t(sub)].variants;
        const QStringList& positions = m_subLists[size_t(sub)].positions;
        ProductSpec base;
        base.sub = sub;
        base.basePrice = r.between(sc.minPrice, sc.maxPrice);
        base.position = positions.isEmpty() ? QString() : r.pick(positions);
        base.name = u8(sc.name);
        if (!base.position.isEmpty()) base.name += u' ' + base.position;
        // Sub categories without variants are vehicle parts: they get a make, one or two models,
        // an engine and the make's OEM pattern. The others get a variant in their name and no
        // vehicle.
        if (variants.isEmpty()) {
            base.make = r.range(0, kMakeCount - 1);
            const QStringList& models = m_makeModels[size_t(base.make)];
            const int first = r.range(0, int(models.size()) - 1);
            base.modelIndexes.push_back(first);
            // A second model is added 35% of the time, and only if it differs from the first.
            if (r.chance(0.35)) {
                const int second = r.range(0, int(models.size()) - 1);
                if (second != first) base.modelIndexes.push_back(second);
            }
            base.models = models[first];
            base.engine = r.pick(m_makeLists[size_t(base.make)].engines);
            base.oem = fillPattern(m_makeLists[size_t(base.make)].oemPattern, r);
            base.name += u' ' + m_makeNames[size_t(base.make)] + u' ' + base.models + u' ' + base.engine;
        } else {
            base.name += u' ' + r.pick(variants);
        }

        // The same part from up to five brands: an equivalence group.
        const int wanted = 1 + r.weighted({35, 25, 20, 12, 8});
        QStringList pool = m_subLists[size_t(sub)].brands;
        std::vector<int> familyBrands;
        while (int(familyBrands.size()) < wanted && !pool.isEmpty()) {
            // Brands are drawn without repeats from the sub category's brand list, so a family
            // comes out shorter than wanted when that list runs out.
            const qsizetype at = qsizetype(r.next() % quint64(pool.size()));
            familyBrands.push_back(brandOf(pool[at]));
            pool.removeAt(at);
        }
        // The last family is cut to the number of products still missing, so the loop stops
        // exactly at target.
        const int members = std::min(int(familyBrands.size()), target - int(m_products.size()));
        // Only families of two or more brands get a group id; a lone product keeps muadil 0.
        const int group = members >= 2 ? ++muadil : 0;
        // The index the first member will take, since writeProduct appends to m_products.
        const int representative = int(m_products.size());
        for (int k = 0; k < members; ++k) {
            ProductSpec spec = base;
            spec.brand = familyBrands[size_t(k)];
            spec.code = uniqueCode(spec.brand);
            // Vehicle families share the make-pattern OEM number across all their brands.
            // Non-vehicle parts get a separate one per member, built from that member's brand
            // prefix.
            if (spec.oem.isEmpty()) spec.oem = u8(kBrands[spec.brand].prefix) + u'-' + fillPattern(u"#####", r);
            spec.muadil = group;
            // 66% of members get pictures, and 6% of those get two.
            spec.pictures = r.chance(0.66) ? (r.chance(0.06) ? 2 : 1) : 0;
            spec.pictureIndex = sc.shape + 6 * r.range(0, 2);
            if (forced < kScenarioCount) spec.forcedScenario = forced++;
            writeProduct(st, spec, r);
        }
        // Vehicle families are listed under slot make * 10 + first model index, with their sub
        // category and first member. That slot arithmetic needs every model index to stay below
        // 10.
        if (base.make >= 0 && members > 0)
            byVehicle[size_t(base.make) * 10 + size_t(base.modelIndexes.front())].push_back({sub, representative});
    }

    // Complement groups: parts of one vehicle from different sub categories, sold together.
    Stmt grup(m_db, "INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) VALUES (?,?)");
    Stmt uye(m_db, "INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) VALUES (?,?)");
    int groupId = 0;
    // At most max(3, target / 40) groups, for example 100 groups for 4000 products.
    const int maxGroups = std::max(3, target / 40);
    for (size_t v = 0; v < byVehicle.size() && groupId < maxGroups; ++v) {
        const auto& parts = byVehicle[v];
        if (parts.size() < 2) continue;
        // last holds only while no group exists yet and no later slot has two parts. The final
        // qualifying slot is then always used, so at least one group exists whenever any slot
        // qualifies.
        const bool last = groupId == 0 && std::none_of(byVehicle.begin() + qsizetype(v) + 1, byVehicle.end(),
                                                       [](const auto& other) { return other.size() >= 2; });
        // Other qualifying slots are taken 60% of the time.
        if (!last && !r.chance(0.6)) continue;
        std::vector<int> chosen;
        std::vector<int> subs;
        for (const auto& [sub, product] : parts) {
            // Takes up to four members, one per sub category: the first product listed for each.
            if (std::find(subs.begin(), subs.end(), sub) != subs.end()) continue;
            subs.push_back(sub);
            chosen.push_back(product);
            if (chosen.size() == 4) break;
        }
        if (chosen.size() < 2 && !last) continue;
        // Reached only for the forced last slot. When it has a single sub category, its second
        // entry is added so the group still has two members.
        if (chosen.size() < 2) chosen.push_back(parts[1].second);
        // Make and model come back from the slot number: slot 23 is make 2, model 3.
        const int make = int(v / 10);
        // A group whose first chosen sub category code starts with "01" gets the FREN SETİ suffix;
        // any other gets BAKIM SETİ.
        const bool brakes = std::string(kSubCategories[subs.front()].code).rfind("01", 0) == 0;
        const QString name = m_makeNames[size_t(make)] + u' ' + m_makeModels[size_t(make)][qsizetype(v % 10)]
                             + (brakes ? QStringLiteral(" FREN SETİ") : QStringLiteral(" BAKIM SETİ"));
        grup.insert(++groupId, name);
        for (int p : chosen) uye.insert(groupId, m_products[size_t(p)].code);
    }
}

// Turns a spec into a Product with prices, pack sizes and warehouse stock. It writes the stock row
// and the vehicle, OEM, picture, campaign, price-change and info rows, then appends the product to
// m_products. Products with a list price above zero are also listed in m_sellable.
void Generator::writeProduct(ProductStatements& st, ProductSpec& spec, Rng& r) {
    const SubCategoryDef& sc = kSubCategories[spec.sub];
    const BrandDef& brand = kBrands[spec.brand];
    Product p;
    p.code = spec.code;
    p.brand = spec.brand;
    p.sub = spec.sub;
    // List price is the base price times the brand's price factor, varied by up to 8% either way
    // and rounded with round2; zero-price specs skip this and get 0. Purchase price is 42-68% of
    // list.
    p.listPrice = spec.zeroPrice ? 0.0 : round2(spec.basePrice * brand.priceFactor * r.between(0.92, 1.08));
    p.purchasePrice = round2(p.listPrice * r.between(0.42, 0.68));
    const SubCategoryLists& lists = m_subLists[size_t(spec.sub)];
    p.minOrder = r.pick(lists.minOrders);
    // The pack is never below the minimum order.
    p.pack = std::max(p.minOrder, r.pick(lists.packs));

    // Stock status scenario of each warehouse, and the product flags some scenarios need.
    int scenario = spec.forcedScenario >= 0 ? spec.forcedScenario : r.weighted({56, 10, 3, 8, 5, 4, 3, 11});
    // The zero-price case always ends as sArayiniz, overriding any forced scenario.
    if (spec.zeroPrice) scenario = sArayiniz;
    // fabrika is set for the factory scenario, and 5% of the time for the four scenarios up to
    // sYolda.
    p.fabrika = scenario == sFabrika || (scenario <= sYolda && r.chance(0.05));
    p.siparisIle = scenario == sSiparisIle;
    p.arayiniz = scenario == sArayiniz;
    const int fabrikaStok = p.fabrika ? r.range(5, 400) : 0;
    for (int w = 0; w < kWarehouseCount; ++w) {
        Depot& d = p.depots[size_t(w)];
        // Only the main warehouse takes the product scenario. Other warehouses draw with zero
        // weight for sFabrika, sSiparisIle and sArayiniz, since those are product-wide flags, and
        // weight 23 for sYok.
        const int s = w == 0 ? scenario : r.weighted({52, 12, 3, 10, 0, 0, 0, 23});
        // The critical level is 2 to 5 minimum orders, never below 2.
        d.kritik = double(std::max(2, p.minOrder * r.range(2, 5)));
        switch (s) {
        // An sVar balance lies above the critical level by whole minimum orders: kritik 12,
        // minOrder 4 and a draw of 10 give 52. sKritik gives 1 to kritik, sMalKabul and sYolda set
        // only their incoming amount, and the other scenarios set no quantity.
        case sVar: d.bakiye = d.kritik + double(r.range(1, w == 0 ? 240 : 80) * p.minOrder); break;
        case sKritik: d.bakiye = double(r.range(1, int(d.kritik))); break;
        case sMalKabul: d.malkabul = double(r.range(5, 60)); break;
        case sYolda: d.yolda = double(r.range(10, 120)); break;
        default: break;
        }
    }

    // Campaign, currency, price history, flags.
    double campaignPrice = 0;
    if (!spec.zeroPrice && r.chance(0.06)) {
        // Type 1 is a net price of 72-88% of list. Type 2 is a percentage of 5, 10, 15 or 20, so
        // list 200 at 15% gives 170. NET_FIYAT is filled only for type 1.
        const int type = r.chance(0.5) ? 1 : 2;
        if (type == 1) {
            campaignPrice = round2(p.listPrice * r.between(0.72, 0.88));
        } else {
            p.campaignPercent = double(5 * r.range(1, 4));
            campaignPrice = round2(p.listPrice * (1 - p.campaignPercent / 100));
        }
        // Campaigns began 1 to 20 days ago and end 5 to 40 days ahead. The end passes 86399
        // seconds, one short of a whole day.
        const QDate from = m_today.addDays(-r.range(1, 20));
        const QDate until = m_today.addDays(r.range(5, 40));
        st.kampanya.insert(p.code, type, p.campaignPercent, type == 1 ? campaignPrice : 0.0,
                           type == 1 ? "NET FİYAT KAMPANYASI" : "YÜZDE KAMPANYASI", day(from), day(until, 86399));
    }
    int currency = 0;
    double currencyPrice = 0;
    if (r.chance(0.07)) {
        // 7% of products carry a currency price, code 2 in 70% of those and code 1 otherwise, each
        // derived by dividing the list price by its own fixed rate.
        currency = r.chance(0.7) ? 2 : 1;
        currencyPrice = round2(p.listPrice / (currency == 2 ? 49.9473 : 42.8512));
    }
    const bool isNew = r.chance(0.04);
    // New products were created within the last 30 days, all others 200 to 2000 days ago.
    const QDate created = isNew ? m_today.addDays(-r.range(0, 30)) : m_today.addDays(-r.range(200, 2000));
    QDate priceDate = created;
    // Price history: 6% get a recent rise from 88-97% of list, otherwise 10% get an older one from
    // 85-95%. The new price is always the list price, and FIAT_TARIHI moves to the change date.
    // Zero-price products never get either.
    if (!spec.zeroPrice && r.chance(0.06)) {
        priceDate = m_today.addDays(-r.range(0, 30));
        st.fiyat.insert(p.code, day(priceDate, 9 * 3600), round2(p.listPrice * r.between(0.88, 0.97)), p.listPrice);
    } else if (!spec.zeroPrice && r.chance(0.1)) {
        priceDate = m_today.addDays(-r.range(60, 400));
        st.fiyat.insert(p.code, day(priceDate, 9 * 3600), round2(p.listPrice * r.between(0.85, 0.95)), p.listPrice);
    }
    const int kisit = r.chance(0.3) ? (r.chance(0.5) ? 5 : 10) : 0;
    const bool warn = r.chance(0.01);
    const int colour = r.chance(0.03) ? r.range(1, 3) : 0;
    const double points = r.chance(0.1) ? double(r.range(1, 20)) : 0.0;
    const QString previous = r.chance(0.03) ? QString(u8(brand.prefix) + u'.' + fillPattern(u8(brand.pattern), r)) : QString();
    // Shelf location: aisle A to H, rack 1 to 40, level 1 to 8.
    const QChar aisle(u'A' + r.range(0, 7));
    const int rack = r.range(1, 40);
    const QString shelf = QString(aisle) + u'-' + twoDigits(rack) + u'-' + twoDigits(r.range(1, 8));
    QString modelsText;
    // Only vehicle parts have model indexes, so make is never -1 inside this loop.
    for (size_t k = 0; k < spec.modelIndexes.size(); ++k) {
        if (k) modelsText += QStringLiteral(" / ");
        modelsText += m_makeModels[size_t(spec.make)][spec.modelIndexes[k]];
    }
    QString extraOem;
    // 20% of vehicle parts get a second OEM number from a random make's pattern, not necessarily
    // their own make.
    if (spec.make >= 0 && r.chance(0.2)) extraOem = fillPattern(u8(kMakes[r.range(0, kMakeCount - 1)].oemPattern), r);
    const QString& brandName = m_brandNames[size_t(spec.brand)];
    // Code and OEM numbers go into ARAMA_METNI in both plainUpper and stripped forms, followed by
    // name and brand.
    QString search = plainUpper(spec.code) + u' ' + stripped(spec.code) + u' ' + plainUpper(spec.oem) + u' ' + stripped(spec.oem);
    if (!extraOem.isEmpty()) search += u' ' + plainUpper(extraOem) + u' ' + stripped(extraOem);
    search += u' ' + plainUpper(spec.name) + u' ' + plainUpper(brandName);
    const QString supplierNote =
        p.fabrika ? QStringLiteral("Tedarikçi deposunda %1 adet mevcut, tahmini teslim 2-3 iş günü.").arg(fabrikaStok) : QString();
    const QString warning =
        warn ? QStringLiteral("Bu ürün yalnızca orijinal montaj seti ile kullanılmalıdır. Devam etmek istiyor musunuz?") : QString();

    // Values follow the column list of ProductStatements::stok one for one. SATIS_FIAT2 holds the
    // campaign price or 0, SATIS_FIAT3 is list plus 10% and ALIS_FIAT2 is purchase plus 4%.
    // ASGARI_STOK and AZAMI_STOK are the main warehouse's critical level and ten times it.
    st.stok.insert(p.code, spec.name, spec.oem, brandName, brandName, lists.mainCode, sc.code,
                   Nullable{stripped(spec.position)}, Null{}, Null{},
                   spec.make >= 0 ? m_makeNames[size_t(spec.make)] : QString(), sc.unit, "KOLİ", p.minOrder, p.pack,
                   p.listPrice, campaignPrice, round2(p.listPrice * 1.1), p.purchasePrice, round2(p.purchasePrice * 1.04),
                   p.kdv, currency, currencyPrice, spec.muadil, Nullable{previous},
                   p.depots[0].kritik, p.depots[0].kritik * 10, isNew ? 1 : 0, p.siparisIle ? 1 : 0, p.arayiniz ? 1 : 0,
                   double(fabrikaStok), Nullable{supplierNote}, kisit, Nullable{warning},
                   colour, points, points * 0.5, modelsText, spec.engine, Null{}, shelf,
                   day(priceDate, 9 * 3600), day(created, 10 * 3600), search);

    for (int m : spec.modelIndexes) st.arac.insert(p.code, m_makeNames[size_t(spec.make)], m_makeModels[size_t(spec.make)][m]);
    st.oem.insert(p.code, spec.oem);
    // If the extra number equals the main one, INSERT OR IGNORE drops it.
    if (!extraOem.isEmpty()) st.oem.insert(p.code, extraOem);

    const Pictures& pics = pictures();
    const QString fileBase = stripped(p.code);
    for (int k = 0; k < spec.pictures; ++k) {
        // Pictures step through the main pool 7 files apart, so pictureIndex 16 with two pictures
        // uses 16 and 23, each modulo kPartPictures. DOSYA_ID is file + 1, matching products().
        int file = (spec.pictureIndex + k * 7) % kPartPictures;
        QString extension = pics.parts[size_t(file)].extension;
        // The jpeg-name product keeps its pool file but names it with a .jpeg extension. A
        // three-picture product uses the PNG and BMP entries for its second and third pictures.
        if (spec.jpegName) {
            extension = QStringLiteral("jpeg");
        } else if (spec.pictures == 3 && k == 1) {
            file = pics.pngIndex;
            extension = QStringLiteral("png");
        } else if (spec.pictures == 3 && k == 2) {
            file = pics.bmpIndex;
            extension = QStringLiteral("bmp");
        }
        // File name is the stripped code, an underscore, the 1-based position and the extension.
        st.resim.insert(p.code, k + 1, QString(fileBase + u'_' + QString::number(k + 1) + u'.' + extension), file + 1);
    }
    if (r.chance(0.08)) {
        static const char* const infos[] = {
            "Montaj sırasında yeni bağlantı cıvataları kullanılmalıdır.",
            "Ürün orijinal ekipman kalitesindedir; 2 yıl garantilidir.",
            "Takma işleminden sonra sistemin havası alınmalıdır.",
            "Araç şasi numarası ile uyumluluğu kontrol ediniz.",
            "Sensörlü ve sensörsüz modellere uygundur.",
        };
        st.bilgi.insert(p.code, infos[r.range(0, 4)]);
    }
    // The index is taken before push_back, so it equals the product's position in m_products.
    if (p.listPrice > 0) m_sellable.push_back(int(m_products.size()));
    m_products.push_back(std::move(p));
}

} // namespace companydb::detail
