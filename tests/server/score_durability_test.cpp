// What the server keeps through stops, kills, slow and flooding clients, and a second
// process on the same store.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "protocol/score_protocol.h"
#include "tests/engine/prefs_test_support.h"
#include "tests/server/server_fixture.h"

namespace rwtest {
namespace {

// Asks over HTTP on a new connection, so the answer goes through the server's table cache and its
// rate limit.
std::string World(const ServerProcess& server) {
    return PostOnce(server, rwproto::kWorldTablePath, TableForm()).body;
}

// Reads the store with the command line tool instead of a server. The limit lies far above the
// 40000 rows (8 threads of 5000 posts) a burst can make, so no row is missing just because the
// list was cut.
std::string ListedRows(const TestStore& store) {
    return RunServerCommand({"scores", "list", "--db", store.url(), "--limit", "1000000"}, store.dir()).out;
}

// A signal and the status that Stop must then return: the exit code of a process that ended by
// itself, or 128 plus the signal number of one that was killed.
struct StopCase {
    int signal;
    int exitStatus;
};

class StopDuringBurst : public ::testing::TestWithParam<std::tuple<Backend, StopCase>> {};

// Posts from several connections while the server is stopped; every post answered
// "Done" must be there after a restart.
TEST_P(StopDuringBurst, LosesNoRowAnsweredDone) {
    const auto [backend, stop] = GetParam();
    TestStore store(backend);
    ServerProcess server(store.url(), store.dir());
    constexpr int kThreads = 8;
    // Lets the main thread wait for real traffic without taking the mutex, which guards only the
    // set of rows.
    std::atomic<int> done{0};
    std::mutex mutex;
    std::set<std::string> answered;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // An exception that left the thread function would end the whole test program, and a
            // broken connection is the normal end here.
            try {
                auto connection = server.Connect();
                for (int i = 0; i < 5000; ++i) {
                    PostFields f;
                    // Thread and index make each id unique, so each post has a row of its own to
                    // look for and no later post can replace it.
                    f.idUser = "burst" + std::to_string(t) + "-" + std::to_string(i);
                    f.score = std::to_string(i + 1);
                    // A row is recorded only after its "Done" has been read. A post cut off in
                    // flight may or may not be stored, and the test makes no demand on it.
                    if (connection.Post(rwproto::kPostScorePath, f.Encode()).body != "Done") return;
                    std::lock_guard lock(mutex);
                    // Written as the list command prints it, with tabs between fields. The closing
                    // tab ends the score, so a row with score 5 is not found in one with score 50.
                    answered.insert(f.idUser + "\t" + f.name + "\tNull\tUS\t" + f.score + "\t");
                    ++done;
                }
            } catch (const std::exception&) {
                // The connection ends with the server.
            }
        });
    while (done < 200) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Comes after 200 answers out of a possible 40000, so the threads are normally still posting
    // when the signal arrives. Stop returns once the process has ended.
    EXPECT_EQ(server.Stop(stop.signal), stop.exitStatus);
    // Must come before `answered` is read below, since that loop takes no lock.
    for (auto& t : threads) t.join();

    // The new server has to start on whatever the stop left behind, which after SIGKILL includes
    // work the old process could not finish.
    ServerProcess restarted(store.url(), store.dir());
    const std::string rows = ListedRows(store);
    // The leading newline ties the match to the start of a line, so an id cannot match as the tail
    // of a longer one.
    for (const std::string& row : answered) ASSERT_NE(rows.find("\n" + row), std::string::npos) << row;
}

// Two stores times two signals give four runs. SIGTERM must lead to an orderly exit with 0;
// SIGKILL cannot be caught, so the status is 128 + 9 = 137.
INSTANTIATE_TEST_SUITE_P(Stores, StopDuringBurst,
                         ::testing::Combine(::testing::Values(Backend::Sqlite, Backend::Postgres),
                                            ::testing::Values(StopCase{SIGTERM, 0}, StopCase{SIGKILL, 128 + SIGKILL})),
                         [](const auto& info) {
                             // Gives names such as SQLite_Term. They must be unique and hold only
                             // letters, digits and underscores, or GoogleTest refuses them.
                             return BackendName(std::get<0>(info.param)) +
                                    (std::get<1>(info.param).signal == SIGTERM ? "_Term" : "_Kill");
                         });

class ScoreServer : public ::testing::TestWithParam<Backend> {};

TEST_P(ScoreServer, ARestartKeepsEveryRow) {
    TestStore store(GetParam());
    {
        ServerProcess server(store.url(), store.dir());
        for (int i = 0; i < 5; ++i) {
            PostFields f;
            f.idUser = "keep" + std::to_string(i);
            f.score = std::to_string(10 * (i + 1));
            ASSERT_EQ(PostOnce(server, rwproto::kPostScorePath, f.Encode()).body, "Done");
        }
        // Stopped explicitly to check the exit status; the destructor would use SIGKILL.
        EXPECT_EQ(server.Stop(SIGTERM), 0);
    }
    ServerProcess server(store.url(), store.dir());
    // The scores were posted as 10, 20 up to 50 and come back highest first, so this checks the
    // order as well as the rows.
    EXPECT_EQ(World(server), "Ann;Null;50\nAnn;Null;40\nAnn;Null;30\nAnn;Null;20\nAnn;Null;10\n");
}

TEST_P(ScoreServer, ASlowClientIsDroppedAndStoresNothing) {
    TestStore store(GetParam());
    ServerProcess server(store.url(), store.dir(), {"--read-timeout", "200"});
    const std::string form = PostFields{}.Encode();
    // Content-Length announces the full form but only its first 20 bytes follow, so the server is
    // left waiting for the rest until its read timeout ends.
    const std::string partial = "POST /PostScoreRW.php HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                                std::to_string(form.size()) + "\r\n\r\n" + form.substr(0, 20);
    auto connection = server.Connect();
    EXPECT_THROW(connection.Raw(partial), std::runtime_error) << "the server closes the connection";
    // "null" is the body of a table without rows, which shows that the partial form was not
    // stored.
    EXPECT_EQ(World(server), "null");
}

TEST_P(ScoreServer, AFloodFromOneAddressIsTurnedAwayAndStoresNothingMore) {
    TestStore store(GetParam());
    // Replaces the fixture's default of 0, which turns the limit off.
    ServerProcess server(store.url(), store.dir(), {"--rate-limit", "5"});
    auto connection = server.Connect();
    int stored = 0, refused = 0;
    for (int i = 0; i < 200; ++i) {
        PostFields f;
        // Each stored post adds one win to the same player, so the multiplayer table later shows
        // how many posts got through.
        f.win = "1";
        const auto reply = connection.Post(rwproto::kPostScorePath, f.Encode());
        if (reply.body == "Done") ++stored;
        else if (reply.status == 429) ++refused;
    }
    EXPECT_GT(refused, 0);
    // Each reply must be either "Done" or a 429; a third kind would leave the sum below 200.
    EXPECT_EQ(stored + refused, 200);
    // At 5 requests a second a token returns every 200 ms, so 400 ms leaves a margin. The read
    // needs one although it uses a new connection, because the limit counts by address.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // one token back for the read
    EXPECT_EQ(PostOnce(server, rwproto::kMultiplayerTablePath, TableForm()).body,
              "Ann;Null;" + std::to_string(stored) + "\n");
}

// Polls `read` until it gives `expected`, for at most a few seconds.
template <class Read>
std::string Eventually(Read read, const std::string& expected) {
    std::string got;
    // At most 100 reads with 50 ms between them, about 5 seconds plus the reads themselves. The
    // last reply is returned even when it is wrong, so the caller's EXPECT_EQ can print it.
    for (int i = 0; i < 100 && (got = read()) != expected; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return got;
}

TEST_P(ScoreServer, TwoProcessesServeTheSameTables) {
    TestStore store(GetParam());
    ServerProcess first(store.url(), store.dir());
    ServerProcess second(store.url(), store.dir());
    EXPECT_EQ(World(second), "null");  // now in the second process's cache
    ASSERT_EQ(PostOnce(first, rwproto::kPostScorePath, PostFields{}.Encode()).body, "Done");
    // A post to the first process does not clear the second one's cache, so the old "null" may be
    // served until it expires. That is why this polls instead of reading once.
    EXPECT_EQ(Eventually([&] { return World(second); }, "Ann;Null;100\n"), "Ann;Null;100\n");
    PostFields other;
    other.idUser = "device-2";
    other.name = "Bob";
    other.score = "200";
    ASSERT_EQ(PostOnce(second, rwproto::kPostScorePath, other.Encode()).body, "Done");
    EXPECT_EQ(Eventually([&] { return World(first); }, "Bob;Null;200\nAnn;Null;100\n"), "Bob;Null;200\nAnn;Null;100\n");
    // Same idUser as Bob's post but another key. Bob's key arrived through the second process and
    // this post goes to the first, so the check has to rest on the shared store.
    PostFields thief = other;
    thief.key = "ffeeddccbbaa99887766554433221100";
    EXPECT_EQ(PostOnce(first, rwproto::kPostScorePath, thief.Encode()).body, "Rejected")
        << "the key stored through one process binds the other";
}

TEST_P(ScoreServer, MigrateCreatesTheSchemaOnce) {
    TestStore store(GetParam());
    // Listing must fail on an empty store and not create the schema; the "was 0" of the first
    // migrate below confirms that it did not.
    const auto list = RunServerCommand({"scores", "list", "--db", store.url()}, store.dir());
    EXPECT_EQ(list.status, 1);
    EXPECT_NE(list.err.find("run railwind-server migrate"), std::string::npos) << list.err;
    const auto first = RunServerCommand({"migrate", "--db", store.url()}, store.dir());
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "schema at version 3 (was 0)\n");
    const auto again = RunServerCommand({"migrate", "--db", store.url()}, store.dir());
    EXPECT_EQ(again.out, "schema at version 3 (was 3)\n");
    EXPECT_EQ(RunServerCommand({"scores", "list", "--db", store.url()}, store.dir()).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreServer, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return BackendName(info.param); });

TEST(ServerCommandLine, TheDefaultStoreIsInTheUsersDataDirectory) {
    // Only its directory is used, as a place for the two homes and the command's output files.
    TestStore scratch(Backend::Sqlite);
    const auto home = scratch.dir() / "home";
    const auto xdg = scratch.dir() / "xdg";
    struct Case {
        std::optional<std::filesystem::path> xdgDataHome;
        std::filesystem::path expected;
    };
    // In order: XDG_DATA_HOME set, unset, and set but empty. The empty value must count as unset
    // and fall back to HOME.
    const std::vector<Case> cases = {
        {xdg, xdg / "railwind-server/scores.sqlite3"},
        {std::nullopt, home / ".local/share/railwind-server/scores.sqlite3"},
        {std::filesystem::path(), home / ".local/share/railwind-server/scores.sqlite3"},
    };
    for (const Case& c : cases) {
        // Cases two and three expect the same path, so without this a file left by one would make
        // the next pass.
        std::filesystem::remove_all(home);
        std::filesystem::remove_all(xdg);
        // The command inherits this process's environment, so the three guards must stay alive
        // until it has run. RAILWIND_SERVER_DB is unset because a value from outside would replace
        // the default under test.
        const ScopedEnv homeEnv("HOME", home.string());
        const ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome ? std::optional(c.xdgDataHome->string()) : std::nullopt);
        const ScopedEnv dbEnv("RAILWIND_SERVER_DB", std::nullopt);
        const auto result = RunServerCommand({"migrate"}, scratch.dir());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(std::filesystem::exists(c.expected)) << c.expected;
    }
}

TEST(ServerCommandLine, BadArgumentsExitWithStatusTwoAndStartNothing) {
    // Covers a missing command, a missing or too large port, a zero count, an unsupported store,
    // an option given twice, a missing or malformed id, a three-letter country and unknown words.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"serve", "--http", "127.0.0.1"},
        {"serve", "--http", "127.0.0.1:70000"},
        {"serve", "--threads", "0"},
        {"serve", "--db", "mysql://x"},
        {"serve", "--table", "useRailwind"},
        {"serve", "--threads", "2", "--threads", "3"},
        {"scores", "remove"},
        {"scores", "ban", "bad id!"},
        {"scores", "list", "--country", "usa"},
        {"scores", "drop"},
        {"launch"},
    };
    const auto dir = std::filesystem::temp_directory_path();
    for (const auto& args : cases) {
        const auto result = RunServerCommand(args, dir);
        EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(result.err.find("usage: railwind-server"), std::string::npos);
    }
}

}  // namespace
}  // namespace rwtest
