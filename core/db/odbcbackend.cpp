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

namespace {

std::atomic<int> g_counter{0};

QString errorText(const QSqlError& e) {
    QString t = e.databaseText();
    if (t.isEmpty()) t = e.text();
    if (!e.driverText().isEmpty() && !t.contains(e.driverText())) t += QStringLiteral(" (") + e.driverText() + u')';
    if (!e.nativeErrorCode().isEmpty()) t += QStringLiteral(" [") + e.nativeErrorCode() + u']';
    return t;
}

// Sets the statement's query time-out on the ODBC handle once it is prepared.
void setQueryTimeout(QSqlQuery& q, int seconds) {
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid()) return;
    SQLHANDLE stmt = *static_cast<SQLHANDLE const*>(h.constData());
    if (stmt) SQLSetStmtAttr(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(seconds)), 0);
}

QVariant toOdbcValue(const QVariant& v) {
    if (!v.isValid()) return QVariant(QMetaType::fromType<QString>());
    return v;
}

// The placeholders of a statement in the order they appear, outside literals.
QStringList placeholders(const QString& sql) {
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
        i = j - 1;
    }
    return out;
}

ResultSet readAll(QSqlQuery& q) {
    const QSqlRecord rec = q.record();
    QStringList cols;
    for (int i = 0; i < rec.count(); ++i) cols << rec.fieldName(i);
    ResultSet rs(cols);
    while (q.next())
        for (int i = 0; i < rec.count(); ++i) {
            const QVariant v = q.value(i);
            rs.append(v.isNull() ? QVariant() : v);
        }
    return rs;
}

} // namespace

OdbcBackend::OdbcBackend() = default;
OdbcBackend::~OdbcBackend() { close(); }

void OdbcBackend::open(const ConnectionString& cs, int connectTimeoutSeconds) {
    close();
    m_connectionName = QStringLiteral("torvala-odbc-%1").arg(++g_counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    if (!db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        throw DatabaseError(QStringLiteral("Veritabanına bağlanılamadı: QODBC sürücüsü yüklenemedi"));
    }
    db.setDatabaseName(cs.toOdbc());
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
    if (m_connectionName.isEmpty()) return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_parameters.clear();
}

bool OdbcBackend::isOpen() const {
    return !m_connectionName.isEmpty() && QSqlDatabase::database(m_connectionName, false).isOpen();
}

ResultSet OdbcBackend::run(const QString& sql, const Params& params, int timeoutSeconds, int* affected) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DatabaseError(errorText(q.lastError()));
    setQueryTimeout(q, timeoutSeconds);
    for (const QString& name : placeholders(sql)) {
        const QVariant* v = params.find(name);
        if (!v) throw DatabaseError(QStringLiteral("Parametre değeri verilmedi: ") + name);
        q.bindValue(u':' + name, toOdbcValue(*v));
    }
    if (!q.exec()) throw DatabaseError(errorText(q.lastError()));
    ResultSet rs = q.isSelect() ? readAll(q) : ResultSet();
    if (affected) *affected = q.numRowsAffected();
    return rs;
}

std::vector<ProcedureParameter> OdbcBackend::procedureParameters(const QString& procedure) {
    if (auto it = m_parameters.constFind(procedure.toLower()); it != m_parameters.cend()) return *it;
    const ResultSet rs = run(QStringLiteral(
        "SELECT PARAMETER_NAME, DATA_TYPE, PARAMETER_MODE FROM INFORMATION_SCHEMA.PARAMETERS "
        "WHERE SPECIFIC_NAME = :NAME ORDER BY ORDINAL_POSITION"), Params{{QStringLiteral("NAME"), procedure}}, 30, nullptr);
    std::vector<ProcedureParameter> out;
    for (const Row r : rs) {
        ProcedureParameter p;
        p.name = Params::bareName(r.text(QStringLiteral("PARAMETER_NAME")));
        const QString t = r.text(QStringLiteral("DATA_TYPE")).toLower();
        p.type = t.contains(QLatin1String("char")) || t.contains(QLatin1String("text")) ? QStringLiteral("TEXT")
            : t == QLatin1String("bit") ? QStringLiteral("BIT")
            : t.contains(QLatin1String("int")) ? QStringLiteral("INTEGER")
            : t.contains(QLatin1String("date")) ? QStringLiteral("DATETIME") : QStringLiteral("FLOAT");
        p.output = r.text(QStringLiteral("PARAMETER_MODE")).contains(QLatin1String("OUT"), Qt::CaseInsensitive);
        out.push_back(p);
    }
    if (out.empty()) throw DatabaseError(QStringLiteral("Could not find stored procedure '") + procedure + QStringLiteral("'."));
    m_parameters.insert(procedure.toLower(), out);
    return out;
}

CallResult OdbcBackend::call(const QString& procedure, const Params& params, int timeoutSeconds) {
    if (!isOpen()) throw DatabaseError(QStringLiteral("Veritabanı bağlantısı kapalı"));
    const auto declared = procedureParameters(procedure);
    QStringList marks;
    for (size_t i = 0; i < declared.size(); ++i) marks << QStringLiteral("?");
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("{CALL ") + procedure + u'(' + marks.join(u',') + QStringLiteral(")}")))
        throw DatabaseError(errorText(q.lastError()));
    setQueryTimeout(q, timeoutSeconds);
    for (size_t i = 0; i < declared.size(); ++i) {
        const auto& p = declared[i];
        const QVariant* v = params.find(p.name);
        QVariant value = v ? *v : QVariant();
        if (p.output && !value.isValid()) {
            if (p.type == QLatin1String("TEXT")) { QString buffer; buffer.reserve(4000); value = buffer; }
            else if (p.type == QLatin1String("INTEGER")) value = 0;
            else if (p.type == QLatin1String("BIT")) value = false;
            else value = 0.0;
        }
        q.bindValue(int(i), toOdbcValue(value), p.output ? QSql::InOut : QSql::In);
    }
    if (!q.exec()) throw DatabaseError(errorText(q.lastError()));
    CallResult r;
    if (q.isSelect()) r.rows = readAll(q);
    // Output values arrive after the result sets have been read.
    while (q.nextResult()) {
    }
    for (size_t i = 0; i < declared.size(); ++i)
        if (declared[i].output) r.outputs.set(declared[i].name, q.boundValue(int(i)));
    return r;
}

void OdbcBackend::begin(int depth) {
    if (depth == 1) {
        if (!QSqlDatabase::database(m_connectionName, false).transaction())
            throw DatabaseError(errorText(QSqlDatabase::database(m_connectionName, false).lastError()));
    } else {
        run(QStringLiteral("SAVE TRANSACTION tv_tx%1").arg(depth), {}, 30, nullptr);
    }
}

void OdbcBackend::commit(int depth) {
    if (depth == 1) {
        if (!QSqlDatabase::database(m_connectionName, false).commit())
            throw DatabaseError(errorText(QSqlDatabase::database(m_connectionName, false).lastError()));
    }
    // Inner levels are kept until the outer commit: SQL Server has no savepoint release.
}

void OdbcBackend::rollback(int depth) {
    if (!isOpen()) return;
    if (depth == 1) QSqlDatabase::database(m_connectionName, false).rollback();
    else run(QStringLiteral("ROLLBACK TRANSACTION tv_tx%1").arg(depth), {}, 30, nullptr);
}
