#pragma once
// Database access: one connection to the company database (embedded SQLite file or SQL Server
// through QODBC/FreeTDS). Statements are written in T-SQL with :NAME placeholders; on the
// embedded backend a compatibility layer translates them. Rows are read by column name,
// case-insensitively; NULL reads as empty text, 0 or false.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// Every failure of the database layer. The message is what the user and the log see.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Named parameters of a statement or a procedure call. Names may be given with or without
// their leading ':' or '@' and are matched case-insensitively. Values: QString (text),
// int/qint64 (integer), bool (boolean), double (floating point), QDate/QDateTime (date),
// an invalid QVariant (NULL).
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> items);

    Params& set(const QString& name, const QVariant& value);
    const QVariant* find(const QString& name) const;
    QVariant value(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    bool empty() const { return m_items.empty(); }
    const std::vector<std::pair<QString, QVariant>>& items() const { return m_items; }

    static QString bareName(const QString& name); // without ':' or '@'

private:
    std::vector<std::pair<QString, QVariant>> m_items; // bare names
};

// The column names of a result with their case-insensitive index. A prepared statement keeps
// one and every result of it shares it.
struct ResultColumns {
    explicit ResultColumns(QStringList names);
    QStringList names;
    QHash<QString, int> index; // lower-case name -> column
};

// The cells of a result, shared by the result and the rows taken from it. Cells are kept
// compactly (16 bytes each, texts as UTF-8) so that results of tens of thousands of rows stay
// small; a cell becomes a QVariant when it is read. Cells and texts live in blocks of a fixed
// size: a result that grows while it is read never copies what it holds already. A result
// larger than the resident limit keeps its least recently read full blocks in a temporary file
// of its own and reads them back when they are needed, so memory stays bounded by what is
// read, not by the size of the result. A result is used by one thread at a time.
struct ResultData {
    enum Type : quint32 { Null, Integer, Real, Text, Blob };
    struct Cell {
        Type type = Null;
        quint32 size = 0;
        union {
            qint64 i;
            double d;
            struct {
                quint32 block;  // text block
                quint32 offset; // within it
            } t;
        };
        Cell() : i(0) {}
    };
    static constexpr size_t kBlockCells = 16384;
    static constexpr qsizetype kTextBlock = 1 << 20;
    // Bytes of blocks a result keeps in memory at most (48 MB unless set; tests set less).
    static void setResidentLimit(qint64 bytes);
    static qint64 residentLimit();

    ResultData();
    ~ResultData();
    ResultData(const ResultData&) = delete;
    ResultData& operator=(const ResultData&) = delete;

    std::shared_ptr<const ResultColumns> cols;
    size_t count = 0; // cells held

    Cell at(size_t i) const;
    void push(const Cell& c);
    void pushText(const char* data, int size, bool blob);
    // The bytes of a text cell, valid until the next read of another block.
    const char* textData(const Cell& c) const;
    int columnIndex(const QString& name) const;
    int width() const { return int(cols->names.size()); }
    QVariant cell(int row, int column) const;
    bool isNull(int row, int column) const { return at(size_t(row) * size_t(width()) + size_t(column)).type == Null; }
    // Bytes of blocks in memory now, and whether any went to the file.
    qint64 residentBytes() const;
    bool spilled() const;

private:
    struct Store;
    std::unique_ptr<Store> m_store;
};

// One row of a result; reads by column name (case-insensitive) or index. An unknown column
// name raises DatabaseError naming it. A row keeps its result's cells alive.
class Row {
public:
    Row(std::shared_ptr<const ResultData> data, int row) : m_data(std::move(data)), m_row(row) {}

    QVariant value(const QString& column) const;
    QVariant value(int column) const;
    bool isNull(const QString& column) const;
    QString text(const QString& column) const;
    QString text(int column) const;
    qint64 integer(const QString& column) const;
    qint64 integer(int column) const;
    double number(const QString& column) const;
    double number(int column) const;
    bool boolean(const QString& column) const;
    bool boolean(int column) const;
    QDateTime dateTime(const QString& column) const;
    bool has(const QString& column) const;

private:
    int index(const QString& column) const;
    std::shared_ptr<const ResultData> m_data;
    int m_row;
};

// A fully read result. Copies share the same cells.
class ResultSet {
public:
    ResultSet();
    explicit ResultSet(QStringList columns);
    explicit ResultSet(std::shared_ptr<const ResultColumns> columns);

    const QStringList& columns() const { return m_data->cols->names; }
    std::shared_ptr<const ResultColumns> columnInfo() const { return m_data->cols; }
    int columnCount() const { return m_data->width(); }
    int rowCount() const { return m_data->width() == 0 ? 0 : int(m_data->count / size_t(m_data->width())); }
    bool empty() const { return rowCount() == 0; }
    int columnIndex(const QString& name) const { return m_data->columnIndex(name); }
    Row row(int i) const { return Row(m_data, i); }
    Row first() const; // raises when empty
    QVariant cell(int row, int column) const { return m_data->cell(row, column); }
    // The value of a named column in a row; null when the result has no such column or row.
    QVariant value(int row, const QString& column) const {
        const int c = row < 0 || row >= rowCount() || column.isEmpty() ? -1 : columnIndex(column);
        return c < 0 ? QVariant() : cell(row, c);
    }

    // Bytes of the result's blocks in memory, and whether some wait in its temporary file.
    qint64 residentBytes() const { return m_data->residentBytes(); }
    bool spilled() const { return m_data->spilled(); }

    // Filling, for backends.
    void reserveRows(int, int = 0) {}
    void append(const QVariant& v);
    void appendNull() { m_data->push(ResultData::Cell()); }
    void appendInteger(qint64 v);
    void appendReal(double v);
    void appendText(const char* utf8, int size, bool blob = false);
    // Appends row r of another result with the same width.
    void appendRow(const ResultSet& from, int r);

    class const_iterator {
    public:
        const_iterator(const ResultSet* s, int r) : m_s(s), m_r(r) {}
        Row operator*() const { return m_s->row(m_r); }
        const_iterator& operator++() { ++m_r; return *this; }
        bool operator!=(const const_iterator& o) const { return m_r != o.m_r; }
    private:
        const ResultSet* m_s;
        int m_r;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, rowCount()}; }

private:
    std::shared_ptr<ResultData> m_data;
};

// A result read as it is needed (Database::stream): the statement runs when the stream is
// opened and each fetch steps it further; dropping the stream ends the statement.
class ResultStream {
public:
    virtual ~ResultStream() = default;
    virtual std::shared_ptr<const ResultColumns> columns() const = 0;
    // Appends up to maxRows rows to into (a result of columns()); the rows appended, fewer
    // only at the end. A failure raises DatabaseError and ends the stream.
    virtual int fetch(ResultSet& into, int maxRows) = 0;
    virtual bool atEnd() const = 0;
};

// A stream over a result that was read at once (backends that cannot step a statement).
class ReadResultStream final : public ResultStream {
public:
    explicit ReadResultStream(ResultSet rows) : m_rows(std::move(rows)) {}
    std::shared_ptr<const ResultColumns> columns() const override;
    int fetch(ResultSet& into, int maxRows) override;
    bool atEnd() const override { return m_next >= m_rows.rowCount(); }

private:
    ResultSet m_rows;
    int m_next = 0;
};

// Result of a procedure call: its last result set and its output parameters.
struct CallResult {
    ResultSet rows;
    Params outputs;
    QVariant output(const QString& name) const { return outputs.value(name); }
};

// A declared parameter of a procedure.
struct ProcedureParameter {
    QString name;     // without '@'
    QString type;     // TEXT, INTEGER, BIT, FLOAT, DATETIME
    bool output = false;
    QVariant defaultValue;
    bool hasDefault = false;
};

// One executed statement, for tests and benchmarks counting round trips.
struct StatementLogEntry {
    QString kind;   // "query", "exec", "call", "stream" (rows: those of the first fetch, if any)
    QString text;   // statement text or procedure name, as the program gave it
    qint64 micros = 0;
    int rows = 0;
    bool failed = false;
};

// The connection string in its canonical form:
// "Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=...;
//  Initial Catalog=...;Data Source=host,port;Password=...;Application Name=..."
// The embedded backend uses "Provider=Torvala.SQLite;Data Source=<file>;Application Name=...".
// A value holding ';', a brace or a leading or trailing space is written in braces with every
// '}' doubled ("Password={se;c}}ret}"), as in the ODBC form.
class ConnectionString {
public:
    static constexpr const char* kSqlServerProvider = "SQLOLEDB.1";
    static constexpr const char* kEmbeddedProvider = "Torvala.SQLite";

    static QString sqlServer(const QString& login, const QString& database, const QString& server,
                             const QString& port, const QString& password, const QString& applicationName);
    static QString sqlServer(const QString& login, const QString& database, const QString& dataSource,
                             const QString& password, const QString& applicationName);
    static QString embedded(const QString& file, const QString& applicationName);

    explicit ConnectionString(const QString& text);
    QString value(const QString& key) const; // case-insensitive key
    QString provider() const { return value(QStringLiteral("Provider")); }
    bool isEmbedded() const;
    QString applicationName() const { return value(QStringLiteral("Application Name")); }
    // The ODBC form for the FreeTDS driver.
    QString toOdbc() const;
    // The same text with every secret value blanked ("Password=***"; GizliAnahtarMi names
    // them), for messages and logs.
    QString redacted() const;

private:
    std::vector<std::pair<QString, QString>> m_pairs;
};

class DatabaseBackend;

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens with a connection string (canonical form above). Connection time-out 5 s by
    // default. Raises DatabaseError with a clear Turkish message on failure.
    void open(const QString& connectionString);
    void close();
    bool isOpen() const;
    // Closes and opens again with the same connection string; false when that fails.
    bool reopen();
    QString connectionString() const { return m_connectionString; }
    bool isEmbedded() const;

    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    int connectTimeout() const { return m_connectTimeout; }
    // Command time-out of the following statements; 30 s unless set.
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    int commandTimeout() const { return m_commandTimeout; }

    // Statements that return rows, and statements that do not (returns rows affected).
    ResultSet query(const QString& sql, const Params& params = {});
    int exec(const QString& sql, const Params& params = {});
    // Stored-procedure call with declared '@' parameters; outputs are read after the call.
    CallResult call(const QString& procedure, const Params& params = {});
    // The procedure's declared parameters, in order.
    std::vector<ProcedureParameter> procedureParameters(const QString& procedure);
    // A statement whose rows are read as they are needed (each fetch under the command
    // time-out). On the embedded database streams run on a connection of their own, opened
    // with the same string on first use, so the session's other statements (hints, logs,
    // writes) go on while one is open; a stream sees what is committed. On the server the
    // same holds outside a transaction; inside one the stream steps on the session's connection,
    // whose next statement first reads the rest of it into memory. Closing the database ends
    // every open stream (a later fetch raises DatabaseError).
    std::unique_ptr<ResultStream> stream(const QString& sql, const Params& params = {});

    // Transactions; nested use becomes savepoints. Prefer the Transaction guard.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_txDepth; }

    // The statement log (the most recent statements; older ones are dropped past the limit).
    static constexpr size_t kStatementLogLimit = 20000;
    const std::vector<StatementLogEntry>& statementLog() const { return m_log; }
    void clearStatementLog() { m_log.clear(); }
    qint64 statementCount() const { return m_statementCount; }
    void setStatementLogEnabled(bool on) { m_logEnabled = on; }

    // Fault injection (embedded backend): the next statement fails with this message and
    // the connection is closed, as when the server goes away.
    void injectConnectionLoss(const QString& message = QString());
    // The same for the streams' connection: the next fetch of an open stream fails.
    void injectStreamLoss(const QString& message = QString());

    // The embedded backend's sqlite3 handle (nullptr on SQL Server), for benchmarks and the
    // demo generator that write in bulk.
    void* sqliteHandle() const;

    DatabaseBackend* backend() const { return m_backend.get(); }

private:
    template <class F> auto logged(const QString& kind, const QString& text, F&& f);

    DatabaseBackend& streamBackend();

    std::unique_ptr<DatabaseBackend> m_backend;
    std::unique_ptr<DatabaseBackend> m_streamBackend; // the streams' own connection
    QString m_connectionString;
    int m_connectTimeout = 5;
    int m_commandTimeout = 30;
    int m_txDepth = 0;
    std::vector<StatementLogEntry> m_log;
    qint64 m_statementCount = 0;
    bool m_logEnabled = true;
};

// RAII transaction: rolls back unless committed. Nested guards use savepoints.
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) { m_db.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

// Sets the command time-out for the statements of a scope and puts the previous one back.
class CommandTimeout {
public:
    CommandTimeout(Database& db, int seconds) : m_db(db), m_previous(db.commandTimeout()) { m_db.setCommandTimeout(seconds); }
    ~CommandTimeout() { m_db.setCommandTimeout(m_previous); }
    CommandTimeout(const CommandTimeout&) = delete;
    CommandTimeout& operator=(const CommandTimeout&) = delete;

private:
    Database& m_db;
    int m_previous;
};

// Quotes a text for embedding in a statement: single quotes, inner quotes doubled.
QString sqlQuote(const QString& text);

// A table or column name that a statement has to carry in its text because it is chosen at
// run time (the layout columns of the account's row, a terminal's password column): the name
// passes only when it is one of the allowed names (compared without letter case) and comes
// back as listed; anything else raises DatabaseError "Geçersiz alan adı: ...". Values never
// go this way: they are parameters.
QString sqlTanimlayici(const QString& ad, const QStringList& izinli);

// True when an error message means the connection to the server is lost or closed.
bool HataKontrol(const QString& message);
