/*
 * Checks and arithmetic for basket lines, plus TSiparisEkle, which takes one product through
 * adding or changing its basket line. The helpers in namespace sepet build the message texts,
 * parse quantities and compute minimum multiples, carton round-ups, cent rounding and
 * price/discount conversion. TSiparisEkle shares the TStokBilgi record m_bilgi across its steps.
 * Baslat fills the record and runs the gates, Hazirla turns it into the dialog's starting values,
 * and Onayla checks the dialog input before Yaz inserts or updates the row. Hazirla and Onayla
 * read what Baslat and SepetKotrol left in m_bilgi, so they only make sense after a successful
 * Baslat.
 */
#include "basket/siparisekle.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/sepetyazimi.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QLocale>

#include <cmath>

namespace sepet {

// Uses the current locale with the shortest exact form, so 12 prints as "12" rather than with
// trailing zeros.
QString MiktarMetni(double miktar) { return QLocale().toString(miktar, 'g', QLocale::FloatingPointShortest); }

QString EklenmisMesaji(const QString& kayitId, double miktar)
{
    return QString(QStringLiteral("Bu ürün ") + kayitId + QStringLiteral(" kullanıcı tarafından ") + MiktarMetni(miktar)
                   + QStringLiteral(" adet eklenmiş değiştirmek üzeresiniz.."));
}

QString BekleyenSiparisSorusu(double miktar)
{
    return QString(QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede ") + MiktarMetni(miktar)
                   + QStringLiteral(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz..."));
}

QString SifirFiyatMesaji()
{
    return QStringLiteral("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");
}

QString BilgiYokMesaji(const QString& stokKodu)
{
    return QString(QStringLiteral("Ürün bilgisi bulunamadı: ") + stokKodu);
}

QString MinimumKatMesaji() { return QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda"); }

QString IskontoLimitMesaji(int iskontoKisit)
{
    return QString(QStringLiteral("En Fazla Yapabileceğiniz iskonto ") + QString::number(iskontoKisit) + QStringLiteral(" dır."));
}

QString KoliSorusu(int koliAdedi, const QString& birim)
{
    return QString(QStringLiteral("Ürünün Kolisi ") + QString::number(koliAdedi) + QLatin1Char(' ') + birim
                   + QStringLiteral(" Koliye tamamlamak istermisiniz.."));
}

QString MiktarSayiDegilMesaji() { return QStringLiteral("Miktar bir sayı olmalıdır."); }

QString MiktarKesirliMesaji(const QString& birim)
{
    if (birim.trimmed().isEmpty()) return QStringLiteral("Bu ürün için miktar tam sayı olmalıdır.");
    return QString(QStringLiteral("Bu ürün ") + birim.trimmed() + QStringLiteral(" biriminde, miktar tam sayı olmalıdır."));
}

QString MiktarCokBuyukMesaji()
{
    return QString(QStringLiteral("Miktar en fazla ") + QLocale().toString(qint64(kEnBuyukMiktar)) + QStringLiteral(" olabilir."));
}

QString IskontoAraligiMesaji()
{
    return QStringLiteral("İskonto 0 ile 100 arasında olmalıdır.");
}

QString OzelFiyatNegatifMesaji()
{
    return QStringLiteral("Özel fiyat sıfırdan küçük olamaz.");
}

QString NotUzunMesaji()
{
    return QString(QStringLiteral("Not en fazla ") + QString::number(kNotUzunlugu) + QStringLiteral(" karakter olabilir."));
}

// The code is trimmed and matched case-insensitively, so " 5yok " gives "Yok"; an unknown code
// gives an empty string.
QString DurumAciklamasi(const QString& kod)
{
    static const std::pair<const char16_t*, const char16_t*> kDurumlar[] = {
        {u"1VAR", u"Var"},
        {u"5YOK", u"Yok"},
        {u"2KRT", u"Kritik"},
        {u"3YOL", u"Tedarik Sürecinde"},
        {u"4SU", u"Sipariş ile"},
        {u"3ARA", u"Arayınız !!"},
        {u"3MAL", u"Toplama Aşamasında"},
        {u"3TOP", u"Toptancıda var"},
    };
    const QString k = kod.trimmed();
    for (const auto& [deger, aciklama] : kDurumlar)
        if (k.compare(QStringView(deger), Qt::CaseInsensitive) == 0) return QString::fromUtf16(aciklama);
    return QString();
}

// The current locale is tried first and the C locale second, so "2.5" still parses where the
// decimal sign is a comma. Non-numbers and infinities get a message. Empty or non-positive input
// is invalid with no message. The size limit is checked before the fraction check, and only a
// whole number up to kEnBuyukMiktar is valid.
MiktarSonucu MiktarOku(const QString& metin, const QString& birim)
{
    MiktarSonucu s;
    const QString t = metin.trimmed();
    bool ok = false;
    double m = t.isEmpty() ? 0 : QLocale().toDouble(t, &ok);
    if (!t.isEmpty() && !ok) m = QLocale::c().toDouble(t, &ok);
    if (!t.isEmpty() && (!ok || !std::isfinite(m))) {
        s.mesaj = MiktarSayiDegilMesaji();
        return s;
    }
    s.miktar = m;
    if (t.isEmpty() || m <= 0) return s; // no message: the focus goes back to the quantity
    if (m > kEnBuyukMiktar) {
        s.mesaj = MiktarCokBuyukMesaji();
        return s;
    }
    if (m != std::floor(m)) {
        s.mesaj = MiktarKesirliMesaji(birim);
        return s;
    }
    s.gecerli = true;
    return s;
}

// The minimum is rounded up and the rule is skipped when it is 0 or below. For example, with a
// minimum of 6, 18 passes (18 mod 6 = 0) and 20 fails (remainder 2); a minimum of 2.5 acts as 3.
bool MinimumKati(double miktar, double minSiparis)
{
    const double enAz = std::ceil(minSiparis);
    if (enAz <= 0) return true;
    return std::fmod(std::ceil(miktar), enAz) == 0;
}

// Cartons of 0 or 1, and quantities already a whole number of cartons, get no offer. Without a
// threshold, half a carton is enough. With cartons of 12, 7 is offered (7/12 ≈ 0.58), 5 is not (≈
// 0.42) and 24 is not (a multiple).
bool KoliOnerilir(double miktar, int koliAdedi, double oneriEsigi)
{
    if (koliAdedi < 2) return false;
    if (miktar == koliAdedi) return false;
    if (std::fmod(std::ceil(miktar), double(koliAdedi)) == 0) return false;
    if (oneriEsigi > 0) return miktar >= oneriEsigi;
    return miktar / koliAdedi >= 0.5;
}

// Rounds up to the next full carton, e.g. 7 with cartons of 12 gives 12 and 13 gives 24; a carton
// size below 1 leaves the quantity as it is.
double KoliyeTamamla(double miktar, int koliAdedi)
{
    if (koliAdedi < 1) return miktar;
    return std::ceil(miktar / koliAdedi) * koliAdedi;
}

// Rounds to cents with ties to even. The relative tolerance treats values like 2.345 (234.4999…
// after ×100) as a tie, so 2.345 becomes 2.34 and 2.355 becomes 2.36.
double Yuvarla2(double deger)
{
    const double v = deger * 100.0;
    const double alt = std::floor(v);
    const double kesir = v - alt;
    double r;
    if (std::abs(kesir - 0.5) < 1e-9 * std::max(1.0, std::abs(v)))
        r = std::fmod(alt, 2.0) == 0 ? alt : alt + 1;
    else
        r = std::round(v);
    return r / 100.0;
}

// A discount of 15 on a net price of 200 gives 85 × 200 / 100 = 170.
double FiyatHesapla(double iskonto, double netFiyat) { return Yuvarla2((100.0 - iskonto) * netFiyat / 100.0); }

// This is the inverse of FiyatHesapla: 170 on a net price of 200 gives 15. A zero net price
// returns 0 instead of dividing by zero.
double IskontoHesapla(double fiyat, double netFiyat)
{
    if (netFiyat == 0) return 0;
    return Yuvarla2(100.0 - fiyat * 100.0 / netFiyat);
}

// Only users flagged with CepIskKisit are limited, and a discount equal to the limit is allowed.
bool IskontoLimitAsilir(bool cepIskKisit, double iskonto, int iskontoKisit)
{
    return cepIskKisit && iskonto > iskontoKisit;
}

} // namespace sepet

TSiparisEkle::TSiparisEkle(Database& db, TProgramUser& user, const TProperties& props, Ui& ui, TStokBilgi& bilgi)
    : m_db(db), m_user(user), m_props(props), m_ui(ui), m_bilgi(bilgi)
{
}

// Each gate that refuses shows a message or gets a "no" and returns false, so no dialog opens. The
// gates are: no product info, a declined product warning, a declined pending-order question (asked
// only when SiparisUyarisi is on and a balance exists), and a zero list price.
bool TSiparisEkle::Baslat(const QString& sStokkodu, const QString& sGonderimYeri)
{
    m_bilgi.StokKodu = sStokkodu;
    m_bilgi.GonderimYeri = sGonderimYeri;
    // Without a row the record still holds the previous product: nothing is offered.
    if (!m_bilgi.BilgiGetir(m_db, m_user)) {
        m_ui.MesajGoster(sepet::BilgiYokMesaji(sStokkodu), Ui::Dikkat);
        return false;
    }
    if (!m_bilgi.Uyari.isEmpty() && !m_ui.OnayAl(m_bilgi.Uyari)) return false;
    if (m_props.SiparisUyarisi) {
        const double bekleyen = m_bilgi.SiparisKontrol(m_db, m_user.CariKodu);
        if (bekleyen > 0 && !m_ui.OnayAl(sepet::BekleyenSiparisSorusu(bekleyen))) return false;
    }
    if (m_bilgi.ListeFiat == 0) {
        m_ui.MesajGoster(sepet::SifirFiyatMesaji(), Ui::Dikkat);
        return false;
    }
    return true;
}

// SepetKotrol must run before the fields below are read, because CepIsk, SatirNot, OzelFiyat, Yeni
// and SiparisMiktar are taken from m_bilgi after it. For an existing line its quantity replaces
// the minimum-order default.
SepetDialogBaslangic TSiparisEkle::Hazirla()
{
    SepetDialogBaslangic d;
    const bool plasiyer = m_user.plasiyer();
    d.puanGoster = m_props.PuanUygulamasi;
    d.puanDegerGoster = m_props.PuanDeger;
    d.notGoster = plasiyer || m_props.KalemNot;
    d.ozelFiyatGoster = m_user.IsOzelFiyat;

    m_bilgi.SepetKotrol(m_db, m_user, m_ui);
    d.cepIsk = m_bilgi.CepIsk;
    d.satirNot = m_bilgi.SatirNot;
    d.ozelFiyat = m_bilgi.OzelFiyat;
    d.miktar = m_props.MinSiparisGelsin ? m_bilgi.MinSiparis : 0;
    d.koliGoster = m_bilgi.KoliAdedi > 1;
    d.resimGoster = m_bilgi.Image == 1;
    d.durumYok = m_bilgi.StokDurum == QLatin1String("5YOK");

    d.guncelleme = !m_bilgi.Yeni;
    d.baslik = d.guncelleme ? QStringLiteral("Siparişi Güncelle") : QStringLiteral("Sepete Ürün Ekleme");
    d.buton = d.guncelleme ? QStringLiteral("Sepeti Güncelle") : QStringLiteral("Sepete Ekle");
    if (d.guncelleme) d.miktar = m_bilgi.SiparisMiktar;

    d.stokEtiketi = QStringLiteral("Stok Kodu  :");
    // The discount field and the limit in the label, e.g. "Stok Kodu  : (10)", appear only for a
    // salesman with CepIsk and a positive limit.
    if (m_bilgi.IskontoKisit > 0 && plasiyer && m_user.CepIsk) {
        d.cepIskGoster = true;
        d.stokEtiketi = QString(QStringLiteral("Stok Kodu  : (") + QString::number(m_bilgi.IskontoKisit) + QLatin1Char(')'));
    }
    d.fiyat = sepet::FiyatHesapla(d.cepIsk, m_bilgi.NetFiat);
    return d;
}

// MiktarOdak sends the user back to the quantity, AcikKalir keeps the dialog open and Yazildi
// means the row was written. A negative minSiparis in the input means the product's own minimum.
// The user's discount limit is checked before the 0..100 range, and the carton question comes only
// after every check passes.
SepetOnaySonucu TSiparisEkle::Onayla(const SepetOnayGirdisi& girdi)
{
    const sepet::MiktarSonucu m = sepet::MiktarOku(girdi.miktar, m_bilgi.Birim);
    if (!m.gecerli) {
        if (!m.mesaj.isEmpty()) m_ui.MesajGoster(m.mesaj, Ui::Dikkat);
        return SepetOnaySonucu::MiktarOdak;
    }
    const double minSiparis = girdi.minSiparis < 0 ? double(m_bilgi.MinSiparis) : girdi.minSiparis;
    if (!sepet::MinimumKati(m.miktar, minSiparis)) {
        m_ui.MesajGoster(sepet::MinimumKatMesaji(), Ui::Dikkat);
        return SepetOnaySonucu::MiktarOdak;
    }
    if (sepet::IskontoLimitAsilir(m_user.CepIskKisit, girdi.cepIsk, m_bilgi.IskontoKisit)) {
        m_ui.MesajGoster(sepet::IskontoLimitMesaji(m_bilgi.IskontoKisit), Ui::Dikkat);
        return SepetOnaySonucu::AcikKalir;
    }
    // A discount outside 0..100 or a negative special price would store a line priced below
    // zero or above the list price.
    if (girdi.cepIsk < 0 || girdi.cepIsk > 100) {
        m_ui.MesajGoster(sepet::IskontoAraligiMesaji(), Ui::Dikkat);
        return SepetOnaySonucu::AcikKalir;
    }
    if (girdi.ozelFiyat < 0) {
        m_ui.MesajGoster(sepet::OzelFiyatNegatifMesaji(), Ui::Dikkat);
        return SepetOnaySonucu::AcikKalir;
    }
    if (girdi.satirNot.size() > sepet::kNotUzunlugu) {
        m_ui.MesajGoster(sepet::NotUzunMesaji(), Ui::Dikkat);
        return SepetOnaySonucu::AcikKalir;
    }
    double miktar = m.miktar;
    if (sepet::KoliOnerilir(miktar, m_bilgi.KoliAdedi)
        && m_ui.OnayAl(sepet::KoliSorusu(m_bilgi.KoliAdedi, m_bilgi.Birim)))
        miktar = sepet::KoliyeTamamla(miktar, m_bilgi.KoliAdedi);
    // The written quantity, possibly rounded up to a full carton, is kept for the caller.
    Yaz(miktar, girdi.cepIsk, girdi.satirNot, girdi.ozelFiyat);
    m_yazilanMiktar = miktar;
    return SepetOnaySonucu::Yazildi;
}

// kayit_id is the salesman code for a salesman and the customer code otherwise. A new line is
// inserted under the customer and stock code, and an existing one is updated by its record number.
void TSiparisEkle::Yaz(double miktar, double cepIsk, const QString& satirNot, double ozelFiyat)
{
    const bool plasiyer = m_user.plasiyer();
    Params p{{QStringLiteral("miktar"), miktar},
             {QStringLiteral("plasiyermi"), m_user.Plasiyermi},
             {QStringLiteral("plasiyer_kodu"), m_user.PlasiyerKodu},
             {QStringLiteral("terminal_no"), m_user.TerninalNo},
             {QStringLiteral("cep_isk"), cepIsk},
             {QStringLiteral("kayit_id"), plasiyer ? m_user.PlasiyerKodu : m_user.CariKodu},
             {QStringLiteral("sp_not"), satirNot},
             {QStringLiteral("OZELFIYAT"), ozelFiyat}};
    if (m_bilgi.Yeni) {
        p.set(QStringLiteral("cari_kodu"), m_user.CariKodu);
        p.set(QStringLiteral("stok_kodu"), m_bilgi.StokKodu);
        m_db.exec(sepet::InsertMetni(), p);
    } else {
        p.set(QStringLiteral("inckeyno"), m_bilgi.KayitNumarasi);
        m_db.exec(sepet::UpdateMetni(), p);
    }
}
