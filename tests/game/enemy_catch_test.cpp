// The pursuer and the hero's stumbles: a stumble brings it in from far, it
// drops back and hides when its time is up, and a second stumble while it is
// near is the catch, which puts it at the hero at once to grab.
#include <gtest/gtest.h>

#include "tests/game/enemy_fixtures.h"
#include "tests/game/hero_collision_fixtures.h"

namespace {

using rw::Modules;
using rw::StatusGame;
using rw::StatusHero;
using Scene = rwtest::PursuedScene<rwtest::StumbleScene>;

TEST(EnemyCatch, FarBehindItIsUnseen) {
    Scene s;
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.z(), Scene::kFar);
    EXPECT_FALSE(s.Shown());
}

TEST(EnemyCatch, AStumbleBringsItNearAndItsTimeSendsItBack) {
    Scene s;
    Modules::timeFarEnemy = 2;
    s.Seconds(0.5);
    s.StopSounds();
    s.Stumble();
    s.Step();
    EXPECT_EQ(s.Sound(), Modules::audioPoNear);
    EXPECT_TRUE(s.Shown());
    s.ctl->MoveLeft(false);  // away from the hurdle, or the pursuer reaches the hero
    s.Seconds(1.2);
    EXPECT_FLOAT_EQ(s.z(), Scene::kNear);
    EXPECT_TRUE(s.Shown());
    s.Seconds(1.0);  // two seconds after the stumble
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(s.Sound(), Modules::audioPoFar);
    s.Seconds(1.5);
    EXPECT_FLOAT_EQ(s.z(), Scene::kFar);
    EXPECT_FALSE(s.Shown());
}

TEST(EnemyCatch, ASecondStumbleWhileNearIsTheCatch) {
    Scene s;
    s.Stumble();
    s.Seconds(1.5);
    ASSERT_FLOAT_EQ(s.z(), Scene::kNear);
    s.Stumble();
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(s.ctl->statusHero, StatusHero::fallC);
    EXPECT_EQ(Modules::distanceEnemy, 0);
    s.Step();
    EXPECT_TRUE(s.clips->IsPlaying("attack"));
    EXPECT_TRUE(s.enemy->overGame);
    EXPECT_TRUE(s.Shown());
}

TEST(EnemyCatch, ACatchOnTheWayInPutsItAtTheHeroAtOnce) {
    Scene s;
    s.Stumble();
    s.Seconds(0.2);
    ASSERT_LT(s.z(), Scene::kNear) << "still running in";
    const float x = s.enemyPos().x;
    s.Stumble();
    EXPECT_FLOAT_EQ(s.z(), Scene::kNear);
    EXPECT_FLOAT_EQ(s.enemyPos().x, x) << "in its own lane";
    EXPECT_TRUE(s.Shown());
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.z(), Scene::kNear) << "and stays there";
    EXPECT_FALSE(s.enemy->mesMoveNearFar);
}

}  // namespace
