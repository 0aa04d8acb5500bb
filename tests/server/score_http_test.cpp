// The score scripts over real HTTP on loopback, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/score_protocol.h"
#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

using rwclient::HttpResponse;

// Posts score forms to a running server and reads the ranked tables back as text, one
// "name;avatar;number" line a row. Each test gets an empty store and a new server process, made in
// SetUp, and runs once per backend. A refused request is checked twice: by its status, and by a
// table that has not changed. Operator commands open the same store from a process of their own
// while the server keeps running.
class ScoreHttp : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store_.emplace(GetParam());
        server_.emplace(store_->url(), store_->dir());
    }
    HttpResponse Post(const PostFields& fields) { return PostOnce(*server_, rwproto::kPostScorePath, fields.Encode()); }
    std::string Country(const std::string& country) {
        return PostOnce(*server_, rwproto::kCountryTablePath, CountryForm(country)).body;
    }
    std::string Races() { return PostOnce(*server_, rwproto::kMultiplayerTablePath, TableForm()).body; }
    std::string World() { return PostOnce(*server_, rwproto::kWorldTablePath, TableForm()).body; }

    // Built before the server, which needs its url and directory. Members are destroyed in reverse
    // order, so the server goes before the store it uses.
    std::optional<TestStore> store_;
    std::optional<ServerProcess> server_;
};

TEST_P(ScoreHttp, PostIsDoneAndShowsInTheTables) {
    // Reading before the post also puts the empty replies in the server's cache, so the later
    // reads show that a post is visible at once.
    EXPECT_EQ(World(), "null");
    EXPECT_EQ(Country("US"), "null");
    // Empty braces mean a form with the default fields: device-1, named Ann, without an avatar,
    // from US, with 100 points.
    const HttpResponse reply = Post({});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "Done");
    EXPECT_EQ(Country("US"), "Ann;Null;100\n");
    EXPECT_EQ(Country("DE"), "null");
    EXPECT_EQ(World(), "Ann;Null;100\n");
    EXPECT_EQ(Races(), "null") << "a device that never raced is not in the live-race table";
}

TEST_P(ScoreHttp, KeepsTheBestScoreAndAddsTheRaceCounters) {
    PostFields f;
    f.score = "500";
    f.win = "2";
    f.lose = "1";
    ASSERT_EQ(Post(f).body, "Done");
    // The same form is sent again with a lower score, while lose keeps its 1 from the first post.
    f.score = "300";
    f.name = "Ann B";
    f.avatar = "https://pics.example/a.png";
    f.win = "3";
    ASSERT_EQ(Post(f).body, "Done");
    EXPECT_EQ(Country("US"), "Ann B;https://pics.example/a.png;500\n") << "lower score keeps the best, new name shown";
    // Wins are summed over the posts, 2 + 3 = 5, where the score above is the higher of the two.
    EXPECT_EQ(Races(), "Ann B;https://pics.example/a.png;5\n");
}

TEST_P(ScoreHttp, LiveRaceTableRanksByWinsThenFewerLosses) {
    struct Racer {
        const char* id;
        const char* win;
        const char* lose;
    };
    // Devices a and c tie on 3 wins, and c goes first with 1 loss against 5. Since a is posted
    // earlier, plain arrival order would fail. Device d has no win but 2 losses, which is enough
    // to be listed.
    const std::vector<Racer> racers = {{"a", "3", "5"}, {"b", "7", "0"}, {"c", "3", "1"}, {"d", "0", "2"}};
    for (const Racer& r : racers) {
        PostFields f;
        f.idUser = r.id;
        f.name = r.id;
        f.win = r.win;
        f.lose = r.lose;
        ASSERT_EQ(Post(f).body, "Done");
    }
    EXPECT_EQ(Races(), "b;Null;7\nc;Null;3\na;Null;3\nd;Null;0\n");
}

TEST_P(ScoreHttp, CountryTableIsTheBestThirtyOfTheCountry) {
    for (int i = 0; i < 35; ++i) {
        PostFields f;
        f.idUser = "dev" + std::to_string(i);
        f.name = "P" + std::to_string(i);
        // Scores run from 1000 to 1340. The best thirty are devices 34 down to 5, so the last row
        // holds 1000 + 5 * 10 = 1050.
        f.score = std::to_string(1000 + i * 10);
        ASSERT_EQ(Post(f).body, "Done");
    }
    PostFields other;
    other.idUser = "elsewhere";
    // "Null" counts as a country with a table of its own. The huge score would head the US table
    // if the rows were not filtered by country.
    other.country = "Null";
    other.score = "999999";
    ASSERT_EQ(Post(other).body, "Done");
    const std::string table = Country("US");
    std::vector<std::string> rows;
    // Text after the last newline is dropped, so thirty rows are found only if each one ends in a
    // newline.
    for (std::size_t start = 0, end; (end = table.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(table.substr(start, end - start));
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front(), "P34;Null;1340");
    EXPECT_EQ(rows.back(), "P5;Null;1050");
    EXPECT_EQ(Country("Null"), "Ann;Null;999999\n");
}

TEST_P(ScoreHttp, NamesAreStoredAndServedAsGiven) {
    // Covers characters that must be escaped in a form, text outside ASCII, and a name of 200
    // letters, the longest allowed: 201 are refused in the test below.
    const std::vector<std::string> names = {"<b>Zoë & 李</b> +%", std::string(200, 'n'),
                                            "李小龍李小龍李小龍李小龍李小龍李小龍李小龍李小龍李小龍李小龍李小龍李小龍"};
    for (const std::string& name : names) {
        PostFields f;
        f.name = name;
        ASSERT_EQ(Post(f).body, "Done") << name;
        // Each round posts as the same device with the same score, so the table keeps one row and
        // only its name changes.
        EXPECT_EQ(World(), name + ";Null;100\n");
    }
}

TEST_P(ScoreHttp, AMalformedPostIsRefusedAndStoresNothing) {
    ASSERT_EQ(Post({}).body, "Done");
    const std::string before = World();
    struct Case {
        const char* field;
        // A pointer to member lets one list of cases overwrite any field of the form.
        std::string PostFields::*member;
        std::string value;
    };
    // Several values sit just past a limit: an id of 65 characters, a score of 1000000001, 1001
    // wins, and a key of 31 digits where 32 are needed. The last key has the right length but ends
    // in g, which is no hex digit. The long avatar comes to 21 + 492 = 513 characters.
    const std::vector<Case> cases = {
        {"table", &PostFields::table, "otherGame"},
        {"table", &PostFields::table, ""},
        {"idUser", &PostFields::idUser, ""},
        {"idUser", &PostFields::idUser, "Null"},
        {"idUser", &PostFields::idUser, "dev'; DROP TABLE scores;--"},
        {"idUser", &PostFields::idUser, std::string(65, 'a')},
        {"name", &PostFields::name, ""},
        {"name", &PostFields::name, "two\nlines"},
        {"name", &PostFields::name, "semi;colon"},
        {"name", &PostFields::name, "tab\there"},
        {"name", &PostFields::name, std::string(201, 'n')},
        {"name", &PostFields::name, "bad \xff utf8"},
        {"name", &PostFields::name, "overlong \xc0\xaf"},
        {"avatar", &PostFields::avatar, "ftp://pics.example/a.png"},
        {"avatar", &PostFields::avatar, "javascript:alert(1)"},
        {"avatar", &PostFields::avatar, "https://"},
        {"avatar", &PostFields::avatar, "https://pics.example/a b.png"},
        {"avatar", &PostFields::avatar, "https://pics.example/a;b.png"},
        {"avatar", &PostFields::avatar, "https://pics.example/" + std::string(492, 'x')},
        {"avatar", &PostFields::avatar, ""},
        {"score", &PostFields::score, "-1"},
        {"score", &PostFields::score, "1000000001"},
        {"score", &PostFields::score, "12.5"},
        {"score", &PostFields::score, "0x10"},
        {"score", &PostFields::score, "007"},
        {"score", &PostFields::score, ""},
        {"score", &PostFields::score, "99999999999999999999"},
        {"country", &PostFields::country, "us"},
        {"country", &PostFields::country, "USA"},
        {"country", &PostFields::country, ""},
        {"win", &PostFields::win, "1001"},
        {"win", &PostFields::win, "-3"},
        {"lose", &PostFields::lose, "x"},
        {"fail", &PostFields::fail, ""},
        {"key", &PostFields::key, ""},
        {"key", &PostFields::key, "00112233445566778899aabbccddeef"},
        {"key", &PostFields::key, "00112233445566778899aabbccddeefg"},
    };
    for (const Case& c : cases) {
        PostFields f;
        // Higher than the stored 100, so a form that was refused but saved anyway would show up in
        // the world table.
        f.score = "900";
        f.*c.member = c.value;
        const HttpResponse reply = Post(f);
        EXPECT_EQ(reply.status, 400) << c.field << " = " << c.value;
        // The reply has to open with the name of the broken field, which proves that this field
        // and not another caused the refusal.
        EXPECT_EQ(reply.body.rfind(std::string("Invalid ") + c.field, 0), 0u) << reply.body;
        EXPECT_EQ(World(), before) << c.field << " = " << c.value;
    }
}

TEST_P(ScoreHttp, ABrokenFormIsRefusedAndStoresNothing) {
    const std::string good = PostFields{}.Encode();
    // In order: an empty body, an unknown field, a field given twice, a form without its key, a
    // trailing separator, a broken percent escape, and a name without a value.
    const std::vector<std::string> forms = {
        "",
        good + "&extra=1",
        good + "&score=5",
        good.substr(0, good.find("&key=")),
        good + "&",
        "table=useRailwind&idUser=%zz",
        "table",
    };
    for (const std::string& form : forms) {
        const HttpResponse reply = PostOnce(*server_, rwproto::kPostScorePath, form);
        EXPECT_EQ(reply.status, 400) << form;
        EXPECT_NE(reply.body, "Done");
    }
    EXPECT_EQ(World(), "null");
}

TEST_P(ScoreHttp, MalformedTableRequestsAreRefused) {
    struct Case {
        std::string_view path;
        std::string form;
    };
    // The limit may not be 0, negative or above 30. The country is required for the country table,
    // yet refused for the live-race table, which has no use for it.
    const std::vector<Case> cases = {
        {rwproto::kCountryTablePath, "table=useRailwind&limit=30"},
        {rwproto::kCountryTablePath, "table=useRailwind&limit=30&country=usa"},
        {rwproto::kCountryTablePath, "table=other&limit=30&country=US"},
        {rwproto::kCountryTablePath, "table=useRailwind&limit=31&country=US"},
        {rwproto::kCountryTablePath, "table=useRailwind&limit=0&country=US"},
        {rwproto::kMultiplayerTablePath, "table=useRailwind&limit=30&country=US"},
        {rwproto::kMultiplayerTablePath, "table=useRailwind&limit=-1"},
        {rwproto::kWorldTablePath, "limit=30"},
    };
    for (const Case& c : cases) EXPECT_EQ(PostOnce(*server_, c.path, c.form).status, 400) << c.path << " " << c.form;
}

TEST_P(ScoreHttp, TheDeviceSecretGuardsItsRow) {
    PostFields owner;
    owner.score = "700";
    ASSERT_EQ(Post(owner).body, "Done");
    PostFields thief = owner;
    thief.key = "ffeeddccbbaa99887766554433221100";
    // Better than the owner's 700, so the row would change visibly if the wrong key were accepted.
    thief.score = "999999";
    thief.name = "Thief";
    const HttpResponse rejected = Post(thief);
    EXPECT_EQ(rejected.status, 403);
    EXPECT_EQ(rejected.body, "Rejected");
    EXPECT_EQ(World(), "Ann;Null;700\n");
    owner.score = "800";
    // Keys are compared as hex digits whatever their case, so a client that writes capitals is not
    // locked out of its row.
    owner.key = "00112233445566778899AABBCCDDEEFF";
    EXPECT_EQ(Post(owner).body, "Done") << "the same secret in capitals is the same secret";
    EXPECT_EQ(World(), "Ann;Null;800\n");
    // Keeps the key that was just rejected and changes only the device id.
    PostFields stranger = thief;
    stranger.idUser = "device-2";
    EXPECT_EQ(Post(stranger).body, "Done") << "a key binds only its own device";
}

TEST_P(ScoreHttp, OperatorRemovesAndBansDevices) {
    PostFields a, b;
    b.idUser = "cheater";
    b.name = "Cheater";
    b.score = "999999999";
    ASSERT_EQ(Post(a).body, "Done");
    ASSERT_EQ(Post(b).body, "Done");
    const auto list = RunServerCommand({"scores", "list", "--db", store_->url()}, store_->dir());
    EXPECT_EQ(list.status, 0) << list.err;
    // The columns are id, name, avatar, country, score, wins, losses and fails, separated by tabs.
    EXPECT_NE(list.out.find("cheater\tCheater\tNull\tUS\t999999999\t0\t0\t0\n"), std::string::npos) << list.out;

    const auto ban = RunServerCommand({"scores", "ban", "--db", store_->url(), "cheater"}, store_->dir());
    EXPECT_EQ(ban.status, 0) << ban.err;
    // The ban was written by another process, and the running server obeys it without a restart.
    EXPECT_EQ(Post(b).body, "Rejected");
    PostFields fresh = b;
    fresh.key = "ffeeddccbbaa99887766554433221100";
    EXPECT_EQ(Post(fresh).body, "Rejected") << "a banned device cannot come back with a new key";

    const auto remove = RunServerCommand({"scores", "remove", "--db", store_->url(), "device-1"}, store_->dir());
    EXPECT_EQ(remove.status, 0) << remove.err;
    const auto again = RunServerCommand({"scores", "remove", "--db", store_->url(), "device-1"}, store_->dir());
    // Removing a device that is no longer there is reported as a failure with status 1, not as a
    // usage error.
    EXPECT_EQ(again.status, 1);
    const auto empty = RunServerCommand({"scores", "list", "--db", store_->url()}, store_->dir());
    // Only the header is left: device-1 was removed, and the ban had already taken the cheater's
    // row out of the listing.
    EXPECT_EQ(empty.out, "idUser\tname\tavatar\tcountry\tscore\twin\tlose\tfail\n");

    EXPECT_EQ(RunServerCommand({"scores", "unban", "--db", store_->url(), "cheater"}, store_->dir()).status, 0);
    // Lifting the ban lets the device post again with its first key.
    EXPECT_EQ(Post(b).body, "Done");
}

TEST_P(ScoreHttp, OversizedBodiesAndUnknownRequestsChangeNothing) {
    PostFields big;
    // The padding alone is as long as the largest body allowed, so together with the form it is
    // over the limit.
    const std::string form = big.Encode() + std::string(rwproto::kMaxBodyBytes, 'x');
    EXPECT_EQ(PostOnce(*server_, rwproto::kPostScorePath, form).status, 413);
    // Written out by hand to carry a 9000-byte header line, which must be answered with 431
    // although the body is empty.
    const std::string hugeHeader = "POST /PostScoreRW.php HTTP/1.1\r\nHost: x\r\nX-Filler: " + std::string(9000, 'h') +
                                   "\r\nContent-Length: 0\r\n\r\n";
    EXPECT_EQ(server_->Connect().Raw(hugeHeader).status, 431);
    EXPECT_EQ(PostOnce(*server_, "/PostScore.php", PostFields{}.Encode()).status, 404);
    // The path exists but takes only posts, hence 405, while the unknown path above gives 404.
    EXPECT_EQ(server_->Connect().Get(rwproto::kPostScorePath).status, 405);
    const HttpResponse health = server_->Connect().Get("/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, "ok");
    EXPECT_EQ(World(), "null");
}

TEST_P(ScoreHttp, TheAccessLogHasOneLineARequestAndNoSecrets) {
    ASSERT_EQ(Post({}).body, "Done");
    // Called only for the line it leaves in the log; the table itself doesn't matter here.
    World();
    const std::string log = server_->AccessLog();
    // 200 is the status and 4 the length of the body "Done".
    EXPECT_NE(log.find(" 127.0.0.1 POST /PostScoreRW.php 200 4 "), std::string::npos) << log;
    EXPECT_NE(log.find(" 127.0.0.1 POST /GetScoreRW.php 200 "), std::string::npos) << log;
    // The key and the device id travel in the form body, and neither may reach the log.
    EXPECT_EQ(log.find(PostFields{}.key), std::string::npos);
    EXPECT_EQ(log.find("device-1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreHttp, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace rwtest
