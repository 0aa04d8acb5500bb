// The ghost loader's gathering from the country table at each run reset.
#include <gtest/gtest.h>

#include "game/online/load_list_enemy.h"
#include "game/online/ranking_rows.h"
#include "online_fixture.h"

namespace {

using rw::LoadListEnemy;
using rw::Modules;

class GhostLoader : public rwtest::OnlineFixture {
protected:
    // Built with the fixture, after the engine it lives in and before SetUp resets the shared
    // state. No frame runs in between.
    LoadListEnemy* loader = engine.CreateObject("ListResources")->AddComponent<LoadListEnemy>();

    bool CountryReplied(size_t n) {
        // The count alone would already hold while the reply is on its way, so no request may be
        // running either.
        return server.RequestsTo(kCountry).size() >= n && Idle();
    }
};

}  // namespace

TEST(GhostCountryFilter, KeepsRowsAtLeastTheBestInReplyOrder) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<float> scores;
        std::vector<std::string> names;
    };
    // Rows that score below the best are left out, but a malformed row ends the reading, so the
    // 300 after "B;Null" or "12x" is lost. The kept rows stay in reply order and are not sorted:
    // 200 comes before 300.
    const Case cases[] = {
        {"150, 120, 90 against 100", "A;a.png;150\nB;Null;120\nC;c.png;90", {150, 120}, {"A", "B"}},
        {"equal counts", "A;Null;100", {100}, {"A"}},
        {"a short row ends the list", "A;Null;150\nB;Null\nC;Null;300", {150}, {"A"}},
        {"a score that is not a whole number ends it", "A;Null;150\nB;Null;12x\nC;Null;300", {150}, {"A"}},
        {"a fraction ends it", "A;Null;150.5\nC;Null;300", {}, {}},
        {"empty lines are skipped", "\nA;Null;200\n\nB;Null;300\n", {200, 300}, {"A", "B"}},
        {"null", "null", {}, {}},
    };
    for (const Case& c : cases) {
        // Opponents are appended to shared lists, so each case needs them empty. The best is set
        // after the reset, which would otherwise clear it.
        Modules::ResetForTests();
        Modules::totalScore = 100;
        LoadListEnemy::AddCountryOpponents(rw::ParseTableReply(c.reply));
        EXPECT_EQ(Modules::fbHighScore, c.scores) << c.what;
        EXPECT_EQ(Modules::fbNameEnemy, c.names) << c.what;
        // Scores, names and avatars are parallel lists in which one index means one opponent, so
        // their lengths must agree.
        EXPECT_EQ(Modules::fbAvatarEnemy.size(), c.names.size()) << c.what;
    }
    Modules::ResetForTests();
    Modules::totalScore = 100;
    LoadListEnemy::AddCountryOpponents(rw::ParseTableReply("A;a.png;150\nB;Null;120"));
    EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"a.png", "Null"}));
    // This test has no fixture to clean up after it, so it clears the shared state itself.
    Modules::ResetForTests();
}

TEST_F(GhostLoader, AResetPostsThenFetchesTheCountryTable) {
    server.Reply(kPost, {.body = "Done"});
    server.Reply(kCountry, {.body = "A;Null;150\nB;Null;120\nC;Null;90"});
    Modules::totalScore = 100;
    Modules::fbHighScore = {1, 2, 3};  // from the run before
    // The run reset's message to the resource object.
    ASSERT_TRUE(loader->gameObject()->SendMessage("LoadListEnemy"));
    // The old list is emptied by the message itself, before any frame runs, so the new run never
    // sees the former opponents.
    EXPECT_TRUE(Modules::fbHighScore.empty());
    ASSERT_TRUE(FramesUntil([&] { return CountryReplied(1); }));
    RunSeconds(0.5);
    EXPECT_TRUE(loader->statusPost);
    EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{150, 120}));
    EXPECT_EQ(server.RequestsTo(kPost).size(), 1u);
}

TEST_F(GhostLoader, ANewResetDropsTheGatheringBeforeIt) {
    // Any answer but "Done" leaves statusPost false, and the table is not fetched. The first
    // gathering is therefore still waiting when the second reset comes.
    server.Reply(kPost, {.body = "Busy"});
    server.Reply(kCountry, {.body = "A;Null;150"});
    Modules::totalScore = 100;
    loader->CallStart();
    ASSERT_TRUE(FramesUntil(Idle));
    RunSeconds(2);
    EXPECT_FALSE(loader->statusPost);
    server.Reply(kPost, {.body = "Done"});
    loader->CallStart();
    ASSERT_TRUE(FramesUntil([&] { return CountryReplied(1); }));
    // Leaves time for the first gathering, had it survived, to fetch the table again or append the
    // row twice.
    RunSeconds(3);
    // One gate only: one table fetched, its row appended once.
    EXPECT_EQ(server.RequestsTo(kCountry).size(), 1u);
    EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{150}));
}

TEST_F(GhostLoader, AGatheringStillOnItsWayAtANewResetIsNotSentAgain) {
    struct Case {
        const char* what;
        bool holdPost;  // else the table is held
    };
    for (const Case c : {Case{"the post on its way", true}, Case{"the table on its way", false}}) {
        // A server for each case starts the request counts from zero and lets one reply be held
        // back until Release.
        rw::test::HttpResponder local;
        Modules::SetServerAddress(local.base());
        local.Reply(kPost, {.body = "Done", .held = c.holdPost});
        local.Reply(kCountry, {.body = "A;Null;150\nB;Null;120", .held = !c.holdPost});
        Modules::totalScore = 100;
        loader->CallStart();
        const char* held = c.holdPost ? kPost : kCountry;
        ASSERT_TRUE(FramesUntil([&] { return !local.RequestsTo(held).empty(); })) << c.what;
        RunSeconds(1.5);
        // The next reset, after a run that raised the best.
        Modules::totalScore = 130;
        loader->CallStart();
        EXPECT_TRUE(Modules::fbHighScore.empty()) << c.what;
        RunSeconds(1.5);
        local.Release();
        // Idle alone is not enough: with the post held, there can be a moment after its reply when
        // the table has not been requested yet.
        ASSERT_TRUE(FramesUntil([&] { return !local.RequestsTo(kCountry).empty() && Idle(); })) << c.what;
        RunSeconds(2.5);
        EXPECT_EQ(local.RequestsTo(kPost).size(), 1u) << c.what;
        EXPECT_EQ(local.RequestsTo(kCountry).size(), 1u) << c.what;
        // The reply fills the new list, judged against the best of its moment.
        EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{150})) << c.what;
        EXPECT_FALSE(loader->posting() || loader->fetching()) << c.what;
    }
}

TEST_F(GhostLoader, TheFriendsSourceSendsNothingToTheScoreServer) {
    // Zero selects the source that is not the country table. The reset still empties the old list,
    // and the check below covers requests to every path.
    Modules::countryEnemy = 0;
    Modules::fbNameEnemy = {"old"};
    loader->CallStart();
    RunSeconds(2);
    EXPECT_TRUE(Modules::fbNameEnemy.empty());
    EXPECT_TRUE(server.Requests().empty());
}
