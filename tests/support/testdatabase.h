#pragma once
// A fresh small embedded company database for each test case: built once per test process
// into a template file, then copied (milliseconds) and opened.

#include "companydb/generator.h"
#include "core/db/database.h"

#include <QTemporaryDir>

#include <memory>

class TestDatabase {
public:
    // Copies the template (tiny demo size) and opens it.
    TestDatabase();
    ~TestDatabase();

    Database& db() { return m_db; }
    Database* operator->() { return &m_db; }
    QString file() const { return m_file; }
    QString connectionString(const QString& applicationName = QStringLiteral("test")) const;
    // A folder that lives as long as this database, for files a test writes.
    QString dir() const { return m_dir.path(); }

    // The template file of this process (built on first use).
    static QString templateFile();

private:
    QTemporaryDir m_dir;
    QString m_file;
    Database m_db;
};
