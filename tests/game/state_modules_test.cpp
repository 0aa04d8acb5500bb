// The shared game state: initial values, helpers, the reset used by tests and
// the state-dump section.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/state_dump.h"
#include "game/state/modules.h"

using rw::Modules;
using rw::TypeItems;

namespace {

// Modules holds static fields that outlive each test, so they are reset on both sides. TearDown
// runs before the engine member is destroyed, which means the handles are emptied while their
// objects still exist.
class ModulesTest : public ::testing::Test {
protected:
    void SetUp() override { Modules::ResetForTests(); }
    void TearDown() override { Modules::ResetForTests(); }
    rw::Engine engine;
};

TEST_F(ModulesTest, StartsWithTheInitialValues) {
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalKey, 10);
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::totalHeadStart, 0);
    // The best score starts at 100 and not at zero, so a first run has to beat 100 to count as a
    // new best.
    EXPECT_FLOAT_EQ(Modules::totalScore, 100);
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::codeSkisReward, "002");
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_EQ(Modules::versionCode, 2);
    EXPECT_EQ(Modules::autoCheckLang, 1);
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_EQ(Modules::statusGame, rw::StatusGame::menu);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_TRUE(Modules::autoGetMissions);
    EXPECT_EQ(Modules::oldTypeMessage, 2);
    // Pairs are compared exactly, which works because these whole numbers have an exact float
    // form.
    EXPECT_EQ(Modules::timeUseSkis, glm::vec2(10, 12));
    EXPECT_EQ(Modules::KTCScenes, glm::vec2(480, 800));
    EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);
    EXPECT_EQ(Modules::linkStoreGame, "?index=0");
    EXPECT_EQ(Modules::numberSkisBonus, glm::vec2(1, 3));
    EXPECT_EQ(Modules::fbName, "Null");
    // An object field starts as an empty handle, while a picture field such as the avatar below
    // starts as a null pointer.
    EXPECT_FALSE(Modules::mainCharacter);
    EXPECT_EQ(Modules::fbMyAvatar, nullptr);
}

TEST_F(ModulesTest, PowerUpDurationsGrowWithTheirOwnLevel) {
    // Every power-up gets a different level, so a duration that reads its neighbour's level gives
    // a wrong pair.
    Modules::levelUpgradeMagnet = 4;
    Modules::levelUpgradeSkis = 10;
    Modules::levelUpgradePower = 1;
    Modules::levelUpgradeRocket = 2;
    Modules::levelUpgradeXPoint = 3;
    Modules::levelUpgradeCable = 5;
    // The pairs grow by three seconds a level at both ends. The magnet starts from (5, 10), so
    // level 4 adds 12 and gives (17, 22); the skis start from (10, 12), so level 10 adds 30 and
    // gives (40, 42).
    const std::pair<TypeItems, glm::vec2> cases[] = {
        {TypeItems::magnet, {17, 22}},     {TypeItems::hoverboard, {40, 42}},
        {TypeItems::sneaker, {8, 13}},     {TypeItems::jetpack, {11, 16}},
        {TypeItems::xpoint, {14, 19}},     {TypeItems::hoverbike, {20, 25}},
        {TypeItems::trampoline, {40, 42}},  // no pair of its own: the hoverboard's
        {TypeItems::coin, {40, 42}},
    };
    for (auto [kind, want] : cases) EXPECT_EQ(Modules::GetTimeItemUse(kind), want) << static_cast<int>(kind);
}

TEST_F(ModulesTest, SecondsBecomePhysicsStepsRoundedUp) {
    // The default step is 0.02 s, which makes 50 steps to the second.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 50);
    EXPECT_EQ(Modules::SecondsToTimePerFrame(5), 250);
    EXPECT_EQ(Modules::SecondsToTimePerFrame(0), 0);
    engine.time().fixedDeltaTime = 0.03;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 34);  // 33.3 rounds up
    // 3 / 0.03 is a whole 100 and must stay so: a tiny floating-point excess must not be rounded
    // up to 101.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 100);
}

TEST(ModulesParse, IntParseFastFollowsItsSimpleRule) {
    // Each character multiplies the value so far by ten and adds its distance from '0', so empty
    // text gives 0 and leading zeros change nothing. The last entry is the largest int, reached
    // without overflow.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"0", 0}, {"7", 7}, {"0042", 42}, {"5000", 5000}, {"2147483647", 2147483647},
    };
    for (auto [text, want] : cases) EXPECT_EQ(Modules::IntParseFast(text), want) << text;
    // A minus sign is just another character: ('-' - '0') * 10 + 5, not -5.
    EXPECT_EQ(Modules::IntParseFast("-5"), -25);
}

TEST_F(ModulesTest, ChildLookupIsDepthFirstAndSkipsTheObjectItself) {
    rw::GameObject* hero = engine.CreateObject("Hero");
    // Makes an object and hangs it below the parent at once, so the order of the calls sets the
    // order of the children that the lookup walks.
    auto child = [&](rw::GameObject* parent, const char* name) {
        rw::GameObject* go = engine.CreateObject(name);
        go->transform()->SetParent(parent->transform());
        return go;
    };
    rw::GameObject* hips = child(hero, "Hips");
    rw::GameObject* deepHand = child(child(hips, "Spine"), "Hand");
    rw::GameObject* laterHand = child(hero, "Hand");
    // This child bears the name of the root, so a lookup of "Hero" from the root shows whether the
    // search starts at the object itself or below it.
    child(hero, "Hero");

    // The hand under Hips and Spine lies two levels deeper than the other, yet wins because the
    // Hips branch comes first; a search level by level would return the later one.
    EXPECT_EQ(Modules::GetChildGameObject(hero, "Hand"), deepHand);  // first in depth-first order
    EXPECT_NE(Modules::GetChildGameObject(hero, "Hand"), laterHand);
    EXPECT_EQ(Modules::GetChildGameObject(hero, "Hero")->transform()->parent(), hero->transform());
    EXPECT_EQ(Modules::GetChildGameObject(hero, "Missing"), nullptr);
    EXPECT_EQ(Modules::GetChildGameObject(deepHand, "Hand"), nullptr);
    EXPECT_EQ(Modules::GetChildGameObject(nullptr, "Hand"), nullptr);

    // The call returns the object it has hidden, or null when there is no such name, so a caller
    // has to check before using the result.
    EXPECT_EQ(Modules::HideModelUseItem(hero->transform(), "Spine")->activeSelf(), false);
    EXPECT_EQ(Modules::HideModelUseItem(hero->transform(), "Missing"), nullptr);
    // A handle turns empty once its object is destroyed, where the plain pointer hips would be
    // left dangling.
    rw::Handle<rw::GameObject> removed = hips;
    Modules::RemoveModelUseItem(hero->transform(), "Hips");
    Modules::RemoveModelUseItem(hero->transform(), "Missing");
    // The check for the removal comes after a tick, by which time the object must be gone.
    engine.Tick(0.02);
    EXPECT_FALSE(removed);
    // The whole Hips branch went with its root, so the same lookup now reaches the hand that came
    // second before.
    EXPECT_EQ(Modules::GetChildGameObject(hero, "Hand"), laterHand);
}

TEST_F(ModulesTest, SetLayerReachesChildrenOnlyWhenAsked) {
    rw::GameObject* root = engine.CreateObject("Root");
    rw::GameObject* kid = engine.CreateObject("Kid");
    kid->transform()->SetParent(root->transform());
    const int hero = rw::Layers::NameToLayer("KVR-Hero");
    const int night = rw::Layers::NameToLayer("KVR-Night");
    // Both layers have to exist, or the comparisons below would be made against the number of an
    // unknown layer.
    ASSERT_GE(hero, 0);
    ASSERT_GE(night, 0);

    Modules::SetLayer(root, "KVR-Hero", false);
    EXPECT_EQ(root->layer(), hero);
    // Without the flag the child stays on layer 0, the one it was created on.
    EXPECT_EQ(kid->layer(), 0);
    Modules::SetLayer(root, "KVR-Night", true);
    EXPECT_EQ(root->layer(), night);
    EXPECT_EQ(kid->layer(), night);
    // An unknown layer name changes nothing, so the root keeps the layer from the call before.
    Modules::SetLayer(root, "No such layer", true);
    EXPECT_EQ(root->layer(), night);
}

TEST_F(ModulesTest, ServerAddressKeepsEachScript) {
    Modules::SetServerAddress("https://scores.example.org/rw");
    EXPECT_EQ(Modules::linkPost, "https://scores.example.org/rw/PostScoreRW.php");
    EXPECT_EQ(Modules::linkGetChallenge, "https://scores.example.org/rw/GetChallenge.php");
    // This address ends in a slash and the first one does not, yet both must give exactly one
    // slash before the script name. The second call also replaces the first address entirely.
    Modules::SetServerAddress("http://10.0.0.1:9000/");
    EXPECT_EQ(Modules::linkGetCountry, "http://10.0.0.1:9000/GetScoreCountryRW.php");
    EXPECT_EQ(Modules::linkIconGame, "http://10.0.0.1:9000/IconRW.png");
    // The store link is no script on the server, so a change of address leaves it alone.
    EXPECT_EQ(Modules::linkStoreGame, "?index=0");
}

TEST_F(ModulesTest, ResetRestoresEveryKindOfField) {
    rw::GameObject* go = engine.CreateObject("Hero");
    // At least one field of each kind gets a value that differs from its start: numbers, text,
    // lists, an enum, a pair, handles and shared assets. A kind that the reset forgets then shows
    // up below.
    Modules::totalCoin = 999;
    Modules::totalScore = 4321;
    Modules::codeHeroUse = "005";
    Modules::listHeroUnlock = {"001", "003"};
    Modules::statusGame = rw::StatusGame::over;
    Modules::timeUseMagnet = {1, 2};
    Modules::speedGame = 1.33f;
    Modules::useMagnet = true;
    Modules::fbHighScore = {1, 2, 3};
    Modules::mainCharacter = go;
    Modules::listHeroUse = {go, go};
    Modules::listChallenge.push_back({"A", go});
    Modules::fbMyAvatar = std::make_shared<rw::Sprite>();
    Modules::listIconItem = {std::make_shared<rw::Sprite>()};
    Modules::audioPoFar = std::make_shared<rw::AudioClip>();
    Modules::linkPost = "elsewhere";

    Modules::ResetForTests();

    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_FLOAT_EQ(Modules::totalScore, 100);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::statusGame, rw::StatusGame::menu);
    EXPECT_EQ(Modules::timeUseMagnet, glm::vec2(5, 10));
    // Compared without tolerance, because the reset must give back the very same float and not one
    // that is merely close.
    EXPECT_EQ(Modules::speedGame, 0.78f);  // exactly the same float
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_TRUE(Modules::fbHighScore.empty());
    EXPECT_FALSE(Modules::mainCharacter);
    EXPECT_TRUE(Modules::listHeroUse.empty());
    EXPECT_TRUE(Modules::listChallenge.empty());
    EXPECT_EQ(Modules::fbMyAvatar, nullptr);
    EXPECT_TRUE(Modules::listIconItem.empty());
    EXPECT_EQ(Modules::audioPoFar, nullptr);
    EXPECT_NE(Modules::linkPost, "elsewhere");
}

TEST_F(ModulesTest, DumpSectionNamesFieldsAsDeclared) {
    rw::GameObject* hero = engine.CreateObject("Hero");
    Modules::mainCharacter = hero;
    Modules::statusGame = rw::StatusGame::play;
    Modules::totalCoin = 12;
    Modules::listSkisUnlock = {"001", "004"};
    auto icon = std::make_shared<rw::Sprite>();
    // Assets appear in the dump by their own name, so the name here differs from the name of the
    // field that holds it.
    icon->name = "iconHead";
    Modules::iconHeadStart = icon;
    auto clip = std::make_shared<rw::AudioClip>();
    clip->name = "coin";
    Modules::audioButton = clip;
    // The fields are filled in before the section is added and the dump is built, so the values
    // set above are the ones expected in it.
    Modules::AddDumpSection();

    const nlohmann::json dump = rw::StateDump::Build().at("Modules");
    // An enum is written as its number; play is 2.
    EXPECT_EQ(dump.at("statusGame"), 2);
    EXPECT_EQ(dump.at("totalCoin"), 12);
    EXPECT_EQ(dump.at("listSkisUnlock"), nlohmann::json({"001", "004"}));
    EXPECT_EQ(dump.at("mainCharacter"), "Hero");
    // An empty handle or asset is written as null, but an empty list stays an array, as
    // listIconBonus shows below.
    EXPECT_TRUE(dump.at("networkManager").is_null());
    EXPECT_EQ(dump.at("timeUseSkis"), nlohmann::json({10.0, 12.0}));
    EXPECT_EQ(dump.at("iconHeadStart"), "iconHead");
    EXPECT_TRUE(dump.at("audioBackgrond").is_null());
    EXPECT_EQ(dump.at("audioButton"), "coin");
    EXPECT_TRUE(dump.at("listIconBonus").is_array());
    // The keys must match the field names letter for letter, whatever their spelling, because
    // readers of the dump look them up by these names.
    for (const char* name : {"KTCScenes", "numChangePith", "runAffterDownBonus", "listTextColect",
                             "audioSource", "textDebug", "fbHighScore", "listMissions", "itemSkis"})
        EXPECT_TRUE(dump.contains(name)) << name;
}

}  // namespace
