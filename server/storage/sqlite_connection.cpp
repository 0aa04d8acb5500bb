/*
 * Implements the connection on one sqlite3 handle, opened without SQLite's own mutex, so just one
 * thread at a time may use it. Exec takes a compiled statement from the cache, resets it, binds
 * the parameters, steps to the end and copies the rows out. Batches use the base class's ExecEach,
 * which loops over Exec.
 */
#include "server/storage/sqlite_connection.h"

namespace rwserver {

SqliteConnection::SqliteConnection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // It is null only when memory ran out.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    try {
        Run("PRAGMA journal_mode=WAL");
        Run("PRAGMA synchronous=FULL");
        // Fewer, larger checkpoints: each one costs the writer extra syncs of the main file.
        Run("PRAGMA wal_autocheckpoint=16384");
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    // Statements go first, because sqlite3_close refuses to close a handle that still has some.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void SqliteConnection::Fail(const char* what) {
    throw StoreError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::Run(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

sqlite3_stmt* SqliteConnection::Prepared(std::string_view sql) {
    const std::string key(sql);
    if (auto it = statements_.find(key); it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, key.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail("prepare");
    statements_.emplace(key, stmt);
    return stmt;
}

SqlRows SqliteConnection::Exec(std::string_view sql, const SqlParams& params) {
    sqlite3_stmt* stmt = Prepared(sql);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i) {
        // "$n" is a named parameter to SQLite: bind by its name so the numbering holds.
        const std::string name = "$" + std::to_string(i + 1);
        // SQLite numbers named parameters by first appearance. In kListCountry, $3 comes before $2
        // and gets index 2, so binding by position would swap country and limit.
        const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
        if (index == 0) continue;
        if (sqlite3_bind_text(stmt, index, params[i].data(), static_cast<int>(params[i].size()),
                              SQLITE_TRANSIENT) != SQLITE_OK)
            Fail("bind");
    }
    SqlRows rows;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(stmt);
            Fail("step");
        }
        auto& row = rows.emplace_back();
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            // The text is fetched before its size, since the fetch may convert the value, such as
            // an integer, to text. NULL becomes an empty string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
        }
    }
    sqlite3_reset(stmt);
    return rows;
}

// IMMEDIATE takes the write lock at the start, so a transaction does not find another writer in
// its way halfway through.
void SqliteConnection::Begin(bool exclusive) { Run(exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE"); }
void SqliteConnection::Commit() { Run("COMMIT"); }
// The outcome is ignored, so calling this from a catch block does not hide the first error.
void SqliteConnection::Rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

}  // namespace rwserver
