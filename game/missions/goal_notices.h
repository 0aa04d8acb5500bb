#pragma once
// The in-run notices of the mission and challenge in use, as the start of a run
// and the end of the first-run guide show them, and the rewards paid for them.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace rw {

// Asks the main page to hide the challenge notice 2.0 s from now ("HideChallengeLater").
void ScheduleHideChallenge();
// Refreshes and shows the notice of each definition in use; the challenge's hides
// again after 2.0 s.
void ShowMissionsChallenge();

// Keeps the rewards that completed missions and challenges paid, for the state dump.
class GoalRecord {
public:
    GoalRecord() = delete;
    // `goal` is "mission" or "challenge"; `definition` the text just completed.
    static void Paid(const std::string& goal, const std::string& definition, int rewardKind, int amount);
    // {"missions": {definitions in use, offered and completed, run progress, rewards}}
    static nlohmann::json DumpState();
    static void AddDumpSection();
};

}  // namespace rw
