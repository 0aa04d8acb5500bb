// The bot's runs take every kind of power-up, each timed by its panel and
// worn while it runs; a magnet, a jetpack and a trampoline on one seeded run,
// each panel counting on the ground and the magnet's held in flight; and the bonus road run backwards, then forwards.
#include <gtest/gtest.h>

#include <algorithm>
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

const json* Panel(const json& line, int kind) {
    for (const json& p : line["powerUps"]["panels"])
        if (p["codeItemNow"] == kind) return &p;
    return nullptr;
}

// A panel whose time is set and not yet run out.
bool Counting(const json* panel) { return panel && (*panel)["remaining"].get<int>() > 0; }

bool On(const json& line, const char* flag) { return line["Modules"][flag].get<bool>(); }

bool InFlight(const json& line) { return On(line, "useRocket") || On(line, "useJumper") || On(line, "useCable"); }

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
    for (int seed : {3, 9, 17}) {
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
                    EXPECT_NE(Panel(line, e.panel), nullptr) << e.flag << " at " << line["time"];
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
    constexpr int kMagnet = 3, kJetpack = 4;
    // Seed 31 takes a magnet, a trampoline while the magnet runs, and a
    // jetpack; each half second of the run is checked against the one before.
    const std::vector<json> lines = Trace(rwtest::ScratchDir("power-ups-moments"), 31, 150);
    int magnetCounting = 0, magnetHeldInFlight = 0, jetpackCounting = 0;
    double jetpackTop = 0.0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const json& before = lines[i - 1];
        const json& now = lines[i];
        const std::string at = "at " + now["time"].dump();
        // A panel opens before its time is set and shows 0 left while it closes.
        for (const json& p : now["powerUps"]["panels"]) {
            EXPECT_GE(p["remaining"].get<int>(), 0) << at;
            EXPECT_LE(p["remaining"].get<int>(), p["totalTime"].get<int>()) << at;
        }
        EXPECT_EQ(now["powerUps"]["flight"]["flying"].get<bool>(), On(now, "useRocket") || On(now, "useJumper")) << at;
        const bool bothPlay = before["Modules"]["statusGame"] == 2 && now["Modules"]["statusGame"] == 2;
        const bool magnetOn = On(before, "useMagnet") && On(now, "useMagnet");
        const json* magnetBefore = Panel(before, kMagnet);
        const json* magnetNow = Panel(now, kMagnet);
        if (magnetOn && bothPlay && !InFlight(before) && !InFlight(now)) {
            // On the ground the magnet's panel counts down in physics steps.
            ASSERT_TRUE(magnetBefore && magnetNow) << at;
            if (Counting(magnetBefore)) {
                ++magnetCounting;
                EXPECT_LT((*magnetNow)["remaining"], (*magnetBefore)["remaining"]) << at;
            }
        }
        if (magnetOn && On(before, "useJumper") && On(now, "useJumper")) {
            // During the trampoline's flight it waits for the landing.
            ++magnetHeldInFlight;
            ASSERT_TRUE(magnetBefore && magnetNow) << at;
            EXPECT_EQ((*magnetNow)["remaining"], (*magnetBefore)["remaining"]) << at;
            EXPECT_GE(now["powerUps"]["flight"]["height"].get<double>(), 5.0) << at;
        }
        if (On(now, "useRocket")) {
            EXPECT_TRUE(Wears(now, "Rocket")) << at;
            jetpackTop = std::max(jetpackTop, now["powerUps"]["flight"]["height"].get<double>());
            const json* jetpackBefore = Panel(before, kJetpack);
            const json* jetpackNow = Panel(now, kJetpack);
            if (Counting(jetpackBefore) && jetpackNow) {
                ++jetpackCounting;
                EXPECT_LT((*jetpackNow)["remaining"], (*jetpackBefore)["remaining"]) << at;
            }
        }
    }
    EXPECT_GT(magnetCounting, 0) << "a magnet on the ground";
    EXPECT_GT(magnetHeldInFlight, 0) << "a trampoline while the magnet runs";
    EXPECT_GT(jetpackCounting, 0) << "a jetpack with its panel";
    EXPECT_GE(jetpackTop, 19.0) << "the jetpack's flight height";
}

TEST(PowerUpScenario, TheBonusRoadRunsBackwardsThenForwardsAndEndsOnTheTrack) {
    const std::string dir = rwtest::ScratchDir("power-ups-bonus");
    enum Phase { kBefore, kBackwards, kForwards, kAfter };
    Phase phase = kBefore;
    for (const json& line : Trace(dir, 44, 150)) {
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
