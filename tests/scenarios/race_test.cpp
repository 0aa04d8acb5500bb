// A live race between two headless games and one railwind-server on loopback:
// both press quick match, meet in one room and race; the one the bot plays runs
// on while the other weaves into a crash. The crasher leaves the room and loses,
// the one left alone wins, and each received the other's live picture.
#include <gtest/gtest.h>

#include <thread>

#include "run_game.h"
#include "tests/server/server_fixture.h"

using nlohmann::json;

namespace {

struct Racer {
    std::string args;
    std::string dir;
    rwtest::GameRun run;
    json dump;
};

}  // namespace

TEST(RaceScenario, QuickMatchRaceAndTheFirstCrashDecides) {
    rwtest::TestStore store(rwtest::Backend::Sqlite);
    rwtest::ServerProcess server(store.url(), store.dir(), {"--rooms", "127.0.0.1:0"});
    ASSERT_NE(server.roomsPort(), 0);
    // No score server: a post would clear the race counters the test reads.
    const std::string common = "--headless --autoplay race --seconds 45 --server http://127.0.0.1:1/ --rooms 127.0.0.1:" +
                               std::to_string(server.roomsPort());
    Racer winner{common + " --bot --seed 1", rwtest::ScratchDir("race-winner"), {}, {}};
    Racer loser{common + " --seed 2 --input " + std::string(RW_SCENARIO_DIR) + "/race_crash.txt",
                rwtest::ScratchDir("race-loser"), {}, {}};
    std::vector<std::thread> games;
    for (Racer* r : {&winner, &loser})
        games.emplace_back([r] {
            r->run = rwtest::RunGame(r->args + " --prefs " + r->dir + " --dump-state " + r->dir + "/s.json");
        });
    for (std::thread& t : games) t.join();
    for (Racer* r : {&winner, &loser}) {
        ASSERT_EQ(r->run.status, 0) << r->run.stderrText;
        r->dump = json::parse(rwtest::ReadFile(r->dir + "/s.json"));
    }
    const json& won = winner.dump["race"];
    const json& lost = loser.dump["race"];
    // A first match may be followed by a second one before the end: the same one wins.
    EXPECT_EQ(won["result"], "win") << won.dump();
    EXPECT_GE(won["winNow"].get<int>(), 1);
    EXPECT_EQ(won["totalWin"], won["winNow"]);
    EXPECT_EQ(won["loseNow"], 0);
    EXPECT_EQ(lost["result"], "lose") << lost.dump();
    EXPECT_GE(lost["loseNow"].get<int>(), 1);
    EXPECT_EQ(lost["winNow"], 0);
    EXPECT_EQ(lost["totalWin"], 0);
    for (const json* r : {&won, &lost}) {
        EXPECT_GE((*r)["races"].get<int>(), 1) << r->dump();
        EXPECT_EQ((*r)["failNow"], 0);
        // About ten frames a second each way from the countdown's end to the crash.
        EXPECT_GT((*r)["framesSent"].get<int>(), 20);
        EXPECT_GT((*r)["framesReceived"].get<int>(), 20);
    }
    // Each received only frames the other sent.
    EXPECT_LE(won["framesReceived"].get<int>(), lost["framesSent"].get<int>());
    EXPECT_LE(lost["framesReceived"].get<int>(), won["framesSent"].get<int>());
    // Both went back to the menu through the result box and asked for a new match.
    for (const Racer* r : {&winner, &loser}) EXPECT_EQ(r->dump["runFlow"]["openBoxes"], json::array());
}
