// The run form chosen by the power-up state, the rules that switch it, and the
// action clip each form plays for a lane change, a jump, a roll and a fall.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "tests/game/hero_animation_fixture.h"

namespace {

using rw::Modules;
using rw::TypeAniRun;
using rwtest::AniScene;

// A hero in a run form with the matching power-up flags.
void EnterForm(AniScene& s, TypeAniRun form) {
    // The flags are derived from the form, so the two agree before a rule is tried: runSkisMagnet,
    // for instance, sets magnet and skis and clears the rest. A flag left over from elsewhere
    // would change which form the rules choose.
    Modules::useMagnet = form == TypeAniRun::runMagnet || form == TypeAniRun::runSkisMagnet ||
                         form == TypeAniRun::runRocketMagnet || form == TypeAniRun::runCableMagnet;
    Modules::useSkis = form == TypeAniRun::runSkis || form == TypeAniRun::runSkisMagnet;
    Modules::useRocket = form == TypeAniRun::runRocket || form == TypeAniRun::runRocketMagnet;
    Modules::useCable = form == TypeAniRun::runCable || form == TypeAniRun::runCableMagnet;
    // The throw has no magnet variant, so entering it also clears useMagnet.
    Modules::useJumper = form == TypeAniRun::runJumper;
    // The form and the playing clip are separate state. PlayKind starts the clip, and the form is
    // written here directly.
    s.ctl->typeAniRun = form;
    s.ctl->PlayKind(form);
}

// Names the controller method that a case calls; the switch in the test maps each value to one.
enum class Rule { addMagnet, removeMagnet, removeSkis, addRocket, addCable, addJumper, addBonus, afterFall };

// One switch of form. `to` is the expected typeAniRun and `playing` the expected mesAniRunNow.
// They are kept apart because some rules change the form and leave another clip running.
struct FormCase {
    const char* name;
    TypeAniRun from;
    Rule rule;
    bool magnet, skis;  // power-up state when the rule runs
    TypeAniRun to;
    const char* clip;   // field of the clip playing afterwards
    TypeAniRun playing;
};

class HeroRunForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(HeroRunForm, RuleSwitchesTheFormAndItsClip) {
    const FormCase& c = GetParam();
    AniScene s;
    // EnterForm sets flags that fit the old form, so the case's flags must be written after it. In
    // BoardEndsWithMagnet the hero enters on the board, then skis is switched off and magnet stays
    // on, which is what the rule should find.
    EnterForm(s, c.from);
    Modules::useMagnet = c.magnet;
    Modules::useSkis = c.skis;
    // The rules are called directly, without a pickup or a timer, so nothing else touches the
    // flags in between.
    switch (c.rule) {
        case Rule::addMagnet: s.ctl->SetAniAddMagnet(); break;
        case Rule::removeMagnet: s.ctl->SetAniRemoveMagnet(); break;
        case Rule::removeSkis: s.ctl->SetAniRemoveSkis(); break;
        case Rule::addRocket: s.ctl->SetAniAddRocket(); break;
        case Rule::addCable: s.ctl->SetAniAddCable(); break;
        case Rule::addJumper: s.ctl->SetAniAddJumper(); break;
        case Rule::addBonus: s.ctl->SetAniAddBonus(); break;
        case Rule::afterFall: s.ctl->SetAniAfterFall(); break;
    }
    // Form, clip and recorded kind are checked separately, since a rule could update one and
    // forget another.
    EXPECT_EQ(s.ctl->typeAniRun, c.to);
    EXPECT_EQ(s.FieldNow(), c.clip);
    EXPECT_EQ(s.ctl->mesAniRunNow, c.playing);
}

using T = TypeAniRun;
// Most rows end with form and clip in agreement. The exceptions are BonusRoad, where the form
// becomes runNormal while the bonus clip plays, and the AfterFall rows, where the ground form is
// chosen from magnet and skis but the old clip runs on. MagnetDuringTheThrowChangesNoClip shows
// that a magnet picked up in the throw must not interrupt it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroRunForm,
    ::testing::Values(
        FormCase{"MagnetOnFoot", T::runNormal, Rule::addMagnet, true, false, T::runMagnet, "aniRunMagnet",
                 T::runMagnet},
        FormCase{"MagnetOnBoard", T::runSkis, Rule::addMagnet, true, true, T::runSkisMagnet, "aniRunSkisMagnet",
                 T::runSkisMagnet},
        FormCase{"MagnetOnJetpack", T::runRocket, Rule::addMagnet, true, false, T::runRocketMagnet,
                 "aniRunRocketMagnet", T::runRocketMagnet},
        FormCase{"MagnetOnHoverbike", T::runCable, Rule::addMagnet, true, false, T::runCableMagnet,
                 "aniRunCableMagnet", T::runCableMagnet},
        FormCase{"MagnetDuringTheThrowChangesNoClip", T::runJumper, Rule::addMagnet, true, false, T::runJumper,
                 "aniRunJumper", T::runJumper},
        FormCase{"SecondMagnetKeepsTheForm", T::runMagnet, Rule::addMagnet, true, false, T::runMagnet,
                 "aniRunMagnet", T::runMagnet},
        FormCase{"MagnetEndsOnFoot", T::runMagnet, Rule::removeMagnet, false, false, T::runNormal, "aniRunNormal",
                 T::runNormal},
        FormCase{"MagnetEndsOnBoard", T::runSkisMagnet, Rule::removeMagnet, false, true, T::runSkis, "aniRunSkis",
                 T::runSkis},
        FormCase{"MagnetEndsOnJetpack", T::runRocketMagnet, Rule::removeMagnet, false, false, T::runRocket,
                 "aniRunRocket", T::runRocket},
        FormCase{"MagnetEndsOnHoverbike", T::runCableMagnet, Rule::removeMagnet, false, false, T::runCable,
                 "aniRunCable", T::runCable},
        FormCase{"BoardEnds", T::runSkis, Rule::removeSkis, false, false, T::runNormal, "aniRunNormal",
                 T::runNormal},
        FormCase{"BoardEndsWithMagnet", T::runSkisMagnet, Rule::removeSkis, true, false, T::runMagnet,
                 "aniRunMagnet", T::runMagnet},
        FormCase{"BoardEndOnJetpackKeepsIt", T::runRocket, Rule::removeSkis, false, false, T::runRocket,
                 "aniRunRocket", T::runRocket},
        FormCase{"Jetpack", T::runSkis, Rule::addRocket, false, true, T::runRocket, "aniRunRocket", T::runRocket},
        FormCase{"JetpackWithMagnet", T::runCable, Rule::addRocket, true, false, T::runRocketMagnet,
                 "aniRunRocketMagnet", T::runRocketMagnet},
        FormCase{"Hoverbike", T::runRocket, Rule::addCable, false, false, T::runCable, "aniRunCable", T::runCable},
        FormCase{"HoverbikeWithMagnet", T::runNormal, Rule::addCable, true, false, T::runCableMagnet,
                 "aniRunCableMagnet", T::runCableMagnet},
        FormCase{"Trampoline", T::runSkisMagnet, Rule::addJumper, true, true, T::runJumper, "aniRunJumper",
                 T::runJumper},
        FormCase{"BonusRoad", T::runSkisMagnet, Rule::addBonus, true, true, T::runNormal, "aniRunBonus",
                 T::runBonus},
        FormCase{"AfterFallOnFoot", T::runRocket, Rule::afterFall, false, false, T::runNormal, "aniRunRocket",
                 T::runRocket},
        FormCase{"AfterFallMagnet", T::runCable, Rule::afterFall, true, false, T::runMagnet, "aniRunCable",
                 T::runCable},
        FormCase{"AfterFallBoard", T::runJumper, Rule::afterFall, false, true, T::runSkis, "aniRunJumper",
                 T::runJumper},
        FormCase{"AfterFallBoardMagnet", T::runRocketMagnet, Rule::afterFall, true, true, T::runSkisMagnet,
                 "aniRunRocketMagnet", T::runRocketMagnet}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroRunFormClip, TheThrowPlaysOnceAtItsOwnPace) {
    AniScene s;
    s.ctl->numSpeedAni = 3.0f;
    // The run's extra speed must not reach the throw: the expected 3.0 is numSpeedAni alone,
    // neither 3.5 nor cut to the run's ceiling of 1.75.
    Modules::moreSpeedAni = 0.5f;
    s.ctl->SetAniAddJumper();
    EXPECT_EQ(s.Now()->wrapMode, rw::WrapMode::Once);
    EXPECT_FLOAT_EQ(s.Now()->speed, 3.0f);
    // Back to running, the same form loops at the run speed.
    s.ctl->SetReturnRunBasic(false);
    // The form is still the throw, so the same clip is started again, now under the rules of a
    // run: it loops, and 3.0 + 0.5 is cut to 1.75.
    EXPECT_EQ(s.FieldNow(), "aniRunJumper");
    EXPECT_EQ(s.Now()->wrapMode, rw::WrapMode::Loop);
    EXPECT_FLOAT_EQ(s.Now()->speed, 1.75f);
}

TEST(HeroRunFormClip, MagnetRulesEndARoll) {
    AniScene s;
    // Gives the hero time to stand on the ground before the roll.
    s.Step(20);
    s.ctl->MoveDown(true);
    // Without a roll under way the check at the end would pass for nothing.
    ASSERT_TRUE(s.ctl->isDown);
    Modules::useMagnet = true;
    s.ctl->SetAniAddMagnet();
    EXPECT_FALSE(s.ctl->isDown);
}

TEST(HeroRunFormClip, EndOfAFlightPlaysItsLandingAndPicksTheGroundForm) {
    struct Case {
        TypeAniRun form;
        const char* clip;
    };
    // Both variants of a flight, with and without magnet, share one landing clip.
    for (const Case& c : {Case{T::runRocket, "aniFallRocket"}, Case{T::runRocketMagnet, "aniFallRocket"},
                          Case{T::runCable, "aniFallCable"}, Case{T::runCableMagnet, "aniFallCable"},
                          Case{T::runJumper, "aniFallJumper"}}) {
        AniScene s;
        EnterForm(s, c.form);
        // Set after EnterForm, which clears useSkis for every flight. The board is what the
        // landing should find.
        Modules::useSkis = true;
        s.ctl->SetAniRemoveJumperRocketCable();
        EXPECT_EQ(s.FieldNow(), c.clip) << static_cast<int>(c.form);
        // The ground form follows the flags and not the flight: a jetpack with magnet lands in
        // runSkisMagnet, one without in runSkis.
        EXPECT_EQ(s.ctl->typeAniRun, Modules::useMagnet ? T::runSkisMagnet : T::runSkis);
    }
    // Without its clip the landing keeps the flight clip.
    AniScene s;
    // A new scene with the board off, so the ground form expected below is runNormal.
    EnterForm(s, T::runCable);
    s.ctl->aniFallCable.clear();
    s.ctl->SetAniRemoveJumperRocketCable();
    // A missing landing clip must not hold up the switch: the old clip plays on while the form
    // still changes.
    EXPECT_EQ(s.FieldNow(), "aniRunCable");
    EXPECT_EQ(s.ctl->typeAniRun, T::runNormal);
}

// The action clips of each run form; "" where the form has none.
struct ActionCase {
    // One run form and, for each action, the field whose clip it should start.
    TypeAniRun form;
    const char *left, *right, *jump, *powerJump, *roll, *fall;
};

// Runs each action in a scene of its own and reports the field it played, so one action cannot
// affect the next.
class HeroActionClip : public ::testing::TestWithParam<ActionCase> {
protected:
    // The field whose clip `act` started, or "" when the clip did not change.
    template <class Act>
    std::string Played(Act act) {
        AniScene s;
        EnterForm(s, GetParam().form);
        s.Step(20);  // standing on the ground
        // The guards refuse jumps and rolls while a flight flag is set. Clearing the flags and
        // keeping the form makes sure that "" means the form has no clip for the action, not that
        // the move was refused.
        Modules::useRocket = Modules::useCable = Modules::useJumper = false;  // moves stay allowed
        // The full clip name is compared, including the "#0" or "#1" of a list. The result is the
        // field alone, so it does not matter which variant was picked.
        const std::string before = s.ctl->ClipNow();
        act(s);
        return s.ctl->ClipNow() == before ? "" : s.FieldNow();
    }
};

TEST_P(HeroActionClip, FollowsTheRunForm) {
    const ActionCase& c = GetParam();
    EXPECT_EQ(Played([](AniScene& s) { s.ctl->MoveLeft(false); }), c.left);
    EXPECT_EQ(Played([](AniScene& s) { s.ctl->MoveRight(false); }), c.right);
    EXPECT_EQ(Played([](AniScene& s) { s.ctl->MoveUp(false); }), c.jump);
    // usePower is set inside the action, after the scene and form are ready, so it affects the
    // jump and nothing before it.
    EXPECT_EQ(Played([](AniScene& s) {
                  Modules::usePower = true;
                  s.ctl->MoveUp(false);
              }),
              c.powerJump);
    EXPECT_EQ(Played([](AniScene& s) { s.ctl->MoveDown(false); }), c.roll);
    // The fall is started directly, since waiting for a real one would need a drop in the scene.
    EXPECT_EQ(Played([](AniScene& s) { s.ctl->SetAniFalling(); }), c.fall);
}

// The ground forms have a clip for every action. The jetpack and hoverbike forms only have lane
// changes, and the throw has none at all. The form's number serves as the test name.
INSTANTIATE_TEST_SUITE_P(
    Forms, HeroActionClip,
    ::testing::Values(
        ActionCase{T::runNormal, "aniLeftNormal", "aniRightNormal", "aniJumpNormal", "aniJumpPower", "aniDownNormal",
                   "aniFallNormal"},
        ActionCase{T::runMagnet, "aniLeftMagnet", "aniRightMagnet", "aniJumpMagnet", "aniJumpMagnetPower",
                   "aniDownMagnet", "aniFallMagnet"},
        ActionCase{T::runSkis, "aniLeftSkis", "aniRightSkis", "aniJumpSkis", "aniJumpSkisPower", "aniDownSkis",
                   "aniFallSkis"},
        ActionCase{T::runSkisMagnet, "aniLeftSkisMagnet", "aniRightSkisMagnet", "aniJumpSkisMagnet",
                   "aniJumpSkisMagnetPower", "aniDownSkisMagnet", "aniFallSkisMagnet"},
        ActionCase{T::runRocket, "aniLeftRocket", "aniRightRocket", "", "", "", ""},
        ActionCase{T::runRocketMagnet, "aniLeftRocketMagnet", "aniRightRocketMagnet", "", "", "", ""},
        ActionCase{T::runCable, "aniLeftCable", "aniRightCable", "", "", "", ""},
        ActionCase{T::runCableMagnet, "aniLeftCableMagnet", "aniRightCableMagnet", "", "", "", ""},
        ActionCase{T::runJumper, "", "", "", "", "", ""}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.form)); });

TEST(HeroActionClipFall, EveryFallSetsTheFallState) {
    AniScene s;
    // The jetpack form has no fall clip, as the table above shows, so the state must change even
    // when no clip does.
    EnterForm(s, T::runRocket);
    s.ctl->SetAniFalling();
    EXPECT_EQ(s.ctl->statusHero, rw::StatusHero::fall);
}

TEST(HeroActionClipSeeSide, OnlyOnFootInPlayAndBothSidesComeUp) {
    AniScene s;
    // A fixed seed gives the same sequence in every run, so the limits below cannot fail by
    // chance.
    rw::Random::InitState(3);
    int left = 0, right = 0;
    for (int i = 0; i < 40; ++i) {
        s.ctl->PlayAniSeeSide();
        // A comparison adds 1 when true and 0 when false.
        left += s.FieldNow() == "aniSideLeft";
        right += s.FieldNow() == "aniSideRight";
    }
    // Every call must have played one of the two sides; a call that left the run clip playing
    // would make the sum fall short of 40.
    EXPECT_EQ(left + right, 40);
    // An even split would be 20 each. More than 5 only asks that neither side is left out or rare.
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);

    // On the board the glance is refused, so the clip started by EnterForm stays.
    EnterForm(s, T::runSkis);
    s.ctl->PlayAniSeeSide();
    EXPECT_EQ(s.FieldNow(), "aniRunSkis");
    // Back on foot, so that the ended game is the only thing left that can refuse the glance.
    EnterForm(s, T::runNormal);
    Modules::statusGame = rw::StatusGame::over;
    s.ctl->PlayAniSeeSide();
    EXPECT_EQ(s.FieldNow(), "aniRunNormal");
}

}  // namespace
