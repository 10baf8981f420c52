// Content: banners, footers, messages, scrolling texts, notifications, OEM prices.

#include "companydb/generator/ortak.h"

namespace companydb::detail {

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

} // namespace companydb::detail
