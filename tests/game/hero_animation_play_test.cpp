// Playing the hero's clips: the speed rule and cap of each kind, wrap modes,
// a missing clip, menu clips and the guards that read the playing kind.
#include <gtest/gtest.h>

#include "tests/game/hero_animation_fixture.h"

namespace {

using rw::Modules;
using rw::TypeAniRun;
using rw::WrapMode;
using rwtest::AniScene;

// The two speed inputs, the kind to play, and the field, speed and wrap mode expected from it.
struct SpeedCase {
    const char* name;
    float numSpeedAni;
    float moreSpeedAni;
    TypeAniRun kind;
    const char* field;
    float speed;
    WrapMode wrap;
};

class HeroClipSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(HeroClipSpeed, FollowsTheRunSpeedUpToItsCap) {
    const SpeedCase& c = GetParam();
    AniScene s;
    // Both inputs are set before PlayKind, because the clip's speed is worked out when it starts.
    s.ctl->numSpeedAni = c.numSpeedAni;
    Modules::moreSpeedAni = c.moreSpeedAni;
    ASSERT_TRUE(s.ctl->PlayKind(c.kind));
    EXPECT_EQ(s.ctl->mesAniRunNow, c.kind);
    EXPECT_EQ(s.FieldNow(), c.field);
    EXPECT_FLOAT_EQ(s.Now()->speed, c.speed);
    EXPECT_EQ(s.Now()->wrapMode, c.wrap);
    // The controller's record and the player must agree: the clip it names has to be the one
    // really playing.
    EXPECT_TRUE(s.anim->IsPlaying(s.ctl->ClipNow()));
}

constexpr WrapMode kLoop = WrapMode::Loop, kOnce = WrapMode::Once;

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroClipSpeed,
    ::testing::Values(
        // Run forms: numSpeedAni + moreSpeedAni, capped at maxSpeedAni (1.75).
        SpeedCase{"RunDefaultsHitTheCap", 3.0f, 0.0f, TypeAniRun::runNormal, "aniRunNormal", 1.75f, kLoop},
        SpeedCase{"RunSlowTemplate", 1.0f, 0.0f, TypeAniRun::runNormal, "aniRunNormal", 1.0f, kLoop},
        SpeedCase{"RunGrowsWithSpeed", 1.0f, 0.5f, TypeAniRun::runSkis, "aniRunSkis", 1.5f, kLoop},
        SpeedCase{"RunCapped", 1.0f, 0.9f, TypeAniRun::runCableMagnet, "aniRunCableMagnet", 1.75f, kLoop},
        SpeedCase{"RocketCapped", 3.0f, 0.2f, TypeAniRun::runRocket, "aniRunRocket", 1.75f, kLoop},
        SpeedCase{"MagnetRun", 1.0f, 0.25f, TypeAniRun::runMagnet, "aniRunMagnet", 1.25f, kLoop},
        // Action clips: numSpeedAni x their factor, no cap.
        SpeedCase{"JumpUncapped", 3.0f, 0.5f, TypeAniRun::jumpNormal, "aniJumpNormal", 5.25f, kOnce},
        SpeedCase{"JumpSlowTemplate", 1.0f, 0.5f, TypeAniRun::jumpSkis, "aniJumpSkis", 1.75f, kOnce},
        SpeedCase{"PowerJumpLoops", 1.0f, 0.0f, TypeAniRun::jumpPower, "aniJumpPower", 2.0f, kLoop},
        SpeedCase{"MagnetPowerJumpLoops", 1.0f, 0.0f, TypeAniRun::jumpMagnetPower, "aniJumpMagnetPower", 2.0f,
                  kLoop},
        SpeedCase{"BoardPowerJumpOnce", 1.0f, 0.0f, TypeAniRun::jumpSkisPower, "aniJumpSkisPower", 1.75f, kOnce},
        SpeedCase{"SideMove", 3.0f, 0.5f, TypeAniRun::moveNormalLeft, "aniLeftNormal", 2.25f, kOnce},
        SpeedCase{"HoverbikeMoveFromList", 1.0f, 0.0f, TypeAniRun::moveCableMagnetRight, "aniRightCableMagnet",
                  0.75f, kOnce},
        SpeedCase{"Roll", 1.0f, 0.5f, TypeAniRun::downSkisMagnet, "aniDownSkisMagnet", 1.0f, kOnce},
        SpeedCase{"Fall", 1.0f, 0.5f, TypeAniRun::fallJumper, "aniFallJumper", 1.0f, kOnce},
        SpeedCase{"MenuIdleCappedAtOne", 3.0f, 0.5f, TypeAniRun::idleMenu, "aniIdleMenu", 1.0f, kLoop},
        SpeedCase{"BalloonRideCapped", 3.0f, 0.5f, TypeAniRun::balloonDriver, "aniDriver", 1.75f, kLoop},
        SpeedCase{"BalloonUp", 1.0f, 0.5f, TypeAniRun::balloonUp, "aniMoveUp", 1.0f, kOnce},
        SpeedCase{"BonusRunOnce", 1.0f, 0.5f, TypeAniRun::runBonus, "aniRunBonus", 1.0f, kOnce},
        SpeedCase{"WallRide", 1.0f, 0.5f, TypeAniRun::wallRightSkisMagnet, "aniRightSkisWallMagnet", 1.0f, kOnce},
        SpeedCase{"Crash", 3.0f, 0.5f, TypeAniRun::dieBackScene, "aniDieBackScene", 3.0f, kOnce},
        SpeedCase{"Caught", 1.0f, 0.0f, TypeAniRun::dieCatch, "aniDieCatch", 1.0f, kOnce}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroClipPlay, CallAniNewAlwaysStartsFromTheBeginning) {
    AniScene s;
    s.ctl->PlayKind(TypeAniRun::runNormal);
    s.Step(10);
    // The clip must have advanced, or the time of 0 below would prove nothing.
    ASSERT_GT(s.Now()->time, 0.0);
    // Starting the clip that already plays must rewind it, unlike the menu call further down,
    // which keeps the time.
    s.ctl->CallAniNew("aniRunNormal", TypeAniRun::runNormal, true, 1.0f, 0.0f, -1.0f);
    EXPECT_EQ(s.Now()->time, 0.0);
    // An explicit cap applies, -1 means none.
    s.ctl->numSpeedAni = 3.0f;
    // The base speed is 3.0 x 1.0, so the cap of 2.0 decides.
    s.ctl->CallAniNew("aniRunNormal", TypeAniRun::runNormal, true, 1.0f, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(s.Now()->speed, 2.0f);
    s.ctl->CallAniNew("aniRunNormal", TypeAniRun::runNormal, true, 1.0f, 0.0f, -1.0f);
    EXPECT_FLOAT_EQ(s.Now()->speed, 3.0f);
}

TEST(HeroClipPlay, OnlyTheNewClipPlays) {
    AniScene s;
    // The scene starts in the run clip, which has to stop when the crash clip takes over.
    s.ctl->PlayKind(TypeAniRun::dieFront);
    EXPECT_TRUE(s.anim->IsPlaying("aniDieFront"));
    EXPECT_FALSE(s.anim->IsPlaying("aniRunNormal"));
}

TEST(HeroClipPlay, AMissingClipChangesNothing) {
    AniScene s;
    // A known clip and kind to come back to: every failed call below must leave both as they are.
    s.ctl->PlayKind(TypeAniRun::jumpNormal);
    // Two ways for a field to be unusable: a name the player does not know and a list without
    // entries. PlayKind reports both with false.
    s.ctl->aniDieFront = "noSuchClip";
    s.ctl->aniDownNormal.clear();
    EXPECT_FALSE(s.ctl->PlayKind(TypeAniRun::dieFront));
    EXPECT_FALSE(s.ctl->PlayKind(TypeAniRun::downNormal));
    // CallAniNew is called with a different kind, so a call that recorded the kind before finding
    // the clip would be noticed.
    s.ctl->CallAniNew("", TypeAniRun::seeSideLeft, false, 1.0f, 0.0f, -1.0f);
    s.ctl->CallAniNew("noSuchClip", TypeAniRun::seeSideLeft, false, 1.0f, 0.0f, -1.0f);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::jumpNormal);
    EXPECT_EQ(s.FieldNow(), "aniJumpNormal");
    EXPECT_TRUE(s.anim->IsPlaying(s.ctl->ClipNow()));
    // No clip player at all.
    s.ctl->aniHero = rw::Handle<rw::Animation>();
    // With an empty handle PlayKind must return false without touching the player, and the
    // recorded kind stays.
    EXPECT_FALSE(s.ctl->PlayKind(TypeAniRun::runNormal));
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::jumpNormal);
}

TEST(HeroClipPlay, APlainJumpStopsOnItsLastFrameAPowerJumpLoops) {
    AniScene s;
    s.ctl->numSpeedAni = 1.0f;
    s.ctl->PlayKind(TypeAniRun::jumpNormal);
    // Kept as a copy, because the clip comes from a list and the controller's current name changes
    // with the next PlayKind.
    const std::string plain = s.ctl->ClipNow();
    // At speed 1.75 the 0.6 second clip lasts about 0.34 seconds; the extra 0.05 takes the time
    // past its end.
    s.Seconds(AniScene::kClip / 1.75f + 0.05);
    EXPECT_FALSE(s.anim->IsPlaying(plain));
    s.ctl->PlayKind(TypeAniRun::jumpPower);
    const std::string power = s.ctl->ClipNow();
    // At speed 2 one round takes 0.3 seconds, so after 0.9 seconds a clip that played once would
    // long have stopped.
    s.Seconds(3 * AniScene::kClip / 2.0f);
    EXPECT_TRUE(s.anim->IsPlaying(power));
}

TEST(HeroClipMenu, PlaysAtTheGivenSpeedAndReturnsItsLength) {
    AniScene s;
    s.ctl->numSpeedAni = 3.0f;
    // 0.6 / 0.5 gives 1.2 seconds. The speed passed in is used as it is: numSpeedAni is 3 here and
    // must not enter.
    EXPECT_FLOAT_EQ(s.ctl->CallAniMenu("aniOhNoMenu", 0.5f, false), AniScene::kClip / 0.5f);
    EXPECT_FLOAT_EQ(s.Now()->speed, 0.5f);
    EXPECT_EQ(s.Now()->wrapMode, WrapMode::Once);
    EXPECT_FALSE(s.anim->IsPlaying("aniRunNormal"));
    // Menu clips carry no kind.
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::runNormal);
}

TEST(HeroClipMenu, KeepsTheTimeOfAPlayingClip) {
    AniScene s;
    s.ctl->CallAniMenu("aniIdleMenu", 1.0f, true);
    s.Step(12);
    const double t = s.Now()->time;
    ASSERT_GT(t, 0.0);
    // A menu may ask for the same clip again while it plays. The repeat must not jump back to the
    // first frame.
    s.ctl->CallAniMenu("aniIdleMenu", 1.0f, true);
    EXPECT_EQ(s.Now()->time, t);
    EXPECT_EQ(s.Now()->wrapMode, WrapMode::Loop);
}

TEST(HeroClipMenu, NothingToPlayGivesZero) {
    AniScene s;
    EXPECT_EQ(s.ctl->CallAniMenu("noSuchClip", 1.0f, true), 0.0f);
    EXPECT_EQ(s.ctl->CallAniMenu("", 1.0f, true), 0.0f);
    // The length is divided by the speed, so a speed of 0 has to give 0 and not an infinite time.
    EXPECT_EQ(s.ctl->CallAniMenu("aniActionMenu", 0.0f, true), 0.0f);
    s.ctl->aniHero = rw::Handle<rw::Animation>();
    EXPECT_EQ(s.ctl->CallAniMenu("aniIdleMenu", 1.0f, true), 0.0f);
}

// The kind that is playing, the power-up in use, and the answer expected from each of the five
// guards.
struct GuardCase {
    const char* name;
    TypeAniRun now;
    const char* flight;  // "", "skis", "rocket", "jumper", "cable"
    bool runBasic, returnRun, jump, down, skis;
};

class HeroClipGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(HeroClipGuards, ReadThePlayingKindAndTheFlights) {
    const GuardCase& c = GetParam();
    AniScene s;
    // As a std::string, so that == compares the text and not the pointers.
    const std::string f = c.flight;
    Modules::useSkis = f == "skis";
    Modules::useRocket = f == "rocket";
    Modules::useJumper = f == "jumper";
    Modules::useCable = f == "cable";
    // Written directly, without playing a clip, so the answers can only come from the recorded
    // kind and the flags.
    s.ctl->mesAniRunNow = c.now;
    EXPECT_EQ(s.ctl->CheckAniRunBasic(), c.runBasic);
    EXPECT_EQ(s.ctl->CheckAniAllowReturnRun(), c.returnRun);
    EXPECT_EQ(s.ctl->CheckAniAllowJump(), c.jump);
    EXPECT_EQ(s.ctl->CheckAniAllowDown(), c.down);
    EXPECT_EQ(s.ctl->CheckAniAllowSkis(), c.skis);
}

// The rows sit at the edges of the groups of kinds. A jump blocks a second jump and the return to
// the run, while a fall blocks only the return. A flight blocks jump, roll and board, but a board
// blocks only another board. A crash counts as neither jump nor fall, so these guards let
// everything through. Adding or reordering kinds can move those edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroClipGuards,
    ::testing::Values(GuardCase{"Running", TypeAniRun::runNormal, "", true, true, true, true, true},
                      GuardCase{"TrampolineThrow", TypeAniRun::runJumper, "jumper", true, true, false, false, false},
                      GuardCase{"BonusRunIsNoRunForm", TypeAniRun::runBonus, "", false, true, true, true, true},
                      GuardCase{"Jumping", TypeAniRun::jumpNormal, "", false, false, false, true, true},
                      GuardCase{"LastJumpKind", TypeAniRun::jumpSkisMagnetPower, "skis", false, false, false, true,
                                false},
                      GuardCase{"FallingMayJump", TypeAniRun::fallNormal, "", false, false, true, true, true},
                      GuardCase{"LastFallKind", TypeAniRun::fallJumper, "", false, false, true, true, true},
                      GuardCase{"SideMove", TypeAniRun::moveNormalLeft, "", false, true, true, true, true},
                      GuardCase{"AfterAContact", TypeAniRun::none, "", false, true, true, true, true},
                      GuardCase{"OnABoard", TypeAniRun::runSkis, "skis", true, true, true, true, false},
                      GuardCase{"Jetpack", TypeAniRun::runRocket, "rocket", true, true, false, false, false},
                      GuardCase{"Hoverbike", TypeAniRun::runCableMagnet, "cable", true, true, false, false, false},
                      GuardCase{"Crashed", TypeAniRun::dieFront, "", false, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
