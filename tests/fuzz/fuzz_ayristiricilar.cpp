// A bounded fuzz run of the program's parsers: the T-SQL layer of the embedded database (the
// translator, statements run on an in-memory company database, procedure texts), the update
// information file (GuncellemeBilgisi), the connection string, the ciphers of the stored
// connection values and the Kod64 text encoding.
//
// A fixed corpus of real inputs runs first, then mutations of it (bit flips, bytes, inserted
// parentheses, quotes and keywords, splices of other inputs, deep nesting) until the time is
// up. The run is fixed by its seed:
//
//   fuzz_ayristiricilar [--tohum N] [--sure SANIYE] [--adim M]
//
// --adim stops after M mutations (for a replay). The process fails (exit 1) on an exception
// other than the documented error of the parser, on a broken invariant, or on a crash; each
// failure prints the seed and the step that replays it.

#include "companydb/companydb.h"
#include "companydb/generator.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/cipher.h"
#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/db/tsqlcompat.h"
#include "core/guncellemeimzasi.h"
#include "core/text.h"
#include "support/update/guncellemebilgisi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

// The seed used when no --tohum is given. The generator is seeded only from it, so the same seed,
// time limit and --adim replay the same corpus order, the same mutations and the same placeholder
// values.
constexpr quint64 kVarsayilanTohum = 20261212;
constexpr int kVarsayilanSure = 20;        // seconds, the corpus included
constexpr qsizetype kEnUzunGirdi = 16384;  // bytes of a mutated input
constexpr int kYenidenKurmaAraligi = 2000; // statements between rebuilds of the database

// The targets the run can feed. Sayi is no target but their count: it sizes the corpus and counter
// arrays, bounds the loops over targets and is the exclusive upper end when a target is drawn, so
// it is never run.
enum class Hedef { Tsql, Yordam, Guncelleme, Baglanti, Sifre, Kod64, Sayi };

// Gives the short target name printed in step records, failure reports and the final summary; Sayi
// and any other value give "?".
const char* hedefAdi(Hedef h) {
    switch (h) {
    case Hedef::Tsql: return "tsql";
    case Hedef::Yordam: return "yordam";
    case Hedef::Guncelleme: return "guncelleme";
    case Hedef::Baglanti: return "baglanti";
    case Hedef::Sifre: return "sifre";
    case Hedef::Kod64: return "kod64";
    case Hedef::Sayi: break;
    }
    return "?";
}

// ---- what a crash prints ----

// The step being run, written before each step so that a crash handler can print it without
// formatting anything.
char g_durum[512] = "fuzz_ayristiricilar: başlamadan önce\n";
// Volatile, so the crash handler reads the length durumKaydet last stored rather than a value kept
// from earlier. It starts as the length of the text before the first step.
volatile size_t g_durumUzunluk = std::strlen(g_durum);

// Writes the prepared step text to stderr with one ::write and no formatting or allocation, so it
// can run inside a signal handler or a sanitizer death callback. A short or failed write is
// ignored.
void durumYaz() { [[maybe_unused]] const ssize_t n = ::write(2, g_durum, g_durumUzunluk); }

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the sanitizer reports the fault itself; this callback only adds the step
// that was running.
void olumBildir() { durumYaz(); }
#else
// Prints the step, puts back the default action for the signal and raises it again. The process
// then still ends by the same signal, with the exit status and core behaviour that signal normally
// gives.
void cokusYakala(int sig) {
    durumYaz();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
#endif

// Called once from main before the run. With AddressSanitizer only the death callback is set;
// otherwise the handler covers segmentation faults, bus errors, arithmetic faults, illegal
// instructions and aborts.
void cokusYakalayicisiKur() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(olumBildir);
#else
    // Its own stack, so that a stack overflow is reported too.
    static std::array<char, 1 << 16> yigin;
    // A stack overflow leaves no room on the normal stack, so the handler gets a separate 64 KiB
    // stack; SA_ONSTACK below makes it run there.
    stack_t ss{};
    ss.ss_sp = yigin.data();
    ss.ss_size = yigin.size();
    sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = cokusYakala;
    sa.sa_flags = SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &sa, nullptr);
#endif
}

// ---- the run ----

struct Hata {
    // The broken rule, in words; hataBildir prints it with the seed and the step.
    QString neden;
};

// Holds everything one run needs: the generator, a corpus per target, per-target counters and an
// in-memory company database for the T-SQL target. calistir builds the corpus and database, runs
// every corpus input, then mutated corpus inputs until the step limit or the time is reached.
class Fuzz {
public:
    // The generator is seeded from tohum alone. A negative adimSiniri means the run is bounded by
    // time; zero or more bounds it by the number of mutations.
    Fuzz(quint64 tohum, qint64 adimSiniri) : m_tohum(tohum), m_adimSiniri(adimSiniri), m_rng(tohum) {}

    // Returns false at the first failure or when setup fails, true when the whole run passed.
    bool calistir(int sureSaniye);

private:
    // A number in [0, n); the same on every platform for a seed.
    quint64 sayi(quint64 n) { return n == 0 ? 0 : m_rng() % n; }
    // Uses the lowest bit of the next 64-bit draw, so each call consumes one draw just as sayi
    // does.
    bool yaziTura() { return (m_rng() & 1) != 0; }

    // Must run before mutasyon, which splices from the corpus and picks its base inputs there.
    void korpusKur();
    // Drops any current database and builds a fresh one; it is called at setup and again by tsql
    // every kYenidenKurmaAraligi statements.
    void veritabaniKur();
    QByteArray mutasyon(Hedef h, const QByteArray& girdi);
    // Runs one input of a target; raises Hata when the parser breaks its contract.
    void dene(Hedef h, const QByteArray& girdi);
    void tsql(const QByteArray& girdi);
    void yordam(const QByteArray& girdi);
    void guncelleme(const QByteArray& girdi);
    void baglanti(const QByteArray& girdi);
    void sifre(const QByteArray& girdi);
    void kod64(const QByteArray& girdi);
    // Called before every step so that a crash handler finds that step's record already in
    // g_durum.
    void durumKaydet(const char* asama, qint64 adim, Hedef h);
    void hataBildir(const char* asama, qint64 adim, Hedef h, const QByteArray& girdi, const QString& neden) const;

    quint64 m_tohum;
    qint64 m_adimSiniri;
    std::mt19937_64 m_rng;
    // One list of inputs per target, indexed by size_t(Hedef). Mutations always start from these
    // and never from earlier mutations.
    std::array<std::vector<QByteArray>, size_t(Hedef::Sayi)> m_korpus;
    // How many inputs each target was given, failing ones included; printed in the summary.
    std::array<qint64, size_t(Hedef::Sayi)> m_calisan{};
    qint64 m_cevrilen = 0; // statements the translator took
    qint64 m_calisti = 0;  // statements that ran without an error
    Database m_db;
    // Statements run against the current database since it was last built; reset by veritabaniKur.
    int m_calisanIfade = 0;
    // A fixed 16-byte key for the cipher targets, so the enciphered corpus entries are the same on
    // every run.
    QByteArray m_anahtar = QByteArray::fromHex("00112233445566778899aabbccddeeff");
};

// ---- corpus ----

// Statements of the program, as it sends them.
const char* const kProgramIfadeleri[] = {
    "EXEC ap_Liste :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,"
    ":STOKDURUM,:KMP,:YENI,:ISPLASIYER",
    "EXEC ap_ListeNew :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,"
    ":STOKDURUM,:KMP,:YENI,:ISPLASIYER",
    "EXEC ap_Marka",
    "EXEC ap_AracMarka",
    "EXEC ap_AnaKategori",
    "EXEC ap_AltKategori :KOD",
    "EXEC ap_AracModel :MARKA",
    "select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU",
    "INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,LOGINID) "
    "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE,:LOGINID)",
    "SELECT CARI_KOD,CARI_ISIM,KOSUL_KODU,BAKIYE,dbo.af_YaslandirmaToplami(CARI_KOD,BAKIYE,:VADE,720) as GECIKME from "
    "VW_CARIBAKIYE WHERE 1=1\nAND CARI_KOD IN (SELECT CARI_KODU FROM TB_SEPET)\nAND CARI_KOD + CARI_ISIM LIKE :ARA",
    "select count(*) from VW_CARI where AYNICARI <> '' AND AYNICARI =:AYNIKOD",
    "SELECT CARI_KOD,CARI_ISIM FROM TB_CARISABIT WHERE CARI_KOD=:CARIKOD\nAND PLASIYER_KODU =:PLASIYERKODU",
    "select cari_kod from VW_CARIBAKIYE where 1=1\nAND cari_kod=:CARIKOD",
    "EXEC ap_SepetCariDegisim :EskiCariKod,:YeniCariKod,:PLASIYERKODU,:TumSepet",
    "EXEC ap_StokSepetListesi :STOKKODU",
    "EXEC ap_SepetKarsilanabilirTutar :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
    "EXEC ap_SepetDeleteID :KEY",
    "EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU",
    "update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu",
    "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD",
    "SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\nand cari_kodu=:cari_kodu",
    "EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU",
    "select VERSIYON from tb_ayarlar",
    "SELECT * FROM TB_PLSKAYIT WHERE KOD=:KOD",
    "select sifre from tb_plasiyer where plasiyer_giris_kodu=:kodu",
    "exec ap_Logout :ID",
    "EXEC ap_LoginKontrolNew :GIRISKODU,:PASS,:TERMINALNO,:ISPLASIYER,:ISKONTROL,:HDDID,:CPUID,:PRODUCTID,:WANIP,:LANIP",
    "EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO",
    "EXEC ap_StokDigerSepetMiktar :STOKKODU,:CARIKODU",
    "EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI",
    "EXEC ap_GetStokBilgi :STOKKODU",
    "SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID",
    "SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER",
    "SELECT CARI_KOD FROM TB_CARISABIT WHERE 1=1 AND CARI_KOD IN (SELECT CARI_KOD\tfrom master.sys.dm_exec_connections\n"
    "inner join master.sys.sysprocesses on (spid = session_id)\n"
    "INNER JOIN TB_CARISABIT ON (SUBSTRING(program_name,0,PATINDEX ('%.t%',program_name)) = TB_CARISABIT.CARI_KOD)\n"
    "AND DB_NAME(dbid)=:DBFILTER AND\tdbid>0  AND program_name <> '' AND program_name LIKE '%.t%')\nORDER BY CARI_KOD",
    "SELECT TOP 2 KOD FROM (SELECT TOP (3) CARI_KOD AS KOD FROM dbo.TB_CARISABIT WITH (NOLOCK) ORDER BY 1 DESC) X",
    "select s.CARI_KOD from [dbo].[TB_CARISABIT] s (nolock) where s.CARI_ISIM LIKE N'%[ŞşİI]%' + '%'",
    "SELECT CAST(1 AS BIT), CAST('abcdef' AS VARCHAR(4)), CAST(2.5 AS DECIMAL(10,2)), CONVERT(VARCHAR(10), GETDATE(), 104)",
    "SELECT DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())), DATEPART(mm, '2026-12-05'), LEFT('abc', 2) + RIGHT('abc', 1)",
    "SELECT CASE WHEN 1 = 1 THEN 'a' + 'b' ELSE ISNULL(NULL, 'c') END, REPLICATE('ab', 3), CHARINDEX('b', 'abc', 2)",
    // The functions of the layer on values of the caller, which the run varies to the ends of
    // their types.
    "SELECT :A + :B, :A + 1, '1' + :B, :T + :B, DATEADD(dd, :A, :T), DATEADD(mi, :B, '2026-01-01'), DATEDIFF(ss, :T, :T)",
    "SELECT SUBSTRING(:T, :A, :B), CHARINDEX(:T, :T, :A), LEFT(:T, :A), RIGHT(:T, :B), REPLICATE(:T, :A), LEN(:T)",
    "SELECT CONVERT(INT, :A), CONVERT(BIGINT, :B), CONVERT(SMALLINT, :T), CAST(:A AS DATETIME), CONVERT(VARCHAR(10), :T, 104)",
    "SELECT PATINDEX(:T, :T), ISNUMERIC(:A), YEAR(:T), DATEPART(dw, :A), dbo.af_YaslandirmaToplami('120.01.001', 100, :A, :B)",
    // Cases the layer once got wrong; they stay as regressions.
    "SELECT 9223372036854775807 + 1",
    "SELECT x + 1 FROM (SELECT 9223372036854775807 AS x)",
    "SELECT SUBSTRING('abc', 2, 9223372036854775807), DATEADD(hh, 9223372036854775807, '2026-01-01')",
    "SELECT DATEADD(yy, 2147483647, '2026-01-01'), CAST(1e300 AS DATETIME), CONVERT(INT, 1e300)",
    "SELECT REPLICATE('ab', 9223372036854775807), CHARINDEX('a', 'abc', -2147483648), LEFT('abc', 4294967297)",
    "EXEC ap_Marka; SELECT 1",
    "SELECT 1; EXEC ap_Marka; SELECT 2",
};

// Texts of the update information file.
const char* const kGuncellemeMetinleri[] = {
    "[Guncelleme]\nVersiyon=3.1.0.8\nSira=42\nDosyalar=2\n[Dosya1]\nAd=torvala\nBoyut=1234567\n"
    "SHA256=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n[Dosya2]\nAd=Torvala.ini\nBoyut=0\n"
    "SHA256=E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855\n",
    "; yorum\r\n# yorum\r\n[ guncelleme ]\r\n versiyon = 1.0 \r\nsira = 9007199254740992\r\nDOSYALAR=1\r\n[DOSYA1]\r\nad=a b.exe\r\nboyut=4294967296\r\n"
    "sha256=0000000000000000000000000000000000000000000000000000000000000000\r\n",
    "[Guncelleme]\nVersiyon=2\nSira=1\nDosyalar=1\n[Dosya1]\nAd=şoför çiğdem.dll\nBoyut=7\n"
    "SHA256=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n[Fazla]\nx=y\n",
    "[Guncelleme]\nVersiyon=1\nDosyalar=1\n[Dosya1]\nAd=../x\nBoyut=1\nSHA256=00\n",
};

// Connection strings.
const char* const kBaglantiMetinleri[] = {
    "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=sa;Initial Catalog=MERIVAN;"
    "Data Source=10.0.0.5,1433;Password=gizli;Application Name=120.01.005.t2.v3.1.0.7",
    "Provider=Torvala.SQLite;Data Source=/tmp/şirket.db;Application Name=test;Mode=Create",
    "Data Source={a;b}};Password={p=1;2};User ID= x ;;=;Application Name",
};

// Plain texts the cipher and Kod64 inputs are made of.
const char* const kDuzMetinler[] = {
    "", "a", "sa", "gizli parola", "10.0.0.5,1433", "ŞİĞÜÖÇşığüöç", "0123456789abcdef", "0123456789abcdefg", "Torvala.SQLite;Data Source=x"};

// Pieces the mutations insert.
// clang-format off
const char* const kOrtakParcalar[] = {
    "(", ")", "'", "\"", "[", "]", ";", ",", "=", "{", "}", "\n", "\r\n", " ", "\t", "--", "/*", "*/", "%", "_", "\\",
    "\xC3\xA7", "\xC4\xB0", "\xFF", "\xC0\x80", "\xE2\x80\xA8", "0", "-1", "9223372036854775807", "-9223372036854775808",
    "2147483648", "1e308", "NULL"};
// Pieces for both the T-SQL and procedure targets: keywords, functions, hints, operators and names
// of the company database.
const char* const kTsqlParcalari[] = {
    "SELECT ", " FROM ", " WHERE ", "CASE ", " WHEN ", " THEN ", " ELSE ", " END", "EXEC ", "EXECUTE ", "TOP ", " PERCENT",
    "WITH (NOLOCK)", "(NOLOCK)", "+", "-", "*", "/", "@", "@@IDENTITY", ":P", ":", "dbo.", "..", "master.sys.", "N'",
    "CAST(", " AS ", "INT", "VARCHAR(", "DATETIME", "CONVERT(", "DATEADD(", "dd,", "yy,", "REPLICATE(", "SUBSTRING(",
    "LEFT(", "RIGHT (", "ISNULL(", "PATINDEX(", "CHARINDEX(", "LIKE ", " UNION ", "INSERT INTO ", "UPDATE ", "DELETE ",
    " OUTPUT", " OUT", "DECLARE ", "#t", "IF ", "'2026-01-01'", "GETDATE()", "ap_Marka", "TB_SEPET", "x"};
// Section and key names of the update information file, path characters and a full-length hex
// digest.
const char* const kGuncellemeParcalari[] = {
    "[Guncelleme]", "[Dosya1]", "[Dosya2]", "Versiyon=", "Sira=", "Dosyalar=", "Ad=", "Boyut=", "SHA256=", "; ", "# ", "]", "[", ".",
    "..", "/", ":", "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"};
const char* const kBaglantiParcalari[] = {
    "Provider=", "Torvala.SQLite", "SQLOLEDB.1", "Data Source=", "Password=", "User ID=", "Application Name=",
    "Initial Catalog=", "Mode=Create", "{", "}}"};
// Shared by the cipher and Kod64 targets, whose inputs are both encoded text.
const char* const kSifreParcalari[] = {"=", "==", "A", "+", "/", "-", "_", "AAAAAAAAAAA=", "AAAAAAAAAAAAAAAAAAAAAA=="};
// clang-format on

template <size_t N> void ekle(std::vector<QByteArray>& hedef, const char* const (&metinler)[N]) {
    // The array is taken by reference so that N is deduced and every entry is copied in.
    for (const char* m : metinler) hedef.push_back(QByteArray(m));
}

// Builds each target's corpus. Every target must end with at least one input, because the mutation
// loop draws an element from whichever target it picks.
void Fuzz::korpusKur() {
    auto& tsql = m_korpus[size_t(Hedef::Tsql)];
    auto& yordam = m_korpus[size_t(Hedef::Yordam)];
    ekle(tsql, kProgramIfadeleri);
    // The procedure bodies of the company database: their texts for the procedure parser, and
    // their statements, with the parameters as a caller's placeholders, for the translator.
    for (const QString& yol : companydb::procedureFiles()) {
        QFile f(yol);
        // Setup errors are raised as Hata so that calistir reports them as a failed setup rather
        // than a failed step.
        if (!f.open(QIODevice::ReadOnly)) throw Hata{QStringLiteral("yordam dosyası okunamadı: ") + yol};
        const QByteArray metin = f.readAll();
        yordam.push_back(metin);
        for (const QString& ifade : embedded::parseProcedure(QString::fromUtf8(metin), yol).statements)
            tsql.push_back(QString(ifade).replace(u'@', u':').toUtf8());
    }
    // The procedure parser and the procedure-based T-SQL inputs depend on these files, and the
    // Yordam corpus would otherwise be empty.
    if (yordam.empty()) throw Hata{QStringLiteral("şirket veritabanının yordamları bulunamadı")};
    ekle(m_korpus[size_t(Hedef::Guncelleme)], kGuncellemeMetinleri);
    ekle(m_korpus[size_t(Hedef::Baglanti)], kBaglantiMetinleri);
    // Each plain text gives one Triple DES text and one AES text under m_anahtar, plus one Kod64
    // text. With nine texts that is eighteen cipher inputs and nine Kod64 inputs.
    for (const char* d : kDuzMetinler) {
        const QString duz = QString::fromUtf8(d);
        m_korpus[size_t(Hedef::Sifre)].push_back(TripleDesSifrele(duz, m_anahtar).toLatin1());
        m_korpus[size_t(Hedef::Sifre)].push_back(AesSifrele(duz, m_anahtar).toLatin1());
        m_korpus[size_t(Hedef::Kod64)].push_back(Kod64Yaz(duz).toLatin1());
    }
}

// ---- the in-memory company database ----

int yetki(void*, int eylem, const char*, const char*, const char*, const char*) {
    // Nothing outside the memory database: no files attached, no settings of the connection.
    return eylem == SQLITE_ATTACH || eylem == SQLITE_DETACH || eylem == SQLITE_PRAGMA ? SQLITE_DENY : SQLITE_OK;
}

// The database is closed first, so a rebuild discards everything the earlier statements left
// behind. It is then built in order: schema, procedures, demo data, and only after that the
// limits, the authorizer and the timeout.
void Fuzz::veritabaniKur() {
    m_db.close();
    m_db.open(ConnectionString::embedded(QStringLiteral(":memory:"), QStringLiteral("fuzz")) + QStringLiteral(";Mode=Create"));
    auto* h = static_cast<sqlite3*>(m_db.sqliteHandle());
    companydb::createSchema(h);
    companydb::installProcedures(m_db);
    companydb::DemoSize boyut = companydb::DemoSize::tiny();
    // A fixed today, so the generated demo data, and the results of date-based statements, do not
    // depend on the day of the run.
    boyut.today = QDate(2026, 1, 15);
    companydb::generateDemoData(h, boyut);
    // Caps any string or blob at 1 MiB (1048576 bytes), so repetitions such as REPLICATE with huge
    // counts fail as errors instead of filling memory.
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, 1 << 20);
    // No database can be attached at all; together with the authorizer, statements stay on this
    // memory database.
    sqlite3_limit(h, SQLITE_LIMIT_ATTACHED, 0);
    // Set only after the schema and demo data are in place, so their setup is not checked by it.
    sqlite3_set_authorizer(h, yetki, nullptr);
    m_db.setCommandTimeout(1);
    // Logging is turned off so that thousands of fuzzed statements do not each produce log output.
    m_db.setStatementLogEnabled(false);
    m_calisanIfade = 0;
}

// ---- mutations ----

QByteArray Fuzz::mutasyon(Hedef h, const QByteArray& girdi) {
    // Mutations work on a copy; the corpus entry stays unchanged for later draws.
    QByteArray b = girdi;
    // Half the time a piece common to all targets, otherwise a piece of the target's own language.
    const auto parca = [&]() -> QByteArray {
        const auto sec = [&](const auto& tablo) { return QByteArray(tablo[sayi(std::size(tablo))]); };
        if (yaziTura()) return sec(kOrtakParcalar);
        switch (h) {
        case Hedef::Tsql:
        case Hedef::Yordam: return sec(kTsqlParcalari);
        case Hedef::Guncelleme: return sec(kGuncellemeParcalari);
        case Hedef::Baglanti: return sec(kBaglantiParcalari);
        case Hedef::Sifre:
        case Hedef::Kod64: return sec(kSifreParcalari);
        case Hedef::Sayi: break;
        }
        return {};
    };
    // Applies one to four edits in a row, each on the result of the one before.
    const int kac = 1 + int(sayi(4));
    for (int k = 0; k < kac; ++k) {
        // A position from 0 to the size inclusive, so insertions can also go at the end; edits
        // that need an existing byte take it modulo the size.
        const qsizetype yer = qsizetype(sayi(quint64(b.size()) + 1));
        // Eight kinds of edit, drawn with equal weight; inserting a language piece has two cases,
        // so it is chosen twice as often as the others.
        switch (sayi(8)) {
        case 0: // a bit
            // Flips one of the eight bits of the chosen byte, for example 'a' (0x61) with bit 1
            // becomes 'c' (0x63).
            if (!b.isEmpty()) b[yer % b.size()] = char(b[yer % b.size()] ^ char(1 << sayi(8)));
            break;
        case 1: // a byte
            // Replaces a byte with a random one, or on an empty input appends one, so an empty
            // input still changes.
            if (!b.isEmpty()) b[yer % b.size()] = char(sayi(256));
            else b.append(char(sayi(256)));
            break;
        case 2: // bytes inserted
            // One to three copies of the same random byte.
            b.insert(yer, QByteArray(1 + qsizetype(sayi(3)), char(sayi(256))));
            break;
        case 3: // a range removed
            // Removes one to sixteen bytes starting at yer; if the range reaches past the end, the
            // input is cut at yer, and at yer equal to the size nothing is removed.
            b.remove(yer, 1 + qsizetype(sayi(16)));
            break;
        case 4:
        case 5: // a piece of the language
            b.insert(yer, parca());
            break;
        case 6: { // a splice of another input of the target
            // The other input comes from the same target's corpus and may be the input being
            // mutated. The slice starts anywhere from 0 to its size and is up to 64 bytes long,
            // shorter near the end.
            const auto& korpus = m_korpus[size_t(h)];
            const QByteArray& diger = korpus[sayi(korpus.size())];
            const qsizetype bas = qsizetype(sayi(quint64(diger.size()) + 1));
            const QByteArray dilim = diger.mid(bas, qsizetype(sayi(64)) + 1);
            // Either inserts the slice, or overwrites as many bytes from yer as the slice is long,
            // growing the input if it runs past the end.
            if (yaziTura()) b.insert(yer, dilim);
            else b = b.left(yer) + dilim + b.mid(yer + dilim.size());
            break;
        }
        case 7: { // deep nesting or a long repetition
            // Usually up to 3000 repeats when the coin picks the long case, up to 300 otherwise.
            // Only "(" is closed; any other piece is just repeated.
            const qsizetype n = 1 + qsizetype(sayi(yaziTura() ? 300 : 3000));
            const QByteArray ac = yaziTura() ? QByteArray("(") : parca();
            const QByteArray kapa = ac == "(" ? QByteArray(")") : QByteArray();
            // The closing run goes at a point from yer to the end and is inserted first, because
            // inserting the opening run at yer first would shift that point. For example "ab", yer
            // 1, son 2, n 3 gives "ab)))" and then "a(((b)))".
            const qsizetype son = yer + qsizetype(sayi(quint64(b.size() - yer) + 1));
            b.insert(son, kapa.repeated(n));
            b.insert(yer, ac.repeated(n));
            break;
        }
        }
        // Checked after every edit, so no input grows past 16384 bytes, however many edits are
        // made.
        if (b.size() > kEnUzunGirdi) b.truncate(kEnUzunGirdi);
    }
    return b;
}

// ---- the targets ----

void Fuzz::dene(Hedef h, const QByteArray& girdi) {
    // Counted before the run, so an input that fails is counted as well.
    ++m_calisan[size_t(h)];
    switch (h) {
    case Hedef::Tsql: tsql(girdi); break;
    case Hedef::Yordam: yordam(girdi); break;
    case Hedef::Guncelleme: guncelleme(girdi); break;
    case Hedef::Baglanti: baglanti(girdi); break;
    case Hedef::Sifre: sifre(girdi); break;
    case Hedef::Kod64: kod64(girdi); break;
    case Hedef::Sayi: break;
    }
}

// Compares two translations field by field, arguments in order; tsql uses it to require that
// translating the same text twice gives the same result.
bool ayni(const TranslatedStatement& a, const TranslatedStatement& b) {
    if (a.kind != b.kind || a.sql != b.sql || a.procedure != b.procedure || a.rest != b.rest || a.args.size() != b.args.size())
        return false;
    for (size_t i = 0; i < a.args.size(); ++i)
        if (a.args[i].name != b.args[i].name || a.args[i].parameter != b.args[i].parameter
            || a.args[i].literal != b.args[i].literal || a.args[i].isNull != b.args[i].isNull)
            return false;
    return true;
}

void Fuzz::tsql(const QByteArray& girdi) {
    const QString metin = QString::fromUtf8(girdi);
    // The translation: a TsqlError or a result that holds.
    try {
        // A TsqlError is the translator's documented way of refusing a text and is accepted. Any
        // result must be the same on a second translation, any leftover text must be a strict
        // suffix of the input, and a procedure call must carry a name.
        const TranslatedStatement st = translateTsql(metin);
        if (!ayni(st, translateTsql(metin))) throw Hata{QStringLiteral("aynı metin iki çeviride farklı")};
        if (!st.rest.isEmpty() && (st.rest.size() >= metin.size() || !metin.endsWith(st.rest)))
            throw Hata{QStringLiteral("kalan metin girdinin sonu değil: ") + st.rest.left(200)};
        if (st.kind == TranslatedStatement::ProcedureCall && st.procedure.isEmpty())
            throw Hata{QStringLiteral("yordam çağrısının adı boş")};
        ++m_cevrilen;
    } catch (const TsqlError&) {
    }
    // The statement on the company database, inside a transaction that is rolled back, with a
    // value for every placeholder.
    if (metin.contains(QLatin1String("VACUUM"), Qt::CaseInsensitive)) return; // VACUUM INTO writes a file
    // After 2000 statements the database is built again from the same schema and data. Whatever a
    // statement leaves outside its rolled-back transaction therefore cannot pile up for the rest
    // of the run.
    if (++m_calisanIfade > kYenidenKurmaAraligi) veritabaniKur();
    // A placeholder is a colon followed by a name that starts with a letter or an underscore, as
    // in ":CARIKOD". The expression is built once and kept for all calls.
    static const QRegularExpression yerTutucu(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    Params degerler;
    // Each placeholder found gets one value drawn from twelve kinds. Cases 0 to 10 are listed and
    // the default takes the twelfth: text, small and fractional numbers, null, the ends of 64-bit
    // integers, values at or just past the ends of 32-bit integers, huge doubles, a numeric
    // string, a date and a string with wildcard, quote and bracket characters.
    for (auto it = yerTutucu.globalMatch(metin); it.hasNext();) {
        const QString ad = it.next().captured(1);
        switch (sayi(12)) {
        case 0: degerler.set(ad, QStringLiteral("120.01.001")); break;
        case 1: degerler.set(ad, qint64(1)); break;
        case 2: degerler.set(ad, QVariant()); break;
        case 3: degerler.set(ad, 2.5); break;
        case 4: degerler.set(ad, std::numeric_limits<qint64>::max()); break;
        case 5: degerler.set(ad, std::numeric_limits<qint64>::min()); break;
        // One of the two values, 32-bit minimum or one below it, tests both the last value that
        // fits and the first that does not.
        case 6: degerler.set(ad, qint64(std::numeric_limits<qint32>::min()) - qint64(sayi(2))); break;
        case 7: degerler.set(ad, qint64(std::numeric_limits<qint32>::max()) + qint64(sayi(2))); break;
        case 8: degerler.set(ad, yaziTura() ? 1e300 : -1e300); break;
        case 9: degerler.set(ad, QStringLiteral("9223372036854775807")); break;
        case 10: degerler.set(ad, QStringLiteral("2026-01-01")); break;
        default: degerler.set(ad, QStringLiteral("%ş'[")); break;
        }
    }
    // A DatabaseError is the documented refusal of a statement and is accepted. Any other
    // exception leaves dene and fails the run in calistir.
    try {
        Transaction tx(m_db);
        m_db.query(metin, degerler);
        ++m_calisti;
    } catch (const DatabaseError&) {
    }
}

// The statement splitter must return only non-empty, trimmed statements, and splitting one of them
// again must give back just that statement. It is checked on any text, before the procedure parser
// runs.
void Fuzz::yordam(const QByteArray& girdi) {
    const QString metin = QString::fromUtf8(girdi);
    const QStringList parcalar = embedded::splitStatements(metin);
    for (const QString& p : parcalar) {
        if (p.isEmpty() || p != p.trimmed()) throw Hata{QStringLiteral("boş ya da kırpılmamış ifade: ") + p.left(200)};
        if (embedded::splitStatements(p) != QStringList{p})
            throw Hata{QStringLiteral("ayrılan ifade yeniden ayrılınca değişiyor: ") + p.left(200)};
    }
    try {
        // The parser may refuse the text with a DatabaseError, but what it accepts must have a
        // name and at least one statement.
        const embedded::ProcedureDefinition def = embedded::parseProcedure(metin);
        if (def.name.isEmpty() || def.statements.isEmpty()) throw Hata{QStringLiteral("adsız ya da gövdesiz yordam")};
    } catch (const DatabaseError&) {
    }
}

// Compares the version, the sequence number and every file entry in order, by name, size and
// digest.
bool ayni(const GuncellemeBilgisi& a, const GuncellemeBilgisi& b) {
    if (a.versiyon != b.versiyon || a.sira != b.sira || a.dosyalar.size() != b.dosyalar.size()) return false;
    for (qsizetype i = 0; i < a.dosyalar.size(); ++i)
        if (a.dosyalar[i].ad != b.dosyalar[i].ad || a.dosyalar[i].boyut != b.dosyalar[i].boyut
            || a.dosyalar[i].sha256 != b.dosyalar[i].sha256)
            return false;
    return true;
}

void Fuzz::guncelleme(const QByteArray& girdi) {
    // The signature check takes any text as list and as signature file; only the publisher's
    // private key makes it hold, and nobody here has it.
    const QByteArray anahtar = GuncellemeImzasi::yerlesikAnahtar();
    // Three tries: the text as its own signature, its Base64 form as the signature, and its first
    // 88 bytes as the signature with the text as the key. Any of them verifying is a failure.
    if (GuncellemeImzasi::dogrula(girdi, girdi, anahtar) || GuncellemeImzasi::dogrula(girdi, girdi.toBase64(), anahtar)
        || GuncellemeImzasi::dogrula(girdi, girdi.left(88), girdi))
        throw Hata{QStringLiteral("imzasız bir metin doğrulandı")};
    // Texts the parser rejects end the check here; only accepted information is tested further.
    const std::optional<GuncellemeBilgisi> bilgi = GuncellemeBilgisi::coz(girdi);
    if (!bilgi) return;
    // Every file the parser accepts must have a name gecerliAd allows and a 32-byte digest, the
    // size of a SHA-256 value.
    for (const GuncellemeDosyasi& f : bilgi->dosyalar) {
        if (!GuncellemeBilgisi::gecerliAd(f.ad)) throw Hata{QStringLiteral("geçersiz dosya adı kabul edildi: ") + f.ad};
        if (f.sha256.size() != 32) throw Hata{QStringLiteral("özet 32 bayt değil: ") + f.ad};
    }
    // Written and read again, the information stays the same.
    const QByteArray yazili = bilgi->yaz();
    const std::optional<GuncellemeBilgisi> tekrar = GuncellemeBilgisi::coz(yazili);
    if (!tekrar) throw Hata{QStringLiteral("yazılan bilgi okunamadı:\n") + QString::fromUtf8(yazili)};
    if (!ayni(*bilgi, *tekrar)) throw Hata{QStringLiteral("yazılıp okunan bilgi değişti:\n") + QString::fromUtf8(yazili)};
    if (tekrar->yaz() != yazili) throw Hata{QStringLiteral("ikinci yazım ilkinden farklı")};
}

void Fuzz::baglanti(const QByteArray& girdi) {
    // Any text becomes a connection string. The reads and conversions below only have to finish
    // without a crash or an exception, and their results are not used.
    const ConnectionString cs(QString::fromUtf8(girdi));
    for (const char* anahtar : {"Provider", "Data Source", "Password", "User ID", "Initial Catalog", "Application Name", "Mode"})
        cs.value(QString::fromLatin1(anahtar));
    cs.isEmbedded();
    cs.toOdbc();
    // If the parsed password is neither empty nor "***", the redacted text, parsed again, must not
    // give it back.
    const QString gizli = cs.redacted();
    const QString parola = cs.value(QStringLiteral("Password"));
    if (!parola.isEmpty() && parola != QLatin1String("***") && ConnectionString(gizli).value(QStringLiteral("Password")) == parola)
        throw Hata{QStringLiteral("gizlenen metin parolayı taşıyor: ") + gizli};

    // The values written by the program come back as they were written.
    const auto deger = [&] {
        // Letters, digits and separators, with '=', '}' and quotes, which a connection string has
        // to escape.
        static const QByteArray harfler = "abcXYZ019 .,:-_/\\=}'\"@";
        QByteArray v;
        // Zero to eleven characters, so empty values are tried too.
        for (quint64 n = sayi(12); n > 0; --n) v.append(harfler[qsizetype(sayi(quint64(harfler.size())))]);
        if (v.startsWith('{')) v.prepend('x');
        return QString::fromLatin1(v);
    };
    const QString kullanici = deger(), katalog = deger(), sunucu = deger(), parola2 = deger(), uygulama = deger();
    // Five random values are written through sqlServer and read back; each key must return exactly
    // its value.
    const ConnectionString yazilan(ConnectionString::sqlServer(kullanici, katalog, sunucu, parola2, uygulama));
    if (yazilan.value(QStringLiteral("User ID")) != kullanici || yazilan.value(QStringLiteral("Initial Catalog")) != katalog
        || yazilan.value(QStringLiteral("Data Source")) != sunucu || yazilan.value(QStringLiteral("Password")) != parola2
        || yazilan.value(QStringLiteral("Application Name")) != uygulama)
        throw Hata{QStringLiteral("yazılan bağlantı değerleri geri okunamadı: ")
                   + ConnectionString::sqlServer(kullanici, katalog, sunucu, parola2, uygulama)};
}

void Fuzz::sifre(const QByteArray& girdi) {
    // Latin-1 maps every byte to one character, so every input becomes text without loss.
    const QString metin = QString::fromLatin1(girdi);
    // A CipherError is the documented refusal of a text that does not decipher. Anything that does
    // decipher, enciphered again, must decipher to the same text.
    const auto cozulen = [&](auto coz, auto sifrele, const QByteArray& anahtar) {
        try {
            const QString duz = coz(metin, anahtar);
            // What deciphers, enciphered again, deciphers to the same text.
            if (coz(sifrele(duz, anahtar), anahtar) != duz) throw Hata{QStringLiteral("yeniden şifrelenen değer farklı çözüldü")};
        } catch (const CipherError&) {
        }
    };
    cozulen(TripleDesCoz, TripleDesSifrele, m_anahtar);
    cozulen(AesCoz, AesSifrele, m_anahtar);
    // A second AES key made from the input: its first 16 bytes, padded with 'k' up to 16.
    cozulen(AesCoz, AesSifrele, girdi.left(16).leftJustified(16, 'k'));
    // The byte-based deciphering functions only have to refuse with a CipherError or return.
    for (const auto& veriCoz : {TripleDesCozVeri, AesCozVeri}) {
        try {
            veriCoz(girdi, m_anahtar);
        } catch (const CipherError&) {
        }
    }
    // The Hata raised when the short key is taken is not a CipherError, so it leaves this block
    // and fails the run.
    try {
        TripleDesCoz(metin, girdi.left(7)); // a key of the wrong length
        throw Hata{QStringLiteral("16 bayt olmayan anahtar kabul edildi")};
    } catch (const CipherError&) {
    }
    for (const Cipher c : {Cipher::TripleDes, Cipher::Aes}) {
        try {
            // The input's first 24 characters as the second argument, once per cipher; only a
            // CipherError is accepted.
            DegerCoz(metin, QString::fromLatin1(girdi.left(24)), c);
        } catch (const CipherError&) {
        }
    }
    // Any text of the right form enciphers and deciphers back.
    const QString duz = QString::fromUtf8(girdi.left(64)).remove(QChar::ReplacementCharacter);
    // No CipherError is caught here, so a throw on this valid text also ends the run as a failure.
    if (AesCoz(AesSifrele(duz, m_anahtar), m_anahtar) != duz || TripleDesCoz(TripleDesSifrele(duz, m_anahtar), m_anahtar) != duz)
        throw Hata{QStringLiteral("şifrelenip çözülen metin değişti: ") + duz};
}

void Fuzz::kod64(const QByteArray& girdi) {
    const QString metin = QString::fromLatin1(girdi);
    // Any Latin-1 text is decoded. Whatever comes out, encoded and decoded again, must not change.
    const QString cozulen = Kod64Coz(metin);
    if (Kod64Coz(Kod64Yaz(cozulen)) != cozulen) throw Hata{QStringLiteral("Kod64 çözüleni yazılıp çözülünce değişti")};
    const QString serbest = QString::fromUtf8(girdi);
    // Arbitrary UTF-8 text must come back as it looks after passing through code page 1254 bytes,
    // so characters outside that code page change in the same way on both sides.
    if (Kod64Coz(Kod64Yaz(serbest)) != Cp1254Text(Cp1254Bytes(serbest)))
        throw Hata{QStringLiteral("Kod64 yazılıp çözülen metin değişti")};
    // The key text derived from any input must be exactly 16 characters long.
    const QString anahtar = AnahtarMetni(metin);
    if (anahtar.size() != 16) throw Hata{QStringLiteral("anahtar metni 16 hane değil: ") + anahtar};
}

// ---- reports ----

void Fuzz::durumKaydet(const char* asama, qint64 adim, Hedef h) {
    // The replay asks for adim + 1 mutations because --adim M stops after M of them, counted from
    // 0. A crash at mutation 41 prints "--adim 42", which runs mutations 0 to 41.
    const int n = std::snprintf(g_durum, sizeof g_durum,
                                "\nfuzz_ayristiricilar: %s, adım %lld, hedef %s çalışırken çöktü. Tekrarı: --tohum %llu --adim %lld\n",
                                asama, static_cast<long long>(adim), hedefAdi(h), static_cast<unsigned long long>(m_tohum),
                                static_cast<long long>(adim + 1));
    // A formatting error stores 0, and a truncated message stores 511, so the handler never writes
    // past the text.
    g_durumUzunluk = n < 0 ? 0 : std::min(size_t(n), sizeof g_durum - 1);
}

// Prints the step, the reason, the replay arguments and the input's size, with up to 2048 bytes
// both as hex and raw. The raw print ends at the first zero byte, so the hex is the complete
// record.
void Fuzz::hataBildir(const char* asama, qint64 adim, Hedef h, const QByteArray& girdi, const QString& neden) const {
    std::fprintf(stderr,
                 "fuzz_ayristiricilar HATA: %s, adım %lld, hedef %s: %s\n"
                 "  tekrarı: --tohum %llu --adim %lld\n  girdi (%lld bayt, hex): %s\n  girdi: %s\n",
                 asama, static_cast<long long>(adim), hedefAdi(h), neden.toUtf8().constData(),
                 static_cast<unsigned long long>(m_tohum), static_cast<long long>(adim + 1), static_cast<long long>(girdi.size()),
                 girdi.left(2048).toHex().constData(), girdi.left(2048).constData());
}

// The clock starts before setup, so the time limit covers setup and the corpus too.
bool Fuzz::calistir(int sureSaniye) {
    QElapsedTimer saat;
    saat.start();
    std::printf("fuzz_ayristiricilar: tohum %llu, süre %d s\n", static_cast<unsigned long long>(m_tohum), sureSaniye);
    std::fflush(stdout);
    // Runs one step. The step is recorded first so that a crash names it. A Hata, any standard
    // exception or any other thrown value is reported and gives false.
    const auto bir = [&](const char* asama, qint64 adim, Hedef h, const QByteArray& girdi) {
        durumKaydet(asama, adim, h);
        try {
            dene(h, girdi);
            return true;
        } catch (const Hata& e) {
            hataBildir(asama, adim, h, girdi, e.neden);
        } catch (const std::exception& e) {
            hataBildir(asama, adim, h, girdi, QStringLiteral("beklenmeyen istisna: ") + QString::fromUtf8(e.what()));
        } catch (...) {
            hataBildir(asama, adim, h, girdi, QStringLiteral("beklenmeyen istisna"));
        }
        return false;
    };
    try {
        // The company functions are registered before the corpus and database are built; the
        // procedures and statements run during the fuzzing use them.
        companydb::registerCompanyFunctions();
        korpusKur();
        veritabaniKur();
    } catch (const Hata& e) {
        std::fprintf(stderr, "fuzz_ayristiricilar: hazırlık başarısız: %s\n", e.neden.toUtf8().constData());
        return false;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzz_ayristiricilar: hazırlık başarısız: %s\n", e.what());
        return false;
    }

    // The corpus, as it is.
    qint64 sira = 0;
    // Corpus inputs run target by target, numbered across all targets; the first failure ends the
    // run.
    for (size_t h = 0; h < size_t(Hedef::Sayi); ++h)
        for (const QByteArray& girdi : m_korpus[h])
            if (!bir("korpus", sira++, Hedef(h), girdi)) return false;

    // Mutations until the time is up.
    qint64 adim = 0;
    // With a nonnegative step limit only the count of mutations matters and the clock is ignored;
    // otherwise mutations go on until the time has passed.
    while ((m_adimSiniri >= 0 ? adim < m_adimSiniri : saat.elapsed() < qint64(sureSaniye) * 1000)) {
        // A target is drawn with equal weight, then one of its corpus inputs, and that input is
        // mutated.
        const Hedef h = Hedef(sayi(quint64(Hedef::Sayi)));
        const auto& korpus = m_korpus[size_t(h)];
        const QByteArray girdi = mutasyon(h, korpus[sayi(korpus.size())]);
        if (!bir("mutasyon", adim, h, girdi)) return false;
        ++adim;
    }
    // Reached only when nothing failed: the counts of corpus inputs and mutations, the inputs per
    // target and the statements translated and run.
    std::printf("fuzz_ayristiricilar: %lld korpus girdisi, %lld mutasyon, hata yok (", static_cast<long long>(sira),
                static_cast<long long>(adim));
    for (size_t h = 0; h < size_t(Hedef::Sayi); ++h)
        std::printf("%s%s %lld", h ? ", " : "", hedefAdi(Hedef(h)), static_cast<long long>(m_calisan[h]));
    std::printf("; çevrilen ifade %lld, hatasız çalışan %lld)\n", static_cast<long long>(m_cevrilen),
                static_cast<long long>(m_calisti));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    quint64 tohum = kVarsayilanTohum;
    int sure = kVarsayilanSure;
    qint64 adim = -1;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        // A flag needs a value after it. A missing value, an unreadable number or an unknown
        // argument sets ok to false and gives the usage text with exit code 2.
        bool ok = i + 1 < args.size();
        if (args[i] == QLatin1String("--tohum") && ok) tohum = args[++i].toULongLong(&ok);
        else if (args[i] == QLatin1String("--sure") && ok) sure = args[++i].toInt(&ok);
        else if (args[i] == QLatin1String("--adim") && ok) adim = args[++i].toLongLong(&ok);
        else ok = false;
        // A negative time is refused; a negative --adim is accepted and leaves the run bounded by
        // time.
        if (!ok || sure < 0) {
            std::fprintf(stderr, "Kullanım: fuzz_ayristiricilar [--tohum N] [--sure SANIYE] [--adim M]\n");
            return 2;
        }
    }
    // Handlers are installed only after the arguments are accepted, before the first step runs.
    cokusYakalayicisiKur();
    Fuzz fuzz(tohum, adim);
    // Exit code 0 when the run passed, 1 on a failure or a failed setup.
    return fuzz.calistir(sure) ? 0 : 1;
}
