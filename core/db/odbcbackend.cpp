/*
 * Runs SQL through Qt's QODBC driver, with each backend owning one named QSqlDatabase connection
 * that openOdbc registers and close removes. Statements go through execute, which prepares, sets
 * the ODBC query time-out on the raw statement handle, binds named placeholders from Params and
 * runs them. run reads a whole result at once, while openStream hands out an OdbcStream that steps
 * rows lazily and is remembered in m_pending. run, openStream, call and the transaction methods
 * first call settlePendingStream, so a pending stream's remaining rows are buffered before the
 * connection is reused. Transaction depth 1 maps to driver transactions and deeper levels to named
 * savepoints.
 */
#include "core/db/odbcbackend.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include <atomic>
#include <memory>
#include <utility>

namespace {

// Each open takes the next value, so every connection gets a distinct name in Qt's process-wide
// connection registry; the atomic increment keeps names unique under concurrent opens.
std::atomic<int> g_counter{0};

// Prefers the server's text, falls back to the generic text, and appends the driver text only if
// not already contained. Example: "Invalid object", driver "Unable to execute", native "208" gives
// "Invalid object (Unable to execute) [208]".
QString errorText(const QSqlError& e) {
    QString t = e.databaseText();
    if (t.isEmpty()) t = e.text();
    if (!e.driverText().isEmpty() && !t.contains(e.driverText())) t += QStringLiteral(" (") + e.driverText() + u')';
    if (!e.nativeErrorCode().isEmpty()) t += QStringLiteral(" [") + e.nativeErrorCode() + u']';
    return t;
}

// Sets the statement's query time-out on the ODBC handle once it is prepared.
void setQueryTimeout(QSqlQuery& q, int seconds) {
    // The statement handle exists only after prepare, so callers invoke this between prepare and
    // exec; without a result or handle the time-out is silently skipped.
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid()) return;
    SQLHANDLE stmt = *static_cast<SQLHANDLE const*>(h.constData());
    // ODBC passes integer attributes through the pointer argument, hence the integer-to-pointer
    // cast; the return code is not checked.
    if (stmt) SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
}

QVariant toOdbcValue(const QVariant& v) {
    // A missing value is bound as a null of string type, so the driver still has a concrete type
    // to bind the NULL with.
    if (!v.isValid()) return QVariant(QMetaType::fromType<QString>());
    return v;
}

// The placeholders of a statement in the order they appear, outside literals.
QStringList placeholders(const QString& sql) {
    // A name starts with a letter or underscore after a colon. Repeats are kept, since execute
    // binds per occurrence: "a = :id AND b = ':x' AND c = :id" gives ["id", "id"], the quoted one
    // skipped.
    QStringList out;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') quoted = !quoted;
        if (quoted || c != u':' || i + 1 >= sql.size()) continue;
        const QChar d = sql[i + 1];
        if (!(d.isLetter() || d == u'_')) continue;
        qsizetype j = i + 1;
        while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == u'_')) ++j;
        out << sql.mid(i + 1, j - i - 1);
        // Moves to the last name character so the loop's increment resumes right after the name.
        i = j - 1;
    }
    return out;
}

QStringList columnNames(const QSqlRecord& rec) {
    QStringList cols;
    for (int i = 0; i < rec.count(); ++i) cols << rec.fieldName(i);
    return cols;
}

// Appends the query's current row to into.
void appendCurrent(QSqlQuery& q, int columns, ResultSet& into) {
    for (int i = 0; i < columns; ++i) {
        const QVariant v = q.value(i);
        // Typed nulls from the driver all become the same invalid QVariant.
        into.append(v.isNull() ? QVariant() : v);
    }
}

ResultSet readAll(QSqlQuery& q) {
    // The record is read before stepping, so column names are known even when no row follows.
    const QSqlRecord rec = q.record();
    ResultSet rs(columnNames(rec));
    while (q.next()) appendCurrent(q, rec.count(), rs);
    // A failure while fetching ends next() as the end of the rows does.
    if (q.lastError().isValid()) throw DatabaseError(errorText(q.lastError()));
    return rs;
}

} // namespace

// A forward-only result stepped on its connection. When the connection is wanted for another
// statement the rest is read into memory (settle) and handed out from there.
class OdbcStream final : public ResultStream {
public:
    // Registers itself as the connection's pending result; openStream has already settled any
    // earlier one. m_rest starts empty but shares the live columns, so buffered rows line up with
    // columns().
    OdbcStream(OdbcBackend* backend, std::unique_ptr<QSqlQuery> query)
        : m_backend(backend), m_query(std::move(query)), m_rest(columnNames(m_query->record())),
          m_columnCount(m_query->record().count()) {
        m_backend->m_pending = this;
    }
    // The query is released first; the backend slot is cleared only if it still points here, since
    // step or detach may already have let go.
    ~OdbcStream() override {
        m_query.reset();
        if (m_backend && m_backend->m_pending == this) m_backend->m_pending = nullptr;
    }
    OdbcStream(const OdbcStream&) = delete;
    OdbcStream& operator=(const OdbcStream&) = delete;

    std::shared_ptr<const ResultColumns> columns() const override { return m_rest.columnInfo(); }
    // A stored failure keeps the stream from reporting its end, so the caller fetches once more
    // and receives the exception.
    bool atEnd() const override { return !m_query && m_next >= m_rest.rowCount() && m_failure.isNull(); }

    // Order matters: buffered rows first, then any stored failure, then live rows, so rows read
    // before a failure reach into before the throw.
    int fetch(ResultSet& into, int maxRows) override {
        int n = 0;
        while (n < maxRows && m_next < m_rest.rowCount()) {
            into.appendRow(m_rest, m_next++);
            ++n;
        }
        if (n < maxRows && !m_failure.isNull()) {
            // Exchanging clears the failure so it is thrown once; afterwards atEnd can become
            // true.
            const QString failure = std::exchange(m_failure, QString());
            throw DatabaseError(failure);
        }
        while (n < maxRows && m_query) {
            if (!step()) {
                const QString failure = std::exchange(m_failure, QString());
                if (!failure.isNull()) throw DatabaseError(failure);
                break;
            }
            appendCurrent(*m_query, m_columnCount, into);
            ++n;
        }
        return n;
    }

    // Reads the rest into memory and frees the connection; a failure waits for the next fetch.
    void settle() {
        while (m_query && step()) appendCurrent(*m_query, m_columnCount, m_rest);
    }

    // The connection goes away with rows still unread: the next fetch says so.
    void detach() {
        // Only a stream with unread rows records the closed connection; one already finished stays
        // at its end.
        if (m_query) m_failure = QStringLiteral("Veritabanı bağlantısı kapalı");
        m_query.reset();
        // With the backend pointer gone, step and the destructor no longer touch a backend that
        // may be destroyed.
        m_backend = nullptr;
    }

private:
    // The next row; false at the end or on failure (m_failure set), both ending the query.
    bool step() {
        if (m_query->next()) return true;
        // The error must be captured before the reset destroys the query that holds it.
        if (m_query->lastError().isValid()) m_failure = errorText(m_query->lastError());
        m_query.reset();
        // A fully read result frees the connection, so the next statement has nothing to settle.
        if (m_backend && m_backend->m_pending == this) m_backend->m_pending = nullptr;
        return false;
    }

    // Null after detach.
    OdbcBackend* m_backend;
    // Null once the result has ended or the connection closed.
    std::unique_ptr<QSqlQuery> m_query;
    ResultSet m_rest;
    int m_columnCount;
    // Index into m_rest of the next buffered row to hand out.
    int m_next = 0;
    // A null string means no failure, hence isNull rather than isEmpty checks.
    QString m_failure;
};

OdbcBackend::OdbcBackend() = default;
OdbcBackend::~OdbcBackend() { close(); }

void OdbcBackend::open(const ConnectionString& cs, int connectTimeoutSeconds) {
    openOdbc(cs.toOdbc(), connectTimeoutSeconds);
}

void OdbcBackend::openOdbc(const QString& odbcConnectionString, int connectTimeoutSeconds) {
    // Closing first drops any earlier connection and detaches its stream before a new name is
    // registered.
    close();
    m_connectionName = QStringLiteral("torvala-odbc-%1").arg(++g_counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    // addDatabase yields an invalid handle when the QODBC plugin cannot be loaded. The local
    // handle is reset before removeDatabase so no copy of the connection remains in use.
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        throw DatabaseError(QStringLiteral("Veritabanına bağlanılamadı: QODBC sürücüsü yüklenemedi"));
    }
    db.setDatabaseName(odbcConnectionString);
    // Without the login time-out open() can wait for minutes on a silent server.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(qMax(1, connectTimeoutSeconds)));
    if (!db.open()) {
        const QString msg = errorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        throw DatabaseError(QStringLiteral("Veritabanına bağlanılamadı: ") + msg);
    }
}

void OdbcBackend::close() {
    // The stream is detached before the connection goes, so its next fetch reports the closed
    // connection instead of stepping a dead query.
    if (m_pending) {
        m_pending->detach();
        m_pending = nullptr;
    }
    if (m_connectionName.isEmpty()) return;
    {
        // Scoped so this handle is destroyed before removeDatabase.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    // The next open may reach another server, so cached procedure metadata is dropped.
    m_parameters.clear();
}

bool OdbcBackend::isOpen() const {
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

void OdbcBackend::settlePendingStream() {
    // m_pending is cleared before settling, so step's own check on the slot finds nothing to
    // clear.
    if (OdbcStream* s = std::exchange(m_pending, nullptr)) s->settle();
}

namespace {

// Prepares, binds and runs a statement on the connection.
void execute(QSqlQuery& q, const QString& sql, const Params& params, int timeoutSeconds) {
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DatabaseError(errorText(q.lastError()));
    // Must follow prepare, which creates the statement handle the time-out is set on.
    setQueryTimeout(q, timeoutSeconds);
    // Every occurrence is bound, a repeated name getting the same value again; a placeholder
    // without a value fails before exec, and extra params are ignored.
    for (const QString& name : placeholders(sql)) {
        const QVariant* v = params.find(name);
        if (!v) throw DatabaseError(QStringLiteral("Parametre değeri verilmedi: ") + name);
        q.bindValue(u':' + name, toOdbcValue(*v));
    }
    if (!q.exec()) throw DatabaseError(errorText(q.lastError()));
}

} // namespace

ResultSet OdbcBackend::run(const QString& sql, const Params& params, int timeoutSeconds, int* affected) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    settlePendingStream();
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    execute(q, sql, params, timeoutSeconds);
    // Statements without a result set give an empty ResultSet; the affected count is read after
    // any rows.
    ResultSet rs = q.isSelect() ? readAll(q) : ResultSet();
    if (affected) *affected = q.numRowsAffected();
    return rs;
}

std::unique_ptr<ResultStream> OdbcBackend::openStream(const QString& sql, const Params& params, int timeoutSeconds) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    settlePendingStream();
    auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
    execute(*q, sql, params, timeoutSeconds);
    // A statement without rows gets an in-memory stream, so nothing stays registered as pending
    // and the query is freed here.
    if (!q->isSelect()) return std::make_unique<ReadResultStream>(ResultSet());
    return std::make_unique<OdbcStream>(this, std::move(q));
}

std::vector<ProcedureParameter> OdbcBackend::procedureParameters(const QString& procedure) {
    // The cache is keyed by the lower-cased name, so "GetX" and "getx" share one lookup.
    if (auto it = m_parameters.constFind(procedure.toLower()); it != m_parameters.cend()) return *it;
    // Ordered by position because call binds parameters by index.
    const ResultSet rs = run(QStringLiteral(
        "SELECT PARAMETER_NAME, DATA_TYPE, PARAMETER_MODE FROM INFORMATION_SCHEMA.PARAMETERS "
        "WHERE SPECIFIC_NAME = :NAME ORDER BY ORDINAL_POSITION"), Params{{QStringLiteral("NAME"), procedure}}, 30, nullptr);
    std::vector<ProcedureParameter> out;
    for (const Row r : rs) {
        ProcedureParameter p;
        p.name = Params::bareName(r.text(QStringLiteral("PARAMETER_NAME")));
        const QString t = r.text(QStringLiteral("DATA_TYPE")).toLower();
        // Folds SQL Server type names into five kinds by substring, in this order: "nvarchar"
        // gives TEXT, "bigint" INTEGER, "datetime2" DATETIME, exactly "bit" BIT, and anything
        // else, such as "decimal", FLOAT.
        p.type = t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) ? QStringLiteral("TEXT")
            : t == QLatin1String("bit") ? QStringLiteral("BIT")
            : t.contains(QLatin1String("int")) ? QStringLiteral("INTEGER")
            : t.contains(QLatin1String("date")) ? QStringLiteral("DATETIME") : QStringLiteral("FLOAT");
        // Both "OUT" and "INOUT" modes mark an output parameter.
        p.output = r.text(QStringLiteral("PARAMETER_MODE")).contains(QLatin1String("OUT"), Qt::CaseInsensitive);
        out.push_back(p);
    }
    if (out.empty()) throw DatabaseError(QStringLiteral("Could not find stored procedure '") + procedure + QStringLiteral("'."));
    // Only successful lookups are cached.
    m_parameters.insert(procedure.toLower(), out);
    return out;
}

CallResult OdbcBackend::call(const QString& procedure, const Params& params, int timeoutSeconds) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    settlePendingStream();
    const auto declared = procedureParameters(procedure);
    QStringList marks;
    for (size_t i = 0; i < declared.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    // ODBC call escape with one positional marker per declared parameter, e.g. "{CALL p(?,?)}" for
    // two.
    if (!q.prepare(QStringLiteral("{CALL ") + procedure + u'(' + marks.join(u',') + QStringLiteral(")}")))
        throw DatabaseError(errorText(q.lastError()));
    setQueryTimeout(q, timeoutSeconds);
    for (size_t i = 0; i < declared.size(); ++i) {
        const auto& p = declared[i];
        const QVariant* v = params.find(p.name);
        // A parameter the caller did not give is bound as null.
        QVariant value = v ? *v : QVariant();
        if (p.output && !value.isValid()) {
            // An output without an input value gets a typed starting value so the driver knows
            // what to bind; text gets an empty string with reserved capacity.
            if (p.type == QLatin1String("TEXT")) { QString buffer; buffer.reserve(4000); value = buffer; }
            else if (p.type == QLatin1String("INTEGER")) value = 0;
            else if (p.type == QLatin1String("BIT")) value = false;
            else value = 0.0;
        }
        // Bound by position in declared order; outputs are InOut so the driver writes back.
        q.bindValue(int(i), toOdbcValue(value), p.output ? QSql::InOut : QSql::In);
    }
    if (!q.exec()) throw DatabaseError(errorText(q.lastError()));
    CallResult r;
    // Only the first result set is kept; later ones are skipped by the loop below.
    if (q.isSelect()) r.rows = readAll(q);
    // Output values arrive after the result sets have been read.
    while (q.nextResult()) {
    }
    // Bound values are read only after all results have been drained.
    for (size_t i = 0; i < declared.size(); ++i)
        if (declared[i].output) r.outputs.set(declared[i].name, q.boundValue(int(i)));
    return r;
}

// Depth 1 starts the driver transaction; deeper levels set a savepoint named by depth, e.g. depth
// 2 gives "SAVE TRANSACTION tv_tx2".
void OdbcBackend::begin(int depth) {
    settlePendingStream();
    if (depth == 1) {
        if (!QSqlDatabase::database(m_connectionName, false).transaction())
            throw DatabaseError(errorText(QSqlDatabase::database(m_connectionName, false).lastError()));
    } else {
        run(QStringLiteral("SAVE TRANSACTION tv_tx%1").arg(depth), {}, 30, nullptr);
    }
}

// Only depth 1 commits on the driver; deeper calls just settle the pending stream.
void OdbcBackend::commit(int depth) {
    settlePendingStream();
    if (depth == 1) {
        if (!QSqlDatabase::database(m_connectionName, false).commit())
            throw DatabaseError(errorText(QSqlDatabase::database(m_connectionName, false).lastError()));
    }
    // Inner levels are kept until the outer commit: SQL Server has no savepoint release.
}

// Returns quietly on a closed connection, so cleanup after a lost connection does not throw. A
// deeper level rolls back to its savepoint, e.g. "ROLLBACK TRANSACTION tv_tx2", leaving the outer
// transaction open.
void OdbcBackend::rollback(int depth) {
    if (!isOpen()) return;
    settlePendingStream();
    if (depth == 1) QSqlDatabase::database(m_connectionName, false).rollback();
    else run(QStringLiteral("ROLLBACK TRANSACTION tv_tx%1").arg(depth), {}, 30, nullptr);
}
