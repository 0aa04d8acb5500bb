/*
 * Checks one definition line and turns it into the text that is stored and later sent.
 * ParseGoalLine splits the line and hands the fields to Mission or Challenge, which return a
 * GoalDefinition or a GoalLineError for the first fault found. On the reply side DayStamp and
 * GoalReply put the day and the id in front of that text, so its field order is the order a script
 * receives.
 */
#include "server/goals/goal_definition.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <vector>

#include "protocol/goal_protocol.h"
#include "protocol/score_protocol.h"
#include "server/scores/score_form.h"

namespace rwserver {
namespace {

// The game's interface languages.
constexpr std::array<std::string_view, 11> kLanguages = {"EN", "RU", "FR", "DE", "ES", "PT",
                                                         "SA", "JP", "KR", "CN", "VN"};
constexpr long long kMaxCount = 500;       // items of one kind in one run
constexpr long long kMaxAmount = 100'000;  // reward amount or bound

// Keeps empty parts: "2,4" gives "2" and "4", "2," gives "2" and an empty part, and an empty text
// gives one empty part, so callers can tell missing fields by the count. The parts are views into
// text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next - at));
        if (next == std::string_view::npos) return parts;
        at = next + 1;
    }
}

// Returns the error, or nullopt when the value passes, so a result that tests true means a fault.
std::optional<GoalLineError> CheckNumber(std::string_view field, std::string_view value, long long low,
                                         long long high) {
    if (ParseBoundedNumber(value, low, high)) return std::nullopt;
    return GoalLineError{std::string(field) + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high)};
}

// All four checks run, and the loop then reports the first failure in field order: "2;501;0;500"
// gives "COUNT must be a whole number from 1 to 500". Kinds count from 0, hence upper bounds one
// below the number of kinds.
std::variant<GoalDefinition, GoalLineError> Mission(const std::vector<std::string_view>& f) {
    if (f.size() != 4) return GoalLineError{"a mission needs 4 fields ITEM_KIND;COUNT;REWARD_KIND;AMOUNT"};
    const std::optional<GoalLineError> errors[] = {
        CheckNumber("ITEM_KIND", f[0], 0, rwproto::kMissionItemKinds - 1),
        CheckNumber("COUNT", f[1], 1, kMaxCount),
        CheckNumber("REWARD_KIND", f[2], 0, rwproto::kRewardKinds - 1),
        CheckNumber("AMOUNT", f[3], 1, kMaxAmount),
    };
    for (const auto& e : errors)
        if (e) return *e;
    return GoalDefinition{"", std::string(f[0]) + ";" + std::string(f[1]) + ";" + std::string(f[2]) + ";" +
                                  std::string(f[3])};
}

std::variant<GoalDefinition, GoalLineError> Challenge(const std::vector<std::string_view>& f) {
    if (f.size() != 4) return GoalLineError{"a challenge needs 4 fields LANG;WORD;REWARD_KIND;LOW,HIGH"};
    if (std::find(kLanguages.begin(), kLanguages.end(), f[0]) == kLanguages.end())
        return GoalLineError{"LANG must be one of EN RU FR DE ES PT SA JP KR CN VN"};
    const std::string_view word = f[1];
    const bool lettersKnown = std::all_of(word.begin(), word.end(), [](char c) {
        return rwproto::kChallengeLetters.find(c) != std::string_view::npos;
    });
    // all_of is true for an empty word, so emptiness needs its own test.
    if (word.empty() || word.size() > rwproto::kMaxWordLetters || !lettersKnown)
        return GoalLineError{"WORD must be 1 to " + std::to_string(rwproto::kMaxWordLetters) +
                             " of the letters " + std::string(rwproto::kChallengeLetters)};
    if (auto e = CheckNumber("REWARD_KIND", f[2], 0, rwproto::kRewardKinds - 1)) return *e;
    const auto bounds = Split(f[3], ',');
    if (bounds.size() != 2) return GoalLineError{"the reward range must be LOW,HIGH"};
    if (auto e = CheckNumber("LOW", bounds[0], 1, kMaxAmount)) return *e;
    if (auto e = CheckNumber("HIGH", bounds[1], 1, kMaxAmount)) return *e;
    // Both values passed the same bounds just above, so neither optional can be empty here. "3,3"
    // is accepted, "4,2" is not.
    if (*ParseBoundedNumber(bounds[0], 1, kMaxAmount) > *ParseBoundedNumber(bounds[1], 1, kMaxAmount))
        return GoalLineError{"LOW must not be above HIGH"};
    // The language is kept apart from the reply text: "EN;RUN;1;2,4" becomes lang "EN" and
    // definition "RUN;1;2,4".
    return GoalDefinition{std::string(f[0]), std::string(word) + ";" + std::string(f[2]) + ";" + std::string(f[3])};
}

}  // namespace

std::string_view GoalKindName(GoalKind kind) { return kind == GoalKind::Mission ? "mission" : "challenge"; }

std::variant<GoalDefinition, GoalLineError> ParseGoalLine(GoalKind kind, std::string_view line) {
    const auto fields = Split(line, rwproto::kFieldSeparator);
    return kind == GoalKind::Mission ? Mission(fields) : Challenge(fields);
}

// Packs the date into decimal places: day 31 is 1 February 1970, so 19700000 + 200 + 1 = 19700201.
int DayStamp(long long daysSinceEpoch) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{daysSinceEpoch}}};
    return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

std::string GoalReply(long long id, int dayStamp, std::string_view definition) {
    std::string out = std::to_string(id);
    out += rwproto::kFieldSeparator;
    out += std::to_string(dayStamp);
    out += rwproto::kFieldSeparator;
    out += definition;
    return out;
}

}  // namespace rwserver
