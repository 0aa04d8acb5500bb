#pragma once
// Table replies kept for at most a second, and dropped at once when a post through
// this process changes their table. Another process's writes show within the second.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/scores/score_form.h"

namespace rwserver {

// The shapes one table is kept in: the game's plain text, or the rankings page's JSON.
enum class TableFormat { Text, Json };

class TableCache {
public:
    using Clock = std::chrono::steady_clock;
    explicit TableCache(Clock::duration lifetime = std::chrono::seconds(1)) : lifetime_(lifetime) {}

    std::optional<std::string> Find(const TableQuery& query, TableFormat format, Clock::time_point now);
    // Keeps `reply` unless a write came in since `asked` (when the read began).
    void Store(const TableQuery& query, TableFormat format, std::string reply, Clock::time_point asked);
    // Forgets every reply of a table that a post has just changed.
    void Invalidate(const std::string& table, Clock::time_point now);

private:
    struct Entry {
        TableQuery query;
        std::string reply;
        Clock::time_point made;
    };
    static std::string Key(const TableQuery& query, TableFormat format);

    Clock::duration lifetime_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
    Clock::time_point lastWrite_{};
};

}  // namespace rwserver
