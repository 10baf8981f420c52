/*
 * Tests a sign-in against the company database and loads a customer's rights. KullaniciGirisTest
 * checks the code against the installation's user and may probe the service port. It then closes
 * and reopens dbSirket with a connection text naming user, terminal and version, and runs
 * ap_LoginKontrolNew with the password's MD5 and identity values of this machine. The returned row
 * fills the shared TProgramUser and fBaglantiID. Connection or database failures become
 * GirisBaglantiYok, with a cleaned message kept in m_baglantiHatasi. YetkiYukle is independent: it
 * runs ap_CariYetkiGetir on whatever Database it is given.
 */
#include "core/session/giris.h"

#include "core/datamodule.h"
#include "core/db/database.h"
#include "core/errorhandler.h"
#include "core/net.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/version.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>

#include <exception>

namespace {
// The public address service may be slow or missing; the sign-in does not wait for it long.
constexpr int kDisIpSuresi = 2000;

// With no DisIpAdresi installation value no lookup is made and WANIP is sent empty; otherwise the
// service address is set first, then the lookup waits at most kDisIpSuresi milliseconds.
QString DisIpAdresiAl() {
    const QString adres = TProperties::KurulumOku(QStringLiteral("DisIpAdresi"));
    if (adres.isEmpty()) return {};
    setDisIpAdresi(adres);
    return DisIpAl(kDisIpSuresi);
}
} // namespace

// Codes 0, 4 and 5, and any unknown code, have no message here and give an empty text.
QString GirisMesaji(int kod) {
    switch (kod) {
    case GirisBaglantiYok: return QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...");
    case GirisTanimEksik: return QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın");
    case GirisSunucuYok:
        return QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile görüşünüz..");
    case GirisKodGecersiz: return QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız...");
    case GirisSifreYanlis: return QStringLiteral("Şifreniz yanlış tekrar deneyiniz...");
    case GirisSatirYok: return QStringLiteral("Terminal Ayarları bulunamadı...");
    default: return {};
    }
}

bool EkranAcikKalir(int kod) { return kod == GirisBaglantiYok || kod == GirisSifreYanlis; }

QString IlkSifre() { return TProperties::KurulumOku(QStringLiteral("IlkSifre"), QStringLiteral("1234")); }

// At most 256 bytes are read as Latin-1 and trimmed, which drops the file's trailing newline.
QString UrunKimligi() {
    QFile f(QStringLiteral("/etc/machine-id"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.read(256)).trimmed();
}

// Addresses are taken in the order QNetworkInterface lists them, and IPv6 addresses are skipped,
// so a machine with only IPv6 gives an empty text.
QString YerelIpAdresi() {
    const auto adresler = QNetworkInterface::allAddresses();
    for (const QHostAddress& a : adresler) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    }
    return {};
}

// The user's two flags are set true before the query, so an account without a rights row keeps
// ordering and searching allowed.
CariYetkileri YetkiYukle(Database& db, TProgramUser& user, const QString& cariKod, int terminalNo) {
    user.SiparisGecebilme = true;
    user.Aramayapsin = true;
    CariYetkileri y;
    const ResultSet rs = db.query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
                                  {{QStringLiteral("CARIKOD"), cariKod}, {QStringLiteral("TERMINALNO"), terminalNo}});
    // No row: the returned struct keeps its defaults with SatirVar false.
    if (rs.empty()) return y;
    const Row r = rs.first();
    auto b = [&](const char* kolon) { return r.boolean(QLatin1String(kolon)); };
    y.SatirVar = true;
    y.SiparisGecme = b("SIPARIS_GECME");
    y.AramaYapsin = b("ARAMA_YAPSIN");
    y.HareketGorme = b("HAREKET_GORME");
    y.YaslandirmaGorme = b("YASLANDIRMA_GORME");
    y.PosKullanim = b("POS_KULLANIM");
    y.BeklemEvrakGorme = b("BEKLEMEVRAK_GORME");
    y.EnCokSatanGorme = b("ENCOKSATAN_GORME");
    y.RepxpertGorme = b("REPXPERT_GORME");
    y.ResimGoster = b("RESIM_GOSTER");
    y.MuadilGoster = b("MUADIL_GOSTER");
    y.MiktarGosterme = b("MIKTAR_GOSTERME");
    // Only these two rights are copied into the session; the rest reach the caller through the
    // returned struct alone.
    user.SiparisGecebilme = y.SiparisGecme;
    user.Aramayapsin = y.AramaYapsin;
    return y;
}

// Only references are kept, so the data module, properties and user must outlive this object.
GirisKontrol::GirisKontrol(TDataListeModul& data, TProperties& properties, TProgramUser& user)
    : m_data(data), m_properties(properties), m_user(user) {}

int GirisKontrol::KullaniciGirisTest(const QString& kod, const QString& sifre, int kullaniciTipi, bool kontrol) {
    // Only the installation's own user may sign in here; nothing is sent anywhere otherwise.
    m_baglantiHatasi.clear();
    if (!kontrol && kod != m_user.KullaniciKodu) return GirisKodGecersiz;

    int sonuc = GirisKabul;
    if (!m_properties.DravikHost) {
        bool acik = false;
        try {
            acik = PortAcikMi(m_properties.ServisHost(), m_properties.Port());
        } catch (const std::exception&) {
            acik = false;
        }
        if (!acik) sonuc = GirisSunucuYok;
    }

    // The connection carries "code.tN.vVERSION": the server lists each user's program by it.
    try {
        const QString uygulamaAdi = TDataListeModul::UygulamaAdi(kod, m_user.TerninalNo, ProgramVersiyonu());
        m_properties.KDatabase = m_properties.VeritabaniAdi();
        // The company connection is always closed and reopened, so each test runs on a connection
        // carrying the current user's application name.
        m_data.dbSirket.close();
        const QString baglanti = m_data.SirketBaglantiMetni(uygulamaAdi);
        // The callback is checked because an empty std::function throws when called.
        if (ekranYenile) ekranYenile();
        m_data.dbSirket.open(baglanti);
    } catch (const std::exception& e) {
        // Any exception from building the connection text or opening it ends the test here, before
        // the login procedure runs.
        m_baglantiHatasi = GizliBilgiTemizle(HataMesaji(e));
        return GirisBaglantiYok;
    }

    const bool plasiyer = kullaniciTipi == 0;
    try {
        const Params p{
            {QStringLiteral("GIRISKODU"), kod},
            {QStringLiteral("PASS"), Md5Hex(sifre)},
            {QStringLiteral("TERMINALNO"), m_user.TerninalNo},
            {QStringLiteral("ISPLASIYER"), plasiyer},
            {QStringLiteral("ISKONTROL"), kontrol},
            {QStringLiteral("HDDID"), TProperties::KurulumOku(QStringLiteral("HddId"))},
            {QStringLiteral("CPUID"), TProperties::KurulumOku(QStringLiteral("CpuId"))},
            {QStringLiteral("PRODUCTID"), UrunKimligi()},
            {QStringLiteral("WANIP"), DisIpAdresiAl()},
            {QStringLiteral("LANIP"), YerelIpAdresi()},
        };
        const ResultSet rs = m_data.dbSirket.query(
            QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,:LANIP"),
            p);
        // No row leaves every session value as it was.
        if (rs.empty()) return GirisSatirYok;
        const Row r = rs.first();
        auto t = [&](const char* kolon) { return r.text(QLatin1String(kolon)); };
        auto b = [&](const char* kolon) { return r.boolean(QLatin1String(kolon)); };

        // The session values are taken whatever the result; only 0 signs the user in.
        sonuc = int(r.integer(QStringLiteral("SONUC")));
        if (!plasiyer) {
            // In customer mode the session's KullaniciTipi is forced to 0; in salesman mode it
            // takes the procedure's KULLANICITIPI, because the two fields use different numbering.
            m_user.KullaniciTipi = 0;
            m_user.Durumu = t("CARIDURUM");
            m_user.Plasiyermi = QStringLiteral("H");
            m_user.PlasiyerKodu.clear();
            m_user.CepIsk = false;
            m_user.CariPlasiyerKodu = t("PLSKODU");
            m_user.KargoLimitAktif = b("IS_KARGOLIMIT");
            m_user.bYedek = b("BYEDEK");
            m_user.FYedek = r.number(QStringLiteral("FYEDEK"));
            m_user.SYedek = t("SYEDEK");
            m_user.IadeYetki = t("IADEYETKI");
            fBaglantiID = int(r.integer(QStringLiteral("BAGLANTIID")));
        } else {
            m_user.TicarisetUser = t("NETSISADI");
            // NETSISFIFRE arrives Base64-encoded and is kept decoded in memory.
            m_user.TicarisetPassword = Kod64Coz(t("NETSISFIFRE"));
            m_user.Plasiyermi = QStringLiteral("E");
            m_user.PlasiyerKodu = kod;
            // Salesmen always work as terminal 1, whatever the installation's terminal number was.
            m_user.TerninalNo = 1;
            m_user.KullaniciTipi = int(r.integer(QStringLiteral("KULLANICITIPI")));
            // The restriction is appended, not assigned, so entries from earlier tests in the same
            // session stay in the list.
            m_user.PlasiyerCariKisit.append(t("PLSKISIT"));
            m_user.CariPlasiyerKodu = t("PLSKODU");
            m_user.CepIsk = b("ISK_ISACTIVE");
            m_user.CepIskKisit = b("ISKKISIT_ISACTIVE");
            m_user.bYedek = b("BYEDEK");
            m_user.FYedek = r.number(QStringLiteral("FYEDEK"));
            m_user.SYedek = t("SYEDEK");
            m_user.SiparisMessage = b("SIPARIS_MESSAGE");
            m_user.PosMessage = b("POS_MESSAGE");
            m_user.IsOzelFiyat = b("ISOZELFIYAT");
            m_user.IadeYetki = t("IADEYETKI");
            fBaglantiID = int(r.integer(QStringLiteral("BAGLANTIID")));
            // A salesman may always order; a customer's SiparisGecebilme is left to YetkiYukle.
            m_user.SiparisGecebilme = true;
        }
    } catch (const DatabaseError& e) {
        // Only DatabaseError is turned into a result code here; other exceptions from the
        // procedure step reach the caller.
        m_baglantiHatasi = GizliBilgiTemizle(e.message());
        return GirisBaglantiYok;
    }
    return sonuc;
}
