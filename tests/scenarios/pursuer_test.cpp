// The pursuer in whole runs: near at the start, falling back out of sight,
// brought near again by the stumble on the slow-down hurdle of piece A08
// (about 13.6 s into a seed-1 run without input), falling back again once a
// lane change takes the hero past the hurdle, and the catch that ends the
// run: when a roll lets the track move on into the hurdle again, or when the
// hero is left standing at it until the pursuer's time near runs out. The
// same script gives the same dump every time.
#include <gtest/gtest.h>

#include <fstream>

#include "run_game.h"
#include "tests/opening_time.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// The roll ends with the hero standing up against the hurdle again.
constexpr const char* kRollIntoTheHurdle = "# the pursuer is near by now\n17.75 swipe down\n";
// Into the free left lane after the stumble.
constexpr const char* kPastTheHurdle = "17 swipe left\n";

struct PursuerCase {
    const char* name;
    const char* script;
    double seconds;
    int distanceEnemy;
    int statusGame;  // 2 play, 5 over
    int statusHero;  // 1 run, 9 caught
    const char* depth;
    bool shown;
};

void PrintTo(const PursuerCase& c, std::ostream* os) { *os << c.name; }

json RunScript(const std::string& dir, const PursuerCase& c, const std::string& dumpName) {
    std::ofstream(dir + "/input.txt") << c.script;
    const auto r = RunGame("--headless --autoplay --seed 1 --seconds " + std::to_string(c.seconds + rwtest::kOpeningSeconds) + " --input " +
                           dir + "/input.txt --dump-state " + dir + "/" + dumpName);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/" + dumpName));
}

class Pursuer : public ::testing::TestWithParam<PursuerCase> {};

TEST_P(Pursuer, ShowsTheDistance) {
    const PursuerCase& c = GetParam();
    const std::string dir = rwtest::ScratchDir(std::string("pursuer-") + c.name);
    const json s = RunScript(dir, c, "s.json");
    const json& enemy = s["enemy"];
    ASSERT_TRUE(enemy.is_object()) << "the main scene has its pursuer";
    EXPECT_EQ(s["Modules"]["distanceEnemy"], c.distanceEnemy);
    EXPECT_EQ(s["Modules"]["statusGame"], c.statusGame);
    EXPECT_EQ(s["hero"]["statusHero"], c.statusHero);
    EXPECT_EQ(enemy["depth"], c.depth);
    EXPECT_EQ(enemy["shown"], c.shown);
    EXPECT_EQ(enemy["myHero"], "ContainMainGame/Hero001") << "the hero of the menu tableau";
    EXPECT_EQ(enemy["stepHero"].size(), enemy["timeDelayFollow"].get<size_t>()) << "a full, bounded record";
    EXPECT_NEAR(enemy["position"][0].get<double>(), s["hero"]["position"][0].get<double>(), 1e-3)
        << "in the hero's lane";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Pursuer,
    ::testing::Values(PursuerCase{"NearAtTheStart", "", 10.0, 1, 2, 1, "near", true},
                      PursuerCase{"NearAfterTheStumble", "", 16.0, 1, 2, 1, "near", true},
                      PursuerCase{"FarAndUnseenLater", kPastTheHurdle, 21.0, 2, 2, 1, "far", false},
                      PursuerCase{"CaughtStandingAtTheHurdle", "", 19.0, 0, 5, 9, "near", true},
                      PursuerCase{"NearBeforeTheRoll", kRollIntoTheHurdle, 14.95, 1, 2, 1, "near", true},
                      PursuerCase{"CaughtOnTheSecondStumble", kRollIntoTheHurdle, 17.0, 0, 5, 9, "near", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PursuerCatch, GrabsTheHeroAndGivesTheSameDumpOnASecondRun) {
    const PursuerCase c{"Catch", kRollIntoTheHurdle, 16.0, 0, 5, 9, "near", true};
    const std::string dir = rwtest::ScratchDir("pursuer-catch");
    const json first = RunScript(dir, c, "a.json");
    const json second = RunScript(dir, c, "b.json");
    EXPECT_EQ(first["enemy"]["aniPlaying"], "enemy/attack");
    EXPECT_EQ(first["enemy"]["overGame"], true);
    EXPECT_EQ(first["hero"]["aniPlaying"], "hero/die_catch");
    EXPECT_EQ(first, second);
}

}  // namespace
