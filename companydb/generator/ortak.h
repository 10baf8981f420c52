#pragma once
// What the files of the demo generator share: random numbers, prepared statements, the text
// and date helpers, the picture pool, and the Generator, whose parts (settings, catalogue,
// products, users, trade, stock, activity, content) each fill their tables in a file of
// this folder.

#include "companydb/generator.h"
#include "companydb/generator/reference.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <sqlite3.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace companydb::detail {

// splitmix64: the same numbers on every platform and library version.
class Rng {
public:
    explicit Rng(quint64 seed) : m_state(seed) {}
    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number from lo to hi, both included.
    int range(int lo, int hi) { return lo + int(next() % quint64(qint64(hi) - lo + 1)); }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    bool chance(double p) { return uniform() < p; }
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(next() % v.size())]; }
    const QString& pick(const QStringList& v) { return v[qsizetype(next() % quint64(v.size()))]; }
    // Index chosen by weight.
    int weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights) total += w;
        int r = range(0, total - 1);
        int i = 0;
        for (int w : weights) {
            if (r < w) return i;
            r -= w;
            ++i;
        }
        return i - 1;
    }

private:
    quint64 m_state;
};

struct Null {};

// Date and time text 'YYYY-MM-DD HH:MM:SS' without heap allocations.
struct DateText {
    char text[20];
};
DateText dateText(QDate d, int secondsOfDay = 0);

// A text that is stored as NULL when empty.
struct Nullable {
    QString text;
};

[[noreturn]] void fail(sqlite3* db, const QString& what);

// A prepared INSERT reused for every row: insert(values...) binds them in order and runs it.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_st, nullptr) != SQLITE_OK)
            fail(db, QString::fromUtf8(sql));
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    template <class... A> void insert(const A&... values) {
        int i = 0;
        (bind(++i, values), ...);
        run();
    }
    template <class T> void set(int index, const T& value) { bind(index, value); }
    void run() {
        if (sqlite3_step(m_st) != SQLITE_DONE) fail(m_db, QString::fromUtf8(sqlite3_sql(m_st)));
        sqlite3_reset(m_st);
    }
    sqlite3_int64 lastRowId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail(m_db, QString::fromUtf8(sqlite3_sql(m_st)));
    }
    void bind(int i, int v) { check(sqlite3_bind_int(m_st, i, v)); }
    void bind(int i, qint64 v) { check(sqlite3_bind_int64(m_st, i, v)); }
    void bind(int i, double v) { check(sqlite3_bind_double(m_st, i, v)); }
    void bind(int i, const QString& v) {
        check(sqlite3_bind_text16(m_st, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT));
    }
    void bind(int i, QStringView v) {
        check(sqlite3_bind_text16(m_st, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT));
    }
    void bind(int i, const char* utf8) { check(sqlite3_bind_text(m_st, i, utf8, -1, SQLITE_TRANSIENT)); }
    void bind(int i, const DateText& d) { check(sqlite3_bind_text(m_st, i, d.text, 19, SQLITE_TRANSIENT)); }
    void bind(int i, const QByteArray& blob) {
        check(sqlite3_bind_blob(m_st, i, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
    }
    void bind(int i, Null) { check(sqlite3_bind_null(m_st, i)); }
    void bind(int i, const Nullable& v) {
        if (v.text.isEmpty()) check(sqlite3_bind_null(m_st, i));
        else bind(i, v.text);
    }

    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

QString u8(const char* s);
QStringList u8list(const char* s);

double round2(double v);

// Upper case with the Turkish letters written as plain Latin ones (Ç→C, Ğ→G, İ/ı→I, Ö→O,
// Ş→S, Ü→U, also their Latin-1 stand-ins þ Þ Ý ý Ð ð).
QString plainUpper(QStringView s);

// Letters and digits only, plain Latin upper case: "0 986-424.558" -> "0986424558".
QString stripped(QStringView s);

// A code from a pattern: '#' a digit, '@' a capital letter, anything else as it is.
QString fillPattern(QStringView pattern, Rng& rng);

QString twoDigits(int v);
QString digits(qint64 v, int width);

// "İBRAHİM YILDIZ" -> "İbrahim Yıldız" (Turkish lower case of I and İ).
QString titleCase(QStringView s);

// The pictures: a small pool drawn once per process and shared by every product.
struct PictureFile {
    QByteArray bytes;
    QString extension; // "jpg", "png", "bmp"
    int width;
    int height;
};

struct Pictures {
    std::vector<PictureFile> parts;        // product pictures; the last ones are a PNG and a BMP
    int pngIndex = 0;
    int bmpIndex = 0;
    QByteArray messagePicture;             // PNG
    QByteArray posPicture;                 // PNG
};

inline constexpr int kPartPictures = 18;

const Pictures& pictures();

// A banner (345 x 152) or footer (a wide strip 54 high) picture: the brand name and a slogan
// over colours of the hue, JPEG (PNG where Qt has no JPEG writer).
QByteArray bannerResmi(const QString& baslik, const QString& slogan, int hue, int width, int height);

struct Depot {
    double bakiye = 0;
    double kritik = 0;
    double yolda = 0;
    double malkabul = 0;
    double cikis = 0;
    double musteriSiparis = 0;
    double saticiSiparis = 0;
};

struct Product {
    QString code;
    int brand = 0;
    int sub = 0;
    double listPrice = 0;
    double purchasePrice = 0;
    double kdv = 20;
    double campaignPercent = 0; // percent campaign: the sixth discount
    int minOrder = 1;
    int pack = 1;
    bool fabrika = false;
    bool siparisIle = false;
    bool arayiniz = false;
    std::array<Depot, kWarehouseCount> depots{};

    // The status code of a warehouse, by the rules of the schema's stock views.
    const char* status(int w) const {
        const Depot& d = depots[size_t(w)];
        if (d.bakiye > d.kritik) return "1VAR";
        if (d.bakiye > 0) return "2KRT";
        if (d.malkabul > 0) return "3MAL";
        if (d.yolda > 0) return "3YOL";
        if (fabrika) return "3TOP";
        if (siparisIle) return "4SU";
        if (arayiniz) return "3ARA";
        return "5YOK";
    }
};

struct Account {
    QString code;
    QString name;
    QString city;
    QString district;
    QString region;
    QString phone;
    QString salesman;
    int condition = -1; // kConditions index, -1: none
    int branch = 0;     // branch and warehouse index (0..2)
    int days = 60;
    double activity = 1.0; // invoices per month
    double payRatio = 0.9;
    bool efatura = false;
    bool points = false;
};

struct Line {
    int product;
    double qty;
    double gross;
    std::array<double, 6> disc; // line discount percents
};

// Totals of a document, computed as the order detail recalculates them.
struct Totals {
    double gross = 0;
    double lineDiscount = 0;
    double discount = 0;
    double vat = 0;
    double total = 0;
    double factor = 1; // (1 - g1)(1 - g2)(1 - g3)
    std::array<double, 3> generalRate{};
    std::array<double, 3> general{};
};

struct OpenOrderLine {
    int account;
    int product;
    QString erpNumber;
    double open;
};

// The reference tables parsed once.
struct SubCategoryLists {
    QStringList positions, brands, variants;
    std::vector<int> minOrders, packs;
    QString mainCode;
};
struct MakeLists {
    QStringList engines;
    QString oemPattern;
};
struct BrandStrings {
    QString prefix, pattern;
};

// A product card being written and the statements that write it (products.cpp).
struct ProductSpec;
struct ProductStatements;

// Statements of invoices, movements, payments and orders.
struct TradeStatements {
    explicit TradeStatements(sqlite3* db)
        : fatura(db,
                 "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA, KOD1, KOD2,"
                 " KAYITTARIHI, KOSULKODU, KDV_DAHILMI, FATKALEM_ADEDI, BRUTTUTAR, SAT_ISKT, GEN_ISK1T, GEN_ISK2T,"
                 " GEN_ISK3T, GEN_ISK1O, GEN_ISK2O, GEN_ISK3O, ODEMEGUNU, ODEMETARIHI, KDV, GENELTOPLAM, PLA_KODU,"
                 " FATURALANDI) VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?)"),
          hareket(db,
                  "INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STHAR_BGTIP, STOK_KODU,"
                  " STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_KDV,"
                  " STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6,"
                  " STHAR_ODEGUN, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_SIPNUM, STRA_SIPKONT, PLASIYER_KODU,"
                  " IRSALIYE_NO, IRSALIYE_TARIH, EKALAN1, VADE_TARIHI, SIRA)"
                  " VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?)"),
          ek(db,
             "INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, ACIK1, ACIK2, ACIK3, ACIK4, ACIK8, ACIK9, ACIK10,"
             " ACIK11, ACIK14) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          cari(db,
               "INSERT INTO TBLCAHAR (SUBE_KODU, CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, BORC, ALACAK,"
               " HAREKET_TURU, PLASIYER_KODU, KAYITTARIHI) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
          ebelge(db, "INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP, TARIH) VALUES (?,?,?,?,?)"),
          puan(db, "INSERT INTO TB_PUAN (CARI_KOD, TARIH, BELGE_NO, ACIKLAMA, PUAN) VALUES (?,?,?,?,?)"),
          cek(db,
              "INSERT INTO TB_CEKSENET (CARI_KOD, EVRAK_TIPI, EVRAKNO, VADETARIH, ASIL_BORCLU, TUTAR, EVRAK_BILGI,"
              " CIRO_TARIH, CIRO_ISIM, SERINO, DURUM) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
          pos(db,
              "INSERT INTO TB_SANALPOSODEME (ISLEMNO, ODEMENO, CARI_KOD, PLASIYER_KODU, ISLEMTARIHI, BANKAADI,"
              " TAKSITSAYISI, KARTUZERINDEKIISIM, CEPTELEFONU, KARTNO, ONAYKODU, TUTAR, KOMISYONLUTUTAR, IPADRES,"
              " IS3D, BILDIRILDI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          odemeIstek(db,
                     "INSERT INTO TB_ODEMEISTEK (ODEMENO, CARI_KOD, PLASIYERMI, PLASIYER_KODU, TERMINALNO, TUMU,"
                     " SIPARISNOT, SEVKTIPI, SEVKFIRMA, GONDERENID, NAKLIYE, SUBEKODU, DEPOKODU, TUTAR, DURUM,"
                     " KAYIT_ZAMANI) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
          siparis(db,
                  "INSERT INTO tb_siparis (siparis_no, cari_kodu, cari_isim, kayit_carikodu, plasiyermi, plasiyer_kodu,"
                  " tarih, kayit_tarih, kosul_kodu, siparis_not, SUBE_KODU, DEPO_KODU, SEVKTIPI, SEVKFIRMA, ISNAKLIYE,"
                  " NAKLIYE_TUTAR, brut_toplam, iskonto, kdv, genel_toplam, vade, genel_isk1t, genel_isk2t,"
                  " genel_isk3t, genel_isk1o, genel_isk2o, genel_isk3o, onaylanmis, onay_tarih, ONAYLAYAN, aktaran,"
                  " entegre, entegre_no, siparis_yanit, muhasebe_onay, kilitli, kilit_sifre, kilit_aciklama,"
                  " kilit_kullanici, HATAACK, GONDEREN_ID, TERMINAL_NO)"
                  " VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?)"),
          siparisDetay(db,
                       "INSERT INTO tb_siparisdetay (siparis_no, kayit_tarih, stok_kodu, miktar, netfiyat, brutfiyat,"
                       " kdv_orani, isk1, isk2, isk3, isk4, isk5, isk6, liste_fiat, doviz_tipi, cari_kodu, kosul_kodu,"
                       " genel_isk1, genel_isk2, genel_isk3, kayit_id, gonderen_id, terminal_no, sp_not, DEPO_KODU)"
                       " VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?)"),
          siparisTemp(db, "INSERT OR IGNORE INTO tb_siparis_temp (siparis_no, stok_kodu, miktar) VALUES (?,?,?)"),
          sipMas(db,
                 "INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, ACIKLAMA, KOD1, KOD2,"
                 " KOSULKODU, PLA_KODU, BRUTTUTAR, SAT_ISKT, GEN_ISK1T, GEN_ISK2T, GEN_ISK3T, GEN_ISK1O, GEN_ISK2O,"
                 " GEN_ISK3O, KDV, GENELTOPLAM, KDV_DAHILMI, ODEMEGUNU, ODEMETARIHI, FATKALEM_ADEDI, UPDATE_KODU,"
                 " KAYITTARIHI, KAYITYAPANKUL) VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?)"),
          sipTra(db,
                 "INSERT INTO TBLSIPATRA (SUBE_KODU, DEPO_KODU, FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_TARIH,"
                 " STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_NF, STHAR_BF, STHAR_KDV,"
                 " STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, STRA_SATISK5, STRA_SATISK6,"
                 " STHAR_ODEGUN, STHAR_ACIKLAMA, STHAR_CARIKOD, STRA_SIPKONT, FIRMA_DOVTUT, PLASIYER_KODU, KOSULKODU,"
                 " EKALAN1, VADE_TARIHI) VALUES (?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?,?, ?,?,?,?,?,?,?,?,?)") {}
    Stmt fatura, hareket, ek, cari, ebelge, puan, cek, pos, odemeIstek, siparis, siparisDetay, siparisTemp, sipMas, sipTra;
};

class Generator {
public:
    Generator(sqlite3* db, const DemoSize& size)
        : m_db(db), m_size(size), m_today(size.today.isValid() ? size.today : QDate::currentDate()),
          m_start(QDate(m_today.year() - 1, 1, 1)) {}

    void run() {
        settings();
        catalogueReference();
        products();
        users();
        trade();
        erp();
        purchases();
        stock();
        activity();
        content();
        stockMovements();
    }

private:
    // Each part draws from its own stream, so that a change in one part leaves the others.
    Rng rng(quint64 part) const { return Rng((quint64(m_size.seed) << 20) ^ (part * 0x2545F4914F6CDD1Dull)); }
    DateText day(QDate d, int seconds = 0) const { return dateText(d, seconds); }
    DateText today(int seconds = 0) const { return dateText(m_today, seconds); }
    int brandOf(const QString& name) const {
        for (int i = 0; i < kBrandCount; ++i)
            if (m_brandNames[size_t(i)] == name) return i;
        throw std::runtime_error("bilinmeyen marka: " + name.toStdString());
    }
    QString personName(Rng& r) const {
        const QString first = titleCase(r.pick(m_firstNames));
        return first + u' ' + titleCase(r.pick(m_surnames));
    }
    QString ipAddress(Rng& r, int first) const {
        const int b = r.range(96, 190);
        const int c = r.range(0, 255);
        const int d = r.range(1, 254);
        return QString::number(first) + u'.' + QString::number(b) + u'.' + QString::number(c) + u'.' + QString::number(d);
    }
    QString mobile(Rng& r) const { return QStringLiteral("05") + fillPattern(u"3# ### ## ##", r); }
    QString uuid(Rng& r) const {
        static const char hex[] = "0123456789abcdef";
        QString s(36, u'-');
        for (int i = 0; i < 36; ++i)
            if (i != 8 && i != 13 && i != 18 && i != 23) s[i] = QChar::fromLatin1(hex[r.range(0, 15)]);
        return s;
    }
    int popularProduct(Rng& r) const {
        const double u = r.uniform();
        return m_sellable[size_t(double(m_sellable.size()) * u * u * u)];
    }
    int warehouseOfBranch(int branch) const { return branch + 1; }
    // The ERP company of the demo (tb_ayarlar.vtsunucu_dbase, TProperties.AktarimSirketi).
    QString erpCompany() const { return QStringLiteral("MERIVAN") + QString::number(m_today.year()); }

    void settings();
    void catalogueReference();
    void products();
    void writeProduct(ProductStatements& st, ProductSpec& spec, Rng& r);
    void users();
    void trade();
    Totals totals(const std::vector<Line>& lines, const Account& a) const;
    // The totals of an invoice or waybill as the ERP keeps them: from its lines' rounded net
    // prices, so that the lines, the discounts, the VAT and the header add up to the kuruş.
    Totals documentTotals(const std::vector<Line>& lines, const Account& a) const;
    // One account movement (TBLCAHAR), with the account's balance kept in kuruş.
    template <class Document, class Text> void movement(const Account& a, const DateText& date, const DateText& due,
                                                        const Document& document, const Text& text, double debit, double credit,
                                                        const char* kind, const DateText& recorded) {
        m_trade->cari.insert(a.branch, a.code, date, due, document, text, debit, credit, kind, a.salesman, recorded);
        m_balances[a.code] += qRound64(debit * 100) - qRound64(credit * 100);
    }
    // A customer's cheque, pending and due today, received some weeks ago.
    void chequeDueToday(const Account& a, double amount, const QString& bank, const QString& serial, int receivedDaysAgo);
    // The long history of the busy account: invoices every day and a daily payment of what fell
    // due some weeks before, about `movements` in all. Adds to what was invoiced and paid.
    void busyHistory(const Account& a, int movements, double& invoiced, double& paid, Rng& r);
    std::vector<Line> randomLines(Rng& r, const Account& a, int count) const;
    QString invoice(const Account& a, QDate date, const std::vector<Line>& lines, const QString& orderNumber, Rng& r);
    void returnInvoice(const Account& a, QDate date, const Line& line, Rng& r);
    void payment(const Account& a, QDate date, double amount, Rng& r);
    void order(int accountIndex, QDate date, char state, bool locked, Rng& r);
    void waybill(const Account& a, QDate date, Rng& r);
    void erp();
    void purchases();
    void stock();
    void activity();
    void content();
    void stockMovements();

    sqlite3* m_db;
    DemoSize m_size;
    QDate m_today;
    QDate m_start;

    QStringList m_firstNames;
    QStringList m_surnames;
    std::vector<QString> m_brandNames;
    std::vector<QString> m_makeNames;
    std::vector<QStringList> m_makeModels;
    std::vector<std::array<std::array<double, 3>, kBrandCount>> m_conditionBrand; // ISK4, ISK5, ISK7
    std::vector<Product> m_products;
    std::vector<int> m_sellable;
    std::vector<Account> m_accounts;
    std::vector<QString> m_salesmen;
    std::vector<OpenOrderLine> m_openLines;
    std::unique_ptr<TradeStatements> m_trade;
    std::vector<SubCategoryLists> m_subLists;
    std::vector<MakeLists> m_makeLists;
    std::vector<BrandStrings> m_brandStrings;
    QHash<QString, qint64> m_balances; // account code -> balance of its movements in kuruş

    qint64 m_invoiceNo = 0;
    qint64 m_orderNo = 0;
    qint64 m_waybillNo = 0;
    qint64 m_purchaseNo = 0;
    qint64 m_supplierOrderNo = 0;
    qint64 m_companyOrder = 100000;
    qint64 m_paymentNo = 5000;
    qint64 m_posNo = 700000;
    int m_chequeNo = 0;
};

} // namespace companydb::detail
