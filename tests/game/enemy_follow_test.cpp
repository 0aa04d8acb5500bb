// The pursuer's copy of the hero: heights and lanes a fixed number of physics
// steps later, never the hero's depth, the hero's action shown with its clip,
// and nothing at all while the run is not going.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/enemy_fixtures.h"

namespace {

using rw::Modules;
using rw::StatusGame;
using rw::StatusHero;
using Scene = rwtest::PursuedScene<rwtest::HeroScene>;

// The name becomes part of the test's name, so it may hold no spaces.
struct DelayCase {
    const char* name;
    int steps;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class EnemyCopiesAJump : public ::testing::TestWithParam<DelayCase> {};

// A log on the hero notes its height at each physics step, and the pursuer's target height is
// compared with the entry the given number of steps back.
TEST_P(EnemyCopiesAJump, ThatManyPhysicsStepsLater) {
    Scene s;
    s.enemy->timeDelayFollow = GetParam().steps;
    // Started again because the scene's constructor already ran ReStart, before this delay was
    // set.
    s.enemy->ReStart(false);
    auto* log = s.hero->AddComponent<rwtest::HeroStepLog>();
    s.Seconds(0.5);  // settled on the ground
    s.ctl->MoveUp(false);
    float highest = 0.0f;
    int checked = 0;
    for (int frame = 0; frame < 90; ++frame) {
        const size_t before = log->heights.size();
        s.Step();
        const size_t n = log->heights.size();
        // A frame may pass without a physics step and then has nothing new to compare. The log
        // also needs one entry more than the delay: with 10 steps the first check comes at n = 11
        // and reads entry 0.
        if (n == before || n <= static_cast<size_t>(GetParam().steps)) continue;
        // The step just taken copied the height of `steps` steps before it.
        const float copied = log->heights[n - 1 - static_cast<size_t>(GetParam().steps)];
        ASSERT_FLOAT_EQ(s.enemy->pointNewEnemy.y, copied - s.enemy->detalPoint.y) << "step " << n;
        highest = std::max(highest, s.enemy->pointNewEnemy.y);
        ++checked;
        EXPECT_LE(s.enemy->stepHero.size(), static_cast<size_t>(GetParam().steps)) << "the record does not grow";
    }
    // Guards against an empty success: on level ground the heights would match with any delay, and
    // a loop that skipped its frames would check nothing.
    EXPECT_GT(highest, 2.0f) << "the jump itself was copied";
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Delays, EnemyCopiesAJump,
                         ::testing::Values(DelayCase{"TheDefaultTen", 10}, DelayCase{"Three", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyFollow, AJumpShowsTheJumpClipOnlyAfterTheDelay) {
    Scene s;
    s.Seconds(0.5);
    ASSERT_TRUE(s.clips->IsPlaying("run"));
    s.ctl->MoveUp(false);
    ASSERT_EQ(s.ctl->statusHero, StatusHero::jump);
    s.Seconds(0.1);  // five physics steps
    EXPECT_EQ(s.enemy->mesRunAniOld, StatusHero::run);
    EXPECT_TRUE(s.clips->IsPlaying("run"));
    // Makes 0.25 s since the jump, about twelve steps of 0.02 s and so past the default delay of
    // ten; the check before came after only five.
    s.Seconds(0.15);
    EXPECT_EQ(s.enemy->mesRunAniOld, StatusHero::jump);
    EXPECT_TRUE(s.clips->IsPlaying("jump"));
    EXPECT_EQ(s.clips->GetState("jump")->wrapMode, rw::WrapMode::Once);
}

TEST(EnemyFollow, ALaneChangeIsFollowedButNeverTheHerosDepth) {
    Scene s;
    s.ctl->MoveLeft(false);
    s.RunUntil([&] { return s.ctl->doneMoveLeftRight; }, 2.0);
    s.Place({s.pos().x, s.pos().y, 6.0f});  // the hero pushed ahead: the pursuer keeps its place
    s.Seconds(1.0);
    // Left is negative x. The second that has passed is far longer than the delay, so the pursuer
    // has settled in the lane.
    EXPECT_NEAR(s.enemyPos().x, -s.ctl->moveLeftRight, 1e-3);
    EXPECT_FLOAT_EQ(s.z(), Scene::kNear);
}

TEST(EnemyFollow, ACrashSendsItToTheLaneTheHeroCameFrom) {
    Scene s;
    s.ctl->MoveRight(false);
    // The hero must be between two lanes here, so that its own x differs from that of the lane it
    // left.
    s.Seconds(0.1);  // mid-way into the right lane
    s.ctl->ColliderWithBarrier(rw::TypeFalling::front);
    ASSERT_EQ(Modules::statusGame, StatusGame::over);
    s.Seconds(1.0);
    EXPECT_NEAR(s.enemyPos().x, s.ctl->GetOldPoint().x, 1e-3);
}

// Either field alone must hold the pursuer still: the first three cases change the status with the
// clock running, the last stops the clock during play.
struct StillCase {
    const char* name;
    StatusGame status;
    float timeScale;
};

void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class EnemyStandsStill : public ::testing::TestWithParam<StillCase> {};

TEST_P(EnemyStandsStill, NoRecordNoFollowNoMove) {
    Scene s;
    s.Seconds(0.5);
    const size_t recorded = s.enemy->stepHero.size();
    Modules::statusGame = GetParam().status;
    rw::Time::SetTimeScale(GetParam().timeScale);
    // This and the hero's new place give the pursuer something to react to; otherwise the checks
    // below would pass even if it were still following.
    Modules::distanceEnemy = 2;
    s.Place({5.0f, 3.0f, 0.0f});
    s.Seconds(0.5);
    // The time scale is set through a static call and does not belong to the scene, so a scale of
    // 0 would carry over into later tests.
    rw::Time::SetTimeScale(1.0f);
    EXPECT_EQ(s.enemy->stepHero.size(), recorded);
    EXPECT_FALSE(s.enemy->mesMoveNearFar);
    EXPECT_FLOAT_EQ(s.enemyPos().x, 0.0f);
    EXPECT_FLOAT_EQ(s.z(), Scene::kNear);
}

INSTANTIATE_TEST_SUITE_P(
    States, EnemyStandsStill,
    ::testing::Values(StillCase{"Menu", StatusGame::menu, 1.0f}, StillCase{"Opening", StatusGame::start, 1.0f},
                      StillCase{"Paused", StatusGame::pause, 1.0f}, StillCase{"ClockStopped", StatusGame::play, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
