// The outer lanes are running lanes: a swipe outwards from a track lane puts
// the hero on the shoulder at x = -10 or +10, where it keeps running on the
// ground; a further swipe outwards ends the run on the results page, whose
// play button (pressed by autoplay) starts the next run with the hero at the start.
#include <gtest/gtest.h>

#include <fstream>

#include "run_game.h"
#include "tests/opening_time.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

struct OuterLaneCase {
    const char* name;
    const char* script;  // the run starts at about 10.45 s (loading, then the opening)
    double x;
    int lane;
    const char* pageGameOver;  // "" while the first run goes on
};

void PrintTo(const OuterLaneCase& c, std::ostream* os) { *os << c.name; }

class OuterLanes : public ::testing::TestWithParam<OuterLaneCase> {};

TEST_P(OuterLanes, TheHeroStaysOnTheGround) {
    const OuterLaneCase& c = GetParam();
    const std::string dir = rwtest::ScratchDir(std::string("outer-") + c.name);
    std::ofstream(dir + "/input.txt") << c.script;
    // Six seconds after the last swipe: long enough to fall far below the track.
    const auto r = RunGame("--headless --autoplay --seed 1 --seconds " + std::to_string(16 + rwtest::kOpeningSeconds) + " --input " + dir + "/input.txt" +
                           " --dump-state " + dir + "/s.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const json s = json::parse(ReadFile(dir + "/s.json"));
    const json& hero = s["hero"];
    // A run that ends brings the menu back, where autoplay starts the next
    // run with the hero at the start.
    EXPECT_EQ(s["Modules"]["statusGame"], 2);
    EXPECT_EQ(s["runFlow"]["pageGameOver"], c.pageGameOver);
    EXPECT_EQ(hero["numberLaneOld"], c.lane);
    EXPECT_NEAR(hero["position"][0].get<double>(), c.x, 1e-4);
    EXPECT_NEAR(hero["position"][1].get<double>(), 0.0, 0.05) << "the hero stands on the ground";
    EXPECT_EQ(hero["checkFalling"], false);
}

INSTANTIATE_TEST_SUITE_P(
    Swipes, OuterLanes,
    ::testing::Values(OuterLaneCase{"LeftFromTheLeftLane", "11.75 swipe left\n12.35 swipe left\n", -10.0, -2, ""},
                      OuterLaneCase{"RightFromTheRightLane", "11.75 swipe right\n12.35 swipe right\n", 10.0, 2, ""},
                      OuterLaneCase{"BackFromTheOuterLane", "11.75 swipe left\n12.35 swipe left\n12.95 swipe right\n",
                                    -5.0, -1, ""},
                      OuterLaneCase{"OutOfThePlayArea", "11.75 swipe left\n12.35 swipe left\n12.95 swipe left\n", 0.0,
                                    0, "Achievement"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
