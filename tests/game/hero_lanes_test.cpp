// Lane changes, the one-deep queue of the next swipe, the outer lanes and the
// edge of the play area.
#include <gtest/gtest.h>

#include "tests/game/hero_fixtures.h"

namespace {

using rw::Modules;
using rw::StatusGame;
using rwtest::HeroScene;

// Drives lane commands on a hero and compares the lane numbers, the position and the shared state
// in Modules. Lane n lies at x = 5n, so the middle is 0 and the outer left lane, -2, is at -10. A
// command sets numberLaneNew at once, while numberLaneOld follows only when the hero arrives, so
// tests read the first right after a swipe and the second after RunUntil. This predicate is what
// RunUntil polls to stop at the end of a change.
bool LaneChangeDone(const HeroScene& s) { return s.ctl->doneMoveLeftRight; }

TEST(HeroLanes, LaneChangeReachesTheNextLaneAndSnaps) {
    HeroScene s;
    s.ctl->MoveRight(true);
    EXPECT_TRUE(s.ctl->mesStartMove);
    EXPECT_EQ(s.ctl->numberLaneNew, 1);
    EXPECT_EQ(s.ctl->sightCheckMove, 1);
    const double t = s.RunUntil([&] { return LaneChangeDone(s); });
    // 5 units in about 0.2 s, an average of 25 units per second.
    EXPECT_NEAR(t, 0.2, 0.03);
    EXPECT_FLOAT_EQ(s.pos().x, 5.0f);
    EXPECT_EQ(s.ctl->numberLaneOld, 1);
    EXPECT_FLOAT_EQ(s.ctl->oldPointBefore.x, 5.0f);
}

TEST(HeroLanes, SwipeDuringALaneChangeRunsWhenItEnds) {
    HeroScene s;
    s.ctl->MoveRight(true);
    s.Step();
    s.ctl->MoveLeft(true);
    // The slot holds 0 for nothing, 1 for a queued left and 2 for a queued right.
    EXPECT_EQ(s.ctl->addMoreMove, 1);
    EXPECT_EQ(s.ctl->numberLaneNew, 1) << "the running change goes on";
    // Waits on numberLaneOld instead of LaneChangeDone, because the queued change starts as this
    // one ends and the done flag may already be cleared again.
    s.RunUntil([&] { return s.ctl->numberLaneOld == 1; });
    // The queued left starts at once from lane +1.
    EXPECT_TRUE(s.ctl->mesStartMove);
    EXPECT_EQ(s.ctl->numberLaneNew, 0);
    EXPECT_EQ(s.ctl->addMoreMove, 0);
}

TEST(HeroLanes, TwoSwipesDuringOneChangeLeaveOnlyTheLast) {
    HeroScene t;
    t.ctl->MoveLeft(true);
    t.ctl->MoveRight(true);
    // Overwrites the queued right: the slot goes 2, 1, 2 over these three swipes while the first
    // left keeps running.
    t.ctl->MoveLeft(true);
    EXPECT_EQ(t.ctl->addMoreMove, 1);
    t.ctl->MoveRight(true);
    EXPECT_EQ(t.ctl->addMoreMove, 2);
    t.RunUntil([&] { return t.ctl->numberLaneOld == -1; });
    // -1 + 1 = 0; a stale left in the slot would have given -2.
    EXPECT_EQ(t.ctl->numberLaneNew, 0) << "only the last swipe, right, is carried out";
    t.RunUntil([&] { return LaneChangeDone(t); });
    EXPECT_EQ(t.ctl->numberLaneOld, 0);
    EXPECT_EQ(t.ctl->addMoreMove, 0);
}

TEST(HeroLanes, BusyCommandWithoutQueueingIsDropped) {
    HeroScene s;
    s.ctl->MoveRight(true);
    // With false, a command that meets a running change is not kept for later.
    s.ctl->MoveLeft(false);
    EXPECT_EQ(s.ctl->addMoreMove, 0);
}

struct EdgeCase {
    const char* name;
    // A lambda without captures converts to this plain function pointer, so a mode can be switched
    // on only through the statics of Modules.
    void (*setup)();
    bool moves;
};

class HeroEdgeLane : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(HeroEdgeLane, LeftSwipeFromTheLeftLane) {
    HeroScene s;
    s.ctl->MoveLeft(true);
    s.RunUntil([&] { return LaneChangeDone(s); });
    ASSERT_EQ(s.ctl->numberLaneOld, -1);
    // Runs only after the hero stands in lane -1, so the mode cannot affect the first swipe.
    GetParam().setup();
    s.ctl->MoveLeft(true);
    EXPECT_EQ(s.ctl->mesStartMove, GetParam().moves);
    // A refused swipe must leave the target at -1, not just skip the move.
    EXPECT_EQ(s.ctl->numberLaneNew, GetParam().moves ? -2 : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroEdgeLane,
    ::testing::Values(EdgeCase{"OnFoot", [] {}, true},
                      EdgeCase{"Jetpack", [] { Modules::useRocket = true; }, false},
                      EdgeCase{"Trampoline", [] { Modules::useJumper = true; }, false},
                      EdgeCase{"Hoverbike", [] { Modules::useCable = true; }, false},
                      EdgeCase{"BonusRoad", [] { Modules::useBonus = true; }, false},
                      EdgeCase{"Guide", [] { Modules::gameGuide = "YES"; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroLanes, OuterLaneEndsAtTheEdgeAndBeyondIsGameOver) {
    HeroScene s;
    s.ctl->MoveLeft(true);
    s.RunUntil([&] { return LaneChangeDone(s); });
    s.ctl->MoveLeft(true);
    s.RunUntil([&] { return LaneChangeDone(s); });
    EXPECT_FLOAT_EQ(s.pos().x, -10.0f);
    // Gives the edge test frames to run while the hero rests exactly on the limit.
    s.Step(3);
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "x = -10 exactly is inside";
    s.ctl->MoveLeft(true);
    // This swipe heads past the outer lane; the run ends once x drops below -10, not when the
    // swipe is given.
    s.RunUntil([&] { return Modules::statusGame != StatusGame::play; }, 1.0);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_LT(s.pos().x, -10.0f);
}

struct BoundsCase {
    glm::vec3 position;
    bool over;
};

class HeroBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(HeroBounds, PlayAreaLimits) {
    HeroScene s(false);
    // Gravity is off on the body and in the controller, and the body is kinematic, so the step
    // cannot shift the hero: at y = -49.9 a short fall would already cross the floor.
    s.rb->SetUseGravity(false);
    s.ctl->gravityWorld = glm::vec3(0.0f);
    s.ctl->ReStart();
    s.rb->SetIsKinematic(true);
    // Set beforehand so that game over can be seen to clear it.
    Modules::startViewOnline = true;
    s.Place(GetParam().position);
    s.Step();
    EXPECT_EQ(Modules::statusGame == StatusGame::over, GetParam().over);
    EXPECT_EQ(Modules::startViewOnline, !GetParam().over);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroBounds,
                         ::testing::Values(BoundsCase{{10.0f, 0, 0}, false}, BoundsCase{{-10.0f, 0, 0}, false},
                                           BoundsCase{{10.01f, 0, 0}, true}, BoundsCase{{-10.01f, 0, 0}, true},
                                           BoundsCase{{0, -49.9f, 0}, false}, BoundsCase{{0, -50.1f, 0}, true}));

TEST(HeroLanes, CommandsOutsidePlayDoNothing) {
    HeroScene s;
    for (StatusGame g : {StatusGame::menu, StatusGame::start, StatusGame::over, StatusGame::bonusEffect}) {
        Modules::statusGame = g;
        s.ctl->MoveLeft(true);
        s.ctl->MoveUp(true);
        s.ctl->MoveDown(true);
        EXPECT_FALSE(s.ctl->mesStartMove);
        EXPECT_FALSE(s.ctl->mesStartJump);
        EXPECT_FALSE(s.ctl->isDown);
        // Stays 0 although queueing was requested: outside play a swipe is not even remembered.
        EXPECT_EQ(s.ctl->addMoreMove, 0);
    }
}

struct ItemLaneCase {
    float x;
    int lane;
};

class HeroItemLane : public ::testing::TestWithParam<ItemLaneCase> {};

// The lane comes from x itself, not from x / 5: -1.5 rounds to -2 and gives lane -1, though -1.5 /
// 5 would round to 0, while -1.4 rounds to -1 and still gives the middle. No frame is run, so
// position and both lane numbers must change within the call.
TEST_P(HeroItemLane, ItemPositionPicksTheLane) {
    HeroScene s;
    s.ctl->SetLaneFollowItem(GetParam().x);
    EXPECT_EQ(s.ctl->numberLaneOld, GetParam().lane);
    EXPECT_EQ(s.ctl->numberLaneNew, GetParam().lane);
    EXPECT_FLOAT_EQ(s.pos().x, GetParam().lane * 5.0f);
    EXPECT_FLOAT_EQ(s.ctl->oldPointBefore.x, GetParam().lane * 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroItemLane,
                         // Halves round to the even neighbour: -1.5 is -2, 0.5 is 0.
                         ::testing::Values(ItemLaneCase{-5.0f, -1}, ItemLaneCase{-1.5f, -1},
                                           ItemLaneCase{-1.4f, 0}, ItemLaneCase{0.5f, 0},
                                           ItemLaneCase{1.5f, 1}, ItemLaneCase{5.0f, 1}));

}  // namespace
