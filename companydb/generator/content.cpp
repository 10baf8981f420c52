// Content: banners, footers, messages, scrolling texts, notifications, OEM prices.

#include "companydb/generator/ortak.h"

namespace companydb::detail {

// Writes fixed content rows, then 40 random OEM prices, from its own stream seeded with 8.
void Generator::content() {
    Rng r = rng(8);
    const Pictures& pics = pictures();
    // Valid rows run from the start of the day ten days back to 86399 seconds, the last second,
    // sixty days ahead.
    const DateText from = day(m_today.addDays(-10));
    const DateText until = day(m_today.addDays(60), 86399);
    // Banners and footer pictures: valid ones, expired ones and ones that start later, so
    // that the validity check matters; "A" pictures name brands and texts of the catalogue,
    // "W" pictures an address of the local web stand-in.
    const DateText expiredFrom = day(m_today.addDays(-60)), expiredUntil = day(m_today.addDays(-1), 86399);
    // Later rows start five days ahead, so they are not yet valid today.
    const DateText laterFrom = day(m_today.addDays(5)), laterUntil = day(m_today.addDays(40), 86399);
    // Ends at 8:00 today, so it still counts as valid before that time and as expired after it.
    const DateText endsToday = day(m_today, 8 * 3600);
    const QString kampanyaAdresi = QStringLiteral("http://127.0.0.1:%1/kampanya").arg(kDemoWebPort);
    const QString duyuruAdresi = QStringLiteral("http://127.0.0.1:%1/duyuru").arg(kDemoWebPort);
    const QString katalogAdresi = QStringLiteral("http://127.0.0.1:%1/katalog").arg(kDemoWebPort);
    // 345 by 152 is tall enough for the two-line layout of bannerResmi.
    const auto resim = [](const char* baslik, const char* slogan, int hue) {
        return bannerResmi(u8(baslik), u8(slogan), hue, 345, 152);
    };
    // KONUM puts banners on the "L" or "R" side, and each side gets one expired and one later
    // banner. Every "A" row fills exactly one of ARAMATEXT and MARKA and leaves LINK empty; every
    // "W" row fills only LINK.
    Stmt banner(m_db,
                "INSERT INTO TB_BANNER (KONUM, RESIM, ARAMATEXT, MARKA, LINK, ISLINK, ACIKLAMA, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                " VALUES (?,?,?,?,?,?,?,?,?)");
    banner.insert("L", resim("BOSCH", "FRENDE %15 İNDİRİM", 210), "", "BOSCH", "", "A", "BOSCH ürünlerinde kampanya", from, until);
    banner.insert("L", resim("FREN BALATASI", "GÜVENLİ DURUŞ", 0), "FREN BALATASI", "", "", "A", "Fren balatalarında indirim",
                  from, until);
    banner.insert("L", resim("KAMPANYALAR", "TÜM FIRSATLAR BURADA", 45), "", "", kampanyaAdresi, "W", "Kampanya sayfası", from, until);
    banner.insert("L", resim("VALEO", "KAMPANYA SONA ERDİ", 120), "", "VALEO", "", "A", "Süresi dolmuş kampanya", expiredFrom,
                  expiredUntil);
    banner.insert("L", resim("TRW", "YAKINDA", 330), "", "TRW", "", "A", "Gelecek kampanya", laterFrom, laterUntil);
    banner.insert("L", resim("BREMBO", "SON GÜN BUGÜN!", 15), "", "BREMBO", "", "A", "Bugün biten kampanya", from, endsToday);
    banner.insert("R", resim("MANN-FILTER", "FİLTRE HAFTASI", 150), "", "MANN-FILTER", "", "A", "Filtre haftası", from, until);
    banner.insert("R", resim("AMORTİSÖR", "KONFORLU SÜRÜŞ", 260), "AMORTİSÖR", "", "", "A", "Amortisör kampanyası", from, until);
    banner.insert("R", resim("DUYURULAR", "YENİLİKLERİ KAÇIRMAYIN", 190), "", "", duyuruAdresi, "W", "Duyurular", from, until);
    banner.insert("R", resim("SACHS", "YAKINDA", 280), "", "SACHS", "", "A", "Gelecek kampanya", laterFrom, laterUntil);
    banner.insert("R", resim("KYB", "KAMPANYA SONA ERDİ", 95), "", "KYB", "", "A", "Süresi dolmuş kampanya", expiredFrom, expiredUntil);
    Stmt footer(m_db,
                "INSERT INTO TB_FOOTER (RESIM, ARAMATEXT, MARKA, LINK, ISLINK, ACIKLAMA, BASLAMA_ZAMANI, BITIS_ZAMANI)"
                " VALUES (?,?,?,?,?,?,?,?)");
    // Footers are 1200 by 54, so bannerResmi draws them on one line; one is expired and two are
    // valid.
    footer.insert(bannerResmi(QStringLiteral("MOTUL"), u8("KIŞ BAKIMI SONA ERDİ"), 350, 1200, 54), "", "MOTUL", "", "A",
                  "Süresi dolmuş", expiredFrom, expiredUntil);
    footer.insert(bannerResmi(QStringLiteral("CASTROL"), u8("MADENİ YAĞLARDA YAZ FIRSATI"), 100, 1200, 54), "", "CASTROL", "",
                  "A", "Madeni yağlar", from, until);
    footer.insert(bannerResmi(u8("E-KATALOG"), u8("TÜM ÜRÜNLER TEK YERDE"), 230, 1200, 54), "", "", katalogAdresi, "W", "Merivan",
                  from, until);

    // INCKEYNO is given explicitly, 1 to 5, because activity() records ad views against id 2. TIP
    // "M" rows carry text and no picture; the "R" row carries the picture from pictures().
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
    // AKTIF is 1 here too, so only its dates, which ended a month ago, keep it out.
    reklam.insert(5, "M", "Geçen ayın kampanyası sona erdi.", Null{}, "A", "H", Null{}, Null{}, day(m_today.addDays(-60)),
                  day(m_today.addDays(-31), 86399), 1);

    // SIRA numbers the texts 1 to 3, and HEDEF is "H" or "P".
    Stmt yazi(m_db, "INSERT INTO TB_YURUYENYAZI (YAZI, SURE, HEDEF, SIRA, BASLAMA_ZAMANI, BITIS_ZAMANI, AKTIF) VALUES (?,?,?,?,?,?,?)");
    yazi.insert("Yeni sezon akü ürünlerimiz stoklarımızda!", 25, "H", 1, from, until, 1);
    yazi.insert("Kargo ücretsiz sipariş limiti 2.500,00 TL'dir.", 20, "H", 2, from, until, 1);
    yazi.insert("Satış temsilcileri: haftalık ziyaret raporlarınızı cuma gününe kadar tamamlayınız.", 30, "P", 3, from, until, 1);

    // Salesman notifications dated one, two and five days back.
    Stmt bildirim(m_db, "INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA, TARIH, AKTIF) VALUES (?,?,?,?)");
    bildirim.insert("Fiyat güncellemesi", "Filtre grubunda liste fiyatları güncellenmiştir.", day(m_today.addDays(-2)), 1);
    bildirim.insert("Yeni marka", "ŞİMŞEK FREN ürünleri kataloğa eklenmiştir.", day(m_today.addDays(-5)), 1);
    bildirim.insert("Toplantı", "Aylık satış toplantısı cuma günü saat 09:00'da yapılacaktır.", day(m_today.addDays(-1)), 1);

    Stmt oem(m_db, "INSERT INTO TB_OEMFIYAT (OEM, OEM_KODU, OEM_ADI, OEM_FIAT, OEM_BIRIM, OEM_TARIH) VALUES (?,?,?,?,?,?)");
    // Each OEM row joins a random make with one of its models. The code comes from the make's
    // pattern. The price is a random value in the subcategory's range times 1.8, rounded to cents,
    // so 100 becomes 180.00. The currency is TL 80% of the time and EUR otherwise, and the date
    // falls up to 120 days back.
    for (int i = 0; i < 40; ++i) {
        const int make = r.range(0, kMakeCount - 1);
        const SubCategoryDef& sc = kSubCategories[r.range(0, kSubCategoryCount - 1)];
        // m_makeNames and m_makeModels are indexed by make, so each needs an entry for every make
        // index drawn above.
        const QString vehicle = m_makeNames[size_t(make)] + u' ' + r.pick(m_makeModels[size_t(make)]);
        const QString code = fillPattern(u8(kMakes[make].oemPattern), r);
        const double price = round2(r.between(sc.minPrice, sc.maxPrice) * 1.8);
        const char* unit = r.chance(0.8) ? "TL" : "EUR";
        oem.insert(vehicle, code, sc.name, price, unit, day(m_today.addDays(-r.range(0, 120))));
    }
}

} // namespace companydb::detail
