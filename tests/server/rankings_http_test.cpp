// The rankings page's JSON over real HTTP on loopback, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

using nlohmann::json;

// Posts scores through the game's own script and reads them back from the rankings page's JSON, so
// each test covers the way from a stored score to a shown row. Setup creates a new store and a
// server on it for each test, which makes places and row counts exact. Post and Get work on that
// server, and the suite runs once per kind of store.
class RankingsHttp : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store_.emplace(GetParam());
        server_.emplace(store_->url(), store_->dir());
    }
    // An empty name becomes "Player " and the id, which the tests compare with. The ASSERT ends
    // only this helper, not the test that called it.
    void Post(const std::string& id, long long score, const std::string& country = "FR", long long win = 0,
              long long lose = 0, const std::string& name = "") {
        PostFields f;
        f.idUser = id;
        f.name = name.empty() ? "Player " + id : name;
        f.score = std::to_string(score);
        f.country = country;
        f.win = std::to_string(win);
        f.lose = std::to_string(lose);
        ASSERT_EQ(PostOnce(*server_, "/PostScoreRW.php", f.Encode()).body, "Done") << id;
    }
    json Get(const std::string& query) {
        const auto reply = server_->Connect().Get("/api/rankings?" + query);
        // Not an ASSERT, because those can only be used in functions that return void. A body that
        // is not JSON makes the parse below throw, which fails the test.
        EXPECT_EQ(reply.status, 200) << query << ": " << reply.body;
        return json::parse(reply.body);
    }

    // Declared before the server, so it is destroyed after it: the server is gone before its store
    // is.
    std::optional<TestStore> store_;
    std::optional<ServerProcess> server_;
};

TEST_P(RankingsHttp, CountryRowsInOrderWithTheAskedPlayersPlace) {
    // Equal scores are ordered by device id, as the game's own table orders them.
    Post("b", 500);
    Post("a", 500);
    Post("c", 900);
    Post("d", 100, "DE");
    const json table = Get("table=country&country=FR&player=b");
    EXPECT_EQ(table["table"], "country");
    EXPECT_EQ(table["country"], "FR");
    ASSERT_EQ(table["rows"].size(), 3u);
    const char* names[] = {"Player c", "Player a", "Player b"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(table["rows"][i]["place"], i + 1);
        EXPECT_EQ(table["rows"][i]["name"], names[i]);
    }
    EXPECT_EQ(table["player"]["place"], 3);
    EXPECT_EQ(table["player"]["value"], 500);
    EXPECT_TRUE(Get("table=country&country=FR&player=d")["player"].is_null()) << "d plays for Germany";
    EXPECT_TRUE(Get("table=country&country=FR&player=nobody")["player"].is_null());
    EXPECT_TRUE(Get("table=country&country=FR")["player"].is_null());
}

TEST_P(RankingsHttp, APlayerBelowTheShownRowsGetsTheirPlace) {
    // Creates p100 to p131 with scores from 1000 down to 969, so p131 is 32nd while the table
    // shows 30 rows.
    for (int i = 0; i < 32; ++i) Post("p" + std::to_string(100 + i), 1000 - i);
    const json table = Get("table=country&country=FR&player=p131");
    EXPECT_EQ(table["rows"].size(), 30u);
    EXPECT_EQ(table["player"]["place"], 32);
    EXPECT_EQ(table["player"]["name"], "Player p131");
}

TEST_P(RankingsHttp, RaceRowsByWinsThenFewerLosses) {
    Post("a", 1, "FR", 3, 5);
    Post("b", 1, "DE", 3, 1);
    Post("c", 1, "US", 7, 0);
    Post("d", 1, "FR", 0, 0);  // never raced
    // Player c leads with 7 wins; a and b both have 3, and b comes before a with 1 loss against 5.
    const json table = Get("table=race&player=a");
    EXPECT_EQ(table["table"], "race");
    ASSERT_EQ(table["rows"].size(), 3u);
    EXPECT_EQ(table["rows"][0]["name"], "Player c");
    EXPECT_EQ(table["rows"][1]["name"], "Player b");
    // In the race table the value is the number of wins.
    EXPECT_EQ(table["rows"][2]["value"], 3);
    EXPECT_EQ(table["player"]["place"], 3);
    EXPECT_TRUE(Get("table=race&player=d")["player"].is_null()) << "d never raced";
}

TEST_P(RankingsHttp, NamesTravelAsJsonTextAndAPostShowsAtOnce) {
    // Asked before the post on purpose: if the server kept this empty table for later requests,
    // the new row would be missing below.
    EXPECT_TRUE(Get("table=country&country=FR")["rows"].empty());
    // The quotes and the final backslash must be escaped in JSON, or the text would end early. The
    // name has to come back unchanged, with its markup characters.
    const std::string hostile = "<img src=x onerror=\"alert('1')\">\\";
    Post("a", 10, "FR", 0, 0, hostile);
    const auto reply = server_->Connect().Get("/api/rankings?table=country&country=FR");
    EXPECT_EQ(json::parse(reply.body)["rows"][0]["name"], hostile);
    EXPECT_EQ(json::parse(reply.body)["rows"][0]["avatar"], nullptr);
}

TEST_P(RankingsHttp, BadParametersAreRefusedWithAJsonError) {
    const char* queries[] = {
        "",                                  // no table
        "table=world",                       // not a page table
        "table=country",                     // no country
        "table=country&country=Null",        // "none" is no country to show
        "table=country&country=FRA",
        "table=race&country=FR",             // the race table has no country
        "table=race&player=a%20b",           // not a device id
        "table=race&table=race",
        "table=race&limit=5",                // unknown parameter
        "table=race&x",                      // no '='
        "table=race&player=%zz",             // broken escape
    };
    for (const char* query : queries) {
        const auto reply = server_->Connect().Get(std::string("/api/rankings?") + query);
        EXPECT_EQ(reply.status, 400) << query;
        // A refusal is JSON as well, so the page can parse each reply in the same way.
        EXPECT_TRUE(json::parse(reply.body).contains("error")) << query << ": " << reply.body;
    }
    // This value has the right form but is unknown, hence 404; the URL below has the wrong form
    // and gets 400.
    const auto picture = server_->Connect().Get("/api/avatar?v=0123456789abcdef");
    EXPECT_EQ(picture.status, 404) << "an address the server never showed is not fetched";
    EXPECT_EQ(server_->Connect().Get("/api/avatar?v=http://x/").status, 400);
}

INSTANTIATE_TEST_SUITE_P(Stores, RankingsHttp, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace rwtest
