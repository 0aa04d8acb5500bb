// The server's parts that decide on their own: the table cache, the rate limiter and
// the command line with its environment.
#include <gtest/gtest.h>

#include <map>

#include "server/http/rate_limiter.h"
#include "server/scores/table_cache.h"
#include "server/server_command.h"

namespace rwserver {
namespace {

using namespace std::chrono_literals;

// Calls with equal arguments build equal keys, so the cache tests can store with one query and
// look up with another.
TableQuery Query(TableKind kind, const std::string& country = "", int limit = 30) {
    return {kind, "useRailwind", limit, country};
}

constexpr TableFormat kText = TableFormat::Text;

// Time is passed in as an argument, so the tests check exact limits without sleeping.
TEST(TableCache, KeepsRepliesForLessThanTheirLifetime) {
    TableCache cache(1s);
    const auto t0 = TableCache::Clock::time_point{} + 10s;
    cache.Store(Query(TableKind::Country, "US"), kText, "a;Null;1\n", t0);
    EXPECT_EQ(cache.Find(Query(TableKind::Country, "US"), kText, t0 + 999ms), "a;Null;1\n");
    // The end of the lifetime is exclusive: with 1s, a reply is found at 999 ms and gone at
    // exactly 1000 ms.
    EXPECT_EQ(cache.Find(Query(TableKind::Country, "US"), kText, t0 + 1s), std::nullopt);
    // This and the next lookups ask at t0, when the stored reply is still fresh, so a miss can
    // only come from a difference in the key.
    EXPECT_EQ(cache.Find(Query(TableKind::Country, "DE"), kText, t0), std::nullopt);
    EXPECT_EQ(cache.Find(Query(TableKind::Country, "US", 10), kText, t0), std::nullopt) << "the limit is part of the key";
    EXPECT_EQ(cache.Find(Query(TableKind::World), kText, t0), std::nullopt);
    EXPECT_EQ(cache.Find(Query(TableKind::Country, "US"), TableFormat::Json, t0), std::nullopt)
        << "the format is part of the key";
}

TEST(TableCache, APostDropsEveryReplyOfItsTable) {
    TableCache cache(1s);
    const auto t0 = TableCache::Clock::time_point{} + 10s;
    for (TableKind kind : {TableKind::Country, TableKind::World, TableKind::Multiplayer})
        for (TableFormat format : {TableFormat::Text, TableFormat::Json}) cache.Store(Query(kind, "US"), format, "x", t0);
    // Same kind, limit and format as one of the replies above, but another table, so it shows that
    // Invalidate goes by table name alone.
    TableQuery other = Query(TableKind::World);
    other.table = "otherTable";
    cache.Store(other, kText, "y", t0);
    // Later than the stores at t0, and the lookups follow at 2 ms, well within the lifetime. The
    // misses therefore come from the post and not from age.
    cache.Invalidate("useRailwind", t0 + 1ms);
    for (TableKind kind : {TableKind::Country, TableKind::World, TableKind::Multiplayer})
        for (TableFormat format : {TableFormat::Text, TableFormat::Json})
            EXPECT_EQ(cache.Find(Query(kind, "US"), format, t0 + 2ms), std::nullopt);
    EXPECT_EQ(cache.Find(other, kText, t0 + 2ms), "y");
}

// The time given to Store is when the read was asked for, not when it finished. Without the
// comparison with the last Invalidate, a read overtaken by a post would put the old table back for
// a whole lifetime.
TEST(TableCache, AReadBegunBeforeAPostIsNotKept) {
    TableCache cache(1s);
    const auto asked = TableCache::Clock::time_point{} + 10s;
    cache.Invalidate("useRailwind", asked + 1ms);  // a post lands while the read runs
    // Asked 1 ms before the invalidation, so the reply is dropped although Store is called after
    // it.
    cache.Store(Query(TableKind::World), kText, "stale", asked);
    EXPECT_EQ(cache.Find(Query(TableKind::World), kText, asked + 2ms), std::nullopt);
    // Asked 2 ms after the invalidation, so it already includes the post and may be kept.
    cache.Store(Query(TableKind::World), kText, "fresh", asked + 3ms);
    EXPECT_EQ(cache.Find(Query(TableKind::World), kText, asked + 4ms), "fresh");
}

TEST(RateLimiter, AllowsABurstThenTheRatePerAddress) {
    // Ten tokens a second, so one per 100 ms, and at most three saved up.
    RateLimiter limiter(10, 3);
    const auto t0 = RateLimiter::Clock::time_point{} + 10s;
    // `at` counts from t0, and the steps run in the order of time.
    struct Step {
        const char* address;
        std::chrono::milliseconds at;
        bool allowed;
    };
    // Three requests at 0 ms spend the burst and the fourth is refused, while the other address
    // has tokens of its own. At 50 ms only half a token is back. At 100 ms it is a whole one, so
    // the refusal in between cost nothing. By 10 s about 99 tokens would have come back, but the
    // cap of three holds and the fourth request is refused.
    const std::vector<Step> steps = {
        {"10.0.0.1", 0ms, true},    {"10.0.0.1", 0ms, true},   {"10.0.0.1", 0ms, true},
        {"10.0.0.1", 0ms, false},   {"10.0.0.2", 0ms, true},   {"10.0.0.1", 50ms, false},
        {"10.0.0.1", 100ms, true},  {"10.0.0.1", 100ms, false}, {"10.0.0.1", 10s, true},
        {"10.0.0.1", 10s, true},    {"10.0.0.1", 10s, true},   {"10.0.0.1", 10s, false},
    };
    for (const Step& s : steps) EXPECT_EQ(limiter.Allow(s.address, t0 + s.at), s.allowed) << s.address << " " << s.at.count();
}

TEST(RateLimiter, ARateOfZeroAllowsEverything) {
    RateLimiter limiter(0, 0);
    // The time stays the same in each call, so no refill can explain the 1000 passes; the zero
    // rate itself switches the limit off.
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Allow("127.0.0.1", {}));
}

TEST(ServerCommand, OptionsComeFromTheEnvironmentAndTheCommandLineWins) {
    const std::map<std::string, std::string> env = {{"RAILWIND_SERVER_HTTP", "0.0.0.0:9000"},
                                                    {"RAILWIND_SERVER_THREADS", "4"},
                                                    {"RAILWIND_SERVER_DB", "postgresql://db/scores"},
                                                    {"RAILWIND_SERVER_ACCESS_LOG", "off"}};
    // Stands in for the process environment, so the test neither depends on real variables nor
    // changes them.
    const auto lookup = [&](const std::string& name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional(it->second);
    };
    const ServerCommand fromEnv = ParseCommand({"serve"}, lookup);
    EXPECT_EQ(fromEnv.http.host, "0.0.0.0");
    EXPECT_EQ(fromEnv.http.port, 9000);
    EXPECT_EQ(fromEnv.http.threads, 4);
    EXPECT_EQ(fromEnv.db, "postgresql://db/scores");
    EXPECT_FALSE(fromEnv.accessLog);

    // Covers both spellings, `--name=value` and `--name value`.
    const ServerCommand given = ParseCommand({"serve", "--http=127.0.0.1:0", "--threads", "2", "--rate-limit", "7"}, lookup);
    EXPECT_EQ(given.http.host, "127.0.0.1");
    EXPECT_EQ(given.http.port, 0);
    EXPECT_EQ(given.http.threads, 2);
    EXPECT_EQ(given.http.ratePerSecond, 7);
    // Not given on the command line, so it still comes from the environment: the command line wins
    // option by option, not as a whole.
    EXPECT_EQ(given.db, "postgresql://db/scores");

    const ServerCommand list = ParseCommand({"scores", "list", "--country", "FR", "--limit", "5"}, lookup);
    EXPECT_EQ(list.kind, CommandKind::List);
    EXPECT_EQ(list.country, "FR");
    EXPECT_EQ(list.limit, 5);
    EXPECT_EQ(list.db, "postgresql://db/scores");
}

TEST(ServerCommand, ABadEnvironmentValueIsAUsageError) {
    const auto lookup = [](const std::string& name) -> std::optional<std::string> {
        if (name == "RAILWIND_SERVER_THREADS") return "many";
        return std::nullopt;
    };
    EXPECT_THROW(ParseCommand({"serve"}, lookup), UsageError);
    // The same bad value is ignored here because migrate has no --threads option.
    EXPECT_NO_THROW(ParseCommand({"migrate"}, lookup)) << "serve's options do not bind migrate";
}

}  // namespace
}  // namespace rwserver
