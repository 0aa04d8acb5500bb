// The bot's runs take every kind of power-up, each timed by its panel and
// worn while it runs; a magnet, a jetpack and a trampoline on one seeded run
// dumped at chosen moments; and the bonus road run backwards, then forwards.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

std::vector<json> Trace(const std::string& dir, int seed, double seconds) {
    const std::string path = dir + "/t" + std::to_string(seed) + ".jsonl";
    const auto r = RunGame("--headless --bot --seed " + std::to_string(seed) + " --seconds " +
                           std::to_string(seconds) + " --trace-every 0.5 --trace " + path);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    std::vector<json> out;
    std::istringstream in(ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        json j = json::parse(line);
        if (j.contains("powerUps")) out.push_back(std::move(j));
    }
    return out;
}

bool HasPanel(const json& line, int kind) {
    for (const json& p : line["powerUps"]["panels"])
        if (p["codeItemNow"] == kind) return true;
    return false;
}

bool Wears(const json& line, const std::string& model) {
    for (const json& w : line["powerUps"]["worn"])
        if (w == model) return true;
    return false;
}

struct Effect {
    const char* flag;
    int panel;          // kind of its timer panel, -1 for none
    const char* model;  // worn model, or null
};

TEST(PowerUpScenario, TheBotTakesEveryPowerUpWithItsPanelAndModel) {
    const std::string dir = rwtest::ScratchDir("power-ups-bot");
    const Effect effects[] = {
        {"usePower", 2, "ShoeLeft"}, {"useMagnet", 3, "Magnet"}, {"useRocket", 4, "Rocket"},
        {"useXPoint", 6, nullptr},   {"useCable", 11, "Cable"},  {"useJumper", -1, nullptr},
        {"useBonus", -1, nullptr},
    };
    std::map<std::string, int> seen;  // lines with the effect on, over all seeds
    bool balloon = false;
    for (int seed : {1, 4, 9}) {
        for (const json& line : Trace(dir, seed, 300)) {
            const json& m = line["Modules"];
            balloon = balloon || m["statusGame"] == 4;
            for (const Effect& e : effects) {
                if (!m[e.flag].get<bool>()) continue;
                ++seen[e.flag];
                // A flight ends only after its panel has closed; the others
                // end with their panel.
                const bool flight = std::string(e.flag) == "useRocket" || std::string(e.flag) == "useCable";
                if (e.panel >= 0 && !flight) {
                    EXPECT_TRUE(HasPanel(line, e.panel)) << e.flag << " at " << line["time"];
                }
                if (e.model) {
                    EXPECT_TRUE(Wears(line, e.model)) << e.flag << " at " << line["time"];
                }
            }
        }
    }
    for (const Effect& e : effects) EXPECT_GT(seen[e.flag], 0) << e.flag << " never taken";
    EXPECT_TRUE(balloon) << "a balloon ride";
}

TEST(PowerUpScenario, AMagnetAJetpackAndATrampolineOnOneRun) {
    struct Moment {
        double seconds;
        std::set<std::string> flags;  // the effects on
        std::set<int> panels;
        double minHeight;
    };
    // Seed 1: a magnet at 19 s, a trampoline at 27.5 s (the magnet's panel
    // waits for the landing), a jetpack at 76 s.
    const Moment moments[] = {
        {22.0, {"useMagnet"}, {3}, -0.1},
        {28.5, {"useMagnet", "useJumper"}, {3}, 5.0},
        {79.0, {"useRocket"}, {4}, 19.0},
    };
    const std::string dir = rwtest::ScratchDir("power-ups-moments");
    for (const Moment& at : moments) {
        const std::string dump = dir + "/at.json";
        const auto r = RunGame("--headless --bot --seed 1 --seconds " + std::to_string(at.seconds) +
                               " --dump-state " + dump);
        ASSERT_EQ(r.status, 0) << r.stderrText;
        const json s = json::parse(ReadFile(dump));
        for (const char* flag : {"usePower", "useMagnet", "useRocket", "useJumper", "useXPoint", "useCable", "useBonus"})
            EXPECT_EQ(s["Modules"][flag].get<bool>(), at.flags.count(flag) == 1) << flag << " at " << at.seconds;
        std::set<int> panels;
        for (const json& p : s["powerUps"]["panels"]) {
            panels.insert(p["codeItemNow"].get<int>());
            EXPECT_GT(p["remaining"].get<int>(), 0);
            EXPECT_LE(p["remaining"].get<int>(), p["totalTime"].get<int>());
        }
        EXPECT_EQ(panels, at.panels) << "at " << at.seconds;
        EXPECT_GE(s["powerUps"]["flight"]["height"].get<double>(), at.minHeight) << "at " << at.seconds;
        EXPECT_EQ(s["powerUps"]["flight"]["flying"], at.flags.count("useRocket") + at.flags.count("useJumper") > 0);
    }
}

TEST(PowerUpScenario, TheBonusRoadRunsBackwardsThenForwardsAndEndsOnTheTrack) {
    const std::string dir = rwtest::ScratchDir("power-ups-bonus");
    enum Phase { kBefore, kBackwards, kForwards, kAfter };
    Phase phase = kBefore;
    for (const json& line : Trace(dir, 1, 130)) {
        const json& m = line["Modules"];
        const int front = line["terrain"]["runFront"];
        const bool onBonus = m["useBonus"];
        if (phase == kBefore && onBonus && front == -1) phase = kBackwards;
        if (phase == kBackwards && onBonus && front == 1 && m["statusGame"] == 2) phase = kForwards;
        if (phase == kForwards && !onBonus && m["runAffterDownBonus"].get<bool>() && m["statusGame"] == 2) {
            phase = kAfter;
            for (const char* flag : {"usePower", "useMagnet", "useRocket", "useXPoint", "useCable", "useSkis"})
                EXPECT_FALSE(m[flag].get<bool>()) << flag;
            EXPECT_TRUE(m["allowUseHoverbike"].get<bool>()) << "the head start unlocked again";
        }
    }
    EXPECT_EQ(phase, kAfter);
}

}  // namespace
