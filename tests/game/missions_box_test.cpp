// The missions and challenge boxes (their prefabs, with a loopback server): the
// fetch at a refresh with nothing in use, the replies refused, the first offer
// taken at once and later ones waiting for Apply, Cancel, the life of a definition
// across restarts and runs, and the run state of a challenge.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/platform/http_client.h"
#include "engine/platform/prefs.h"
#include "game/missions/missions_controller.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "tests/game/screens_fixtures.h"
#include "tests/support/frames_until.h"
#include "tests/support/http_responder.h"

using rw::AllLanguages;
using rw::GameObject;
using rw::Modules;

namespace {

// Runs the mission and challenge boxes against a local HTTP server and follows a definition
// through the shared fields of Modules: a reply that is accepted becomes either the new offer or,
// when automatic taking is on, the one in use, which is also saved. A test sets the server's
// reply, refreshes the box and waits for the fetch before it looks at anything, since the request
// finishes over several frames. The button's caption shows the box's state: Cancel for a
// definition in use, Apply otherwise. Later tests leave the network aside and check what a
// definition turns into for a run.
constexpr const char* kMissionsPath = "/GetMissions.php";
constexpr const char* kChallengePath = "/GetChallenge.php";
// Six fields separated by semicolons. The tests below show the last three at work: 20 items
// required, bonus index 1 and an amount shown as "x3".
constexpr const char* kMission = "7;20261224;2;20;1;3";
// Five fields: the third is the word to collect and the last the two ends of the reward range.
constexpr const char* kChallenge = "3;20261224;SPEED;0;100,300";

// One box from its prefab, on a shared state whose links point at a loopback server.
class GoalBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::LoadDataSave();  // the device's store key is in force from here, as in the game
        Modules::SetServerAddress(server.base());
        // With these on, an accepted reply goes straight into use; tests about waiting offers
        // switch them off or let the first taking do so.
        Modules::autoGetMissions = Modules::autoGetChallenge = true;
        missionsRoot = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/message_missions.json"));
        challengeRoot = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/message_challenge.json"));
        missions = missionsRoot->GetComponent<rw::MissionsController>();
        challenge = challengeRoot->GetComponent<rw::ChallengeController>();
        engine.Tick(1.0 / 60);
    }
    // Refreshes a box as the main screen's reset does and waits for its fetch.
    void Refresh(GameObject* box) {
        box->SendMessage("StartShowMessage", false);
        AwaitFetch();
    }
    // Until the reply is in and the fetch has looked at it (one polling step later).
    void AwaitFetch() {
        // A failed ASSERT leaves only this helper, so the test body carries on and its own checks
        // then fail as well.
        ASSERT_TRUE(rw::test::FramesUntil(engine, [] { return rw::HttpClient::Current().inFlightCount() == 0; }));
        // Twelve frames are 0.2 s, which covers the polling step in which the box notices that the
        // reply has arrived.
        for (int i = 0; i < 12; ++i) engine.Tick(1.0 / 60);
    }
    std::string Caption(rw::GoalBoxController* box) const { return box->textApplyCancel->text; }
    bool NoContentShown(rw::GoalBoxController* box) const { return box->textNoContent->gameObject()->activeSelf(); }
    // Reads the store rather than the shared field, so a check on it proves the value was written.
    static std::string Saved(const char* key) { return rw::SaveLoadData::LoadData(key, true); }

    rwtest::ScreensState state;
    rw::Engine engine;
    rw::test::HttpResponder server;
    GameObject* missionsRoot = nullptr;
    GameObject* challengeRoot = nullptr;
    rw::MissionsController* missions = nullptr;
    rw::ChallengeController* challenge = nullptr;
};

TEST_F(GoalBoxTest, AnUnreachableServerGivesTheNoContentState) {
    // Replaces the link set up for the local server with a loopback port where no listener is
    // expected, so the request fails instead of returning a reply.
    Modules::linkGetMissions = "http://127.0.0.1:1/GetMissions.php";
    Refresh(missionsRoot);
    EXPECT_TRUE(NoContentShown(missions));
    EXPECT_EQ(Caption(missions), AllLanguages::menuApply[0]);
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_EQ(Modules::dataMissionsNew, "");
}

// A mission needs exactly six fields and a challenge exactly five: one too few and one too many
// are refused, and so is a valid mission sent to the challenge box.
TEST_F(GoalBoxTest, OnlyAReplyOfTheKindsFieldCountIsOffered) {
    struct Case {
        const char* reply;
        bool mission;  // the missions box; else the challenge box
        bool offered;
    };
    const std::vector<Case> cases = {
        {"null", true, false},
        {"", true, false},
        {"7;20261224;2;20;1", true, false},
        {"7;20261224;2;20;1;3;9", true, false},
        {kMission, true, true},
        {kMission, false, false},
        {"3;20261224;SPEED;0", false, false},
        {kChallenge, false, true},
    };
    for (const Case& c : cases) {
        // The boxes live on through the loop while their data is in static fields, so each case
        // starts by clearing what the one before left. The reset also makes it necessary to set
        // the server address again.
        Modules::ResetForTests();
        Modules::SetServerAddress(server.base());
        // Off, so that an accepted reply stays in the new-offer field instead of being taken.
        Modules::autoGetMissions = Modules::autoGetChallenge = false;
        server.Reply(c.mission ? kMissionsPath : kChallengePath, {200, c.reply});
        // One branch is cast to the base type because the two pointers have different classes and
        // the conditional needs a common one.
        rw::GoalBoxController* box = c.mission ? static_cast<rw::GoalBoxController*>(missions) : challenge;
        Refresh(c.mission ? missionsRoot : challengeRoot);
        EXPECT_EQ(!NoContentShown(box), c.offered) << c.reply;
        EXPECT_EQ(c.mission ? Modules::dataMissionsNew : Modules::dataChallengeNew, c.offered ? c.reply : "")
            << c.reply;
        EXPECT_EQ(Caption(box), AllLanguages::menuApply[0]) << "an offer waits for Apply: " << c.reply;
    }
    const auto forms = server.RequestsTo(kMissionsPath);
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms.back().body, "table=MissionsZeph");
    EXPECT_EQ(server.RequestsTo(kChallengePath).back().body, "table=ChallengeZeph");
}

TEST_F(GoalBoxTest, TheFirstOfferIsTakenAtOnceAndSurvivesARestartWithoutAnotherFetch) {
    server.Reply(kMissionsPath, {200, kMission});
    Refresh(missionsRoot);
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    EXPECT_EQ(Saved("SaveDataMissions"), kMission);
    EXPECT_EQ(Caption(missions), AllLanguages::menuCancel[0]);
    // Taking the first offer turns automatic taking off, so the next one has to wait for Apply.
    EXPECT_FALSE(Modules::autoGetMissions);
    EXPECT_EQ(Modules::totalItemMissions, 20) << "the run counters follow the definition";
    EXPECT_EQ(Modules::indexBonusMissions, 1);

    // A later start of the game: the definition comes from the store, no fetch.
    Modules::ResetForTests();
    Modules::SetServerAddress(server.base());
    Modules::LoadDataSave();
    // Counted before the refresh, so that an equal count afterwards proves no further request was
    // sent.
    const size_t fetched = server.RequestsTo(kMissionsPath).size();
    Refresh(missionsRoot);
    EXPECT_EQ(server.RequestsTo(kMissionsPath).size(), fetched) << "a definition in use is not fetched again";
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    EXPECT_EQ(Caption(missions), AllLanguages::menuCancel[0]);
    EXPECT_EQ(missions->numRequire->text, "x20");
    EXPECT_EQ(missions->numResult->text, "x3");

    // Progress belongs to one run: a reset restarts it.
    Modules::runItemMissions = 19;
    // Progress stood at 19 of 20; the reset clears it but rebuilds the target from the definition
    // still in use.
    Modules::ResetGame();
    EXPECT_EQ(Modules::runItemMissions, 0);
    EXPECT_EQ(Modules::totalItemMissions, 20);
}

TEST_F(GoalBoxTest, CancelDropsTheDefinitionAndTheSameOneReturnsAsAnOffer) {
    server.Reply(kMissionsPath, {200, kMission});
    Refresh(missionsRoot);
    ASSERT_EQ(Modules::dataMissionsUse, kMission);
    // In another language the Cancel caption is still recognised.
    Modules::indexLanguage = 1;
    // Rewrites the caption in the second language before the press, so the button has to recognise
    // Cancel by more than its first-language text.
    missions->UpdateLanguage();
    missions->ButtonApplyCancelClick();
    // Cancelling starts a new fetch, and the same definition comes back as an offer because the
    // first taking switched automatic taking off.
    AwaitFetch();
    EXPECT_EQ(Modules::dataMissionsUse, "");
    EXPECT_EQ(Saved("SaveDataMissions"), "");
    EXPECT_EQ(Modules::dataMissionsNew, kMission);
    EXPECT_EQ(Caption(missions), AllLanguages::menuApply[1]) << "offered again, waiting for Apply";
    missions->ButtonApplyCancelClick();
    EXPECT_EQ(Modules::dataMissionsUse, kMission) << "Apply takes the offer";
    EXPECT_EQ(Caption(missions), AllLanguages::menuCancel[1]);
}

TEST_F(GoalBoxTest, ApplyOnTheNoContentStateClosesTheBoxAndTakesNothing) {
    server.Reply(kMissionsPath, {200, "null"});
    rw::OpenAndStart(missionsRoot, "UpdateLanguage");
    Refresh(missionsRoot);
    // One second for the box to open. That it is active first is asserted, or the closed check
    // below could pass without the press doing anything.
    for (int i = 0; i < 60; ++i) engine.Tick(1.0 / 60);
    ASSERT_TRUE(missionsRoot->activeSelf());
    missions->ButtonApplyCancelClick();
    // Closing takes time too, so 1.5 s pass before the box is expected to be inactive.
    for (int i = 0; i < 90; ++i) engine.Tick(1.0 / 60);
    EXPECT_FALSE(missionsRoot->activeSelf()) << "closed";
    EXPECT_EQ(Modules::dataMissionsUse, "");
}

TEST_F(GoalBoxTest, TheDefinitionCompletedTodayIsRefusedAndOfferedAgainOnANewDay) {
    server.Reply(kChallengePath, {200, kChallenge});
    for (const bool newDay : {false, true}) {
        // The same box serves both rounds, so the fields are set anew. The reply equals the
        // completed definition: with newDay false it is refused, with true it goes straight into
        // use.
        Modules::dataChallengeUse = "";
        Modules::dataChallengeNew = "";
        Modules::dataChallengeOld = kChallenge;
        Modules::newChallenge = newDay;
        Refresh(challengeRoot);
        EXPECT_EQ(NoContentShown(challenge), !newDay) << newDay;
        EXPECT_EQ(Modules::dataChallengeUse, newDay ? kChallenge : "") << newDay;
    }
    EXPECT_EQ(challenge->textValueText->text, "SPEED");
}

TEST_F(GoalBoxTest, AChallengeResetSpellsTheWordAndDrawsItsReward) {
    struct Case {
        const char* definition;
        std::vector<std::string> letters;
        int low, high;  // the amount drawn lies in [low, high]
    };
    const std::vector<Case> cases = {
        {kChallenge, {"S", "P", "E", "E", "D"}, 100, 299},
        {"1;20261224;ROLL;3;200,200", {"R", "O", "L", "L"}, 200, 200},
        {"1;20261224;ÉTÉ;1;2,3", {"É", "T", "É"}, 2, 2},
    };
    for (const Case& c : cases) {
        Modules::dataChallengeUse = c.definition;
        // A leftover letter that the reset has to clear.
        Modules::listTextColect = {"X"};
        int least = 1 << 30, most = -1;
        // The reward is random, so 200 resets collect the smallest and largest draw. The upper end
        // is excluded: 100,300 gives at most 299 and 2,3 always 2, while equal ends give that
        // value.
        for (int run = 0; run < 200; ++run) {
            Modules::ResetChallenge();
            least = std::min(least, Modules::totalBonusChallenge);
            most = std::max(most, Modules::totalBonusChallenge);
        }
        // Letters are split by character, not by byte: "ÉTÉ" is five bytes in UTF-8 but must give
        // three letters. Repeated letters are kept, as in "ROLL".
        EXPECT_EQ(Modules::listTextRequire, c.letters) << c.definition;
        EXPECT_TRUE(Modules::listTextColect.empty()) << "collected letters restart with the run";
        EXPECT_GE(least, c.low) << c.definition;
        EXPECT_LE(most, c.high) << c.definition;
    }
}

TEST_F(GoalBoxTest, TheChallengeNoticeShowsOneLabelPerLetterCollectedOnesYellow) {
    GameObject* notice = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/panel_challenge.json"));
    Modules::panelChallenge = notice;
    Modules::listTextRequire = {"S", "P", "E", "E", "D"};
    Modules::listTextColect = {"S", "P"};
    // Repeated so that labels piling up would show: three refreshes must leave 5 labels, not 15.
    for (int refresh = 0; refresh < 3; ++refresh) {
        Modules::UpdateValueChallenge();
        engine.Tick(1.0 / 60);  // the previous copies go at the end of the frame
    }
    GameObject* content = Modules::GetChildGameObject(notice, "Content");
    const auto& labels = content->transform()->children();
    // Stops the test on a wrong count, because the loop uses the label index on the required
    // letters too.
    ASSERT_EQ(labels.size(), 5u);
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto* text = labels[i]->gameObject()->GetComponent<rw::Text>();
        EXPECT_EQ(text->text, Modules::listTextRequire[i]);
        // The first two letters are collected and so yellow; the remaining three keep the dark
        // colour.
        EXPECT_EQ(text->color, i < 2 ? glm::vec4(1.0f, 235 / 255.0f, 4 / 255.0f, 1.0f)
                                     : glm::vec4(0.0f, 40 / 255.0f, 70 / 255.0f, 1.0f))
            << i;
    }
}

}  // namespace
