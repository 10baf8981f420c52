/*
 * Reads, for one product, the ERP years, the product's previous code, the accounts a user may pick
 * and the movements of the chosen year, and sums a result's footer columns. setUrun must come
 * first. It resets the code in use to the product's own code and clears the previous code, so
 * OncekiKoduOku has to run after it before OncekiKodDegistir can switch codes. In account mode,
 * Cariler must fill the allowed list before Hareketler, which answers empty for any account
 * outside that list.
 */
#include "catalogue/hareket.h"

#include "core/properties.h"
#include "core/session/programuser.h"

TStokHareket::TStokHareket(Database& db, const TProgramUser& user, const TProperties& p, Tur tur)
    : m_db(db), m_user(user), m_p(p), m_tur(tur) {}

QString TStokHareket::TumHareketMetni() {
    return QStringLiteral("EXEC ap_GetStokHareket :STOKKODU,:SUBEKODU,:YIL,:PLASIYERKODU");
}

QString TStokHareket::CariHareketMetni() {
    return QStringLiteral("EXEC ap_GetCariStokHareket :STOKKODU,:CARIKOD,:YIL,:PLASIYERKODU");
}

void TStokHareket::setUrun(const QString& stokKodu, const QString& stokAdi) {
    m_stokKodu = stokKodu;
    m_stokAdi = stokAdi;
    m_oncekiKod.clear();
    // A new product always starts on its own code; the previous-code switch stays off until
    // OncekiKoduOku finds a previous code.
    m_gercekKod = true;
}

QList<HareketYili> TStokHareket::Yillar() {
    QList<HareketYili> out;
    // Descending order puts the newest year first, and the window's year box selects it at index
    // 0.
    for (const Row r : m_db.query(QStringLiteral("SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC")))
        out.push_back({r.text(QStringLiteral("YIL")), r.text(QStringLiteral("SIRKET"))});
    return out;
}

QString TStokHareket::OncekiKoduOku() {
    const ResultSet rs = m_db.query(QStringLiteral("SELECT ONCEKI_KOD FROM TB_STOKSABIT WHERE STOK_KODU = :STKODU"),
                                    {{QStringLiteral("STKODU"), m_stokKodu}});
    // When there is no row, the previous code is empty, and OncekiKodDegistir then keeps returning
    // false.
    m_oncekiKod = rs.empty() ? QString() : rs.first().text(0).trimmed();
    return m_oncekiKod;
}

QStringList TStokHareket::Cariler() {
    m_cariler.clear();
    // The session account goes first. Group accounts are added only when they are not already
    // listed, compared case-insensitively, so "ab" and "AB" appear once.
    if (!m_user.CariKodu.isEmpty()) m_cariler << m_user.CariKodu;
    if (!m_user.AyniCari.trimmed().isEmpty()) {
        const ResultSet rs = m_db.query(QStringLiteral("SELECT CARI_KOD FROM VW_CARI WHERE AYNICARI <> '' AND AYNICARI =:AYNICARI"),
                                        {{QStringLiteral("AYNICARI"), m_user.AyniCari}});
        for (const Row r : rs) {
            const QString kod = r.text(0);
            if (!kod.isEmpty() && !m_cariler.contains(kod, Qt::CaseInsensitive)) m_cariler << kod;
        }
    }
    return m_cariler;
}

bool TStokHareket::OncekiKodDegistir() {
    if (m_oncekiKod.isEmpty()) return false;
    // Each call flips between the two codes, so two presses return to the product's own code.
    m_gercekKod = !m_gercekKod;
    return true;
}

QVariant TStokHareket::plasiyerFiltresi() const {
    // An empty salesman code is bound as a null value rather than as an empty string.
    return m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
}

ResultSet TStokHareket::Hareketler(const QString& sirket, const QString& cariKod) {
    Params p{{QStringLiteral("STOKKODU"), kullanilanKod()},
             {QStringLiteral("YIL"), sirket},
             {QStringLiteral("PLASIYERKODU"), plasiyerFiltresi()}};
    if (m_tur == Tur::Tum) {
        // The all-movements statement gets branch 0 and no account.
        p.set(QStringLiteral("SUBEKODU"), 0);
        return m_db.query(TumHareketMetni(), p);
    }
    // Only the accounts of the box: another account's movements are never asked for.
    if (!cariIzinli(cariKod)) return ResultSet();
    p.set(QStringLiteral("CARIKOD"), cariKod);
    return m_db.query(CariHareketMetni(), p);
}

bool TStokHareket::detayAcilir(bool listeAcik, int satirSayisi) const {
    return m_user.plasiyer() && listeAcik && satirSayisi > 0;
}

bool TStokHareket::dovizKolonlariGizli() const {
    return m_p.FCompanyBr.compare(QLatin1String("Kelbrin"), Qt::CaseInsensitive) == 0;
}

HareketToplamlari TStokHareket::Toplamlar(const ResultSet& rs) {
    HareketToplamlari t;
    const auto topla = [&rs](const char* alan) {
        // A column missing from the result sums to 0. For example, two rows with CLC_GIRIS_MIK 5
        // and 3 give giris 8.
        const int c = rs.columnIndex(QLatin1String(alan));
        double s = 0;
        if (c >= 0)
            for (int r = 0; r < rs.rowCount(); ++r) s += rs.cell(r, c).toDouble();
        return s;
    };
    t.giris = topla("CLC_GIRIS_MIK");
    t.cikis = topla("CLC_CIKIS_MIK");
    t.bakiye = topla("BAKIYE");
    t.tutar = topla("tutar");
    t.iskontoluTutar = topla("iskonto_yapilmis_tutar");
    t.kdvTutar = topla("kdv_tutar");
    return t;
}
