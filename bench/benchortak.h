#pragma once
// What the benchmarks share: medians and timing, a Ui that answers nobody, the demo customer's
// session, and a procedure body run directly on a raw SQLite handle (the yardstick the
// program's own path is measured against).

#include "companydb/companydb.h"
#include "companydb/generator.h"
#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/session/programuser.h"
#include "core/ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace bench {

// The value after a command-line option ("--tur 9"), empty when the option is not given.
inline QString secenek(const char* ad) {
    const QStringList args = QCoreApplication::arguments();
    const int i = int(args.indexOf(QString::fromLatin1(ad)));
    return i > 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

// The options every benchmark of the large database takes: "--dosya FILE" (kept between runs,
// the shared large database in the temporary folder by default), "--yeniden" (build it again)
// and "--tur N" (repetitions, at least enAz, varsayilan when not given).
struct Secenekler {
    QString dosya;
    bool yeniden = false;
    int tur = 0;
};
inline Secenekler secenekler(int enAz, int varsayilan) {
    Secenekler s;
    s.dosya = secenek("--dosya");
    if (s.dosya.isEmpty()) s.dosya = QDir::temp().filePath(QStringLiteral("torvala-bench-buyuk.db"));
    s.yeniden = QCoreApplication::arguments().contains(QStringLiteral("--yeniden"));
    const QString tur = secenek("--tur");
    s.tur = std::max(enAz, tur.isEmpty() ? varsayilan : tur.toInt());
    return s;
}

inline QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline QString ms(double v) { return QString::number(v, 'f', 1); }

template <class F> double timeMs(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// Messages and questions go nowhere: the benchmark has no one to answer them.
class SessizUi : public Ui {
public:
    void MesajGoster(const QString&, int) override {}
    bool OnayAl(const QString&) override { return true; }
    void HataKutusu(const QString& title, const QString& text) override { out() << title << ": " << text << "\n"; }
    void BeklemeGoster() override {}
    void BeklemeGizle() override {}
    int DialogAc(QDialog&) override { return 0; }
};

// The demo customer signed in on terminal 1.
inline TProgramUser musteri() {
    TProgramUser u;
    u.KullaniciTipi = 0;
    u.Plasiyermi = QStringLiteral("H");
    u.CariKodu = companydb::kDemoCustomerCode.toString();
    u.KullaniciKodu = u.CariKodu;
    u.TerninalNo = 1;
    u.Aramayapsin = true;
    return u;
}

// Opens the large database kept in file, building it first when it is missing or rebuild is
// set; a kept file gets the procedures of this build.
inline void buyukVeritabaniAc(Database& db, const QString& file, bool rebuild,
                              const companydb::DemoSize& boyut = companydb::DemoSize::large()) {
    if (rebuild || !QFileInfo::exists(file)) {
        const double t = timeMs([&] { companydb::build(file, boyut); });
        out() << "Üretim (" << boyut.products << " ürün): " << QString::number(t / 1000.0, 'f', 1) << " s\n";
        out().flush();
    }
    db.open(ConnectionString::embedded(file, QStringLiteral("bench")));
    companydb::installProcedures(db);
}

// Reads a column as the program would hold it.
inline QVariant rawValue(sqlite3_stmt* st, int i) {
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

inline void bindValue(sqlite3_stmt* st, int i, const QVariant& v) {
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

inline void rawExec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        out() << "SQLite: " << err << "\n";
        sqlite3_free(err);
    }
}

// A prepared statement on the raw handle, bound by position; a statement that does not
// prepare is named on the output.
class Ham {
public:
    Ham(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK) out() << sqlite3_errmsg(db) << "\n" << Qt::flush;
    }
    ~Ham() { sqlite3_finalize(m_st); }
    Ham(const Ham&) = delete;
    Ham& operator=(const Ham&) = delete;
    template <class... A> sqlite3_stmt* bagla(const A&... v) {
        sqlite3_reset(m_st);
        int i = 0;
        (bindValue(m_st, ++i, QVariant::fromValue(v)), ...);
        return m_st;
    }
    // Runs it to the end; a statement left on a row would keep its read snapshot.
    template <class... A> void calistir(const A&... v) {
        sqlite3_stmt* st = bagla(v...);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    }

private:
    sqlite3_stmt* m_st = nullptr;
};

// The stored body of a procedure (table tv_procedures of the company database).
inline QString yordamGovdesi(sqlite3* db, const char* ad) {
    QString govde;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT BODY FROM tv_procedures WHERE NAME = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, ad, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW) govde = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return govde;
}

// The body of a stored procedure run directly on a SQLite handle, with the same parameter
// values, every column of every row read. Each statement is prepared when it first runs (a
// statement may name the temporary table an earlier one creates) and kept for the next runs.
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

    // Runs the body inside a savepoint, as the program runs a procedure; returns the row
    // counts of the statements that return columns, in order. enFazla: the rows the last
    // statement gives at most (the first screen), -1 all.
    std::vector<qsizetype> calistir(const Params& params, qsizetype enFazla = -1) {
        rawExec(m_db, "SAVEPOINT dogrudan");
        std::vector<qsizetype> satirlar;
        for (size_t k = 0; k < m_stmts.size(); ++k) {
            if (!m_stmts[k]) {
                const QByteArray sql = m_metinler[qsizetype(k)].toUtf8();
                if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_stmts[k], nullptr) != SQLITE_OK) {
                    out() << "SQLite: " << sqlite3_errmsg(m_db) << "\n";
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
            qsizetype n = 0;
            const int kolon = sqlite3_column_count(st);
            // Every column of every row is read as SQLite gives it, without building a value
            // of the program's own; the last statement stops after enFazla rows when given.
            const bool son = k + 1 == m_stmts.size();
            while ((!son || enFazla < 0 || n < enFazla) && sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < kolon; ++c) oku(st, c);
                ++n;
            }
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            if (kolon > 0) satirlar.push_back(n);
        }
        rawExec(m_db, "RELEASE dogrudan");
        return satirlar;
    }

    // The sum the cells read add up to, so that reading them cannot be left out.
    quint64 toplam = 0;

private:
    void oku(sqlite3_stmt* st, int c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: toplam += quint64(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: toplam += quint64(sqlite3_column_double(st, c)); break;
        case SQLITE_TEXT: toplam += quint64(sqlite3_column_bytes(st, c)) + (sqlite3_column_text(st, c) ? 1 : 0); break;
        case SQLITE_BLOB: toplam += quint64(sqlite3_column_bytes(st, c)) + (sqlite3_column_blob(st, c) ? 1 : 0); break;
        default: break;
        }
    }

    sqlite3* m_db;
    std::vector<ProcedureParameter> m_parametreler;
    QStringList m_metinler;
    std::vector<sqlite3_stmt*> m_stmts;
};

} // namespace bench
