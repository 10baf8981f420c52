/*
 * Runs the embedded database on SQLite. open() attaches to a Qt QSQLITE connection, takes its raw
 * sqlite3 handle and lists this process in tv_connections; close() undoes both steps. Command
 * texts go through prepared(), which translates them and keeps their prepared statements in a
 * least-recently-used cache; runCached() then binds named parameters and steps the statements into
 * a ResultSet. Stored procedures are read from tv_procedures, parsed once and cached by lowercase
 * name, and runProcedure() runs each body inside a savepoint or an immediate transaction,
 * following its EXEC calls. openStream() lends a cached statement to a SqliteStream; m_lent and
 * lent() make other callers prepare their own copy, and close() detaches every open stream.
 */
#include "core/db/sqlitebackend.h"

#include "core/db/sqlitefunctions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSysInfo>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// Process-wide counter that gives each open() a distinct Qt connection name; the atomic increment
// still yields distinct values when several threads call it.
std::atomic<int> g_connectionCounter{0};

// Case-folded key for the procedure cache, so names that differ only in case share one entry, as
// they share one NOCASE row in tv_procedures.
QString lower(const QString& s) { return s.toLower(); }

// Binds one Qt value to a 1-based parameter slot according to its type. Invalid or null values
// become SQL NULL, booleans become 1 or 0, and every integer width becomes an int64. Dates become
// text in the same 'yyyy-MM-dd HH:mm:ss' shape as login_time, with a midnight time for a plain
// date. Byte arrays go in as blobs and anything else through its string form. SQLITE_TRANSIENT
// makes SQLite copy each buffer, which is needed because each QByteArray dies at the end of its
// case.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    if (!v.isValid() || v.isNull()) { sqlite3_bind_null(stmt, index); return; }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0); break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float: sqlite3_bind_double(stmt, index, v.toDouble()); break;
    case QMetaType::QDate: {
        const QByteArray b = v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QByteArray b = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray b = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    }
}

// SQLite's text for a procedure parameter literal of an EXEC statement.
QVariant literalValue(const TsqlProcedureArg& a) {
    // A NULL literal (EXEC x NULL) binds as SQL NULL; any other literal is wrapped unchanged.
    if (a.isNull) return QVariant();
    return QVariant(a.literal);
}

// The current row of a stepped statement appended to a result.
void appendRow(sqlite3_stmt* stmt, int cols, ResultSet& rs) {
    // Copies each column of the current row according to its storage class. Blobs go through
    // appendText with the extra true flag, and NULL or any other type becomes appendNull. cols
    // must match the column list the ResultSet was built with.
    for (int i = 0; i < cols; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: rs.appendInteger(sqlite3_column_int64(stmt, i)); break;
        case SQLITE_FLOAT: rs.appendReal(sqlite3_column_double(stmt, i)); break;
        case SQLITE_TEXT:
            rs.appendText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)), sqlite3_column_bytes(stmt, i));
            break;
        case SQLITE_BLOB:
            rs.appendText(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i), true);
            break;
        default: rs.appendNull();
        }
    }
}

// Builds the column-name list that every ResultSet and stream of a statement shares. A statement
// with no result columns gives an empty list.
std::shared_ptr<const ResultColumns> columnsOf(sqlite3_stmt* stmt) {
    const int cols = sqlite3_column_count(stmt);
    QStringList names;
    names.reserve(cols);
    for (int i = 0; i < cols; ++i) names << QString::fromUtf8(sqlite3_column_name(stmt, i));
    return std::make_shared<const ResultColumns>(std::move(names));
}

} // namespace

// A statement of its own, stepped as rows are fetched. It belongs to the backend's connection:
// closing the connection finalizes it and a later fetch raises.
class SqliteStream final : public ResultStream {
public:
    // borrowed: the statement is one the backend keeps prepared; the stream resets it at its end
    // instead of finalizing it.
    SqliteStream(SqliteBackend* backend, sqlite3_stmt* stmt, bool borrowed, int timeoutSeconds, QString context)
        : m_backend(backend), m_stmt(stmt), m_borrowed(borrowed), m_columns(columnsOf(stmt)), m_timeout(timeoutSeconds),
          m_context(std::move(context)) {
        // Registers with the backend so close() can detach this stream before the handle goes. A
        // borrowed statement is also added to m_lent, so run paths prepare their own copy instead
        // of rebinding it under the stream.
        m_backend->m_streams.push_back(this);
        if (m_borrowed) m_backend->m_lent.insert(m_stmt);
    }
    // After detach() m_backend is null, and the backend's list is then left alone.
    ~SqliteStream() override {
        if (m_backend) std::erase(m_backend->m_streams, this);
        finish();
    }
    SqliteStream(const SqliteStream&) = delete;
    SqliteStream& operator=(const SqliteStream&) = delete;

    std::shared_ptr<const ResultColumns> columns() const override { return m_columns; }
    // A stream cut short by the connection's end is not at its end: its next fetch says so.
    bool atEnd() const override { return m_stmt == nullptr && !m_kesildi; }

    // Steps up to maxRows rows into `into` and returns how many it appended; on SQLITE_DONE the
    // statement is finished. For example, with 250 rows left and maxRows 100, three calls return
    // 100, 100 and 50, and atEnd() is true after the third. If exactly 100 rows remain, the first
    // call stops before seeing SQLITE_DONE, and the next call returns 0 and finishes the
    // statement.
    int fetch(ResultSet& into, int maxRows) override {
        // A stream detached while rows were still pending raises on every later fetch, so it never
        // looks like an empty tail.
        if (m_kesildi) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
        // Finished normally: there is nothing more to read, and this is not an error.
        if (!m_stmt) return 0;
        try {
            // checkOpen() may close the backend, which detaches this stream. finish() below
            // releases the statement whichever way checkOpen() raised, and does nothing once
            // detach() has already done so.
            m_backend->checkOpen();
        } catch (...) {
            finish();
            throw;
        }
        // Held for the rest of the fetch with the stream's own time-out, as run() and call() hold
        // one for their commands.
        const SqliteBackend::Komut komut(*m_backend, m_timeout);
        const int cols = int(m_columns->names.size());
        int n = 0;
        while (n < maxRows) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_ROW) {
                appendRow(m_stmt, cols, into);
                ++n;
            } else if (rc == SQLITE_DONE) {
                finish();
                break;
            } else {
                // The statement is finished first because fail() always throws, so a failed stream
                // is left at its end.
                finish();
                m_backend->fail(m_context, rc);
            }
        }
        return n;
    }

    // The connection goes away.
    void detach() {
        // The stream is marked cut short only if it still held a statement; a stream that had
        // already reached its end stays at its end. m_backend is cleared only after finish(), so a
        // borrowed statement still leaves m_lent.
        m_kesildi = m_stmt != nullptr;
        finish();
        m_backend = nullptr;
    }

private:
    // Releases the statement once. A borrowed statement is reset and unbound so its cache can run
    // it again, and it leaves m_lent; an owned statement is finalized. Clearing m_stmt makes
    // repeated calls do nothing.
    void finish() {
        if (!m_stmt) return;
        if (m_borrowed) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
            if (m_backend) m_backend->m_lent.remove(m_stmt);
        } else {
            sqlite3_finalize(m_stmt);
        }
        m_stmt = nullptr;
    }

    // Null after detach(); the stream never owns the backend.
    SqliteBackend* m_backend;
    // Null once finished. A borrowed statement belongs to the backend's caches.
    sqlite3_stmt* m_stmt;
    bool m_borrowed;
    std::shared_ptr<const ResultColumns> m_columns;
    int m_timeout;
    QString m_context;
    // True only when the connection closed while rows were still pending.
    bool m_kesildi = false;
};

namespace {
} // namespace

// m_clock is the time base for the command deadlines set in startCommand().
SqliteBackend::SqliteBackend() { m_clock.start(); }

// Closing here also detaches any stream that outlives the backend, so that stream no longer points
// at it.
SqliteBackend::~SqliteBackend() { close(); }

// Runs SQL text that has no parameters and whose rows are not wanted, turning SQLite's error text
// into a DatabaseError. The error buffer is freed before the throw, and a null message becomes
// '?'.
void SqliteBackend::execSimple(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        throw DatabaseError(msg);
    }
}

// Creates the bookkeeping tables and views when they are missing, so it runs on every open, new or
// existing file. tv_connections backs two views shaped like server process lists;
// tv_search_indexes feeds withSearchIndexes().
void SqliteBackend::createSystemTables(sqlite3* db) {
    const char* sql = R"(
CREATE TABLE IF NOT EXISTS tv_procedures (NAME TEXT PRIMARY KEY COLLATE NOCASE, BODY TEXT NOT NULL, SOURCE TEXT);
CREATE TABLE IF NOT EXISTS tv_connections (spid INTEGER PRIMARY KEY AUTOINCREMENT, program_name TEXT COLLATE NOCASE,
  hostname TEXT COLLATE NOCASE, host_process_id INTEGER, loginame TEXT COLLATE NOCASE, login_time TEXT, dbid INTEGER DEFAULT 1);
CREATE VIEW IF NOT EXISTS tv_dm_exec_connections AS SELECT spid AS session_id, spid AS most_recent_session_id,
  login_time AS connect_time, 'TCP' AS net_transport, '127.0.0.1' AS client_net_address FROM tv_connections;
CREATE VIEW IF NOT EXISTS tv_sysprocesses AS SELECT spid, dbid, program_name, hostname, host_process_id AS hostprocess,
  loginame, login_time, 'runnable' AS status FROM tv_connections;
CREATE TABLE IF NOT EXISTS tv_search_indexes (SOURCE TEXT COLLATE NOCASE, COLUMN_NAME TEXT COLLATE NOCASE, KEY_COLUMN TEXT,
  CANDIDATES TEXT, PRIMARY KEY (SOURCE, COLUMN_NAME));
)";
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "?");
        sqlite3_free(err);
        throw DatabaseError(QStringLiteral("Veritabanı hazırlanamadı: ") + msg);
    }
}

// Opens the file named by Data Source, closing any previous connection first. Mode=Create allows a
// missing file; otherwise the file must exist, be non-empty and hold at least one table. Every
// failure after the Qt connection exists goes through close() and is raised again with the file
// name, sorted by the SQLite text or by the marker thrown for a file without tables.
void SqliteBackend::open(const ConnectionString& cs, int connectTimeoutSeconds) {
    close();
    const QString file = cs.value(QStringLiteral("Data Source"));
    const bool create = cs.value(QStringLiteral("Mode")).compare(QLatin1String("Create"), Qt::CaseInsensitive) == 0;
    if (file.isEmpty()) throw DatabaseError(QStringLiteral("Veritabanı dosyası belirtilmemiş"));
    // ':memory:' is no file on disk, so it skips this existence check as well as the size and
    // table checks below.
    if (file != QLatin1String(":memory:") && !create && !QFileInfo::exists(file))
        throw DatabaseError(QStringLiteral("Veritabanı dosyası bulunamadı: ") + file);
    // A directory would otherwise pass the existence check.
    if (QFileInfo(file).isDir()) throw DatabaseError(QStringLiteral("Veritabanı dosyası geçerli değil: ") + file);
    // SQLite would take an empty file for a new database and carry on with no tables at all.
    if (file != QLatin1String(":memory:") && !create && QFileInfo(file).size() == 0)
        throw DatabaseError(QStringLiteral("Veritabanı dosyası boş, bir şirket veritabanı değil: ") + file);

    // Each open needs its own name, because Qt keeps its connections in a process-wide registry
    // keyed by name.
    m_connectionName = QStringLiteral("torvala-sqlite-%1").arg(++g_connectionCounter);
    {
        // The QSqlDatabase copy lives only in this block. removeDatabase() wants every copy gone,
        // which is why each error path first assigns an empty QSqlDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(file);
        // The busy time-out is in milliseconds and at least one second, so a time-out of 0 or less
        // becomes 1000.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(1, connectTimeoutSeconds) * 1000));
        if (!db.open()) {
            const QString msg = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DatabaseError(QStringLiteral("Veritabanı açılamadı: ") + file + QStringLiteral(" (") + msg + u')');
        }
        // The raw handle is needed for prepared statements, progress handlers and custom
        // functions. The type-name check makes sure the variant holds a sqlite3 pointer before the
        // cast below.
        const QVariant h = db.driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DatabaseError(QStringLiteral("SQLite sürücüsü beklenmeyen bir bağlantı verdi"));
        }
        // The handle stays owned by the Qt connection; close() lets Qt close it.
        m_db = *static_cast<sqlite3* const*>(h.constData());
    }
    try {
        // A file that is not a database fails here, not at the first statement.
        execSimple("SELECT count(*) FROM sqlite_master");
        if (!create && file != QLatin1String(":memory:")) {
            sqlite3_stmt* st = nullptr;
            // A valid file with no tables is rejected. The plain marker text thrown here is
            // matched again in the catch below.
            sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
            const bool tables = st && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0;
            sqlite3_finalize(st);
            if (!tables) throw DatabaseError(QStringLiteral("bir şirket veritabanı değil"));
        }
        // Extended result codes apply from here on, and later checks mask with 0xff to get the
        // primary code. For example, SQLITE_BUSY_SNAPSHOT (517) & 0xff is SQLITE_BUSY (5).
        sqlite3_extended_result_codes(m_db, 1);
        if (file != QLatin1String(":memory:")) {
            sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
            execSimple("PRAGMA synchronous=NORMAL");
        }
        m_catalog = cs.value(QStringLiteral("Initial Catalog"));
        // Without Initial Catalog, the catalog is the file name without its last extension; for
        // example, '/x/ledger.db' gives 'ledger'.
        if (m_catalog.isEmpty()) m_catalog = QFileInfo(file).completeBaseName();
        embedded::registerFunctions(m_db, m_catalog);
        createSystemTables(m_db);
        // Connections of processes of this machine that ended without closing are dropped.
        const QString host = QSysInfo::machineHostName();
        {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(m_db, "SELECT spid, host_process_id FROM tv_connections WHERE hostname = ?1", -1, &st, nullptr);
            const QByteArray h8 = host.toUtf8();
            sqlite3_bind_text(st, 1, h8.constData(), int(h8.size()), SQLITE_TRANSIENT);
            std::vector<qint64> dead;
            // kill(pid, 0) sends no signal and only probes the process id; ESRCH means no such
            // process exists. Only rows of this host are checked, since other machines' processes
            // cannot be probed from here.
            while (sqlite3_step(st) == SQLITE_ROW) {
                const pid_t pid = pid_t(sqlite3_column_int64(st, 1));
                if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) dead.push_back(sqlite3_column_int64(st, 0));
            }
            sqlite3_finalize(st);
            // Rows are deleted after the SELECT is finalized rather than while it is being
            // stepped. Failures here are ignored.
            for (qint64 id : dead) {
                const QByteArray del = "DELETE FROM tv_connections WHERE spid = " + QByteArray::number(id);
                sqlite3_exec(m_db, del.constData(), nullptr, nullptr, nullptr);
            }
        }
        // Lists this connection. m_spid keeps the new row id so close() can remove the row.
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO tv_connections (program_name, hostname, host_process_id, loginame, login_time, dbid) "
                           "VALUES (?1, ?2, ?3, ?4, strftime('%Y-%m-%d %H:%M:%S','now','localtime'), 1)",
                           -1, &ins, nullptr);
        const QByteArray app = cs.applicationName().toUtf8(), h8 = host.toUtf8(),
                         login = cs.value(QStringLiteral("User ID")).toUtf8();
        sqlite3_bind_text(ins, 1, app.constData(), int(app.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, h8.constData(), int(h8.size()), SQLITE_TRANSIENT);
        // The process id lets a later open on this host tell whether this row's process is still
        // alive.
        sqlite3_bind_int64(ins, 3, qint64(::getpid()));
        sqlite3_bind_text(ins, 4, login.constData(), int(login.size()), SQLITE_TRANSIENT);
        // A read-only file still opens; it only does not list this connection. Any other failure
        // (another writer holding the file past the time-out) fails the open: a connection
        // that is open but not listed would be invisible to the connection checks.
        const int rc = sqlite3_step(ins);
        if (rc == SQLITE_DONE) m_spid = sqlite3_last_insert_rowid(m_db);
        sqlite3_finalize(ins);
        // Only the low byte is compared, so every extended read-only, busy or locked code counts.
        // A read-only file leaves m_spid at 0, and close() then deletes nothing.
        if (rc != SQLITE_DONE && (rc & 0xff) != SQLITE_READONLY) {
            if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
                throw DatabaseError(QStringLiteral("dosya başka bir program tarafından kilitli"));
            throw DatabaseError(QString::fromUtf8(sqlite3_errstr(rc)));
        }
    } catch (const DatabaseError& e) {
        // The message is taken before close(). 'not a database' and 'malformed' are SQLite's texts
        // for a file that is not a database or is damaged.
        const QString msg = e.message();
        close();
        if (msg.contains(QLatin1String("not a database")) || msg.contains(QLatin1String("malformed")))
            throw DatabaseError(QStringLiteral("Veritabanı dosyası geçerli değil: ") + file);
        if (msg == QLatin1String("bir şirket veritabanı değil"))
            throw DatabaseError(QStringLiteral("Veritabanı dosyası bir şirket veritabanı değil: ") + file);
        throw DatabaseError(QStringLiteral("Veritabanı açılamadı: ") + file + QStringLiteral(" (") + msg + u')');
    }
}

// Finalizes the single statement and every prepared part; parts not yet prepared are null.
// partTexts stay, so the parts can be prepared again.
void SqliteBackend::Cached::finalize() {
    if (stmt) sqlite3_finalize(stmt);
    stmt = nullptr;
    for (sqlite3_stmt* p : parts)
        if (p) sqlite3_finalize(p);
    parts.clear();
}

// Drops every cached statement and parsed procedure, and forgets the search indexes so the next
// query reads them again. It has to run while the handle is still open, because finalizing needs
// it.
void SqliteBackend::clearCaches() {
    for (Cached* c : std::as_const(m_cache)) {
        c->finalize();
        delete c;
    }
    m_cache.clear();
    for (Procedure* p : std::as_const(m_procedures)) {
        for (sqlite3_stmt* s : p->stmts)
            if (s) sqlite3_finalize(s);
        delete p;
    }
    m_procedures.clear();
    m_searchIndexes.clear();
    m_searchIndexesRead = false;
}

// The order matters. Streams are detached first, so borrowed statements are reset while the handle
// is open. The caches are then finalized and this connection's row removed, and only then does Qt
// close the handle. A second call with m_db null only clears the stream list.
void SqliteBackend::close() {
    // The list is taken out first. Detached streams have no backend, so their destructors no
    // longer erase from it.
    for (SqliteStream* st : std::exchange(m_streams, {})) st->detach();
    m_lent.clear();
    if (!m_db) return;
    clearCaches();
    if (m_spid > 0) {
        const QByteArray del = "DELETE FROM tv_connections WHERE spid = " + QByteArray::number(m_spid);
        sqlite3_exec(m_db, del.constData(), nullptr, nullptr, nullptr);
        m_spid = 0;
    }
    // Removes the deadline handler, which holds this object's pointer, before the handle is let
    // go.
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    m_db = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    // -1 never equals a real busy time-out, so the next command sets it again on a new connection.
    m_busyTimeout = -1;
}

// Raises when the connection is closed, and also when m_injected holds a text. That text is
// consumed, the connection closed and the error raised. A null m_injected means nothing is
// pending; an empty non-null one raises the fixed network-error text.
void SqliteBackend::checkOpen() {
    if (!m_injected.isNull()) {
        const QString msg = m_injected.isEmpty()
            ? QStringLiteral("[DBNETLIB][ConnectionWrite (send()).]General network error. Check your network documentation.")
            : m_injected;
        m_injected = QString();
        close();
        throw DatabaseError(msg);
    }
    if (!m_db) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
}

// Sets the busy wait to the command time-out, at least one second and only when it changed. For a
// positive time-out it also installs a progress handler, run every 10000 virtual-machine steps,
// that interrupts the statement once the deadline passes. For example, 30 seconds at clock 5000 ms
// gives deadline 35000; a handler call at 35001 returns 1, the step fails with SQLITE_INTERRUPT,
// and fail() reports a time-out.
void SqliteBackend::startCommand(int timeoutSeconds) {
    const int busy = qMax(1, timeoutSeconds) * 1000;
    if (busy != m_busyTimeout) {
        sqlite3_busy_timeout(m_db, busy);
        m_busyTimeout = busy;
    }
    if (timeoutSeconds > 0) {
        m_deadlineMs = m_clock.elapsed() + qint64(timeoutSeconds) * 1000;
        sqlite3_progress_handler(
            m_db, 10000,
            [](void* self) -> int {
                auto* b = static_cast<SqliteBackend*>(self);
                return b->m_clock.elapsed() > b->m_deadlineMs ? 1 : 0;
            },
            this);
    } else {
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
}

// A statement is in use when a stream holds it or when SQLite reports it mid-step (stepped but not
// reset). Either way a caller must prepare its own copy instead of rebinding it. Null is never in
// use.
bool SqliteBackend::lent(sqlite3_stmt* stmt) const { return stmt && (m_lent.contains(stmt) || sqlite3_stmt_busy(stmt)); }

// Removes the deadline handler between commands; this also works when the command closed the
// connection.
void SqliteBackend::endCommand() {
    if (m_db) sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

// Always throws. SQLite's last message is used, except that an interrupt is reported as a query
// time-out. A message that starts with kRaisedMarker is raised without the marker and without the
// context. Otherwise, context 'ap_X' and message 'no such table: T' give 'ap_X: no such table: T'.
void SqliteBackend::fail(const QString& context, int rc) {
    QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
    if ((rc & 0xff) == SQLITE_INTERRUPT) msg = QStringLiteral("Komut zaman aşımına uğradı (Query timeout expired)");
    if (msg.startsWith(QLatin1Char(embedded::kRaisedMarker))) throw DatabaseError(msg.mid(1));
    throw DatabaseError(context.isEmpty() ? msg : context + QStringLiteral(": ") + msg);
}

// Compiles one statement with SQLITE_PREPARE_PERSISTENT, since most results are kept in caches;
// any text after the first statement is ignored. When names is given, it receives one bare
// parameter name per 1-based slot (slot i at index i-1), or an empty name for a slot without a
// name.
sqlite3_stmt* SqliteBackend::prepare(const QString& sql, std::vector<QString>* names, const QString& context) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) fail(context, rc);
    if (names) {
        const int n = sqlite3_bind_parameter_count(stmt);
        names->assign(size_t(n), QString());
        for (int i = 1; i <= n; ++i) {
            const char* nm = sqlite3_bind_parameter_name(stmt, i);
            (*names)[size_t(i - 1)] = nm ? Params::bareName(QString::fromUtf8(nm)) : QString();
        }
    }
    return stmt;
}

// Adds key filters to LIKE searches on indexed columns. The tv_search_indexes rows are read once
// per cache lifetime, since clearCaches() resets the flag, and a missing table leaves the list
// empty. For each row whose SOURCE follows a FROM, every "af_EngChange(COLUMN,'') LIKE
// af_EngChange(:P,'')" becomes "(<match> AND KEY_COLUMN IN (<CANDIDATES with :DESEN replaced by
// af_EngChange(:P,'')>))".
QString SqliteBackend::withSearchIndexes(const QString& sql) {
    if (!m_searchIndexesRead) {
        m_searchIndexesRead = true;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT SOURCE, COLUMN_NAME, KEY_COLUMN, CANDIDATES FROM tv_search_indexes", -1, &st, nullptr)
            == SQLITE_OK) {
            const auto text = [st](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
            while (sqlite3_step(st) == SQLITE_ROW) m_searchIndexes.push_back({text(0), text(1), text(2), text(3)});
        }
        sqlite3_finalize(st);
    }
    QString out = sql;
    for (const SearchIndex& x : m_searchIndexes) {
        // The source name is escaped, so dots in it match literally, and \b keeps FROM T from
        // matching FROM T2.
        const QRegularExpression kaynak(QStringLiteral("\\bfrom\\s+") + QRegularExpression::escape(x.source) + QStringLiteral("\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
        if (!kaynak.match(out).hasMatch()) continue;
        // (dbo.)af_EngChange(column,'') LIKE (dbo.)af_EngChange(:P,'')
        const QRegularExpression kosul(QStringLiteral("(?:dbo\\.)?af_EngChange\\(\\s*") + QRegularExpression::escape(x.column)
                                           + QStringLiteral("\\s*,\\s*''\\s*\\)\\s+LIKE\\s+((?:dbo\\.)?af_EngChange\\(\\s*:[A-Za-z_][A-Za-z0-9_]*\\s*,\\s*''\\s*\\))"),
                                       QRegularExpression::CaseInsensitiveOption);
        // Text between matches is copied across. son stays 0 when nothing matched, which leaves
        // out unchanged.
        QString yeni;
        qsizetype son = 0;
        for (auto it = kosul.globalMatch(out); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            yeni += out.mid(son, m.capturedStart() - son);
            // captured(1) is the right-hand af_EngChange(:P,'') call, so the candidates query
            // reads the same pattern parameter.
            yeni += u'(' + m.captured(0) + QStringLiteral(" AND ") + x.key + QStringLiteral(" IN (")
                    + QString(x.candidates).replace(QStringLiteral(":DESEN"), m.captured(1)) + QStringLiteral("))");
            son = m.capturedEnd();
        }
        if (son > 0) out = yeni + out.mid(son);
    }
    return out;
}

// Returns the cache entry for a command text, creating it on first use. The text is translated and
// the search-index rewrites applied; a single statement is prepared at once, while a
// multi-statement text keeps only its pieces. Each hit bumps lastUse from m_useClock. The returned
// reference stays valid only until a later prepared() call evicts the entry.
SqliteBackend::Cached& SqliteBackend::prepared(const QString& sql) {
    if (Cached* c = m_cache.value(sql)) {
        c->lastUse = ++m_useClock;
        return *c;
    }
    auto c = std::make_unique<Cached>();
    c->lastUse = ++m_useClock;
    try {
        // Translation errors are raised again as DatabaseError, and nothing is cached for them
        // because c is still a unique_ptr.
        c->tr = translateTsql(sql);
    } catch (const TsqlError& e) {
        throw DatabaseError(e.message());
    }
    // Procedure calls keep only the translation; their bodies are prepared per procedure in
    // runProcedure().
    if (c->tr.kind == TranslatedStatement::Statement) {
        c->tr.sql = withSearchIndexes(c->tr.sql);
        const QStringList parts = embedded::splitStatements(c->tr.sql);
        c->multi = parts.size() > 1;
        if (!c->multi) c->stmt = prepare(c->tr.sql, &c->names, QString());
        else c->partTexts = parts;
    }
    // kCacheLimit / 4 entries with the smallest lastUse are removed. Entries whose statement is
    // lent or mid-step are not candidates, so fewer entries may go.
    if (m_cache.size() >= kCacheLimit) {
        // The least recently used quarter goes; a statement a stream is stepping stays.
        std::vector<std::pair<quint64, QString>> ages;
        ages.reserve(size_t(m_cache.size()));
        for (auto it = m_cache.cbegin(); it != m_cache.cend(); ++it) {
            const Cached* old = it.value();
            if (!lent(old->stmt)) ages.emplace_back(old->lastUse, it.key());
        }
        // The pairs sort by lastUse first, oldest first.
        std::sort(ages.begin(), ages.end());
        for (size_t i = 0; i < ages.size() && i < size_t(kCacheLimit / 4); ++i) {
            Cached* old = m_cache.take(ages[i].second);
            old->finalize();
            delete old;
        }
    }
    // The new entry is inserted only after eviction, so it is never one of the evicted.
    Cached* raw = c.release();
    m_cache.insert(sql, raw);
    return *raw;
}

// Binds slot i+1 from params by names[i]. A name missing from params raises, with the context
// prefix when one is given; extra values in params are ignored.
void SqliteBackend::bind(sqlite3_stmt* stmt, const std::vector<QString>& names, const Params& params, const QString& context) {
    for (size_t i = 0; i < names.size(); ++i) {
        const QVariant* v = params.find(names[i]);
        if (!v) {
            throw DatabaseError((context.isEmpty() ? QString() : context + QStringLiteral(": "))
                                + QStringLiteral("Parametre değeri verilmedi: ") + names[i]);
        }
        bindValue(stmt, int(i + 1), *v);
    }
}

// Runs a bound statement to completion and collects every row, then resets and unbinds it so a
// cached statement can run again. hadColumns tells a row-returning statement, even one with zero
// rows, from a command. The cached columns are rebuilt when their count differs from the
// statement's.
ResultSet SqliteBackend::step(sqlite3_stmt* stmt, const QString& context, bool* hadColumns,
                              std::shared_ptr<const ResultColumns>* columns) {
    const int cols = sqlite3_column_count(stmt);
    if (hadColumns) *hadColumns = cols > 0;
    // The column names are read once per prepared statement (again if its shape changed).
    std::shared_ptr<const ResultColumns> local;
    std::shared_ptr<const ResultColumns>& info = columns ? *columns : local;
    if (!info || info->names.size() != qsizetype(cols)) info = columnsOf(stmt);
    ResultSet rs(info);
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // Space is reserved only when the first row arrives, so commands and empty results
            // allocate nothing.
            if (rs.rowCount() == 0) rs.reserveRows(8, 256);
            appendRow(stmt, cols, rs);
        } else if (rc == SQLITE_DONE) {
            break;
        } else {
            // Reset before fail() throws, so a cached statement is not left mid-step and lent()
            // does not take it as busy.
            sqlite3_reset(stmt);
            fail(context, rc);
        }
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rs;
}

// Runs one command text under the command time-out and returns its result set. When the
// translation leaves rest text after a procedure call, each piece is prepared and run in turn with
// the same params. affected sums the counts of the pieces, and a procedure call contributes 0.
ResultSet SqliteBackend::run(const QString& sql, const Params& params, int timeoutSeconds, int* affected) {
    checkOpen();
    Cached* c = &prepared(sql);
    const Komut komut(*this, timeoutSeconds);
    ResultSet rs = runCached(*c, params, affected);
    // What follows a procedure call runs after it, piece by piece; the last result set with
    // columns is the text's.
    int changed = 0;
    while (!c->tr.rest.isEmpty()) {
        const QString rest = c->tr.rest; // preparing the next piece may drop this one from the cache
        c = &prepared(rest);
        ResultSet next = runCached(*c, params, affected ? &changed : nullptr);
        if (affected) *affected += changed;
        // A later piece replaces the result if it has columns, or if the current result has none.
        // For example, a SELECT followed by an UPDATE keeps the SELECT's rows, and a command
        // followed by a SELECT gives the SELECT's rows.
        if (next.columnCount() > 0 || rs.columnCount() == 0) rs = std::move(next);
    }
    return rs;
}

// Runs one cache entry. A procedure call goes through callTranslated(), a single statement is
// bound and stepped, and a multi-statement text runs its parts in order. affected is the
// difference in sqlite3_total_changes around the run.
ResultSet SqliteBackend::runCached(Cached& c, const Params& params, int* affected) {
    if (c.tr.kind == TranslatedStatement::ProcedureCall) {
        CallResult r = callTranslated(c.tr, params);
        if (affected) *affected = 0;
        return r.rows;
    }
    if (!c.multi) {
        // A stream of the same text on this connection holds the kept statement: a fresh one.
        std::vector<QString> ownNames;
        sqlite3_stmt* own = lent(c.stmt) ? prepare(c.tr.sql, &ownNames, QString()) : nullptr;
        // Sonlandir finalizes the fresh copy on every exit, including when bind() or step()
        // throws; it holds null when the cached statement is used.
        struct Sonlandir {
            sqlite3_stmt* s;
            ~Sonlandir() { if (s) sqlite3_finalize(s); }
        } sonlandir{own};
        sqlite3_stmt* stmt = own ? own : c.stmt;
        bind(stmt, own ? ownNames : c.names, params, QString());
        const int before = sqlite3_total_changes(m_db);
        ResultSet rs = step(stmt, QString(), nullptr, &c.columns);
        if (affected) *affected = sqlite3_total_changes(m_db) - before;
        return rs;
    }
    // Several statements in one text: run in order, the last result set is returned. Each is
    // prepared when it first runs (an earlier one may create what a later one reads).
    ResultSet last;
    const int before = sqlite3_total_changes(m_db);
    // The first run creates one null slot per part, and later runs find those parts already
    // prepared.
    c.parts.resize(size_t(c.partTexts.size()), nullptr);
    c.partNames.resize(size_t(c.partTexts.size()));
    for (qsizetype i = 0; i < c.partTexts.size(); ++i) {
        sqlite3_stmt*& st = c.parts[size_t(i)];
        if (!st) st = prepare(c.partTexts[i], &c.partNames[size_t(i)], QString());
        bind(st, c.partNames[size_t(i)], params, QString());
        bool cols = false;
        ResultSet rs = step(st, QString(), &cols);
        // A part without columns leaves last alone, so a trailing command does not wipe an earlier
        // SELECT's rows.
        if (cols) last = std::move(rs);
    }
    if (affected) *affected = sqlite3_total_changes(m_db) - before;
    return last;
}

// Returns the parsed procedure for a name, reading it from tv_procedures on first use. The body is
// parsed with SOURCE, when set, as the name in errors. The statement handles, parameter names and
// column slots start empty, one per body statement, and are filled when the statements first run.
SqliteBackend::Procedure& SqliteBackend::procedure(const QString& name) {
    const QString key = lower(name);
    if (Procedure* p = m_procedures.value(key)) return *p;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT BODY, SOURCE FROM tv_procedures WHERE NAME = ?1", -1, &st, nullptr);
    const QByteArray n8 = name.toUtf8();
    sqlite3_bind_text(st, 1, n8.constData(), int(n8.size()), SQLITE_TRANSIENT);
    QString body, source;
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) {
        body = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        source = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    if (!found) throw DatabaseError(QStringLiteral("Could not find stored procedure '") + name + QStringLiteral("'."));
    auto p = std::make_unique<Procedure>();
    p->def = embedded::parseProcedure(body, source.isEmpty() ? name : source);
    p->source = source;
    p->stmts.assign(size_t(p->def.statements.size()), nullptr);
    p->names.resize(size_t(p->def.statements.size()));
    p->columns.resize(size_t(p->def.statements.size()));
    Procedure* raw = p.release();
    m_procedures.insert(key, raw);
    return *raw;
}

// Loads and parses the procedure if needed, then returns a copy of its declared parameters.
std::vector<ProcedureParameter> SqliteBackend::procedureParameters(const QString& name) {
    checkOpen();
    return procedure(name).def.parameters;
}

// Error prefix for a procedure: its name, plus SOURCE in parentheses when that differs. For
// example, name ap_X with source 'lib/x.sql' gives 'ap_X (lib/x.sql)'.
QString SqliteBackend::procedureContext(const Procedure& proc) {
    return proc.source.isEmpty() || proc.source == proc.def.name ? proc.def.name
                                                                 : proc.def.name + QStringLiteral(" (") + proc.source + u')';
}

// Checks a call's values against the declaration. For example, @A TEXT, @B INTEGER = 0, @C FLOAT
// OUTPUT with values {A: 'x'} binds A='x', B=0 and C=NULL. Passing no A raises 'expects
// parameter', and adding D raises '@D is not a parameter'.
Params SqliteBackend::boundParameters(const Procedure& proc, const Params& values, const QString& name) const {
    // Every declared parameter gets a value: the caller's, its default, or NULL for outputs.
    Params bound;
    for (const auto& p : proc.def.parameters) {
        if (const QVariant* v = values.find(p.name)) bound.set(p.name, *v);
        else if (p.hasDefault) bound.set(p.name, p.defaultValue);
        else if (p.output) bound.set(p.name, QVariant());
        else throw DatabaseError(QStringLiteral("Procedure or function '") + name + QStringLiteral("' expects parameter '@")
                                 + p.name + QStringLiteral("', which was not supplied."));
    }
    // This check runs after binding, so a missing parameter is reported before an unknown one.
    // Names are compared without case.
    for (const auto& item : values.items()) {
        bool known = false;
        for (const auto& p : proc.def.parameters) known = known || p.name.compare(item.first, Qt::CaseInsensitive) == 0;
        if (!known)
            throw DatabaseError(QStringLiteral("@") + item.first + QStringLiteral(" is not a parameter for procedure ") + name
                                + u'.');
    }
    return bound;
}

// Decides from the text alone whether a procedure may write, and caches the answer in proc.writes;
// a negative value means not yet decided. A write is an INSERT, REPLACE, UPDATE or DELETE on a
// table that is not a temporary table created earlier in the body, or an EXEC of a procedure that
// writes. An EXEC that does not parse, or names a missing procedure, counts as a write. Beyond 32
// calls deep the answer is yes, without caching it.
bool SqliteBackend::writesDatabase(Procedure& proc, int depth) {
    if (proc.writes >= 0) return proc.writes != 0;
    if (depth > 32) return true; // a chain this deep is not worth proving read-only
    static const QRegularExpression temp(QStringLiteral(R"(^\s*CREATE\s+TEMP(?:ORARY)?\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:temp\.)?([A-Za-z_][A-Za-z0-9_]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression write(
        QStringLiteral(R"(\b(?:INSERT(?:\s+OR\s+\w+)?\s+INTO|REPLACE\s+INTO|UPDATE(?:\s+OR\s+\w+)?|DELETE\s+FROM)\s+([A-Za-z_][A-Za-z0-9_.]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> temporary;
    bool writes = false;
    for (const QString& text : proc.def.statements) {
        if (writes) break;
        if (text.startsWith(QLatin1String("EXEC "), Qt::CaseInsensitive)) {
            static const QRegularExpression callee(QStringLiteral(R"(^EXEC\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                                   QRegularExpression::CaseInsensitiveOption);
            const auto m = callee.match(text);
            try {
                writes = !m.hasMatch() || writesDatabase(procedure(m.captured(1)), depth + 1);
            } catch (const DatabaseError&) {
                writes = true; // the call fails when it runs; the lock costs nothing then
            }
            continue;
        }
        // A temporary table counts only when it is created in an earlier or the same statement;
        // names are compared in lower case.
        if (const auto m = temp.match(text); m.hasMatch()) temporary.insert(m.captured(1).toLower());
        // Literals never name a table: blank them before looking for writes.
        QString bare = text;
        // Each apostrophe toggles the quoted state, and a '' escape toggles twice, so it is
        // handled too. For example, SELECT 'UPDATE T' has its quoted text blanked and shows no
        // write.
        bool quoted = false;
        for (QChar& c : bare) {
            if (c == u'\'') quoted = !quoted;
            else if (quoted) c = u' ';
        }
        auto it = write.globalMatch(bare);
        while (it.hasNext() && !writes) {
            QString target = it.next().captured(1).toLower();
            // temp.X always names a temporary table; main.X is compared by its bare name.
            if (target.startsWith(QLatin1String("temp."))) continue;
            if (target.startsWith(QLatin1String("main."))) target = target.mid(5);
            writes = !temporary.contains(target);
        }
    }
    proc.writes = writes ? 1 : 0;
    return writes;
}

// Runs a parsed body statement by statement with the bound parameters, all in one transaction or
// savepoint that is committed at the end and rolled back on any exception. The rows returned are
// those of the last statement with columns. With OUTPUT parameters, the final statement's row
// supplies the outputs instead and is not returned. Nesting is counted across EXEC calls and
// capped at kMaxProcedureNesting.
CallResult SqliteBackend::runProcedure(Procedure& proc, const Params& values, const QString& name) {
    const QString context = procedureContext(proc);
    if (m_procedureNesting >= kMaxProcedureNesting)
        throw DatabaseError(context + QStringLiteral(": Maximum stored procedure, function, trigger, or view nesting level exceeded (limit ")
                            + QString::number(kMaxProcedureNesting) + QStringLiteral(")."));
    // Derinlik restores the nesting count on every exit, whether normal or thrown.
    struct Derinlik {
        int& n;
        explicit Derinlik(int& nesting) : n(nesting) { ++n; }
        ~Derinlik() { --n; }
        Derinlik(const Derinlik&) = delete;
        Derinlik& operator=(const Derinlik&) = delete;
    } derinlik(m_procedureNesting);
    const Params bound = boundParameters(proc, values, name);
    CallResult result;
    // A procedure that reads and then writes takes the write lock at its start when it is not
    // inside a transaction already: a read snapshot cannot wait for another connection's
    // writer to finish, so upgrading it later fails at once with "database is locked" when
    // two terminals work at the same moment. BEGIN IMMEDIATE waits (up to the command
    // time-out) instead.
    const bool ownTransaction = sqlite3_get_autocommit(m_db) != 0 && writesDatabase(proc);
    // Inside a caller's transaction the savepoint nests, so a failing procedure undoes only its
    // own work.
    execSimple(ownTransaction ? "BEGIN IMMEDIATE" : "SAVEPOINT tv_proc");
    try {
        const size_t n = proc.stmts.size();
        ResultSet last, final;
        for (size_t i = 0; i < n; ++i) {
            const QString& text = proc.def.statements[qsizetype(i)];
            if (text.startsWith(QLatin1String("EXEC "), Qt::CaseInsensitive)) {
                // A call of another procedure; its result set is this statement's.
                CallResult inner = callFromBody(text, bound, context);
                // An EXEC in last place of a procedure with outputs supplies the output row.
                if (i + 1 == n && proc.def.hasOutputs()) final = std::move(inner.rows);
                else last = std::move(inner.rows);
                continue;
            }
            // Each statement is prepared when it first runs, since an earlier statement may create
            // a table that a later one reads.
            if (!proc.stmts[i]) proc.stmts[i] = prepare(text, &proc.names[i], context);
            // A stream of the same procedure on this connection holds its statement: a fresh one.
            std::vector<QString> ownNames;
            sqlite3_stmt* own = lent(proc.stmts[i]) ? prepare(text, &ownNames, context) : nullptr;
            struct Sonlandir {
                sqlite3_stmt* s;
                ~Sonlandir() { if (s) sqlite3_finalize(s); }
            } sonlandir{own};
            sqlite3_stmt* stmt = own ? own : proc.stmts[i];
            bind(stmt, own ? ownNames : proc.names[i], bound, context);
            bool cols = false;
            ResultSet rs = step(stmt, context, &cols, &proc.columns[i]);
            if (!cols) continue;
            // Only a last statement with columns becomes the output row. A command in last place
            // leaves final empty, and the check below then raises.
            if (i + 1 == n && proc.def.hasOutputs()) final = std::move(rs);
            else last = std::move(rs);
        }
        if (proc.def.hasOutputs()) {
            if (final.columnCount() == 0)
                throw DatabaseError(context + QStringLiteral(": çıkış parametreleri son satırdan okunamadı"));
            for (const auto& p : proc.def.parameters) {
                if (!p.output) continue;
                const int col = final.columnIndex(p.name);
                if (col < 0) throw DatabaseError(context + QStringLiteral(": çıkış sütunu yok: ") + p.name);
                // An output row set with no rows gives NULL outputs; otherwise only the first row
                // is read, by column name.
                result.outputs.set(p.name, final.empty() ? QVariant() : final.cell(0, col));
            }
        }
        result.rows = std::move(last);
        // If COMMIT or RELEASE itself fails, the catch rolls back and the result is discarded.
        execSimple(ownTransaction ? "COMMIT" : "RELEASE tv_proc");
    } catch (...) {
        // m_db is null when an injected error closed the connection during the body, and then
        // nothing is undone. ROLLBACK TO keeps the savepoint, so RELEASE follows to remove it.
        if (m_db && ownTransaction) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else if (m_db) {
            sqlite3_exec(m_db, "ROLLBACK TO tv_proc", nullptr, nullptr, nullptr);
            sqlite3_exec(m_db, "RELEASE tv_proc", nullptr, nullptr, nullptr);
        }
        throw;
    }
    return result;
}

// Runs one EXEC line of a body; the callee's own name is used in its parameter errors.
CallResult SqliteBackend::callFromBody(const QString& text, const Params& bound, const QString& context) {
    auto [callee, values] = resolveBodyCall(text, bound, context);
    return runProcedure(*callee, values, callee->def.name);
}

// Splits an EXEC line into the callee and its values. Positional arguments fill the callee's
// parameters in order, named ones go to that name, and @NAME reads the caller's bound value. For
// example, EXEC ap_Y @A, 5, @C = 'it''s' gives the first parameter @A's value, the second 5, and C
// the text it's.
std::pair<SqliteBackend::Procedure*, Params> SqliteBackend::resolveBodyCall(const QString& text, const Params& bound,
                                                                            const QString& context) {
    // EXEC name arg, arg ...: an argument is @NAME (the caller's parameter), a literal, NULL,
    // or @PARAM = one of those.
    static const QRegularExpression head(QStringLiteral(R"(^EXEC\s+([A-Za-z_][A-Za-z0-9_]*)\s*(.*)$)"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression arg(QStringLiteral(R"(^(?:@([A-Za-z_][A-Za-z0-9_]*)\s*=\s*)?(@[A-Za-z_][A-Za-z0-9_]*|'(?:[^']|'')*'|-?[0-9.]+|NULL)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(text.trimmed());
    if (!m.hasMatch()) throw DatabaseError(context + QStringLiteral(": EXEC ifadesi hatalı: ") + text);
    const QString name = m.captured(1);
    Procedure& callee = procedure(name);
    Params values;
    size_t position = 0;
    const QString list = m.captured(2).trimmed();
    for (const QString& raw : list.isEmpty() ? QStringList() : list.split(u',')) {
        const auto a = arg.match(raw.trimmed());
        if (!a.hasMatch()) throw DatabaseError(context + QStringLiteral(": EXEC parametresi hatalı: ") + raw.trimmed());
        QString target = a.captured(1);
        if (target.isEmpty()) {
            if (position >= callee.def.parameters.size())
                throw DatabaseError(QStringLiteral("Procedure or function ") + name + QStringLiteral(" has too many arguments specified."));
            target = callee.def.parameters[position++].name;
        }
        const QString v = a.captured(2);
        if (v.startsWith(u'@')) {
            const QVariant* given = bound.find(v);
            if (!given) throw DatabaseError(context + QStringLiteral(": tanımsız parametre ") + v);
            values.set(target, *given);
        } else if (v.startsWith(u'\'')) {
            values.set(target, v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
        } else if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
            values.set(target, QVariant());
        } else {
            // Numbers with a dot become doubles and others int64; for example, '1.5' gives 1.5 and
            // '-3' gives -3.
            values.set(target, v.contains(u'.') ? QVariant(v.toDouble()) : QVariant(v.toLongLong()));
        }
    }
    return {&callee, values};
}

// Runs a procedure call translated from command text, resolving its arguments against the
// declaration first.
CallResult SqliteBackend::callTranslated(const TranslatedStatement& tr, const Params& params) {
    Procedure& proc = procedure(tr.procedure);
    return runProcedure(proc, callArguments(tr, params, proc), tr.procedure);
}

// Maps a translated call's arguments to parameter names. Unnamed arguments go by position, and
// only they advance the position; named ones keep their name. A parameter reference reads the
// command's params, and anything else uses the literal.
Params SqliteBackend::callArguments(const TranslatedStatement& tr, const Params& params, const Procedure& proc) const {
    Params values;
    size_t position = 0;
    for (const auto& a : tr.args) {
        QString target = a.name;
        if (target.isEmpty()) {
            if (position >= proc.def.parameters.size())
                throw DatabaseError(QStringLiteral("Procedure or function ") + tr.procedure
                                    + QStringLiteral(" has too many arguments specified."));
            target = proc.def.parameters[position++].name;
        }
        if (!a.parameter.isEmpty()) {
            const QVariant* v = params.find(a.parameter);
            if (!v) throw DatabaseError(QStringLiteral("Parametre değeri verilmedi: ") + a.parameter);
            values.set(target, *v);
        } else {
            values.set(target, literalValue(a));
        }
    }
    return values;
}

// Opens a row stream for a text that comes down to one SELECT. That is either a plain single
// statement, or a procedure call whose chain of single-EXEC bodies, at most 8 long and with no
// outputs, ends in one non-EXEC statement. Anything else, or a statement that returns no columns,
// falls back to the base openStream. The kept statement is lent to the stream when it is free;
// otherwise a fresh one is prepared and owned by the stream.
std::unique_ptr<ResultStream> SqliteBackend::openStream(const QString& sql, const Params& params, int timeoutSeconds) {
    checkOpen();
    Cached& c = prepared(sql);
    QString context;
    Params bound;
    // The statement to step: the one kept prepared for the text (preparing a long procedure
    // body costs more than a small search), or a fresh one while that one is in use.
    sqlite3_stmt** kept = nullptr;
    std::vector<QString>* keptNames = nullptr;
    QString text;
    // Rest text means more pieces follow the call, and those are left to the base implementation.
    if (c.tr.kind == TranslatedStatement::ProcedureCall && c.tr.rest.isEmpty()) {
        // Down the chain of procedures whose body is one call of another, to one SELECT.
        Procedure* proc = &procedure(c.tr.procedure);
        bound = boundParameters(*proc, callArguments(c.tr, params, *proc), c.tr.procedure);
        // Each hop binds the callee's values again, so defaults and checks apply at every level.
        // If no plain statement is reached, text stays empty.
        for (int depth = 0; depth < 8 && text.isEmpty(); ++depth) {
            // A body of several statements, or one with outputs, cannot be streamed here.
            if (proc->def.statements.size() != 1 || proc->def.hasOutputs()) break;
            context = procedureContext(*proc);
            const QString& body = proc->def.statements.first();
            if (!body.startsWith(QLatin1String("EXEC "), Qt::CaseInsensitive)) {
                text = body;
                kept = &proc->stmts[0];
                keptNames = &proc->names[0];
                break;
            }
            auto [callee, values] = resolveBodyCall(body, bound, context);
            bound = boundParameters(*callee, values, callee->def.name);
            proc = callee;
        }
    } else if (!c.multi && c.tr.rest.isEmpty()) {
        text = c.tr.sql;
        bound = params;
        kept = &c.stmt;
        keptNames = &c.names;
    }
    if (text.isEmpty()) return DatabaseBackend::openStream(sql, params, timeoutSeconds);

    // The kept slot is prepared on first use, so later streams and runs of the same text share it.
    if (!*kept) *kept = prepare(text, keptNames, context);
    // borrowed is true when the kept statement is free; the stream then resets it instead of
    // finalizing it.
    const bool borrowed = !lent(*kept);
    std::vector<QString> names;
    sqlite3_stmt* stmt = borrowed ? *kept : prepare(text, &names, context);
    // Undoes the statement choice on each early exit below.
    const auto release = [&] {
        if (borrowed) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        } else {
            sqlite3_finalize(stmt);
        }
    };
    try {
        bind(stmt, borrowed ? *keptNames : names, bound, context);
    } catch (...) {
        release();
        throw;
    }
    if (sqlite3_column_count(stmt) == 0) {
        // Not a SELECT after all: run it as a command.
        release();
        return DatabaseBackend::openStream(sql, params, timeoutSeconds);
    }
    return std::make_unique<SqliteStream>(this, stmt, borrowed, timeoutSeconds, context);
}

// Calls a procedure by name with params keyed by its parameter names; no command text is
// translated.
CallResult SqliteBackend::call(const QString& name, const Params& params, int timeoutSeconds) {
    checkOpen();
    const Komut komut(*this, timeoutSeconds);
    return runProcedure(procedure(name), params, name);
}

// Depth 1 starts the outer transaction and takes the write lock at once. Deeper levels nest as
// savepoints named tv_tx<depth>, so depth 3 uses tv_tx3. commit() and rollback() must be given the
// same depth.
void SqliteBackend::begin(int depth) {
    checkOpen();
    if (depth == 1) execSimple("BEGIN IMMEDIATE");
    else execSimple(QStringLiteral("SAVEPOINT tv_tx%1").arg(depth).toUtf8().constData());
}

void SqliteBackend::commit(int depth) {
    checkOpen();
    if (depth == 1) execSimple("COMMIT");
    else execSimple(QStringLiteral("RELEASE tv_tx%1").arg(depth).toUtf8().constData());
}

// Errors are ignored, so a rollback during error handling does not raise again.
void SqliteBackend::rollback(int depth) {
    if (!m_db) return; // a lost connection has rolled back already
    if (depth == 1) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        // ROLLBACK TO keeps the savepoint, so RELEASE removes it in the same exec.
        const QByteArray sp = QStringLiteral("ROLLBACK TO tv_tx%1; RELEASE tv_tx%1").arg(depth).toUtf8();
        sqlite3_exec(m_db, sp.constData(), nullptr, nullptr, nullptr);
    }
}
