// Terrain pieces and barriers: collecting and resetting contents, the
// barrier's decision, moving barriers, the horn and the collapsing road.
#include <gtest/gtest.h>

#include "engine/physics/collision.h"
#include "engine/core/layers.h"
#include "game/world/bonus_road_down.h"
#include "world_fixtures.h"

using rw::Modules;
using rw::StatusGame;

namespace {

// The tests work at two levels. Some fill a piece, call GetStart to collect its contents and then
// Restart to reset them all. Others skip the collecting and call CallStart on a single barrier, so
// only that barrier's own decision is under test.
class PieceTest : public rwtest::WorldTest {
protected:
    // A live piece (not from a pool) with its contents collected.
    rw::TerrainInformation* LivePiece() {
        rw::GameObject* root = engine.CreateObject("Piece");
        auto* info = root->AddComponent<rw::TerrainInformation>();
        info->coinDisplays = Child(root, "CoinDisplays");
        info->coinInsteads = Child(root, "CoinInsteads");
        info->containDisplays = Child(root, "Displays");
        info->containInsteads = Child(root, "Insteads");
        return info;
    }
};

// The expected order is the rule: the displays container first, then the coins, then
// listObjectChilds. An entry there without a component of its own gives its children (Extra gives
// ExtraA), while one that has a component is taken itself (Single).
TEST_F(PieceTest, CollectsDisplaysAndInsteadsInOrderWithTheirPositions) {
    auto* piece = LivePiece();
    AddBarrier(piece, "Wall", 3);
    Child(piece->containInsteads.get(), "Spare", glm::vec3(1, 0, 0));
    AddCoins(piece, 5, 2);
    rw::GameObject* extra = Child(piece->gameObject(), "Extra");
    Child(extra, "ExtraA", glm::vec3(0, 0, 9))->AddComponent<rw::ItemInformation>();
    rw::GameObject* single = Child(piece->gameObject(), "Single", glm::vec3(0, 0, 7));
    single->AddComponent<rw::BarrierController>();
    piece->listObjectChilds = {extra, single};
    piece->GetStart();
    std::vector<std::string> names;
    for (const auto& h : piece->listDisplays) names.push_back(h->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Coin0", "Coin1", "ExtraA", "Single"}));
    ASSERT_EQ(piece->listInsteads.size(), 1u);
    // The positions run parallel to the collected objects, so index 1 is Coin0, which stands at
    // height 1 and depth 5. An order that differed between the two lists would put objects back in
    // the wrong places.
    EXPECT_EQ(piece->listOriginPointDisplays[1], glm::vec3(0, 1, 5));
    EXPECT_EQ(piece->listOriginPointInsteads[0], glm::vec3(1, 0, 0));
}

TEST_F(PieceTest, SpreadOutResetOfTwentyFiveInsteadsAndFortyDisplaysTakesSevenFrames) {
    auto* piece = LivePiece();
    for (int i = 0; i < 25; ++i) Child(piece->containInsteads.get(), "I" + std::to_string(i));
    AddCoins(piece, 40, 40);
    piece->GetStart();
    // Moved and shown as if by the last run.
    for (const auto& h : piece->listInsteads) h->transform()->SetLocalPosition(glm::vec3(0, 9, 0));
    Modules::statusGame = StatusGame::play;
    // With true the reset only begins here. The frames that follow do the work, and startReset
    // stays set until the last object is done.
    piece->Restart(true);
    int frames = 0;
    // The limit of 20 turns a reset that never finishes into a failed count instead of an endless
    // loop.
    while (piece->startReset && frames < 20) {
        Frames(1);
        ++frames;
    }
    // 65 objects in 7 frames means several are handled in each frame. A change to how many are
    // taken per frame changes this number.
    EXPECT_EQ(frames, 7);
    for (const auto& h : piece->listInsteads) {
        EXPECT_FALSE(h->activeSelf());
        // The insteads were lifted to height 9 after GetStart had noted their positions, so being
        // back at zero shows that the noted position was restored.
        EXPECT_EQ(h->transform()->localPosition(), glm::vec3(0.0f));
    }
    for (const auto& h : piece->listDisplays) EXPECT_TRUE(h->GetComponent<rw::ItemInformation>()->startNow);
}

TEST_F(PieceTest, ImmediateResetStartsEveryDisplayAndHidesTheTwoSideSceneryOnLowEffects) {
    auto* piece = LivePiece();
    auto* wall = AddBarrier(piece, "Wall", 50);
    piece->objectTwoSide = Child(piece->gameObject(), "Houses");
    piece->GetStart();
    Modules::statusGame = StatusGame::play;
    Modules::reducedEffect = 2;
    // With false the whole reset is finished when the call returns, so no frames are run before
    // the checks.
    piece->Restart(false);
    EXPECT_TRUE(wall->startNow);
    EXPECT_FALSE(piece->objectTwoSide->activeSelf());
    Modules::reducedEffect = 1;
    piece->Restart(false);
    EXPECT_TRUE(piece->objectTwoSide->activeSelf());
}

TEST_F(PieceTest, BarrierDecisionFollowsStateAndTakeOffRange) {
    auto* piece = LivePiece();
    auto* b = AddBarrier(piece, "Barrier", 0, 4.0f);
    struct Case {
        StatusGame state;
        bool useBonus;
        float depth;  // of the centre; the near edge is 2 closer
        bool shown;
    };
    const Case cases[] = {
        {StatusGame::play, false, 5, true},
        {StatusGame::menu, false, 32.5f, true},
        {StatusGame::menu, false, 31.5f, false},  // near edge 29.5 within 30
        {StatusGame::start, false, 20, false},
        {StatusGame::flyScene, false, 40, true},
        {StatusGame::bonusEffect, true, 5, true},
        {StatusGame::bonusEffect, false, 5, false},
        {StatusGame::over, false, 80, false},
        {StatusGame::stop, false, 80, false},
    };
    for (const Case& c : cases) {
        // An earlier row may have hidden or started the barrier. Both are put back so that each
        // result comes from its own row.
        b->gameObject()->SetActive(true);
        b->startNow = false;
        b->transform()->SetLocalPosition(glm::vec3(0, 0, c.depth));
        Modules::statusGame = c.state;
        Modules::useBonus = c.useBonus;
        b->CallStart();
        EXPECT_EQ(b->gameObject()->activeSelf(), c.shown) << static_cast<int>(c.state) << " " << c.depth;
        EXPECT_EQ(b->startNow, c.shown);
    }
}

TEST_F(PieceTest, BarrierGivesWayToItsAlternative) {
    auto* piece = LivePiece();
    Modules::statusGame = StatusGame::play;
    auto* b = AddBarrier(piece, "Train", 60);
    // A zero chance rules out the barrier itself, although play would accept it at this depth.
    // Each CallStart on it below must therefore take the path to the alternative.
    b->percentShow = 0;
    // No alternative: it just disappears.
    b->CallStart();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // A group of coins without a component of its own: each coin starts.
    rw::GameObject* group = Child(piece->containInsteads.get(), "Coins");
    // Group and coin both start switched off, so finding them active later proves that CallStart
    // switched on the parent as well as the child.
    group->SetActive(false);
    rw::GameObject* coin = Child(group, "Coin", glm::vec3(0, 0, 60));
    auto* item = coin->AddComponent<rw::ItemInformation>();
    coin->SetActive(false);
    b->objectOther = group;
    // The previous call hid the barrier, so it is shown again to make the next check for hiding
    // mean something.
    b->gameObject()->SetActive(true);
    b->CallStart();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_TRUE(group->activeSelf());
    EXPECT_TRUE(coin->activeSelf());
    EXPECT_TRUE(item->startNow);
    // An alternative barrier makes its own decision.
    auto* other = AddBarrier(piece, "Other", 60);
    other->gameObject()->SetActive(false);
    b->objectOther = other->gameObject();
    b->gameObject()->SetActive(true);
    b->CallStart();
    EXPECT_TRUE(other->startNow);
    EXPECT_TRUE(other->gameObject()->activeSelf());
}

// Both barriers stand at depth 50 in the same state and differ only in length, 3 against 20, so
// length alone decides which one stays away.
TEST_F(PieceTest, ShortBarriersStayAwayDuringJetpackAndHoverbike) {
    auto* piece = LivePiece();
    Modules::statusGame = StatusGame::play;
    auto* small = AddBarrier(piece, "Small", 50, 3.0f);
    auto* train = AddBarrier(piece, "Train", 50, 20.0f);
    Modules::useCable = true;
    small->CallStart();
    train->CallStart();
    EXPECT_FALSE(small->gameObject()->activeSelf());
    EXPECT_TRUE(train->startNow);
}

TEST_F(PieceTest, GuidedRunHidesBarriersAndPickUps) {
    auto* piece = LivePiece();
    auto* b = AddBarrier(piece, "Barrier", 60);
    AddCoins(piece, 60, 3);
    piece->GetStart();
    Modules::gameGuide = "YES";
    Modules::statusGame = StatusGame::play;
    piece->Restart(false);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // Index 0 is the barrier, checked just above, because displays are collected before coins. The
    // loop covers the three coins.
    for (size_t i = 1; i < piece->listDisplays.size(); ++i) EXPECT_FALSE(piece->listDisplays[i]->activeSelf());
}

// The move per frame is speedMove times speedGame, here -1 * 2, so the barrier goes from 102 to
// 100 to 98. With its near edge at 150 it must wait, and at 100 it must run.
TEST_F(PieceTest, MovingBarrierStartsWithinRunRangeAndHidesFarBehind) {
    auto* piece = LivePiece();
    auto* b = AddBarrier(piece, "Oncoming", 152, 4.0f);  // near edge 150
    b->speedMove = -1.0f;
    b->distancePlay = -1000;  // no horn in this test
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = 2.0f;
    b->CallStart();
    Frames(3);
    EXPECT_FLOAT_EQ(b->transform()->position().z, 152.0f);
    b->transform()->SetLocalPosition(glm::vec3(0, 0, 102));  // near edge 100
    Frames(1);
    EXPECT_FLOAT_EQ(b->transform()->position().z, 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(b->transform()->position().z, 98.0f);
    // Hidden once its near edge is behind by its length and the hide range.
    b->transform()->SetLocalPosition(glm::vec3(0, 0, -11.9f));  // near edge -13.9 > -14
    // The hide test looks at the depth before this frame's move. Moving by -2 first would bring
    // the near edge to -15.9, past the limit of -14, and hide the barrier too early.
    Frames(1);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    b->transform()->SetLocalPosition(glm::vec3(0, 0, -12.1f));
    Frames(1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

// The lane limits are exclusive: 4.9 across and 6.9 up still count, 5.0 and 7.0 do not. Every row
// reuses the same barrier, so the test also relies on CallStart clearing statusPlay and the
// lights.
TEST_F(PieceTest, HornMomentIsTestedOncePerPlacementAndNeedsTheHeroInLane) {
    auto* piece = LivePiece();
    auto* b = AddBarrier(piece, "Train", 75, 10.0f);
    rw::GameObject* lights = Child(b->gameObject(), "Lights");
    b->listLights = lights;
    rw::GameObject* hero = engine.CreateObject("Hero");
    Modules::mainCharacter = hero;
    Modules::statusGame = StatusGame::play;
    struct Case {
        glm::vec3 hero;
        bool lightsOn;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},
        {{4.9f, 6.9f, 0}, true},
        {{5.0f, 0, 0}, false},
        {{0, 7.0f, 0}, false},
    };
    for (const Case& c : cases) {
        hero->transform()->SetPosition(c.hero);
        b->transform()->SetLocalPosition(glm::vec3(0, 0, 75));
        b->CallStart();
        EXPECT_FALSE(lights->activeSelf());
        Frames(1);  // beyond distancePlay: not yet tested
        EXPECT_FALSE(b->statusPlay);
        b->transform()->SetLocalPosition(glm::vec3(0, 0, 69));
        Frames(1);
        // The moment counts as tested even when the hero is out of the lane and the lights stay
        // off.
        EXPECT_TRUE(b->statusPlay);
        EXPECT_EQ(lights->activeSelf(), c.lightsOn) << c.hero.x << " " << c.hero.y;
        // Once per placement: switching the lights off again sticks.
        lights->SetActive(false);
        // The hero returns to a spot that would pass, so a second test of the same placement would
        // switch the lights on and be caught.
        hero->transform()->SetPosition(glm::vec3(0.0f));
        Frames(1);
        EXPECT_FALSE(lights->activeSelf());
    }
}

// The component sits on the child collider but moves parentTran, so heights are read from the
// section. One touch leads through four phases: startRunStart for the dip, startRunEnd for the
// rebound, a pending StartTrap call for the wait, and GetStatusTrap for the fall.
class BonusRoadTest : public rwtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        section = engine.CreateObject("Section");
        road = Child(section, "Collider")->AddComponent<rw::BonusRoadDown>();
        road->parentTran = section;
        hero = engine.CreateObject("Hero");
        hero->SetLayer(rw::Layers::NameToLayer("KVR-Hero"));
    }
    // The collision is handed straight to the component, so no physics contact is needed and only
    // the other object is filled in.
    void Touch(rw::GameObject* other) {
        rw::Collision c;
        c.gameObject = other;
        road->OnCollisionEnter(c);
    }
    float Height() const { return section->transform()->position().y; }
    rw::GameObject* section = nullptr;
    rw::GameObject* hero = nullptr;
    rw::BonusRoadDown* road = nullptr;
};

TEST_F(BonusRoadTest, DipsReboundsWaitsAndFalls) {
    Touch(hero);
    ASSERT_TRUE(road->startRunStart);
    float lowest = 0;
    while (road->startRunStart) {
        Frames(1);
        // The height is sampled after each frame of the dip, including the one that ends it, so
        // the deepest point is not missed.
        lowest = std::min(lowest, Height());
    }
    EXPECT_NEAR(lowest, -3.2f, 1e-3);
    while (road->startRunEnd) Frames(1);
    EXPECT_NEAR(Height(), 0.0f, 1e-3);
    EXPECT_TRUE(road->IsInvoking("StartTrap"));
    EXPECT_FALSE(road->GetStatusTrap());
    int waited = 0;
    while (!road->GetStatusTrap()) {
        Frames(1);
        ++waited;
    }
    EXPECT_GE(waited, 5);   // 0.1 s
    // At 0.02 s a frame, 0.5 s is 25 frames, and one more is allowed for the frame in which the
    // call fires.
    EXPECT_LE(waited, 26);  // 0.5 s
    int falling = 0;
    while (road->GetStatusTrap()) {
        Frames(1);
        ++falling;
    }
    EXPECT_NEAR(Height(), -140.0f, 1e-2);
    // The tolerance is just over one frame, so a fall of 99 to 101 frames passes.
    EXPECT_NEAR(falling * 0.02, 2.0, 0.021);
}

TEST_F(BonusRoadTest, OnlyTheHeroTriggersItAndEnablingRearmsIt) {
    rw::GameObject* other = engine.CreateObject("Coin");
    Touch(other);
    Frames(20);
    EXPECT_FALSE(road->statusRun);
    EXPECT_FLOAT_EQ(Height(), 0.0f);
    // A chance of 0 refuses even the hero, and 100 accepts every touch, which keeps the test free
    // of luck. The refused touch must leave statusRun clear, or the next one could not be told
    // apart.
    road->percentPlay = 0;
    Touch(hero);
    EXPECT_FALSE(road->statusRun);
    road->percentPlay = 100;
    Touch(hero);
    EXPECT_TRUE(road->statusRun);
    Frames(3);
    // Switching the object off and on in the middle of a run must clear the run flags, so that a
    // section used again can react to a new touch.
    road->gameObject()->SetActive(false);
    road->gameObject()->SetActive(true);
    EXPECT_FALSE(road->statusRun);
    EXPECT_FALSE(road->startRunStart);
}

}  // namespace
