// The pursuer's two depths: where a restart puts it, the run between them
// with its sounds and speed, when the model shows and hides, and the clip it
// plays at the end of a run.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/enemy_fixtures.h"

namespace {

using rw::Modules;
using rw::StatusGame;
using rw::StatusHero;
using Scene = rwtest::PursuedScene<rwtest::HeroScene>;

// One restart: `distance` is written to Modules::distanceEnemy, while `z` and `shown` are the
// depth and visibility expected from it.
struct PlaceCase {
    const char* name;
    int distance;
    float z;
    bool shown;
};

// GoogleTest finds this overload by the argument's type and prints the case's name when a check
// fails. Without it the report would show the struct's raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class EnemyRestart : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(EnemyRestart, PlacesItAtTheDepthOfTheDistance) {
    Scene s;
    s.enemy->pointX = 1.5f;
    s.Place({0.0f, 0.4f, 0.0f});
    // Set before the restart, because the restart picks the depth from this value.
    Modules::distanceEnemy = GetParam().distance;
    // By name, as the continuation after a crash calls it.
    ASSERT_TRUE(s.enemyObject->SendMessage("ReStart", false));
    // x comes from pointX, y from the place given above and z from the distance, so each axis has
    // a different source and a mix-up would show.
    EXPECT_EQ(s.enemyPos(), glm::vec3(1.5f, 0.4f, GetParam().z));
    EXPECT_EQ(s.enemy->pointNewEnemy, s.enemyPos());
    // The offset points from the pursuer back to the place given above: (0, 0.4, 0) minus (1.5,
    // 0.4, z) is (-1.5, 0, -z). The heights are equal, so y cancels to 0.
    EXPECT_EQ(s.enemy->detalPoint, glm::vec3(-1.5f, 0.0f, -GetParam().z));
    EXPECT_EQ(s.Shown(), GetParam().shown);
    EXPECT_TRUE(s.clips->IsPlaying("run"));
    // Nothing may be left in stepHero from before the restart.
    EXPECT_TRUE(s.enemy->stepHero.empty());
}

// Distances 0 and 1 share the near depth and a visible model; 2 is the one that hides it. A new
// distance value needs its own row here.
INSTANTIATE_TEST_SUITE_P(Distances, EnemyRestart,
                         ::testing::Values(PlaceCase{"StartOfARunNear", 1, Scene::kNear, true},
                                           PlaceCase{"AfterAContinueFar", 2, Scene::kFar, false},
                                           PlaceCase{"CaughtNear", 0, Scene::kNear, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyNearFar, ComingNearPlaysTheNearSoundShowsAndRunsInAtItsSpeed) {
    Scene s;
    Modules::distanceEnemy = 2;
    s.enemy->ReStart(false);
    // The move starts when the distance differs from the remembered one. Setting the old value to
    // 2 makes the change to 1 below a real change from far to near.
    s.enemy->oldDistanceEnemy = 2;
    // A speed other than 1 shows that the run in scales with the game speed: 15 * 1.2 gives 18
    // units a second.
    Modules::speedGame = 1.2f;
    Modules::distanceEnemy = 1;
    s.Step();
    EXPECT_EQ(s.Sound(), Modules::audioPoNear);
    EXPECT_TRUE(s.Shown()) << "seen as soon as it starts in";
    EXPECT_TRUE(s.enemy->mesMoveNearFar);
    EXPECT_FLOAT_EQ(s.enemy->speedMove, 15 * 1.2f);
    // The step that notices the change also moves the pursuer, so one frame's distance has already
    // been covered here.
    EXPECT_NEAR(s.z() - Scene::kFar, 15 * 1.2f * rwtest::kFrame, 1e-3) << "one frame of the run in";
    const double took = s.RunUntil([&] { return !s.enemy->mesMoveNearFar; }, 3.0);
    // The expected time is the gap between the depths divided by 18. Two frames of tolerance cover
    // the frame spent by the Step above and the rounding of the arrival to a whole frame.
    EXPECT_NEAR(took, (Scene::kNear - Scene::kFar) / (15 * 1.2f), 2 * rwtest::kFrame);
    // The run must end on the near depth itself; a last frame that overshot would fail here.
    EXPECT_FLOAT_EQ(s.z(), Scene::kNear);
    EXPECT_TRUE(s.Shown());
}

TEST(EnemyNearFar, FallingBackPlaysTheFarSoundAndHidesOnlyOnceFar) {
    Scene s;
    // A new scene has the pursuer near with a remembered distance of 1, so 2 alone is enough to
    // start the move back.
    Modules::distanceEnemy = 2;
    s.Step();
    EXPECT_EQ(s.Sound(), Modules::audioPoFar);
    // The sign gives the direction along z: the far depth is the smaller z, so falling back is -1.
    EXPECT_EQ(s.enemy->sightCheckMove, -1);
    // Long enough to have left the near depth and short enough to be still under way, which the
    // ASSERT confirms before the visibility is checked.
    s.Seconds(0.3);
    ASSERT_TRUE(s.enemy->mesMoveNearFar);
    EXPECT_LT(s.z(), Scene::kNear);
    EXPECT_TRUE(s.Shown()) << "still seen on the way back";
    // The model may hide only at the end of the move, so both the depth and the visibility are
    // read after the flag drops.
    s.RunUntil([&] { return !s.enemy->mesMoveNearFar; }, 3.0);
    EXPECT_FLOAT_EQ(s.z(), Scene::kFar);
    EXPECT_FALSE(s.Shown());
}

TEST(EnemyNearFar, WithoutItsSoundsTheMoveIsSilent) {
    Scene s;
    s.enemy->playAudio = false;
    Modules::distanceEnemy = 2;
    s.Step();
    // playAudio mutes the sound alone; the move itself must still start.
    EXPECT_TRUE(s.enemy->mesMoveNearFar);
    EXPECT_EQ(s.Sound(), nullptr);
}

TEST(EnemyNearFar, TheCatchStartsNoMove) {
    Scene s;
    Modules::distanceEnemy = 0;
    s.Seconds(0.5);
    EXPECT_FALSE(s.enemy->mesMoveNearFar);
    // The catch is not remembered as a distance: after half a second at 0 the old value is still
    // 1.
    EXPECT_EQ(s.enemy->oldDistanceEnemy, 1);
    EXPECT_FLOAT_EQ(s.z(), Scene::kNear);
    EXPECT_EQ(s.Sound(), nullptr);
}

TEST(EnemyNearFar, OnTheBonusRoadShowingDoesNothing) {
    Scene s;
    // Hidden first, so that a ShowMesh that did work would be noticed.
    s.enemy->HideMesh();
    Modules::useBonus = true;
    s.enemy->ShowMesh();
    EXPECT_FALSE(s.Shown());
    // Placing the pursuer near would show it as well, so this second way of showing has to respect
    // useBonus too.
    s.enemy->SetNearFarPoint(false);
    EXPECT_FALSE(s.Shown()) << "placed near, still unseen";
    // The same call works once the flag is cleared, which proves that the flag held it back.
    Modules::useBonus = false;
    s.enemy->ShowMesh();
    EXPECT_TRUE(s.Shown());
}

// One way for a run to end: the hero's state after the fall and the clip the pursuer answers with.
struct EndCase {
    const char* name;
    StatusHero fallen;
    const char* clip;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EnemyEndOfRun : public ::testing::TestWithParam<EndCase> {};

TEST_P(EnemyEndOfRun, PlaysItsClipOnce) {
    Scene s;
    // The end of the game alone starts nothing. The pursuer also waits for a fallen hero state, so
    // the first step must leave overGame false.
    Modules::statusGame = StatusGame::over;
    s.Step();
    EXPECT_FALSE(s.enemy->overGame) << "the hero is not down yet";
    s.ctl->statusHero = GetParam().fallen;
    s.Step();
    EXPECT_TRUE(s.enemy->overGame);
    EXPECT_TRUE(s.clips->IsPlaying(GetParam().clip));
    EXPECT_EQ(s.clips->GetState(GetParam().clip)->wrapMode, rw::WrapMode::Once);
    EXPECT_FLOAT_EQ(s.clips->GetState(GetParam().clip)->speed, s.enemy->numEditSpeed);
    // Two things keep the player quiet here: the Once wrap mode ends the clip, and overGame stops
    // later steps from starting it again although the game is still over.
    s.Seconds(2.0);
    EXPECT_FALSE(s.clips->isPlaying()) << "played once and not replayed";
}

// Only fallC, the catch, plays the attack; the other two falls leave the pursuer standing.
INSTANTIATE_TEST_SUITE_P(Falls, EnemyEndOfRun,
                         ::testing::Values(EndCase{"CaughtGrabs", StatusHero::fallC, "attack"},
                                           EndCase{"CrashStands", StatusHero::fallA, "stand"},
                                           EndCase{"KnockedBackStands", StatusHero::fallB, "stand"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyClips, TheMenuPoseLoopsAndReportsItsLength) {
    Scene s;
    // The returned length is the time the clip takes at the given speed, so double speed halves
    // it.
    EXPECT_FLOAT_EQ(s.enemy->CallAniMenu("idle", 2.0f), Scene::kClip / 2.0f);
    EXPECT_EQ(s.clips->GetState("idle")->wrapMode, rw::WrapMode::Loop);
    // A name the player lacks gives 0 and must not stop the clip that is already playing.
    EXPECT_FLOAT_EQ(s.enemy->CallAniMenu("missing", 1.0f), 0.0f);
    EXPECT_TRUE(s.clips->IsPlaying("idle")) << "a missing clip changes nothing";
}

TEST(EnemyClips, TheRunSpeedsUpWithTheHerosAndStopsAtTheCeiling) {
    Scene s;
    s.enemy->numEditSpeed = 1.0f;
    Modules::moreSpeedAni = 0.5f;
    // The clip's speed is worked out when the restart starts it, so the restart follows each
    // change of moreSpeedAni. Here it is 1.0 + 0.5 = 1.5.
    s.enemy->ReStart(false);
    EXPECT_FLOAT_EQ(s.clips->GetState("run")->speed, 1.5f);
    Modules::moreSpeedAni = 2.0f;
    s.enemy->ReStart(false);
    // 1.0 + 2.0 would be 3.0, so the ceiling decides.
    EXPECT_FLOAT_EQ(s.clips->GetState("run")->speed, Modules::maxSpeedAni);
}

}  // namespace
