// The terrain sequencer: laying, recycling, alternatives, replay, the bonus
// road, the speed schedule and the saved position.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world_fixtures.h"

using rw::Modules;
using rw::StatusGame;

namespace {

class SequencerTest : public rwtest::WorldTest {
protected:
    // Four plain pieces of length 10 in one normal scene of eight codes.
    void PlainTrack() {
        for (const char* c : {"A", "B", "C", "D"}) MakePieceTemplate(c);
        BuildPool({{"A", "B", "C", "D", "A", "B", "C", "D"}});
        MakeTrack({0});
    }
};

TEST_F(SequencerTest, PoolMakesOneInstancePerCodeEntryAndStepWithEmptyEntriesForUnknownCodes) {
    MakePieceTemplate("A");
    MakePieceTemplate("B");
    rw::GameObject* go = engine.CreateObject("PoolTerrains");
    auto* p = go->AddComponent<rw::CreatePoolTerrains>();
    for (rw::GameObject* t : templates) p->listTypeTerrain.emplace_back(t);
    p->listSceneTerrain = {rw::ListCodeTerrain({"A", "A", "Z"}), rw::ListCodeTerrain({"B"})};
    p->CallStart();
    EXPECT_EQ(p->totalObject, 4);
    Frames(2);
    EXPECT_EQ(p->runTime, 2);
    EXPECT_FLOAT_EQ(p->GetPercent(), 0.5f);
    Frames(5);
    EXPECT_FLOAT_EQ(p->GetPercent(), 1.0f);
    ASSERT_EQ(p->listUseTerrain.size(), 2u);
    const auto& first = p->listUseTerrain[0].listTerrain;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_TRUE(first[0] && first[1]);
    EXPECT_FALSE(first[0] == first[1]);  // a repeated code gets its own instance
    EXPECT_FALSE(first[2]);              // no template for "Z"
    EXPECT_FALSE(first[0]->activeSelf());
    EXPECT_EQ(first[0]->transform()->parent(), go->transform());
}

TEST_F(SequencerTest, ScenesWithoutCodesKeepTheirIndexAndAnEmptyPoolIsComplete) {
    MakePieceTemplate("A");
    rw::GameObject* go = engine.CreateObject("PoolTerrains");
    auto* p = go->AddComponent<rw::CreatePoolTerrains>();
    p->listTypeTerrain.emplace_back(templates[0]);
    p->listSceneTerrain = {rw::ListCodeTerrain(), rw::ListCodeTerrain({"A"}), rw::ListCodeTerrain()};
    p->CallStart();
    Frames(3);
    ASSERT_EQ(p->listUseTerrain.size(), 3u);
    EXPECT_TRUE(p->listUseTerrain[0].listTerrain.empty());
    EXPECT_EQ(p->listUseTerrain[1].listTerrain.size(), 1u);
    EXPECT_FLOAT_EQ(p->GetPercent(), 1.0f);
    p->listSceneTerrain.clear();
    p->CallStart();
    EXPECT_FLOAT_EQ(p->GetPercent(), 1.0f);
}

TEST_F(SequencerTest, WithOneNormalSceneANewSceneStaysOnItAndNoBonusSceneKeepsTheTrack) {
    PlainTrack();
    track->ResetTerrain();
    track->SetNewScene(-1);
    EXPECT_EQ(track->indexScenesNow, 0);
    EXPECT_EQ(track->listShowTerrain.size(), 4u);
    const auto codes = TrackCodes();
    track->SetBonusScene();  // none configured
    EXPECT_EQ(track->runFront, 1);
    EXPECT_EQ(TrackCodes(), codes);
}

TEST_F(SequencerTest, LayingAndRecyclingKeepTheTrackContiguous) {
    PlainTrack();
    track->ResetTerrain();
    EXPECT_EQ(TrackCodes(), (std::vector<std::string>{"A", "B", "C", "D"}));
    ExpectContiguous();
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 1.0f;
    track->numEditSpeed = 30.0f;  // 0.6 units per frame
    std::vector<std::string> firstCodes;
    for (int f = 0; f < 300; ++f) {
        const size_t before = track->listShowTerrain.size();
        Frames(1);
        EXPECT_EQ(track->listShowTerrain.size(), before);  // one out, one in
        ExpectContiguous();
        if (firstCodes.empty() || firstCodes.back() != TrackCodes().front()) firstCodes.push_back(TrackCodes().front());
    }
    // 180 units run over pieces of 10: the scene of eight wraps around.
    EXPECT_GE(firstCodes.size(), 17u);
    EXPECT_EQ(firstCodes[8], "A");
    const float first = track->listShowTerrain.front()->transform()->localPosition().z;
    EXPECT_GT(first, -0.5f * 10 - track->destanShowMore);
}

TEST_F(SequencerTest, AtMostOnePieceIsRecycledPerFrame) {
    PlainTrack();
    track->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 1.0f;
    track->numEditSpeed = 3000.0f;  // 60 units in one frame: several pieces fall behind
    const auto front = track->listShowTerrain.front();
    Frames(1);
    EXPECT_FALSE(track->listShowTerrain.front() == front);
    EXPECT_EQ(track->runCodeTerrain, 5);
}

TEST_F(SequencerTest, MovementFollowsSpeedFactorsAndFrameTime) {
    PlainTrack();
    track->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 1.2f;
    Modules::speedAddMoreUse = 0.5f;
    const float z0 = track->listShowTerrain.front()->transform()->localPosition().z;
    Frames(10, 0.02);
    const float z1 = track->listShowTerrain.front()->transform()->localPosition().z;
    EXPECT_NEAR(z0 - z1, 0.75f * 1.2f * 0.5f * 0.2f, 1e-5);
    // The score follows the distance and the multiplier.
    Modules::xPointPlayer = 2;
    const float s0 = Modules::scorePlayer;
    Frames(10, 0.02);
    EXPECT_NEAR(Modules::scorePlayer - s0, 2 * 0.75f * 1.2f * 0.5f * 0.2f, 1e-5);
    // Outside play the world stands still.
    Modules::statusGame = StatusGame::menu;
    const float z2 = track->listShowTerrain.front()->transform()->localPosition().z;
    Frames(5);
    EXPECT_FLOAT_EQ(track->listShowTerrain.front()->transform()->localPosition().z, z2);
}

TEST_F(SequencerTest, AShortSceneWrapsAndAPieceIsNeverLaidTwice) {
    MakePieceTemplate("A");
    MakePieceTemplate("B");
    BuildPool({{"A", "B"}});
    MakeTrack({0});
    track->ResetTerrain();
    EXPECT_EQ(TrackCodes(), (std::vector<std::string>{"A", "B"}));
    ExpectContiguous();
    EXPECT_EQ(track->runCodeTerrain, 2);
}

TEST_F(SequencerTest, AlternativeSearchSkipsTheWindowAndActivePieces) {
    // X (position 2) always asks for its alternative Y; Y stands at 0, 3 and 5.
    auto* x = MakePieceTemplate("X");
    x->listTerrainRan = {"Y"};
    x->percentRan = 100;
    MakePieceTemplate("Y");
    MakePieceTemplate("P");
    BuildPool({{"Y", "P", "X", "Y", "P", "Y"}});
    MakeTrack({0});
    const auto& scene = *pool->Scene(0);
    struct Case {
        std::vector<int> busy;  // pieces already on the track
        int expected;           // scene index laid for position 2
    };
    const Case cases[] = {
        {{}, 0},      // earlier positions are searched first
        {{0}, 5},     // 3 lies in the window 2..3 and is never taken
        {{0, 5}, 2},  // nothing free: the position's own piece
    };
    for (const Case& c : cases) {
        for (const auto& h : scene) h->SetActive(false);
        for (int b : c.busy) scene[b]->SetActive(true);
        track->listShowTerrain.clear();
        track->maxShowTerrainFront = 2;
        track->runCodeTerrain = 2;
        track->AddNewTerrain(false);
        ASSERT_EQ(track->listShowTerrain.size(), 1u);
        EXPECT_TRUE(track->listShowTerrain[0] == scene[c.expected]) << "busy " << c.busy.size();
        EXPECT_EQ(track->runCodeTerrain, 3);
    }
}

TEST_F(SequencerTest, SavedCodesAreReplayedAndConsumed) {
    auto* x = MakePieceTemplate("X");
    x->listTerrainRan = {"Y", "Z"};
    MakePieceTemplate("Y");
    MakePieceTemplate("Z");
    MakePieceTemplate("P");
    // Positions 0..3 are laid; the alternatives wait behind the window.
    BuildPool({{"X", "P", "X", "P", "P", "P", "Z", "Y"}});
    MakeTrack({0});
    Modules::listCodeTerrain = "Z;P;Y;P;Q";
    track->ResetTerrain();
    // X at 0 became Z, X at 2 became Y; P entries are not alternatives of P.
    EXPECT_EQ(TrackCodes(), (std::vector<std::string>{"Z", "P", "Y", "P"}));
    EXPECT_EQ(track->listCodeTerrain, "Q");  // codes beyond the laid pieces are left
    ExpectContiguous();
}

TEST_F(SequencerTest, BonusSceneIsLaidBackwardsThenTurnedAround) {
    for (const char* c : {"N", "B0", "B1", "B2", "B3", "B4", "B5", "B6"}) MakePieceTemplate(c);
    BuildPool({{"N", "N", "N", "N", "N", "N"}, {"B0", "B1", "B2", "B3", "B4", "B5", "B6"}});
    MakeTrack({0}, {1});
    track->ResetTerrain();
    Modules::speedGame = 1.1f;
    track->SetBonusScene();
    EXPECT_EQ(track->runFront, -1);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.0f);
    EXPECT_EQ(track->oldIndexScenesNow, 0);
    EXPECT_EQ(track->maxShowTerrainBack, 5);
    // From the last piece backwards, the first at depth 0 and each behind it.
    EXPECT_EQ(TrackCodes(), (std::vector<std::string>{"B6", "B5", "B4", "B3", "B2"}));
    EXPECT_FLOAT_EQ(track->listShowTerrain[0]->transform()->localPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(track->listShowTerrain[1]->transform()->localPosition().z, -10.0f);
    EXPECT_EQ(track->runCodeTerrain, 1);
    // Recycling lays on: B1, B0, then the turn.
    for (int i = 0; i < 2; ++i) {
        track->listShowTerrain.front()->SetActive(false);
        track->listShowTerrain.erase(track->listShowTerrain.begin());
        track->AddNewTerrain(false);
    }
    EXPECT_EQ(track->runCodeTerrain, -1);
    EXPECT_FALSE(Modules::startBonusRoad);
    const size_t count = track->listShowTerrain.size();
    track->AddNewTerrain(false);
    EXPECT_EQ(track->runFront, 1);
    EXPECT_TRUE(Modules::startBonusRoad);
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.1f);
    EXPECT_EQ(Modules::oldTypeMessage, 2);
    EXPECT_FALSE(track->IsInvoking("UpdateSpeedBack"));
    // The list now runs forwards, B0 first, and the next piece went on the end.
    EXPECT_EQ(TrackCodes().front(), "B0");
    EXPECT_EQ(track->listShowTerrain.size(), count + 1);
    EXPECT_EQ(track->runCodeTerrain, static_cast<int>(count) + 1);
    ExpectContiguous();
    // Past the scene's end on the bonus road no more pieces come.
    Modules::useBonus = true;
    track->runCodeTerrain = 7;
    const size_t before = track->listShowTerrain.size();
    track->AddNewTerrain(false);
    EXPECT_EQ(track->listShowTerrain.size(), before);
    // Off the bonus road, back to the interrupted normal scene.
    Modules::useBonus = false;
    track->SetNewScene(-1);
    EXPECT_EQ(track->indexScenesNow, 0);
    EXPECT_EQ(track->oldIndexScenesNow, -1);
    EXPECT_EQ(TrackCodes().size(), 4u);
}

TEST_F(SequencerTest, NewSceneNeverRepeatsTheCurrentOne) {
    MakePieceTemplate("A");
    BuildPool({{"A"}, {"A"}, {"A"}});
    MakeTrack({0, 1, 2});
    for (int i = 0; i < 20; ++i) {
        const int before = track->indexScenesNow;
        track->SetNewScene(-1);
        EXPECT_NE(track->indexScenesNow, before);
    }
}

TEST_F(SequencerTest, RunSpeedStepsPassTheMaximumByOneStepThenClamp) {
    PlainTrack();
    Modules::speedGame = 1.4995f;
    Modules::statusGame = StatusGame::menu;
    track->UpdateSpeedMap();  // not playing: only rescheduled
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.4995f);
    EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));
    track->CancelInvoke();
    Modules::statusGame = StatusGame::play;
    track->UpdateSpeedMap();
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.5005f);  // past the maximum by one step
    EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));
    track->CancelInvoke();
    track->UpdateSpeedMap();
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.5f);
    EXPECT_FALSE(track->IsInvoking("UpdateSpeedMap"));
}

TEST_F(SequencerTest, TheScheduleRaisesTheSpeedEveryThreeSecondsOfPlay) {
    PlainTrack();
    track->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    Frames(50 * 9 + 1);  // 9 s
    EXPECT_NEAR(Modules::speedGame, 0.78f + 3 * 0.001f, 1e-5);
}

TEST_F(SequencerTest, BonusSpeedTakesFourteenStepsFromZeroToTenAndAHalf) {
    PlainTrack();
    Modules::speedGame = 0;
    track->UpdateSpeedBack();
    int steps = 1;
    while (track->IsInvoking("UpdateSpeedBack")) {
        Frames(1, 0.25);
        ++steps;
        ASSERT_LT(steps, 30);
    }
    EXPECT_EQ(steps, 14);
    EXPECT_FLOAT_EQ(Modules::speedGame, 10.5f);
}

TEST_F(SequencerTest, SavedPositionIsZeroInABonusSceneAndTheFirstPieceInANormalOne) {
    for (const char* c : {"A", "B", "C", "D", "E", "F"}) MakePieceTemplate(c);
    BuildPool({{"A", "B", "C", "D", "E", "F"}, {"B"}});
    MakeTrack({0}, {1});
    Modules::indexRunTerrain = 2;
    track->ResetTerrain();  // lays C D E F
    track->listCodeTerrain = "junk";
    // The ground under the hero is handed in and saved as it is.
    glm::vec4 p = track->GetPointRunTerrain(1.5f);
    EXPECT_EQ(p, glm::vec4(0, 2, 0, 1.5f));
    EXPECT_EQ(track->listCodeTerrain, "C;D;E;F");
    // The first piece wraps: laid from 4, the track holds E F A B.
    Modules::indexRunTerrain = 4;
    track->ResetTerrain();
    p = track->GetPointRunTerrain(0.0f);
    EXPECT_EQ(p.y, 4.0f);
    // In the guided run the wrap is over the looped pieces.
    Modules::gameGuide = "YES";
    track->runCodeTerrain = 1;
    EXPECT_EQ(track->GetPointRunTerrain(0.0f).y, 1.0f);
    Modules::gameGuide = "NO";
    // A bonus scene saves nothing of the codes and returns zeros.
    track->SetBonusScene();
    track->listCodeTerrain = "kept";
    EXPECT_EQ(track->GetPointRunTerrain(1.5f), glm::vec4(0.0f));
    EXPECT_EQ(track->listCodeTerrain, "kept");
}

TEST_F(SequencerTest, SavedPositionFallsBackToAMenuPiece) {
    for (const char* c : {"M", "N"}) MakePieceTemplate(c)->supportMenu = std::string(c) == "M";
    BuildPool({{"M", "N", "N", "M", "N", "N"}});
    MakeTrack({0});
    struct Case {
        int run;     // first piece index laid
        float want;  // index saved
    };
    // Menu first piece, non-menu second near: that piece's index, with codes.
    // Non-menu first piece: the nearest earlier menu piece, without codes.
    const Case cases[] = {{3, 3}, {4, 3}, {1, 0}};
    for (const Case& c : cases) {
        Modules::indexRunTerrain = c.run;
        track->ResetTerrain();
        const glm::vec4 p = track->GetPointRunTerrain(0.0f);
        EXPECT_EQ(p.y, c.want) << c.run;
        EXPECT_EQ(p.z, 0.0f);
        EXPECT_EQ(track->listCodeTerrain.empty(), c.run != 3) << c.run;
    }
}

TEST_F(SequencerTest, GameOverPushesTheTrackBackThenStops) {
    PlainTrack();
    track->ResetTerrain();
    Modules::statusGame = StatusGame::over;
    const float z0 = track->listShowTerrain.front()->transform()->localPosition().z;
    int frames = 0;
    while (!Modules::runGameOverEffect && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 13);
    EXPECT_NEAR(track->listShowTerrain.front()->transform()->localPosition().z, z0 + 13 * 0.25f, 1e-4);
    Frames(5);
    EXPECT_NEAR(track->listShowTerrain.front()->transform()->localPosition().z, z0 + 13 * 0.25f, 1e-4);
}

TEST_F(SequencerTest, ScoreTextIsPaddedToSevenDigits) {
    PlainTrack();
    track->ResetTerrain();
    rw::GameObject* label = engine.CreateObject("Score");
    auto* text = label->AddComponent<rw::Text>();
    Modules::textScorePlay = label;
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 0;  // no distance: only the shown number is checked
    const std::pair<float, const char*> cases[] = {
        {5.0f, "0000005"}, {42.4f, "0000042"}, {2.5f, "0000002"}, {12345678.0f, "12345678"}};
    for (auto [score, want] : cases) {
        Modules::scorePlayer = score;
        Frames(1);
        EXPECT_EQ(text->text, want) << score;
    }
}

TEST_F(SequencerTest, GuidedRunLoopsOverTheFirstPiecesAndScoresNothing) {
    PlainTrack();
    Modules::gameGuide = "YES";
    track->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    track->numEditSpeed = 30.0f;
    Frames(200);
    EXPECT_FLOAT_EQ(Modules::scorePlayer, 0.0f);
    EXPECT_LE(track->runCodeTerrain, track->maxShowTerrainFront);
    for (const auto& code : TrackCodes()) EXPECT_NE(code, "");
    ExpectContiguous();
}

class ScoreToBeatTest : public SequencerTest {
protected:
    void SetUp() override {
        SequencerTest::SetUp();
        PlainTrack();
        track->ResetTerrain();
        panel = engine.CreateObject("HighScoreNow");
        avatar = Child(panel, "Avatar")->AddComponent<rw::Image>();
        label = Child(panel, "TextHighScore")->AddComponent<rw::Text>();
        Modules::panelHighScoreNow = panel;
        rw::GameObject* gap = engine.CreateObject("Gap");
        gapText = gap->AddComponent<rw::Text>();
        Modules::textHighScore = gap;
        rw::GameObject* badge = engine.CreateObject("Badge", true);
        Child(badge, "Avatar")->AddComponent<rw::Image>();
        Child(badge, "TextHighScore")->AddComponent<rw::Text>();
        track->effectAvatar = badge;
        badges = engine.CreateObject("Badges");
        track->containEffectAvatar = badges;
        Modules::statusGame = StatusGame::play;
        Modules::speedGame = 0;  // the score is set by hand
        Modules::totalScoreNow = 1e9f;
        Frames(15);              // past the badge's first 0.2 s
    }
    rw::GameObject* panel = nullptr;
    rw::Image* avatar = nullptr;
    rw::Text* label = nullptr;
    rw::Text* gapText = nullptr;
    rw::GameObject* badges = nullptr;
};

TEST_F(ScoreToBeatTest, ShowsTheGapThenHandsOverToTheNextOpponent) {
    Modules::fbHighScore = {900, 300};
    Modules::fbNameEnemy = {"zoe", "max"};
    Modules::fbAvatarEnemy = {"Null", "Null"};
    Modules::totalScoreNow = 300;
    label->text = "MAX";
    Modules::scorePlayer = 120.4f;
    Frames(1);
    EXPECT_EQ(gapText->text, "180");
    EXPECT_EQ(badges->transform()->childCount(), 0u);
    Modules::scorePlayer = 300;
    Frames(1);
    ASSERT_EQ(badges->transform()->childCount(), 1u);
    EXPECT_EQ(badges->transform()->GetChild(0)->Find("TextHighScore")->gameObject()->GetComponent<rw::Text>()->text,
              "MAX");
    EXPECT_EQ(label->text, "ZOE");
    EXPECT_FLOAT_EQ(Modules::totalScoreNow, 900);
    EXPECT_EQ(Modules::fbHighScore, std::vector<float>{900});
    EXPECT_EQ(Modules::fbNameEnemy, std::vector<std::string>{"zoe"});
    EXPECT_TRUE(panel->activeSelf());
    // The badge lives one second.
    Frames(51);
    EXPECT_EQ(badges->transform()->childCount(), 0u);
    // The last opponent passed: the panel goes.
    Modules::scorePlayer = 901;
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Modules::fbHighScore.empty());
}

TEST_F(ScoreToBeatTest, BadgesCloserThanAFifthOfASecondAreOne) {
    track->CreateEffectAvatar(nullptr, "A");
    track->CreateEffectAvatar(nullptr, "B");
    EXPECT_EQ(badges->transform()->childCount(), 1u);
    Frames(9);  // 0.18 s
    track->CreateEffectAvatar(nullptr, "C");
    EXPECT_EQ(badges->transform()->childCount(), 1u);
    Frames(2);
    track->CreateEffectAvatar(nullptr, "D");
    EXPECT_EQ(badges->transform()->childCount(), 2u);
}

}  // namespace
