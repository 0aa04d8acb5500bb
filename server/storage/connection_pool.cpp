/*
 * Opens all its connections at the start and lends them through leases, which take one when made,
 * waiting if none is free, and return it when destroyed.
 */
#include "server/storage/connection_pool.h"

namespace rwserver {

ConnectionPool::ConnectionPool(int size, const Factory& open) {
    for (int i = 0; i < size; ++i) free_.push_back(open());
}

ConnectionPool::Lease::Lease(ConnectionPool& p) : pool(p) {
    std::unique_lock lock(pool.mutex_);
    pool.returned_.wait(lock, [&] { return !pool.free_.empty(); });
    connection = std::move(pool.free_.back());
    pool.free_.pop_back();
}

ConnectionPool::Lease::~Lease() {
    {
        std::lock_guard lock(pool.mutex_);
        // Runs also when `use` throws, so the connection is not lost.
        pool.free_.push_back(std::move(connection));
    }
    pool.returned_.notify_one();
}

}  // namespace rwserver
