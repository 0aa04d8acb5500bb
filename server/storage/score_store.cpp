/*
 * Sends score posts through one queue to a single writer connection, while reads and operator
 * commands borrow connections from a pool. Post only queues; WriterLoop takes a batch, and
 * CommitBatch stores it and reports each outcome on the writer thread. queueMutex_ guards the
 * queue and the stop flag but is not held during database work, so posting continues while a
 * commit runs.
 */
#include "server/storage/score_store.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <cstdlib>
#include <filesystem>

#include "server/storage/pg_connection.h"
#include "server/storage/sqlite_connection.h"

namespace rwserver {
namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";
// Bounds one transaction: 10000 waiting posts are committed as 4096, 4096 and 1808.
constexpr std::size_t kMaxBatch = 4096;

bool IsSqlite(const std::string& url) { return url.starts_with(kSqlitePrefix); }

}  // namespace

std::unique_ptr<SqlConnection> OpenConnection(const std::string& url) {
    if (IsSqlite(url)) return std::make_unique<SqliteConnection>(url.substr(kSqlitePrefix.size()));
    if (url.starts_with("postgresql://") || url.starts_with("postgres://"))
        return std::make_unique<PgConnection>(url);
    throw StoreError("--db must be sqlite:PATH or postgresql://...");
}

int MigrateStore(const std::string& url, const MigrationStep& afterStep) {
    auto db = OpenConnection(url);
    return Migrate(*db, afterStep);
}

std::string DefaultStoreUrl() {
    std::filesystem::path dir;
    // A variable that is set but empty counts as unset, so the search moves on to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dir = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home) dir = std::filesystem::path(home) / ".local/share";
    else throw StoreError("neither XDG_DATA_HOME nor HOME is set: give --db");
    dir /= "railwind-server";
    std::filesystem::create_directories(dir);
    return std::string(kSqlitePrefix) + (dir / "scores.sqlite3").string();
}

ScoreStore::ScoreStore(const std::string& url, int connections) {
    pool_ = std::make_unique<ConnectionPool>(connections, [&] { return OpenConnection(url); });
    writer_ = OpenConnection(url);
    // Started last, because the thread uses writer_ at once when a post arrives.
    writerThread_ = std::thread([this] { WriterLoop(); });
}

ScoreStore::~ScoreStore() {
    {
        std::lock_guard lock(queueMutex_);
        // Set under the lock; otherwise the writer could test the flag, miss the notification and
        // sleep forever while join waits.
        stopping_ = true;
    }
    queued_.notify_one();
    writerThread_.join();
}

void ScoreStore::Post(ScorePost post, std::string keyHash, PostDone done) {
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back({std::move(post), std::move(keyHash), std::move(done)});
    }
    queued_.notify_one();
}

// Takes every post that waits, commits them in one transaction, then answers them all.
// The queue is drained before the thread ends, so no accepted post is dropped.
void ScoreStore::WriterLoop() {
    std::vector<Pending> batch;
    for (;;) {
        {
            std::unique_lock lock(queueMutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // An empty queue here means stopping_ is set. While posts remain, the loop keeps
            // committing them even during shutdown.
            if (queue_.empty()) return;
            const std::size_t take = std::min(queue_.size(), kMaxBatch);
            batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.begin() + take));
            queue_.erase(queue_.begin(), queue_.begin() + take);
        }
        CommitBatch(batch);
        batch.clear();
    }
}

void ScoreStore::CommitBatch(std::vector<Pending>& batch) {
    // Rows are locked in one order, so batches of several servers on one PostgreSQL
    // cannot deadlock; a device's own posts keep their order.
    std::stable_sort(batch.begin(), batch.end(), [](const Pending& a, const Pending& b) {
        // Only table and device are compared, so the stable sort keeps arrival order within a
        // device and its latest name and country win.
        return std::tie(a.post.table, a.post.idUser) < std::tie(b.post.table, b.post.idUser);
    });
    std::vector<PostOutcome> outcomes(batch.size(), PostOutcome::Failed);
    try {
        std::vector<KeyedPost> posts;
        posts.reserve(batch.size());
        // These pointers refer into batch, which must not be reordered or resized until ApplyPosts
        // returns.
        for (const Pending& p : batch) posts.push_back({&p.post, &p.keyHash});
        writer_->Begin(false);
        outcomes = ApplyPosts(*writer_, posts);
        writer_->Commit();
    } catch (const StoreError& e) {
        writer_->Rollback();
        // If Commit itself throws, outcomes already holds Done entries, so all are reset to
        // Failed.
        outcomes.assign(batch.size(), PostOutcome::Failed);
        std::fprintf(stderr, "railwind-server: %zu posts not stored: %s\n", batch.size(), e.what());
    }
    // Callbacks must be non-empty and must not throw, since an exception would escape the writer
    // thread and end the process. A slow one delays the next batch.
    for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done(outcomes[i]);
}

std::vector<RankedRow> ScoreStore::Table(const TableQuery& query) {
    return pool_->With([&](SqlConnection& db) { return ReadTable(db, query); });
}

std::optional<PlacedRow> ScoreStore::Place(const TableQuery& query, const std::string& idUser) {
    return pool_->With([&](SqlConnection& db) { return ReadPlace(db, query, idUser); });
}

std::vector<ScoreRow> ScoreStore::List(const std::string& table, const std::optional<std::string>& country,
                                       int limit) {
    return pool_->With([&](SqlConnection& db) { return ListRows(db, table, country, limit); });
}

bool ScoreStore::Remove(const std::string& table, const std::string& idUser) {
    return pool_->With([&](SqlConnection& db) { return RemoveRow(db, table, idUser); });
}

int ScoreStore::Ban(const std::string& idUser) {
    // This bypasses the queue, so a post queued earlier may run after the ban; kPost's check of
    // the banned table then rejects it.
    return pool_->With([&](SqlConnection& db) { return BanDevice(db, idUser); });
}

bool ScoreStore::Unban(const std::string& idUser) {
    return pool_->With([&](SqlConnection& db) { return UnbanDevice(db, idUser); });
}

}  // namespace rwserver
