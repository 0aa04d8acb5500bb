// The outer lanes are running lanes: a swipe outwards from a track lane puts
// the hero on the shoulder at x = -10 or +10, where it keeps running on the
// ground; a further swipe outwards ends the run, and the menu that the results
// page leads home to shows the hero standing at the start.
#include <gtest/gtest.h>

#include <fstream>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

struct OuterLaneCase {
    const char* name;
    const char* script;  // loading ends at about 7.5 s and the run starts at once
    double x;
    int lane;
    int statusGame;  // 2 play, 0 menu (the run has ended)
};

void PrintTo(const OuterLaneCase& c, std::ostream* os) { *os << c.name; }

class OuterLanes : public ::testing::TestWithParam<OuterLaneCase> {};

TEST_P(OuterLanes, TheHeroStaysOnTheGround) {
    const OuterLaneCase& c = GetParam();
    const std::string dir = rwtest::ScratchDir(std::string("outer-") + c.name);
    std::ofstream(dir + "/input.txt") << c.script;
    // Six seconds after the last swipe: long enough to fall far below the track.
    const auto r = RunGame("--headless --autoplay --seed 1 --seconds 16 --input " + dir + "/input.txt" +
                           " --dump-state " + dir + "/s.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const json s = json::parse(ReadFile(dir + "/s.json"));
    const json& hero = s["hero"];
    EXPECT_EQ(s["Modules"]["statusGame"], c.statusGame);
    EXPECT_EQ(hero["numberLaneOld"], c.lane);
    EXPECT_NEAR(hero["position"][0].get<double>(), c.x, 1e-4);
    EXPECT_NEAR(hero["position"][1].get<double>(), 0.0, 0.05) << "the hero stands on the ground";
    EXPECT_EQ(hero["checkFalling"], false);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, OuterLanes,
    ::testing::Values(OuterLaneCase{"LeftFromTheLeftLane", "9.0 swipe left\n9.6 swipe left\n", -10.0, -2, 2},
                      OuterLaneCase{"RightFromTheRightLane", "9.0 swipe right\n9.6 swipe right\n", 10.0, 2, 2},
                      OuterLaneCase{"BackFromTheOuterLane", "9.0 swipe left\n9.6 swipe left\n10.2 swipe right\n",
                                    -5.0, -1, 2},
                      // The run ends at once on the results page; its Home button brings the menu.
                      OuterLaneCase{"OutOfThePlayArea",
                                    "9.0 swipe left\n9.6 swipe left\n10.2 swipe left\n"
                                    "12 click MainGameUI/ContainAchievement/MainCamera/ButtonGoHome\n",
                                    0.0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
