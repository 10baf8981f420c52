// The catalogue's reference tables: brands, main and sub categories, positions, vehicle
// makes and models, price conditions with their discounts per brand; and the name lists
// the other parts draw people from.

#include "companydb/generator/ortak.h"

#include <array>
#include <utility>

namespace companydb::detail {

namespace {

struct MainCategoryDef {
    const char* code;
    const char* name;
};
// Main category codes match the first two characters of sub category codes, which is how mainCode
// and ANA_KOD are derived below.
const MainCategoryDef kMainCategories[] = {
    {"01", "FREN SİSTEMİ"},        {"02", "FİLTRELER"},
    {"03", "MOTOR PARÇALARI"},     {"04", "SÜSPANSİYON VE DİREKSİYON"},
    {"05", "ELEKTRİK VE ATEŞLEME"}, {"06", "DEBRİYAJ VE ŞANZIMAN"},
    {"07", "SOĞUTMA VE KLİMA"},    {"08", "MADENİ YAĞLAR VE KİMYASALLAR"},
    {"09", "AYDINLATMA VE KAPORTA"}, {"10", "EGZOZ SİSTEMİ"},
};

const char* const kFirstNames =
    "AHMET|MEHMET|MUSTAFA|ALİ|HÜSEYİN|HASAN|İBRAHİM|İSMAİL|OSMAN|YUSUF|MURAT|ÖMER|RAMAZAN|HALİL|SÜLEYMAN|"
    "ABDULLAH|MAHMUT|RECEP|SALİH|FATİH|KEMAL|CENGİZ|ERDAL|SERKAN|ŞÜKRÜ|GÖKHAN|ÖZCAN|ÜMİT|AYŞE|FATMA|EMİNE|"
    "HATİCE|ZEYNEP|ELİF|ŞERİFE|ÇAĞLAR|TUĞBA|GÜLŞEN";
const char* const kSurnames =
    "YILMAZ|KAYA|DEMİR|ÇELİK|ŞAHİN|YILDIZ|YILDIRIM|ÖZTÜRK|AYDIN|ÖZDEMİR|ARSLAN|DOĞAN|KILIÇ|ASLAN|ÇETİN|KARA|"
    "KOÇ|KURT|ÖZKAN|ŞİMŞEK|POLAT|KORKMAZ|GÜNEŞ|ERDOĞAN|AKIN|TEKİN|UÇAR|TÜRKMEN|GÜLER|BULUT|AYDOĞAN|ÇAKIR";

} // namespace

// Fills the generator's in-memory lists from the constant tables and writes the brand, category,
// position and vehicle tables and the price conditions. products() and writeProduct index
// m_subLists, m_brandStrings, m_brandNames, m_makeNames and m_makeModels, so this must run first.
void Generator::catalogueReference() {
    m_firstNames = u8list(kFirstNames);
    m_surnames = u8list(kSurnames);
    for (const auto& sc : kSubCategories) {
        SubCategoryLists l;
        l.positions = u8list(sc.positions);
        l.brands = u8list(sc.brands);
        l.variants = u8list(sc.variants);
        // minOrders and packs are '|'-separated integers; any piece that is not a number becomes 0
        // through toInt.
        for (const QString& v : QString::fromLatin1(sc.minOrders).split(u'|')) l.minOrders.push_back(v.toInt());
        for (const QString& v : QString::fromLatin1(sc.packs).split(u'|')) l.packs.push_back(v.toInt());
        // "08.02" gives main code "08".
        l.mainCode = QString::fromLatin1(sc.code).left(2);
        m_subLists.push_back(std::move(l));
    }
    for (const auto& m : kMakes) m_makeLists.push_back({u8list(m.engines), u8(m.oemPattern)});
    for (const auto& b : kBrands) m_brandStrings.push_back({u8(b.prefix), u8(b.pattern)});
    Stmt marka(m_db, "INSERT INTO TB_MARKA (MARKA, ACIKLAMA, ULKE, KISAKOD) VALUES (?,?,?,?)");
    for (const auto& b : kBrands) {
        m_brandNames.push_back(u8(b.name));
        // The brand name fills both MARKA and ACIKLAMA.
        marka.insert(b.name, b.name, b.country, b.prefix);
    }
    Stmt ana(m_db, "INSERT INTO TB_ANAKATEGORI (KOD, ACIKLAMA, SIRA) VALUES (?,?,?)");
    int order = 0;
    // SIRA counts from 1 in table order, and the counter is reset before each table.
    for (const auto& m : kMainCategories) ana.insert(m.code, m.name, ++order);
    Stmt alt(m_db, "INSERT INTO TB_ALTKATEGORI (KOD, ANA_KOD, ACIKLAMA, SIRA) VALUES (?,?,?,?)");
    order = 0;
    for (const auto& s : kSubCategories) alt.insert(s.code, QString::fromLatin1(s.code).left(2), s.name, ++order);
    Stmt alt2(m_db, "INSERT INTO TB_ALTKATEGORI2 (KOD, ACIKLAMA) VALUES (?,?)");
    for (const char* p : {"ÖN", "ARKA", "SAĞ", "SOL", "ÖN SAĞ", "ÖN SOL", "ARKA SAĞ", "ARKA SOL", "İÇ", "DIŞ", "ORTA"})
        alt2.insert(stripped(u8(p)), p);

    Stmt aracMarka(m_db, "INSERT INTO TB_ARACMARKA (ARAC_MARKA, SIRA) VALUES (?,?)");
    Stmt aracModel(m_db, "INSERT INTO TB_ARACMODEL (ARAC_MARKA, ARAC_MODEL) VALUES (?,?)");
    order = 0;
    for (const auto& m : kMakes) {
        m_makeNames.push_back(u8(m.name));
        m_makeModels.push_back(u8list(m.models));
        aracMarka.insert(m.name, ++order);
        for (const QString& model : m_makeModels.back()) aracModel.insert(m.name, model);
    }

    // Price conditions and their per-brand line discounts.
    Rng r = rng(2);
    Stmt kosul(m_db, "INSERT INTO TB_KOSUL (KOSUL_KODU, ACIKLAMA, GENEL_ISK1, GENEL_ISK2, GENEL_ISK3, VADE_GUN) VALUES (?,?,?,?,?,?)");
    Stmt detay(m_db, "INSERT INTO TB_KOSULDETAY (KOSUL_KODU, MARKA, ISK4, ISK5, ISK7) VALUES (?,?,?,?,?)");
    for (const auto& c : kConditions) {
        kosul.insert(c.code, c.name, c.g1, c.g2, c.g3, c.days);
        std::array<std::array<double, 3>, kBrandCount> perBrand{};
        for (int b = 0; b < kBrandCount; ++b) {
            // A brand gets a discount row for a condition 45% of the time. ISK4 is 2 to 10, ISK5
            // is 1 to 5 in 40% of rows and 0 otherwise, and ISK7 is 2 in 15% of rows and 0
            // otherwise.
            if (!r.chance(0.45)) continue;
            perBrand[size_t(b)] = {double(r.range(2, 10)), r.chance(0.4) ? double(r.range(1, 5)) : 0.0,
                                   r.chance(0.15) ? 2.0 : 0.0};
            detay.insert(c.code, kBrands[b].name, perBrand[size_t(b)][0], perBrand[size_t(b)][1], perBrand[size_t(b)][2]);
        }
        // Brands without a row keep all three discounts at zero. m_conditionBrand follows the
        // order of kConditions and is indexed by brand.
        m_conditionBrand.push_back(perBrand);
    }
}

} // namespace companydb::detail
