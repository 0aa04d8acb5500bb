/*
 * Answers a script's request with one stored definition. GoalService::Handle finds the path's
 * entry in kScripts, checks the body against that entry's table name, reads the active rows from
 * the store afresh and lets ChooseForDay pick one by the clock's day.
 */
#include "server/goals/goal_service.h"

#include <array>
#include <cstdio>

#include "protocol/goal_protocol.h"
#include "protocol/score_protocol.h"
#include "server/scores/score_form.h"

namespace rwserver {
namespace {

struct Script {
    std::string_view path;
    std::string_view table;
    GoalKind kind;
};

constexpr std::array<Script, 2> kScripts = {{
    {rwproto::kMissionsPath, rwproto::kMissionsTable, GoalKind::Mission},
    {rwproto::kChallengePath, rwproto::kChallengeTable, GoalKind::Challenge},
}};

const Script* FindScript(std::string_view path) {
    for (const Script& s : kScripts)
        if (s.path == path) return &s;
    return nullptr;
}

}  // namespace

bool GoalService::Serves(std::string_view path) { return FindScript(path) != nullptr; }

Reply GoalService::Handle(std::string_view path, std::string_view body) {
    const Script* script = FindScript(path);
    if (!script) return {404, "Not found"};
    auto parsed = ParseGoalRequest(body, script->table);
    if (auto* error = std::get_if<FormError>(&parsed)) return {400, "Invalid " + error->field + ": " + error->reason};
    try {
        return {200, ChooseForDay(store_.Active(script->kind), clock_.Day())};
    } catch (const StoreError& e) {
        // The store's own message goes to stderr; the client sees just a 503.
        std::fprintf(stderr, "railwind-server: %s definitions not read: %s\n",
                     std::string(GoalKindName(script->kind)).c_str(), e.what());
        return {503, "Unavailable"};
    }
}

std::string ChooseForDay(const std::vector<GoalRow>& active, long long day) {
    // Has to come first: an empty list would make n zero and the remainder below undefined.
    if (active.empty()) return std::string(rwproto::kNoRows);
    const auto n = static_cast<long long>(active.size());
    // Adding n keeps the index in range for days before 1970: with n = 3, day 20000 gives 2, and
    // day -1 gives -1, then 2. As n counts the active rows, adding or retiring one can change the
    // choice in the middle of a day.
    const GoalRow& chosen = active[static_cast<std::size_t>(((day % n) + n) % n)];
    return GoalReply(chosen.id, DayStamp(day), chosen.definition);
}

}  // namespace rwserver
