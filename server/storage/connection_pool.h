#pragma once
// A fixed set of connections lent out one caller at a time.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/storage/sql_connection.h"

namespace rwserver {

class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<SqlConnection>()>;
    ConnectionPool(int size, const Factory& open);

    // Runs `use` with a connection of its own; waits while all are lent.
    template <class Use>
    auto With(Use&& use) {
        Lease lease(*this);
        return use(*lease.connection);
    }

private:
    struct Lease {
        explicit Lease(ConnectionPool& pool);
        ~Lease();
        ConnectionPool& pool;
        std::unique_ptr<SqlConnection> connection;
    };
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlConnection>> free_;
};

}  // namespace rwserver
