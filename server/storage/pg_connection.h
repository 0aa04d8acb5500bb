#pragma once
// A PostgreSQL connection through libpq. Statements are prepared once per connection;
// a broken connection is re-opened on the next use.
#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "server/storage/sql_connection.h"

namespace rwserver {

class PgConnection final : public SqlConnection {
public:
    explicit PgConnection(const std::string& conninfo);
    ~PgConnection() override;
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    SqlRows Exec(std::string_view sql, const SqlParams& params) override;
    std::vector<SqlRows> ExecEach(std::string_view sql, const std::vector<SqlParams>& batch) override;
    void Begin(bool exclusive) override;
    void Commit() override;
    void Rollback() override;

private:
    void EnsureOpen();
    void Run(const char* sql);
    const std::string& Prepared(std::string_view sql);
    [[noreturn]] void Fail(const char* what);

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;  // SQL -> statement name
};

}  // namespace rwserver
