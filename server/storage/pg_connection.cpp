/*
 * Runs SQL on one libpq session, turning failures into StoreError and results into rows of text.
 * Exec and ExecEach both start in Prepared, which reopens a lost session and maps the SQL text to
 * a statement name. Those names live in the server session, so the map is emptied wherever the
 * session is reset. Run is the plain path for settings and transaction control, without
 * parameters, rows or reconnecting.
 */
#include "server/storage/pg_connection.h"

#include <algorithm>
#include <memory>

namespace rwserver {
namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// An advisory lock held to the end of the transaction: servers migrating at once take turns.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(7305)";
// Statements sent before their results are read; small enough that neither side's
// socket buffers fill while the other waits.
constexpr std::size_t kPipelineDepth = 256;

// A null result counts as a failure too: PQresultStatus reports PGRES_FATAL_ERROR for it.
bool Succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Copies the cells, so the rows outlive the PGresult. SQL NULL arrives as an empty string, and a
// failed result has no tuples and gives no rows.
SqlRows Rows(const PGresult* result) {
    SqlRows rows(static_cast<std::size_t>(PQntuples(result)));
    const int columns = PQnfields(result);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            rows[r].emplace_back(PQgetvalue(result, static_cast<int>(r), c),
                                 static_cast<std::size_t>(PQgetlength(result, static_cast<int>(r), c)));
    return rows;
}

// The pointers borrow from `params`, which must stay alive and unchanged until libpq has taken the
// values.
std::vector<const char*> Values(const SqlParams& params) {
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    return values;
}

}  // namespace

PgConnection::PgConnection(const std::string& conninfo) {
    conn_ = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection object, so it is copied before PQfinish frees it.
        // The destructor does not run when the constructor throws.
        const std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw StoreError("cannot connect to PostgreSQL: " + message);
    }
    Run("SET client_min_messages = warning");
}

PgConnection::~PgConnection() { PQfinish(conn_); }

void PgConnection::EnsureOpen() {
    // PQstatus asks nothing of the server: a dropped link shows here only after some call on it
    // has failed.
    if (PQstatus(conn_) == CONNECTION_OK) return;
    PQreset(conn_);
    prepared_.clear();
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StoreError(std::string("PostgreSQL connection lost: ") + PQerrorMessage(conn_));
}

void PgConnection::Fail(const char* what) { throw StoreError(std::string(what) + ": " + PQerrorMessage(conn_)); }

void PgConnection::Run(const char* sql) {
    Result result(PQexec(conn_, sql), &PQclear);
    if (!Succeeded(result.get())) Fail(sql);
}

const std::string& PgConnection::Prepared(std::string_view sql) {
    EnsureOpen();
    const std::string key(sql);
    auto it = prepared_.find(key);
    if (it == prepared_.end()) {
        // Numbered by the map's size: the first statement is "rw0", the second "rw1". Entries
        // leave the map only all together, so a name is not reused within a session.
        const std::string name = "rw" + std::to_string(prepared_.size());
        Result result(PQprepare(conn_, name.c_str(), key.c_str(), 0, nullptr), &PQclear);
        if (!Succeeded(result.get())) Fail("prepare");
        it = prepared_.emplace(key, name).first;
    }
    // The reference survives later insertions into the map, but not a clear().
    return it->second;
}

SqlRows PgConnection::Exec(std::string_view sql, const SqlParams& params) {
    const std::string& name = Prepared(sql);
    const auto values = Values(params);
    Result result(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                 nullptr, 0),
                  &PQclear);
    if (!Succeeded(result.get())) Fail("query");
    return Rows(result.get());
}

// Sends the statements in pipeline mode, so the batch costs a few round trips
// instead of one each. The first failure is thrown once the pipeline is drained.
std::vector<SqlRows> PgConnection::ExecEach(std::string_view sql, const std::vector<SqlParams>& batch) {
    // Preparing comes before pipeline mode, in which libpq refuses synchronous calls such as
    // PQprepare.
    const std::string& name = Prepared(sql);
    std::vector<SqlRows> out;
    out.reserve(batch.size());
    std::string failure;
    if (PQenterPipelineMode(conn_) != 1) Fail("pipeline");
    try {
        // A batch of 600 goes out as 256, 256 and 88 statements, with a sync after each group.
        for (std::size_t start = 0; start < batch.size(); start += kPipelineDepth) {
            const std::size_t end = std::min(batch.size(), start + kPipelineDepth);
            for (std::size_t i = start; i < end; ++i) {
                const auto values = Values(batch[i]);
                if (PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                                        nullptr, 0) != 1)
                    Fail("send");
            }
            if (PQpipelineSync(conn_) != 1) Fail("pipeline sync");
            for (std::size_t i = start; i < end; ++i) {
                Result result(PQgetResult(conn_), &PQclear);
                if (!result) Fail("pipeline result");
                // After an error the server skips the statements up to the next sync and reports
                // them as aborted. Keeping the first message keeps the real cause.
                if (!Succeeded(result.get()) && failure.empty()) failure = PQresultErrorMessage(result.get());
                out.push_back(Rows(result.get()));
                Result terminator(PQgetResult(conn_), &PQclear);  // NULL after each statement's result
            }
            Result sync(PQgetResult(conn_), &PQclear);
            if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC) Fail("pipeline sync result");
        }
    } catch (const StoreError&) {
        // A pipeline broken half-way cannot be drained reliably: start a fresh session.
        PQreset(conn_);
        prepared_.clear();
        throw;
    }
    // Pipeline mode ends before the throw, so the caller's ROLLBACK can use PQexec again.
    PQexitPipelineMode(conn_);
    if (!failure.empty()) throw StoreError("query: " + failure);
    return out;
}

void PgConnection::Begin(bool exclusive) {
    // Run does not reconnect, so a lost session has to be reopened before BEGIN.
    EnsureOpen();
    Run("BEGIN");
    if (exclusive) Run(kMigrationLock);
}
void PgConnection::Commit() { Run("COMMIT"); }
// The result is ignored so that a rollback inside a catch block cannot replace the error being
// handled.
void PgConnection::Rollback() { Result result(PQexec(conn_, "ROLLBACK"), &PQclear); }

}  // namespace rwserver
