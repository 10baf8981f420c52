/*
 * Turns the search panel's filter values into the parameters of the stored search procedure and
 * runs it as a stream. It also keeps the bookkeeping around a search: the criterion check, the
 * no-result message, the log row in TB_ARAMA and a ring of recent filter sets. TArama::ara builds
 * the parameters with arama::AramaParametreleri and reads only the first screen of rows. It then
 * either writes the log row at once or parks the criteria in m_logBekliyor until okumaBitti or
 * tamamla reports the final row count. The filter-list lookups are plain queries whose rows are
 * flattened into text lists or (code, name) pairs.
 */
#include "catalogue/arama.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/text.h"
#include "core/ui.h"
#include "core/yazi.h"

#include <algorithm>

namespace {

// An index below zero means nothing is selected and gives an empty parameter; any selection passes
// its value through, including the blank item at index 0, whose value is " ".
QString secimDegeri(int index, const QString& deger) { return index < 0 ? QString() : deger; }

} // namespace

const QList<GorselOge>& StokDurumOgeleri() {
    // Built once on the first call; the order matters because the cmbDurum index and
    // AramaKriterleri::durumIndex index straight into this list.
    static const QList<GorselOge> ogeler = {
        {QStringLiteral(" "), QStringLiteral(" ")},
        {QStringLiteral("S1"), u8("Var")},
        {QStringLiteral("S2"), u8("Kritik")},
        {QStringLiteral("S3"), u8("Tedarik Sürecinde")},
        {QStringLiteral("S4"), u8("Sipariş İle")},
        {QStringLiteral("S5"), u8("Yok")},
        {QStringLiteral("S6"), u8("Arayınız")},
        {QStringLiteral("S7"), u8("Mal Kabul Aşamasında")},
        {QStringLiteral("S8"), u8("Fabrikada var")},
    };
    return ogeler;
}

namespace arama {

QString ProsedurAdi(bool katalog) { return katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste"); }

QString AramaMetni(bool katalog) {
    return QString(QStringLiteral("EXEC ") + ProsedurAdi(katalog) +
                   QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,"
                                  ":MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER"));
}

Params AramaParametreleri(const AramaKriterleri& k, const TProgramUser& user, const TProperties& p) {
    // Index 0 is the blank item, so only a real category (index 1 or more) filters, and it filters
    // as a prefix pattern: a value A1 becomes A1%.
    QString anaGrup = k.anaIndex < 1 ? QString() : QString(k.anaDeger + QLatin1Char('%'));
    QString altGrup1 = secimDegeri(k.alt1Index, k.alt1Deger);
    QString altGrup2 = secimDegeri(k.alt2Index, k.alt2Deger);
    QString stokDurum;
    // The range check keeps an index outside the list from reading past it; index 0 sends the
    // blank item's value " ".
    if (k.durumIndex >= 0 && k.durumIndex < StokDurumOgeleri().size()) stokDurum = StokDurumOgeleri()[k.durumIndex].deger;

    // The distributor editions that use the hidden filters; this edition (Merivan) uses none.
    const QString& br = p.FCompanyBr;
    // The branch value in the properties decides whether the hidden controls override the group
    // parameters; any other branch keeps the values built above.
    if (br == QLatin1String("Kelbrin")) {
        if (k.ldYedek) altGrup2 = QStringLiteral("E");
    } else if (br == QLatin1String("Ozvelt")) {
        if (k.ldYedek) altGrup1 = QStringLiteral("E");
        if (!k.grupKodu.isEmpty()) altGrup2 = QStringLiteral("E");
    } else if (br == QLatin1String("Tundrax") || br == QLatin1String("Pravoli")) {
        // In these two branches the main and first sub group parameters carry the original code
        // and the group code instead of the category selections.
        anaGrup = k.orjinalKodu;
        altGrup1 = k.grupKodu;
    }

    // The names match the placeholders of AramaMetni one by one; the account code and the salesman
    // flag come from the signed-in user, not from the panel.
    return Params{{QStringLiteral("METIN"), k.hizliArama},
                  {QStringLiteral("MARKA"), k.marka},
                  {QStringLiteral("CARIKOD"), user.CariKodu},
                  {QStringLiteral("ANAGRUP"), anaGrup},
                  {QStringLiteral("ALTGRUP1"), altGrup1},
                  {QStringLiteral("ALTGRUP2"), altGrup2},
                  {QStringLiteral("ARACMARKA"), k.aracMarka},
                  {QStringLiteral("ARACMODEL"), k.aracModel},
                  {QStringLiteral("MUADIL"), k.muadil},
                  {QStringLiteral("TAMAMLAYICI"), k.tamamlayici},
                  {QStringLiteral("STOKDURUM"), stokDurum},
                  {QStringLiteral("KMP"), k.kampanya},
                  {QStringLiteral("YENI"), k.yeni},
                  {QStringLiteral("ISPLASIYER"), user.plasiyer()}};
}

bool KriterVar(const AramaKriterleri& k) {
    // Any non-empty text filter is enough; the category value fields are not tested, only their
    // shown texts.
    for (const QString* s : {&k.hizliArama, &k.anaMetin, &k.alt1Metin, &k.alt2Metin, &k.marka, &k.aracModel,
                             &k.grupKodu, &k.orjinalKodu, &k.aracMarka, &k.muadil, &k.tamamlayici})
        if (!s->isEmpty()) return true;
    // A stock-state selection counts even when it is the blank item at index 0, since only -1
    // means none.
    return k.durumIndex >= 0 || k.kampanya || k.yeni || k.ldYedek;
}

QString SonucYokMesaji(const AramaKriterleri& k) {
    QString m;
    // Example: brand ABC with the campaign box set gives "ABC Markalı  Kampanyalı  ürün
    // bulunamadı.. ".
    if (!k.marka.isEmpty()) m = k.marka + u8(" Markalı ");
    if (k.kampanya) m += u8(" Kampanyalı ");
    if (k.yeni) m += QStringLiteral(" Yeni ");
    if (!k.hizliArama.isEmpty()) m += QStringLiteral(" ") + k.hizliArama + QStringLiteral(" aramalı ");
    // Only the brand, campaign, new and quick text filters build the message; with none of them
    // set the caller gets an empty string and shows nothing.
    if (m.isEmpty()) return m;
    m += u8(" ürün bulunamadı.. ");
    return m;
}

QString KriterMetni(const AramaKriterleri& k) {
    QString t;
    // Appends one "[label]->{value} " piece and skips empty values, so the log text lists only the
    // filters in use.
    const auto parca = [&t](const char* ad, const QString& deger) {
        if (!deger.isEmpty()) t += u8(ad) + QStringLiteral("->{") + deger + QStringLiteral("} ");
    };
    parca("[Hızlı Arama]", k.hizliArama);
    parca("[Araç Marka]", k.aracMarka);
    parca("[Araç Model]", k.aracModel);
    // Index 0 is the blank item and is left out of the log text.
    if (k.durumIndex > 0 && k.durumIndex < StokDurumOgeleri().size())
        parca("[Stok Durumu]", StokDurumOgeleri()[k.durumIndex].aciklama);
    parca("[Tedarikçi]", k.marka);
    parca("[Ana Ürün Grubu]", k.anaMetin);
    parca("[Alt Ürün Grubu 1]", k.alt1Metin);
    parca("[Alt Ürün Grubu 2]", k.alt2Metin);
    // A check box has no text of its own, so a set box is logged with the marker x.
    if (k.kampanya) parca("[Kampanya]", QStringLiteral("x"));
    if (k.yeni) parca("[Yeni]", QStringLiteral("x"));
    parca("[Muadil]", k.muadil);
    parca("[Orjinal Kodu]", k.orjinalKodu);
    parca("[Grup Kodu]", k.grupKodu);
    return t;
}

double AktifSureDakika(const QString& hhmmss) {
    // Only the first two fields are read: "01:30:45" gives 1 × 60 + 30 = 90. Text without a colon,
    // or with a non-numeric hour or minute, gives 0.
    const QStringList p = hhmmss.split(QLatin1Char(':'));
    if (p.size() < 2) return 0;
    bool ok1 = false, ok2 = false;
    const int saat = p[0].trimmed().toInt(&ok1);
    const int dakika = p[1].trimmed().toInt(&ok2);
    if (!ok1 || !ok2) return 0;
    return double(saat) * 60 + dakika;
}

QString LogKullanici(const TProgramUser& user) {
    return user.plasiyer() ? user.PlasiyerKodu : user.CariKodu;
}

} // namespace arama

AramaGecmisKaydi AramaGecmisKaydi::from(const AramaKriterleri& k) {
    AramaGecmisKaydi g;
    g.hizliArama = k.hizliArama;
    g.kampanya = k.kampanya;
    g.yeni = k.yeni;
    g.durumIndex = k.durumIndex;
    g.marka = k.marka;
    g.aracMarka = k.aracMarka;
    g.aracModel = k.aracModel;
    g.orjinalKodu = k.orjinalKodu;
    g.grupKodu = k.grupKodu;
    return g;
}

void AramaGecmisi::ekle(const AramaGecmisKaydi& kayit) {
    // Shifts entries 1..20 down by one and drops the oldest at 0; the newest always sits in the
    // last slot, and slots never written still hold default-constructed records.
    for (int i = 0; i < arama::kGecmisBoyu - 1; ++i) m_kayitlar[size_t(i)] = m_kayitlar[size_t(i) + 1];
    m_kayitlar[arama::kGecmisBoyu - 1] = kayit;
}

const AramaGecmisKaydi& AramaGecmisi::onceki() {
    // Counts backwards with wrap-around: from the reset value 0 the first call lands on 20, the
    // newest entry, then 19, 18 and so on, and after 0 it returns to 20.
    m_imlec = m_imlec == 0 ? arama::kGecmisBoyu - 1 : m_imlec - 1;
    return m_kayitlar[size_t(m_imlec)];
}

TArama::TArama(Database& db, TProgramUser& user, const TProperties& p, Ui& ui) : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

// The right is refused only when Plasiyermi is "H" and Aramayapsin is off; any other Plasiyermi
// value passes.
bool TArama::yetkiVar() const { return !(m_user.Plasiyermi == QLatin1String("H") && !m_user.Aramayapsin); }

TArama::Sonuc TArama::ara(const AramaKriterleri& k, bool mesajGoster) {
    Sonuc s;
    if (!yetkiVar()) {
        m_ui.MesajGoster(u8("Arama yapma yetkiniz bulunmamaktadır"), Ui::Dikkat);
        s.durum = Durum::YetkiYok;
        return s;
    }
    // Each new search restarts the "<" walk at the newest history entry.
    m_gecmis.imleciSifirla();
    const Params params = arama::AramaParametreleri(k, m_user, m_p);
    // The connection check runs before the criterion check, so it also runs for a search that is
    // then refused for lack of criteria. It is skipped when the callback is unset or the host flag
    // in the properties is on.
    if (!m_p.DravikHost && baglantiKontrol) baglantiKontrol();
    if (!arama::KriterVar(k)) {
        m_ui.MesajGoster(u8("En az bir kriter seçmelisiniz..."), Ui::Dikkat);
        s.durum = Durum::KriterYok;
        return s;
    }
    // A log row still waiting belongs to a result left before its end.
    m_logBekliyor.reset();
    s.akis = m_db.stream(arama::AramaMetni(katalog), params);
    s.satirlar = ResultSet(s.akis->columns());
    // The first read is bounded. With a known screen of 20 rows it reads min(ilkSatir, 20 + 8) =
    // 28 rows; with ekranSatiri 0 it reads ilkSatir, 64 by default.
    s.akis->fetch(s.satirlar, ekranSatiri > 0 ? std::min(ilkSatir, ekranSatiri + kEkranPayi) : ilkSatir);
    s.durum = Durum::Tamam;
    if (s.satirlar.empty()) {
        s.sonucYokMesaji = arama::SonucYokMesaji(k);
        if (mesajGoster && !s.sonucYokMesaji.isEmpty()) m_ui.MesajGoster(s.sonucYokMesaji, Ui::Dikkat);
    }
    // A stream that has already ended is dropped here, so Sonuc::akis is null and the log row gets
    // the exact count now; otherwise the criteria wait for okumaBitti.
    if (s.akis->atEnd()) {
        s.akis.reset();
        logYaz(k, s.satirlar.rowCount());
    } else {
        m_logBekliyor = k;
    }
    // Searches carrying an equivalent code are kept out of the history.
    if (k.muadil.isEmpty()) m_gecmis.ekle(AramaGecmisKaydi::from(k));
    return s;
}

void TArama::okumaBitti(int satirSayisi) {
    if (!m_logBekliyor) return;
    // std::exchange empties the pending slot before logging, so a second report for the same
    // search writes nothing.
    const AramaKriterleri k = *std::exchange(m_logBekliyor, std::nullopt);
    logYaz(k, satirSayisi);
}

void TArama::tamamla(Sonuc& s) {
    if (s.akis) {
        while (!s.akis->atEnd()) s.akis->fetch(s.satirlar, 1024);
        s.akis.reset();
    }
    // Goes through okumaBitti, so a search already logged inside ara is not logged a second time.
    okumaBitti(s.satirlar.rowCount());
}

namespace {
QStringList metinler(const ResultSet& r, const QString& alan) {
    QStringList out;
    // An empty field name takes the first column of each row instead of a named one.
    for (const Row& row : r) out << (alan.isEmpty() ? row.text(0) : row.text(alan));
    return out;
}
QList<std::pair<QString, QString>> kodAdlari(const ResultSet& r) {
    QList<std::pair<QString, QString>> out;
    for (const Row& row : r) out.push_back({row.text(0), row.text(1)});
    return out;
}
} // namespace

QStringList TArama::Markalar() { return metinler(m_db.query(QStringLiteral("EXEC ap_Marka")), QStringLiteral("MARKA")); }

QStringList TArama::AracMarkalari() { return metinler(m_db.query(QStringLiteral("EXEC ap_AracMarka")), QString()); }

QList<std::pair<QString, QString>> TArama::AnaKategoriler() { return kodAdlari(m_db.query(QStringLiteral("EXEC ap_AnaKategori"))); }

QList<std::pair<QString, QString>> TArama::AltKategoriler(const QString& anaKod) {
    // The main category code is sent as a prefix pattern: A1 becomes A1%.
    return kodAdlari(m_db.query(QStringLiteral("EXEC ap_AltKategori :KOD"), {{QStringLiteral("KOD"), QString(anaKod + QLatin1Char('%'))}}));
}

QStringList TArama::AracModelleri(const QString& marka) {
    return metinler(m_db.query(QStringLiteral("EXEC ap_AracModel :MARKA"), {{QStringLiteral("MARKA"), marka}}), QString());
}

QString TArama::StokBilgisi(const QString& stokKodu) {
    const ResultSet bil = m_db.query(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"),
                                     {{QStringLiteral("STOKKODU"), stokKodu}});
    // No row gives an empty text; a found text goes through TurkceCevir before it is returned.
    return bil.empty() ? QString() : TurkceCevir(bil.first().text(QStringLiteral("BILGI")));
}

// Without the aktifSure callback the active time is parsed from an empty string and logged as 0;
// without baglantiId the LOGINID is 0.
void TArama::logYaz(const AramaKriterleri& k, int sonucSayisi) {
    m_db.exec(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID) "
                             "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)"),
              Params{{QStringLiteral("KULLID"), arama::LogKullanici(m_user)},
                     {QStringLiteral("TERMINALNO"), m_user.TerninalNo},
                     {QStringLiteral("KISIT1"), arama::KriterMetni(k)},
                     {QStringLiteral("SONUC"), sonucSayisi},
                     {QStringLiteral("AKTIFSURE"), arama::AktifSureDakika(aktifSure ? aktifSure() : QString())},
                     {QStringLiteral("LOGINID"), baglantiId ? baglantiId() : qint64(0)}});
}
