#pragma once
// Building and preparing the embedded company database file.

#include "companydb/generator.h"

#include <QString>
#include <QStringList>

class Database;

namespace companydb {

// Writes every procedure of the program (companydb/procedures) into the database, replacing
// older versions. A procedure text that does not parse raises DatabaseError naming its file.
void installProcedures(Database& db);
// The procedure files the program carries, as resource paths.
QStringList procedureFiles();

// Builds a new company database file: schema, procedures and demo data of the given size.
// An existing file is replaced only after the new one is complete. commandTimeoutSeconds is
// the time-out of the few statements the build sends as commands; the bulk generation on the
// raw handle never runs under it, however long it takes.
void build(const QString& file, const DemoSize& size, int commandTimeoutSeconds = 30);

} // namespace companydb
