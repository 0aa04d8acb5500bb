// Whole headless runs on the real track: after one jump over the hurdle in
// the middle lane of the fifth piece and no other input, the hero collects the
// coins of the middle lane and runs into the train of the next piece but one;
// with a board called by a double tap the board takes that crash instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/options.h"
#include "game/hero/status_hero.h"
#include "game/state/modules.h"
#include "tests/opening_time.h"

namespace {

namespace fs = std::filesystem;
using rw::Modules;

// The run starts after loading and the opening (rwtest::kOpeningSeconds);
// the hurdle is reached at about 16.25 s and the train at about 19.35 s.
constexpr const char* kJumpTheHurdle = "15.75 swipe up\n";
constexpr const char* kBoardThenJump = "13.0 doubletap\n15.75 swipe up\n";

class HeroCollisionRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hero_crash_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Modules::ResetForTests();
    }
    nlohmann::json Run(const std::string& name, const std::string& script, double seconds) {
        Modules::ResetForTests();  // as a fresh process starts
        rw::Options o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 1;  // the train of that piece shows (it gives way to a box at other seeds)
        o.seconds = seconds + rwtest::kOpeningSeconds;
        o.inputFile = (dir_ / (name + ".txt")).string();
        std::ofstream(o.inputFile) << script;
        o.prefsDir = (dir_ / ("prefs_" + name)).string();
        fs::create_directories(o.prefsDir);
        o.dumpStateFile = (dir_ / (name + ".json")).string();
        EXPECT_EQ(rw::RunApp(o), 0);
        std::ifstream in(o.dumpStateFile);
        return nlohmann::json::parse(in);
    }
    fs::path dir_;
};

TEST_F(HeroCollisionRun, TheTrainEndsTheRunTheSameWayEveryTime) {
    const nlohmann::json a = Run("a", kJumpTheHurdle, 20.0);
    const nlohmann::json b = Run("b", kJumpTheHurdle, 20.0);
    const nlohmann::json& m = a["Modules"];
    const nlohmann::json& hero = a["hero"];
    EXPECT_EQ(m["statusGame"], static_cast<int>(rw::StatusGame::over));
    EXPECT_GT(m["coinPlayer"].get<int>(), 8) << "coins of more than one piece";
    EXPECT_EQ(hero["typeCollider"], static_cast<int>(rw::TypeCollider::front));
    EXPECT_EQ(hero["statusHero"], static_cast<int>(rw::StatusHero::fallA));
    EXPECT_EQ(hero["mesAniRunNow"], static_cast<int>(rw::TypeAniRun::dieFront));
    for (const char* field : {"statusHero", "typeCollider", "mesAniRunNow", "doneBackHero", "numberLaneOld"})
        EXPECT_EQ(hero[field], b["hero"][field]) << field;
    for (const char* field : {"statusGame", "coinPlayer", "scorePlayer", "distanceEnemy"})
        EXPECT_EQ(m[field], b["Modules"][field]) << field;
}

TEST_F(HeroCollisionRun, ABoardTakesTheTrainInsteadOfTheRun) {
    const nlohmann::json crash = Run("crash", kJumpTheHurdle, 20.0);
    const nlohmann::json s = Run("board", kBoardThenJump, 20.0);
    const nlohmann::json& m = s["Modules"];
    EXPECT_EQ(m["statusGame"], static_cast<int>(rw::StatusGame::play));
    EXPECT_EQ(m["useSkis"], false) << "the board was spent on the train";
    EXPECT_EQ(m["totalSkis"].get<int>() + 1, crash["Modules"]["totalSkis"].get<int>());
    EXPECT_GT(m["scorePlayer"].get<double>(), crash["Modules"]["scorePlayer"].get<double>())
        << "the run went on past the train";
    EXPECT_EQ(s["hero"]["statusHero"], static_cast<int>(rw::StatusHero::run));
    EXPECT_EQ(s["hero"]["typeAniRun"], static_cast<int>(rw::TypeAniRun::runNormal));
    EXPECT_EQ(s["hero"]["skisNow"], nullptr);
}

}  // namespace
