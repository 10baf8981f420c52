/*
 * Wraps the stored procedures of the virtual POS payment flow and builds the addresses and receipt
 * around them. TSanalPos holds references to the database, the session user and the properties.
 * OdemeyeYonlendir asks whether a payment is needed and for how much. OdemeIstekKaydet records the
 * request and returns its number, which PosAdresi puts into the payment page address. Pos2Hazirla
 * must run before Pos2Adresi, because it writes into the shared properties the URL that Pos2Adresi
 * reads. Rows from BankaMakbuz feed Makbuz, one receipt per row, and PosBildirimi polls for
 * payment notices.
 */
#include "finance/sanalpos.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "ui/grid/resultsetmodel.h"
#include "ui/rapor/rapor.h"

#include <QDate>
#include <QLocale>

namespace {

// The payment request may wait for the POS service's own bookkeeping.
constexpr int kIstekZamanAsimi = 90;

// A base address followed by a path: the path follows a '/'.
QString adresBirlestir(const QString& taban, const QString& yol) {
    // ("a/", "b") and ("a", "b") both give "a/b"; an empty base gives the path alone. A leading
    // slash on the path is not removed.
    if (taban.isEmpty() || taban.endsWith(u'/')) return taban + yol;
    return taban + u'/' + yol;
}

// Every reserved character is escaped, so an "&" or "=" inside a code cannot split the query.
QString kodla(const QString& deger) { return QString::fromLatin1(QUrl::toPercentEncoding(deger)); }

// The distributor's address as the receipt prints it under the company title.
constexpr const char16_t* kFirmaAdresi[] = {u"İkitelli OSB Mah. Atatürk Bulvarı Oto Sanayi Sitesi No: 12",
                                            u"Başakşehir / İSTANBUL", u"Tel: 0212 000 00 00  -  www.merivan.com.tr"};

// A payment's date and time as the receipt prints them.
QString islemZamani(const QVariant& deger) {
    // QVariant's own conversion is tried first, then ISO text; if both fail, Rapor::tarih prints
    // the value without a time.
    QDateTime z = deger.toDateTime();
    if (!z.isValid()) z = QDateTime::fromString(deger.toString(), Qt::ISODate);
    if (!z.isValid()) return Rapor::tarih(deger);
    return QLocale().toString(z, QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace

OdemeIstegi OdemeIstegi::direkPos() {
    OdemeIstegi i;
    i.siparisNot = QStringLiteral("DIREK POS");
    return i;
}

TSanalPos::TSanalPos(Database& db, TProgramUser& user, TProperties& p) : m_db(db), m_user(user), m_p(p) {}

TSanalPos::Yonlendirme TSanalPos::OdemeyeYonlendir(double genelToplam, bool nakliye) {
    const ResultSet rs = m_db.query(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE,:PLASIYERMI"),
                                    {{QStringLiteral("CARIKOD"), m_user.CariKodu},
                                     {QStringLiteral("TUTAR"), genelToplam},
                                     {QStringLiteral("NAKLIYE"), nakliye},
                                     {QStringLiteral("PLASIYERMI"), m_user.plasiyer()}});
    Yonlendirme y;
    // No row, or a false first column, returns the default Yonlendirme, where no payment is
    // required. The amount is read only when a second column exists and is 0 otherwise.
    if (rs.empty() || !rs.first().boolean(0)) return y;
    y.gerekli = true;
    y.tutar = rs.columnCount() > 1 ? rs.first().number(1) : 0.0;
    return y;
}

int TSanalPos::OdemeIstekKaydet(const OdemeIstegi& istek, bool siparisOdemesi) {
    const bool plasiyer = m_user.plasiyer();
    Params p;
    p.set(QStringLiteral("@CARIKOD"), m_user.CariKodu);
    // The flag is sent as "E"/"H" text here, while OdemeyeYonlendir passes it as a bool.
    p.set(QStringLiteral("@PLASIYERMI"), plasiyer ? QStringLiteral("E") : QStringLiteral("H"));
    // The salesman code travels only with order payments; other payments send an empty string.
    p.set(QStringLiteral("@PLASIYERKODU"), siparisOdemesi ? m_user.PlasiyerKodu : QString());
    p.set(QStringLiteral("@TERMINALNO"), m_user.TerninalNo);
    p.set(QStringLiteral("@TUMU"), istek.tumu);
    p.set(QStringLiteral("@SIPARISNOT"), istek.siparisNot);
    p.set(QStringLiteral("@SEVKTIPI"), istek.sevkTipi);
    p.set(QStringLiteral("@SEVKFIRMA"), istek.sevkFirma);
    // The sender is the salesman for salesman sessions and the account for all others.
    p.set(QStringLiteral("@GONDERENID"), plasiyer ? m_user.PlasiyerKodu : m_user.CariKodu);
    p.set(QStringLiteral("@NAKLIYE"), istek.nakliye ? 1.0 : 0.0);
    p.set(QStringLiteral("@SUBEKODU"), istek.subeKodu);
    p.set(QStringLiteral("@DEPOKODU"), istek.depoKodu);
    p.set(QStringLiteral("@TUTAR"), istek.tutar);
    // The timeout object stays alive to the end of the method, so it covers the procedure call.
    const CommandTimeout z(m_db, kIstekZamanAsimi);
    const CallResult r = m_db.call(QStringLiteral("ap_OdemeIstekKaydet"), p);
    const QVariant no = r.output(QStringLiteral("ODEMENO"));
    // A null output number becomes 0.
    return no.isNull() ? 0 : no.toInt();
}

QUrl TSanalPos::PosAdresi(int odemeNo) const {
    return QUrl(adresBirlestir(m_p.SanalPosUrl, QStringLiteral("Home/IndexNewLite?SiparisOnNo=") + QString::number(odemeNo)));
}

// Takes the first active row's URL; when there are no rows, it returns false and leaves the stored
// URL unchanged.
bool TSanalPos::Pos2Hazirla() {
    const ResultSet rs = m_db.query(
        QStringLiteral("select * from tb_snlps_DigerOdemeSistemleri where ISAKTIF = 1 AND SISTEM_ADI = 'ORVENTAL'"));
    if (rs.empty()) return false;
    m_p.SanalPOsUrl2 = rs.first().text(QStringLiteral("URL"));
    return true;
}

QUrl TSanalPos::Pos2Adresi() const {
    // KullId is the salesman code in salesman sessions and the account code otherwise; CariKod is
    // always the account.
    const QString kullanici = m_user.plasiyer() ? m_user.PlasiyerKodu : m_user.CariKodu;
    const QString yol = QStringLiteral("sanalpos3?Tutar=0&SabitTutar=false&KullId=") + kodla(kullanici)
        + QStringLiteral("&CariKod=") + kodla(m_user.CariKodu) + QStringLiteral("&SiparisNo=0");
    // Both parts are joined in encoded form and parsed in StrictMode, so the '%' escapes from
    // kodla are not encoded a second time. A malformed result gives an invalid QUrl.
    const QString taban = QString::fromLatin1(QUrl(m_p.SanalPOsUrl2).toEncoded());
    return QUrl::fromEncoded(adresBirlestir(taban, yol).toLatin1(), QUrl::StrictMode);
}

ResultSet TSanalPos::BankaMakbuz() {
    return m_db.query(QStringLiteral("EXEC ap_BankaMakbuz :KOD"), {{QStringLiteral("KOD"), m_user.CariKodu}});
}

std::unique_ptr<Rapor> TSanalPos::Makbuz(const ResultSet& makbuzlar, int satir, Ui& ui) const {
    // A row index outside the result set gives nullptr instead of a report.
    if (satir < 0 || satir >= makbuzlar.rowCount()) return nullptr;
    const Row r = makbuzlar.row(satir);
    auto rapor = std::make_unique<Rapor>(QStringLiteral(":/finance/raporlar/makbuz.html"), ui);
    rapor->setBaslik(QStringLiteral("Kredi Kartı Makbuzu"));
    rapor->setSayfa(QPageSize::A5, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    rapor->setDegisken(QStringLiteral("FirmaUnvan"), m_p.FirmaUnvan);
    // The three address lines fill FirmaAdres1 to FirmaAdres3.
    for (int i = 0; i < 3; ++i)
        rapor->setDegisken(QStringLiteral("FirmaAdres") + QString::number(i + 1), QString::fromUtf16(kFirmaAdresi[i]));
    rapor->setDegisken(QStringLiteral("ISLEMTARIHI"), islemZamani(r.value(QStringLiteral("ISLEMTARIHI"))));
    for (const char* alan : {"ISLEMNO", "CARI_KOD", "CARI_ISIM", "KARTUZERINDEKIISIM", "KARTNO", "ONAYKODU", "IPADRES"})
        rapor->setDegisken(QLatin1String(alan), r.text(QLatin1String(alan)));
    rapor->setDegisken(QStringLiteral("TUTAR"), Rapor::para(r.number(QStringLiteral("TUTAR"))));
    rapor->setDegisken(QStringLiteral("TAKSITSAYISI"), QString::number(r.integer(QStringLiteral("TAKSITSAYISI"))));
    return rapor;
}

ResultSet TSanalPos::SanalPOSOdeme(const QDate& baslama, const QDate& bitis) {
    // The salesman filter: the session's salesman of the account, or every salesman.
    const QVariant plasiyer = m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
    return m_db.query(
        QStringLiteral("EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS"),
        {{QStringLiteral("PLASIYERKODU"), plasiyer}, {QStringLiteral("BASLAMA"), baslama}, {QStringLiteral("BITIS"), bitis}});
}

std::optional<QStringList> TSanalPos::PosBildirimi() {
    ResultSet rs;
    try {
        rs = m_db.query(QStringLiteral("EXEC ap_PosMessage"));
    } catch (const DatabaseError&) {
        // The notice comes again with the next turn of the timer.
        return std::nullopt;
    }
    // Fewer than three columns is treated like no notice. Otherwise, the first line joins columns
    // 0 and 1 with a space, and the second formats column 2 with thousands grouping and two
    // decimals.
    if (rs.empty() || rs.columnCount() < 3) return std::nullopt;
    const Row r = rs.first();
    return QStringList{r.text(0) + u' ' + r.text(1),
                       SayiBicimle(r.number(2), QStringLiteral("###,##0.00")) + QStringLiteral(" TL Ödeme")};
}
