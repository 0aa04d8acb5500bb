// Stumbles: the pursuer closes in, the track stands still until the next
// completed move, a second stumble in time, or standing at the hurdle until
// the pursuer's time runs out, is the catch (or costs the board), and neither
// the guide nor a flight lets a contact do anything.
#include <gtest/gtest.h>

#include "tests/game/hero_collision_fixtures.h"

namespace {

using rw::BarrierInformation;
using rw::Modules;
using rw::StatusGame;
using rw::StatusHero;
using rw::TypeAniRun;
using rwtest::CollisionScene;
using rwtest::StumbleScene;


// Tells a standing track (speedAddMoreUse 0) from a moving one (1) at three moments: after a
// second of waiting, when a lane change has begun, and when it has completed. Setting the speed
// back at the start of a move would fail the middle check.
TEST(HeroStumble, TheTrackStandsStillUntilTheNextCompletedMove) {
    StumbleScene s;
    s.Stumble();
    EXPECT_EQ(s.ctl->typeCollider, rw::TypeCollider::slower);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::speedAddMoreUse, 0.0f);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    s.Seconds(1.0);
    EXPECT_EQ(Modules::speedAddMoreUse, 0.0f) << "standing still is no completed move";
    s.ctl->MoveLeft(false);
    EXPECT_EQ(Modules::speedAddMoreUse, 0.0f) << "a started lane change is not enough";
    // RunUntil gives up after 2 s without failing the test, so the next line is what catches a
    // lane change that hangs.
    s.RunUntil([&] { return s.ctl->doneMoveLeftRight; }, 2.0);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
}

// With t for the length of the lane change, the two checks fall at t + 1.5 s and t + 2.1 s after
// the stumble. They bracket the 2 s limit only if t stays below half a second, so a slower lane
// change would need other waits here.
TEST(HeroStumble, ThePursuerFallsBackAfterItsTimeFromTheStumble) {
    StumbleScene s;
    Modules::timeFarEnemy = 2;
    // The restart's own call (after 5 s) is still pending at the stumble.
    s.Seconds(4.0);
    // The restart's call is due 1 s from here. If the stumble left it pending, the pursuer would
    // fall back too early and the check that it is still near would fail.
    s.Stumble();
    s.ctl->MoveLeft(false);
    s.RunUntil([&] { return s.ctl->doneMoveLeftRight; }, 1.0);
    ASSERT_EQ(Modules::speedAddMoreUse, 1.0f);
    s.Seconds(1.5);
    EXPECT_EQ(Modules::distanceEnemy, 1) << "the pursuer stays near for its whole time";
    s.Seconds(0.6);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    // The distance is 2 again, so this counts as a first stumble and goes to 1; had the pursuer
    // still been near, it would be the catch.
    s.Stumble();
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the first stumble was forgiven";
    EXPECT_EQ(Modules::distanceEnemy, 1);
}

// Left standing at the hurdle, the hero is reached when the pursuer's time
// near runs out: on foot that is the catch, on a board the board is lost and
// the way cleared; either way the track does not stand still for ever.
TEST(HeroStumble, AHeroLeftStandingAtTheHurdleIsReachedOnFoot) {
    StumbleScene s;
    Modules::timeFarEnemy = 2;
    s.Stumble();
    // 1.9 s is 114 frames and the next wait adds 12, so the checks stand at frames 114 and 126,
    // either side of the 2 s limit at frame 120.
    s.Seconds(1.9);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    s.Seconds(0.2);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::fallC);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::dieCatch);
    EXPECT_EQ(Modules::distanceEnemy, 0);
    EXPECT_TRUE(s.ctl->IsInvoking("ShowBoxSaveMe"));
}

// Running out of time also clears the hurdle, unlike a second stumble on a board, which leaves it
// standing.
TEST(HeroStumble, AHeroLeftStandingAtTheHurdleOnABoardLosesItAndRunsOn) {
    StumbleScene s;
    Modules::timeFarEnemy = 2;
    Modules::totalSkis = 2;
    s.ctl->UseSkis();
    s.Stumble();
    s.Seconds(2.1);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f) << "the track moves on";
    EXPECT_FALSE(s.hurdle->parentBarrier->activeSelf()) << "the board cleared the hurdle";
}

// The lane change starts at 1.95 s and the state is read at 2.05 s, so the 2 s limit passes in
// mid-move. The pursuer then drops back to 2 instead of catching the hero, but the track waits for
// the move to complete.
TEST(HeroStumble, AMoveUnderWayWhenThePursuersTimeRunsOutIsNoStanding) {
    StumbleScene s;
    Modules::timeFarEnemy = 2;
    s.Stumble();
    s.Seconds(1.95);
    s.ctl->MoveLeft(false);
    s.Seconds(0.1);
    // If the move ended within these six frames, the checks below would no longer cover the case
    // of a move under way.
    ASSERT_FALSE(s.ctl->doneMoveLeftRight) << "the lane change is still under way";
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    s.RunUntil([&] { return s.ctl->doneMoveLeftRight; }, 1.0);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
}

TEST(HeroStumble, TwoStumblesInTimeOnFootAreTheCatch) {
    StumbleScene s;
    s.Stumble();
    s.Seconds(1.0);
    s.Stumble();
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::fallC);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::dieCatch);
    EXPECT_EQ(Modules::distanceEnemy, 0);
    EXPECT_TRUE(s.ctl->IsInvoking("ShowBoxSaveMe"));
    // The catch has to drop this call yet keep ShowBoxSaveMe pending, so a blanket cancel placed
    // after the box is scheduled would break it.
    EXPECT_FALSE(s.ctl->IsInvoking("UpdateFarEnemy"));
}

TEST(HeroStumble, TwoStumblesInTimeOnABoardCostTheBoard) {
    StumbleScene s;
    Modules::totalSkis = 2;
    s.ctl->UseSkis();
    s.Stumble();
    s.Seconds(1.0);
    s.Stumble();
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(s.ctl->typeAniRun, TypeAniRun::runNormal);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::run);
    EXPECT_TRUE(s.hurdle->parentBarrier->activeSelf()) << "a stumble clears nothing";
}

TEST(HeroStumble, DuringTheGuideAHurdleDoesNothing) {
    StumbleScene s;
    Modules::gameGuide = "YES";
    s.Stumble();
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
}

// Holds the address of a shared flag, not its value, so that one test body can switch on a
// different flight for each case. Registering the cases reads no flag.
struct FlightCase {
    const char* name;
    bool* flag;
};

class HeroFlightContact : public ::testing::TestWithParam<FlightCase> {};

TEST_P(HeroFlightContact, NoContactReacts) {
    StumbleScene s;
    *GetParam().flag = true;
    s.Stumble();
    BarrierInformation* train = s.Barrier({0, 1.8f, 40});
    // Without a flight this front contact would be a crash and the side contact after it a bump
    // with a return.
    s.Touch(train->gameObject(), CollisionScene::kFront);
    s.Touch(s.Other({5, 1.8f, 30}), CollisionScene::kRight);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
    EXPECT_FALSE(s.ctl->mesStartBack);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::run);
}

INSTANTIATE_TEST_SUITE_P(Flights, HeroFlightContact,
                         ::testing::Values(FlightCase{"Trampoline", &Modules::useJumper},
                                           FlightCase{"Jetpack", &Modules::useRocket},
                                           FlightCase{"Hoverbike", &Modules::useCable}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the reaction directly, because a contact would be ignored during a flight. The pursuer
// still closes in to 1, but the speed must stay at 1, as no lane change may come to release the
// track.
TEST(HeroStumble, AStumbleDuringAFlightKeepsTheTrackMoving) {
    StumbleScene s;
    Modules::useRocket = true;
    s.ctl->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
}

}  // namespace
