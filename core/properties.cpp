/*
 * Gathers the program's settings from three places. Installation values are read from the
 * installation file once, in the constructor. The connection host and port are read from the
 * settings file's Connect section on each call. Company settings come from the first row of
 * tb_ayarlar, loaded by AyarlariYukle. Enciphered values are kept as stored and deciphered on
 * demand by coz with ProgramKey, so a wrong key surfaces only when a value is asked for.
 */
#include "core/properties.h"

#include "core/cipher.h"
#include "core/db/database.h"
#include "core/inifile.h"
#include "core/text.h"

#include <QDir>

namespace {
const QString kConnect = QStringLiteral("Connect");
const QString kKurulum = QStringLiteral("Kurulum");
QString ayarlar() { return QString::fromLatin1(TProperties::kAyarlarIni); }
// Names a value's origin for error texts: the installation file's name, then ": " and the key.
QString kurulumDegeri(const char* key) { return QString::fromLatin1(TProperties::kKurulumIni) + QStringLiteral(": ") + QLatin1String(key); }
} // namespace

// Reads from the Kurulum section. The file name is relative, so it resolves against
// programKlasoru.
QString TProperties::KurulumOku(const QString& key, const QString& defaultValue) {
    return IniOku(QString::fromLatin1(kKurulumIni), kKurulum, key, defaultValue);
}

TProperties::TProperties() {
    // What is wrong with the installation file is told once, with the start-up's check.
    KurulumUyarisi = IniUyarisiAl(QString::fromLatin1(kKurulumIni));
    // Installation values of this distributor's edition.
    FUserName = KurulumOku(QStringLiteral("UserName"));
    // UserName, Password and Database are kept as stored. VeritabaniKullanici, VeritabaniSifre and
    // VeritabaniAdi decipher them with Triple DES only when asked.
    FPassword = KurulumOku(QStringLiteral("Password"));
    FDatabase = KurulumOku(QStringLiteral("Database"));
    FProgramKey = KurulumOku(QStringLiteral("ProgramKey"));
    FEmailPass = KurulumOku(QStringLiteral("EmailPass"));
    // A missing key keeps the field's earlier value as the default.
    FCompanyWeb = KurulumOku(QStringLiteral("CompanyWeb"), FCompanyWeb);
    GomuluVeritabani = KurulumOku(QStringLiteral("GomuluVeritabani"));
    OemFiyatAdresi = KurulumOku(QStringLiteral("OemFiyatAdresi"));
    // A missing key gives "True". Only "False", in any letter case, turns this off, so "0" or "no"
    // leave it on.
    DravikHost = KurulumOku(QStringLiteral("DravikHost"), QStringLiteral("True")).compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
    // The on-screen aging after sign-in and every customer choice is the installation's choice.
    const QString ozel = KurulumOku(QStringLiteral("OzelYaslandirma"), QStringLiteral("False"));
    // Only "True" in any case, or "1", turns this on; a missing key leaves it off.
    OzelYaslandirma = ozel.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || ozel == QLatin1String("1");

    // A settings file still naming the previous hosted server is moved to the current one.
    const QString eski = KurulumOku(QStringLiteral("EskiHost"));
    const QString yeni = KurulumOku(QStringLiteral("YeniHost"));
    // Compares the stored Host text as written, before deciphering. Once rewritten, later starts
    // find the new value and write nothing.
    if (!eski.isEmpty() && !yeni.isEmpty() && IniOku(ayarlar(), kConnect, QStringLiteral("Host"), QString()) == eski)
        IniYaz(ayarlar(), kConnect, QStringLiteral("Host"), yeni);
}

// Reads the four keys again from the file, KullaniciKodu among them, and a value of only blanks
// counts as missing. Returns empty text when none is missing.
QString TProperties::KurulumHatasi() const {
    QStringList eksik;
    for (const char* key : {"ProgramKey", "UserName", "Database", "KullaniciKodu"})
        if (KurulumOku(QLatin1String(key)).trimmed().isEmpty()) eksik << QLatin1String(key);
    if (eksik.isEmpty()) return {};
    QString mesaj = QStringLiteral("Kurulum dosyası eksik ya da bozuk: ") + QDir(programKlasoru()).filePath(QString::fromLatin1(kKurulumIni));
    if (!KurulumUyarisi.isEmpty()) mesaj += u'\n' + KurulumUyarisi;
    mesaj += QStringLiteral("\nEksik değerler: ") + eksik.join(QStringLiteral(", "))
        + QStringLiteral("\nProgramın kurulumunu yapan firmaya başvurunuz.");
    return mesaj;
}

QString TProperties::coz(const QString& enciphered, bool aes, const QString& kaynak) const {
    // An empty stored value gives empty text without needing a key.
    if (enciphered.isEmpty()) return {};
    // The installation's mistake is named: which file and value, never the value itself.
    if (FProgramKey.trimmed().isEmpty())
        throw CipherError(QString::fromLatin1(kKurulumIni) + QStringLiteral(": ProgramKey değeri yok, ") + kaynak
                          + QStringLiteral(" çözülemedi"));
    try {
        return DegerCoz(enciphered, FProgramKey, aes ? Cipher::Aes : Cipher::TripleDes);
    } catch (const CipherError& e) {
        // The cipher's own error text is replaced by one that names the source and the two likely
        // causes.
        throw CipherError(kaynak + QStringLiteral(" değeri çözülemedi (program anahtarı yanlış ya da değer bozuk)"));
    }
}

QString TProperties::HostName() const {
    // Host_Local is read while setLocalConnection(true) is in effect.
    const QString key = FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    return coz(IniOku(ayarlar(), kConnect, key, QString()), true, ayarlar() + QStringLiteral(": ") + key);
}

int TProperties::Port() const {
    // A missing Port falls back to the installation's VarsayilanPort, which is deciphered the same
    // way, so it must be stored enciphered too. An empty result fails the number check below.
    const QString text = coz(IniOku(ayarlar(), kConnect, QStringLiteral("Port"), KurulumOku(QStringLiteral("VarsayilanPort"))), true,
                             ayarlar() + QStringLiteral(": Port"));
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    // For example, a value that deciphers to "80a" throws with that text; surrounding blanks alone
    // are accepted.
    if (!ok) throw ConversionError(QStringLiteral("'") + text + QStringLiteral("' geçerli bir tamsayı değil"));
    return port;
}

void TProperties::setLocalConnection(bool on) {
    // Only HostName reads this, so the change takes effect on its next call.
    FLocalConnection = on;
}

QString TProperties::VeritabaniKullanici() const { return coz(FUserName, false, kurulumDegeri("UserName")); }
QString TProperties::VeritabaniSifre() const { return coz(FPassword, false, kurulumDegeri("Password")); }
QString TProperties::VeritabaniAdi() const { return coz(FDatabase, false, kurulumDegeri("Database")); }
QString TProperties::EmailSifre() const { return Kod64Coz(FEmailPass); }

void TProperties::AyarlariYukle(Database& db) {
    // Only the first row is used. An empty table leaves every field at its earlier value but still
    // marks the settings as loaded.
    const ResultSet rs = db.query(QStringLiteral("select * from tb_ayarlar"));
    if (!rs.empty()) {
        const Row r = rs.first();
        auto t = [&](const char* c) { return r.text(QLatin1String(c)); };
        auto b = [&](const char* c) { return r.boolean(QLatin1String(c)); };
        auto n = [&](const char* c) { return r.number(QLatin1String(c)); };
        auto i = [&](const char* c) { return int(r.integer(QLatin1String(c))); };
        // True only for the exact text "E"; any other text gives false.
        auto e = [&](const char* c) { return r.text(QLatin1String(c)) == QLatin1String("E"); };

        // In the order of the table's reading; a missing column stops here.
        katalogAdresi = t("teccat_adres");
        gorunum.KatalogGoster = b("ISKATALOG");
        gorunum.KatalogAdi = t("KATALOG_NAME");
        vtHostName = t("VTSUNUCU_ADRES");
        vtUserName = t("VTSUNUCU_USER");
        // Unlike the other texts, the stored password goes through Kod64Coz.
        vtPassword = Kod64Coz(t("VTSUNUCU_PASSWORD"));
        AktarimSirketi = t("vtsunucu_dbase");
        websiteadresi = t("WEBADRESI");
        SeriNo = t("SERINO");
        Versiyon = t("VERSIYON");
        YaziHizi = i("YAZIHIZI");
        IskKolon1 = t("ISK1NAME");
        IskKolon2 = t("ISK2NAME");
        IskKolon3 = t("ISK3NAME");
        IskKolon4 = t("ISK4NAME");
        IskKolon5 = t("ISK5NAME");
        IskKolon6 = t("ISK6NAME");
        IskKolon7 = t("ISK7NAME");
        KmpIskontosu = t("KMPISKONTOSU");
        CepIsk = t("CEPISKNAME");
        DovizVisible = b("DOVIZ_ISVISIBLE");
        IsHesapPassword = b("HDOKUM_ISPASSWORD");
        IsIrsaliye = b("ISIRSALIYE");
        FaturaKilit = b("FATURA_KILIT");
        IsSepetSorgu = b("ISSEPETSORGU");
        IsPrintCheck = b("ISPRINTCHECK");
        FaturaMesaj = t("FATURA_MESAJ");
        TumKilit = b("TUM_KILIT");
        TumMesaj = t("TUM_MESAJ");
        Company = t("PRG_BASLIK");
        MinSiparisGelsin = b("ISMINSIPARIS");
        IsPlasiyerChange = b("ISPLSCHANGE");
        SiparisLimitAktif = b("IS_SIPARISLIMIT");
        KargoLimitAktif = b("IS_KARGOLIMIT");
        SiparisLimitMesaj = t("SIPARIS_LIMITMESAJ");
        KargoLimitMesaj = t("KARGO_LIMITMESAJ");
        SiparisLimitTutar = n("SIPARIS_LIMITTUTAR");
        KargoLimitTutar = n("KARGO_LIMITTUTAR");
        // Set again below from YASLANDIRMACIKSIN, and that later value is the one kept.
        Yaslandirma = b("YASLANDIRMA");
        IrsaliyeOzelBasim = b("IRSALIYE_OZELDIZAYN");
        KdvDahil = b("KDVDAHIL");
        SiparisBakiyeGorunsun = b("ISSIPARISBAKIYE");
        WebOem = b("WEBOEM");
        BannerSure = i("BANNER_SURE");
        // At least 100, so a stored 40 gives 100 and 250 stays 250. The same value serves all
        // three repeat counts.
        BannerLeftTekrar = qMax(100, i("BANNER_TEKRAR"));
        BannerRightTekrar = BannerLeftTekrar;
        FootherTekrar = BannerLeftTekrar;
        YYaziTekrar = i("YAZI_TEKRAR");
        Vade_UyariSistemi = b("VADE_UYARI");
        Vade_AltLimit = n("VADE_ALTLIMIT");
        Vade_GecmisGun = i("VADE_GECMISGUN");
        Vade_Mesaj = t("VADE_MESAJ");
        BakiyeTakibi = b("ISBAKIYETAKIBI");
        KalemNot = b("ISKALEMNOT");
        CokluCari = b("COKLUCARI");
        ProjeKodu = t("PROJE_KODU");
        ProjeAktif = b("IS_PROJE");
        AktarimTipi = t("AKTARIM_TIPI");
        DekSeriNo = t("DEK_SERINO");
        AktarimAktif = b("IS_AKTARIM");
        MuadilVarYok = b("MUADILVARYOK");
        EkrarKarartma = b("EKRAN_KARARTMA");
        MuadilUygulama = b("MUADIL_AYRIEKRAN");
        gorunum.PrgBilgi = t("PRG_BILGI");
        IsCokluSube = b("IS_COKLUSUBE");
        PuanUygulamasi = b("PUAN_AKTIF");
        PuanDeger = b("PUAN_URUN");
        MuadilCokluEkleme = b("MUADILCOKLUEKLEME");
        SiparisDegisim = b("SIPARIS_DEGISIM");
        SiparisIskontoDegistiremesin = b("SIPARIS_ISKONTODEGISTIREMESIN");
        PosExternal = b("SANALPOS_EXTERNAL");
        IadeAktif = b("IADE_AKTIF");
        CekSenetBugunUyari = b("CEKSENET_BUGUN_UYARI");
        IadeUrl = t("IADEURL");
        SepetRehber_HizliCari = b("SEPET_HIZLICARI");
        AylikBorcGoster = b("AYLIKBORC_GOSTER");
        StokDurum = i("STOKBAKIYECOLON");
        StokDurumCaption = t("STOKBAKIYECAPTION1");
        StokDurumCaption1 = t("STOKBAKIYECAPTION2");
        StokDurumCaption2 = t("STOKBAKIYECAPTION3");
        StokDurumCaption3 = t("STOKBAKIYECAPTION4");
        KampanyaSekmesi = b("ISKAMPANYA");
        KampanyaWeAdres = t("KAMPANYA_ADRES");
        DuyuruWebAdres = t("DUYURU_ADRES");

        gorunum.SepetKarsilanabilir = b("SEPET_KARSILANABILIR");
        YoldaSiparisMiktari = b("IS_YOLDASIPMIKTARI");
        gorunum.KatalogGorunum = b("KATALOG_GORUNUM");
        auto renk = [&](const char* c) {
            // A null column gives an invalid QColor rather than black.
            if (r.isNull(QLatin1String(c))) return QColor();
            // Stored as the Windows colour number: red in the low byte.
            const qint64 v = r.integer(QLatin1String(c));
            // For example, 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF; bits above the third
            // byte are ignored.
            return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
        };
        gorunum.Renk1 = renk("RENK1");
        gorunum.Renk2 = renk("RENK2");
        gorunum.Renk3 = renk("RENK3");
        SanalPos = b("SANALPOS_ISACTIVE");
        SanalPosUrl = t("SANALPOS_WEB_ADRESYENI");

        SeriOtomatik = e("SERIOTOGELSIN");
        MuhasebeOnay = e("MUHASEBEONAY");
        Yaslandirma = e("YASLANDIRMACIKSIN");
        gorunum.MusteriIsmi = e("MUSTERIISIM");
        gorunum.YuruyenYazi = e("YURUYENYAZI");
        // A null column gives an empty byte array.
        gorunum.PosResmi = r.isNull(QStringLiteral("POS_IMAGE")) ? QByteArray() : r.value(QStringLiteral("POS_IMAGE")).toByteArray();
        FooterIsActive = e("ALTBANNER");
        gorunum.FiyatSekmesi = e("FIYATSEKMESI");
        MuadilGelsin = e("MUADILGELSIN");
        SiparisUyarisi = e("SIPARIS_UYARISI");
        gorunum.UstBanner = e("USTBANNER");
    }
    // Set even when tb_ayarlar had no row.
    AyarlarYuklendi = true;
}

double TProperties::DovizKuru(Database& db, int dovizId) const {
    const ResultSet rs = db.query(QStringLiteral("SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"),
                                  {{QStringLiteral("DOVIZ_ID"), dovizId}});
    // Gives 0.0 when no currency has that id. The id is bound as a parameter.
    return rs.empty() ? 0.0 : rs.first().number(QStringLiteral("DOVIZ_DEGER"));
}

std::vector<SubeItem> TProperties::SubeDoldur(Database& db, bool cokluSube) const {
    // With several branches the list comes from TB_SUBELER; otherwise it holds the single branch
    // stored in TB_AYARLAR.
    const ResultSet rs = db.query(cokluSube ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                                            : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR"));
    std::vector<SubeItem> out;
    for (const Row r : rs)
        out.push_back({r.text(QStringLiteral("SUBE_ADI")),
                       r.text(QStringLiteral("SUBE_KODU")) + r.text(QStringLiteral("DEPO_KODU")),
                       int(r.integer(QStringLiteral("DEPO_KODU")))});
    return out;
}
