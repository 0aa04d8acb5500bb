#include "server/storage/pg_connection.h"

#include <memory>

namespace rwserver {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

void Check(PGconn* conn, const Result& result, const char* what) {
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw StoreError(std::string(what) + ": " + PQerrorMessage(conn));
}

// An advisory lock held to the end of the transaction: servers migrating at once take turns.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7305)";

}  // namespace

PgConnection::PgConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw StoreError("cannot connect to PostgreSQL: " + message);
    }
    Run("SET client_min_messages = warning");
}

PgConnection::~PgConnection() { PQfinish(conn_); }

void PgConnection::EnsureOpen() {
    if (PQstatus(conn_) == CONNECTION_OK) return;
    PQreset(conn_);
    prepared_.clear();
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StoreError(std::string("PostgreSQL connection lost: ") + PQerrorMessage(conn_));
}

void PgConnection::Run(const char* sql) {
    Result result(PQexec(conn_, sql), &PQclear);
    Check(conn_, result, sql);
}

SqlRows PgConnection::Exec(std::string_view sql, const SqlParams& params) {
    EnsureOpen();
    const std::string key(sql);
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        const std::string name = "rw" + std::to_string(prepared_.size());
        Result result(PQprepare(conn_, name.c_str(), key.c_str(), 0, nullptr), &PQclear);
        Check(conn_, result, "prepare");
        it = prepared_.emplace(key, name).first;
    }
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    Result result(PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()),
                                 values.data(), nullptr, nullptr, 0),
                  &PQclear);
    Check(conn_, result, "query");
    SqlRows rows(static_cast<std::size_t>(PQntuples(result.get())));
    const int columns = PQnfields(result.get());
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            rows[r].emplace_back(PQgetvalue(result.get(), static_cast<int>(r), c),
                                 static_cast<std::size_t>(PQgetlength(result.get(), static_cast<int>(r), c)));
    return rows;
}

void PgConnection::Begin(bool exclusive) {
    EnsureOpen();
    Run("BEGIN");
    if (exclusive) Run(kMigrationLock);
}
void PgConnection::Commit() { Run("COMMIT"); }
void PgConnection::Rollback() { Result result(PQexec(conn_, "ROLLBACK"), &PQclear); }

}  // namespace rwserver
