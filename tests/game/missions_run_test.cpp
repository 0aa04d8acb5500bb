// Missions and challenges in a run (a running hero with the real notices): a
// mission pays once however many of its items are picked up after it is done, and
// the end of the first-run guide shows both notices, the challenge's for 2 s.
#include <gtest/gtest.h>

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/render/camera.h"
#include "game/screens/page_main_game.h"
#include "game/state/modules.h"
#include "tests/game/hero_power_ups_fixture.h"

using rw::Modules;
using rw::TypeItems;

namespace {

struct GoalRun : rwtest::PowerUpScene {
    rw::GameObject* missionsNotice = nullptr;
    rw::GameObject* challengeNotice = nullptr;
    GoalRun() {
        rw::RegisterAllComponents();
        missionsNotice = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/panel_missions.json"));
        challengeNotice = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/panel_challenge.json"));
        Modules::panelMissions = missionsNotice;
        Modules::panelChallenge = challengeNotice;
        Modules::dataMissionsUse = "4;20261224;1;3;1;2";
        Modules::dataChallengeUse = "2;20261224;ODD;4;1,2";
        Modules::ResetMissions();
        Modules::ResetChallenge();
    }
    std::string Count() const {
        const rw::GameObject* label = Modules::GetChildGameObject(Modules::GetChildGameObject(missionsNotice, "TextMissions"), "TextMissions");
        return label->GetComponent<rw::Text>()->text;
    }
};

TEST(GoalRunTest, AMissionPaysOnceAndItsNoticeCountsUpToIt) {
    GoalRun s;
    const int keys = Modules::totalKey;
    const std::vector<std::string> counts = {"1/3", "2/3"};
    for (const std::string& count : counts) {
        s.Take(TypeItems::missions);
        EXPECT_EQ(s.Count(), count);
        EXPECT_TRUE(s.missionsNotice->activeSelf());
    }
    s.Take(TypeItems::missions);
    EXPECT_EQ(Modules::totalKey, keys + 2) << "paid on the third";
    EXPECT_FALSE(s.missionsNotice->activeSelf());
    EXPECT_EQ(Modules::dataMissionsOld, "4;20261224;1;3;1;2");
    for (int more = 0; more < 3; ++more) s.Take(TypeItems::missions);
    EXPECT_EQ(Modules::totalKey, keys + 2) << "items still on the track pay nothing more";
    EXPECT_FALSE(s.missionsNotice->activeSelf());
}

TEST(GoalRunTest, AWordWithARepeatedLetterTakesEachInTurn) {
    GoalRun s;
    const int boosters = Modules::totalScoreBooster;
    // O, D, D: the second D is accepted only as the third letter.
    const std::vector<std::pair<int, size_t>> takes = {{0, 1}, {2, 1}, {1, 2}, {1, 2}, {2, 3}};
    for (const auto& [index, collected] : takes) {
        s.ctl->indexChallenge = index;
        s.ctl->valueChallenge = Modules::listTextRequire[static_cast<size_t>(index)];
        s.Take(TypeItems::challenge);
        if (collected < 3) {
            EXPECT_EQ(Modules::listTextColect.size(), collected) << index;
        }
    }
    EXPECT_EQ(Modules::dataChallengeUse, "");
    EXPECT_EQ(Modules::totalScoreBooster, boosters + 1);
}

TEST(GoalRunTest, TheGuidesEndShowsBothNoticesAndHidesTheChallengeAfterTwoSeconds) {
    GoalRun s;
    // The main page on the main camera, which hides the challenge's notice
    // again; it stays out of the run.
    rw::Camera::main()->gameObject()->AddComponent<rw::PageMainGame>()->SetEnabled(false);
    Modules::panelMissions = s.missionsNotice;
    Modules::panelChallenge = s.challengeNotice;
    s.ctl->RemoveGuide();
    EXPECT_TRUE(s.missionsNotice->activeSelf());
    EXPECT_EQ(s.Count(), "0/3");
    EXPECT_TRUE(s.challengeNotice->activeSelf());
    s.Seconds(1.9);
    EXPECT_TRUE(s.challengeNotice->activeSelf());
    s.Seconds(0.2);
    EXPECT_FALSE(s.challengeNotice->activeSelf()) << "hidden 2 s later";
    EXPECT_TRUE(s.missionsNotice->activeSelf()) << "the mission's stays";
}

}  // namespace
