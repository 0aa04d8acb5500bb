// A game controller through a whole game (tests/scenarios/gamepad.txt): the rating
// box closed by B, the menu and the shop by focus and A/B, a run by directions and A,
// the pause box by Start.
#include <gtest/gtest.h>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

const std::string kDeviceEnv = "env RAILWIND_DEVICE_ID=pad-scenario-device";

// The script played until `seconds` on a store with the first-run guide done.
json PlayUntil(const std::string& dir, double seconds) {
    std::filesystem::remove_all(dir + "/store");
    const std::string prefs = kDeviceEnv + " " + RW_PREFS_BINARY + " --prefs " + dir +
                              "/store set SaveGameGuide NO --protected";
    EXPECT_EQ(std::system(prefs.c_str()), 0) << prefs;
    const auto r = RunGame("--headless --seed 2 --seconds " + std::to_string(seconds) + " --input " +
                               std::string(RW_SCENARIO_DIR) + "/gamepad.txt --prefs " + dir + "/store --dump-state " +
                               dir + "/s.json",
                           kDeviceEnv);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json"));
}

TEST(GamepadScenario, TheControllerPlaysTheMenusAndARun) {
    const std::string dir = rwtest::ScratchDir("gamepad");
    struct Check {
        double seconds;
        bool rateBox;
        bool shopShown;
        int statusGame;  // 0 menu, 2 play
        bool paused;
        int lane;
        bool onBoard;
    };
    const Check checks[] = {
        {8.9, true, false, 0, false, 0, false},     // the rating box over the menu
        {9.6, false, false, 0, false, 0, false},    // B closed it
        {10.4, false, true, 0, false, 0, false},    // the shop, opened by focus and A
        {10.9, false, false, 0, false, 0, false},   // B left it
        {14.3, false, false, 2, false, 0, false},   // A with no focus shown: tap to play, then the opening
        {15.2, false, false, 2, false, -1, false},  // left: one lane over
        {16.4, false, false, 2, true, -1, false},   // Start: the pause box; the focus moves in it
        {21.3, false, false, 2, false, -1, false},  // Resume pressed, the run goes on after the count
        {22.5, false, false, 2, false, -1, true},   // A: a board
    };
    for (const Check& c : checks) {
        const json s = PlayUntil(dir, c.seconds);
        SCOPED_TRACE("at " + std::to_string(c.seconds) + " s");
        EXPECT_EQ(s["settings"]["shownPanels"] == json::array({"RateBox"}), c.rateBox) << s["settings"]["shownPanels"];
        EXPECT_EQ(s["shop"]["shown"], c.shopShown);
        EXPECT_EQ(s["Modules"]["statusGame"], c.statusGame);
        EXPECT_EQ(s["runFlow"]["openBoxes"].size(), c.paused ? 1u : 0u) << s["runFlow"]["openBoxes"];
        EXPECT_EQ(s["hero"]["numberLaneNew"], c.lane);
        EXPECT_EQ(s["Modules"]["useSkis"], c.onBoard);
    }
}

}  // namespace
