// The daily mission and challenge definitions: the operator's checks, the day's
// choice over a clock set by hand, and the scripts' exact replies over HTTP, on both
// stores.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "protocol/goal_protocol.h"
#include "server/goals/goal_service.h"
#include "server/server_command.h"
#include "server/storage/score_store.h"
#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

using namespace rwserver;
using namespace std::chrono_literals;

// Follows a daily goal definition from one line of text to the reply the game gets. Lines are
// parsed alone first; then seed files written by a test go through the migration into a store,
// from which the service picks the definition of the day. The service asks its clock at each
// request, so a test moves time by setting the fake clock between two calls. The last tests use
// the shipped seeds through a server process and the operator's commands.
class FakeClock final : public DayClock {
public:
    // Starts at the clock's epoch, so a test sets it before the first request.
    std::chrono::system_clock::time_point now;
    std::chrono::system_clock::time_point Now() const override { return now; }
};

// 2026-12-24 00:00:00 UTC.
const auto kChristmasEve = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24};

// Replaces both files the seed step reads. The streams are temporaries that close at the end of
// their statement, so the files are complete before a migration opens them. The directory must
// already exist.
void WriteSeeds(const std::filesystem::path& dir, const std::string& missions, const std::string& challenges) {
    std::ofstream(dir / "missions.txt") << missions;
    std::ofstream(dir / "challenges.txt") << challenges;
}

TEST(GoalLine, MalformedDefinitionsAreRefusedWithTheFieldAtFault) {
    struct Case {
        GoalKind kind;
        const char* line;
        const char* reason;  // a part of the error; empty when the line is good
    };
    // The good lines sit on the limits: item kind 5 and reward kind 4 are accepted, 6 and 5 are
    // not, and LOW may equal HIGH as in 200,200. Numbers must be in plain form, so "020" and " 20"
    // are refused. A word must not be empty, in lower case, accented or as long as 13 letters.
    const std::vector<Case> cases = {
        {GoalKind::Mission, "2;20;0;500", ""},
        {GoalKind::Mission, "5;1;4;100000", ""},
        {GoalKind::Mission, "2;20;0", "4 fields"},
        {GoalKind::Mission, "2;20;0;500;1", "4 fields"},
        {GoalKind::Mission, "6;20;0;500", "ITEM_KIND"},
        {GoalKind::Mission, "-1;20;0;500", "ITEM_KIND"},
        {GoalKind::Mission, "2;0;0;500", "COUNT"},
        {GoalKind::Mission, "2;020;0;500", "COUNT"},
        {GoalKind::Mission, "2;20;5;500", "REWARD_KIND"},
        {GoalKind::Mission, "2;20;0;5x", "AMOUNT"},
        {GoalKind::Mission, "2; 20;0;500", "COUNT"},
        {GoalKind::Challenge, "EN;SPEED;0;100,300", ""},
        {GoalKind::Challenge, "JP;DENSHA;2;200,200", ""},
        {GoalKind::Challenge, "XX;RUN;0;100,300", "LANG"},
        {GoalKind::Challenge, "EN;run;0;100,300", "WORD"},
        {GoalKind::Challenge, "EN;;0;100,300", "WORD"},
        {GoalKind::Challenge, "EN;ÉTÉ;0;100,300", "WORD"},
        {GoalKind::Challenge, "EN;ABCDEFGHIJKLM;0;100,300", "WORD"},
        {GoalKind::Challenge, "EN;RUN;9;100,300", "REWARD_KIND"},
        {GoalKind::Challenge, "EN;RUN;0;100", "LOW,HIGH"},
        {GoalKind::Challenge, "EN;RUN;0;300,100", "LOW must not be above HIGH"},
        {GoalKind::Challenge, "EN;RUN;0;100,300;1", "4 fields"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseGoalLine(c.kind, c.line);
        // An empty reason marks a good line; there is no error text to look at, so the loop goes
        // on.
        if (*c.reason == '\0') {
            EXPECT_TRUE(std::holds_alternative<GoalDefinition>(parsed)) << c.line;
            continue;
        }
        // Null when the line was parsed as a definition, so the ASSERT has to come before the
        // reason is read.
        const auto* error = std::get_if<GoalLineError>(&parsed);
        ASSERT_NE(error, nullptr) << c.line;
        EXPECT_NE(error->reason.find(c.reason), std::string::npos) << c.line << ": " << error->reason;
    }
}

TEST(GoalLine, TheOperatorCommandRefusesAMalformedDefinitionAndStoresNothing) {
    TestStore store(Backend::Sqlite);
    // The list below needs the schema this creates.
    ASSERT_EQ(RunServerCommand({"migrate", "--db", store.url()}, store.dir()).status, 0);
    // Kept to compare with the list after the refused commands: identical output shows that
    // nothing was added or retired.
    const auto before = RunServerCommand({"challenges", "list", "--db", store.url()}, store.dir());
    const auto bad = RunServerCommand({"challenges", "add", "--db", store.url(), "EN;RUN;0;300,100"}, store.dir());
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("malformed challenge 'EN;RUN;0;300,100': LOW must not be above HIGH"), std::string::npos)
        << bad.err;
    const auto badId = RunServerCommand({"missions", "retire", "--db", store.url(), "x1"}, store.dir());
    EXPECT_EQ(badId.status, 2);
    EXPECT_NE(badId.err.find("not a definition id: 'x1'"), std::string::npos) << badId.err;
    EXPECT_EQ(RunServerCommand({"challenges", "list", "--db", store.url()}, store.dir()).out, before.out);
    // The lookup passed in finds no value for any name, so the result depends on the arguments
    // alone.
    EXPECT_THROW(ParseCommand({"missions", "add", "1;2;3"}, [](const std::string&) { return std::nullopt; }),
                 UsageError);
}

TEST(GoalSeeds, TheShippedSeedsHoldManyOfEveryKindAndLanguage) {
    std::map<std::string, int> missionsByItem, wordsByLanguage;
    // The text before the first semicolon is the item kind: "2;20;0;500" counts under "2".
    for (const GoalDefinition& g : ReadSeedFile(GoalKind::Mission, DefaultDataDir()))
        ++missionsByItem[g.definition.substr(0, g.definition.find(';'))];
    for (const GoalDefinition& g : ReadSeedFile(GoalKind::Challenge, DefaultDataDir())) ++wordsByLanguage[g.lang];
    for (int kind = 0; kind < rwproto::kMissionItemKinds; ++kind)
        EXPECT_GE(missionsByItem[std::to_string(kind)], 3) << "item kind " << kind;
    for (const char* lang : {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"})
        EXPECT_GE(wordsByLanguage[lang], 2) << lang;
}

// Has no state of its own; the parameter tells each test which kind of store to create.
class GoalStoreTest : public ::testing::TestWithParam<Backend> {};

TEST_P(GoalStoreTest, TheDaysChoiceIsFixedForADayAndTurnsAtMidnightUtc) {
    TestStore store(GetParam());
    // The comment and the blank line are skipped, which leaves two missions with the ids 1 and 2.
    WriteSeeds(store.dir(), "# two missions\n2;20;0;500\n\n4;5;1;2\n", "EN;SPEED;0;100,300\n");
    // Runs before the goal store is opened, since it creates and fills the tables the store reads.
    MigrateStore(store.url(), SeedGoalsStep(store.dir().string()));
    GoalStore goals(store.url(), 1);
    FakeClock clock;
    GoalService service(goals, clock);
    // Sets the clock before asking, so each call answers for the moment it is given.
    const auto missionAt = [&](std::chrono::system_clock::time_point t) {
        clock.now = t;
        return service.Handle(rwproto::kMissionsPath, "table=MissionsZeph").text;
    };
    const std::string eve = missionAt(kChristmasEve);
    EXPECT_EQ(missionAt(kChristmasEve + 23h + 59min + 59s), eve) << "one definition all day";
    const std::string day = missionAt(kChristmasEve + 24h);
    EXPECT_NE(day, eve) << "a new one at midnight UTC";
    const auto id = [](const std::string& reply) { return reply.substr(0, reply.find(';')); };
    // Builds the expected reply from the first one by changing only the date. For
    // "1;20261224;2;20;0;500" the search starts behind "1;" and finds the semicolon after the
    // date, which gives "1;20261226;2;20;0;500".
    EXPECT_EQ(missionAt(kChristmasEve + 48h), id(eve) + ";20261226" + eve.substr(eve.find(';', id(eve).size() + 1)))
        << "the two take turns";
    const std::vector<std::string> both = {eve, day};
    // Either mission may come first; the test fixes only that they alternate.
    EXPECT_TRUE((both == std::vector<std::string>{"1;20261224;2;20;0;500", "2;20261225;4;5;1;2"} ||
                 both == std::vector<std::string>{"2;20261224;4;5;1;2", "1;20261225;2;20;0;500"}))
        << eve << " / " << day;

    clock.now = kChristmasEve;
    // The language is part of the stored definition but not of the reply: "EN;SPEED;0;100,300" is
    // sent without its "EN".
    EXPECT_EQ(service.Handle(rwproto::kChallengePath, "table=ChallengeZeph").text, "1;20261224;SPEED;0;100,300");

    // Retired definitions are no longer chosen; with none left the reply is "null".
    EXPECT_TRUE(goals.Retire(GoalKind::Challenge, 1));
    EXPECT_FALSE(goals.Retire(GoalKind::Challenge, 1)) << "retired once";
    EXPECT_EQ(service.Handle(rwproto::kChallengePath, "table=ChallengeZeph").text, "null");
    EXPECT_EQ(goals.All(GoalKind::Challenge).size(), 1u) << "kept for the record";
    const long long added = goals.Add(GoalKind::Challenge, std::get<GoalDefinition>(ParseGoalLine(GoalKind::Challenge, "DE;ZUG;1;2,3")));
    // The retired challenge keeps its row and its id 1, so the new one gets 2.
    EXPECT_EQ(added, 2);
    // The clock has not moved: a definition added during the day is chosen at once when no other
    // is active.
    EXPECT_EQ(service.Handle(rwproto::kChallengePath, "table=ChallengeZeph").text, "2;20261224;ZUG;1;2,3");
    EXPECT_THROW(goals.Add(GoalKind::Challenge, std::get<GoalDefinition>(ParseGoalLine(GoalKind::Challenge, "DE;ZUG;1;2,3"))),
                 StoreError)
        << "the same definition twice";
}

TEST_P(GoalStoreTest, ASeedFileAtFaultStopsTheMigrationAndLeavesNoSchema) {
    TestStore store(GetParam());
    // The first mission is good and the second lacks a field, so the fault appears after a valid
    // line has been read.
    WriteSeeds(store.dir(), "2;20;0;500\n2;20;0\n", "EN;RUN;0;100,300\n");
    try {
        MigrateStore(store.url(), SeedGoalsStep(store.dir().string()));
        FAIL() << "a broken seed line was taken";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("missions.txt:2: a mission needs 4 fields"), std::string::npos) << e.what();
    }
    // Version 0 shows that the schema was not left behind either: the seed step fails as part of
    // the migration, and the store stays as it was before.
    EXPECT_EQ(StoredSchemaVersion(*OpenConnection(store.url())), 0);
}

TEST_P(GoalStoreTest, TheScriptsAnswerByteForByteOverHttp) {
    TestStore store(GetParam());
    ServerProcess server(store.url(), store.dir());
    struct Case {
        std::string_view path;
        std::string form;
        int status;
        std::size_t fields;  // of a 200 reply
    };
    // Each path accepts only its own table name, and an extra or a missing field is refused.
    const std::vector<Case> cases = {
        {rwproto::kMissionsPath, "table=MissionsZeph", 200, rwproto::kMissionFields},
        {rwproto::kChallengePath, "table=ChallengeZeph", 200, rwproto::kChallengeFields},
        {rwproto::kMissionsPath, "table=ChallengeZeph", 400, 0},
        {rwproto::kChallengePath, "table=ChallengeZeph&limit=1", 400, 0},
        {rwproto::kMissionsPath, "", 400, 0},
    };
    for (const Case& c : cases) {
        const auto reply = PostOnce(server, c.path, c.form);
        EXPECT_EQ(reply.status, c.status) << c.path << " " << c.form << ": " << reply.body;
        if (c.status != 200) continue;
        // Fields are separated by semicolons, so there is one more field than separators:
        // "1;20261224;2;20;0;500" has 5 semicolons and 6 fields.
        EXPECT_EQ(static_cast<std::size_t>(std::count(reply.body.begin(), reply.body.end(), ';')) + 1, c.fields)
            << reply.body;
        EXPECT_EQ(reply.body.find('\n'), std::string::npos) << "one line, no line feed";
    }
    // The shipped seeds are listed, and the day's reply is the listed definition.
    const auto list = RunServerCommand({"missions", "list", "--db", store.url()}, store.dir());
    ASSERT_EQ(list.status, 0) << list.err;
    const std::string reply = PostOnce(server, rwproto::kMissionsPath, "table=MissionsZeph").body;
    const std::string id = reply.substr(0, reply.find(';'));
    // Drops the id and the date, so "1;20261224;2;20;0;500" leaves "2;20;0;500", the form in which
    // the list prints it.
    const std::string definition = reply.substr(reply.find(';', id.size() + 1) + 1);
    // The leading line feed ties the id to the start of a row; without it, id 1 would also match
    // the end of row 11.
    EXPECT_NE(list.out.find("\n" + id + "\tactive\t-\t" + definition + "\n"), std::string::npos)
        << reply << "\n" << list.out;
    // One line of the output is the heading.
    const std::size_t rows = static_cast<std::size_t>(std::count(list.out.begin(), list.out.end(), '\n')) - 1;
    // Counts on the ids running from 1 without gaps, which holds for a new store filled by the
    // seeds alone.
    for (std::size_t i = 1; i <= rows; ++i)
        ASSERT_EQ(RunServerCommand({"missions", "retire", "--db", store.url(), std::to_string(i)}, store.dir()).status, 0);
    // The retirements were made by other processes while the server ran, so it has to look at the
    // store again to answer "null".
    EXPECT_EQ(PostOnce(server, rwproto::kMissionsPath, "table=MissionsZeph").body, "null");
}

// Runs each test of the fixture once per store and adds the store's name to the test's name.
INSTANTIATE_TEST_SUITE_P(Stores, GoalStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

}  // namespace
}  // namespace rwtest
