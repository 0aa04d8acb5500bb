#pragma once
// An SQLite connection in WAL mode with synchronous=FULL, so a commit is durable when
// it returns. Statements are prepared once and kept.
#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "server/storage/sql_connection.h"

namespace rwserver {

class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlRows Exec(std::string_view sql, const SqlParams& params) override;
    void Begin(bool exclusive) override;
    void Commit() override;
    void Rollback() override;

private:
    sqlite3_stmt* Prepared(std::string_view sql);
    void Run(const char* sql);
    [[noreturn]] void Fail(const char* what);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace rwserver
