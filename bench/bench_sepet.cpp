// Benchmark of the basket page on the large generated company database (200 000 products),
// signed in as the demo customer with 1 000 basket lines: the basket refresh (actSepetOpen
// until the grid holds the lines and the totals are shown) against the body of ap_Sepet run
// statement by statement on the raw SQLite handle of a second connection (same functions,
// same parameter values, every column of every row read). Prints both medians and their
// ratio; also the refresh with the attainable totals group shown.
//
//   bench_sepet [--dosya FILE] [--yeniden] [--tur N] [--satir N]
//   (FILE is kept between runs unless --yeniden; its basket lines of the demo customer are
//   replaced on every run)

#include "basket/sepetmodeli.h"
#include "basket/sepetsayfasi.h"
#include "companydb/companydb.h"
#include "companydb/generator.h"
#include "companydb/sirketfonksiyonlari.h"
#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/db/sqlitefunctions.h"
#include "core/properties.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>

namespace {

QTextStream out(stdout);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString ms(double v) { return QString::number(v, 'f', 1); }

// Messages and questions of the page go nowhere: the benchmark has no one to answer them.
class SessizUi : public Ui {
public:
    void MesajGoster(const QString&, int) override {}
    bool OnayAl(const QString&) override { return true; }
    void HataKutusu(const QString& title, const QString& text) override { out << title << ": " << text << "\n"; }
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    int DialogAc(QDialog&) override { return 0; }
};

// Reads a column as the program would hold it.
QVariant rawValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default: return QVariant();
    }
}

void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, i);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: sqlite3_bind_int64(st, i, v.toLongLong()); break;
    case QMetaType::Double: sqlite3_bind_double(st, i, v.toDouble()); break;
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

void rawExec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        out << "SQLite: " << err << "\n";
        sqlite3_free(err);
    }
}

// The body of a stored procedure run directly on a SQLite handle. Each statement is prepared
// when it first runs (a statement may name the temporary table an earlier one creates) and
// kept for the following runs.
class DogrudanYordam {
public:
    DogrudanYordam(sqlite3* db, const QString& body) : m_db(db) {
        const embedded::ProcedureDefinition def = embedded::parseProcedure(body);
        m_parametreler = def.parameters;
        m_metinler = def.statements;
        m_stmts.assign(size_t(m_metinler.size()), nullptr);
    }
    ~DogrudanYordam() {
        for (sqlite3_stmt* st : m_stmts) sqlite3_finalize(st);
    }
    DogrudanYordam(const DogrudanYordam&) = delete;
    DogrudanYordam& operator=(const DogrudanYordam&) = delete;

    // Runs the body inside a savepoint, as the program runs a procedure; returns the rows of
    // the result set before the final outputs row.
    qsizetype calistir(const Params& params) {
        rawExec(m_db, "SAVEPOINT dogrudan");
        std::vector<qsizetype> satirlar;
        for (size_t k = 0; k < m_stmts.size(); ++k) {
            if (!m_stmts[k]) {
                const QByteArray sql = m_metinler[qsizetype(k)].toUtf8();
                if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmts[k], nullptr) != SQLITE_OK) {
                    out << "SQLite: " << sqlite3_errmsg(m_db) << "\n";
                    continue;
                }
            }
            sqlite3_stmt* st = m_stmts[k];
            for (int i = 1; i <= sqlite3_bind_parameter_count(st); ++i) {
                const char* ad = sqlite3_bind_parameter_name(st, i);
                const QString bare = ad ? Params::bareName(QString::fromUtf8(ad)) : QString();
                const QVariant* v = params.find(bare);
                QVariant deger = v ? *v : QVariant();
                if (!v)
                    for (const auto& p : m_parametreler)
                        if (p.name.compare(bare, Qt::CaseInsensitive) == 0) deger = p.defaultValue;
                bindValue(st, i, deger);
            }
            std::vector<QVariant> hucreler;
            qsizetype n = 0;
            const int kolon = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < kolon; ++c) hucreler.push_back(rawValue(st, c));
                ++n;
            }
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            if (kolon > 0) satirlar.push_back(n);
        }
        rawExec(m_db, "RELEASE dogrudan");
        return satirlar.size() >= 2 ? satirlar[satirlar.size() - 2] : (satirlar.empty() ? 0 : satirlar.back());
    }

private:
    sqlite3* m_db;
    std::vector<ProcedureParameter> m_parametreler;
    QStringList m_metinler;
    std::vector<sqlite3_stmt*> m_stmts;
};

template <class F>
double timeMs(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

TProgramUser musteri() {
    TProgramUser u;
    u.KullaniciTipi = 0;
    u.Plasiyermi = QStringLiteral("H");
    u.CariKodu = companydb::kDemoCustomerCode.toString();
    u.KullaniciKodu = u.CariKodu;
    u.TerninalNo = 1;
    u.Aramayapsin = true;
    u.SiparisGecebilme = true;
    return u;
}

// Replaces the demo customer's basket with n lines of different products (every seventh
// unmarked), as the add dialog writes them.
void sepetiDoldur(Database& db, const TProgramUser& u, int n) {
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"), {{QStringLiteral("C"), u.CariKodu}});
    const ResultSet urunler =
        db.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKSABIT ORDER BY STOK_KODU LIMIT :N"), {{QStringLiteral("N"), n * 97}});
    int i = 0;
    for (int r = 0; r < urunler.rowCount() && i < n; r += 97, ++i) {
        db.exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, terminal_no,"
                               " cep_isk, kayit_id, sp_not, OZELFIYAT, sp_onay) VALUES (:C, :S, :M, 'H', '', 1, 0, :C, '', 0, :O)"),
                {{QStringLiteral("C"), u.CariKodu},
                 {QStringLiteral("S"), urunler.row(r).text(0)},
                 {QStringLiteral("M"), 1 + i % 12},
                 {QStringLiteral("O"), i % 7 == 6 ? 0 : 1}});
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    companydb::registerCompanyFunctions();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QStringList args = app.arguments();
    const auto secenek = [&](const char* ad) {
        const int i = int(args.indexOf(QString::fromLatin1(ad)));
        return i > 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    QString file = secenek("--dosya");
    if (file.isEmpty()) file = QStringLiteral("bench-buyuk.db");
    const bool rebuild = args.contains(QStringLiteral("--yeniden"));
    const int turlar = std::max(7, secenek("--tur").toInt());
    const int satirSayisi = secenek("--satir").isEmpty() ? 1000 : std::max(1, secenek("--satir").toInt());

    if (rebuild || !QFileInfo::exists(file)) {
        const double t = timeMs([&] { companydb::build(file, companydb::DemoSize::large()); });
        out << "Üretim (200 000 ürün): " << QString::number(t / 1000.0, 'f', 1) << " s\n";
        out.flush();
    }

    SessizUi ui;
    Ui::setCurrent(&ui);
    Database db;
    db.open(ConnectionString::embedded(file, QStringLiteral("bench")));
    // A kept file gets the procedures of this build.
    companydb::installProcedures(db);

    TProperties p;
    TProgramUser u = musteri();
    sepetiDoldur(db, u, satirSayisi);

    SepetSayfasi sayfa(db, p, u, ui);
    sayfa.resize(1280, 800);
    sayfa.show();
    QApplication::processEvents();
    QAction* yenile = sayfa.findChild<QAction*>(QStringLiteral("actSepetOpen"));
    auto* genelToplam = sayfa.findChild<QLineEdit*>(QStringLiteral("numGenelToplam"));
    QTableView* grid = sayfa.grid();
    if (!yenile || !genelToplam || !grid) {
        out << "Sepet sayfasının denetimleri bulunamadı\n";
        return 1;
    }

    // actSepetOpen to a painted grid holding the lines with the totals shown.
    int satirEkran = 0;
    QString toplamMetni;
    const auto sayfadaYenile = [&] {
        yenile->trigger();
        grid->viewport()->repaint();
        QApplication::processEvents();
        satirEkran = sayfa.model()->rowCount();
        toplamMetni = genelToplam->text();
    };

    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    embedded::registerFunctions(raw, QStringLiteral("MERIVAN"));
    const auto govdeOku = [raw](const char* ad) {
        QString govde;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT BODY FROM tv_procedures WHERE NAME = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, ad, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) govde = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return govde;
    };
    DogrudanYordam dogrudan(raw, govdeOku("ap_Sepet"));
    const Params params{{QStringLiteral("CARIKOD"), u.CariKodu},
                        {QStringLiteral("PLASIYERMI"), u.Plasiyermi},
                        {QStringLiteral("PLASIYERKODU"), u.PlasiyerKodu},
                        {QStringLiteral("TERMINALNO"), u.TerninalNo},
                        {QStringLiteral("TUMU"), true}};

    std::vector<double> ekran, sqlite, katman;
    qsizetype satirSqlite = 0;
    sayfadaYenile(); // warm-up: statements prepared, pages read once
    dogrudan.calistir(params);
    for (int i = 0; i < turlar; ++i) {
        ekran.push_back(timeMs(sayfadaYenile));
        sqlite.push_back(timeMs([&] { satirSqlite = dogrudan.calistir(params); }));
        katman.push_back(timeMs([&] { db.call(QStringLiteral("ap_Sepet"), params); }));
    }
    const double e = median(ekran), s = median(sqlite);
    out << "Sepet yenileme (" << satirEkran << " satır; doğrudan " << satirSqlite << "; Genel Toplam " << toplamMetni
        << "): actSepetOpen → tablo ve toplamlar " << ms(e) << " ms, doğrudan SQLite " << ms(s) << " ms, oran "
        << QString::number(e / s, 'f', 2) << " (hedef ≤ 150 ms)\n";
    out << "    ayrıntı: Database::call(ap_Sepet) " << ms(median(katman)) << " ms\n";
    out.flush();

    // With the attainable totals group shown, ap_SepetKarsilanabilirTutar runs too.
    p.gorunum.SepetKarsilanabilir = true;
    SepetSayfasi karsilanabilir(db, p, u, ui);
    QAction* yenile2 = karsilanabilir.findChild<QAction*>(QStringLiteral("actSepetOpen"));
    std::vector<double> ikili;
    yenile2->trigger();
    for (int i = 0; i < turlar; ++i) ikili.push_back(timeMs([&] {
        yenile2->trigger();
        QApplication::processEvents();
    }));
    out << "Karşılanabilir toplamlarla yenileme: " << ms(median(ikili)) << " ms (numKToplam "
        << karsilanabilir.findChild<QLineEdit*>(QStringLiteral("numKToplam"))->text() << ")\n";
    sqlite3_close(raw);
    return 0;
}
