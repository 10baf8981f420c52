/*
 * Holds fixed tables that the generator reads by position or by name. Each table has a count taken
 * from the array's size, so loops follow the table when rows are added or removed. Many fields
 * hold several choices in one string, separated by '|'. This is the same form as kBanks, which
 * settings.cpp splits with u8list and then indexes. The brand names in the sub category rows are
 * spelled exactly as in kBrands. kShippingTypes keeps a prompt row first: settings.cpp writes
 * every row in order, while trade.cpp only draws from index 1 on.
 */
#pragma once
// Reference data of the demo distributor that several parts of the generator read: brands,
// sub categories, vehicle makes, banks, price conditions and shipping types.

namespace companydb::detail {

// One brand row; its name is the text that the brand lists of kSubCategories use to refer to it.
struct BrandDef {
    const char* name;
    // Three capital letters in every row of kBrands.
    const char* prefix;
    // Country name in Turkish capitals.
    const char* country;
    // A format string of literal characters and placeholder characters. It uses the '#'
    // placeholder seen in the fillPattern calls of settings.cpp, and '@' in some rows.
    const char* pattern;
    // A multiplier close to 1; the rows run from 0.7 to 1.3.
    double priceFactor;
};
// No two rows share a name or a prefix, so either one picks out a single brand.
inline constexpr BrandDef kBrands[] = {
    {"BOSCH", "BSH", "ALMANYA", "0 986 ### ###", 1.15},     {"TRW", "TRW", "ALMANYA", "GDB####", 1.05},
    {"FERODO", "FER", "İNGİLTERE", "FDB####", 1.0},          {"TEXTAR", "TXT", "ALMANYA", "2#####01", 1.1},
    {"BREMBO", "BRM", "İTALYA", "09.@###.##", 1.25},         {"ATE", "ATE", "ALMANYA", "13.####-####.2", 1.1},
    {"MANN-FILTER", "MNF", "ALMANYA", "W ###/##", 1.1},      {"MAHLE", "MHL", "ALMANYA", "OC ###", 1.05},
    {"FILTRON", "FLT", "POLONYA", "OP ###/#", 0.85},         {"ELRING", "ELR", "ALMANYA", "###.###", 1.05},
    {"VICTOR REINZ", "VRZ", "ALMANYA", "61-#####-##", 1.05}, {"CORTECO", "CRT", "ALMANYA", "#####@", 0.95},
    {"GATES", "GTS", "BELÇİKA", "K0#####XS", 1.1},           {"CONTITECH", "CNT", "ALMANYA", "CT####K#", 1.05},
    {"DAYCO", "DYC", "İTALYA", "KTB###", 0.95},              {"INA", "INA", "ALMANYA", "530 #### ##", 1.1},
    {"SKF", "SKF", "İSVEÇ", "VKMA #####", 1.15},             {"LEMFÖRDER", "LMF", "ALMANYA", "## ### ##", 1.15},
    {"FEBI BILSTEIN", "FEB", "ALMANYA", "#####", 0.95},      {"SWAG", "SWG", "ALMANYA", "## ## ####", 0.85},
    {"MEYLE", "MYL", "ALMANYA", "###-###-####", 0.9},        {"TOPRAN", "TPR", "ALMANYA", "### ###", 0.8},
    {"SACHS", "SCH", "ALMANYA", "### ###", 1.15},            {"MONROE", "MNR", "BELÇİKA", "G####", 1.05},
    {"KYB", "KYB", "JAPONYA", "33####", 1.05},               {"BILSTEIN", "BLS", "ALMANYA", "##-######", 1.3},
    {"NGK", "NGK", "JAPONYA", "BKR#E-##", 1.0},              {"DENSO", "DNS", "JAPONYA", "DCRS######", 1.1},
    {"VARTA", "VRT", "ALMANYA", "5## ### ###", 1.1},         {"MUTLU", "MTL", "TÜRKİYE", "LB# ##AH", 0.9},
    {"VALEO", "VLO", "FRANSA", "######", 1.05},              {"OSRAM", "OSR", "ALMANYA", "64###", 1.0},
    {"PHILIPS", "PHL", "HOLLANDA", "12###C1", 1.0},          {"BERU", "BRU", "ALMANYA", "ZS ###", 1.0},
    {"DELPHI", "DLP", "İNGİLTERE", "GN#####-##B1", 1.0},     {"LUK", "LUK", "ALMANYA", "6## #### ##", 1.15},
    {"SPIDAN", "SPD", "ALMANYA", "#####", 0.95},             {"NRF", "NRF", "HOLLANDA", "5####", 0.95},
    {"BEHR", "BHR", "ALMANYA", "TX ## ##D", 1.1},            {"WAHLER", "WHL", "ALMANYA", "####.##D", 1.0},
    {"NISSENS", "NSS", "DANİMARKA", "6####", 1.0},           {"SANDEN", "SND", "JAPONYA", "SD7V16-####", 1.1},
    {"MOTUL", "MOT", "FRANSA", "######", 1.2},               {"CASTROL", "CST", "İNGİLTERE", "15####", 1.15},
    {"SHELL", "SHL", "HOLLANDA", "550######", 1.1},          {"PETROL OFİSİ", "POF", "TÜRKİYE", "PO-#####", 0.9},
    {"OPET", "OPT", "TÜRKİYE", "OPT-####", 0.9},             {"HELLA", "HLL", "ALMANYA", "1EJ ### ###-###", 1.15},
    {"BOSAL", "BSL", "BELÇİKA", "###-###", 0.95},            {"WALKER", "WLK", "ABD", "#####", 1.0},
    {"DEPO", "DEP", "TAYVAN", "###-####-##", 0.75},          {"NORMA", "NRM", "ALMANYA", "KLP-##", 1.0},
    {"ÖZEN OTOMOTİV", "OZN", "TÜRKİYE", "OZ-####", 0.7},     {"ŞİMŞEK FREN", "SMS", "TÜRKİYE", "SF ####", 0.7},
};
// Counted with sizeof, so the value follows edits of kBrands without a hand-kept number.
inline constexpr int kBrandCount = int(sizeof kBrands / sizeof kBrands[0]);

// One sub category: name, unit, price range (TL), the positions it comes in, its brands,
// product variants (for parts that fit no particular vehicle), minimum order and package
// quantities, picture shape, selling weight.
struct SubCategoryDef {
    // Two-digit group and two-digit item joined by a dot, such as "04.03"; the rows are listed in
    // ascending code order.
    const char* code;
    const char* name;
    // One of TAKIM, ADET, SET or BİDON in the rows below.
    const char* unit;
    // In every row this is below maxPrice; for 01.01 the range is 450 to 2600.
    double minPrice;
    double maxPrice;
    // Positions separated by '|'; the string is empty for parts that have no position, such as
    // filters.
    const char* positions;
    // Brand names separated by '|', each written exactly as a kBrands name, including Turkish
    // letters.
    const char* brands;
    // Otherwise variant texts separated by '|', such as battery sizes or oil grades with volumes.
    const char* variants; // empty: a part for particular vehicles
    // Whole-number choices separated by '|'; for example, brake discs have "2|1".
    const char* minOrders;
    // Package quantities in the same '|' form; some rows hold a single value, such as "1" for
    // batteries.
    const char* packs;
    // A small code from 0 to 5 in the rows below.
    int shape;
    // A positive weight from 1 to 14 in the rows; brake pads have the highest.
    int weight;
};
// Rows are grouped by the first two digits of the code.
inline constexpr SubCategoryDef kSubCategories[] = {
    {"01.01", "FREN BALATASI", "TAKIM", 450, 2600, "ÖN|ARKA", "BOSCH|TRW|FERODO|TEXTAR|BREMBO|ATE|ŞİMŞEK FREN", "", "1", "1|10", 0, 14},
    {"01.02", "FREN DİSKİ", "ADET", 650, 3800, "ÖN|ARKA", "BOSCH|TRW|BREMBO|ATE|TEXTAR|FERODO", "", "2|1", "2|10", 0, 10},
    {"01.03", "FREN KAMPANASI", "ADET", 700, 2300, "ARKA", "BOSCH|TRW|BREMBO|ŞİMŞEK FREN", "", "2", "2|8", 0, 3},
    {"01.04", "FREN MERKEZİ", "ADET", 900, 3200, "", "ATE|TRW|BOSCH", "", "1", "1|6", 4, 2},
    {"01.05", "ABS SENSÖRÜ", "ADET", 450, 1900, "ÖN SAĞ|ÖN SOL|ARKA SAĞ|ARKA SOL", "BOSCH|ATE|FEBI BILSTEIN|MEYLE", "", "1", "1|10", 4, 3},
    {"01.06", "BALATA FİŞİ", "ADET", 70, 320, "ÖN|ARKA", "TEXTAR|ATE|FEBI BILSTEIN|SWAG", "", "2|1", "10|20", 4, 3},
    {"02.01", "YAĞ FİLTRESİ", "ADET", 110, 650, "", "MANN-FILTER|BOSCH|MAHLE|FILTRON", "", "1|4", "10|20|50", 1, 12},
    {"02.02", "HAVA FİLTRESİ", "ADET", 150, 950, "", "MANN-FILTER|BOSCH|MAHLE|FILTRON", "", "1|2", "10|20", 1, 9},
    {"02.03", "YAKIT FİLTRESİ", "ADET", 200, 1300, "", "MANN-FILTER|BOSCH|MAHLE|FILTRON|DELPHI", "", "1", "10|20", 1, 7},
    {"02.04", "POLEN FİLTRESİ", "ADET", 140, 750, "", "MANN-FILTER|BOSCH|MAHLE|FILTRON|VALEO", "", "1|2", "10|20", 1, 6},
    {"03.01", "SİLİNDİR KAPAK CONTASI", "ADET", 400, 2700, "", "ELRING|VICTOR REINZ|CORTECO", "", "1", "1|5", 2, 3},
    {"03.02", "TRİGER SETİ", "SET", 1500, 6500, "", "GATES|CONTITECH|DAYCO|INA|SKF", "", "1", "1|4", 4, 6},
    {"03.03", "DEVİRDAİM", "ADET", 800, 4200, "", "GATES|SKF|INA|VALEO", "", "1", "1|6", 4, 4},
    {"03.04", "V KAYIŞI", "ADET", 140, 720, "", "GATES|CONTITECH|DAYCO", "", "1|2", "10|20", 3, 5},
    {"03.05", "MOTOR TAKOZU", "ADET", 380, 2300, "SAĞ|SOL|ARKA", "LEMFÖRDER|FEBI BILSTEIN|SWAG|MEYLE|TOPRAN|CORTECO", "", "1", "1|4", 2, 5},
    {"04.01", "AMORTİSÖR", "ADET", 900, 4800, "ÖN|ARKA", "SACHS|MONROE|KYB|BILSTEIN", "", "1|2", "1|2", 3, 9},
    {"04.02", "HELEZON YAY", "ADET", 600, 2600, "ÖN|ARKA", "SACHS|KYB|MONROE", "", "1|2", "1|2", 3, 3},
    {"04.03", "ROTİL", "ADET", 200, 950, "SAĞ|SOL", "LEMFÖRDER|TRW|FEBI BILSTEIN|MEYLE|ÖZEN OTOMOTİV", "", "1", "1|10", 4, 7},
    {"04.04", "ROT BAŞI", "ADET", 190, 850, "SAĞ|SOL", "LEMFÖRDER|TRW|FEBI BILSTEIN|MEYLE|ÖZEN OTOMOTİV", "", "1", "1|10", 4, 6},
    {"04.05", "SALINCAK", "ADET", 700, 3600, "ÖN SAĞ|ÖN SOL", "LEMFÖRDER|TRW|FEBI BILSTEIN|MEYLE", "", "1", "1|2", 2, 6},
    {"04.06", "Z ROT", "ADET", 150, 720, "ÖN|ARKA", "LEMFÖRDER|FEBI BILSTEIN|SWAG|MEYLE|TOPRAN", "", "1|2", "2|10", 4, 4},
    {"05.01", "BUJİ", "ADET", 80, 620, "", "NGK|BOSCH|DENSO", "", "4|1", "4|10|40", 4, 7},
    {"05.02", "AKÜ", "ADET", 2400, 9200, "", "VARTA|MUTLU|BOSCH", "12V 60AH|12V 72AH|12V 90AH|12V 100AH|12V 45AH JIS", "1", "1", 2, 4},
    {"05.03", "MARŞ MOTORU", "ADET", 3000, 12500, "", "BOSCH|VALEO|DENSO", "", "1", "1", 4, 3},
    {"05.04", "ALTERNATÖR", "ADET", 3500, 14500, "", "BOSCH|VALEO|DENSO", "", "1", "1", 4, 3},
    {"05.05", "AMPUL", "ADET", 25, 420, "", "OSRAM|PHILIPS|BOSCH", "H1 12V 55W|H4 12V 60/55W|H7 12V 55W|H11 12V 55W|P21W 12V|W5W 12V|D1S XENON", "10|1", "10|100", 5, 6},
    {"05.06", "ATEŞLEME BOBİNİ", "ADET", 600, 2600, "", "BOSCH|BERU|NGK|DELPHI", "", "1", "1|4", 4, 4},
    {"06.01", "DEBRİYAJ SETİ", "SET", 2500, 9500, "", "LUK|SACHS|VALEO", "", "1", "1", 0, 6},
    {"06.02", "VOLAN", "ADET", 5000, 18500, "", "LUK|SACHS|VALEO", "", "1", "1", 0, 2},
    {"06.03", "AKS KOMPLE", "ADET", 2500, 8200, "ÖN SAĞ|ÖN SOL", "SPIDAN|FEBI BILSTEIN|MEYLE", "", "1", "1", 4, 3},
    {"06.04", "AKS KÖRÜĞÜ", "ADET", 90, 420, "İÇ|DIŞ", "FEBI BILSTEIN|MEYLE|SWAG|SPIDAN", "", "1|2", "10|20", 3, 4},
    {"07.01", "RADYATÖR", "ADET", 1800, 7200, "", "NRF|BEHR|VALEO|NISSENS", "", "1", "1", 2, 4},
    {"07.02", "TERMOSTAT", "ADET", 280, 1250, "", "BEHR|WAHLER|MAHLE", "", "1", "1|10", 4, 4},
    {"07.03", "FAN MOTORU", "ADET", 1200, 5200, "", "BOSCH|VALEO|NRF", "", "1", "1", 4, 3},
    {"07.04", "KLİMA KOMPRESÖRÜ", "ADET", 6000, 21000, "", "DENSO|VALEO|SANDEN", "", "1", "1", 4, 2},
    {"07.05", "HORTUM KELEPÇESİ", "ADET", 15, 120, "", "NORMA|ÖZEN OTOMOTİV", "8-12 MM|12-20 MM|16-27 MM|20-32 MM|32-50 MM", "10", "100", 5, 2},
    {"08.01", "MOTOR YAĞI", "BİDON", 260, 2600, "", "MOTUL|CASTROL|SHELL|PETROL OFİSİ|OPET", "5W-30 1 LT|5W-30 4 LT|5W-40 1 LT|5W-40 4 LT|10W-40 4 LT|0W-20 4 LT|15W-40 7 LT", "1|4", "4|12|20", 1, 8},
    {"08.02", "ŞANZIMAN YAĞI", "BİDON", 220, 1600, "", "MOTUL|CASTROL|SHELL|PETROL OFİSİ|OPET", "75W-90 1 LT|80W-90 1 LT|ATF DEXRON III 1 LT|75W-80 1 LT", "1", "12|20", 1, 3},
    {"08.03", "ANTİFRİZ", "BİDON", 180, 950, "", "MOTUL|CASTROL|SHELL|PETROL OFİSİ|OPET", "KIRMIZI 3 LT|MAVİ 3 LT|YEŞİL 1.5 LT|ORGANİK 16 KG", "1|4", "4|6", 1, 3},
    {"08.04", "FREN HİDROLİĞİ", "ADET", 90, 480, "", "ATE|BOSCH|CASTROL|MOTUL", "DOT 4 0.5 LT|DOT 4 1 LT|DOT 5.1 0.5 LT", "1|6", "12|24", 1, 3},
    {"09.01", "FAR", "ADET", 1900, 9500, "SAĞ|SOL", "HELLA|VALEO|DEPO", "", "1", "1", 5, 3},
    {"09.02", "STOP LAMBASI", "ADET", 700, 3600, "SAĞ|SOL", "HELLA|VALEO|DEPO", "", "1", "1", 5, 3},
    {"09.03", "DİKİZ AYNASI", "ADET", 600, 3400, "SAĞ|SOL", "DEPO|VALEO|ÖZEN OTOMOTİV", "", "1", "1", 2, 2},
    {"09.04", "SİLECEK SÜPÜRGESİ", "ADET", 140, 650, "ÖN|ARKA", "BOSCH|VALEO|HELLA", "", "1|2", "10|20", 3, 5},
    {"10.01", "EGZOZ SUSTURUCU", "ADET", 650, 3900, "ORTA|ARKA", "BOSAL|WALKER", "", "1", "1", 1, 3},
    {"10.02", "KATALİTİK KONVERTÖR", "ADET", 4200, 16500, "", "BOSAL|WALKER", "", "1", "1", 1, 1},
    {"10.03", "LAMBDA SENSÖRÜ", "ADET", 900, 4300, "ÖN|ARKA", "BOSCH|NGK|DENSO", "", "1", "1|10", 4, 3},
};
// Taken from the array size, like kBrandCount.
inline constexpr int kSubCategoryCount = int(sizeof kSubCategories / sizeof kSubCategories[0]);

// One vehicle make. Models and engines are '|' lists, and oemPattern uses the same placeholder
// form as BrandDef::pattern.
struct MakeDef {
    const char* name;
    const char* models;
    const char* engines;
    const char* oemPattern;
};
inline constexpr MakeDef kMakes[] = {
    {"RENAULT", "CLIO III|CLIO IV|MEGANE II|MEGANE III|FLUENCE|KANGOO|SYMBOL|TALISMAN", "1.5 DCI|1.6 16V|1.2 16V|0.9 TCE", "77########"},
    {"FIAT", "DOBLO|LINEA|EGEA|PALIO|FIORINO|PUNTO", "1.3 MULTIJET|1.4 FIRE|1.6 MULTIJET", "5#######"},
    {"TOFAŞ", "ŞAHİN|DOĞAN|KARTAL|SERÇE", "1.6|1.4", "4#######"},
    {"FORD", "FOCUS|FIESTA|TRANSIT|TRANSIT CONNECT|MONDEO|COURIER", "1.6 TDCI|1.5 TDCI|2.2 TDCI|1.6 TI-VCT", "#######"},
    {"VOLKSWAGEN", "GOLF VI|GOLF VII|PASSAT|POLO|JETTA|CADDY|TRANSPORTER T5", "1.6 TDI|2.0 TDI|1.4 TSI|1.2 TSI", "#@# ### ### @@"},
    {"TOYOTA", "COROLLA|YARIS|AURIS|HILUX|C-HR", "1.4 D-4D|1.6 VVT-I|1.33", "#####-##@##"},
    {"HYUNDAI", "ACCENT ERA|I20|I30|TUCSON|GETZ", "1.4 CRDI|1.6 CRDI|1.4 MPI", "#####-#@@##"},
    {"OPEL", "ASTRA H|ASTRA J|CORSA D|VECTRA C|INSIGNIA|COMBO", "1.3 CDTI|1.6 16V|1.7 CDTI", "9#######"},
    {"PEUGEOT", "206|301|308|PARTNER|3008", "1.6 HDI|1.4 HDI|1.6 VTI", "#### ##"},
    {"CITROEN", "C3|C4|C-ELYSEE|BERLINGO|JUMPY", "1.6 HDI|1.4 HDI|1.2 PURETECH", "#### ##"},
    {"MERCEDES-BENZ", "C SERİSİ W204|E SERİSİ W212|SPRINTER|VITO|A SERİSİ", "2.2 CDI|1.8 KOMPRESSOR|2.1 CDI", "A ### ### ## ##"},
    {"BMW", "3 SERİSİ E90|3 SERİSİ F30|5 SERİSİ F10|X1 E84", "320D|318I|520D", "## ## # ### ###"},
    {"DACIA", "LOGAN|SANDERO|DUSTER|LODGY", "1.5 DCI|1.6 MPI|0.9 TCE", "#########R"},
    {"HONDA", "CIVIC|CITY|JAZZ|CR-V", "1.4 I-VTEC|1.6 I-DTEC|1.5 I-VTEC", "#####-@@@-@##"},
    {"NISSAN", "QASHQAI|MICRA|NOTE|NAVARA", "1.5 DCI|1.6 DCI|1.2 DIG-T", "@####-@@##@"},
};
// Taken from the array size.
inline constexpr int kMakeCount = int(sizeof kMakes / sizeof kMakes[0]);

inline constexpr const char* kBanks = "ZİRAAT BANKASI|TÜRKİYE İŞ BANKASI|GARANTİ BBVA|AKBANK|YAPI KREDİ|HALKBANK|VAKIFBANK|QNB";

// Condition codes: three general discounts, due days.
struct ConditionDef {
    // The text that trade.cpp writes as an account's condition code on invoices and orders.
    const char* code;
    const char* name;
    // Three cascading percentages. trade.cpp multiplies (1 - g/100) for each one, so row A gives
    // 0.90 × 0.95 × 1.00 = 0.855 of the line net.
    double g1, g2, g3;
    // Due days of the condition, such as 60 for A and 90 for BAYİ.
    int days;
    // A relative weight; the six rows add up to 100.
    int weight;
};
// trade.cpp indexes this table with an account's condition number and treats a negative number as
// "no condition".
inline constexpr ConditionDef kConditions[] = {
    {"A", "A GRUBU BAYİ", 10, 5, 0, 60, 20},   {"B", "B GRUBU BAYİ", 8, 3, 0, 45, 30},
    {"C", "C GRUBU", 5, 0, 0, 30, 25},         {"BAYİ", "ANA BAYİ", 12, 5, 2, 90, 8},
    {"SERVİS", "SERVİS KOŞULU", 7, 2, 0, 30, 12}, {"FİLO", "FİLO MÜŞTERİSİ", 15, 0, 0, 60, 5},
};
// Taken from the array size.
inline constexpr int kConditionCount = int(sizeof kConditions / sizeof kConditions[0]);

// Each row is a pair: [0] is written as SEVK_TIPI and [1] is its description. Row 0 is the prompt,
// which the random picks in trade.cpp skip.
inline constexpr const char* kShippingTypes[][2] = {
    {"SEÇİNİZ", "Lütfen sevk şeklini seçiniz"},
    {"ARAS KARGO", "Aras Kargo ile gönderim, ertesi gün teslim"},
    {"YURTİÇİ KARGO", "Yurtiçi Kargo ile gönderim"},
    {"SERVİS ARACI", "Firma servis aracı ile teslim"},
    {"MÜŞTERİ TESLİM", "Müşteri depodan teslim alacak"},
    {"AMBAR", "Anlaşmalı ambar ile gönderim"},
};

} // namespace companydb::detail
