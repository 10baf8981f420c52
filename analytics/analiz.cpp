/*
 * Holds the table of salesman analyses and the logic around it, with no widgets. Each Tanim is
 * built once in an unnamed-namespace function and then served from a function-local static, so
 * pages get stable pointers into it. TAnaliz::Parametreler turns a page's Secim into named Params
 * by each parameter's Kaynak. Calistir sends the master statement, then the detail with the same
 * parameters. GrafikVerisi and FaturaAcilir read rows the grid already holds, so the page can call
 * them after Calistir without another query.
 */
#include "analytics/analiz.h"

#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"
#include "core/yazi.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace analiz {

namespace {

// Excel number format with a positive and a negative section, both grouped with two decimals; used
// for every amount column in the tables below.
const char* const kTutar = ",0.00;-,0.00";

// Shared by the one-salesman and all-salesmen premium pages, which run the same procedure; only
// the double-click rule and the parameter source differ.
std::vector<Kolon> primKolonlari() {
    return {{"TIPI", "Tipi", "", 100},         {"BELGE_NO", "Belge No", "", 100}, {"TARIH", "Tarih", "", 100},
            {"VADE_TARIHI", "Vade", "", 100},  {"CARI_KOD", "Cari Kod", "", 100}, {"CARI_ISIM", "Cari İsim", "", 250},
            {"ACIKLAMA", "Açıklama", "", 150}, {"TUTAR", "Tutar", kTutar, 100},   {"PRIM", "Prim", kTutar, 100}};
}

// Both premium footers sum their column and put "Toplam" before the total.
std::vector<AltBilgi> primAltBilgisi() { return {{"TUTAR", false, "#,###.##", "Toplam"}, {"PRIM", false, "#,###.##", "Toplam"}}; }

// Column names here must match what ap_PlsMarkaAnaliz and ap_CariMarkaAnaliz return; GrafikVerisi
// reads the same marka and satis_tutari fields for the brand pie.
std::vector<Kolon> markaKolonlari() { return {{"marka", "MARKA"}, {"satis_tutari", "SATIŞ TUTARI", kTutar}}; }

std::vector<AltBilgi> markaAltBilgisi() { return {{"satis_tutari", false, "#,###.##", "Toplam"}}; }

// Builds the table in page order; each block fills one Tanim and leaves every field it does not
// set at the default from the struct.
std::vector<Tanim> tanimlar() {
    std::vector<Tanim> v;
    {
        Tanim t;
        t.sayfa = "tabBugunSiparis";
        t.baslik = "Plasiyer Sipariş Analiz";
        t.metin = "EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS";
        t.parametreler = {{"PLASIYERKODU", Kaynak::PlasiyerFiltresi}, {"BASLANGIC", Kaynak::Bas}, {"BITIS", Kaynak::Bit}};
        t.filtre = Filtre::Tarih;
        t.basAdi = "dtPAnalizIlk";
        t.bitAdi = "dtPAnalizSon";
        // Both date boxes start at today instead of the whole current year.
        t.bugun = true;
        t.dugme = "btnPAnalizGetir";
        t.grid = "grdPSiparis";
        t.gridView = "grdPSiparisView";
        t.kolonlar = {{"KOD1", "Bölge"},
                      {"siparis_no", "Siparis No"},
                      {"PLSKODU", "Cari Plasiyer Kodu"},
                      {"cari_kod", "Cari Kod"},
                      {"cari_isim", "Cari İsim"},
                      {"tarih", "Tarih"},
                      {"SEVKTIPI", "Sevk Tipi"},
                      {"SEVKFIRMA", "Sevk Firma"},
                      {"entegre_no", "Entegre No"},
                      {"onaylanmis", "Onaylanmışmı?"},
                      {"plasiyermi", "Plasiyermi?"},
                      {"plasiyer_kodu", "Plasiyer Kodu"},
                      {"genel_toplam", "Genel Toplam", kTutar},
                      {"siparis_not", "Mesaj"},
                      {"IS_NOT", "Not ?"},
                      {"siparis_yanit", "Yanıt"}};
        // Sums genel_toplam and counts siparis_no rows in the footer.
        t.altBilgi = {{"genel_toplam", false, "#,###.##"}, {"siparis_no", true, "#,##0"}};
        t.popup = "ppPlsSiparisAnaliz";
        t.excel = "mmPlsSiparisAnaliz";
        // Export asks for a file name and writes the view in focus (orders or their lines), not
        // only the master grid.
        t.dosyaSor = true;
        t.detayMetni = "EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS";
        // Detail rows are shown only when their siparis_no equals the one in the focused master
        // row.
        t.anahtar = "siparis_no";
        t.detayView = "grdPSiparisDetayView";
        t.detayKolonlari = {{"stok_kodu", "Stok Kodu"},
                            {"stok_adi", "Stok Adı"},
                            {"CARI_KODU", "Cari Kodu"},
                            {"miktar", "Miktar"},
                            {"STOK_DURUM", "Stok Durumu"},
                            {"ISK1", "İsk 1"},
                            {"ISK2", "İsk 2"},
                            {"ISK3", "İsk 3"},
                            {"ISK4", "İsk 4"},
                            {"ISK5", "İsk 5"},
                            {"ISK6", "İsk 6"},
                            {"KAYIT_ID", "Kaydeden"},
                            {"GONDEREN_ID", "Gönderen"},
                            {"net_fiat", "Net Fiyat", kTutar},
                            {"nettutar", "Net Tutar", kTutar},
                            {"kdvnettutar", "Kdv Dahil Net Tutar ", kTutar}};
        // The monthly chart finds no TUTAR column here, so it sums genel_toplam.
        t.grafik = Grafik::AylikTutar;
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabPlasiyerPrim";
        t.baslik = "Plasiyer Prim Hesabı";
        t.metin = "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS";
        t.parametreler = {{"PLASIYERKODU", Kaynak::PlasiyerFiltresi}, {"BASLAMA", Kaynak::Bas}, {"BITIS", Kaynak::Bit}};
        t.filtre = Filtre::Tarih;
        t.basAdi = "dtPlsPrimBas";
        t.bitAdi = "dtPlsPrimBit";
        t.dugme = "btnPlasiyerPrim";
        t.grid = "grdPlsPrim";
        t.gridView = "grdPlsPrimView";
        t.kolonlar = primKolonlari();
        t.altBilgi = primAltBilgisi();
        t.popup = "ppPrim";
        t.excel = "mmPrimExcel";
        t.grafik = Grafik::AylikTutar;
        // Only rows whose TIPI is exactly "Satis Prim" open the invoice on a double click.
        t.ciftTik = CiftTik::SatisPrim;
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabMarkaPlasiyerAnaliz";
        t.baslik = "Marka Satış Analizi";
        t.metin = "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH";
        t.parametreler = {{"PLASIYERKODU", Kaynak::PlasiyerFiltresi}, {"STARTMONTH", Kaynak::Bas}, {"ENDMONTH", Kaynak::Bit}};
        t.filtre = Filtre::Ay;
        t.basAdi = "cmbILK";
        t.bitAdi = "cmbSon";
        t.dugme = "btnMarkaPlasiyer";
        t.grid = "cxGrid1";
        t.gridView = "cxGrid1View";
        t.kolonlar = markaKolonlari();
        t.altBilgi = markaAltBilgisi();
        t.popup = "ppPlsMarkaAnaliz";
        t.excel = "mmPlsMarkaAnaliz";
        // A 60-second command timeout, applied only while this analysis runs.
        t.zamanAsimi = 60;
        t.bekleme = true;
        t.grafik = Grafik::MarkaPayi;
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabTahsilatIadeAnaliz";
        t.baslik = "Tahsilat ve İade Analizi";
        t.metin = "EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT";
        t.parametreler = {{"PLASIYERKODU", Kaynak::PlasiyerFiltresi}, {"BAS", Kaynak::Bas}, {"BIT", Kaynak::Bit}};
        t.filtre = Filtre::Ay;
        t.basAdi = "cmbPlasiyerIlk";
        t.bitAdi = "cmbPlasiyerSon";
        t.dugme = "btnTahsilatAnalizi";
        t.grid = "grdTahsilatAnaliz";
        t.gridView = "grdTahsilatAnalizView";
        t.kolonlar = {{"ISLEM", "Tahsilat ve İadenin Toplam satışa Oranı", "", 300}, {"MIKTAR", "Yüzde", kTutar}};
        t.grafik = Grafik::TahsilatOrani;
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabAramaSorgulama";
        t.baslik = "Arama Sorgulama";
        // Written without EXEC; cagri adds the prefix before the statement is sent.
        t.metin = "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH";
        t.parametreler = {{"PLAKODU", Kaynak::PlasiyerFiltresi}, {"BASTARIH", Kaynak::Bas}, {"BITTARIH", Kaynak::Bit}};
        t.filtre = Filtre::Tarih;
        t.basAdi = "dtSorguBas";
        t.bitAdi = "dtSorguBit";
        t.dugme = "btnSorguGetir";
        t.grid = "grdAramaStok";
        t.gridView = "grdAramaStokView";
        t.kolonlar = {{"KULLID", "Cari Kodu"},
                      {"cari_isim", "Cari İsim"},
                      {"ZAMANI", "Arama Zamanı"},
                      {"KISIT1", "Arama Kısıtı"},
                      {"SONUC", "Sonuç"}};
        t.altBilgi = {{"KULLID", true, "#,##0"}};
        t.popup = "ppAramaSorgulama";
        t.excel = "mmAramaSorgulama";
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabOnline";
        t.baslik = "Online Müşteri";
        t.metin = "EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY";
        // Has no filter boxes; the company parameter comes from the FCompanyBr setting and the
        // button reads "Yenile".
        t.parametreler = {{"PLASIYERKODU", Kaynak::PlasiyerFiltresi}, {"COMPANY", Kaynak::Firma}};
        t.dugme = "btnUpdate";
        t.dugmeMetni = "Yenile";
        t.grid = "grdOnline";
        t.gridView = "grdOnlineView";
        t.kolonlar = {{"cari_kod", "Cari Kodu"},
                      {"cari_isim", "Cari Adı"},
                      {"UIP", "İp Adresi"},
                      {"UTERM", "Terminal"},
                      {"UVERSIYON", "Versiyon"},
                      {"SORGU_SAYISI", "Sorgu Adedi"},
                      {"AKTIF_SURE", "Aktif Sure (dk)"},
                      {"UTIME", "Bağlantı Başlangıcı"},
                      {"PERIOD", "Süre"}};
        t.altBilgi = {{"cari_kod", true, "#,##0", "Adet"}};
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabPrim";
        t.baslik = "Tüm Plasiyer Prim Hesabı";
        t.metin = "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS";
        // Takes the salesman from the page's picker, so Parametreler returns nullopt and nothing
        // is sent until one is chosen.
        t.parametreler = {{"PLASIYERKODU", Kaynak::SeciliPlasiyer}, {"BASLAMA", Kaynak::Bas}, {"BITIS", Kaynak::Bit}};
        t.filtre = Filtre::Tarih;
        t.basAdi = "dtTumPlsPrimBas";
        t.bitAdi = "dtTumPlsPrimBit";
        t.plasiyerSecici = "cmbPlsPrim";
        t.dugme = "btnTumPlsPrim";
        t.grid = "grdPrim";
        t.gridView = "grdPrimView";
        t.kolonlar = primKolonlari();
        t.altBilgi = primAltBilgisi();
        t.popup = "ppPrimSD";
        t.excel = "mmPrimExcelSD";
        t.grafik = Grafik::AylikTutar;
        // Double click opens the invoice for rows whose HAREKET_TURU is B or C, whatever their
        // TIPI.
        t.ciftTik = CiftTik::FaturaHareketi;
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabMarkaSatisAnaliz";
        t.baslik = "Marka Satiş Analizi";
        t.metin = "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH";
        t.parametreler = {{"PLASIYERKODU", Kaynak::SeciliPlasiyer}, {"STARTMONTH", Kaynak::Bas}, {"ENDMONTH", Kaynak::Bit}};
        t.filtre = Filtre::Ay;
        t.basAdi = "cmbTarihI";
        t.bitAdi = "cmbTarihII";
        t.plasiyerSecici = "cmbPlasiyer";
        t.dugme = "btnMarkaAnaliz";
        t.grid = "cxGrid4";
        t.gridView = "cxGrid4View";
        t.kolonlar = markaKolonlari();
        t.altBilgi = markaAltBilgisi();
        t.popup = "ppStdMarkaAnaliz";
        t.excel = "mmStdMarkaAnaliz";
        t.zamanAsimi = 60;
        t.grafik = Grafik::MarkaPayi;
        v.push_back(t);
    }
    {
        Tanim t;
        t.sayfa = "tabMarkaSatis";
        t.baslik = "Marka Satış Analizi";
        t.metin = "EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH";
        // Filters by the session's current account code instead of a salesman.
        t.parametreler = {{"CARIKOD", Kaynak::CariKodu}, {"STARTMONTH", Kaynak::Bas}, {"ENDMONTH", Kaynak::Bit}};
        t.filtre = Filtre::Ay;
        t.basAdi = "cmbMarkaILK";
        t.bitAdi = "cmbMarkaSon";
        t.dugme = "btnMarkaSatis";
        t.grid = "grdSatisRaporu";
        t.gridView = "grdSatisRaporuView";
        t.kolonlar = markaKolonlari();
        t.altBilgi = markaAltBilgisi();
        t.popup = "ppMarkaSatis";
        t.excel = "mmMarkaSatis";
        t.detayMetni = "EXEC ap_CariMarkaAnalizDetay :CARIKOD,:STARTMONTH,:ENDMONTH";
        t.anahtar = "MARKA";
        t.detayView = "grdSatisRaporuDetayView";
        t.detayKolonlari = {{"STOK_KODU", "Stok Kodu"}, {"STOK_ADI", "Stok Adı"}, {"MIKTAR", "Toplam Miktar"}};
        t.bekleme = true;
        t.grafik = Grafik::MarkaPayi;
        v.push_back(t);
    }
    return v;
}

} // namespace

// The function-local static is built on the first call only, so every later call and every pointer
// from TanimBul refers to the same vector for the rest of the run.
const std::vector<Tanim>& Tanimlar() {
    static const std::vector<Tanim> v = tanimlar();
    return v;
}

// Linear search by page objectName; the first match wins and nullptr means the page has no
// analysis.
const Tanim* TanimBul(const QString& sayfa) {
    for (const Tanim& t : Tanimlar())
        if (sayfa == QLatin1String(t.sayfa)) return &t;
    return nullptr;
}

// Index 0 is January, so a month value m is at index m - 1.
QStringList AyAdlari() {
    return {QStringLiteral("Ocak"),  QStringLiteral("Şubat"),   QStringLiteral("Mart"),   QStringLiteral("Nisan"),
            QStringLiteral("Mayıs"), QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
            QStringLiteral("Eylül"), QStringLiteral("Ekim"),    QStringLiteral("Kasım"),  QStringLiteral("Aralık")};
}

// Field names match in any case (they are lowered before lookup); values must match exactly. An
// unknown field or value gives an empty string, which callers read as "show as stored"; for
// example ISLEM "IADEYUZDE" shows "İADE".
QString GorunenMetin(const QString& alan, const QString& deger) {
    static const QHash<QString, QHash<QString, QString>> esleme = {
        {QStringLiteral("sevktipi"),
         {{QStringLiteral("N"), QStringLiteral("NORMAL SEVK")}, {QStringLiteral("A"), QStringLiteral("ACİL SEVK")}}},
        {QStringLiteral("islem"),
         {{QStringLiteral("IADEYUZDE"), QStringLiteral("İADE")},
          {QStringLiteral("CEKODEMEYUZDE"), QStringLiteral("ÇEK TAHSİLATI")},
          {QStringLiteral("SENETODEMEYUZDE"), QStringLiteral("SENET TAHSİLATI")},
          {QStringLiteral("NAKITODEMEYUZDE"), QStringLiteral("NAKİT TAHSİLAT")},
          {QStringLiteral("HAVALEODEMEYUZDE"), QStringLiteral("HAVALE TAHSİLATI")},
          {QStringLiteral("KKARTIODEMEYUZDE"), QStringLiteral("K.KARTI TAHSİLATI")}}}};
    const auto it = esleme.constFind(alan.toLower());
    return it == esleme.cend() ? QString() : it->value(deger);
}

// A chart kind of Yok, or a result with no columns (nothing read yet), gives an empty list.
QList<Dilim> GrafikVerisi(const ResultSet& rows, Grafik grafik) {
    QList<Dilim> out;
    if (grafik == Grafik::Yok || rows.columnCount() == 0) return out;
    if (grafik == Grafik::AylikTutar) {
        // Premiums: TUTAR by the month of TARIH; orders: genel_toplam by the month of tarih.
        const bool prim = rows.columnIndex(QStringLiteral("TUTAR")) >= 0;
        const QString tutar = prim ? QStringLiteral("TUTAR") : QStringLiteral("genel_toplam");
        QMap<QString, long double> aylar;
        // Rows are grouped by the first seven characters of TARIH, the year and month; two rows of
        // one month with 100 and 50 give one bar of 150. QMap keeps the keys sorted, so bars run
        // in date order.
        for (const Row r : rows) aylar[r.text(QStringLiteral("TARIH")).left(7)] += r.number(tutar);
        for (auto it = aylar.cbegin(); it != aylar.cend(); ++it) {
            const QDate ay = QDate::fromString(it.key() + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
            // A key that parses as the first of a month is labelled with its Turkish month name
            // and year; any other key, such as an empty TARIH, is shown as it is.
            const QString etiket = ay.isValid() ? AyAdlari().value(ay.month() - 1) + u' ' + QString::number(ay.year()) : it.key();
            out.push_back({etiket, double(it.value())});
        }
        return out;
    }
    if (grafik == Grafik::TahsilatOrani) {
        // One bar per row, in row order, labelled by the readable ISLEM text when GorunenMetin
        // knows the code and by the raw code otherwise.
        for (const Row r : rows) {
            const QString kod = r.text(QStringLiteral("ISLEM"));
            const QString metin = GorunenMetin(QStringLiteral("ISLEM"), kod);
            out.push_back({metin.isEmpty() ? kod : metin, r.number(QStringLiteral("MIKTAR"))});
        }
        return out;
    }
    // Brand shares: the eight largest brands and the rest together as "Diğer".
    QList<Dilim> markalar;
    for (const Row r : rows) markalar.push_back({r.text(QStringLiteral("marka")), r.number(QStringLiteral("satis_tutari"))});
    // Sorted largest first; stable_sort keeps equal totals in the order the statement returned
    // them.
    std::stable_sort(markalar.begin(), markalar.end(), [](const Dilim& a, const Dilim& b) { return a.deger > b.deger; });
    constexpr int kEnFazla = 8;
    long double diger = 0;
    for (int i = 0; i < markalar.size(); ++i) {
        if (i < kEnFazla) out.push_back(markalar[i]);
        else diger += markalar[i].deger;
    }
    // With ten brands the eight largest come first and the two smallest are summed into one
    // "Diğer" slice; with eight or fewer there is no "Diğer" slice at all.
    if (markalar.size() > kEnFazla) out.push_back({QStringLiteral("Diğer"), double(diger)});
    return out;
}

// The switch covers every CiftTik value; the trailing return only satisfies the compiler.
bool FaturaAcilir(CiftTik kural, const QString& tipi, const QString& hareketTuru) {
    switch (kural) {
    case CiftTik::SatisPrim: return tipi == QLatin1String("Satis Prim");
    case CiftTik::FaturaHareketi: return hareketTuru == QLatin1String("B") || hareketTuru == QLatin1String("C");
    case CiftTik::Yok: return false;
    }
    return false;
}

} // namespace analiz

using namespace analiz;

// Column 0 is the code and column 1 the same code as PLS1; plasiyerleriYukle shows column 1 and
// keeps column 0 as the item data.
const QString TAnaliz::kPlasiyerMetni = QStringLiteral(
    "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) "
    "ORDER BY (PLASIYER_KODU)");

TAnaliz::TAnaliz(Database& db, const TProgramUser& user, const TProperties& p, Ui& ui)
    : m_db(db), m_user(user), m_p(p), m_ui(ui) {}

// A null QVariant is sent when the account has no salesman code, leaving the procedure to decide
// what a missing salesman means.
QVariant TAnaliz::PlasiyerFiltresi() const {
    return m_user.CariPlasiyerKodu.isEmpty() ? QVariant() : QVariant(m_user.CariPlasiyerKodu);
}

// Parameters are set in the order the Tanim lists them. A Tarih page gets QDateTime values, any
// other page the int from the month combo. Returns nullopt only for a SeciliPlasiyer parameter
// with no picked salesman, or an empty one.
std::optional<Params> TAnaliz::Parametreler(const Tanim& t, const Secim& s) const {
    // Dates go as the chosen days at midnight, months as 1 to 12.
    const auto deger = [&t](const QVariant& v) -> QVariant {
        if (t.filtre == Filtre::Tarih) return QDateTime(v.toDate(), QTime(0, 0));
        return v.toInt();
    };
    Params p;
    for (const Parametre& prm : t.parametreler) {
        const QString ad = QLatin1String(prm.ad);
        switch (prm.kaynak) {
        case Kaynak::PlasiyerFiltresi: p.set(ad, PlasiyerFiltresi()); break;
        case Kaynak::SeciliPlasiyer:
            if (!s.plasiyer.isValid() || s.plasiyer.toString().isEmpty()) return std::nullopt;
            p.set(ad, s.plasiyer.toString());
            break;
        case Kaynak::Bas: p.set(ad, deger(s.bas)); break;
        case Kaynak::Bit: p.set(ad, deger(s.bit)); break;
        case Kaynak::CariKodu: p.set(ad, m_user.CariKodu); break;
        case Kaynak::Firma: p.set(ad, m_p.FCompanyBr); break;
        }
    }
    return p;
}

namespace {

// The embedded database runs a procedure only through EXEC; on the server a batch that starts
// with the procedure's name is the same call.
QString cagri(const char* metin) {
    const QString s = u8(metin);
    // The check ignores case and needs the trailing space, so "exec ap_X" passes unchanged and
    // "ap_AramaSorgulama ..." becomes "EXEC ap_AramaSorgulama ...".
    return s.startsWith(QLatin1String("EXEC "), Qt::CaseInsensitive) ? s : QStringLiteral("EXEC ") + s;
}

} // namespace

// When Parametreler refuses, the returned Sonuc has gonderildi false and empty result sets, and
// nothing reaches the database.
Sonuc TAnaliz::Calistir(const Tanim& t, const Secim& s) {
    Sonuc sonuc;
    const std::optional<Params> p = Parametreler(t, s);
    if (!p) return sonuc;
    std::optional<Bekleme> bekle;
    // Bekleme and CommandTimeout live in optionals in this scope, so they exist only while the
    // queries below run and only for analyses that ask for them.
    if (t.bekleme) bekle.emplace(m_ui);
    std::optional<CommandTimeout> zaman;
    if (t.zamanAsimi > 0) zaman.emplace(m_db, t.zamanAsimi);
    sonuc.gonderildi = true;
    sonuc.ana = m_db.query(cagri(t.metin), *p);
    // The detail statement takes the same Params as the master and runs only when the master
    // returned rows; otherwise detay stays an empty ResultSet.
    if (t.detayli() && !sonuc.ana.empty()) sonuc.detay = m_db.query(cagri(t.detayMetni), *p);
    return sonuc;
}

// Takes no parameters; the list is the same for every user.
ResultSet TAnaliz::Plasiyerler() { return m_db.query(kPlasiyerMetni); }
