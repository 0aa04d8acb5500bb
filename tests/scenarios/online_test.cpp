// The game, run headless against a loopback score server: the first run reset
// posts the score and, once it is accepted, fetches the country table.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "game/state/country_codes.h"
#include "run_game.h"
#include "tests/support/http_responder.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// One answer of the server to the score post and whether the game should count it as accepted;
// `what` labels failures and keeps each case's scratch directory apart.
struct OnlineCase {
    const char* what;
    const char* postReply;
    bool accepted;
};

// Returns the state dumped at the end of the run. A failed run is only recorded here, since ASSERT
// cannot be used in a function that returns a value; a missing dump then makes the parse throw.
json RunAgainst(const rw::test::HttpResponder& server, const std::string& dir) {
    const auto r = RunGame("--headless --seconds 60 --server " + server.base() + " --dump-state " + dir + "/s.json");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json"));
}

}  // namespace

TEST(OnlineScenario, TheFirstResetPostsAndFetchesTheCountryTable) {
    const OnlineCase cases[] = {
        {"accepted", "Done", true},
        {"rejected", "Try later", false},
    };
    for (const OnlineCase& c : cases) {
        // A new responder for each case, so the request counts below start from zero.
        rw::test::HttpResponder server;
        server.Reply("/PostScoreRW.php", {.body = c.postReply});
        server.Reply("/GetScoreCountryRW.php", {.body = "Ann;Null;150\n\nBo;http://pics.example/b.png;90\n"});
        const std::string dir = rwtest::ScratchDir(std::string("online-") + c.what);
        const json dump = RunAgainst(server, dir);
        const json& online = dump.at("online");
        EXPECT_EQ(online.at("callers").at("LoadListEnemy").at("statusPost"), c.accepted) << c.what;
        // No request is still pending at the end, so the counts below are final.
        EXPECT_EQ(online.at("inFlight"), json::array()) << c.what;

        const auto posts = server.RequestsTo("/PostScoreRW.php");
        ASSERT_EQ(posts.size(), 1u) << c.what;
        EXPECT_EQ(posts[0].Field("table"), "useRailwind");
        EXPECT_EQ(posts[0].Field("score"), "100");
        // The country detection has stored the device language's code by then.
        EXPECT_EQ(posts[0].Field("country"), rw::ToCountryCode(rw::Device::Language()));
        EXPECT_EQ(posts[0].Field("key").size(), 32u);
        // The secret stays out of the dump.
        EXPECT_EQ(ReadFile(dir + "/s.json").find(posts[0].Field("key")), std::string::npos);
        EXPECT_EQ(dump.at("Modules").at("deviceSecret"), "set");

        const auto tables = server.RequestsTo("/GetScoreCountryRW.php");
        // A refused post must stop the sequence: no table request and no rows.
        if (!c.accepted) {
            EXPECT_TRUE(tables.empty()) << c.what;
            EXPECT_EQ(online.at("rows"), json::array()) << c.what;
            continue;
        }
        ASSERT_EQ(tables.size(), 1u);
        // Rows keep their line number in the reply: the blank second line yields no row but still
        // counts, so Bo is 3.
        const json rows = {{{"number", 1}, {"fields", {"Ann", "Null", "150"}}},
                           {{"number", 3}, {"fields", {"Bo", "http://pics.example/b.png", "90"}}}};
        EXPECT_EQ(online.at("rows"), rows);
        // Both rows are kept above, but only Ann is listed here: her 150 is over the posted score
        // of 100, Bo's 90 is under it.
        EXPECT_EQ(dump.at("Modules").at("fbNameEnemy"), json({"Ann"}));
        EXPECT_EQ(dump.at("Modules").at("fbHighScore"), json({150.0}));
    }
}
