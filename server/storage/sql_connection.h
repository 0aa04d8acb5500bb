#pragma once
// One database connection as the score store sees it: text parameters bound by
// position ($1, $2, ... in the SQL; the SQL casts them), rows of text back.
// Failures throw StoreError.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rwserver {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using SqlParams = std::vector<std::string>;
using SqlRows = std::vector<std::vector<std::string>>;

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlRows Exec(std::string_view sql, const SqlParams& params) = 0;
    // Runs one statement once for each parameter list, in order; a connection may send
    // them all before it reads the results.
    virtual std::vector<SqlRows> ExecEach(std::string_view sql, const std::vector<SqlParams>& batch) {
        std::vector<SqlRows> out;
        out.reserve(batch.size());
        for (const SqlParams& params : batch) out.push_back(Exec(sql, params));
        return out;
    }
    // Starts a write transaction; `exclusive` also keeps other writers out until it ends.
    virtual void Begin(bool exclusive) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

}  // namespace rwserver
