#pragma once
// The score scripts (and, through GoalService, the goal scripts): checks a form, stores or reads through the store and the table
// cache, and gives the exact plain-text reply with its HTTP status.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/goals/goal_service.h"
#include "server/http/reply.h"
#include "server/scores/table_cache.h"
#include "server/storage/score_store.h"

namespace rwserver {

class ScoreService {
public:
    // The mission and challenge scripts go to `goals`; without it they are not found.
    explicit ScoreService(ScoreStore& store, GoalService* goals = nullptr) : store_(store), goals_(goals) {}

    // True for the paths this service answers, the goal scripts included.
    static bool Serves(std::string_view path);
    // Answers a POST to `path`; `done` may run on another thread (after a durable commit).
    void Handle(std::string_view path, std::string_view body, std::function<void(Reply)> done);
    // A table in `format`, written by `write` on a cache miss, from the cache or the
    // store; nullopt when the store fails.
    using TableWriter = std::function<std::string(const std::vector<RankedRow>&)>;
    std::optional<std::string> Table(const TableQuery& query, TableFormat format, const TableWriter& write);
    ScoreStore& Store() { return store_; }

private:
    void HandlePost(std::string_view body, std::function<void(Reply)>& done);
    Reply HandleTable(TableKind kind, std::string_view body);

    ScoreStore& store_;
    GoalService* goals_;
    TableCache cache_;
};

// The hash kept in place of a device secret. The secret is 128 random bits, so a fast
// hash is as safe as a slow one: there is no guessable password to protect.
std::string HashDeviceKey(std::string_view key);
// Rows as "name;avatar;value" lines, or "null" when there are none.
std::string FormatTable(const std::vector<RankedRow>& rows);

}  // namespace rwserver
