#pragma once
// Stored procedures of the embedded database. Each is kept as text in the database file
// (table tv_procedures) in this form:
//
//   CREATE PROCEDURE ap_Name
//       @A TEXT,
//       @B INTEGER = 0,
//       @C FLOAT OUTPUT
//   AS
//   <statement>;
//   <statement>;
//
// The body is SQLite statements that read the parameters as @NAME, and calls of other
// procedures ("EXEC name @A, 1, @B = @C"), whose result set counts as that statement's. It runs inside a savepoint;
// its result set is the last statement that returns columns. A procedure with OUTPUT
// parameters ends with a SELECT of one row whose columns are named after the outputs.

#include "core/db/database.h"

namespace embedded {

struct ProcedureDefinition {
    QString name;
    std::vector<ProcedureParameter> parameters;
    QStringList statements;
    bool hasOutputs() const;
};

// Parses a procedure text; raises DatabaseError naming the procedure (or sourceName) on errors.
ProcedureDefinition parseProcedure(const QString& text, const QString& sourceName = QString());

// Splits SQLite statement text at ';' outside literals and comments; empty statements dropped.
QStringList splitStatements(const QString& text);

} // namespace embedded
