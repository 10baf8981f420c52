#pragma once
// What a database backend provides to Database. Backends raise DatabaseError.

#include "core/db/database.h"

class DatabaseBackend {
public:
    virtual ~DatabaseBackend() = default;

    virtual void open(const ConnectionString& cs, int connectTimeoutSeconds) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Runs a statement; fills rows when it returns columns; *affected gets the changed rows.
    virtual ResultSet run(const QString& sql, const Params& params, int timeoutSeconds, int* affected) = 0;
    virtual CallResult call(const QString& procedure, const Params& params, int timeoutSeconds) = 0;
    virtual std::vector<ProcedureParameter> procedureParameters(const QString& procedure) = 0;
    // A stream of a statement's rows; by default the statement is read at once.
    virtual std::unique_ptr<ResultStream> openStream(const QString& sql, const Params& params, int timeoutSeconds) {
        return std::make_unique<ReadResultStream>(run(sql, params, timeoutSeconds, nullptr));
    }

    // Transaction control: depth 1 is the outer transaction, deeper levels are savepoints.
    virtual void begin(int depth) = 0;
    virtual void commit(int depth) = 0;
    virtual void rollback(int depth) = 0;

    virtual void injectConnectionLoss(const QString&) {}
    virtual void* sqliteHandle() const { return nullptr; }
};
