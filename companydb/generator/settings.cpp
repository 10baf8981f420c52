// The settings row and the fixed lists: branches, currencies, company years, shipping types,
// bank accounts, catalogues, other payment systems and the search's spelling corrections.

#include "companydb/generator/ortak.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace companydb::detail {

namespace {
// An address of the demo's local web stand-in.
QString webAdresi(const char* yol) { return QStringLiteral("http://127.0.0.1:%1/").arg(kDemoWebPort) + QLatin1String(yol); }
} // namespace

// Writes a single settings row with ID 1, then fills the small lookup tables: branches, rates,
// years, shipping, banks, catalogues, payment systems and search corrections.
void Generator::settings() {
    const Pictures& pics = pictures();
#ifdef TORVALA_VERSION_TEXT
    // The version text comes from the build macro when it is defined; otherwise an empty string is
    // stored.
    const char* version = TORVALA_VERSION_TEXT;
#else
    const char* version = "";
#endif
    using Value = std::variant<int, double, const char*, QString, QByteArray>;
    // The literal's type picks the stored alternative: 500.0 becomes a double, 100 and the colour
    // hex values become ints, and quoted text becomes const char*. Keep the decimal point on
    // amounts.
    const std::vector<std::pair<const char*, Value>> row = {
        {"teccat_adres", webAdresi("katalog")},
        {"ISKATALOG", 1},
        {"KATALOG_NAME", "E-Katalog"},
        {"VTSUNUCU_ADRES", "127.0.0.1"},
        {"VTSUNUCU_USER", kDemoNetsisUser.toString()},
        {"VTSUNUCU_PASSWORD", kDemoNetsisPassword.toString()},
        {"vtsunucu_dbase", erpCompany()},
        {"WEBADRESI", "https://www.merivan.com.tr"},
        {"SERINO", "A"},
        {"VERSIYON", version},
        {"YAZIHIZI", 100},
        {"ISK1NAME", "GENEL 1"},
        {"ISK2NAME", "GENEL 2"},
        {"ISK3NAME", "GENEL 3"},
        {"ISK4NAME", "MARKA İSK."},
        {"ISK5NAME", "GRUP İSK."},
        {"ISK6NAME", "KAMPANYA"},
        {"ISK7NAME", "EK İSK."},
        {"KMPISKONTOSU", "KAMPANYA İSKONTOSU"},
        {"CEPISKNAME", "CEP İSKONTO"},
        {"DOVIZ_ISVISIBLE", 1},
        {"HDOKUM_ISPASSWORD", 0},
        {"ISIRSALIYE", 1},
        {"FATURA_KILIT", 1},
        {"ISSEPETSORGU", 1},
        {"ISPRINTCHECK", 0},
        {"FATURA_MESAJ", "Hesabınız fatura işlemlerine kapatılmıştır. Lütfen muhasebe bölümümüzle görüşünüz."},
        {"TUM_KILIT", 1},
        {"TUM_MESAJ", "Hesabınız tüm işlemlere kapatılmıştır. Lütfen satış temsilcinizle görüşünüz."},
        {"PRG_BASLIK", "Merivan B2B Sipariş Sistemi"},
        {"ISMINSIPARIS", 1},
        {"ISPLSCHANGE", 1},
        {"IS_SIPARISLIMIT", 1},
        {"IS_KARGOLIMIT", 1},
        {"SIPARIS_LIMITMESAJ", "En az 500,00 TL tutarında sipariş verebilirsiniz."},
        {"KARGO_LIMITMESAJ", "2.500,00 TL altındaki siparişlerde kargo ücreti alıcıya aittir. Devam etmek istiyor musunuz?"},
        {"SIPARIS_LIMITTUTAR", 500.0},
        {"KARGO_LIMITTUTAR", 2500.0},
        {"YASLANDIRMA", 1},
        {"IRSALIYE_OZELDIZAYN", 0},
        {"KDVDAHIL", 0},
        {"ISSIPARISBAKIYE", 0},
        {"WEBOEM", 0},
        {"BANNER_SURE", 18},
        {"BANNER_TEKRAR", 100},
        {"YAZI_TEKRAR", 3},
        {"VADE_UYARI", 1},
        {"VADE_ALTLIMIT", 1000.0},
        {"VADE_GECMISGUN", 30},
        {"VADE_MESAJ", " Lütfen ödemenizi en kısa sürede yapınız."},
        {"ISBAKIYETAKIBI", 1},
        {"ISKALEMNOT", 1},
        {"COKLUCARI", 1},
        {"PROJE_KODU", ""},
        {"IS_PROJE", 0},
        {"AKTARIM_TIPI", "SIPARIS"},
        {"DEK_SERINO", "D"},
        {"IS_AKTARIM", 1},
        {"MUADILVARYOK", 1},
        {"EKRAN_KARARTMA", 1},
        {"MUADIL_AYRIEKRAN", 0},
        {"PRG_BILGI", "Destek Hattı: 0850 000 00 00"},
        {"IS_COKLUSUBE", 1},
        {"PUAN_AKTIF", 1},
        {"PUAN_URUN", 0},
        {"MUADILCOKLUEKLEME", 0},
        {"SIPARIS_DEGISIM", 1},
        {"SIPARIS_ISKONTODEGISTIREMESIN", 0},
        {"SANALPOS_EXTERNAL", 0},
        {"IADE_AKTIF", 1},
        {"CEKSENET_BUGUN_UYARI", 1},
        {"IADEURL", webAdresi("iade")},
        {"SEPET_HIZLICARI", 1},
        {"AYLIKBORC_GOSTER", 1},
        {"STOKBAKIYECOLON", 3},
        {"STOKBAKIYECAPTION1", "İSTANBUL"},
        {"STOKBAKIYECAPTION2", "ANKARA"},
        {"STOKBAKIYECAPTION3", "İZMİR"},
        {"STOKBAKIYECAPTION4", "TOPLAM"},
        {"ISKAMPANYA", 1},
        {"KAMPANYA_ADRES", webAdresi("kampanya")},
        {"DUYURU_ADRES", webAdresi("duyuru")},
        {"SEPET_KARSILANABILIR", 1},
        {"IS_YOLDASIPMIKTARI", 0},
        {"KATALOG_GORUNUM", 0},
        {"RENK1", 0xFFD6D6},
        {"RENK2", 0xD6EAFF},
        {"RENK3", 0xFFF4C2},
        {"SANALPOS_ISACTIVE", 1},
        {"SANALPOS_WEB_ADRESYENI", webAdresi("")},
        {"SERIOTOGELSIN", "E"},
        {"MUHASEBEONAY", "E"},
        {"YASLANDIRMACIKSIN", "E"},
        {"MUSTERIISIM", "E"},
        {"YURUYENYAZI", "E"},
        {"POS_IMAGE", pics.posPicture},
        {"ALTBANNER", "E"},
        {"FIYATSEKMESI", "E"},
        {"MUADILGELSIN", "E"},
        {"SIPARIS_UYARISI", "E"},
        {"USTBANNER", "E"},
        {"SUBE_KODU", 0},
        {"DEPO_KODU", 1},
        {"SUBE_ADI", "MERKEZ - İSTANBUL"},
        {"PROGRAMMUSTERI_ISPASSIVE", 0},
        {"PROGRAMPLASIYER_ISPASSIVE", 0},
        {"PROGRAMPASSIVE_MESSAGE", "Program bakım çalışması nedeniyle geçici olarak kullanıma kapatılmıştır."},
    };
    // ID is written as the literal 1, not a placeholder. With three pairs, the text becomes
    // "INSERT INTO tb_ayarlar (ID, a, b, c) VALUES (1, ?, ?, ?)".
    std::string sql = "INSERT INTO tb_ayarlar (ID";
    std::string values = ") VALUES (1";
    // Columns and placeholders are built from the same vector as the bindings, so adding or
    // removing a pair keeps all three in step.
    for (const auto& [column, value] : row) {
        sql += std::string(", ") + column;
        values += ", ?";
    }
    Stmt ayar(m_db, (sql + values + ")").c_str());
    int index = 0;
    for (const auto& [column, value] : row) {
        // Incremented before use, so the first pair binds to 1, the first '?' after the literal
        // ID.
        ++index;
        // The lambda is instantiated for each alternative of Value, so every type in the variant
        // needs a matching set overload.
        std::visit([&](const auto& v) { ayar.set(index, v); }, value);
    }
    // Runs the single row insert once every column is bound.
    ayar.run();

    // Branch codes start at 0 and warehouse codes at 1, the same offset stock.cpp uses when it
    // writes w + 1.
    Stmt sube(m_db, "INSERT INTO TB_SUBELER (SUBE_KODU, DEPO_KODU, SUBE_ADI) VALUES (?,?,?)");
    sube.insert(0, 1, "MERKEZ - İSTANBUL");
    sube.insert(1, 2, "ANKARA ŞUBE");
    sube.insert(2, 3, "İZMİR ŞUBE");
    Stmt prm(m_db, "INSERT INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (?,?)");
    // One parameter row per warehouse index, starting at 0 like the branch codes above.
    for (int b = 0; b < kWarehouseCount; ++b) prm.insert(b, "H");

    Stmt doviz(m_db, "INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_KODU, DOVIZ_ADI, DOVIZ_DEGER, TARIH) VALUES (?,?,?,?,?)");
    // Fixed exchange rates, all dated today().
    doviz.insert(1, "USD", "ABD DOLARI", 42.8512, today());
    doviz.insert(2, "EUR", "EURO", 49.9473, today());
    doviz.insert(3, "GBP", "İNGİLİZ STERLİNİ", 57.1035, today());

    Stmt yil(m_db, "INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (?,?)");
    // One row per calendar year from the start year through the current year inclusive. A start in
    // year Y and today in Y+2 give three rows, each named MERIVAN followed by the year.
    for (int y = m_start.year(); y <= m_today.year(); ++y) yil.insert(y, QString(QStringLiteral("MERIVAN") + QString::number(y)));

    Stmt sevk(m_db, "INSERT INTO TB_SEVKTIPI (SEVK_TIPI, SEVK_ACIKLAMA, SIRA) VALUES (?,?,?)");
    int order = 0;
    // order++ numbers the rows from 0, so the prompt row gets SIRA 0.
    for (const auto& s : kShippingTypes) sevk.insert(s[0], s[1], order++);
    Stmt kargo(m_db, "INSERT INTO TB_KARGOFIRMA (SEVK_TIPI, TAKIP_ADRESI) VALUES (?,?)");
    kargo.insert("ARAS KARGO", "https://kargotakip.araskargo.com.tr/mainpage.aspx?code=");
    kargo.insert("YURTİÇİ KARGO", "https://www.yurticikargo.com/tr/online-servisler/gonderi-sorgula?code=");

    // Draws come from rng stream 1; purchases and trade ask for other numbers.
    Rng r = rng(1);
    Stmt banka(m_db, "INSERT INTO TB_BANKABILGILERI (BANKA_ADI, SUBESI, HESAP_NO, IBAN_NO, ACIKLAMA, SIRA) VALUES (?,?,?,?,?,?)");
    const QStringList banks = u8list(kBanks);
    const char* const branches[] = {"ÜMRANİYE ŞUBESİ", "İKİTELLİ ŞUBESİ", "OSTİM ŞUBESİ", "BORNOVA ŞUBESİ"};
    // Takes the first four names of kBanks and the four branch names in step; the fourth row is
    // marked as the USD account and SIRA runs from 1 to 4.
    for (int i = 0; i < 4; ++i) {
        const QString account = fillPattern(u"########", r);
        // The IBAN is "TR" followed by the filled digit groups.
        const QString iban = QStringLiteral("TR") + fillPattern(u"## #### #### #### #### #### ##", r);
        banka.insert(banks[i], branches[i], account, iban, i == 3 ? "USD hesabı" : "TL hesabı", i + 1);
    }

    Stmt katalog(m_db, "INSERT INTO TB_KATALOG (KATALOGISIM, KATALOGADRES, SIRA) VALUES (?,?,?)");
    katalog.insert("Merivan Elektronik Katalog", webAdresi("katalog?id=1"), 1);
    katalog.insert("Fren Grubu Kataloğu", webAdresi("katalog?id=2"), 2);
    katalog.insert("Filtre Uygulama Listesi", webAdresi("katalog?id=3"), 3);
    katalog.insert("Madeni Yağ Tavsiye Listesi", webAdresi("katalog?id=4"), 4);

    Stmt odeme(m_db, "INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, ISAKTIF) VALUES (?,?,?)");
    // Written with ISAKTIF 0, so the system is listed but inactive.
    odeme.insert("ORVENTAL", webAdresi(""), 0);

    // Each row maps one search word, written without Turkish letters, to a comma-separated list of
    // spellings that should be read as that word.
    Stmt robot(m_db, "INSERT INTO tb_robot (d_kelime, y_kelime) VALUES (?,?)");
    robot.insert("BALATA", "BALATTA,BALAT,BALETA");
    robot.insert("AMORTISOR", "AMORTSOR,AMORTISOR,AMORTISÖR");
    robot.insert("FILTRE", "FLTRE,FILITRE");
    robot.insert("DEBRIYAJ", "DEBREYAJ,DEBRIYAS");
    robot.insert("TRIGER", "TIRIGER,TRIGGER");
    robot.insert("RADYATOR", "RADYOTOR,RADIYATOR");
    robot.insert("ROTIL", "ROTL,ROTILL");
    robot.insert("SALINCAK", "SALINGAK,SALINCAG");
    robot.insert("AMPUL", "AMPÜL,AMBUL");
    robot.insert("TERMOSTAT", "TERMESTAT,TERMOSTA");
}

} // namespace companydb::detail
