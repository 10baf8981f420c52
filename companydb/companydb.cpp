/*
 * Builds the embedded company database and loads the program's procedures into it. build writes
 * everything into a side file named after the target with ".yeni" added (schema, procedures, demo
 * data, encoded passwords), folds its write-ahead log back in and only then swaps it in for the
 * target, so a failed build leaves the existing file untouched. installProcedures reads the
 * procedure resources in name order, parses each to learn its name and replaces that name's row in
 * tv_procedures, all inside one transaction.
 */
#include "companydb/companydb.h"
#include "companydb/sirketfonksiyonlari.h"

#include "core/db/database.h"
#include "core/db/procedure.h"
#include "core/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace companydb {

QStringList procedureFiles() {
    QStringList out;
    const QDir dir(QStringLiteral(":/companydb/procedures"));
    // Sorting by name keeps the install order the same on every run.
    for (const QString& f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << dir.filePath(f);
    return out;
}

void installProcedures(Database& db) {
    Transaction tx(db);
    for (const QString& path : procedureFiles()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) throw DatabaseError(QStringLiteral("Yordam dosyası okunamadı: ") + path);
        const QString text = QString::fromUtf8(f.readAll());
        const QString source = QStringLiteral("companydb/procedures/") + QFileInfo(path).fileName();
        const embedded::ProcedureDefinition def = embedded::parseProcedure(text, source);
        // Deleting by name before inserting makes a reinstall replace the earlier text instead of
        // adding a second row.
        db.exec(QStringLiteral("DELETE FROM tv_procedures WHERE NAME = :NAME"), {{QStringLiteral("NAME"), def.name}});
        db.exec(QStringLiteral("INSERT INTO tv_procedures (NAME, BODY, SOURCE) VALUES (:NAME, :BODY, :SOURCE)"),
                {{QStringLiteral("NAME"), def.name}, {QStringLiteral("BODY"), text}, {QStringLiteral("SOURCE"), source}});
    }
    // Commit is reached only when every file was read and parsed.
    tx.commit();
}

void build(const QString& file, const DemoSize& size, int commandTimeoutSeconds) {
    registerCompanyFunctions();
    const QString partial = file + QStringLiteral(".yeni");
    // Leftovers of an earlier interrupted build, with their log and shared-memory files, are
    // cleared first.
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-wal"));
    QFile::remove(partial + QStringLiteral("-shm"));
    {
        Database db;
        db.setCommandTimeout(commandTimeoutSeconds);
        db.open(ConnectionString::embedded(partial, QStringLiteral("kurulum")) + QStringLiteral(";Mode=Create"));
        auto* handle = static_cast<sqlite3*>(db.sqliteHandle());
        try {
            createSchema(handle);
            installProcedures(db);
            generateDemoData(handle, size);
            // The ERP passwords travel in the program's text encoding.
            db.exec(QStringLiteral("UPDATE tb_plasiyer SET NETSISFIFRE = :P WHERE NETSISFIFRE = :D"),
                    {{QStringLiteral("P"), Kod64Yaz(kDemoNetsisPassword.toString())}, {QStringLiteral("D"), kDemoNetsisPassword.toString()}});
            db.exec(QStringLiteral("UPDATE tb_ayarlar SET VTSUNUCU_PASSWORD = :P WHERE VTSUNUCU_PASSWORD = :D"),
                    {{QStringLiteral("P"), Kod64Yaz(kDemoNetsisPassword.toString())}, {QStringLiteral("D"), kDemoNetsisPassword.toString()}});
        } catch (const std::exception& e) {
            // The handle is closed before the partial file is deleted; the error is rethrown as
            // DatabaseError and the target is never touched.
            db.close();
            QFile::remove(partial);
            throw DatabaseError(QStringLiteral("Demo veritabanı oluşturulamadı: ") + QString::fromUtf8(e.what()));
        }
        // One self-contained file: the write-ahead log is folded back in.
        db.exec(QStringLiteral("DELETE FROM tv_connections"));
        // Truncating the log puts every page into the main file before it is renamed.
        sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        db.close();
    }
    // QFile::rename does not overwrite, so the old target and its side files are removed first.
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    if (!QFile::rename(partial, file)) throw DatabaseError(QStringLiteral("Veritabanı dosyası yazılamadı: ") + file);
    QFile::remove(partial + QStringLiteral("-wal"));
    QFile::remove(partial + QStringLiteral("-shm"));
}

} // namespace companydb
