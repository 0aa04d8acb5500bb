// A whole run that starts with two keys and picks up none
// (tests/scenarios/crash.txt): the crash opens the save-me box at the price of
// one key, a key buys a continuation, the second crash asks two keys, its
// offer runs out and the game over stores the totals.
#include <gtest/gtest.h>

#include "engine/platform/prefs.h"
#include "game/state/save_load_data.h"
#include "run_game.h"
#include "tests/opening_time.h"

using nlohmann::json;
using rw::SaveLoadData;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// Check copies are keyed by the device; the runs get this device.
constexpr const char* kDeviceId = "runflow-scenario-device";
const std::string kDeviceEnv = std::string("env RAILWIND_DEVICE_ID=") + kDeviceId;

// Opens the store in `dir` with the game's key, runs `body`, closes it.
template <class F>
void WithStore(const std::string& dir, F body) {
    const std::string savedKey = SaveLoadData::khoaBiMat;
    SaveLoadData::khoaBiMat = std::string(kDeviceId).substr(0, 5);
    rw::Prefs::Open(dir);
    body();
    rw::Prefs::Close();
    SaveLoadData::khoaBiMat = savedKey;
}

// Two keys, the guide done and the first-game-over gift already paid.
void PrepareStore(const std::string& dir) {
    WithStore(dir, [] {
        ASSERT_TRUE(SaveLoadData::SaveDataProtected(
            {{"SaveKey", "2"}, {"SaveGameGuide", "NO"}, {"SaveBonusWinFirst", "1;0;0"}, {"SaveCoin", "100"}}));
    });
}

json RunCrashScript(const std::string& dir, double seconds) {
    std::filesystem::remove_all(dir + "/store");
    PrepareStore(dir + "/store");
    const auto r = RunGame("--headless --autoplay --seed 1 --seconds " + std::to_string(seconds + rwtest::kOpeningSeconds) + " --input " +
                               std::string(RW_SCENARIO_DIR) + "/crash.txt --prefs " + dir + "/store --dump-state " +
                               dir + "/s.json",
                           kDeviceEnv);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json"));
}

TEST(RunFlowScenario, TheSecondCrashAsksTwoKeysThatThePlayerLacks) {
    const std::string dir = rwtest::ScratchDir("runflow-offer");
    const json s = RunCrashScript(dir, 51.5);
    const json& flow = s["runFlow"];
    EXPECT_EQ(flow["openBoxes"], json::array({"MessageSaveMe"}));
    EXPECT_EQ(flow["price"], 2);
    EXPECT_TRUE(flow["saveMe"]["mesShow"]);
    EXPECT_GT(flow["saveMe"]["tunTime"].get<int>(), 0);
    EXPECT_LT(flow["saveMe"]["tunTime"].get<int>(), flow["saveMe"]["totalTime"].get<int>());
    EXPECT_EQ(s["Modules"]["totalKey"], 1) << "the first continuation took one of the two keys";
    EXPECT_EQ(s["Modules"]["timeSaveMe"], 1);
    EXPECT_EQ(s["Modules"]["statusGame"], 5);
}

TEST(RunFlowScenario, TheOfferRunsOutAndGameOverStoresTheTotals) {
    const std::string dir = rwtest::ScratchDir("runflow-over");
    const json s = RunCrashScript(dir, 54.5);
    const json& m = s["Modules"];
    EXPECT_EQ(m["statusGame"], 5);
    EXPECT_TRUE(s["openBox"]["shown"]) << "autoplay went on from the new-best page to the run's mystery box";
    EXPECT_EQ(s["runFlow"]["openBoxes"], json::array());
    EXPECT_EQ(s["runFlow"]["pageGameOver"], "HighScore") << "the run beat the best of 100";
    EXPECT_EQ(m["runTimeShowInterstitial"], 1) << "the first end of a run shows no interstitial";
    const int coins = m["totalCoin"].get<int>();
    EXPECT_GT(coins, 100) << "the run's coins were added";
    const int best = static_cast<int>(m["totalScore"].get<double>() + 0.5);
    EXPECT_GT(best, 100);
    WithStore(dir + "/store", [&] {
        EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(coins));
        EXPECT_EQ(SaveLoadData::LoadData("SaveScore", true), std::to_string(best));
        EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "1");
        EXPECT_NE(SaveLoadData::LoadData("SaveIndexRunTerrain", true), "");
    });
    EXPECT_EQ(RunCrashScript(dir, 54.5), s) << "the same seed and script give the same run";
}

}  // namespace
