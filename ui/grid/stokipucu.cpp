/*
 * Builds the tooltip texts of the product grids' coded columns. The free functions in stokipucu
 * map a code or value to fixed text and need nothing else. TStokIpucu covers the cases that read
 * the database or the session user, running statements for one product per call. It passes their
 * results into the matching free function: the open-order rows into AcikSiparisMetni and the
 * other-baskets quantity into GecmisIpucu. Single-value queries go through ilkKolon. Nothing is
 * cached, so each call runs its statements again.
 */
#include "ui/grid/stokipucu.h"

#include "core/db/database.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/yazi.h"
#include "ui/grid/urunhucresi.h"

#include <QLocale>

namespace {

// Line separator inside the tooltip texts below.
const QString kCR = QStringLiteral("\r");

// Open order lines of the ERP for one product; GCKOD 'G' incoming, 'C' outgoing.
QString acikSiparisSorgusu(bool giris) {
    // The incoming statement returns the latest date in column 0 and the summed quantity in column
    // 1; the outgoing one returns only the quantity, in column 0. acikSiparisMetni reads them by
    // those positions. Both filter to one STOK_KODU and group by it, so each gives one row or
    // none. The code is bound as :STOKKODU, not written into the text.
    const QString ilk = giris ? QStringLiteral("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA "
                                               "WHERE (TBLSIPATRA.SUBE_KODU = 0)")
                              : QStringLiteral("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA "
                                               "WHERE (TBLSIPATRA.SUBE_KODU = 0)");
    const QString kod = giris ? QStringLiteral("'G'") : QStringLiteral("'C'");
    return QString(ilk + QStringLiteral("\nAND (STHAR_HTUR = 'H') AND (STHAR_GCKOD=") + kod +
                   QStringLiteral(") AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))\n"
                                  "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR "
                                  "(KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
                                  "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
                                  "GROUP BY STOK_KODU"));
}

// A number as the ERP field gives it as text: no grouping, decimal comma in Turkish.
QString sayiMetni(double v) { return QLocale().toString(v, 'g', 15).remove(QLocale().groupSeparator()); }

// Takes the column as a date-time if the driver gave one, else parses the two ISO text forms; text
// that is neither is returned as it came. A time of exactly 00:00 shows the date only, and any
// other time adds seconds.
QString tarihMetni(const Row& r, int kolon) {
    if (r.value(kolon).isNull()) return QString();
    const QVariant v = r.value(kolon);
    QDateTime dt = v.toDateTime();
    if (!dt.isValid()) dt = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd"));
    if (!dt.isValid()) return v.toString();
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                    : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

namespace stokipucu {

// Exact, case-sensitive matches; any other code, the empty one included, gives empty text.
QString DurumAciklamasi(const QString& kod) {
    if (kod == QLatin1String("1VAR")) return QStringLiteral("Var");
    if (kod == QLatin1String("5YOK")) return QStringLiteral("Yok");
    if (kod == QLatin1String("2KRT")) return QStringLiteral("Kritik");
    if (kod == QLatin1String("3YOL")) return u8("Tedarik Sürecinde");
    if (kod == QLatin1String("4SU")) return u8("Sipariş ile");
    if (kod == QLatin1String("3ARA")) return u8("Arayınız !!");
    if (kod == QLatin1String("3MAL")) return u8("Toplama Aşamasında");
    if (kod == QLatin1String("3TOP")) return QStringLiteral("Fabrikada var");
    return QString();
}

// The same codes as DurumAciklamasi with longer wording. "3ARA" returns the caller's text, and
// "3TOP" gives text only when ilkKolon is true.
QString DurumMusteriIpucu(const QString& kod, bool ilkKolon, const QString& arayinizMetni) {
    if (kod == QLatin1String("1VAR")) return QStringLiteral("Stok Var");
    if (kod == QLatin1String("5YOK")) return QStringLiteral("Stok Yok");
    if (kod == QLatin1String("2KRT")) return QStringLiteral("Stok Kritik Miktarda");
    if (kod == QLatin1String("3YOL")) return u8("Stok Tedarik Sürecinde");
    if (kod == QLatin1String("4SU")) return u8("Sipariş Üzerine Getirtilir.");
    if (kod == QLatin1String("3ARA")) return arayinizMetni;
    if (kod == QLatin1String("3MAL")) return u8("Mal Kabul Aşamasında.");
    if (kod == QLatin1String("3TOP")) return ilkKolon ? QStringLiteral("Fabrikada var.") : QString();
    return QString();
}

bool GecmisMiktarGerekir(const QString& kod) {
    // Matches "4", "14", "24", "34", "124" and "1234", which are exactly the codes whose
    // GecmisIpucu text includes the quantity. "234" contains a '4' but is excluded, since
    // GecmisIpucu has no text for it and a query would be wasted.
    return kod.contains(QLatin1Char('4')) && kod != QLatin1String("234") && urunhucresi::GecmisKodlari().contains(kod);
}

QString GecmisIpucu(const QString& kod, const QString& n) {
    // Built for every code but used only by the combined codes that end in 4. n is pasted in as
    // given.
    const QString farkli = QString(u8("farklı sepetlerde ") + n + QStringLiteral(" adet  var"));
    if (kod == QLatin1String("1")) return u8("Bu sene almış");
    if (kod == QLatin1String("2")) return u8("Geçen sene almış");
    if (kod == QLatin1String("3")) return QStringLiteral("Sepette var");
    if (kod == QLatin1String("4")) return QString(u8("Farklı sepetlerde ") + n + QStringLiteral(" adet  var"));
    if (kod == QLatin1String("12")) return u8("Bu Sene ve geçen sene almış");
    if (kod == QLatin1String("13")) return u8("Bu Sene almış ve sepette var");
    if (kod == QLatin1String("14")) return QString(u8("Bu Sene almış ve ") + farkli);
    if (kod == QLatin1String("23")) return u8("Geçen Sene almış ve sepette var");
    if (kod == QLatin1String("24")) return QString(u8("Geçen Sene almış ve ") + farkli);
    if (kod == QLatin1String("34")) return QString(QStringLiteral("Sepette var ve ") + farkli);
    if (kod == QLatin1String("123")) return u8("Bu Sene, geçen sene almış ve sepette var");
    if (kod == QLatin1String("124")) return QString(u8("Bu Sene, geçen sene almış ve ") + farkli);
    if (kod == QLatin1String("1234")) return QString(u8("Bu Sene, geçen sene almış,sepette var ve ") + farkli);
    return QString();
}

// Only 1 and 2 have text. With muadilVarYok false both give the same short text; with it true, the
// stock state is added.
QString MuadilIpucu(int deger, bool muadilVarYok) {
    if (deger == 1) return muadilVarYok ? QStringLiteral("Muadili var, stokta mevcut") : QStringLiteral("Muadili var");
    if (deger == 2) return muadilVarYok ? u8("Muadili var, stokta mevcut değil") : QStringLiteral("Muadili var");
    return QString();
}

QString TamamlayiciIpucu(int deger) { return deger > 0 ? u8("Tamamlayıcısı var") : QString(); }

QString KampanyaIpucu(int deger) {
    if (deger == 1) return u8("Net Fiyat Kampanyası");
    if (deger == 2) return u8("Yüzde Kampanyası");
    return QString();
}

// Two decimals with the locale's group separator: 1234.5 reads "1.234,50" in a Turkish locale.
QString FiyatBicimle(double deger) { return QLocale().toString(deger, 'f', 2); }

QString ListeFiyatIpucu(const std::array<double, 7>& oranlar, double netFiyat, double kdvNetFiyat) {
    QString t = u8("İskonto : %");
    // Positive rates are joined so that the first three are each followed by '+', the fourth is
    // written bare, and the last three are each preceded by '+'. Traced for {10, 5, 0, 2, 0, 0,
    // 3}: "10+", "5+", skip, "2", skip, skip, "+3", giving "%10+5+2+3". Zero, negative and NaN
    // rates are skipped, since !(x > 0) holds for each of them.
    for (size_t i = 0; i < oranlar.size(); ++i) {
        if (!(oranlar[i] > 0)) continue;
        const QString v = sayiMetni(oranlar[i]);
        if (i < 3)
            t += v + QStringLiteral("+");
        else if (i == 3)
            t += v;
        else
            t += QStringLiteral("+") + v;
    }
    // Two line breaks separate the discount chain from the two prices.
    t += kCR + kCR + QStringLiteral("Net Fiyat : ") + FiyatBicimle(netFiyat) + QStringLiteral(" TL") + kCR +
         QStringLiteral("KDV'li Net Fiyat : ") + FiyatBicimle(kdvNetFiyat) + QStringLiteral(" TL");
    return t;
}

QString AcikSiparisMetni(bool girisVar, const QString& girisTarihi, const QString& girisMiktar, bool cikisVar,
                         const QString& cikisMiktar, bool plasiyer) {
    // A part stays empty when its statement gave no row, and the outgoing part also needs a
    // plasiyer user. The separator is always written, even when both parts are empty.
    QString giris, cikis;
    if (girisVar) giris = QStringLiteral("Siparis Tarihi:") + girisTarihi + QStringLiteral(" ") + girisMiktar + QStringLiteral(" Adet");
    if (cikisVar && plasiyer) cikis = u8("Müşteri Siparişi :") + cikisMiktar + QStringLiteral(" Adet");
    return QString(giris + kCR + cikis);
}

} // namespace stokipucu

// Only references are kept, so the database, user and properties must outlive this object.
TStokIpucu::TStokIpucu(Database& db, const TProgramUser& user, const TProperties& p) : m_db(db), m_user(user), m_p(p) {}

QString TStokIpucu::durumIpucu(int kolon, const QString& kod, const QString& stokKodu, bool aramaGridi) {
    // Columns after the first never query. In the first column, a plasiyer user gets the
    // open-order text instead of the status text for "3YOL", and in the search grid also for any
    // code when YoldaSiparisMiktari is set. Everyone else gets the customer text.
    if (kolon > 0) return stokipucu::DurumMusteriIpucu(kod, false, arayinizMetni);
    if (m_user.plasiyer()) {
        if (kod == QLatin1String("3YOL") || (aramaGridi && m_p.YoldaSiparisMiktari)) return acikSiparisMetni(stokKodu);
    }
    return stokipucu::DurumMusteriIpucu(kod, true, arayinizMetni);
}

QString TStokIpucu::acikSiparisMetni(const QString& stokKodu) {
    const Params p{{QStringLiteral("STOKKODU"), stokKodu}};
    // Both statements run with the same bound code. Quantities go through sayiMetni without
    // grouping: 1234.5 becomes "1234,5" in a Turkish locale.
    const ResultSet giris = m_db.query(acikSiparisSorgusu(true), p);
    const ResultSet cikis = m_db.query(acikSiparisSorgusu(false), p);
    QString tarih, girisMiktar, cikisMiktar;
    if (!giris.empty()) {
        tarih = tarihMetni(giris.first(), 0);
        girisMiktar = sayiMetni(giris.first().number(1));
    }
    if (!cikis.empty()) cikisMiktar = sayiMetni(cikis.first().number(0));
    return stokipucu::AcikSiparisMetni(!giris.empty(), tarih, girisMiktar, !cikis.empty(), cikisMiktar,
                                       m_user.plasiyer());
}

QString TStokIpucu::ilkKolon(const QString& sql, const QString& stokKodu, const QString& ikinciAd,
                             const QVariant& ikinci, const QString& bos) {
    // A second named parameter is bound only when ikinciAd is non-empty. With no row or no column,
    // bos is returned; otherwise the result is the first row's first column as text. Query errors
    // are not caught here.
    Params p{{QStringLiteral("STOKKODU"), stokKodu}};
    if (!ikinciAd.isEmpty()) p.set(ikinciAd, ikinci);
    const ResultSet r = m_db.query(sql, p);
    if (r.empty() || r.columnCount() == 0) return bos;
    return r.first().text(0);
}

QString TStokIpucu::digerSepetMiktari(const QString& stokKodu) {
    // Gives "0" when the procedure returns no row, so the history text still shows a quantity.
    return ilkKolon(QStringLiteral("EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU"), stokKodu,
                    QStringLiteral("CARIKODU"), m_user.CariKodu, QStringLiteral("0"));
}

QString TStokIpucu::gecmisIpucu(const QString& kod, const QString& stokKodu) {
    // "13" runs nothing here, while "14" makes one procedure call.
    const QString n = stokipucu::GecmisMiktarGerekir(kod) ? digerSepetMiktari(stokKodu) : QString();
    return stokipucu::GecmisIpucu(kod, n);
}

QString TStokIpucu::fabrikaIpucu(int deger, const QString& stokKodu, bool aramaGridi) {
    // In the search grid only the value 1 queries; the basket grid queries for every value. The
    // user's plasiyer flag is bound as PLASIYERMI, and no row gives empty text.
    if (aramaGridi && deger != 1) return QString();
    return ilkKolon(QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"), stokKodu,
                    QStringLiteral("PLASIYERMI"), m_user.plasiyer(), QString());
}

QString TStokIpucu::notIpucu(int deger, const QString& stokKodu) {
    if (deger != 1) return QString();
    // Only DatabaseError is caught and turned into an empty tooltip; any other exception leaves
    // this method.
    try {
        return ilkKolon(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"), stokKodu, QString(), QVariant(), QString());
    } catch (const DatabaseError&) {
        return QString();
    }
}
