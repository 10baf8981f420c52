#pragma once
// Functions of SQL Server and of the company database, registered on every embedded
// connection so that translated statements, views and procedure bodies can call them.

#include <QString>

#include <functional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace embedded {

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

// The first character of an error message raised by RAISERROR in a procedure body: such a
// message reaches the caller without the statement's context.
inline constexpr char kRaisedMarker = '\x01';

// Makes the exception being handled the result of a function call: an error with its message,
// "out of memory" for std::bad_alloc. For a catch block at the callback boundary.
void resultFromException(sqlite3_context* ctx) noexcept;

// The callback SQLite calls for F. A C++ exception must not unwind through SQLite's C frames
// (it would end the process): one that leaves F becomes the call's error.
template <SqlFunction F> void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept {
    try {
        F(ctx, argc, argv);
    } catch (...) {
        resultFromException(ctx);
    }
}

// Registers the T-SQL functions (GETDATE, DATEADD, DATEDIFF, DATEPART, PATINDEX, SUBSTRING,
// LEN, CHARINDEX, DB_NAME ...), the helpers the translator emits (tsql_add, tsql_convert ...),
// a LIKE with the server's rules (case-insensitive for all letters, [] classes) and the company
// function af_EngChange. databaseName is what DB_NAME() answers.
void registerFunctions(sqlite3* db, const QString& databaseName);

// Further functions that other parts of the program add to every embedded connection. A
// registrar registers its callbacks through guarded<>.
void addExtension(std::function<void(sqlite3*)> registrar);

// Text helpers shared with tests.
QString engChange(const QString& text);
bool tsqlLike(const QString& text, const QString& pattern, QChar escape = QChar());

} // namespace embedded
