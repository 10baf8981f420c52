/*
 * Runs the finance page's account operations on stored procedures. CariHesapGetir and
 * CariHesapDokumu use procedure calls whose TBORC and TALACAK outputs carry the debit and credit
 * totals; the rest run EXEC queries keyed by the signed-in customer's account code. Statement
 * methods return RaporVerisi rows plus named variables (company title, account card, totals
 * formatted by carihareket::Tutar), or nothing when there are no rows. HareketCiftTiklama maps a
 * loaded movement row and a Kolon index to a web address, an invoice, or nothing.
 */
#include "finance/carihareket.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"
#include "core/yazi.h"

#include <QLocale>

#include <cmath>

namespace carihareket {

// The array is indexed by the Kolon enum, so adding or moving an entry here needs the same change
// there. The last three entries have empty captions and carry the data that HareketCiftTiklama
// reads.
const KolonTanim kKolonlar[KolonSayisi] = {
    {"grdCarihareketViewTarih", "Tarih", "TARIH"},
    {"grdCarihareketViewFisno", "Belge No", "BELGE_NO"},
    {"grdCarihareketViewAciklama", "Açıklama", "ACIKLAMA"},
    {"grdCarihareketViewPlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU"},
    {"grdCarihareketViewVadeTarihi", "Vade Tarihi", "VADE_TARIHI"},
    {"grdCarihareketViewBorc", "Borç", "BORC"},
    {"grdCarihareketViewAlacak", "Alacak", "ALACAK"},
    {"grdCarihareketViewBakiye", "Bakiye", "BAKIYE"},
    {"grdCarihareketViewEBelge", "E-Belge", "EBELGE"},
    {"grdCarihareketViewKargomNerede", "Kargo Nerede", "KARGO"},
    {"grdCarihareketViewUUID", "", "UUID"},
    {"grdCarihareketViewTIP", "", "TIP"},
    {"grdCarihareketViewKARGOHTML", "", "KARGOHTML"},
};

// Equal totals fall to the credit side. For example, 100 against 100 leaves a difference of 0,
// which is not above 0, so the result is "Alacak Bakiye".
QString BakiyeBasligi(double borc, double alacak) {
    return borc - alacak > 0 ? QStringLiteral("Borç Bakiye") : QStringLiteral("Alacak Bakiye");
}

// Uses the default QLocale at the time of the call, so the separators follow the application's
// locale. Under a Turkish locale, 1234.5 gives "1.234,50".
QString Tutar(double value) { return QLocale().toString(value, 'f', 2); }

} // namespace carihareket

namespace {

// The exact cell text that marks an e-document or a shipment as openable.
const QString kGetir = QStringLiteral("Getir");

// The account's card as the statement prints it, from the procedure's outputs.
void CariDegiskenleri(RaporVerisi& r, const Params& outputs) {
    r.degiskenler.insert(QStringLiteral("CariIsim"), outputs.value(QStringLiteral("CARIISIM")).toString());
    r.degiskenler.insert(QStringLiteral("CariAdres"), outputs.value(QStringLiteral("CARIADRES")).toString());
    r.degiskenler.insert(QStringLiteral("CariIL"), outputs.value(QStringLiteral("CARIL")).toString());
    r.degiskenler.insert(QStringLiteral("CariILCE"), outputs.value(QStringLiteral("CARIILCE")).toString());
    r.degiskenler.insert(QStringLiteral("CariTEL"), outputs.value(QStringLiteral("CARITEL")).toString());
}

// Here Bakiye keeps its sign, unlike Hesap::bakiye. A debit of 150 and a credit of 200 give -50
// formatted.
void Toplamlar(RaporVerisi& r, double borc, double alacak) {
    r.degiskenler.insert(QStringLiteral("ToplamBorc"), carihareket::Tutar(borc));
    r.degiskenler.insert(QStringLiteral("ToplamAlacak"), carihareket::Tutar(alacak));
    r.degiskenler.insert(QStringLiteral("Bakiye"), carihareket::Tutar(borc - alacak));
}

} // namespace

TCariHareket::TCariHareket(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui)
    : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

TCariHareket::Hesap TCariHareket::CariHesapGetir() {
    Hesap h;
    {
        // z lives only to the end of this block, so the monthly debt query below runs after it is
        // gone.
        const CommandTimeout z(m_db, kZamanAsimi);
        // The zero values seed TBORC and TALACAK, which are read back through output() below.
        const CallResult r = m_db.call(QStringLiteral("ap_CariHareket"), {{QStringLiteral("CARIKOD"), m_user.CariKodu},
                                                                          {QStringLiteral("TBORC"), 0.0},
                                                                          {QStringLiteral("TALACAK"), 0.0}});
        h.hareketler = r.rows;
        // With no rows, the totals stay 0, the caption stays empty and no message is shown.
        if (!r.rows.empty()) {
            try {
                const QVariant borc = r.output(QStringLiteral("TBORC"));
                const QVariant alacak = r.output(QStringLiteral("TALACAK"));
                bool ok1 = true, ok2 = true;
                // A null output counts as zero. A non-null value that fails to convert clears its
                // ok flag and leads to the throw.
                const double b = borc.isNull() ? 0.0 : borc.toDouble(&ok1);
                const double a = alacak.isNull() ? 0.0 : alacak.toDouble(&ok2);
                if (!ok1 || !ok2) throw DatabaseError(QStringLiteral("Toplamlar okunamadı."));
                // The boxes show two decimals; the balance and its side are those of the two
                // amounts as the boxes show them.
                h.borc = b;
                h.alacak = a;
                // Both totals are rounded to cents before they are compared. For example, b =
                // 100.004 and a = 100.001 both become 100.00, so bakiye is 0 and the caption is
                // "Alacak Bakiye". The stored borc and alacak stay unrounded.
                const double rb = std::round(b * 100.0) / 100.0, ra = std::round(a * 100.0) / 100.0;
                h.bakiye = std::abs(rb - ra);
                h.bakiyeBasligi = carihareket::BakiyeBasligi(rb, ra);
            } catch (const std::exception& e) {
                h.ciktiHatasi = true;
                m_ui.MesajGoster(QStringLiteral("Hata : ") + QString::fromUtf8(e.what()), Ui::Dikkat);
            }
        }
    }
    // aylikBorc stays empty when the setting is off, so a caller can tell "not requested" from an
    // empty result.
    if (m_p.AylikBorcGoster)
        h.aylikBorc = m_db.query(QStringLiteral("EXEC ap_GetAylikBorc :CARIKOD"), {{QStringLiteral("CARIKOD"), m_user.CariKodu}});
    return h;
}

std::optional<RaporVerisi> TCariHareket::CariHesapDokumu(const QString& cariKod) {
    CallResult r;
    {
        const CommandTimeout z(m_db, kZamanAsimi);
        r = m_db.call(QStringLiteral("ap_CariHareketDokumu"), {{QStringLiteral("CARIKOD"), cariKod},
                                                              {QStringLiteral("TBORC"), 0.0},
                                                              {QStringLiteral("TALACAK"), 0.0},
                                                              {QStringLiteral("CARIISIM"), QString()},
                                                              {QStringLiteral("CARIADRES"), QString()},
                                                              {QStringLiteral("CARIL"), QString()},
                                                              {QStringLiteral("CARIILCE"), QString()},
                                                              {QStringLiteral("CARITEL"), QString()}});
    }
    // An account with no movement returns nothing, and unlike OncekiSene no message is shown here.
    if (r.rows.empty()) return std::nullopt;
    RaporVerisi v;
    v.satirlar = r.rows;
    v.degiskenler.insert(QStringLiteral("FirmaUnvan"), m_p.FirmaUnvan);
    v.degiskenler.insert(QStringLiteral("CariKod"), cariKod);
    CariDegiskenleri(v, r.outputs);
    Toplamlar(v, r.output(QStringLiteral("TBORC")).toDouble(), r.output(QStringLiteral("TALACAK")).toDouble());
    return v;
}

std::optional<RaporVerisi> TCariHareket::OncekiSene() {
    // The card variables come from the signed-in user's fields, not from procedure outputs.
    const Params kod{{QStringLiteral("CARIKOD"), m_user.CariKodu}};
    const ResultSet satirlar = m_db.query(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"), kod);
    if (satirlar.empty()) {
        m_ui.MesajGoster(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), Ui::Olumlu);
        return std::nullopt;
    }
    // The totals row is read by position: column 0 is the debit and column 1, when present, the
    // credit. An empty result leaves both at 0, and a one-column result leaves the credit at 0.
    const ResultSet toplam = m_db.query(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"), kod);
    double borc = 0, alacak = 0;
    if (!toplam.empty()) {
        borc = toplam.first().number(0);
        alacak = toplam.columnCount() > 1 ? toplam.first().number(1) : 0.0;
    }
    RaporVerisi v;
    v.satirlar = satirlar;
    v.degiskenler.insert(QStringLiteral("FirmaUnvan"), m_p.FirmaUnvan);
    v.degiskenler.insert(QStringLiteral("CariKod"), m_user.CariKodu);
    v.degiskenler.insert(QStringLiteral("CariIsim"), m_user.Cariisim);
    v.degiskenler.insert(QStringLiteral("CariAdres"), m_user.CariAdres);
    v.degiskenler.insert(QStringLiteral("CariIL"), m_user.CariIl);
    v.degiskenler.insert(QStringLiteral("CariILCE"), m_user.CariIlce);
    v.degiskenler.insert(QStringLiteral("CariTEL"), m_user.CariTel);
    Toplamlar(v, borc, alacak);
    return v;
}

ResultSet TCariHareket::CekSenet() {
    return m_db.query(QStringLiteral("EXEC ap_CekSenet :CARIKOD"), {{QStringLiteral("CARIKOD"), m_user.CariKodu}});
}

ResultSet BABSListesi(Database& db, const QVariant& cariKod) {
    return db.query(QStringLiteral("EXEC ap_BABS :CARIKOD"), {{QStringLiteral("CARIKOD"), cariKod}});
}

ResultSet TCariHareket::BankaBilgileri() { return m_db.query(QStringLiteral("EXEC ap_BankaBilgileri")); }

ResultSet TCariHareket::BABS() { return BABSListesi(m_db, m_user.CariKodu); }

ResultSet TCariHareket::Puan() {
    return m_db.query(QStringLiteral("EXEC ap_Puan :CARIKOD"), {{QStringLiteral("CARIKOD"), m_user.CariKodu}});
}

bool TCariHareket::SifreDogru(const QString& sifre) {
    // The sign-in's own check, in its check-only form: no connection is logged.
    const ResultSet rs = m_db.query(
        QStringLiteral("EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL"),
        {{QStringLiteral("GIRISKODU"), m_user.KullaniciKodu},
         {QStringLiteral("PASS"), Md5Hex(sifre)},
         {QStringLiteral("TERMINALNO"), m_user.TerninalNo},
         {QStringLiteral("ISPLASIYER"), false},
         {QStringLiteral("ISKONTROL"), true}});
    // True only when the first row has SONUC and it equals 0. An empty result or a missing column
    // gives false.
    return !rs.empty() && rs.first().has(QStringLiteral("SONUC")) && rs.first().integer(QStringLiteral("SONUC")) == 0;
}

TCariHareket::CiftTiklama TCariHareket::HareketCiftTiklama(const ResultSet& hareketler, int satir, int kolon) const {
    CiftTiklama c;
    // A row index outside the result gives Hicbiri.
    if (satir < 0 || satir >= hareketler.rowCount()) return c;
    const Row r = hareketler.row(satir);
    // Finds the field through kKolonlar by column index. A field the row lacks reads as empty
    // text.
    const auto metin = [&](int k) {
        const QString alan = QLatin1String(carihareket::kKolonlar[k].alan);
        return r.has(alan) ? r.text(alan) : QString();
    };
    if (kolon == carihareket::EBelge) {
        // An e-document cell opens only when it reads exactly Getir. The address is then built
        // from the row's UUID and TIP.
        if (metin(carihareket::EBelge) == kGetir) {
            c.tur = CiftTiklama::Adres;
            c.adres = raporlar::EBelgeAdresi(m_p, metin(carihareket::UUID), metin(carihareket::TIP));
        }
    } else if (kolon == carihareket::KargomNerede) {
        // In StrictMode a malformed text makes the address invalid instead of being repaired. An
        // empty or non-web scheme fails the test that follows.
        const QUrl adres(metin(carihareket::KARGOHTML), QUrl::StrictMode);
        // Only a web address is opened: the cell's text comes from the database.
        if (metin(carihareket::KargomNerede) == kGetir && adres.isValid()
            && (adres.scheme() == QLatin1String("http") || adres.scheme() == QLatin1String("https"))) {
            c.tur = CiftTiklama::Adres;
            c.adres = adres;
        }
    } else if (kolon >= carihareket::Tarih && kolon <= carihareket::Bakiye) {
        const QString tur = r.has(QStringLiteral("HAREKET_TURU")) ? r.text(QStringLiteral("HAREKET_TURU")) : QString();
        if (tur == QLatin1String("B") || tur == QLatin1String("C")) {
            c.tur = CiftTiklama::Fatura;
            c.faturaNo = r.text(QStringLiteral("BELGE_NO"));
            c.tarih = r.dateTime(QStringLiteral("TARIH"));
        }
    }
    return c;
}
