#pragma once
// Mission and challenge definitions as the operator and the seed files write them,
// checked before they are stored, and the reply line a script sends for one.
//   mission line:   ITEM_KIND;COUNT;REWARD_KIND;AMOUNT         e.g. "2;20;0;500"
//   challenge line: LANG;WORD;REWARD_KIND;LOW,HIGH             e.g. "EN;RUN;1;2,4"
// LANG is one of the game's language codes; the word uses only the letters the game
// has models for (rwproto::kChallengeLetters).
#include <string>
#include <string_view>
#include <variant>

namespace rwserver {

enum class GoalKind { Mission, Challenge };

// "mission" or "challenge".
std::string_view GoalKindName(GoalKind kind);

struct GoalDefinition {
    std::string lang;        // the word's language; empty for a mission
    std::string definition;  // the reply's fields after ID;DAY
};

struct GoalLineError {
    std::string reason;  // names the field at fault
};

std::variant<GoalDefinition, GoalLineError> ParseGoalLine(GoalKind kind, std::string_view line);

// The UTC day as YYYYMMDD, from days since 1970-01-01.
int DayStamp(long long daysSinceEpoch);
// "ID;DAY;DEFINITION".
std::string GoalReply(long long id, int dayStamp, std::string_view definition);

}  // namespace rwserver
