#pragma once
// SQL Server through Qt's QODBC driver over unixODBC and the FreeTDS driver.

#include "core/db/backend.h"

#include <QHash>

class OdbcStream;

class OdbcBackend final : public DatabaseBackend {
public:
    OdbcBackend();
    ~OdbcBackend() override;

    void open(const ConnectionString& cs, int connectTimeoutSeconds) override;
    // Opens with a connection string in ODBC's own form (any installed driver).
    void openOdbc(const QString& odbcConnectionString, int connectTimeoutSeconds);
    void close() override;
    bool isOpen() const override;

    ResultSet run(const QString& sql, const Params& params, int timeoutSeconds, int* affected) override;
    CallResult call(const QString& procedure, const Params& params, int timeoutSeconds) override;
    std::vector<ProcedureParameter> procedureParameters(const QString& procedure) override;
    // Steps a forward-only result. A connection carries one pending result at a time: the
    // next statement on the connection first reads the rest of an open stream into memory.
    std::unique_ptr<ResultStream> openStream(const QString& sql, const Params& params, int timeoutSeconds) override;

    void begin(int depth) override;
    void commit(int depth) override;
    void rollback(int depth) override;

private:
    friend class OdbcStream;
    void settlePendingStream();

    QString m_connectionName;
    OdbcStream* m_pending = nullptr; // the stream whose result the connection still carries
    QHash<QString, std::vector<ProcedureParameter>> m_parameters;
};
