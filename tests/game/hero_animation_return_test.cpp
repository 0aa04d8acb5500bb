// The return to the run clip when an action clip ends, the balloon clips, and
// the random idle animations of menu characters.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/random.h"
#include "game/hero/hero_animation_random.h"
#include "tests/game/hero_animation_fixture.h"

namespace {

using rw::Modules;
using rw::StatusGame;
using rw::TypeAniRun;
using rwtest::AniScene;
using rwtest::kFrame;

// MoveLeft is the real entry point here, so the test covers both choosing the side clip and
// falling back from it. RunUntil returns the elapsed time, and because a clip's end is only
// noticed on a frame boundary, the comparison allows two and a half frames.
TEST(HeroReturnRun, ASideMoveClipEndsBackInTheRunClip) {
    AniScene s;
    s.ctl->numSpeedAni = 1.0f;
    s.Step(20);
    s.ctl->MoveLeft(false);
    ASSERT_EQ(s.FieldNow(), "aniLeftNormal");
    const double t = s.RunUntil([&] { return s.FieldNow() == "aniRunNormal"; });
    // Played at 0.75, the clip lasts kClip / 0.75 seconds.
    EXPECT_NEAR(t, AniScene::kClip / 0.75, 2.5 * kFrame);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::runNormal);
    EXPECT_EQ(s.ctl->statusHero, rw::StatusHero::run);
}

// seeSideLeft is played directly, so no lane change is running when the right move is queued. When
// the clip ends, the return takes the move out of the queue and applies it, which leaves
// kQueueNone and lane 1.
TEST(HeroReturnRun, AQueuedMoveFollowsTheReturn) {
    AniScene s;
    s.Step(20);
    s.ctl->PlayKind(TypeAniRun::seeSideLeft);
    s.ctl->addMoreMove = rw::HeroController::kQueueRight;
    // The wait is for the old kind to go, not for the run clip to appear, because the queued move
    // may replace the run clip before it can be observed.
    s.RunUntil([&] { return s.ctl->mesAniRunNow != TypeAniRun::seeSideLeft; });
    EXPECT_EQ(s.ctl->addMoreMove, rw::HeroController::kQueueNone);
    EXPECT_EQ(s.ctl->numberLaneNew, 1);
}

TEST(HeroReturnRun, AFinishedJumpClipWaitsForTheLanding) {
    AniScene s;
    s.ctl->numSpeedAni = 3.0f;  // the jump clip ends long before the landing
    s.Step(20);
    // Coming down from a jump, well above the ground.
    s.Place({0, 6.0f, 0});
    s.ctl->PlayKind(TypeAniRun::jumpNormal);
    // PlayKind is used in place of MoveUp, so the jump status and the falling flag that a real
    // descent would have are set by hand.
    s.ctl->statusHero = rw::StatusHero::jump;
    s.ctl->checkFalling = true;
    // The name is kept now because a fall clip may take over later, and ClipNow would then name a
    // different clip.
    const std::string jump = s.ctl->ClipNow();
    s.RunUntil([&] { return !s.anim->IsPlaying(jump); });
    s.Step(3);
    // This guards the checks below: had the hero already landed, the run clip would be the right
    // answer and the test would show nothing.
    ASSERT_GT(s.pos().y, 1.0f) << "still in the air";
    // Leaving the floor may have started the fall clip; never the run clip.
    EXPECT_TRUE(rw::IsJumpOrFallKind(s.ctl->mesAniRunNow)) << static_cast<int>(s.ctl->mesAniRunNow);
    EXPECT_NE(s.FieldNow(), "aniRunNormal");
    s.RunUntil([&] { return !s.ctl->checkFalling; });
    ASSERT_LT(s.pos().y, 0.1f) << "landed";
    EXPECT_EQ(s.FieldNow(), "aniRunNormal");
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::runNormal);
    EXPECT_EQ(s.ctl->statusHero, rw::StatusHero::run);
}

// With usePower set, MoveUp picks the looping power jump. A looping clip never finishes, so the
// return cannot come from the clip's end and has to come from the landing.
TEST(HeroReturnRun, TheLandingReplacesAPowerJumpStillLooping) {
    AniScene s;
    Modules::usePower = true;
    s.Step(20);
    s.ctl->MoveUp(false);
    ASSERT_EQ(s.ctl->mesAniRunNow, TypeAniRun::jumpPower);
    const std::string jump = s.ctl->ClipNow();
    // checkFalling marks the two turning points: it becomes true when the rise turns into the
    // descent and false again at the landing.
    s.RunUntil([&] { return s.ctl->checkFalling; });
    EXPECT_TRUE(s.anim->IsPlaying(jump)) << "loops all the way up";
    s.RunUntil([&] { return !s.ctl->checkFalling; });
    EXPECT_FALSE(s.anim->IsPlaying(jump));
    EXPECT_EQ(s.FieldNow(), "aniRunNormal");
}

TEST(HeroReturnRun, AContactLetsTheNextFinishedClipReturn) {
    AniScene s;
    s.Step(20);
    s.ctl->PlayKind(TypeAniRun::fallNormal);
    // One and a half clip lengths take the fall clip well past its end. It still counts as the
    // current clip, because a fall kind does not return by itself.
    s.Seconds(AniScene::kClip * 1.5);
    EXPECT_EQ(s.FieldNow(), "aniFallNormal") << "a fall clip waits";
    // Clearing the kind stands in for the contact. With no jump or fall kind left to hold it back,
    // the finished clip gives way to the run clip within two frames.
    s.ctl->mesAniRunNow = TypeAniRun::none;
    s.Step(2);
    EXPECT_EQ(s.FieldNow(), "aniRunNormal");
}

TEST(HeroReturnRun, NoReturnOutsidePlay) {
    for (StatusGame g : {StatusGame::over, StatusGame::pause, StatusGame::start, StatusGame::bonusEffect}) {
        AniScene s;
        s.Step(20);
        // The clip starts while the game is in play and the status changes afterwards, so it is
        // the end of the clip that meets the other status. Two clip lengths leave ample time for a
        // wrong return.
        s.ctl->PlayKind(TypeAniRun::seeSideRight);
        Modules::statusGame = g;
        s.Seconds(AniScene::kClip * 2);
        EXPECT_EQ(s.FieldNow(), "aniSideRight") << static_cast<int>(g);
    }
}

TEST(HeroReturnRun, AfterTheBoardCallTheBoardRunsAndTheTrackMovesAgain) {
    AniScene s;
    s.Step(20);
    // typeAniRun is the run form to go back to, separate from the clip being played, so it decides
    // that the call ends in the magnet board run.
    s.ctl->typeAniRun = TypeAniRun::runSkisMagnet;
    s.ctl->PlayKind(TypeAniRun::callSkis);
    s.ctl->addMoreMove = rw::HeroController::kQueueLeft;
    // Zero stands for the track held still during the call. The return has to put it back to 1,
    // and unlike the return from a side look it leaves the queue alone.
    Modules::speedAddMoreUse = 0.0f;
    s.RunUntil([&] { return s.ctl->mesAniRunNow != TypeAniRun::callSkis; });
    EXPECT_EQ(s.FieldNow(), "aniRunSkisMagnet");
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
    EXPECT_EQ(s.ctl->addMoreMove, rw::HeroController::kQueueLeft) << "the queued move waits";
}

TEST(HeroReturnRun, BackOnTheBoardShowsTheHiddenBoard) {
    AniScene s;
    rw::GameObject* board = s.engine.CreateObject("Skis");
    board->SetActive(false);
    s.ctl->skisHide = board;
    s.ctl->typeAniRun = TypeAniRun::runNormal;
    // SetReturnRunBasic is called directly and no frame runs, so both results come from typeAniRun
    // alone: the first call must leave the board hidden, the second must show it.
    s.ctl->SetReturnRunBasic(false);
    EXPECT_FALSE(board->activeSelf()) << "on foot the board stays hidden";
    s.ctl->typeAniRun = TypeAniRun::runSkis;
    s.ctl->SetReturnRunBasic(false);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_EQ(s.FieldNow(), "aniRunSkis");
}

TEST(HeroReturnRun, ARunFormOutsideTheRunKindsPlaysNothing) {
    AniScene s;
    s.ctl->PlayKind(TypeAniRun::seeSideLeft);
    // runBonus has no run clip to return to, so the call must leave the clip already playing as
    // the current one.
    s.ctl->typeAniRun = TypeAniRun::runBonus;
    s.ctl->SetReturnRunBasic(false);
    EXPECT_EQ(s.FieldNow(), "aniSideLeft");
}

TEST(HeroBalloonClips, TheRiseEndsInTheRideTheDropInTheRun) {
    AniScene s;
    s.Step(20);
    Modules::statusGame = StatusGame::flyScene;
    s.ctl->PlayKind(TypeAniRun::balloonUp);
    // The three extra frames give the controller time to notice the finished rise and start the
    // ride.
    s.Seconds(AniScene::kClip + 3 * kFrame);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::balloonDriver);
    EXPECT_EQ(s.Now()->wrapMode, rw::WrapMode::Loop);
    EXPECT_TRUE(s.ctl->mesFlyBalloon);
    EXPECT_TRUE(s.rb->isKinematic());
    s.Seconds(AniScene::kClip * 2);
    EXPECT_EQ(s.ctl->mesAniRunNow, TypeAniRun::balloonDriver) << "the ride loops";

    // The rise left the body kinematic, so the test releases it before the drop. The end of the
    // drop also switches the game from flyScene back to play.
    s.rb->SetIsKinematic(false);
    s.ctl->PlayKind(TypeAniRun::balloonDown);
    s.Seconds(AniScene::kClip + 3 * kFrame);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(s.FieldNow(), "aniRunNormal");
}

TEST(HeroRandomClip, ListsPickEveryEntryFromTheSeededGenerator) {
    auto picks = [](uint64_t seed) {
        AniScene s;
        // Seeding comes after the scene is built, so numbers drawn during construction cannot
        // shift the sequence.
        rw::Random::InitState(seed);
        std::string seq;
        for (int i = 0; i < 30; ++i) {
            s.ctl->PlayKind(TypeAniRun::downNormal);
            // The last character of the clip name tells the list entries apart, so 30 plays give a
            // string of 30 digits that can be searched and compared.
            seq += s.ctl->ClipNow().back();
        }
        return seq;
    };
    const std::string a = picks(11);
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
    EXPECT_EQ(a, picks(11)) << "the same seed gives the same clips";
    EXPECT_NE(a, picks(12));
}

// A menu character whose animator enters "Play" on the trigger and goes back
// to "Idle" a moment later.
struct MenuCharacter {
    rw::Engine engine;
    rw::GameObject* menu;
    rw::GameObject* holder;
    rw::GameObject* character;
    rw::Animator* animator;
    rw::CallAniRandom* random;

    MenuCharacter() {
        Modules::ResetForTests();
        rw::Random::InitState(5);
        menu = engine.CreateObject("ContainMainGame");
        Modules::containMainGame = menu;
        holder = engine.CreateObject("Holder");
        character = engine.CreateObject("Character");
        // The character hangs under the holder and not under the menu, so a test can hide the main
        // screen without deactivating the character, or hide the character through its parent.
        character->transform()->SetParent(holder->transform(), false);
        animator = character->AddComponent<rw::Animator>();
        animator->SetController(rw::ParseController(nlohmann::json::parse(R"({
            "states": [{"name": "Idle"}, {"name": "Play", "tween": "reset", "length": 0.1}],
            "transitions": [{"from": "any", "to": "Play", "trigger": "TriPlay"},
                            {"from": "Play", "to": "Idle", "exitTime": 1.0}]})"),
                                                    "menu", "test"));
        random = character->AddComponent<rw::CallAniRandom>();
        random->myAnimator = animator;
    }
    // The destructor body runs before the engine member is destroyed, so the static Modules state
    // is reset while the objects it refers to still exist.
    ~MenuCharacter() { Modules::ResetForTests(); }
    // The times at which the animator entered "Play" within `seconds`.
    std::vector<double> Plays(double seconds) {
        std::vector<double> out;
        // Only the change into "Play" is counted, so a stay of several frames gives one entry.
        // Times start from zero at each call.
        bool was = false;
        for (double t = 0; t < seconds; t += kFrame) {
            engine.Tick(kFrame);
            const bool now = animator->IsInState("Play");
            if (now && !was) out.push_back(t);
            was = now;
        }
        return out;
    }
};

TEST(HeroRandomIdle, SetsTheTriggerWithinTheRandomRange) {
    MenuCharacter m;
    const std::vector<double> plays = m.Plays(30.0);
    // Gaps of at most 5 seconds give about six plays in 30 seconds; asking for five leaves room
    // for frame rounding and makes plays[0] valid to read.
    ASSERT_GE(plays.size(), 5u);
    EXPECT_LE(plays[0], 5.0 + 2 * kFrame);
    for (size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i] - plays[i - 1], 1.0 - 2 * kFrame);
        EXPECT_LE(plays[i] - plays[i - 1], 5.0 + 2 * kFrame);
    }
}

TEST(HeroRandomIdle, SilentWhileHiddenButKeepsItsSchedule) {
    MenuCharacter m;
    // Equal ends turn the random range into a fixed half-second interval, so the counts below can
    // be exact.
    m.random->timeRandom = {0.5f, 0.5f};
    m.menu->SetActive(false);
    EXPECT_TRUE(m.Plays(2.0).empty()) << "main screen hidden";
    m.menu->SetActive(true);
    m.holder->SetActive(false);
    m.Plays(2.0);
    m.holder->SetActive(true);
    EXPECT_TRUE(m.animator->IsInState("Idle")) << "parent hidden";
    // 0.6 seconds covers one half-second interval but not two. Nothing restarts the component
    // after the parent is shown, so the play proves that its schedule kept running.
    EXPECT_EQ(m.Plays(0.6).size(), 1u) << "shown again: the next call sets it";
}

}  // namespace
