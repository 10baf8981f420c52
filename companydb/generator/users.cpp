// Salesmen, sales support, customer accounts and their terminals.

#include "companydb/generator/ortak.h"

#include <QCryptographicHash>
#include <QStringEncoder>

#include <algorithm>
#include <utility>

namespace companydb::detail {

namespace {

// Plain Latin lower case for addresses: "Ömer Güneş" -> "omer.gunes".
QString asciiLower(QStringView s) {
    QString out = plainUpper(s).toLower();
    out.replace(u' ', u'.');
    return out;
}

// MD5 of the password's Windows-1254 bytes, 32 upper-case hexadecimal digits.
QString passwordDigest(QStringView password) {
    // When the windows-1254 encoder is unavailable, the digest falls back to the password's
    // Latin-1 bytes, so the hash then depends on which encoder the runtime provides.
    QStringEncoder encoder("windows-1254");
    const QByteArray bytes = encoder.isValid() ? QByteArray(encoder(password)) : password.toLatin1();
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// One city the generator can place accounts in: area codes and districts are pipe-separated lists,
// weight sets how often the city is drawn, and warehouse becomes the account's branch.
struct CityDef {
    const char* name;
    const char* areaCodes;
    const char* districts;
    const char* region;
    int weight;
    int warehouse; // 0 İstanbul, 1 Ankara, 2 İzmir
};
const CityDef kCities[] = {
    {"İSTANBUL", "0212|0216", "ÜMRANİYE|KADIKÖY|BAĞCILAR|BAŞAKŞEHİR|ESENYURT|KARTAL|PENDİK|BAYRAMPAŞA|ŞİŞLİ|MALTEPE", "MARMARA", 30, 0},
    {"ANKARA", "0312", "YENİMAHALLE|ÇANKAYA|KEÇİÖREN|ETİMESGUT|ALTINDAĞ|SİNCAN", "İÇ ANADOLU", 12, 1},
    {"İZMİR", "0232", "BORNOVA|KARŞIYAKA|BUCA|KONAK|ÇİĞLİ|BAYRAKLI", "EGE", 10, 2},
    {"BURSA", "0224", "NİLÜFER|OSMANGAZİ|YILDIRIM|İNEGÖL", "MARMARA", 7, 0},
    {"KONYA", "0332", "SELÇUKLU|KARATAY|MERAM", "İÇ ANADOLU", 5, 1},
    {"KOCAELİ", "0262", "İZMİT|GEBZE|KÖRFEZ", "MARMARA", 5, 0},
    {"ANTALYA", "0242", "MURATPAŞA|KEPEZ|KONYAALTI|ALANYA", "AKDENİZ", 5, 2},
    {"ADANA", "0322", "SEYHAN|YÜREĞİR|ÇUKUROVA", "AKDENİZ", 4, 1},
    {"GAZİANTEP", "0342", "ŞAHİNBEY|ŞEHİTKAMİL", "GÜNEYDOĞU ANADOLU", 3, 1},
    {"KAYSERİ", "0352", "MELİKGAZİ|KOCASİNAN", "İÇ ANADOLU", 3, 1},
    {"ESKİŞEHİR", "0222", "ODUNPAZARI|TEPEBAŞI", "İÇ ANADOLU", 2, 1},
    {"SAMSUN", "0362", "İLKADIM|ATAKUM", "KARADENİZ", 2, 1},
    {"TRABZON", "0462", "ORTAHİSAR|AKÇAABAT", "KARADENİZ", 2, 1},
    {"DİYARBAKIR", "0412", "BAĞLAR|KAYAPINAR", "GÜNEYDOĞU ANADOLU", 2, 1},
    {"ERZURUM", "0442", "YAKUTİYE|PALANDÖKEN", "DOĞU ANADOLU", 1, 1},
    {"DENİZLİ", "0258", "PAMUKKALE|MERKEZEFENDİ", "EGE", 2, 2},
    {"SAKARYA", "0264", "ADAPAZARI|SERDİVAN", "MARMARA", 2, 0},
    {"MERSİN", "0324", "YENİŞEHİR|MEZİTLİ|TARSUS", "AKDENİZ", 2, 2},
};
// Element count of kCities, which bounds the weighted city walk and the region cycle for salesmen.
constexpr int kCityCount = int(sizeof kCities / sizeof kCities[0]);

// Pipe-separated word lists read through u8list and used to build trade names and street
// addresses.
const char* const kTradeWords =
    "YILDIZ|ÖNDER|GÜVEN|ÇAĞRI|ATLAS|KARTAL|ŞİMŞEK|DOĞUŞ|EGE|ANADOLU|MARMARA|AKDENİZ|BAŞKENT|TOROS|ERCİYES|"
    "KARDELEN|UĞUR|ÖZGÜR|İLKE|SEÇKİN|TEKNİK|DİNAMİK|ASIL|BEREKET";
const char* const kStreets =
    "ATATÜRK|CUMHURİYET|İSTİKLAL|SANAYİ|GAZİ|FATİH|MİMAR SİNAN|YAVUZ SELİM|BARBAROS|KÖPRÜLÜ|İNÖNÜ|MEVLANA|"
    "HÜRRİYET|ZAFER|ÇAMLIK|GÜLTEPE";

} // namespace

void Generator::users() {
    Rng r = rng(4);
    // The digests are computed once, before any row is written, and every row of the same user
    // type shares its digest.
    const QString customerDigest = passwordDigest(kDemoCustomerPassword);
    const QString salesmanDigest = passwordDigest(kDemoSalesmanPassword);
    const QString supportDigest = passwordDigest(kDemoSupportPassword);

    Stmt pls(m_db,
             "INSERT INTO tb_plasiyer (PLASIYER_GIRIS_KODU, PLASIYER_KODU, PLASIYER_ACIKLAMA, SIFRE, KULLANICITIPI,"
             " AKTIF, NETSISADI, NETSISFIFRE, PLSKISIT, ISK_ISACTIVE, ISKKISIT_ISACTIVE, SIPARIS_MESSAGE, POS_MESSAGE,"
             " ISOZELFIYAT, IADEYETKI, CEPTEL, EMAIL, BOLGE, SATIS_PRIM_ORANI, TAHSILAT_PRIM_ORANI)"
             " VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?)");
    Stmt kayit(m_db, "INSERT INTO TB_PLSKAYIT (KOD, ACIKLAMA, CEPTEL, EMAIL) VALUES (?,?,?,?)");
    // A size of zero or less still yields one salesman, and any size above 89 is cut to 89.
    const int salesmen = std::clamp(m_size.salesmen, 1, 89);
    for (int i = 1; i <= salesmen; ++i) {
        const QString code = QStringLiteral("P") + twoDigits(i);
        const QString name = i == 1 ? QStringLiteral("Ahmet Yılmaz") : personName(r);
        const QString phone = mobile(r);
        const QString mail = asciiLower(name) + QStringLiteral("@merivan.com.tr");
        // SQL fragment that limits the salesman to his own code, e.g. i = 7 gives "AND
        // PLASIYER_KODU='P07'" if twoDigits pads to two digits.
        const QString restriction = QStringLiteral("AND PLASIYER_KODU='") + code + u'\'';
        // Only i = 1, 4, 7, … get the flag i % 3 == 1 and only i = 4, 8, … get i % 4 == 0; the
        // region cycles through kCities by (i - 1) % kCityCount, so salesman 19 takes İstanbul's
        // region again.
        pls.insert(code, code, name, salesmanDigest, 1, "E", kDemoNetsisUser, kDemoNetsisPassword, restriction,
                   1, i % 3 == 1 ? 1 : 0, 0, 0, i % 4 == 0 ? 1 : 0, "PLASIYER", phone, mail,
                   u8(kCities[(i - 1) % kCityCount].region), 1.5, 0.5);
        kayit.insert(code, name, phone, mail);
        // m_salesmen gets only these looped codes, so the three fixed users below are never
        // assigned to accounts.
        m_salesmen.push_back(code);
    }
    // Three fixed users follow: a support user of type 2 with an empty salesman code, a passive
    // salesman with AKTIF "H" and a NULL restriction, and one with an empty salesman code.
    pls.insert(kDemoSupportCode, "", "Selin Aydoğan", supportDigest, 2, "E", kDemoNetsisUser, kDemoNetsisPassword, "",
               1, 0, 1, 1, 1, "ADMIN", "0532 000 00 01", "selin.aydogan@merivan.com.tr", "MERKEZ", 0.0, 0.0);
    pls.insert(kPassiveSalesmanCode, kPassiveSalesmanCode, "Murat Öztürk", salesmanDigest, 1, "H", kDemoNetsisUser,
               kDemoNetsisPassword, Null{}, 0, 0, 0, 0, 0, "PLASIYER", "0532 000 00 90", "murat.ozturk@merivan.com.tr",
               "MARMARA", 1.0, 0.5);
    pls.insert(kIncompleteSalesmanCode, "", "Ece Çelik", salesmanDigest, 1, "E", kDemoNetsisUser, kDemoNetsisPassword,
               Null{}, 0, 0, 0, 0, 0, "PLASIYER", "0532 000 00 91", "ece.celik@merivan.com.tr", "EGE", 1.0, 0.5);

    // Accounts: 120.<group>.<number>, the first seven with fixed roles.
    Stmt cari(m_db,
              "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, ADRES1, IL, ILCE, TEL1, TEL2, EMAIL, VERGI_DAIRESI,"
              " VERGI_NO, PLASIYER_KODU, KOSUL_KODU, GRUBU, KOD_ACIKLAMA, AYNICARI, CARI_DURUMU, AKTIF, IS_KARGOLIMIT,"
              " CARICARPAN, VADE_GUN, RISK_LIMITI, ONODEME, EFATURA, IADEYETKI, KULL2S, KULL3S, KULL4S, KULL6S,"
              " KULL8S, KULL8N, KAYIT_TARIHI, SIFRE1, SIFRE2)"
              " VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?)");
    Stmt terminal(m_db,
                  "INSERT INTO TB_CARITERMINAL (CARI_KOD, TERMINALNO, ACIKLAMA, AKTIF, SIPARIS_GECME, POS_KULLANIM,"
                  " MIKTAR_GOSTERME) VALUES (?,?,?,?,?,?,?)");
    const QStringList words = u8list(kTradeWords);
    const QStringList streets = u8list(kStreets);
    const char* const groups[] = {"BAYİ", "SERVİS", "MAĞAZA", "FİLO"};
    const char* const notes[] = {"Ödemeleri düzenli", "Çek ile çalışır", "Sevkiyat öğleden sonra", "Yeni müşteri",
                                 "Risk limiti takip edilecek"};
    // Weight totals feed the walks below: the kCities weights add up to 99.
    int cityWeights = 0;
    for (const auto& c : kCities) cityWeights += c.weight;
    int conditionWeights = 0;
    for (const auto& c : kConditions) conditionWeights += c.weight;
    // At least eight accounts are generated because indices 0 to 7 carry fixed roles further down.
    const int count = std::max(8, m_size.accounts);
    int ownerGroups = 1;
    for (int k = 0; k < count; ++k) {
        Account a;
        // Five hundred accounts per group: k = 523 gives group 523 / 500 + 1 = 2 and number 523 %
        // 500 + 1 = 24.
        a.code = QStringLiteral("120.") + twoDigits(k / 500 + 1) + u'.' + digits(k % 500 + 1, 3);
        int city = 0;
        // Account 0 keeps city 0 (İstanbul) and account 1 is forced to Ankara; all others take a
        // weighted draw.
        if (k == 1) {
            city = 1; // Ankara
        } else if (k != 0) {
            // Subtracts each weight until pick falls inside one: pick 45 minus İstanbul's 30
            // leaves 15, minus Ankara's 12 leaves 3, and 3 < 10 stops at İzmir.
            for (int pick = r.range(0, cityWeights - 1); city < kCityCount; ++city) {
                if (pick < kCities[city].weight) break;
                pick -= kCities[city].weight;
            }
        }
        const CityDef& cd = kCities[city];
        a.city = u8(cd.name);
        a.district = k == 0 ? QStringLiteral("ÜMRANİYE") : r.pick(u8list(cd.districts));
        a.region = u8(cd.region);
        a.branch = cd.warehouse;
        const QString area = r.pick(u8list(cd.areaCodes));
        a.phone = area + u' ' + fillPattern(u"### ## ##", r);
        const QString surname = r.pick(m_surnames);
        // Accounts 0 and 1 take case -1, a fixed head office and its Ankara branch; the rest draw
        // one of eight name patterns.
        switch (k == 0 || k == 1 ? -1 : r.range(0, 7)) {
        case -1: a.name = k == 0 ? QStringLiteral("YILDIZ OTOMOTİV YEDEK PARÇA SAN. VE TİC. LTD. ŞTİ.")
                                 : QStringLiteral("YILDIZ OTOMOTİV YEDEK PARÇA - ANKARA ŞUBESİ"); break;
        case 0: a.name = surname + QStringLiteral(" OTOMOTİV YEDEK PARÇA SAN. VE TİC. LTD. ŞTİ."); break;
        case 1: a.name = r.pick(m_firstNames) + u' ' + surname + QStringLiteral(" OTO YEDEK PARÇA"); break;
        case 2: a.name = r.pick(words) + QStringLiteral(" OTO SERVİS"); break;
        case 3: a.name = surname + QStringLiteral(" KARDEŞLER OTOMOTİV"); break;
        case 4: a.name = r.pick(words) + QStringLiteral(" MOTORLU ARAÇLAR A.Ş."); break;
        case 5: a.name = r.pick(m_firstNames) + u' ' + surname + QStringLiteral(" OTO ELEKTRİK"); break;
        case 6: a.name = r.pick(words) + QStringLiteral(" BALATA VE FREN SİSTEMLERİ"); break;
        default: a.name = surname + QStringLiteral(" OTO SANAYİ TİC. LTD. ŞTİ."); break;
        }
        // Account 3 gets no salesman; others cycle through m_salesmen, e.g. with 5 salesmen k = 7
        // takes index 2.
        a.salesman = k == 3 ? QString() : m_salesmen[size_t(k % salesmen)];
        // When the 8% chance hits, no condition is drawn and a.condition keeps the Account
        // default, which the >= 0 tests below map to 30 days and an empty KOSUL_KODU.
        if (k == 0 || k == 1) {
            a.condition = 0;
        } else if (!r.chance(0.08)) {
            int c = 0;
            for (int pick = r.range(0, conditionWeights - 1); c < kConditionCount; ++c) {
                if (pick < kConditions[c].weight) break;
                pick -= kConditions[c].weight;
            }
            a.condition = c;
        }
        a.days = a.condition >= 0 ? kConditions[a.condition].days : 30;
        a.activity = k == 0 ? 2.0 : r.between(0.3, 1.8);
        a.payRatio = k == 0 ? 0.82 : r.between(0.6, 1.0);
        a.efatura = k == 0 || r.chance(0.5);
        a.points = k == 0 || r.chance(0.05);
        QString owner;
        // Accounts 0 and 1 share owner group G0001; ownerGroups starts at 1, so random groups
        // begin at G0002 and each is a new number, given only to accounts after index 7 that are
        // not the last.
        if (k == 0 || k == 1) owner = QStringLiteral("G0001");
        else if (k > 7 && k + 1 < count && r.chance(0.02)) owner = QStringLiteral("G") + digits(++ownerGroups, 4);
        QString status;
        // Account 4 always gets status "B", account 5 "C", and after index 7 about 2% get "B".
        if (k == 4) status = QStringLiteral("B");
        else if (k == 5) status = QStringLiteral("C");
        else if (k > 7 && r.chance(0.02)) status = QStringLiteral("B");
        // Account 0 always has a second terminal; from index 8 on about 10% do, and only these get
        // SIFRE2 below.
        const bool secondTerminal = k == 0 || (k > 7 && r.chance(0.1));
        const QString neighbourhood = r.pick(streets);
        const QString street = r.pick(streets);
        const QString address = neighbourhood + QStringLiteral(" MAH. ") + street + QStringLiteral(" CAD. NO:")
                                + QString::number(r.range(1, 240));
        const QString taxNumber = fillPattern(u"##########", r);
        // The draws for address, tax number, group, cargo limit, risk, OPS and SCL codes, note,
        // rating and registration date run for every account, fixed roles included, even where the
        // value is then overridden.
        const char* group = groups[r.range(0, 3)];
        const bool cargoLimit = k == 0 || r.chance(0.4);
        // Risk limit is 50,000 times the drawn integer.
        const double risk = double(50000 * r.range(1, 20));
        const QString ops = QStringLiteral("OPS") + digits(r.range(1, 99), 2);
        const QString scl = QStringLiteral("SCL-") + digits(r.range(1, 999), 3);
        const char* note = notes[r.range(0, 4)];
        // Rating letter is 'A' shifted by the drawn offset.
        const QString rating(QChar(u'A' + r.range(0, 2)));
        const QDate registered = m_today.addDays(-r.range(100, 3000));
        // Mail uses the first word of the name plus k + 1, so accounts whose names start with the
        // same word still get distinct addresses.
        const QString mail = QStringLiteral("info@") + stripped(a.name.section(u' ', 0, 0)).toLower()
                             + QString::number(k + 1) + QStringLiteral(".com.tr");
        // Account 2 is written inactive ("H") and account 6 gets ONODEME 1; the days value fills
        // both VADE_GUN and KULL8N.
        cari.insert(a.code, a.name, address, a.city, a.district, a.phone, Null{}, mail,
                    QString(a.district + QStringLiteral(" V.D.")), taxNumber, a.salesman,
                    a.condition >= 0 ? u8(kConditions[a.condition].code) : QString(), group, a.region,
                    owner, status, k == 2 ? "H" : "E", cargoLimit ? 1 : 0, 1.0, a.days, risk, k == 6 ? 1 : 0,
                    a.efatura ? 1 : 0, "CARI", ops, scl, note, rating,
                    QString(QStringLiteral("VADE ") + QString::number(a.days) + QStringLiteral(" GÜN")), double(a.days),
                    day(registered), customerDigest,
                    secondTerminal ? Nullable{customerDigest} : Nullable{});
        // Every account gets terminal 1 "Merkez"; the second terminal for account 0 has its order
        // and POS flags off and quantity display on, the reverse of other accounts.
        terminal.insert(a.code, 1, "Merkez", "E", 1, 1, 0);
        if (secondTerminal) terminal.insert(a.code, kRestrictedTerminal, "Depo", "E", k == 0 ? 0 : 1, k == 0 ? 0 : 1, k == 0 ? 1 : 0);
        // The account is moved into m_accounts only after its rows are written.
        m_accounts.push_back(std::move(a));
    }
}

} // namespace companydb::detail
