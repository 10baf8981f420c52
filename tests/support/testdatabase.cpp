#include "testdatabase.h"

#include "companydb/companydb.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir& templateDir() {
    static QTemporaryDir dir;
    return dir;
}
} // namespace

QString TestDatabase::templateFile() {
    static const QString file = [] {
        const QString f = templateDir().filePath(QStringLiteral("sablon.db"));
        companydb::build(f, companydb::DemoSize::tiny());
        return f;
    }();
    return file;
}

TestDatabase::TestDatabase() {
    m_file = m_dir.filePath(QStringLiteral("sirket.db"));
    if (!QFile::copy(templateFile(), m_file)) throw DatabaseError(QStringLiteral("Test veritabanı kopyalanamadı"));
    QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    m_db.open(connectionString());
}

TestDatabase::~TestDatabase() { m_db.close(); }

QString TestDatabase::connectionString(const QString& applicationName) const {
    return ConnectionString::embedded(m_file, applicationName) + QStringLiteral(";Initial Catalog=MERIVAN");
}
