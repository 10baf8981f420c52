/*
 * Keeps the lookup kinds in a map keyed by the kind's number, built on first use with four kinds
 * and open to additions through Kaydet. RehberSorgu holds a copy of one definition, the search
 * texts per field and any extra restriction lines. Metin and Parametreler walk the columns in the
 * same order with the same emptiness test, so each ARA<i> placeholder in the statement has a
 * value. A search matches when the column, passed through dbo.af_EngChange, is LIKE the pattern
 * %text%, which is passed through TurkceCevir and dbo.af_EngChange.
 */
#include "ui/dialogs/rehbersorgu.h"

#include "core/text.h"

#include <stdexcept>
#include <string>

// ---- kinds ----

namespace {

QList<RehberKolon> stokKolonlari() {
    return {
        {QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 80, {}},
        {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 200, {}},
        {QStringLiteral("grup_kodu"), QStringLiteral("Grup Kodu"), 80, {}},
        {QStringLiteral("kod_1"), QStringLiteral("Kod 1"), 80, {}},
        {QStringLiteral("kod_2"), QStringLiteral("Kod 2"), 80, {}},
    };
}

} // namespace

// " where 1=1" lets every later search or restriction line start with " and".
QString RehberTanim::kaynak() const { return tablo + QStringLiteral(" where 1=1"); }

QStringList RehberTanim::alanlar() const {
    QStringList out;
    for (const RehberKolon& k : kolonlar) out << k.alan;
    return out;
}

namespace {

QMap<int, RehberTanim>& kayitlar() {
    // The lambda runs once, on the first call. All callers share the map afterwards, so a Kaydet
    // is seen by every later Al.
    static QMap<int, RehberTanim> kayit = [] {
        QMap<int, RehberTanim> tanimlar;
        {
            RehberTanim t;
            t.tur = rbCari;
            t.baslik = QStringLiteral("Cari Rehber");
            t.tablo = QStringLiteral("VW_CARIBAKIYE");
            t.donenKolon = QStringLiteral("cari_kod");
            t.kolonlar = {
                {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 120, {}},
                {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200, {}},
                {QStringLiteral("tel1"), QStringLiteral("Telefon"), 80, {}},
                {QStringLiteral("il"), QStringLiteral("İl"), 80, {}},
                {QStringLiteral("ilce"), QStringLiteral("İlçe"), 80, {}},
                {QStringLiteral("BAKIYE_R"), QStringLiteral("Bakiye"), 100, RehberTutarBicimi()},
                {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 60, {}},
                {QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu"), 60, {}},
                {QStringLiteral("GRUBU"), QStringLiteral("Grup Kodu"), 60, {}},
            };
            t.siralama = QStringLiteral("cari_kod");
            t.ilkOdak = QStringLiteral("cari_isim");
            t.genislik = 1080;
            tanimlar.insert(t.tur, t);
        }
        {
            RehberTanim t;
            t.tur = rbStok;
            t.baslik = QStringLiteral("Stok Rehber");
            t.tablo = QStringLiteral("vw_liste");
            t.donenKolon = QStringLiteral("stok_kodu");
            t.kolonlar = stokKolonlari();
            t.siralama = QStringLiteral("stok_kodu");
            t.genislik = 800;
            tanimlar.insert(t.tur, t);
        }
        {
            RehberTanim t;
            t.tur = rbMusteri;
            t.baslik = QStringLiteral("Cari Rehber");
            t.tablo = QStringLiteral("VW_CARI");
            t.donenKolon = QStringLiteral("cari_kod");
            t.kolonlar = {
                {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80, {}},
                {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200, {}},
                {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), 80, {}},
            };
            t.siralama = QStringLiteral("cari_kod");
            t.ilkOdak = QStringLiteral("cari_isim");
            t.genislik = 580;
            tanimlar.insert(t.tur, t);
        }
        {
            RehberTanim t;
            t.tur = rbMarka;
            t.baslik = QStringLiteral("Marka Rehberi");
            t.tablo = QStringLiteral("VW_MARKA");
            t.donenKolon = QStringLiteral("MARKA");
            t.kolonlar = {{QStringLiteral("MARKA"), QStringLiteral("MARKA"), 300, {}}};
            t.ilkOdak = QStringLiteral("MARKA");
            t.genislik = 700;
            tanimlar.insert(t.tur, t);
        }
        return tanimlar;
    }();
    return kayit;
}

} // namespace

QList<RehberKolon> RehberTanim::StokKolonlari() { return stokKolonlari(); }

// Returns a copy, so a dialog's RehberSorgu cannot change the map. An unknown kind throws
// std::logic_error naming its number.
RehberTanim RehberTanim::Al(TRehberListType tur) {
    const auto it = kayitlar().constFind(int(tur));
    if (it == kayitlar().cend()) throw std::logic_error("Bilinmeyen rehber türü " + std::to_string(int(tur)));
    return *it;
}

// Inserting with an existing kind replaces that definition.
void RehberTanim::Kaydet(const RehberTanim& tanim) { kayitlar().insert(int(tanim.tur), tanim); }

bool RehberTanim::KayitliMi(TRehberListType tur) { return kayitlar().contains(int(tur)); }

QList<TRehberListType> RehberTanim::Turler() {
    QList<TRehberListType> out;
    // keys() comes in ascending order, so the kinds are listed by number.
    for (const int k : kayitlar().keys()) out << TRehberListType(k);
    return out;
}

// ---- statement ----

RehberSorgu::RehberSorgu(RehberTanim tanim) : m_tanim(std::move(tanim)) {}

void RehberSorgu::KisitEkle(const QString& satir) {
    // Non-empty lines are appended unchanged, so each must carry its own leading " and".
    if (!satir.isEmpty()) m_kisitlar << satir;
}

void RehberSorgu::KisitEkle(const QStringList& satirlar) {
    for (const QString& s : satirlar) KisitEkle(s);
}

void RehberSorgu::setArama(const QString& alan, const QString& metin) {
    // Field names are lowercased on both store and read, so "STOK_KODU" and "stok_kodu" share one
    // entry. Empty text removes the entry.
    if (metin.isEmpty()) m_aramalar.remove(alan.toLower());
    else m_aramalar.insert(alan.toLower(), metin);
}

QString RehberSorgu::arama(const QString& alan) const { return m_aramalar.value(alan.toLower()); }

QString RehberSorgu::AramaSatiri(const QString& alan, const QString& parametre) {
    // Example: stok_adi with ARA1 gives " and dbo.af_EngChange(stok_adi,'') LIKE
    // dbo.af_EngChange(:ARA1,'')". The field name goes into the text; the search value goes in
    // only as a parameter.
    return QString(QStringLiteral(" and dbo.af_EngChange(") + alan + QStringLiteral(",'') LIKE dbo.af_EngChange(:") + parametre
                   + QStringLiteral(",'')"));
}

// Example: "kal" becomes "%" + TurkceCevir("kal") + "%", so a match anywhere in the column counts.
QString RehberSorgu::AramaDeseni(const QString& metin) { return QString(u'%' + TurkceCevir(metin) + u'%'); }

QString RehberSorgu::Metin() const {
    QStringList lines;
    // Example: the marka kind with a search gives "select MARKA from VW_MARKA where 1=1", then "
    // and dbo.af_EngChange(MARKA,'') LIKE dbo.af_EngChange(:ARA0,'')". There is no ORDER BY
    // because its siralama is empty.
    lines << QString(QStringLiteral("select ") + m_tanim.alanlar().join(u',') + QStringLiteral(" from ") + m_tanim.kaynak());
    for (int i = 0; i < m_tanim.kolonlar.size(); ++i) {
        const QString& alan = m_tanim.kolonlar[i].alan;
        // The number is the column's position, not a count of searches, so searching only the
        // third column gives ARA2 alone.
        if (!arama(alan).isEmpty()) lines << AramaSatiri(alan, QStringLiteral("ARA") + QString::number(i));
    }
    // Restriction lines come after the search lines and before the ORDER BY.
    lines << m_kisitlar;
    if (!m_tanim.siralama.isEmpty()) lines << QString(QStringLiteral(" ORDER BY ") + m_tanim.siralama);
    return lines.join(u'\n');
}

Params RehberSorgu::Parametreler() const {
    Params p;
    for (int i = 0; i < m_tanim.kolonlar.size(); ++i) {
        const QString text = arama(m_tanim.kolonlar[i].alan);
        // Same names and same emptiness test as Metin, so the statement and its parameters always
        // agree.
        if (!text.isEmpty()) p.set(QStringLiteral("ARA") + QString::number(i), AramaDeseni(text));
    }
    return p;
}
