// The shop in a whole game (tests/scenarios/shop.txt): opened from the menu,
// a head start and a jetpack level bought and saved, a refusal shown, the
// chest box opened on the mystery-box page and back, and play from the shop, which opens the run.
#include <gtest/gtest.h>

#include "run_game.h"
#include "tests/opening_time.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// Given to the store tool and the game alike: protected entries are keyed by the device, so both
// have to name the same one to read each other's values.
const std::string kDeviceEnv = "env RAILWIND_DEVICE_ID=shop-scenario-device";

// Runs the store tool on the test's store and returns what it printed. Trailing newlines are cut
// so that a value read with get compares equal to a plain string such as "1".
std::string Prefs(const std::string& dir, const std::string& args) {
    const std::string out = dir + "/prefs.out";
    const std::string cmd = kDeviceEnv + " " + RW_PREFS_BINARY + " --prefs " + dir + "/store " + args + " >" + out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string text = ReadFile(out);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Runs the script for `seconds` on a store holding `coins` and no head start.
json RunShop(const std::string& dir, double seconds, int coins) {
    // Each call starts from a clean store, so several calls in one test don't inherit coins or
    // purchases from each other.
    std::filesystem::remove_all(dir + "/store");
    // The explicit std::string on the later entries gives the braced list a single element type,
    // which the loop needs to deduce it.
    for (const std::string& entry : {"SaveCoin " + std::to_string(coins), std::string("SaveHeadStart 0"),
                                    std::string("SaveGameGuide NO")})
        Prefs(dir, "set " + entry + " --protected");
    // Seed and script are the same in every call, so a longer run replays a shorter one and goes
    // on from there; `seconds` picks the moment the dump shows.
    const auto r = RunGame("--headless --seed 3 --seconds " + std::to_string(seconds) + " --input " +
                               std::string(RW_SCENARIO_DIR) + "/shop.txt --prefs " + dir + "/store --dump-state " + dir +
                               "/s.json",
                           kDeviceEnv);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json"));
}

// The result points into `rows`, so the dump has to outlive it; it is null when no row has the
// code.
const json* Row(const json& rows, int code) {
    for (const json& row : rows)
        if (row["codeItem"] == code) return &row;
    return nullptr;
}

TEST(ShopScenario, PurchasesAreShownSavedAndARefusalTakesNothing) {
    const std::string dir = rwtest::ScratchDir("shop-buy");
    const json s = RunShop(dir, 10.7, 3000);
    const json& shop = s["shop"];
    ASSERT_TRUE(shop.is_object());
    EXPECT_TRUE(shop["shown"]);
    EXPECT_EQ(shop["tab"], "upgrades");
    EXPECT_EQ(s["Modules"]["statusGame"], 0) << "a tap on the shop is not a tap to play";
    // The head start's price is read from the shop itself, while the first jetpack level is taken
    // to cost 500. At a price of 2000, for example, 3000 - 2000 - 500 leaves 500, too little for
    // the next level at 1000.
    const int headStartPrice = std::stoi((*Row(shop["items"], 4))["price"].get<std::string>());
    const int left = 3000 - headStartPrice - 500;
    EXPECT_EQ(s["Modules"]["totalCoin"], left);
    EXPECT_EQ(s["Modules"]["totalHeadStart"], 1);
    EXPECT_EQ(s["Modules"]["levelUpgradeRocket"], 1);
    EXPECT_EQ(shop["textCoin"], std::to_string(left));
    const json* jetpack = Row(shop["upgrades"], 0);
    ASSERT_NE(jetpack, nullptr);
    EXPECT_EQ((*jetpack)["price"], "1000");
    EXPECT_EQ((*jetpack)["error"], "Not enough coins");
    EXPECT_EQ((*Row(shop["items"], 4))["total"], "Total: 1");
    // Read back after the game has exited, so these check what was saved and not just what the
    // game held in memory.
    EXPECT_EQ(Prefs(dir, "get SaveCoin"), std::to_string(left));
    EXPECT_EQ(Prefs(dir, "get SaveHeadStart"), "1");
    EXPECT_EQ(Prefs(dir, "get SaveLevelRocket"), "1");
}

TEST(ShopScenario, TheChestBoxReturnsToTheShopAndPlayStartsARun) {
    const std::string dir = rwtest::ScratchDir("shop-chest");
    const json inBox = RunShop(dir, 14.0, 10000);
    EXPECT_TRUE(inBox["openBox"]["shown"]);
    EXPECT_TRUE(inBox["openBox"]["openDone"]);
    EXPECT_FALSE(inBox["shop"]["shown"]);
    EXPECT_EQ(inBox["Modules"]["nextPageOpenBox"], "ShopItems");
    EXPECT_EQ(inBox["Modules"]["levelUpgradeRocket"], 2) << "with coins enough the second level sells";
    // Not a continuation of the run above but a replay from a new store that lasts two seconds
    // longer, by which time the box has been left.
    const json back = RunShop(dir, 16.0, 10000);
    EXPECT_FALSE(back["openBox"]["shown"]);
    EXPECT_TRUE(back["shop"]["shown"]) << "back in the shop";
    EXPECT_EQ(back["shop"]["tab"], "items");
    EXPECT_EQ(back["shop"]["textCoin"], std::to_string(back["Modules"]["totalCoin"].get<int>()));
    EXPECT_EQ(back["Modules"]["statusGame"], 0);
    // The opening's length is added so that the status is read once the run has got past it.
    const json run = RunShop(dir, 17.1 + rwtest::kOpeningSeconds, 10000);
    EXPECT_FALSE(run["shop"]["shown"]);
    EXPECT_EQ(run["Modules"]["statusGame"], 2) << "play from the shop starts the run";
    EXPECT_FALSE(run["Modules"]["autoTapPlay"]);
}

}  // namespace
