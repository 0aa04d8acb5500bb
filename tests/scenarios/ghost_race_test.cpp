// Two players on one railwind-server (tests/scenarios/ghost_a.txt and
// ghost_b.txt): the first one's best reaches the server from its results
// page; the second one's run races it as the score to beat, overtakes it, and
// its results page lists both.
#include <gtest/gtest.h>

#include <cmath>

#include "run_game.h"
#include "tests/server/server_fixture.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// Each run goes on for a long while on its results page: a headless second
// passes in a few milliseconds, and the page's post and tables need the
// server's time.
json Play(const std::string& server, const std::string& device, const std::string& script, double seconds,
          const std::string& dir) {
    // A player past the first-run guide.
    const std::string store = dir + "/" + device;
    const std::string guide = "RAILWIND_DEVICE_ID=" + device + " " + RW_PREFS_BINARY + " --prefs " + store +
                              " set SaveGameGuide NO --protected >/dev/null";
    EXPECT_EQ(std::system(guide.c_str()), 0) << guide;
    const auto r = RunGame("--headless --seconds " + std::to_string(seconds) + " --input " +
                               std::string(RW_SCENARIO_DIR) + "/" + script + " --server " + server +
                               " --prefs " + dir + "/" + device + " --dump-state " + dir + "/" + device + ".json",
                           "RAILWIND_DEVICE_ID=" + device);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/" + device + ".json"));
}

std::string Whole(const json& score) { return std::to_string(std::llround(score.get<double>())); }

}  // namespace

TEST(GhostRaceScenario, TheSecondRunOvertakesTheFirstAndTheResultsListBoth) {
    const std::string dir = rwtest::ScratchDir("ghost-race");
    rwtest::TestStore store(rwtest::Backend::Sqlite);
    rwtest::ServerProcess server(store.url(), store.dir());
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";

    const json a = Play(url, "ghostplayerA", "ghost_a.txt", 100, dir);
    const json& resultsA = a.at("results");
    ASSERT_TRUE(resultsA.at("shown")) << resultsA;
    EXPECT_TRUE(resultsA.at("statusPost"));
    const std::string bestA = Whole(a.at("Modules").at("totalScore"));
    const json ownA = resultsA.at("country").at(0);
    EXPECT_EQ(ownA.at("score"), bestA);
    EXPECT_TRUE(ownA.at("own"));

    const json b = Play(url, "ghostplayerB", "ghost_b.txt", 100, dir);
    const json& ghost = b.at("ghost");
    // The run went past the first player's best: the race saw it as a target.
    ASSERT_GT(std::stod(Whole(b.at("Modules").at("totalScore"))), std::stod(bestA));
    bool passedA = false;
    for (const json& o : ghost.at("overtaken"))
        if (Whole(o.at("score")) == bestA && o.at("name") == "NO NAME") passedA = true;
    EXPECT_TRUE(passedA) << ghost.at("overtaken");
    EXPECT_FALSE(ghost.at("shown")) << "the pages after the run cover the panel";

    const json& resultsB = b.at("results");
    ASSERT_TRUE(resultsB.at("shown")) << resultsB;
    const json& rows = resultsB.at("country");
    ASSERT_EQ(rows.size(), 2u) << rows;
    EXPECT_EQ(rows[0].at("score"), Whole(b.at("Modules").at("totalScore")));
    EXPECT_TRUE(rows[0].at("own"));
    EXPECT_EQ(rows[0].at("index"), "1");
    EXPECT_EQ(rows[1].at("score"), bestA);
    EXPECT_FALSE(rows[1].at("own"));
    EXPECT_EQ(rows[1].at("index"), "2");
}
