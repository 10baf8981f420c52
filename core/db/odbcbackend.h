#pragma once
// SQL Server through Qt's QODBC driver over unixODBC and the FreeTDS driver.

#include "core/db/backend.h"

#include <QHash>

class OdbcBackend final : public DatabaseBackend {
public:
    OdbcBackend();
    ~OdbcBackend() override;

    void open(const ConnectionString& cs, int connectTimeoutSeconds) override;
    void close() override;
    bool isOpen() const override;

    ResultSet run(const QString& sql, const Params& params, int timeoutSeconds, int* affected) override;
    CallResult call(const QString& procedure, const Params& params, int timeoutSeconds) override;
    std::vector<ProcedureParameter> procedureParameters(const QString& procedure) override;

    void begin(int depth) override;
    void commit(int depth) override;
    void rollback(int depth) override;

private:
    QString m_connectionName;
    QHash<QString, std::vector<ProcedureParameter>> m_parameters;
};
