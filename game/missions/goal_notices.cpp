/*
 * Shows the notices of the goals in use and gathers paid rewards for the state dump.
 * ShowMissionsChallenge reads the definitions straight from Modules, while Paid adds to a list
 * private to this code, which DumpState writes out beside the current Modules values.
 */
#include "game/missions/goal_notices.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/state_dump.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"

namespace rw {

namespace {
constexpr float kChallengeNoticeSeconds = 2.0f;

struct PaidReward {
    std::string goal, definition;
    int rewardKind, amount;
};
// Kept in the order paid and never emptied, so a dump covers the whole process.
std::vector<PaidReward> paid;

void Show(const Handle<GameObject>& notice) {
    if (GameObject* n = notice.get()) n->SetActive(true);
}
}  // namespace

void ScheduleHideChallenge() { SendToMainPage("HideChallengeLater"); }

// An empty definition means none is in use, and its notice is left as it is. Values are refreshed
// before the notice appears, and only the challenge is scheduled to hide.
void ShowMissionsChallenge() {
    if (!Modules::dataMissionsUse.empty()) {
        Modules::UpdateValueMissions();
        Show(Modules::panelMissions);
    }
    if (!Modules::dataChallengeUse.empty()) {
        Modules::UpdateValueChallenge();
        Show(Modules::panelChallenge);
        ScheduleHideChallenge();
    }
}

void GoalRecord::Paid(const std::string& goal, const std::string& definition, int rewardKind, int amount) {
    paid.push_back({goal, definition, rewardKind, amount});
}

nlohmann::json GoalRecord::DumpState() {
    nlohmann::json rewards = nlohmann::json::array();
    for (const PaidReward& p : paid)
        rewards.push_back({{"goal", p.goal}, {"definition", p.definition}, {"rewardKind", p.rewardKind},
                           {"amount", p.amount}});
    // activeSelf is the notice's own switch, so it can be true under a hidden parent; an empty
    // handle gives false.
    const auto shown = [](const Handle<GameObject>& notice) { return notice && notice->activeSelf(); };
    return {{"mission",
             {{"use", Modules::dataMissionsUse},
              {"offered", Modules::dataMissionsNew},
              {"old", Modules::dataMissionsOld},
              {"runItemMissions", Modules::runItemMissions},
              {"totalItemMissions", Modules::totalItemMissions},
              {"noticeShown", shown(Modules::panelMissions)}}},
            {"challenge",
             {{"use", Modules::dataChallengeUse},
              {"offered", Modules::dataChallengeNew},
              {"old", Modules::dataChallengeOld},
              {"listTextRequire", Modules::listTextRequire},
              {"listTextColect", Modules::listTextColect},
              {"totalBonusChallenge", Modules::totalBonusChallenge},
              {"noticeShown", shown(Modules::panelChallenge)}}},
            {"rewards", rewards}};
}

// The outer "missions" key comes from here; DumpState returns only what goes under it.
void GoalRecord::AddDumpSection() { StateDump::AddSection("missions", &GoalRecord::DumpState); }

}  // namespace rw
