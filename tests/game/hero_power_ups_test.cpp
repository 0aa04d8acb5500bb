// The effects of pick-ups and spent boosts: counters, timed effects with
// their models and panels, the flights and their interplay, the bonus road
// and its boxes, the balloon's ride, mission items and challenge letters.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "tests/game/hero_power_ups_fixture.h"

namespace {

using rw::Modules;
using rw::StatusGame;
using rw::TypeItems;
using rwtest::PowerUpScene;

// Applies pick-ups to a hero, mostly through Take, and reads the outcome from the statics of
// Modules, the models worn on the hero and the panels in the column. A timed effect lives as long
// as its panel: taking the item opens or refreshes it, and RemovePanel followed by some steps ends
// the effect. Each test builds its scene before writing to Modules, because the scene's
// constructor points Modules at its own objects. Flights also change the track speed, the
// animation and the board, so those tests follow the hero until it lands.
struct CounterCase {
    const char* name;
    TypeItems kind;
    // Passed on to RunFunctionItem; for a score booster it decides between adding to the stock and
    // raising the multiplier.
    bool useBuy;
    // Points at a static of Modules, so the table can be built before any scene exists and still
    // reach the live counter.
    int* total;
    int start;
    int* cap;  // null: no cap
};

class HeroCounters : public ::testing::TestWithParam<CounterCase> {};

TEST_P(HeroCounters, APickUpAddsOneUpToItsCap) {
    const CounterCase& c = GetParam();
    PowerUpScene s;
    *c.total = c.start;
    s.ctl->RunFunctionItem(c.kind, 0.0f, c.useBuy);
    EXPECT_EQ(*c.total, c.start + 1);
    // Leaves before the second half, which would dereference a null cap.
    if (!c.cap) return;
    *c.total = *c.cap;
    s.ctl->RunFunctionItem(c.kind, 0.0f, c.useBuy);
    EXPECT_EQ(*c.total, *c.cap) << "held at the cap";
}

// The score booster is listed twice: picked up, it takes the stock from 1 to 2; spent, it takes
// xPointPlayer from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeroCounters,
    ::testing::Values(CounterCase{"Coin", TypeItems::coin, false, &Modules::coinPlayer, 4, nullptr},
                      CounterCase{"Key", TypeItems::key, false, &Modules::totalKey, 2, nullptr},
                      CounterCase{"Board", TypeItems::hoverboard, false, &Modules::totalSkis, 3, &Modules::maxHoverboard},
                      CounterCase{"HeadStart", TypeItems::headStart, false, &Modules::totalHeadStart, 0,
                                  &Modules::maxHeadstart},
                      CounterCase{"ScoreBooster", TypeItems::scoreBooster, false, &Modules::totalScoreBooster, 1,
                                  &Modules::maxScorebooster},
                      CounterCase{"SpentScoreBooster", TypeItems::scoreBooster, true, &Modules::xPointPlayer, 1,
                                  nullptr},
                      CounterCase{"MysteryBox", TypeItems::mysteryBox, false, &Modules::totalMysteryBox, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimedCase {
    const char* name;
    TypeItems kind;
    bool* flag;
    // Names of the models as worn on the hero, which differ from their templates: MagnetModel is
    // worn as Magnet.
    std::vector<std::string> models;
};

class HeroTimedEffects : public ::testing::TestWithParam<TimedCase> {};

// One model set and one panel however often the kind is taken; the panel's
// end takes the effect and its models away.
TEST_P(HeroTimedEffects, OnePanelAndOneModelUntilThePanelEnds) {
    const TimedCase& c = GetParam();
    PowerUpScene s;
    s.Take(c.kind);
    // runTimeCool counts up by one a step, so these steps give the second pick-up something to
    // reset.
    s.Steps(10);
    const int counted = s.Panel(c.kind)->runTimeCool;
    s.Take(c.kind);
    EXPECT_TRUE(*c.flag);
    EXPECT_EQ(s.PanelCount(), 1u) << "a second pick-up refreshes the first panel";
    EXPECT_EQ(s.Glyphs(s.Panel(c.kind)), std::vector<std::string>{"Item" + std::to_string(static_cast<int>(c.kind))})
        << "the panel shows its kind's glyph";
    EXPECT_LT(s.Panel(c.kind)->runTimeCool, counted) << "and restarts its time";
    for (const std::string& m : c.models) {
        ASSERT_TRUE(s.Model(m)) << m;
        size_t worn = 0;
        // Model returns a single object, so a duplicate would go unnoticed; counting the siblings
        // of the same name reveals it.
        for (rw::Transform* t : s.Model(m)->transform()->parent()->children()) worn += t->gameObject()->name() == m;
        EXPECT_EQ(worn, 1u) << m << " is not worn twice";
    }
    s.Panel(c.kind)->RemovePanel(true);
    // 20 steps of 0.02 s, 0.4 s in all, let the panel finish closing before its effect and models
    // are looked for.
    s.Steps(20);
    EXPECT_FALSE(*c.flag);
    EXPECT_EQ(s.PanelCount(), 0u);
    for (const std::string& m : c.models) EXPECT_FALSE(s.Model(m)) << m;
}

// The multiplier wears nothing, so its model list is empty and the loops over it do not run.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HeroTimedEffects,
    ::testing::Values(TimedCase{"Sneaker", TypeItems::sneaker, &Modules::usePower, {"ShoeLeft", "ShoeRight"}},
                      TimedCase{"Magnet", TypeItems::magnet, &Modules::useMagnet, {"Magnet"}},
                      TimedCase{"Multiplier", TypeItems::xpoint, &Modules::useXPoint, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeroPowerUps, TheMultiplierDoublesOnceAndItsEndUndoesTheDoubling) {
    PowerUpScene s;
    Modules::xPointPlayer = 3;
    s.Take(TypeItems::xpoint);
    s.Take(TypeItems::xpoint);
    // 3 becomes 6 on the first pick-up; doubling again would give 12, and the end of the effect
    // could then not get back to 3.
    EXPECT_EQ(Modules::xPointPlayer, 6) << "a second multiplier only restarts the timer";
    // The number doubles within the call, but its label is read only after 0.4 s of running.
    s.Seconds(0.4);
    EXPECT_EQ(Modules::textXPointPlay->GetComponent<rw::Text>()->text, "x6");
    s.Panel(TypeItems::xpoint)->RemovePanel(true);
    s.Steps(20);
    EXPECT_EQ(Modules::xPointPlayer, 3);
    EXPECT_EQ(Modules::textXPointPlay->GetComponent<rw::Text>()->text, "x3");
}

struct LevelCase {
    TypeItems kind;
    int* level;
    glm::vec2 range;  // seconds at level 0 (the defaults)
};

// A panel lasts a whole number of seconds in its range, lengthened by 3 s a
// level at both ends.
TEST(HeroPowerUps, UpgradeLevelsLengthenEachDuration) {
    const LevelCase cases[] = {
        {TypeItems::sneaker, &Modules::levelUpgradePower, {5, 10}},
        {TypeItems::magnet, &Modules::levelUpgradeMagnet, {5, 10}},
        {TypeItems::jetpack, &Modules::levelUpgradeRocket, {5, 10}},
        {TypeItems::xpoint, &Modules::levelUpgradeXPoint, {5, 10}},
        {TypeItems::hoverbike, &Modules::levelUpgradeCable, {5, 10}},
        {TypeItems::hoverboard, &Modules::levelUpgradeSkis, {10, 12}},
    };
    for (const LevelCase& c : cases) {
        // At level 4 a magnet's range of 5 to 10 s becomes 17 to 22 s, at level 10 it is 35 to 40
        // s.
        for (int level : {0, 4, 10}) {
            // A new scene for every level starts with an empty column, so Panel finds the one
            // opened in this pass.
            PowerUpScene s;
            *c.level = level;
            // Opens the panel without taking the item, which keeps flights and models out of a
            // test of durations.
            Modules::SetPanelShowItem(c.kind, nullptr);
            rw::PanelShowUseItem* panel = s.Panel(c.kind);
            // The duration is drawn at random, so one draw would say little about the range; the
            // same panel is reset with a new draw each time.
            for (int draw = 0; draw < 20; ++draw) {
                panel->ResetTime(Modules::GetTimeItemUse(c.kind));
                // totalTime is in physics steps of 0.02 s: 850 steps are 17 s. The 0.001 s of
                // slack below absorbs float rounding.
                const float seconds = panel->totalTime * 0.02f;
                EXPECT_GE(seconds, c.range.x + 3.0f * level - 0.001f) << static_cast<int>(c.kind) << " " << level;
                EXPECT_LE(seconds, c.range.y + 3.0f * level + 0.001f) << static_cast<int>(c.kind) << " " << level;
                EXPECT_NEAR(seconds, std::round(seconds), 0.001f) << "whole seconds";
            }
        }
    }
}

TEST(HeroPowerUps, AMagnetStandsStillDuringAJetpackFlightWhileTheJetpackCounts) {
    PowerUpScene s;
    s.Take(TypeItems::magnet);
    s.Steps(5);
    s.Take(TypeItems::jetpack);
    // The flight gets two steps to begin before both counters are read, so the 50 steps that
    // follow fall wholly within it.
    s.Steps(2);
    const int magnetAt = s.Panel(TypeItems::magnet)->runTimeCool;
    const int jetpackAt = s.Panel(TypeItems::jetpack)->runTimeCool;
    s.Steps(50);
    EXPECT_EQ(s.Panel(TypeItems::magnet)->runTimeCool, magnetAt);
    EXPECT_EQ(s.Panel(TypeItems::jetpack)->runTimeCool, jetpackAt + 50);
    // Both effects stay on, so the hero uses the animation that combines them.
    EXPECT_EQ(s.ctl->typeAniRun, rw::TypeAniRun::runRocketMagnet);
}

TEST(HeroPowerUps, AJetpackFliesAtItsHeightUntilItsPanelEnds) {
    PowerUpScene s;
    s.Take(TypeItems::jetpack);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, Modules::speedAddUseRocket) << "the track runs faster";
    EXPECT_EQ(Modules::distanceEnemy, 2);
    ASSERT_TRUE(s.Model("Rocket"));
    // Time enough for the climb because the fixture raises speedJumpRocket to 10.
    s.Seconds(4.0);
    EXPECT_FLOAT_EQ(s.pos().y, s.ctl->jumpRocketHeight);
    s.Seconds(2.0);
    // A second reading tells holding the height from passing through it.
    EXPECT_FLOAT_EQ(s.pos().y, s.ctl->jumpRocketHeight) << "held while the panel runs";
    // Ends the flight by hand, as the panel's own time is random.
    s.Panel(TypeItems::jetpack)->RemovePanel(true);
    s.Land();
    // Land returns once no flight is left; the extra half second lets the model, the speed factor
    // and the height settle.
    s.Seconds(0.5);
    EXPECT_FALSE(Modules::useRocket);
    EXPECT_FALSE(s.Model("Rocket"));
    // speedAddMoreUse is a factor, so 1 means the normal pace.
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
    EXPECT_NEAR(s.pos().y, 0.0f, 0.05f) << "landed";
}

TEST(HeroPowerUps, ATrampolineDuringAJetpackEndsTheJetpack) {
    PowerUpScene s;
    s.Take(TypeItems::jetpack);
    s.Seconds(1.0);
    s.Take(TypeItems::trampoline);
    // One step is enough for the handover: the jetpack's flag and model are gone and the throw has
    // its own speed, while the jetpack's panel needs the 20 steps below to close.
    s.Step();
    EXPECT_FALSE(Modules::useRocket);
    EXPECT_FALSE(s.Model("Rocket"));
    EXPECT_TRUE(Modules::useJumper);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, Modules::speedAddUseRocket * 0.75f) << "the throw's own speed";
    EXPECT_EQ(s.ctl->typeAniRun, rw::TypeAniRun::runJumper);
    s.Steps(20);
    EXPECT_FALSE(s.Panel(TypeItems::jetpack)) << "the jetpack's panel closed";
    s.Land();
    EXPECT_FALSE(Modules::useJumper);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
}

TEST(HeroPowerUps, AJetpackOnABoardHidesTheBoardUntilTheHeroLands) {
    PowerUpScene s;
    Modules::totalSkis = 2;
    s.ctl->UseSkis();
    // Kept as a pointer because the same object is hidden and later shown again, not destroyed and
    // rebuilt.
    rw::GameObject* board = s.Model("Skis");
    ASSERT_TRUE(board);
    s.Take(TypeItems::jetpack);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_EQ(s.ctl->skisHide.get(), board);
    EXPECT_TRUE(Modules::useSkis) << "the board still belongs to the run";
    s.Seconds(1.0);
    s.Panel(TypeItems::jetpack)->RemovePanel(true);
    s.Land();
    // The board comes back in a step on the ground, so one more is run after Land.
    s.Step();
    EXPECT_EQ(s.ctl->typeAniRun, rw::TypeAniRun::runSkis);
    EXPECT_TRUE(board->activeSelf()) << "shown again on the ground";
}

TEST(HeroPowerUps, TheBonusRoadEndsEveryEarlierEffect) {
    PowerUpScene s;
    Modules::totalSkis = 2;
    Modules::xPointPlayer = 2;
    s.ctl->UseSkis();
    for (TypeItems kind : {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint, TypeItems::jetpack}) s.Take(kind);
    // 2 doubled to 4 first; without this the later return to 2 would prove nothing.
    ASSERT_EQ(Modules::xPointPlayer, 4);
    // Taken in the same frame as the others: their panels expire before they start.
    s.Take(TypeItems::roadBonus);
    s.Step();
    for (bool flag : {Modules::useSkis, Modules::usePower, Modules::useMagnet, Modules::useXPoint, Modules::useRocket,
                      Modules::useCable, Modules::useJumper})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(Modules::useBonus);
    // The status leaves play while the road takes over, so lane and jump commands are ignored
    // here.
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    EXPECT_EQ(Modules::xPointPlayer, 2) << "the multiplier's doubling is undone";
    for (const char* m : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket"}) EXPECT_FALSE(s.Model(m)) << m;
    EXPECT_EQ(s.ctl->typeAniRun, rw::TypeAniRun::runNormal);
    s.Steps(20);
    EXPECT_EQ(s.PanelCount(), 0u);
    // Closing a multiplier's panel normally halves the value; doing so again here would leave 1.
    EXPECT_EQ(Modules::xPointPlayer, 2) << "the closing panels undo nothing twice";
}

struct BonusBoxCase {
    const char* name;
    bool onBonusRoad;
};

class HeroBonusBox : public ::testing::TestWithParam<BonusBoxCase> {};

TEST_P(HeroBonusBox, ABoxGivesItsRewardOnlyOnTheBonusRoad) {
    const BonusBoxCase& c = GetParam();
    PowerUpScene s;
    Modules::useBonus = c.onBonusRoad;
    // Which of the four stocks gets the reward is random, so the test compares their sum before
    // and after.
    const int before = Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart + Modules::totalScoreBooster;
    s.Take(TypeItems::boxBonus);
    const int gained = Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart + Modules::totalScoreBooster - before;
    if (!c.onBonusRoad) {
        EXPECT_EQ(gained, 0);
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        EXPECT_FALSE(Modules::panelBonus->activeSelf());
        // Off the road the box must change nothing, so the reward's expectations below do not
        // apply.
        return;
    }
    // The amount depends on the reward drawn; the sum alone shows only that it is one of the
    // three.
    EXPECT_TRUE(gained == 15 || gained == 10 || gained == 7) << gained;
    EXPECT_TRUE(Modules::panelBonus->activeSelf());
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect) << "the bonus road ends";
    EXPECT_TRUE(s.ctl->overBonusRoad);
}

INSTANTIATE_TEST_SUITE_P(Places, HeroBonusBox,
                         ::testing::Values(BonusBoxCase{"OnTheBonusRoad", true}, BonusBoxCase{"OnTheTrack", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ride at the height lasts timeFlying seconds however fast the hero
// climbs or the run goes.
TEST(HeroPowerUps, TheBalloonHoldsItsHeightForTimeFlyingAtAnySpeed) {
    // If the ride were scaled by the speed, 3 s would become 6 s at 0.5 and 0.375 s at 8.
    for (float speed : {0.5f, 2.0f, 8.0f}) {
        PowerUpScene s;
        s.ctl->numSpeedAct = speed;
        s.ctl->speedBalloonFly = 10.0f;
        s.ctl->balloonHeight = 30.0f;
        s.ctl->timeFlying = 3.0f;
        Modules::statusGame = StatusGame::flyScene;
        s.ctl->FlyBalloon();
        // Runs the climb out first, so that the time measured below starts at the full height.
        s.RunUntil([&] { return s.ctl->isFlying; }, 20.0);
        // RunUntil also returns when its 20 s are up, so reaching the top has to be confirmed
        // before the ride is timed.
        ASSERT_TRUE(s.ctl->isFlying) << speed;
        EXPECT_FLOAT_EQ(s.pos().y, 30.0f);
        const double held = s.RunUntil([&] { return !s.ctl->mesFlyBalloon; }, 10.0);
        // Two frames of slack, since the start and the end of the ride are both noticed only
        // between frames.
        EXPECT_NEAR(held, 3.0, 2.0 * rwtest::kFrame) << speed;
        EXPECT_TRUE(s.ctl->checkFalling) << "then it falls";
    }
}

struct MissionCase {
    const char* name;
    int counted, total;
    bool completes;
};

class HeroMissionItems : public ::testing::TestWithParam<MissionCase> {};

TEST_P(HeroMissionItems, EachItemCountsAndTheLastCompletesTheMission) {
    const MissionCase& c = GetParam();
    PowerUpScene s;
    // The shared fixture has no mission notice, so the test supplies one, hidden at first to make
    // its opening visible.
    rw::GameObject* notice = s.engine.CreateObject("PanelMissions");
    Modules::panelMissions = notice;
    notice->SetActive(false);
    Modules::dataMissionsUse = "mission";
    Modules::runItemMissions = c.counted;
    Modules::totalItemMissions = c.total;
    // Reward index 1 stands for keys: completing the mission adds totalBonusMissions, here 5, to
    // totalKey.
    Modules::indexBonusMissions = 1;
    Modules::totalBonusMissions = 5;
    Modules::newMissions = true;
    const int keys = Modules::totalKey;
    s.Take(TypeItems::missions);
    EXPECT_EQ(Modules::runItemMissions, c.counted + 1);
    // The item is counted before the comparison with the total: 9 + 1 = 10 completes, 2 + 1 = 3 of
    // 10 does not.
    EXPECT_EQ(Modules::newMissions, !c.completes);
    EXPECT_EQ(Modules::dataMissionsUse, c.completes ? "" : "mission");
    // A completed mission moves from the data in use to the old data, so it cannot be counted
    // further.
    EXPECT_EQ(Modules::dataMissionsOld, c.completes ? "mission" : "");
    EXPECT_EQ(Modules::totalKey, keys + (c.completes ? 5 : 0)) << "the reward";
    // The progress notice opens only while items are still to be found.
    EXPECT_EQ(notice->activeSelf(), !c.completes);
}

INSTANTIATE_TEST_SUITE_P(Counts, HeroMissionItems,
                         ::testing::Values(MissionCase{"OnTheWay", 2, 10, false}, MissionCase{"TheLast", 9, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LetterCase {
    const char* name;
    size_t before;  // letters of "RUN" collected before
    int index;      // place of the letter taken in the word
    size_t collected;
    bool completes;
};

class HeroChallengeLetters : public ::testing::TestWithParam<LetterCase> {};

// A letter counts when its index equals the number already collected. With R collected, U at index
// 1 fits and makes 2, while N at index 2 is ignored and leaves 1. With R and U collected, N fits,
// the word is full and the reward is paid.
TEST_P(HeroChallengeLetters, LettersCountOnlyInOrder) {
    const LetterCase& c = GetParam();
    PowerUpScene s;
    Modules::panelBonus->SetActive(false);
    Modules::dataChallengeUse = "challenge";
    Modules::listTextRequire = {"R", "U", "N"};
    Modules::listTextColect.assign(Modules::listTextRequire.begin(),
                                   Modules::listTextRequire.begin() + static_cast<long>(c.before));
    // Reward index 4 stands for score boosters, 2 of them here.
    Modules::indexBonusChallenge = 4;
    Modules::totalBonusChallenge = 2;
    // The letter and its place are handed to the controller before Take, which itself carries only
    // the kind of item.
    s.ctl->valueChallenge = Modules::listTextRequire[static_cast<size_t>(c.index)];
    s.ctl->indexChallenge = c.index;
    s.Take(TypeItems::challenge);
    EXPECT_EQ(Modules::listTextColect.size(), c.collected);
    EXPECT_EQ(Modules::dataChallengeUse, c.completes ? "" : "challenge");
    EXPECT_EQ(Modules::totalScoreBooster, c.completes ? 2 : 0) << "the reward";
}

INSTANTIATE_TEST_SUITE_P(Letters, HeroChallengeLetters,
                         ::testing::Values(LetterCase{"Next", 1, 1, 2, false}, LetterCase{"OutOfOrder", 1, 2, 1, false},
                                           LetterCase{"TheLast", 2, 2, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
