// The main scene's resources as a run sees them: after start-up every shared
// sound clip and icon is set, and a run plays its sounds (counted by the
// sound system, which runs without a device when headless).
#include <gtest/gtest.h>

#include <set>

#include "run_game.h"

using nlohmann::json;

namespace {

class MainSceneResources : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = rwtest::ScratchDir("resources");
        const auto r = rwtest::RunGame("--headless --seed 3 --bot --seconds 30 --dump-state " + dir + "/s.json");
        ASSERT_EQ(r.status, 0) << r.stderrText;
        state = json::parse(rwtest::ReadFile(dir + "/s.json"));
    }
    static json state;
};
json MainSceneResources::state;

TEST_F(MainSceneResources, EverySoundClipIsSetAndEachIsItsOwn) {
    const json& m = state.at("Modules");
    std::set<std::string> clips;
    for (const char* field :
         {"audioBackgrond", "audioRoadBonus", "audioButton", "audioTapPlay", "audioOpenBox", "audioSwipeMove",
          "audioSwipeUp", "audioSwipeDown", "audioUpSkis", "audioCollider", "audioColliderDie", "audioSurprise",
          "audioShowMessage", "audioRocket", "audioCable", "audioTrapoline", "audioBrokenGlass", "audioParReborn",
          "audioParColSkis", "audioBonusText", "audioEatBonusBox", "audioPoStart", "audioPoNear", "audioPoFar"}) {
        ASSERT_TRUE(m.at(field).is_string()) << field << " is not set";
        EXPECT_TRUE(clips.insert(m.at(field).get<std::string>()).second) << field << " shares its clip";
    }
    ASSERT_FALSE(m.at("audioSource").empty());
    for (const json& emitter : m.at("audioSource")) EXPECT_TRUE(emitter.is_string()) << "a missing emitter";
}

TEST_F(MainSceneResources, EveryIconIsSet) {
    const json& m = state.at("Modules");
    struct List {
        const char* field;
        size_t size;  // power-ups 0 to 5; reward kinds 0 to 4
    };
    for (const List& l : {List{"listIconItem", 6}, List{"listIconBonus", 5}}) {
        ASSERT_EQ(m.at(l.field).size(), l.size) << l.field;
        for (const json& icon : m.at(l.field)) EXPECT_TRUE(icon.is_string()) << l.field;
    }
    for (const char* field : {"iconHeadStart", "iconScoreBooster", "iconAvatarNull"})
        EXPECT_TRUE(m.at(field).is_string()) << field;
}

TEST_F(MainSceneResources, ARunPlaysItsSounds) {
    const json& starts = state.at("audio").at("startsByClip");
    // The menu music, the bot's lane changes and jumps, coins, the pursuer
    // dropping back.
    for (const char* clip : {"menu_tune", "swipe", "jump", "coin", "pursuer_far"})
        EXPECT_GT(starts.value(clip, 0), 0) << clip << " never played";
    EXPECT_EQ(state.at("audio").at("dropped"), 0);
}

}  // namespace
