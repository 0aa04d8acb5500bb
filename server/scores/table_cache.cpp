/*
 * Keeps finished replies by query and format under one mutex, and uses the time a read began both
 * for an entry's age and to discard reads that a write overtook.
 */
#include "server/scores/table_cache.h"


namespace rwserver {

std::string TableCache::Key(const TableQuery& query, TableFormat format) {
    return std::to_string(static_cast<int>(format)) + '\n' + std::to_string(static_cast<int>(query.kind)) + '\n' + query.table + '\n' + query.country + '\n' +
           std::to_string(query.limit);
}

std::optional<std::string> TableCache::Find(const TableQuery& query, TableFormat format, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(Key(query, format));
    // An expired entry is not erased here; it stays until Store replaces it or Invalidate removes
    // it.
    if (it == entries_.end() || now - it->second.made >= lifetime_) return std::nullopt;
    return it->second.reply;
}

void TableCache::Store(const TableQuery& query, TableFormat format, std::string reply, Clock::time_point asked) {
    std::lock_guard lock(mutex_);
    // lastWrite_ covers all tables: a read begun at 5 is dropped after a post at 7, even one to
    // another table.
    if (asked <= lastWrite_) return;  // the read may have missed a write made meanwhile
    entries_[Key(query, format)] = {query, std::move(reply), asked};
}

void TableCache::Invalidate(const std::string& table, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    lastWrite_ = now;
    std::erase_if(entries_, [&](const auto& entry) { return entry.second.query.table == table; });
}

}  // namespace rwserver
