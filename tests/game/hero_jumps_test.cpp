// Jumps, the hover at the apex, the fall and landing, and the roll.
#include <gtest/gtest.h>

#include "tests/game/hero_fixtures.h"

namespace {

using rw::Modules;
using rw::StatusHero;
using rwtest::HeroScene;
using rwtest::kFrame;
using rwtest::MakeSolid;

// One roof height and the jump top expected under it. The height is that of the roof's lower face,
// which is what the hero would hit.
struct RoofCase {
    const char* name;
    float roofBottom;  // < 0: no roof
    float expectedTop;
};

class HeroPowerJump : public ::testing::TestWithParam<RoofCase> {};

TEST_P(HeroPowerJump, LowRoofKeepsTheNormalJump) {
    HeroScene s;
    // The box is 1 high and placed by its centre, so adding 0.5 puts its lower face exactly at
    // `roofBottom`.
    if (GetParam().roofBottom > 0)
        MakeSolid(s.engine, "Roof", {0, GetParam().roofBottom + 0.5f, 0}, {20, 1, 20}, "Default");
    Modules::usePower = true;
    s.ctl->MoveUp(true);
    ASSERT_TRUE(s.ctl->mesStartJump);
    EXPECT_NEAR(s.ctl->maxHeightJump, GetParam().expectedTop, 0.05f);
    // Twice the 8.0 that the scene gives both speedJumpNormal and speedJumpPower. It holds in
    // every row: a low roof lowers the top of the jump, not its speed.
    EXPECT_FLOAT_EQ(s.ctl->speedJump, 16.0f);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::jump);
}

// The rows at 10.6 and 10.7 enclose the limit: at 10.6 the jump is still kept to 5, at 10.7 it
// reaches 7 as under an open sky.
INSTANTIATE_TEST_SUITE_P(Cases, HeroPowerJump,
                         ::testing::Values(RoofCase{"NoRoof", -1.0f, 7.0f},
                                           RoofCase{"RoofAtTheLimit", 10.6f, 5.0f},
                                           RoofCase{"RoofJustAbove", 10.7f, 7.0f},
                                           RoofCase{"LowRoof", 6.0f, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// `setup` is a plain function pointer, so its lambdas cannot capture; they set static Modules
// flags. `hover` is in seconds.
struct HoverCase {
    const char* name;
    void (*setup)();
    bool viaItem;  // the trampoline throws the hero itself
    double hover;
};

class HeroApex : public ::testing::TestWithParam<HoverCase> {};

TEST_P(HeroApex, HoverAtTheTop) {
    HeroScene s;
    // Must follow the scene's constructor, which resets Modules and would wipe the flag.
    GetParam().setup();
    if (GetParam().viaItem) s.ctl->JumpHero();
    else s.ctl->MoveUp(true);
    ASSERT_TRUE(s.ctl->mesStartJump);
    s.RunUntil([&] { return s.pos().y >= s.ctl->maxHeightJump; });
    // An exact match, not a near one: the climb has to stop on its maximum and may not overshoot
    // it by part of a frame.
    ASSERT_FLOAT_EQ(s.pos().y, s.ctl->maxHeightJump);
    // Counts from the frame that reached the top to the one that starts the fall, so the climb is
    // not part of the time. The allowed error of 2.5 frames is about 0.04 s.
    const double hover = s.RunUntil([&] { return s.ctl->checkFalling; });
    EXPECT_NEAR(hover, GetParam().hover, 2.5 * kFrame);
    EXPECT_FALSE(s.ctl->mesStartJump);
    EXPECT_FALSE(Modules::useJumper) << "the throw ends with the fall";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroApex,
    ::testing::Values(HoverCase{"Trampoline", [] { Modules::useJumper = true; }, true, 2.2},
                      HoverCase{"PowerShoes", [] { Modules::usePower = true; }, false, 0.5},
                      HoverCase{"Normal", [] {}, false, 0.2}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame runs after the throw, so these are its starting values. A kinematic body without
// gravity is moved by the climb alone, and physics cannot pull it down on the way to y 20.
TEST(HeroJumps, TrampolineClimbsKinematicToItsAbsoluteHeight) {
    HeroScene s;
    Modules::useJumper = true;
    s.ctl->JumpHero();
    EXPECT_TRUE(s.rb->isKinematic());
    EXPECT_FALSE(s.rb->useGravity());
    EXPECT_FLOAT_EQ(s.ctl->maxHeightJump, 20.0f);
    EXPECT_FLOAT_EQ(s.ctl->timeLerpJump, 0.03f);
}

TEST(HeroJumps, FallEndsInALanding) {
    HeroScene s;
    s.ctl->MoveUp(true);
    s.RunUntil([&] { return s.ctl->checkFalling; });
    // At the start of the fall the body goes back to physics, which has to bring it down and
    // report the ground contact that ends the fall.
    EXPECT_FALSE(s.rb->isKinematic());
    EXPECT_TRUE(s.rb->useGravity());
    // RunUntil also returns when its 5 seconds are up, without failing; the checks after it would
    // then catch a hero that never landed.
    s.RunUntil([&] { return !s.ctl->checkFalling; }, 5.0);
    EXPECT_TRUE(s.ctl->doneJumpHero);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::run);
    // Gives the body time to settle on the ground before its height is measured.
    s.Step(10);
    EXPECT_NEAR(s.pos().y, 0.0f, 0.1f) << "the hero stands on the ground";
    EXPECT_TRUE(s.ctl->aniHero->IsPlaying("run"));
}

TEST(HeroJumps, QueuedJumpRunsWhenTheLaneChangeEnds) {
    HeroScene s;
    s.ctl->MoveUp(true);
    s.ctl->MoveUp(true);
    EXPECT_EQ(s.ctl->addMoreMove, 3) << "a jump in the air waits";
    // Building a second scene resets the Modules values that both share, so `s` must not be used
    // from here on.
    HeroScene t;
    t.ctl->MoveLeft(true);
    t.ctl->MoveUp(true);
    EXPECT_TRUE(t.ctl->mesStartJump) << "a jump does not wait for a lane change";
}

TEST(HeroRoll, RollInTheAirCancelsTheClimbWithAStrongPush) {
    HeroScene s;
    Modules::speedGame = 0.9f;
    s.ctl->MoveUp(true);
    s.Step(5);
    const float height = s.pos().y;
    ASSERT_GT(height, 0.5f);
    s.ctl->MoveDown(true);
    EXPECT_FALSE(s.ctl->mesStartJump);
    EXPECT_TRUE(s.ctl->doneJumpHero);
    EXPECT_TRUE(s.ctl->isDown);
    // With speedGame at 0.9 the push is -20 * 0.9 * 2 = -36, replacing the upward movement at
    // once. The two frames after it show that the hero really sinks.
    EXPECT_NEAR(s.rb->velocity().y, -20.0f * 0.9f * 2.0f, 1e-3f);
    s.Step(2);
    EXPECT_LT(s.pos().y, height);
}

// Height and centre have to change together: 0.75 minus half of 1.5 is 0, just as 1.5 minus half
// of 3 is, so the feet stay on the ground and only the top comes down. Both must return when the
// clip of 0.3 s ends.
TEST(HeroRoll, RollHalvesTheBoxUntilItsClipEnds) {
    HeroScene s;
    auto* box = s.hero->GetComponent<rw::BoxCollider>();
    s.ctl->MoveDown(true);
    EXPECT_FLOAT_EQ(box->size().y, 1.5f);
    EXPECT_FLOAT_EQ(box->center.y, 0.75f);
    const double t = s.RunUntil([&] { return !s.ctl->isDown; });
    EXPECT_NEAR(t, HeroScene::kRollClip, 2.5 * kFrame);
    EXPECT_FLOAT_EQ(box->size().y, 3.0f);
    EXPECT_FLOAT_EQ(box->center.y, 1.5f);
}

TEST(HeroRoll, SecondRollWaitsForTheFirstToEnd) {
    HeroScene s;
    s.ctl->MoveDown(true);
    s.ctl->MoveDown(true);
    // 4 marks a waiting roll, as 3 marks a waiting jump; the value goes back to 0 when the waiting
    // move is taken up.
    EXPECT_EQ(s.ctl->addMoreMove, 4);
    s.RunUntil([&] { return s.ctl->addMoreMove == 0; });
    EXPECT_TRUE(s.ctl->isDown) << "the queued roll started as the first ended";
}

struct DropCase {
    const char* name;
    bool groundFarBelow;
    bool falls;
};

class HeroRollEnd : public ::testing::TestWithParam<DropCase> {};

TEST_P(HeroRollEnd, FallOnlyOverADeepDrop) {
    // No ground under the feet, and gravity is taken away below, so the hero stays at its height
    // during the roll. The end of the roll, not a sinking body, then decides about the fall.
    HeroScene s(false);
    if (GetParam().groundFarBelow) MakeSolid(s.engine, "Deep", {0, -40.5f, 0}, {40, 1, 200});
    s.ctl->gravityWorld = glm::vec3(0.0f);
    s.ctl->ReStart();
    s.ctl->MoveDown(true);
    s.RunUntil([&] { return !s.ctl->isDown; });
    EXPECT_EQ(s.ctl->checkFalling, GetParam().falls);
    EXPECT_EQ(s.ctl->statusHero == StatusHero::fall, GetParam().falls);
}

// The deep ground has its top at y -40. Without any ground the hero must not start a fall, which
// would have nowhere to land.
INSTANTIATE_TEST_SUITE_P(Cases, HeroRollEnd,
                         ::testing::Values(DropCase{"GroundFarBelow", true, true},
                                           DropCase{"NoGroundAtAll", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeroRollEnd, OnTheGroundNoFall) {
    HeroScene s;
    s.ctl->MoveDown(true);
    s.RunUntil([&] { return !s.ctl->isDown; });
    EXPECT_FALSE(s.ctl->checkFalling);
    EXPECT_TRUE(s.ctl->aniHero->IsPlaying("run"));
}

TEST(HeroMenuCopy, DisplayCopyNeverMovesAndHasNoBody) {
    HeroScene s;
    // Takes the Rigidbody off the hero, so the scene's `rb` must not be used after this.
    s.ctl->SetupShowMenu(1);
    s.Step();
    EXPECT_EQ(s.hero->GetComponent<rw::Rigidbody>(), nullptr);
    const glm::vec3 before = s.pos();
    s.ctl->ReStart();
    s.ctl->MoveLeft(true);
    s.ctl->MoveUp(true);
    s.Step(30);
    EXPECT_EQ(s.pos(), before);
}

TEST(HeroRun, RestartPutsTheHeroInTheMiddleLane) {
    HeroScene s;
    // Leaves a lane change and a jump both unfinished, so the restart has to cancel each of them,
    // not just move the hero back.
    s.ctl->MoveRight(true);
    s.Step(3);
    s.ctl->MoveUp(true);
    s.ctl->ReStart();
    EXPECT_FLOAT_EQ(s.pos().x, 0.0f);
    EXPECT_EQ(s.ctl->numberLaneOld, 0);
    EXPECT_EQ(s.ctl->numberLaneNew, 0);
    EXPECT_TRUE(s.ctl->doneMoveLeftRight);
    EXPECT_TRUE(s.ctl->doneJumpHero);
    EXPECT_FALSE(s.ctl->mesStartJump);
    EXPECT_EQ(s.ctl->typeAniRun, rw::TypeAniRun::runNormal);
    // The repeated checks have to be scheduled again as well, or the new run would go on without
    // them.
    EXPECT_TRUE(s.ctl->IsInvoking("CheckCeintBlock"));
    EXPECT_TRUE(s.ctl->IsInvoking("UpdateFarEnemy"));
}

TEST(HeroRun, PushesScaleWithTheRunSpeed) {
    HeroScene s;
    Modules::speedGame = 1.25f;
    s.ctl->AddForceHero(7.0f);
    // -7 * 1.25 * 2 = -17.5, present right after the call without a frame in between.
    EXPECT_NEAR(s.rb->velocity().y, -7.0f * 1.25f * 2.0f, 1e-4f);
    s.ctl->RemoveForceHero(true);
    EXPECT_EQ(s.rb->velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(s.rb->IsSleeping());
}

}  // namespace
