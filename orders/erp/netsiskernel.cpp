/*
 * Implements the ERP interfaces of netsis.h directly on Database. netsisKernelOlustur makes a
 * kernel that holds a shared Ortam (connection, printer, injected faults, closed flag) and opens
 * Sirket objects; from a Sirket it makes documents (Belge), query objects (Sorgu) and print
 * objects (Basim). Opening, numbering, adding lines, saving, querying and printing first run
 * Ortam::denetle, so a fault registered under that operation name, or a closed kernel, raises
 * before any work is done. erp() turns database failures into NetsisHatasi with the same text.
 * Belge collects the header and lines in memory and writes them in one transaction on Kaydet;
 * Basim reads a saved document back and hands it to the configured ErpBelgeYazici.
 */
#include "orders/erp/netsiskernel.h"

#include "core/db/database.h"
#include "core/parolaozeti.h"
#include "orders/erp/erpbelgeyazici.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <deque>
#include <exception>
#include <utility>
#include <vector>

// The text is kept twice: as a QString for metin() and converted for what(), so plain
// std::exception handlers still see it.
NetsisHatasi::NetsisHatasi(const QString& metin) : std::runtime_error(metin.toStdString()), m_metin(metin) {}

// Only the first "%s" is replaced, and a pattern without one gets the text appended. For example,
// "Hata: %s" with "x" gives "Hata: x", while "Hata" with "x" gives "Hatax".
QString NetsisMesaji(QStringView kalip, const QString& metin) {
    QString m = kalip.toString();
    const qsizetype at = m.indexOf(QLatin1String("%s"));
    return at < 0 ? m + metin : m.replace(at, 2, metin);
}

// Only NetsisHatasi is rewrapped with the numbering message; any other exception from YeniNumara
// passes through unchanged.
QString GetFaturaNo(NetsisBelge& belge, const QString& seri) {
    try {
        return belge.YeniNumara(seri);
    } catch (const NetsisHatasi& e) {
        throw NetsisHatasi(NetsisMesaji(netsismesaj::kNumara, e.metin()));
    }
}

namespace {

// The document numbers' length, and the FTIRSIP code each document type is stored with.
constexpr int kNumaraUzunlugu = 15;

// Orders are stored with the code "6" and every other type, here the waybill, with "3". The same
// code keys a document's header, explanation and line rows.
QString ftirsip(NetsisBelgeTipi tip) { return tip == NetsisBelgeTipi::SatisSiparisi ? QStringLiteral("6") : QStringLiteral("3"); }

// Rounds half away from zero at the given decimal place by scaling, std::round and scaling back.
// For example, yuvarla(12.3456, 2) gives 1234.56, then 1235, then 12.35.
double yuvarla(double v, int basamak) {
    const double k = std::pow(10.0, basamak);
    return std::round(v * k) / k;
}

// The text of any failure, for passing it on as the ERP's text.
QString hataMetni(const std::exception& e) {
    // The structured texts are preferred, so a NetsisHatasi or DatabaseError keeps its own
    // message; what() is the fallback for other standard exceptions.
    if (const auto* n = dynamic_cast<const NetsisHatasi*>(&e)) return n->metin();
    if (const auto* d = dynamic_cast<const DatabaseError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}

// Runs f; a failure of the database becomes the ERP's failure with the same text.
template <class F> auto erp(F&& f) {
    // Only DatabaseError is converted; a NetsisHatasi thrown inside f, as several callers do,
    // passes through as it is. The return type follows f, so the same wrapper serves both
    // value-returning and void lambdas.
    try {
        return f();
    } catch (const DatabaseError& e) {
        throw NetsisHatasi(e.message());
    }
}

// What a kernel and the objects it makes share.
struct Ortam {
    // Not owned. netsisKernelOlustur requires it to be open, and companies on the embedded
    // database write through it.
    Database* baglanti = nullptr;
    // Not owned and may be null, in which case Basim::Yazdir refuses to print.
    ErpBelgeYazici* yazici = nullptr;
    // Maps an operation name to an error text; a name present here makes denetle raise that text
    // for the operation.
    QHash<QString, QString> hatalar;
    // Set by KernelClose. From then on every denetle raises, while objects already made keep their
    // references.
    bool kapali = false;

    // Raises the fault injected for this operation, if any, and refuses work after close.
    void denetle(QStringView islem) const {
        // Injected faults are checked before the closed state, so a registered fault's text wins
        // even after close.
        const auto it = hatalar.constFind(islem.toString());
        if (it != hatalar.constEnd()) throw NetsisHatasi(it.value());
        if (kapali) throw NetsisHatasi(QStringLiteral("NetOpenX çekirdeği kapatılmış"));
    }
};

class Sirket final : public NetsisSirket {
public:
    // db is the connection every object of this company uses. When kendi is not null it owns that
    // connection (the server login) and db refers to it, so the two must be passed together.
    Sirket(std::shared_ptr<Ortam> ortam, Database& db, std::unique_ptr<Database> kendi, QString kullanici, int sube)
        : m_ortam(std::move(ortam)), m_db(db), m_kendi(std::move(kendi)), m_kullanici(std::move(kullanici)), m_sube(sube) {}

    // The check runs first, so an injected fault leaves the company open. Closing makes db()
    // refuse further work from every object made for this company. Only an owned server connection
    // is closed; the shared embedded connection stays open.
    void SirketClose() override {
        m_ortam->denetle(netsisislem::SirketClose);
        m_acik = false;
        if (m_kendi) m_kendi->close();
    }

    // This is the gate for every database use by documents, queries and print objects; after
    // SirketClose they raise instead of touching the database.
    Database& db() const {
        if (!m_acik) throw NetsisHatasi(QStringLiteral("Şirket kapatılmış"));
        return m_db;
    }
    const Ortam& ortam() const { return *m_ortam; }
    // Kernel::kendi compares this pointer to tell whether the company came from the same kernel.
    const std::shared_ptr<Ortam>& ortamPaylasimi() const { return m_ortam; }
    QString kullanici() const { return m_kullanici; }
    int sube() const { return m_sube; }

private:
    std::shared_ptr<Ortam> m_ortam;
    Database& m_db;
    std::unique_ptr<Database> m_kendi; // the ERP user's own login (SQL Server)
    QString m_kullanici;
    int m_sube;
    bool m_acik = true;
};

class Belge final : public NetsisBelge {
public:
    // The branch is copied into the header at creation; a later change to Ust().subeKodu is what
    // gets written.
    Belge(Sirket& sirket, NetsisBelgeTipi tip) : m_sirket(sirket), m_tip(tip) { m_ust.subeKodu = sirket.sube(); }

    NetsisBelgeTipi tip() const override { return m_tip; }

    // The trimmed series must be non-empty and leave at least one digit, since the series and the
    // counter together make 15 characters. For example, series "IRS" leaves 12 digits and a
    // ceiling (azami) of 999999999999.
    QString YeniNumara(const QString& seri) override {
        denetle(netsisislem::GetFaturaNo);
        Database& db = m_sirket.db();
        const QString s = seri.trimmed();
        if (s.isEmpty() || s.size() >= kNumaraUzunlugu) throw NetsisHatasi(QStringLiteral("Seri tanımlı değil: ") + s);
        const int hane = kNumaraUzunlugu - int(s.size());
        const qint64 azami = qint64(std::pow(10.0, hane)) - 1;
        const Params p{{QStringLiteral("SERI"), s}, {QStringLiteral("TIP"), int(m_tip)}, {QStringLiteral("AZAMI"), azami}};
        return erp([&] {
            Transaction tx(db);
            // The update runs first, inside the transaction, and the read then returns the raised
            // value. The SON_NO < :AZAMI guard stops the counter at the ceiling so it never
            // outgrows the digit width.
            const int n = db.exec(QStringLiteral("UPDATE TBLERPSERI SET SON_NO = SON_NO + 1"
                                                 " WHERE SERI = :SERI AND BELGE_TIPI = :TIP AND SON_NO < :AZAMI"),
                                  p);
            const ResultSet rs = db.query(
                QStringLiteral("SELECT SERI, SON_NO FROM TBLERPSERI WHERE SERI = :SERI AND BELGE_TIPI = :TIP"), p);
            // The select tells the two failures apart, and its check must come first because n is
            // 0 in both cases. No row means the series is not defined for this type; a row with no
            // update means the counter has reached the ceiling.
            if (rs.empty()) throw NetsisHatasi(QStringLiteral("Seri tanımlı değil: ") + s);
            if (n == 0) throw NetsisHatasi(s + QStringLiteral(" serisinin numaraları tükendi"));
            const Row r = rs.first();
            // The counter is left-padded with zeros to the remaining width; for example, series
            // "IRS" with SON_NO 42 gives "IRS000000000042".
            const QString no = r.text(QStringLiteral("SERI"))
                + QString::number(r.integer(QStringLiteral("SON_NO"))).rightJustified(hane, u'0');
            tx.commit();
            return no;
        });
    }

    NetsisBelgeUst& Ust() override { return m_ust; }

    // An unknown stock code raises and adds nothing. The gross price is taken from SATIS_FIAT1
    // only while the first flag is on; otherwise it stays 0 for the caller to set. The returned
    // reference points into m_kalemler and stays valid while the document lives.
    NetsisKalem& YeniKalem(const QString& stokKodu) override {
        denetle(netsisislem::YeniKalem);
        Database& db = m_sirket.db();
        const ResultSet rs = erp([&] {
            return db.query(QStringLiteral("SELECT STOK_KODU, SATIS_FIAT1, KDV_ORANI, SAT_DOV_TIP, DOV_SATFIAT"
                                           " FROM TBLSTSABIT WHERE STOK_KODU = :STOK"),
                            {{QStringLiteral("STOK"), stokKodu}});
        });
        if (rs.empty()) throw NetsisHatasi(QStringLiteral("Stok kartı bulunamadı: ") + stokKodu);
        const Row r = rs.first();
        NetsisKalem k;
        // The code is taken from the card rather than the argument, so the line carries the stored
        // spelling.
        k.stokKodu = r.text(QStringLiteral("STOK_KODU"));
        k.kdvOrani = r.number(QStringLiteral("KDV_ORANI"));
        k.dovizTipi = int(r.integer(QStringLiteral("SAT_DOV_TIP")));
        k.dovizFiyati = r.number(QStringLiteral("DOV_SATFIAT"));
        if (m_fiyatListesi) k.brutFiyat = r.number(QStringLiteral("SATIS_FIAT1"));
        m_kalemler.push_back(k);
        return m_kalemler.back();
    }

    NetsisKalem& Kalem(int i) override {
        denetle(netsisislem::Kalem);
        return kalem(i);
    }

    // Returns a copy, so the condition's payment days and due date are applied only to the copy
    // and the stored line stays unchanged. Before the condition is found, the copy equals the
    // line.
    NetsisKalem KosulluKalem(int i) override {
        denetle(netsisislem::KosulluKalem);
        NetsisKalem k = kalem(i);
        if (m_kosulBulundu) kosulluOdeme(k);
        return k;
    }

    int kalemSayisi() const override { return int(m_kalemler.size()); }

    void KosulBul() override {
        denetle(netsisislem::KosulBul);
        kosulBul();
    }

    // Only lines with neither payment days nor a due date take the condition's terms, so terms the
    // caller set by hand are kept. Lines added after this call are not touched.
    void KosulUygula() override {
        denetle(netsisislem::KosulUygula);
        if (!m_kosulBulundu) throw NetsisHatasi(QStringLiteral("Önce cari koşulu bulunmalı"));
        for (NetsisKalem& k : m_kalemler)
            if (k.odemeGunu == 0 && !k.vadeTarihi.isValid()) kosulluOdeme(k);
    }

    void setFiyatListesi(bool acik) override { m_fiyatListesi = acik; }
    bool fiyatListesi() const override { return m_fiyatListesi; }
    void setKosulsuz(bool acik) override { m_kosulsuz = acik; }
    bool kosulsuz() const override { return m_kosulsuz; }

    void Kaydet() override;

private:
    void denetle(QStringView islem) const { m_sirket.ortam().denetle(islem); }

    // Shared range check for Kalem and KosulluKalem; deque's operator[] does not check by itself.
    NetsisKalem& kalem(int i) {
        if (i < 0 || i >= int(m_kalemler.size())) throw NetsisHatasi(QStringLiteral("Kalem bulunamadı: ") + QString::number(i));
        return m_kalemler[size_t(i)];
    }

    // An unset header date falls back to today at midnight, both for due dates and for the written
    // document date.
    QDateTime belgeTarihi() const { return m_ust.tarih.isValid() ? m_ust.tarih : QDateTime(QDate::currentDate(), QTime(0, 0)); }

    // The payment terms of the account's condition on a line.
    void kosulluOdeme(NetsisKalem& k) const {
        // The due date is the movement date (or, without one, the document date) plus the
        // condition's days, at midnight. For example, 30 payment days give the movement date plus
        // 30 days at 00:00.
        k.odemeGunu = m_ust.odemeGunu;
        const QDateTime gun = m_ust.fiiliTarih.isValid() ? m_ust.fiiliTarih : belgeTarihi();
        k.vadeTarihi = QDateTime(gun.date().addDays(m_ust.odemeGunu), QTime(0, 0));
    }

    // Requires the account code. Reads the account's condition code and payment days into the
    // header and marks the condition as found, which KosulUygula, KosulluKalem and Kaydet rely on.
    void kosulBul() {
        if (m_ust.cariKodu.isEmpty()) throw NetsisHatasi(QStringLiteral("Belgenin cari kodu boş"));
        Database& db = m_sirket.db();
        const ResultSet rs = erp([&] {
            return db.query(QStringLiteral("SELECT KOSULKODU, VADE_GUNU FROM TBLCASABIT WHERE CARI_KOD = :CARI"),
                            {{QStringLiteral("CARI"), m_ust.cariKodu}});
        });
        if (rs.empty()) throw NetsisHatasi(QStringLiteral("Cari kart bulunamadı: ") + m_ust.cariKodu);
        m_ust.kosulKodu = rs.first().text(QStringLiteral("KOSULKODU"));
        m_ust.odemeGunu = int(rs.first().integer(QStringLiteral("VADE_GUNU")));
        m_kosulBulundu = true;
    }

    void yaz(Database& db);

    Sirket& m_sirket;
    NetsisBelgeTipi m_tip;
    NetsisBelgeUst m_ust;
    std::deque<NetsisKalem> m_kalemler; // a deque keeps the references YeniKalem gave
    bool m_fiyatListesi = true;
    bool m_kosulsuz = false;
    // Set only by kosulBul. If it is still false at Kaydet and the document is not to be saved
    // without a condition, Kaydet calls kosulBul itself.
    bool m_kosulBulundu = false;
    // Set after a successful Kaydet; a second Kaydet on the same object then raises.
    bool m_kaydedildi = false;
};

// The cheap checks come before any database work: already saved, blank number or one over 15
// characters, no lines. Inside one transaction it resolves the condition (or at least checks that
// the account exists), refuses a number this document type already used, and writes. m_kaydedildi
// is set only after the commit, so Kaydet can be called again after a failure.
void Belge::Kaydet() {
    denetle(netsisislem::Kaydet);
    Database& db = m_sirket.db();
    if (m_kaydedildi) throw NetsisHatasi(QStringLiteral("Belge zaten kaydedildi: ") + m_ust.belgeNo);
    if (m_ust.belgeNo.trimmed().isEmpty()) throw NetsisHatasi(QStringLiteral("Belge numarası boş"));
    if (m_ust.belgeNo.size() > kNumaraUzunlugu)
        throw NetsisHatasi(QStringLiteral("Belge numarası 15 karakterden uzun: ") + m_ust.belgeNo);
    if (m_kalemler.empty()) throw NetsisHatasi(QStringLiteral("Belgede kalem yok"));
    erp([&] {
        Transaction tx(db);
        // Without the condition steps the document still records the account's condition,
        // unless it is to be saved without one.
        if (!m_kosulBulundu && !m_kosulsuz) kosulBul();
        else if (!m_kosulBulundu) {
            const ResultSet cari = db.query(QStringLiteral("SELECT CARI_KOD FROM TBLCASABIT WHERE CARI_KOD = :CARI"),
                                            {{QStringLiteral("CARI"), m_ust.cariKodu}});
            if (cari.empty()) throw NetsisHatasi(QStringLiteral("Cari kart bulunamadı: ") + m_ust.cariKodu);
        }
        const QString tablo = m_tip == NetsisBelgeTipi::SatisSiparisi ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS");
        // The duplicate check uses the type's header table and code, because a number set by the
        // caller need not have come from YeniNumara.
        const ResultSet var = db.query(QStringLiteral("SELECT FATIRS_NO FROM ") + tablo
                                           + QStringLiteral(" WHERE FTIRSIP = :F AND FATIRS_NO = :NO"),
                                       {{QStringLiteral("F"), ftirsip(m_tip)}, {QStringLiteral("NO"), m_ust.belgeNo}});
        if (!var.empty()) throw NetsisHatasi(QStringLiteral("Bu numarayla kayıtlı belge var: ") + m_ust.belgeNo);
        yaz(db);
        tx.commit();
    });
    m_kaydedildi = true;
}

// Writes the header row to TBLSIPAMAS (order) or TBLFATUIRS (waybill), then one TBLFATUEK row
// holding the 14 explanations, then one row per line to TBLSIPATRA or TBLSTHAR. Waybill lines also
// book their quantity on the order line they deliver. Runs inside Kaydet's transaction, so any
// throw aborts the whole document.
void Belge::yaz(Database& db) {
    const bool siparis = m_tip == NetsisBelgeTipi::SatisSiparisi;
    const QString f = ftirsip(m_tip);
    const QDateTime tarih = belgeTarihi();
    // Further header dates left invalid take the document date.
    const auto ya = [&](const QDateTime& d) { return d.isValid() ? d : tarih; };
    const QDateTime kayit = m_ust.kayitTarihi.isValid() ? m_ust.kayitTarihi : QDateTime::currentDateTime();
    // Without an explicit payment date it is the document date plus the condition's payment days
    // at midnight; for example, 45 days give the document date plus 45 days.
    const QDateTime odeme = m_ust.odemeTarihi.isValid() ? m_ust.odemeTarihi
                                                        : QDateTime(tarih.date().addDays(m_ust.odemeGunu), QTime(0, 0));
    // Empty strings are written as NULL rather than as ''.
    const auto bos = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };

    // Net prices and totals (on a copy: a failed save leaves the document as it was).
    std::vector<NetsisKalem> kalemler(m_kalemler.begin(), m_kalemler.end());
    double brut = 0, iskonto = 0, matrah = 0, kdv = 0;
    for (NetsisKalem& k : kalemler) {
        // A line with no net price gets its gross price multiplied by (1 - rate/100) for each
        // discount, rounded to 4 decimals. The discounts compound: gross 100 with discounts 10 and
        // 5 gives 100 x 0.9 x 0.95 = 85.5, not 85.
        if (k.netFiyat == 0) {
            double carpan = 1;
            for (double d : k.iskonto) carpan *= 1 - d / 100;
            k.netFiyat = yuvarla(k.brutFiyat * carpan, 4);
        }
        // Gross is quantity times gross price, and the discount is the gap to the net price. VAT
        // on a VAT-inclusive price is taken out of the amount; otherwise it is added on top. For
        // example, 2 units at net 59 with 18% VAT give 118 x 18 / 118 = 18 when inclusive and 118
        // x 18 / 100 = 21.24 when not.
        brut += k.miktar * k.brutFiyat;
        iskonto += k.miktar * (k.brutFiyat - k.netFiyat);
        const double tutar = k.miktar * k.netFiyat;
        matrah += tutar;
        kdv += m_ust.kdvDahil ? tutar * k.kdvOrani / (100 + k.kdvOrani) : tutar * k.kdvOrani / 100;
    }
    // Inclusive prices already hold the VAT, so the grand total is the net sum; otherwise the VAT
    // is added. In the example above that gives 118 and 139.24.
    const double genel = m_ust.kdvDahil ? matrah : matrah + kdv;

    // The totals are rounded to 2 decimals only here, as they are written; the sums above stay
    // unrounded.
    Params ust{{QStringLiteral("SUBE"), m_ust.subeKodu},
               {QStringLiteral("F"), f},
               {QStringLiteral("NO"), m_ust.belgeNo},
               {QStringLiteral("CARI"), m_ust.cariKodu},
               {QStringLiteral("TARIH"), tarih},
               {QStringLiteral("ACIKLAMA"), bos(m_ust.aciklama)},
               {QStringLiteral("KOD2"), bos(m_ust.ozelKod)},
               {QStringLiteral("KOSUL"), bos(m_ust.kosulKodu)},
               {QStringLiteral("PLA"), bos(m_ust.plasiyerKodu)},
               {QStringLiteral("PROJE"), bos(m_ust.projeKodu)},
               {QStringLiteral("BRUT"), yuvarla(brut, 2)},
               {QStringLiteral("ISK"), yuvarla(iskonto, 2)},
               {QStringLiteral("KDV"), yuvarla(kdv, 2)},
               {QStringLiteral("GENEL"), yuvarla(genel, 2)},
               {QStringLiteral("NAKLIYE"), m_ust.nakliyeTutari},
               {QStringLiteral("KDVDAHIL"), m_ust.kdvDahil ? QStringLiteral("E") : QStringLiteral("H")},
               {QStringLiteral("ODEMEGUNU"), m_ust.odemeGunu},
               {QStringLiteral("ODEMETARIHI"), odeme},
               {QStringLiteral("ADET"), int(m_kalemler.size())},
               {QStringLiteral("KAYIT"), kayit}};
    if (siparis) {
        // Only the order header records the ERP user who saved it (KAYITYAPANKUL).
        ust.set(QStringLiteral("KUL"), m_sirket.kullanici());
        db.exec(QStringLiteral("INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA, KOD2,"
                               " KOSULKODU, PLA_KODU, PROJE_KODU, BRUTTUTAR, SAT_ISKT, KDV, GENELTOPLAM, FAT_ALTM1, KDV_DAHILMI,"
                               " ODEMEGUNU, ODEMETARIHI, FATKALEM_ADEDI, KAYITTARIHI, KAYITYAPANKUL)"
                               " VALUES (:SUBE, :F, :NO, :CARI, :TARIH, 2, :ACIKLAMA, :KOD2, :KOSUL, :PLA, :PROJE, :BRUT, :ISK,"
                               " :KDV, :GENEL, :NAKLIYE, :KDVDAHIL, :ODEMEGUNU, :ODEMETARIHI, :ADET, :KAYIT, :KUL)"),
                ust);
    } else {
        db.exec(QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA, KOD2,"
                               " KAYITTARIHI, KOSULKODU, KDV_DAHILMI, FATKALEM_ADEDI, BRUTTUTAR, SAT_ISKT, FAT_ALTM1, ODEMEGUNU,"
                               " ODEMETARIHI, KDV, GENELTOPLAM, PLA_KODU, PROJE_KODU, FATURALANDI)"
                               " VALUES (:SUBE, :F, :NO, :CARI, :TARIH, 2, :ACIKLAMA, :KOD2, :KAYIT, :KOSUL, :KDVDAHIL, :ADET,"
                               " :BRUT, :ISK, :NAKLIYE, :ODEMEGUNU, :ODEMETARIHI, :KDV, :GENEL, :PLA, :PROJE, 'H')"),
                ust);
    }

    Params ek{{QStringLiteral("SUBE"), m_ust.subeKodu},
              {QStringLiteral("F"), f},
              {QStringLiteral("NO"), m_ust.belgeNo},
              {QStringLiteral("CARI"), m_ust.cariKodu}};
    // ACIK1 to ACIK14 bind to :A1 to :A14, and an empty explanation is written as NULL.
    for (int n = 1; n <= 14; ++n) ek.set(QStringLiteral("A%1").arg(n), bos(m_ust.ACIK(n)));
    db.exec(QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4, ACIK5, ACIK6,"
                           " ACIK7, ACIK8, ACIK9, ACIK10, ACIK11, ACIK12, ACIK13, ACIK14) VALUES (:SUBE, :F, :NO, :CARI, :A1,"
                           " :A2, :A3, :A4, :A5, :A6, :A7, :A8, :A9, :A10, :A11, :A12, :A13, :A14)"),
            ek);

    // sira counts lines from 1 in the order they were added. Orders store it as STRA_SIPKONT and
    // waybills as SIRA, and the print object sorts lines by these columns.
    int sira = 0;
    for (const NetsisKalem& k : kalemler) {
        ++sira;
        // The account is bound once as :CARI but goes into both STHAR_ACIKLAMA and STHAR_CARIKOD.
        // The delivery update below and the print object find lines by STHAR_ACIKLAMA. The
        // quantity likewise fills both STHAR_GCMIK and STHAR_GCMIK2.
        Params p{{QStringLiteral("SUBE"), m_ust.subeKodu},
                 {QStringLiteral("DEPO"), k.depoKodu},
                 {QStringLiteral("NO"), m_ust.belgeNo},
                 {QStringLiteral("F"), f},
                 {QStringLiteral("STOK"), k.stokKodu},
                 {QStringLiteral("TARIH"), ya(m_ust.fiiliTarih)},
                 {QStringLiteral("MIKTAR"), k.miktar},
                 {QStringLiteral("NF"), k.netFiyat},
                 {QStringLiteral("BF"), k.brutFiyat},
                 {QStringLiteral("KDV"), k.kdvOrani},
                 // The first discount is kept as percent / 100000, the others as percent.
                 {QStringLiteral("ISK1"), k.iskonto[0] / 100000},
                 {QStringLiteral("ISK2"), k.iskonto[1]},
                 {QStringLiteral("ISK3"), k.iskonto[2]},
                 {QStringLiteral("ISK4"), k.iskonto[3]},
                 {QStringLiteral("ISK5"), k.iskonto[4]},
                 {QStringLiteral("ISK6"), k.iskonto[5]},
                 {QStringLiteral("DOVTIP"), k.dovizTipi},
                 {QStringLiteral("DOVFIAT"), k.dovizFiyati},
                 {QStringLiteral("FDOVTIP"), k.fiyatDovizTipi},
                 {QStringLiteral("ODEGUN"), k.odemeGunu},
                 {QStringLiteral("CARI"), m_ust.cariKodu},
                 {QStringLiteral("PLA"), bos(m_ust.plasiyerKodu)},
                 {QStringLiteral("EKALAN1"), bos(k.aciklama)},
                 {QStringLiteral("VADE"), k.vadeTarihi.isValid() ? QVariant(k.vadeTarihi) : QVariant()},
                 {QStringLiteral("PROJE"), bos(k.projeKodu)}};
        if (siparis) {
            p.set(QStringLiteral("TESTAR"), ya(m_ust.teslimTarihi));
            p.set(QStringLiteral("SIRA"), sira);
            p.set(QStringLiteral("KOSUL"), bos(m_ust.kosulKodu));
            // Order lines start with FIRMA_DOVTUT 0 and waybill deliveries raise it, so
            // STHAR_GCMIK - FIRMA_DOVTUT is a line's open quantity.
            db.exec(QStringLiteral("INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH,"
                                   " STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF,"
                                   " STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5,"
                                   " STRA_SATISK6, STHAR_DOVTIP, STHAR_DOVFIAT, STRA_FIYATDOVTIP, STHAR_ODEGUN, STHAR_ACIKLAMA,"
                                   " STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, PLASIYER_KODU, KOSULKODU, EKALAN1, VADE_TARIHI,"
                                   " PROJE_KODU) VALUES (:SUBE, :DEPO, :NO, :F, :STOK, :TARIH, :TESTAR, :MIKTAR, :MIKTAR, 'C',"
                                   " 'H', :NF, :BF, :KDV, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, :ISK6, :DOVTIP, :DOVFIAT,"
                                   " :FDOVTIP, :ODEGUN, :CARI, :CARI, :SIRA, 0, :PLA, :KOSUL, :EKALAN1, :VADE, :PROJE)"),
                    p);
        } else {
            p.set(QStringLiteral("SIPNUM"), bos(k.siparisNo));
            p.set(QStringLiteral("SIPKONT"), k.siparisKalemKey);
            p.set(QStringLiteral("IRSTARIH"), ya(m_ust.irsaliyeTarihi));
            p.set(QStringLiteral("SIRA"), sira);
            // The waybill's own number is written both as FISNO and as IRSALIYE_NO.
            db.exec(QStringLiteral("INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_BGTIP, STOK_KODU,"
                                   " STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF,"
                                   " STHAR_KDV, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5,"
                                   " STRA_SATISK6, STHAR_DOVTIP, STHAR_DOVFIAT, STRA_FIYATDOVTIP, STHAR_ODEGUN, STHAR_ACIKLAMA,"
                                   " STHAR_CARIKOD, STHAR_SIPNUM, STRA_SIPKONT, PLASIYER_KODU, IRSALIYE_NO, IRSALIYE_TARIH,"
                                   " EKALAN1, VADE_TARIHI, PROJE_KODU, SIRA) VALUES (:SUBE, :DEPO, :NO, :F, 'I', :STOK, :TARIH,"
                                   " :MIKTAR, :MIKTAR, 'C', 'I', :NF, :BF, :KDV, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, :ISK6,"
                                   " :DOVTIP, :DOVFIAT, :FDOVTIP, :ODEGUN, :CARI, :CARI, :SIPNUM, :SIPKONT, :PLA, :NO,"
                                   " :IRSTARIH, :EKALAN1, :VADE, :PROJE, :SIRA)"),
                    p);
            // A waybill line that delivers an order line counts as delivered on it; an open
            // line never takes more than its open quantity (two waybills of the same balance
            // written at once: the second finds it delivered and fails whole).
            if (!k.siparisNo.isEmpty()) {
                const Params sp{{QStringLiteral("MIKTAR"), k.miktar},
                                {QStringLiteral("SIPNUM"), k.siparisNo},
                                {QStringLiteral("SIPKONT"), k.siparisKalemKey},
                                {QStringLiteral("CARI"), m_ust.cariKodu}};
                // The same key is used by the update and by the diagnostic select: order number,
                // line key, account, order code '6' and movement code 'C'.
                const QString kalemi = QStringLiteral(" WHERE FISNO = :SIPNUM AND STRA_SIPKONT = :SIPKONT AND STHAR_ACIKLAMA = :CARI"
                                                      " AND STHAR_FTIRSIP = '6' AND STHAR_GCKOD = 'C'");
                // The update also requires the line to have STHAR_HTUR 'H' and an open quantity
                // that covers the waybill's, with 0.000001 of slack for floating point. For
                // example, ordered 10 and delivered 7 leaves 3 open: a waybill of 3 passes, 3.5
                // updates nothing.
                const int n = db.exec(QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR") + kalemi
                                          + QStringLiteral(" AND STHAR_HTUR = 'H' AND STHAR_GCMIK - FIRMA_DOVTUT >= :MIKTAR - 0.000001"),
                                      sp);
                // When no row was updated, the select with the same key tells why, checked in
                // order: no such line, a line whose STHAR_HTUR is no longer 'H', or too small an
                // open quantity. The last case reports the open and requested quantities in the
                // user's locale.
                if (n == 0) {
                    const ResultSet l = db.query(
                        QStringLiteral("SELECT STHAR_HTUR, STHAR_GCMIK - FIRMA_DOVTUT AS KALAN FROM TBLSIPATRA") + kalemi, sp);
                    const QString kalem = k.stokKodu + QStringLiteral(" (") + k.siparisNo + u'/'
                        + QString::number(k.siparisKalemKey) + u')';
                    if (l.empty()) throw NetsisHatasi(QStringLiteral("Sipariş kalemi bulunamadı: ") + kalem);
                    // Columns are read by position: 0 is STHAR_HTUR and 1 is KALAN.
                    if (l.first().text(0) != QLatin1String("H"))
                        throw NetsisHatasi(QStringLiteral("Sipariş kalemi kapatılmış: ") + kalem);
                    throw NetsisHatasi(QStringLiteral("Sipariş bakiyesinden fazla miktar irsaliyeye çevrilemez: ") + kalem
                                       + QStringLiteral(" kalan ") + QLocale().toString(l.first().number(1))
                                       + QStringLiteral(", istenen ") + QLocale().toString(k.miktar));
                }
            }
        }
    }
}

// Keeps the result of the last Ac; Calistir runs statements without changing it.
class Sorgu final : public NetsisSorgu {
public:
    explicit Sorgu(Sirket& sirket) : m_sirket(sirket) {}

    void Ac(const QString& sql, const Params& params) override {
        m_sirket.ortam().denetle(netsisislem::SorguAc);
        Database& db = m_sirket.db();
        m_sonuc = erp([&] { return db.query(sql, params); });
    }
    bool Bos() const override { return m_sonuc.empty(); }
    // Raises when the result has no such column; when the column exists but there is no row, it
    // returns an empty string.
    QString FieldByName(const QString& alan) const override {
        if (m_sonuc.columnIndex(alan) < 0) throw NetsisHatasi(QStringLiteral("Alan bulunamadı: ") + alan);
        return m_sonuc.empty() ? QString() : m_sonuc.first().text(alan);
    }
    int Calistir(const QString& sql, const Params& params) override {
        m_sirket.ortam().denetle(netsisislem::SorguCalistir);
        Database& db = m_sirket.db();
        return erp([&] { return db.exec(sql, params); });
    }

private:
    Sirket& m_sirket;
    ResultSet m_sonuc;
};

class Basim final : public NetsisBasim {
public:
    explicit Basim(Sirket& sirket) : m_sirket(sirket) {}

    // Order and waybill printing share the SiparisBas fault name, and a missing printer raises
    // before any read. The document is read completely before the printer is called, so a missing
    // document never reaches it. A NetsisHatasi from the printer passes on unchanged; other
    // standard exceptions are rewrapped with their text through hataMetni.
    void Yazdir(NetsisBelgeTipi tip, const QString& belgeNo, const QString& cariKodu) override {
        const Ortam& ortam = m_sirket.ortam();
        ortam.denetle(netsisislem::SiparisBas);
        if (!ortam.yazici) throw NetsisHatasi(QStringLiteral("Belge yazıcısı tanımlı değil"));
        const ErpBasilacakBelge belge = erp([&] { return oku(m_sirket.db(), tip, belgeNo, cariKodu); });
        try {
            ortam.yazici->yazdir(belge);
        } catch (const NetsisHatasi&) {
            throw;
        } catch (const std::exception& e) {
            throw NetsisHatasi(hataMetni(e));
        }
    }

private:
    static ErpBasilacakBelge oku(Database& db, NetsisBelgeTipi tip, const QString& belgeNo, const QString& cariKodu);
    Sirket& m_sirket;
};

// Reads by type code, number and account: the header from the type's table, then the explanations,
// the lines and finally the account card. A missing header raises. A missing explanation row
// leaves the ACIK fields empty, and a missing account card leaves the account fields empty.
ErpBasilacakBelge Basim::oku(Database& db, NetsisBelgeTipi tip, const QString& belgeNo, const QString& cariKodu) {
    const bool siparis = tip == NetsisBelgeTipi::SatisSiparisi;
    const Params anahtar{{QStringLiteral("F"), ftirsip(tip)}, {QStringLiteral("NO"), belgeNo}, {QStringLiteral("CARI"), cariKodu}};
    const ResultSet ust = db.query(QStringLiteral("SELECT * FROM ")
                                       + (siparis ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS"))
                                       + QStringLiteral(" WHERE FTIRSIP = :F AND FATIRS_NO = :NO AND CARI_KODU = :CARI"),
                                   anahtar);
    if (ust.empty()) throw NetsisHatasi(QStringLiteral("Belge bulunamadı: ") + belgeNo);
    const Row u = ust.first();
    ErpBasilacakBelge b;
    b.tip = tip;
    b.ust.belgeNo = u.text(QStringLiteral("FATIRS_NO"));
    b.ust.cariKodu = u.text(QStringLiteral("CARI_KODU"));
    b.ust.tarih = u.dateTime(QStringLiteral("TARIH"));
    b.ust.odemeTarihi = u.dateTime(QStringLiteral("ODEMETARIHI"));
    b.ust.kayitTarihi = u.dateTime(QStringLiteral("KAYITTARIHI"));
    b.ust.kdvDahil = u.text(QStringLiteral("KDV_DAHILMI")) == QLatin1String("E");
    b.ust.plasiyerKodu = u.text(QStringLiteral("PLA_KODU"));
    b.ust.projeKodu = u.text(QStringLiteral("PROJE_KODU"));
    b.ust.aciklama = u.text(QStringLiteral("ACIKLAMA"));
    b.ust.nakliyeTutari = u.number(QStringLiteral("FAT_ALTM1"));
    b.ust.ozelKod = u.text(QStringLiteral("KOD2"));
    b.ust.subeKodu = int(u.integer(QStringLiteral("SUBE_KODU")));
    b.ust.kosulKodu = u.text(QStringLiteral("KOSULKODU"));
    b.ust.odemeGunu = int(u.integer(QStringLiteral("ODEMEGUNU")));
    b.brutTutar = u.number(QStringLiteral("BRUTTUTAR"));
    b.iskontoTutari = u.number(QStringLiteral("SAT_ISKT"));
    b.kdvTutari = u.number(QStringLiteral("KDV"));
    b.genelToplam = u.number(QStringLiteral("GENELTOPLAM"));

    const ResultSet ek = db.query(QStringLiteral("SELECT * FROM TBLFATUEK WHERE FKOD = :F AND FATIRSNO = :NO AND CKOD = :CARI"),
                                  anahtar);
    if (!ek.empty())
        for (int n = 1; n <= 14; ++n) b.ust.ACIK(n) = ek.first().text(QStringLiteral("ACIK%1").arg(n));

    // Lines come back in the order they were written: orders by STRA_SIPKONT and waybills by SIRA,
    // both holding yaz's 1-based sira.
    const ResultSet kalemler = db.query(
        siparis ? QStringLiteral("SELECT * FROM TBLSIPATRA WHERE STHAR_FTIRSIP = :F AND FISNO = :NO AND STHAR_ACIKLAMA = :CARI"
                                 " ORDER BY STRA_SIPKONT")
                : QStringLiteral("SELECT * FROM TBLSTHAR WHERE STHAR_FTIRSIP = :F AND FISNO = :NO AND STHAR_ACIKLAMA = :CARI"
                                 " ORDER BY SIRA"),
        anahtar);
    for (const Row r : kalemler) {
        NetsisKalem k;
        k.stokKodu = r.text(QStringLiteral("STOK_KODU"));
        k.miktar = r.number(QStringLiteral("STHAR_GCMIK"));
        k.brutFiyat = r.number(QStringLiteral("STHAR_BF"));
        k.netFiyat = r.number(QStringLiteral("STHAR_NF"));
        k.kdvOrani = r.number(QStringLiteral("STHAR_KDV"));
        // Reverses the write's scaling of the first discount, so the rates match the ones given
        // when saving.
        k.iskonto = {r.number(QStringLiteral("STHAR_SATISK")) * 100000, r.number(QStringLiteral("STHAR_SATISK2")),
                     r.number(QStringLiteral("STRA_SATISK3")),          r.number(QStringLiteral("STRA_SATISK4")),
                     r.number(QStringLiteral("STRA_SATISK5")),          r.number(QStringLiteral("STRA_SATISK6"))};
        k.depoKodu = int(r.integer(QStringLiteral("DEPO_KODU")));
        k.aciklama = r.text(QStringLiteral("EKALAN1"));
        k.projeKodu = r.text(QStringLiteral("PROJE_KODU"));
        k.siparisKalemKey = int(r.integer(QStringLiteral("STRA_SIPKONT")));
        // Only waybill lines carry an order number; on an order line STRA_SIPKONT is the line's
        // own sequence.
        if (!siparis) k.siparisNo = r.text(QStringLiteral("STHAR_SIPNUM"));
        k.odemeGunu = int(r.integer(QStringLiteral("STHAR_ODEGUN")));
        // VADE_TARIHI is NULL for lines saved without a due date, and it is read only when present
        // so the line's date stays invalid then.
        if (!r.isNull(QStringLiteral("VADE_TARIHI"))) k.vadeTarihi = r.dateTime(QStringLiteral("VADE_TARIHI"));
        k.dovizTipi = int(r.integer(QStringLiteral("STHAR_DOVTIP")));
        k.fiyatDovizTipi = int(r.integer(QStringLiteral("STRA_FIYATDOVTIP")));
        k.dovizFiyati = r.number(QStringLiteral("STHAR_DOVFIAT"));
        b.kalemler.push_back(k);
    }

    const ResultSet cari = db.query(QStringLiteral("SELECT CARI_ISIM, CARI_ADRES, CARI_IL, CARI_ILCE, CARI_TEL FROM TBLCASABIT"
                                                   " WHERE CARI_KOD = :CARI"),
                                    anahtar);
    if (!cari.empty()) {
        const Row c = cari.first();
        b.cariIsim = c.text(QStringLiteral("CARI_ISIM"));
        b.cariAdres = c.text(QStringLiteral("CARI_ADRES"));
        b.cariIl = c.text(QStringLiteral("CARI_IL"));
        b.cariIlce = c.text(QStringLiteral("CARI_ILCE"));
        b.cariTelefon = c.text(QStringLiteral("CARI_TEL"));
    }
    return b;
}

class Kernel final : public NetsisKernel {
public:
    explicit Kernel(std::shared_ptr<Ortam> ortam) : m_ortam(std::move(ortam)) {}

    // The database type and the ERP settings' login (the first, third and fourth arguments) are
    // ignored. On a server connection it opens a new connection as the ERP user, built from the
    // user, the company, the current Data Source, the password and the application name, so a
    // wrong login fails at open. On the embedded database it checks the company row and the user's
    // password digest instead.
    std::unique_ptr<NetsisSirket> SirketCreate(int, const QString& sirket, const QString&, const QString&,
                                               const QString& kullanici, const QString& parola, int subeKodu) override {
        m_ortam->denetle(netsisislem::SirketCreate);
        Database& db = *m_ortam->baglanti;
        if (!db.isOpen()) throw NetsisHatasi(QStringLiteral("ERP veritabanı bağlantısı kapalı"));
        if (!db.isEmbedded()) {
            // The server checks the ERP user's own login to the company's database.
            const ConnectionString cs(db.connectionString());
            auto kendi = std::make_unique<Database>();
            erp([&] {
                kendi->open(ConnectionString::sqlServer(kullanici, sirket, cs.value(QStringLiteral("Data Source")), parola,
                                                        cs.applicationName()));
            });
            Database& baglanti = *kendi;
            // The company owns this connection; baglanti is taken before kendi is moved.
            return std::make_unique<Sirket>(m_ortam, baglanti, std::move(kendi), kullanici, subeKodu);
        }
        erp([&] {
            if (db.query(QStringLiteral("SELECT SIRKET FROM TBLERPSIRKET WHERE SIRKET = :SIRKET"), {{QStringLiteral("SIRKET"), sirket}})
                    .empty())
                throw NetsisHatasi(QStringLiteral("Şirket bulunamadı: ") + sirket);
            const ResultSet k = db.query(QStringLiteral("SELECT PAROLA_OZETI FROM TBLERPKULLANICI WHERE KULLANICI = :K"),
                                         {{QStringLiteral("K"), kullanici}});
            // One answer for an unknown user and a wrong password.
            if (kullanici.isEmpty() || k.empty() || !ParolaOzetiDogrula(parola, k.first().text(QStringLiteral("PAROLA_OZETI"))))
                throw NetsisHatasi(QStringLiteral("Kullanıcı adı veya şifresi hatalı"));
        });
        // nullptr: the embedded connection belongs to whoever made the kernel, not to the company,
        // so SirketClose leaves it open.
        return std::make_unique<Sirket>(m_ortam, db, nullptr, kullanici, subeKodu);
    }

    std::unique_ptr<NetsisBelge> YeniBelge(NetsisSirket& sirket, NetsisBelgeTipi tip) override {
        m_ortam->denetle(netsisislem::YeniBelge);
        Sirket& s = kendi(sirket);
        // db() raises for a closed company, so no document is made for one.
        s.db();
        return std::make_unique<Belge>(s, tip);
    }

    std::unique_ptr<NetsisSorgu> YeniSorgu(NetsisSirket& sirket) override {
        m_ortam->denetle(netsisislem::YeniSorgu);
        Sirket& s = kendi(sirket);
        // Runs the same checks as YeniBelge: fault, own kernel, company still open.
        s.db();
        return std::make_unique<Sorgu>(s);
    }

    std::unique_ptr<NetsisBasim> YeniBasim(NetsisSirket& sirket) override {
        m_ortam->denetle(netsisislem::YeniBasim);
        Sirket& s = kendi(sirket);
        s.db();
        return std::make_unique<Basim>(s);
    }

    // Only sets the flag; companies and their objects keep working until their next checked call,
    // which then raises.
    void KernelClose() noexcept override { m_ortam->kapali = true; }

private:
    // Rejects a company made by another implementation or another kernel, since the Ortam pointer
    // must be this kernel's own.
    Sirket& kendi(NetsisSirket& sirket) const {
        auto* s = dynamic_cast<Sirket*>(&sirket);
        if (!s || s->ortamPaylasimi() != m_ortam) throw NetsisHatasi(QStringLiteral("Şirket bu çekirdekle açılmamış"));
        return *s;
    }

    std::shared_ptr<Ortam> m_ortam;
};

} // namespace

// The Ortam copies the settings' connection, printer and faults. A KernelCreate fault is raised
// before the connection is checked, and the kernel needs an open connection when it is created.
std::unique_ptr<NetsisKernel> netsisKernelOlustur(const NetsisAyarlari& ayarlar) {
    auto ortam = std::make_shared<Ortam>();
    ortam->baglanti = ayarlar.baglanti;
    ortam->yazici = ayarlar.yazici;
    ortam->hatalar = ayarlar.hatalar;
    ortam->denetle(netsisislem::KernelCreate);
    if (!ayarlar.baglanti || !ayarlar.baglanti->isOpen())
        throw NetsisHatasi(QStringLiteral("ERP veritabanı bağlantısı tanımlı değil"));
    return std::make_unique<Kernel>(std::move(ortam));
}
