#pragma once
// The embedded backend: a QSQLITE connection whose sqlite3 handle runs the statements
// directly (prepared once, cached), with the T-SQL compatibility layer, the procedure runner
// and the list of open connections that the server views show.

#include "core/db/backend.h"
#include "core/db/procedure.h"
#include "core/db/tsqlcompat.h"

#include <QElapsedTimer>
#include <QSet>
#include <QSqlDatabase>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class SqliteStream;

class SqliteBackend final : public DatabaseBackend {
public:
    SqliteBackend();
    ~SqliteBackend() override;

    void open(const ConnectionString& cs, int connectTimeoutSeconds) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }

    ResultSet run(const QString& sql, const Params& params, int timeoutSeconds, int* affected) override;
    CallResult call(const QString& procedure, const Params& params, int timeoutSeconds) override;
    std::vector<ProcedureParameter> procedureParameters(const QString& procedure) override;
    // A single SELECT, or a procedure whose body is one SELECT (also through one EXEC of
    // another such procedure), is stepped as the rows are fetched; anything else is read at
    // once.
    std::unique_ptr<ResultStream> openStream(const QString& sql, const Params& params, int timeoutSeconds) override;

    void begin(int depth) override;
    void commit(int depth) override;
    void rollback(int depth) override;

    void injectConnectionLoss(const QString& message) override { m_injected = message; }
    void* sqliteHandle() const override { return m_db; }

    // Creates the tables the backend keeps for itself (procedures, open connections).
    static void createSystemTables(sqlite3* db);

private:
    friend class SqliteStream;
    struct Cached {
        TranslatedStatement tr;
        sqlite3_stmt* stmt = nullptr; // single statements only
        std::vector<QString> names;   // bare parameter name per bind index
        std::shared_ptr<const ResultColumns> columns;
        bool multi = false;
        // A text of several statements: each prepared when it first runs, then kept.
        QStringList partTexts;
        std::vector<sqlite3_stmt*> parts;
        std::vector<std::vector<QString>> partNames;
        quint64 lastUse = 0; // the cache keeps the recently used texts
        void finalize();
    };
    // Statements kept prepared, at most; past it the least recently used quarter goes.
    static constexpr int kCacheLimit = 500;
    struct Procedure {
        embedded::ProcedureDefinition def;
        QString source; // the file it was installed from
        std::vector<sqlite3_stmt*> stmts;
        std::vector<std::vector<QString>> names;
        std::vector<std::shared_ptr<const ResultColumns>> columns;
        int writes = -1; // whether it writes the company's tables (itself or a callee); -1 not yet known
    };
    // True when the procedure (or one it calls) writes a table other than its temporary ones.
    bool writesDatabase(Procedure& proc, int depth = 0);

    void checkOpen();
    void startCommand(int timeoutSeconds);
    // The command's deadline goes with the command: work on the raw handle afterwards (a
    // database build, a reinstall) is never interrupted by it.
    void endCommand();
    struct Komut {
        Komut(SqliteBackend& backend, int timeoutSeconds) : b(backend) { b.startCommand(timeoutSeconds); }
        ~Komut() { b.endCommand(); }
        Komut(const Komut&) = delete;
        Komut& operator=(const Komut&) = delete;
        SqliteBackend& b;
    };
    [[noreturn]] void fail(const QString& context, int rc);
    Cached& prepared(const QString& sql);
    // One translated piece of a text, without its rest.
    ResultSet runCached(Cached& c, const Params& params, int* affected);
    sqlite3_stmt* prepare(const QString& sql, std::vector<QString>* names, const QString& context);
    void bind(sqlite3_stmt* stmt, const std::vector<QString>& names, const Params& params, const QString& context);
    ResultSet step(sqlite3_stmt* stmt, const QString& context, bool* hadColumns,
                   std::shared_ptr<const ResultColumns>* columns = nullptr);
    Procedure& procedure(const QString& name);
    CallResult runProcedure(Procedure& proc, const Params& values, const QString& name);
    // Every declared parameter of the procedure with the caller's value, its default, or NULL
    // for an output; raises for a missing or unknown one.
    Params boundParameters(const Procedure& proc, const Params& values, const QString& name) const;
    // The procedure an EXEC statement calls with its arguments as the callee's parameters.
    Params callArguments(const TranslatedStatement& tr, const Params& params, const Procedure& proc) const;
    std::pair<Procedure*, Params> resolveBodyCall(const QString& text, const Params& bound, const QString& context);
    static QString procedureContext(const Procedure& proc);
    CallResult callTranslated(const TranslatedStatement& tr, const Params& params);
    CallResult callFromBody(const QString& text, const Params& bound, const QString& context);
    void execSimple(const char* sql);
    void clearCaches();

    sqlite3* m_db = nullptr;
    QString m_connectionName;
    QString m_catalog;
    qint64 m_spid = 0;
    QString m_injected;
    QHash<QString, Cached*> m_cache;
    quint64 m_useClock = 0;
    QHash<QString, Procedure*> m_procedures;
    // Procedures running inside one another now; the server's limit ends a call that would
    // go deeper (a procedure calling itself) with an error instead of exhausting the stack.
    static constexpr int kMaxProcedureNesting = 32;
    int m_procedureNesting = 0;
    // An accent-folded search of a column, "af_EngChange(column,'') LIKE af_EngChange(:P,'')",
    // in a statement that reads SOURCE, also takes its keys from CANDIDATES (a query of the
    // database's own that names the folded pattern as :DESEN and gives a superset of the keys
    // through an index), so that the search does not fold every row of the source. The rows
    // come from the database's tv_search_indexes.
    struct SearchIndex {
        QString source, column, key, candidates;
    };
    QString withSearchIndexes(const QString& sql);
    std::vector<SearchIndex> m_searchIndexes;
    bool m_searchIndexesRead = false;
    std::vector<SqliteStream*> m_streams; // open streams; closing the connection ends them
    // Kept statements a stream is stepping: no other statement uses them, the cache keeps them.
    QSet<sqlite3_stmt*> m_lent;
    bool lent(sqlite3_stmt* stmt) const;
    QElapsedTimer m_clock;
    qint64 m_deadlineMs = 0;
    int m_busyTimeout = -1;
};
