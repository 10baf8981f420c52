#pragma once
// T-SQL compatibility for the embedded database: statement texts written for SQL Server are
// translated into SQLite statements. The translation works on tokens outside string
// literals and comments:
//  - dbo. prefixes and database qualifiers are dropped; the server views of open connections
//    (master.sys.dm_exec_connections, sysprocesses) map to the embedded connection list;
//  - WITH (NOLOCK) and (NOLOCK) hints are dropped; TOP n becomes LIMIT n of its SELECT;
//  - ISNULL( becomes IFNULL(; N'..' literals and [bracketed] names become SQLite forms;
//  - '+' between operands that may be texts becomes tsql_add(a, b) (texts concatenate,
//    numbers add, as on the server);
//  - CAST(.. AS type) and CONVERT(type, .., style) take SQL Server types and styles;
//  - the date part names of DATEADD/DATEDIFF/DATEPART become texts;
//  - EXEC/EXECUTE name args becomes a procedure call. The statements after a call, and a call
//    after plain statements with what follows it, are the rest: the caller translates and runs
//    it after the first piece, so no statement of a text goes unrun.
// A construct the layer cannot run raises an error that names it, and so does a statement
// nested deeper than the layer translates.

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

struct TsqlProcedureArg {
    QString name;       // declared parameter name for "@P = value" arguments, else empty
    QString parameter;  // ":NAME" placeholder of the caller, bare name; empty for literals
    QString literal;    // SQLite literal text when not a placeholder
    bool isNull = false;
};

struct TranslatedStatement {
    enum Kind { Statement, ProcedureCall };
    Kind kind = Statement;
    QString sql;                      // the SQLite text (Statement)
    QString procedure;                // ProcedureCall
    std::vector<TsqlProcedureArg> args;
    QString rest; // T-SQL text that runs after this one; empty when nothing follows
};

class TsqlError : public std::runtime_error {
public:
    explicit TsqlError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Translates one statement, or several plain ones separated by ';', up to the first procedure
// call or to the end of one; what follows is TranslatedStatement::rest.
TranslatedStatement translateTsql(const QString& text);
