// Cost of the score server's hot paths: reading and checking a post form, hashing a
// device secret, the per-address rate check, a cached table reply, formatting a table, reading a country table
// from SQLite, and durable posts through the group-commit writer in batches.
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>

#include "server/http/rate_limiter.h"
#include "server/scores/score_form.h"
#include "server/scores/score_service.h"
#include "server/scores/table_cache.h"
#include "server/scores/table_json.h"
#include "server/storage/score_store.h"

namespace {

using namespace rwserver;

// Form body in URL encoding, as a post would carry it. The name and the avatar hold escapes:
// %C3%AB is the two UTF-8 bytes of a single letter and + stands for a space, so the text is not
// plain ASCII words throughout.
const std::string kPostForm =
    "table=useRailwind&idUser=3f2a9c10-77b1-4d0e-9a55-0c1d2e3f4a5b&name=Zo%C3%AB+Smith"
    "&avatar=https%3A%2F%2Fpics.example%2Favatars%2F12345.png&score=1234567&country=VN"
    "&win=3&lose=1&fail=0&key=00112233445566778899aabbccddeeff";

// The parsed result goes to DoNotOptimize, as in the other loops here, because the compiler could
// otherwise drop work whose result nobody reads.
void BM_ParseScorePost(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ParseScorePost(kPostForm));
}
BENCHMARK(BM_ParseScorePost);

void BM_HashDeviceKey(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(HashDeviceKey("00112233445566778899aabbccddeeff"));
}
BENCHMARK(BM_HashDeviceKey);

void BM_FormatTable(benchmark::State& state) {
    std::vector<RankedRow> rows;
    // Thirty rows already in falling order, with scores from 100000 down to 99971. They are built
    // before the loop, so only the formatting is timed.
    for (int i = 0; i < 30; ++i) rows.push_back({"Player " + std::to_string(i), "https://pics.example/a.png", 100000 - i});
    for (auto _ : state) benchmark::DoNotOptimize(FormatTable(rows));
}
BENCHMARK(BM_FormatTable);

void BM_FormatTableJson(benchmark::State& state) {
    std::vector<RankedRow> rows;
    for (int i = 0; i < 30; ++i) rows.push_back({"Player " + std::to_string(i), "https://pics.example/a.png", 100000 - i});
    const AvatarPathOf path = [](const std::string& avatar) { return "/api/avatar?v=" + avatar.substr(0, 16); };
    for (auto _ : state) benchmark::DoNotOptimize(FormatTableJson(rows, path));
}
BENCHMARK(BM_FormatTableJson);

void BM_TableCacheHit(benchmark::State& state) {
    TableCache cache;
    const TableQuery query{TableKind::Country, "useRailwind", 30, "US"};
    // Stored under the same query and format that the loop looks up, with a 1200-byte body as the
    // reply.
    cache.Store(query, TableFormat::Text, std::string(1200, 'x'), TableCache::Clock::now());
    for (auto _ : state) benchmark::DoNotOptimize(cache.Find(query, TableFormat::Text, TableCache::Clock::now()));
}
BENCHMARK(BM_TableCacheHit);

void BM_RateLimiterAllow(benchmark::State& state) {
    RateLimiter limiter(1e9, 1e9);
    std::vector<std::string> addresses;
    for (int i = 0; i < 1000; ++i) addresses.push_back("10.0." + std::to_string(i / 256) + "." + std::to_string(i % 256));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(limiter.Allow(addresses[i++ % addresses.size()], RateLimiter::Clock::now()));
}
BENCHMARK(BM_RateLimiterAllow);

// A migrated SQLite store in a fresh temporary folder.
class BenchStore {
public:
    BenchStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "rw-server-bench-XXXXXX").string();
        // mkdtemp writes the unique suffix over the XXXXXX in place, so it needs a writable buffer
        // and not a literal.
        dir_ = mkdtemp(tmpl.data());
        const std::string url = "sqlite:" + dir_ + "/scores.sqlite3";
        // The schema must be in place before the store is opened on the same file.
        MigrateStore(url);
        store_.emplace(url, 2);
    }
    ~BenchStore() {
        // Members are destroyed only after this body, so without the reset the store would still
        // be open while its folder is deleted. The error_code overload reports a failed removal in
        // ec instead of throwing out of a destructor.
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    ScoreStore& store() { return *store_; }

    // Posts `count` rows at once and waits until every one is answered.
    void PostBatch(int count, long long base) {
        // These locals are captured by reference in the callbacks, so the method must not return
        // before the last answer. A count of 0 returns at once; an answer that never came would
        // block for good.
        std::mutex mutex;
        std::condition_variable answered;
        int left = count;
        for (int i = 0; i < count; ++i) {
            // Device ids repeat after 5000 while the score keeps rising: post 0 is dev0 with score
            // 0, post 5000 is dev0 again with score 5000. Odd i goes to US, even i to DE.
            ScorePost post{"useRailwind", "dev" + std::to_string((base + i) % 5000), "Player", "Null",
                           base + i, i % 2 ? "US" : "DE", 1, 0, 0, "00112233445566778899aabbccddeeff"};
            store_->Post(std::move(post), "hash", [&](PostOutcome) {
                std::lock_guard lock(mutex);
                // Notified with the mutex held, so the waiting call cannot see zero, return and
                // destroy the condition variable while notify_one is still running.
                if (--left == 0) answered.notify_one();
            });
        }
        std::unique_lock lock(mutex);
        answered.wait(lock, [&] { return left == 0; });
    }

private:
    std::string dir_;
    std::optional<ScoreStore> store_;
};

void BM_DurablePostsInOneBatch(benchmark::State& state) {
    BenchStore bench;
    long long base = 0;
    for (auto _ : state) {
        bench.PostBatch(static_cast<int>(state.range(0)), base);
        // Moving base on gives each batch new scores, so no batch repeats the one before it. Real
        // time is used because this thread sleeps while it waits, which CPU time would not show.
        base += state.range(0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DurablePostsInOneBatch)->Arg(1)->Arg(64)->Arg(1024)->UseRealTime();

void BM_ReadCountryTable(benchmark::State& state) {
    BenchStore bench;
    // Fills the store once, outside the timing: 5000 devices, 2500 of them in US.
    bench.PostBatch(5000, 0);
    const TableQuery query{TableKind::Country, "useRailwind", 30, "US"};
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().Table(query));
}
BENCHMARK(BM_ReadCountryTable);

// A shared link's own row: the place is counted from the rows above it, so a row
// in the middle of 2500 is the costly case.
void BM_ReadPlaceInCountry(benchmark::State& state) {
    BenchStore bench;
    bench.PostBatch(5000, 0);
    const TableQuery query{TableKind::Country, "useRailwind", 30, "US"};
    // dev2501 is a US row with score 2501. The US scores above it are the odd numbers 2503 to
    // 4999, which makes 1249 rows to count.
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().Place(query, "dev2501"));
}
BENCHMARK(BM_ReadPlaceInCountry);

}  // namespace
