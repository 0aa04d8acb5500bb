// A whole headless run with an input script: the swipes and the double tap
// reach the hero through the pointer, the touch area and the page's input,
// and the same seed and script give the same hero state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/options.h"
#include "game/state/modules.h"
#include "tests/opening_time.h"

namespace {

namespace fs = std::filesystem;

// The run starts after loading and the opening (rwtest::kOpeningSeconds).
constexpr const char* kScript =
    "11.75 swipe left\n"
    "12.35 swipe up\n"
    "13.35 swipe right\n"
    "13.95 swipe down\n"
    "14.75 swipe right\n"
    "14.85 swipe right\n"
    "15.75 doubletap\n";

class HeroScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hero_run_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "swipes.txt") << kScript;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        rw::Modules::ResetForTests();
    }
    nlohmann::json Run(const std::string& name) {
        rw::Modules::ResetForTests();  // as a fresh process starts
        rw::Options o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 7;
        o.seconds = 14.0 + rwtest::kOpeningSeconds;
        o.inputFile = (dir_ / "swipes.txt").string();
        o.prefsDir = (dir_ / ("prefs_" + name)).string();
        o.dumpStateFile = (dir_ / (name + ".json")).string();
        fs::create_directories(o.prefsDir);
        EXPECT_EQ(rw::RunApp(o), 0);
        std::ifstream in(o.dumpStateFile);
        return nlohmann::json::parse(in);
    }
    fs::path dir_;
};

TEST_F(HeroScriptedRun, ScriptDrivesTheHeroTheSameWayEveryTime) {
    const nlohmann::json a = Run("a");
    const nlohmann::json b = Run("b");
    ASSERT_TRUE(a.contains("hero"));
    const nlohmann::json& hero = a["hero"];
    EXPECT_EQ(hero["numberLaneOld"], 1) << "left, right, right: the second right waited for the first";
    EXPECT_EQ(hero["statusHero"], 1);
    EXPECT_EQ(hero["typeAniRun"], 4) << "the double tap rides a board";
    EXPECT_EQ(a["Modules"]["useSkis"], true);
    EXPECT_EQ(hero["camera"]["mesStartFollow"], true);
    EXPECT_EQ(hero["camera"]["objectFollow"], "ContainMainGame/Hero001");
    // Object identities (checkEnterExitCol) are per process; the rest repeats.
    for (const char* field : {"numberLaneOld", "numberLaneNew", "statusHero", "addMoreMove", "typeAniRun",
                              "mesAniRunNow", "isDown", "checkFalling", "doneJumpHero", "mesStartMove",
                              "maxHeightJump", "timeBeginJump", "countTimeFallNormal", "speedMove"})
        EXPECT_EQ(a["hero"][field], b["hero"][field]) << field;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a["hero"]["position"][i].get<double>(), b["hero"]["position"][i].get<double>(), 1e-5);
        EXPECT_NEAR(a["hero"]["camera"]["position"][i].get<double>(),
                    b["hero"]["camera"]["position"][i].get<double>(), 1e-5);
    }
}

}  // namespace
