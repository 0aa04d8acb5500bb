// A whole run that picks up a mystery box (tests/scenarios/mystery_box.txt):
// game over opens the box page, autoplay's tap opens the box and pays its
// prize, the next tap opens the results page, and its play button (pressed by
// autoplay 2 s later) goes back to the menu into the next run's opening.
#include <gtest/gtest.h>

#include "run_game.h"
#include "tests/opening_time.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

const std::string kDeviceEnv = "env RAILWIND_DEVICE_ID=mystery-box-scenario-device";

// A store with a best score the run cannot beat and the first-game-over gift
// already paid, so that game over goes to the boxes.
void PrepareStore(const std::string& dir) {
    for (const char* entry : {"SaveScore 1000000", "SaveBonusWinFirst '1;0;0'", "SaveGameGuide NO"}) {
        const std::string cmd = kDeviceEnv + " " + RW_PREFS_BINARY + " --prefs " + dir + " set " + entry +
                                " --protected >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
}

json RunBoxScript(const std::string& dir, double seconds) {
    std::filesystem::remove_all(dir + "/store");
    PrepareStore(dir + "/store");
    const auto r = RunGame("--headless --autoplay --seed 1 --seconds " + std::to_string(seconds + rwtest::kOpeningSeconds) + " --input " +
                               std::string(RW_SCENARIO_DIR) + "/mystery_box.txt --prefs " + dir +
                               "/store --dump-state " + dir + "/s.json",
                           kDeviceEnv);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json"));
}

TEST(MysteryBoxScenario, GameOverOpensTheBoxPageWhoseTapOpensTheBox) {
    const std::string dir = rwtest::ScratchDir("mystery-box-open");
    const json s = RunBoxScript(dir, 28.0);
    EXPECT_EQ(s["runFlow"]["pageGameOver"], "OpenBox");
    const json& page = s["openBox"];
    EXPECT_TRUE(page["shown"]);
    EXPECT_TRUE(page["openDone"]);
    EXPECT_FALSE(page["boxShown"]) << "the opened box has gone";
    ASSERT_TRUE(page["prize"].is_number());
    EXPECT_TRUE(page["textTitleItem"].is_string());
    EXPECT_EQ(page["textStatus"], "Tap to continue");
    EXPECT_EQ(s["Modules"]["totalMysteryBox"], 0);
    EXPECT_EQ(s["Modules"]["nextPageOpenBox"], "ShowAchievement");
}

TEST(MysteryBoxScenario, TheTapAfterThePrizeOpensTheResultsPage) {
    const std::string dir = rwtest::ScratchDir("mystery-box-leave");
    const json s = RunBoxScript(dir, 28.75);
    EXPECT_FALSE(s["openBox"]["shown"]);
    EXPECT_TRUE(s["results"]["shown"]);
    EXPECT_EQ(s["Modules"]["statusGame"], 5) << "the run's results wait for the player";
}

TEST(MysteryBoxScenario, PlayFromTheResultsStartsTheNextRun) {
    const std::string dir = rwtest::ScratchDir("mystery-box-play");
    const json s = RunBoxScript(dir, 31.5);
    EXPECT_FALSE(s["results"]["shown"]);
    EXPECT_NE(s["Modules"]["statusGame"], 5) << "the run is over no longer";
    EXPECT_NE(s["mainScreen"]["openingStep"], 0) << "the next run's opening has begun";
    EXPECT_EQ(s["ads"]["interstitialState"], 3) << "the menu preloads the next interstitial";
}

}  // namespace
