// The world's look in a whole run: the curved horizon wanders within its
// bounds and the dump's world section shows it, the fog and the lights; with
// the curved world switched off in the store the world stays flat.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// `dir` is both the settings store and the place for the dump. Settings written there beforehand
// apply to the run, and an empty folder gives the defaults.
json WorldAfterARun(const std::string& dir) {
    const auto r = RunGame("--headless --bot --seed 1 --seconds 40 --prefs " + dir + " --dump-state " + dir + "/s.json");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json")).at("world");
}

}  // namespace

TEST(WorldEffects, ARunBendsWithinTheBoundsAndTheDumpShowsFogAndLights) {
    const json w = WorldAfterARun(rwtest::ScratchDir("world_on"));
    const json& bend = w.at("bend");
    EXPECT_TRUE(bend.at("enabled").get<bool>());
    const json& c = bend.at("controller");
    // The channel name also builds the keys of its limits: `XBend` is checked against `minXBend`
    // and `maxXBend`, with both ends allowed.
    for (const char* channel : {"XBend", "YBend", "XBias", "YBias"}) {
        SCOPED_TRACE(channel);
        const double amount = bend.at("amounts").at(channel).get<double>();
        EXPECT_GE(amount, c.at(std::string("min") + channel).get<double>());
        EXPECT_LE(amount, c.at(std::string("max") + channel).get<double>());
    }
    // The range check alone would accept a bend stuck at zero if its limits include zero, so this
    // one asks for a value that has left it.
    EXPECT_NE(bend.at("rendered").at("xBend").get<double>(), 0.0) << "the horizontal bend moved during play";
    EXPECT_LT(w.at("fog").at("startDistance").get<double>(), w.at("fog").at("endDistance").get<double>());
    EXPECT_TRUE(w.at("lights").contains("sun"));
    for (const char* colour : {"red", "green", "yellow"}) EXPECT_TRUE(w.at("lights").at("fence").at(colour).is_number());
    // The run lasts 40 seconds, so 40 degrees are expected; the tolerance leaves room for
    // rounding.
    EXPECT_NEAR(w.at("skyRotation").get<double>(), 40.0, 1e-3) << "one degree per second of the game clock";
}

TEST(WorldEffects, WithTheCurvedWorldOffTheWorldStaysFlat) {
    const std::string dir = rwtest::ScratchDir("world_off");
    // Must come before the run, which reads the setting from the same folder. `--protected` also
    // writes the check copy, without which the game would load the default instead of 0.
    const int raw = std::system(
        (std::string(RW_PREFS_BINARY) + " --prefs " + dir + " set SaveCurvedWorld 0 --protected >/dev/null 2>&1").c_str());
    // Without the stored setting the run would use the default and say nothing about the
    // switched-off state, so the test stops here.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    const json bend = WorldAfterARun(dir).at("bend");
    EXPECT_FALSE(bend.at("enabled").get<bool>());
    // Only the two horizontal channels are compared, and they must be exactly zero, not merely
    // small.
    for (const char* channel : {"XBend", "XBias"}) EXPECT_EQ(bend.at("amounts").at(channel).get<double>(), 0.0) << channel;
}
