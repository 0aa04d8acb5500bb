// The whole loop of the game as a player goes through it: loading, the menu,
// a tap on "Tap to play", the opening, the run, a crash, the save-me offer
// running out, game over storing the totals, the new-best and results pages,
// the menu again and a second run from a second tap. And --autoplay going round that loop by itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

const std::string kDeviceEnv = "env RAILWIND_DEVICE_ID=main-loop-scenario-device";

// The guide done and the first-game-over gift paid, no keys: the first crash
// ends the run once its offer runs out.
void PrepareStore(const std::string& dir) {
    ASSERT_TRUE(rwtest::StoreProtected(dir, kDeviceEnv, {"SaveBonusWinFirst '1;0;0'", "SaveGameGuide NO"}));
}

std::string Stored(const std::string& dir, const std::string& key) {
    const std::string out = dir + "/stored.txt";
    const std::string cmd = kDeviceEnv + " " + RW_PREFS_BINARY + " --prefs " + dir + " get " + key + " >" + out;
    if (std::system(cmd.c_str()) != 0) return "";
    std::string value = ReadFile(out);
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
    return value;
}

std::vector<json> Lines(const std::string& path) {
    std::vector<json> out;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line);
        if (j.contains("mainScreen") && j["mainScreen"].is_object()) out.push_back(std::move(j));
    }
    return out;
}

// What the player sees at a trace line, as one word.
std::string Phase(const json& line) {
    const json& m = line["Modules"];
    const json& screen = line["mainScreen"];
    const int status = m["statusGame"];
    const json& boxes = line["runFlow"]["openBoxes"];
    if (status == 5 && screen["page"] != "ContainMainGame") return "results";
    if (status == 5) return boxes == json::array({"MessageSaveMe"}) ? "saveMe" : "crash";
    if (status == 0 && screen["menuShown"].get<bool>()) return "menu";
    if (status == 0 || status == 1) return "opening";
    if (status == 2 && screen["playShown"].get<bool>()) return "run";
    return "other";
}

// The phases in order, each repeat folded into one.
std::vector<std::string> Phases(const std::vector<json>& lines) {
    std::vector<std::string> out;
    for (const json& line : lines)
        if (const std::string p = Phase(line); out.empty() || out.back() != p) out.push_back(p);
    return out;
}

constexpr const char* kTwoTaps = R"(# the main scene is up at about 7.7 s
9.0  click ContainMainGame/MainPageUI/MenuButtons/ButtonTapToPlay
# into the left lane, where a barrier ends the run at about 27 s; with no
# keys the offer runs out and game over opens the new-best page at about 31 s
18.0 swipe left
# a tap goes on to the mystery box the run picked up, two more open it and
# go on to the results page, whose Home button brings the menu back
32.0 click MainGameUI/ContainHighScore/Backdrop
33.0 click MainGameUI/ContainOpenBox/Backdrop
35.0 click MainGameUI/ContainOpenBox/Backdrop
36.0 click MainGameUI/ContainAchievement/MainCamera/ButtonGoHome
37.0 click ContainMainGame/MainPageUI/MenuButtons/ButtonTapToPlay
)";

TEST(MainLoop, FromTheMenuThroughACrashAndGameOverToASecondRun) {
    const std::string dir = rwtest::ScratchDir("main-loop");
    PrepareStore(dir + "/store");
    std::ofstream(dir + "/taps.txt") << kTwoTaps;
    const auto r = RunGame("--headless --seed 1 --seconds 41 --input " + dir + "/taps.txt --prefs " + dir +
                               "/store --trace-every 0.25 --trace " + dir + "/t.jsonl --dump-state " + dir +
                               "/s.json",
                           kDeviceEnv);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const std::vector<json> lines = Lines(dir + "/t.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Phases(lines), (std::vector<std::string>{"menu", "opening", "run", "crash", "saveMe", "results",
                                                       "menu", "opening", "run"}));

    // The totals of the first run were stored when it ended.
    const json s = json::parse(ReadFile(dir + "/s.json"));
    const json& m = s["Modules"];
    const int best = static_cast<int>(m["totalScore"].get<double>() + 0.5);
    EXPECT_GT(best, 100) << "the first run beat the initial best";
    EXPECT_EQ(Stored(dir + "/store", "SaveScore"), std::to_string(best));
    EXPECT_EQ(Stored(dir + "/store", "SaveCoin"), std::to_string(m["totalCoin"].get<int>()));
    EXPECT_EQ(s["runFlow"]["pageGameOver"], "HighScore");

    // The second run has just begun: a fresh score, its display and no box.
    EXPECT_EQ(m["statusGame"], 2);
    EXPECT_LT(m["scorePlayer"].get<double>(), 100.0);
    EXPECT_EQ(m["timeSaveMe"], 0);
    const json& screen = s["mainScreen"];
    EXPECT_EQ(screen["page"], "ContainMainGame");
    EXPECT_TRUE(screen["playShown"]);
    EXPECT_FALSE(screen["menuShown"]);
    EXPECT_EQ(screen["openingStep"], 0);
    EXPECT_EQ(screen["boxes"], json::array());
}

TEST(MainLoop, AutoplayGoesRoundTheLoopRunAfterRun) {
    const std::string dir = rwtest::ScratchDir("main-loop-autoplay");
    PrepareStore(dir + "/store");
    // One swipe into the left lane, where the first run crashes; the runs
    // after it crash on their own.
    std::ofstream(dir + "/left.txt") << "18.75 swipe left\n";
    const auto r = RunGame("--headless --autoplay --seed 1 --seconds 60 --input " + dir + "/left.txt --prefs " + dir +
                               "/store --trace-every 0.25 --trace " + dir + "/t.jsonl",
                           kDeviceEnv);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const std::vector<std::string> phases = Phases(Lines(dir + "/t.jsonl"));
    int runs = 0, offers = 0;
    for (const std::string& p : phases) {
        runs += p == "run";
        offers += p == "saveMe";
    }
    EXPECT_GE(runs, 3) << "a run, another after its game over, and so on";
    EXPECT_GE(offers, 2) << "each ended by a crash whose offer ran out";
}

}  // namespace
