#pragma once
// Functions of SQL Server and of the company database, registered on every embedded
// connection so that translated statements, views and procedure bodies can call them.

#include <QString>

#include <functional>

struct sqlite3;

namespace embedded {

// Registers the T-SQL functions (GETDATE, DATEADD, DATEDIFF, DATEPART, PATINDEX, SUBSTRING,
// LEN, CHARINDEX, DB_NAME ...), the helpers the translator emits (tsql_add, tsql_convert ...),
// a LIKE with the server's rules (case-insensitive for all letters, [] classes) and the company
// function af_EngChange. databaseName is what DB_NAME() answers.
void registerFunctions(sqlite3* db, const QString& databaseName);

// Further functions that other parts of the program add to every embedded connection.
void addExtension(std::function<void(sqlite3*)> registrar);

// Text helpers shared with tests.
QString engChange(const QString& text);
bool tsqlLike(const QString& text, const QString& pattern, QChar escape = QChar());

} // namespace embedded
