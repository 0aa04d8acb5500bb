// The score service's client: the post and its counters, the waiting rule,
// the table replies and the avatar download, against a loopback server.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/picture.h"
#include "engine/ui/image.h"
#include "game/online/device_secret.h"
#include "game/online/ranking_rows.h"
#include "game/online/score_caller.h"
#include "game/online/score_service.h"
#include "online_fixture.h"

namespace {

using rw::Modules;
using rw::RankingRow;
using rw::ScoreService;
using rw::test::ScriptedReply;

// A caller as a page would be: post, then a gate once a second, then both
// tables; an avatar view with its cache.
class TestCaller final : public rw::ScoreCaller {
    RW_COMPONENT(TestCaller)

public:
    std::vector<RankingRow> countryRows, liveRows;
    // The counts tell a reply with no rows from a reply that has not come yet, since both leave
    // the row lists empty.
    int countryReplies = 0, liveReplies = 0;
    std::vector<rw::TexturePtr> avatars;

    // Starts the post and the gate together. They are linked only through statusPost, which the
    // post sets once it is accepted and the gate looks at.
    void Begin() {
        StartCoroutine(ScoreService::PostScore(statusPost));
        Invoke("Gate", 0);
    }
    // Looks at statusPost and, while it is false, books itself again one second later without
    // posting anew. Once it is true, both tables are requested and the gate is not booked again,
    // so each table is fetched once per Begin.
    void Gate() {
        if (!statusPost) {
            Invoke("Gate", 1.0f);
            return;
        }
        StartCoroutine(ScoreService::FetchCountryTable([this](const std::vector<RankingRow>& rows) {
            countryRows = rows;
            ++countryReplies;
        }));
        StartCoroutine(ScoreService::FetchLiveRaceTable([this](const std::vector<RankingRow>& rows) {
            liveRows = rows;
            ++liveReplies;
        }));
    }
    // Invoke refers to the gate by its name, so the name is tied to the method here; the base
    // class adds its own entries first.
    void Reflect(rw::Reflector& r) override {
        ScoreCaller::Reflect(r);
        r.Method("Gate", &TestCaller::Gate);
    }
};

class ScoreClient : public rwtest::OnlineFixture {
protected:
    TestCaller* caller = engine.CreateObject("Caller")->AddComponent<TestCaller>();

    void SetCounters(int win, int lose, int fail) {
        Modules::winNow = win;
        Modules::loseNow = lose;
        Modules::failNow = fail;
    }
    // Posts once and waits for the post's reply to be applied.
    void PostAndSettle() {
        // The server keeps the requests of earlier cases, so a new post is recognised by a higher
        // count and not by a list that is no longer empty.
        const size_t before = server.RequestsTo(kPost).size();
        // An accepted case before this one leaves the flag true, which would make a refused post
        // look accepted.
        caller->statusPost = false;
        caller->StartCoroutine(ScoreService::PostScore(caller->statusPost));
        // The arrival of the request is awaited first. Idle alone could already hold before the
        // post is on its way.
        ASSERT_TRUE(FramesUntil([&] { return server.RequestsTo(kPost).size() > before; }));
        ASSERT_TRUE(FramesUntil(Idle));
        RunSeconds(0.5);  // the waiting rule's next look
    }
};

// A picture of the given size as PNG bytes in a string, ready to be a reply body. The string is
// built from the byte range, so zero bytes inside the picture do not cut it short.
std::string PngOf(int w, int h) {
    rw::Texture t(w, h, rw::PixelFormat::RGBA8);
    const std::vector<uint8_t> png = rw::EncodePng(t);
    return {png.begin(), png.end()};
}

}  // namespace

// The counters hold results not yet reported, so they may be zeroed only when the server has taken
// them. A body that is nearly right, or the right body under an error status, leaves them as they
// were.
TEST_F(ScoreClient, OnlyAnExactDoneAcceptsThePostAndZeroesTheCounters) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        bool accepted;
    };
    const Case cases[] = {
        {"Done", {.body = "Done"}, true},
        {"lower case", {.body = "done"}, false},
        {"with a line feed", {.body = "Done\n"}, false},
        {"with a blank", {.body = " Done"}, false},
        {"empty", {.body = ""}, false},
        {"an error status saying Done", {.status = 500, .body = "Done"}, false},
    };
    for (const Case& c : cases) {
        server.Reply(kPost, c.reply);
        // Three different values, so that counters mixed up with each other would be noticed.
        SetCounters(2, 3, 1);
        PostAndSettle();
        EXPECT_EQ(caller->statusPost, c.accepted) << c.what;
        // Turns the expectation into a factor: an accepted post gives 0, 0, 0 and a refused one
        // keeps 2, 3, 1.
        const int kept = c.accepted ? 0 : 1;
        EXPECT_EQ(Modules::winNow, 2 * kept) << c.what;
        EXPECT_EQ(Modules::loseNow, 3 * kept) << c.what;
        EXPECT_EQ(Modules::failNow, 1 * kept) << c.what;
    }
}

// Checks names and values by position, so a change in the order of the fields fails too. The score
// goes out as a whole number: 120.5 becomes 120, 121.5 becomes 122 and 99.4 becomes 99.
TEST_F(ScoreClient, ThePostFormCarriesTheFieldsInOrder) {
    server.Reply(kPost, {.body = "Done"});
    rw::SaveLoadData::SaveData("CodeCountry", "VN", true);
    struct Case {
        const char* what;
        float best;
        std::string linkAvatar;
        std::string score, avatar;
    };
    const Case cases[] = {
        {"halves go to the even neighbour", 120.5f, "http://pics.example/a.png", "120", "http://pics.example/a.png"},
        {"and up when that is even", 121.5f, "Null", "122", "Null"},
        {"an empty avatar setting", 99.4f, "", "99", "Null"},
    };
    for (const Case& c : cases) {
        Modules::totalScore = c.best;
        Modules::fbName = "Ann Lee";
        Modules::fbLinkAvatar = c.linkAvatar;
        SetCounters(4, 5, 6);
        PostAndSettle();
        // The last post is the one of this case; those of the earlier cases are still in the
        // server's list.
        const rw::FormFields form = server.RequestsTo(kPost).back().form;
        const std::vector<std::string> names = {"table", "idUser", "name",  "avatar", "score",
                                                "country", "win",  "lose", "fail",   "key"};
        // The size has to match before the loops below index the form, and the test ends here if
        // it does not.
        ASSERT_EQ(form.size(), names.size()) << c.what;
        for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(form[i].first, names[i]) << c.what;
        const std::vector<std::string> values = {"useRailwind", "dev0123456789", "Ann Lee", c.avatar, c.score,
                                                 "VN", "4", "5", "6", rw::DeviceSecret()};
        for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(form[i].second, values[i]) << c.what << " " << names[i];
    }
}

// The secret has to survive a restart, which is a reset of the shared state with the same store,
// but must differ once the store is new. The resets matter: each makes the next call start from
// the store.
TEST_F(ScoreClient, TheDeviceSecretIsMadeOnceAndKept) {
    const std::string first = rw::DeviceSecret();
    EXPECT_TRUE(rw::IsDeviceSecret(first));
    Modules::ResetForTests();  // a later start: read back from the store
    EXPECT_EQ(rw::DeviceSecret(), first);
    rw::Prefs::OpenInMemory();  // a new store: a new secret
    Modules::ResetForTests();
    EXPECT_NE(rw::DeviceSecret(), first);
    // An entry edited by hand fails its check copy and is replaced.
    rw::SaveLoadData::SaveData("SaveDeviceSecret", "0123456789abcdef0123456789abcdef", false);
    Modules::ResetForTests();
    EXPECT_NE(rw::DeviceSecret(), "0123456789abcdef0123456789abcdef");
}

TEST_F(ScoreClient, ANullDeviceSendsNoPostButTheGateStillFetches) {
    rw::Device::SetIdentifierForTests("Null");
    server.Reply(kCountry, {.body = "A;Null;120"});
    server.Reply(kLiveRace, {.body = "B;Null;7"});
    caller->Begin();
    // True straight after Begin, before a frame has run: with no post to wait for, the flag is set
    // at once and the gate can go on to the tables.
    EXPECT_TRUE(caller->statusPost);
    ASSERT_TRUE(FramesUntil([&] { return caller->countryReplies == 1 && caller->liveReplies == 1; }));
    EXPECT_TRUE(server.RequestsTo(kPost).empty());
    EXPECT_EQ(caller->countryRows.at(0).name(), "A");
    EXPECT_EQ(caller->liveRows.at(0).score(), "7");
}

// No country has been saved, so both the post and the country table carry the word Null in its
// place, while the live race form leaves the field out altogether.
TEST_F(ScoreClient, AnEmptyCountryIsSentAsNullAndTheLiveRaceFormHasNone) {
    server.Reply(kPost, {.body = "Done"});
    server.Reply(kCountry, {.body = "null"});
    server.Reply(kLiveRace, {.body = ""});
    caller->Begin();
    // Both replies hold no rows, so only the reply counts can show that they have been handled.
    ASSERT_TRUE(FramesUntil([&] { return caller->countryReplies == 1 && caller->liveReplies == 1; }));
    EXPECT_EQ(server.RequestsTo(kPost).at(0).Field("country"), "Null");
    const auto country = server.RequestsTo(kCountry).at(0).form;
    EXPECT_EQ(country, (rw::FormFields{{"table", "useRailwind"}, {"limit", "30"}, {"country", "Null"}}));
    const auto live = server.RequestsTo(kLiveRace).at(0).form;
    EXPECT_EQ(live, (rw::FormFields{{"table", "useRailwind"}, {"limit", "30"}}));
    EXPECT_TRUE(caller->countryRows.empty());
    EXPECT_TRUE(caller->liveRows.empty());
}

TEST_F(ScoreClient, ARejectedPostKeepsTheGateWaiting) {
    server.Reply(kPost, {.body = "Error"});
    server.Reply(kCountry, {.body = "A;Null;120"});
    caller->Begin();
    ASSERT_TRUE(FramesUntil([&] { return !server.RequestsTo(kPost).empty(); }));
    ASSERT_TRUE(FramesUntil(Idle));
    // About five looks of the gate, which books itself once a second. None of them may post again
    // or fetch a table.
    RunSeconds(5);
    EXPECT_FALSE(caller->statusPost);
    // The gate is still booked, so it has neither given up nor gone through.
    EXPECT_TRUE(engine.invokes().IsPending(*caller, nullptr));
    EXPECT_EQ(server.RequestsTo(kPost).size(), 1u);  // never repeated
    EXPECT_TRUE(server.RequestsTo(kCountry).empty());
}

TEST_F(ScoreClient, ASlowReplyIsAwaitedPastTheLimitAndApplied) {
    server.Reply(kPost, {.body = "Done", .held = true});
    SetCounters(1, 1, 1);
    caller->Begin();
    ASSERT_TRUE(FramesUntil([&] { return !server.RequestsTo(kPost).empty(); }));
    // The longer step covers the 25 s in about 500 frames instead of the 1500 that the default
    // step would take.
    RunSeconds(25, 0.05);  // 25 s of game time, past maxTime
    EXPECT_FALSE(caller->statusPost);
    // The request is still running after the limit, so the reply can be applied when it comes at
    // last.
    EXPECT_EQ(rw::HttpClient::Current().inFlightCount(), 1u);
    server.Release();
    // A late Done counts like a prompt one: it sets the flag and zeroes the counters.
    ASSERT_TRUE(FramesUntil([&] { return caller->statusPost; }));
    EXPECT_EQ(Modules::winNow, 0);
}

// A row's number is that of its line in the reply, and empty lines are left out but still counted,
// so rows on the first and third lines are numbered 1 and 3. Short and long rows are kept with the
// fields they have; whether a row can be used is a separate question.
TEST(TableReply, RowsAreNumberedByTheirLine) {
    struct Case {
        const char* what;
        std::string body;
        std::vector<int> numbers;
        std::vector<size_t> fieldCounts;
    };
    const Case cases[] = {
        {"null", "null", {}, {}},
        {"empty", "", {}, {}},
        {"one row and a line feed", "A;Null;120\n", {1}, {3}},
        {"an empty second line", "A;Null;120\n\nC;http://x/c.png;90", {1, 3}, {3, 3}},
        {"only line feeds", "\n\n", {}, {}},
        {"further fields are kept, short rows too", "A;Null;1;extra\nB;Null", {1, 2}, {4, 2}},
        {"null is only special alone", "null\nA;Null;5", {1, 2}, {1, 3}},
    };
    for (const Case& c : cases) {
        const std::vector<RankingRow> rows = rw::ParseTableReply(c.body);
        std::vector<int> numbers;
        std::vector<size_t> counts;
        for (const RankingRow& r : rows) {
            numbers.push_back(r.number);
            counts.push_back(r.fields.size());
        }
        EXPECT_EQ(numbers, c.numbers) << c.what;
        EXPECT_EQ(counts, c.fieldCounts) << c.what;
    }
    const RankingRow row = rw::ParseTableReply("A;Null;120\n").at(0);
    EXPECT_EQ(row.name(), "A");
    EXPECT_EQ(row.avatar(), "Null");
    EXPECT_EQ(row.score(), "120");
    EXPECT_TRUE(row.usable());
    // The parser keeps a row of two fields, but it is not usable because the score is missing.
    EXPECT_FALSE(rw::ParseTableReply("A;Null").at(0).usable());
}

// The sprite is cut to at most 128 in each direction and never enlarged: 200 x 300 gives 128 x
// 128, 64 x 200 gives 64 x 128, and 40 x 30 stays as it is. When no picture comes, the widget and
// the list of textures are left alone.
TEST_F(ScoreClient, AvatarsBecomeSpritesCutFromTheLowerLeftCorner) {
    struct Case {
        const char* what;
        ScriptedReply reply;  // served at /a.png
        bool useNull;         // the row's address is "Null"
        float spriteWidth, spriteHeight;  // 0: the widget keeps its picture
    };
    const Case cases[] = {
        {"200 x 300", {.body = PngOf(200, 300), .contentType = "image/png"}, false, 128, 128},
        {"64 x 200", {.body = PngOf(64, 200), .contentType = "image/png"}, false, 64, 128},
        {"small", {.body = PngOf(40, 30), .contentType = "image/png"}, false, 40, 30},
        {"not a picture", {.body = "<html>", .contentType = "text/html"}, false, 0, 0},
        {"a failed download", {.status = 404, .body = PngOf(8, 8)}, false, 0, 0},
        {"Null", {.body = PngOf(8, 8)}, true, 0, 0},
    };
    // A position above 0 shows that the list grows to fit: it is emptied before each case and must
    // then hold three entries, with the texture in the last.
    int position = 2;
    for (const Case& c : cases) {
        server.Reply("/a.png", c.reply);
        // Each case gets a widget of its own, so a sprite set by an earlier case cannot pass for
        // the result of this one.
        rw::GameObject* widget = engine.CreateObject(std::string("Avatar ") + c.what);
        rw::Image* image = widget->AddComponent<rw::Image>();
        const size_t before = server.RequestsTo("/a.png").size();
        caller->avatars.clear();
        caller->StartCoroutine(
            ScoreService::LoadAvatar(c.useNull ? "Null" : server.Url("a.png"), position, widget, caller->avatars));
        // The end of the coroutine is the one sign that all cases share, because a failed download
        // changes neither the widget nor the list.
        ASSERT_TRUE(FramesUntil([&] { return engine.coroutines().size() == 0; })) << c.what;
        // The word Null as an address must not lead to a request at all; the failed downloads
        // still count as one.
        EXPECT_EQ(server.RequestsTo("/a.png").size(), before + (c.useNull ? 0 : 1)) << c.what;
        if (c.spriteWidth == 0) {
            EXPECT_EQ(image->sprite(), nullptr) << c.what;
            EXPECT_TRUE(caller->avatars.empty()) << c.what;
            continue;
        }
        ASSERT_NE(image->sprite(), nullptr) << c.what;
        EXPECT_EQ(image->sprite()->rect, glm::vec4(0, 0, c.spriteWidth, c.spriteHeight)) << c.what;
        EXPECT_EQ(image->sprite()->pivot, glm::vec2(0, 0)) << c.what;
        ASSERT_EQ(caller->avatars.size(), static_cast<size_t>(position + 1)) << c.what;
        EXPECT_EQ(caller->avatars[position], image->sprite()->texture) << c.what;
    }
}

TEST_F(ScoreClient, AnAvatarWhoseWidgetIsGoneChangesNothing) {
    // The delay keeps the reply away until the widget has been destroyed.
    server.Reply("/a.png", {.body = PngOf(32, 32), .delaySeconds = 0.05});
    rw::GameObject* widget = engine.CreateObject("Avatar");
    widget->AddComponent<rw::Image>();
    // The coroutine belongs to the caller and not to the widget, so it goes on after the widget is
    // gone and has to cope with that when the picture arrives.
    caller->StartCoroutine(ScoreService::LoadAvatar(server.Url("a.png"), 0, widget, caller->avatars));
    rw::Destroy(widget);
    ASSERT_TRUE(FramesUntil([&] { return engine.coroutines().size() == 0; }));
    EXPECT_TRUE(caller->avatars.empty());
}

TEST_F(ScoreClient, TheDumpShowsCallersRowsAndRequestsInFlight) {
    // The held reply keeps the post in flight for as long as the test needs it in the dump.
    server.Reply(kPost, {.body = "Done", .held = true});
    server.Reply(kCountry, {.body = "A;Null;120\n\nC;Null;90"});
    caller->StartCoroutine(ScoreService::FetchCountryTable([](const std::vector<RankingRow>&) {}));
    // The table has to be finished before the post starts: once the held post is running, Idle
    // cannot become true until the release.
    ASSERT_TRUE(FramesUntil(Idle));
    RunSeconds(0.5);
    caller->StartCoroutine(ScoreService::PostScore(caller->statusPost));
    const nlohmann::json dump = ScoreService::DumpState();
    EXPECT_EQ(dump.at("callers"), nlohmann::json({{"TestCaller", {{"statusPost", false}}}}));
    // The dump keeps the line numbers, so the empty second line shows as a gap from 1 to 3.
    const nlohmann::json rows = {{{"number", 1}, {"fields", {"A", "Null", "120"}}},
                                 {{"number", 3}, {"fields", {"C", "Null", "90"}}}};
    EXPECT_EQ(dump.at("rows"), rows);
    EXPECT_EQ(dump.at("inFlight"), nlohmann::json({{{"url", Modules::linkPost}, {"kind", "text"}}}));
    // Let go only after the checks; released before the dump, the post might already be finished
    // and missing from the list of requests in flight.
    server.Release();
}
