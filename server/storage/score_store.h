#pragma once
// The score store behind the service, on SQLite or PostgreSQL: one writer thread
// commits the posts waiting at that moment together (group commit) and answers each
// only after the commit, so "Done" means durable; reads and operator commands use a
// small pool of connections.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/connection_pool.h"
#include "server/storage/score_sql.h"

namespace rwserver {

class ScoreStore {
public:
    using PostDone = std::function<void(PostOutcome)>;

    // `url` is "sqlite:PATH" or a PostgreSQL address ("postgresql://..." or "postgres://...").
    // The schema must be current: see MigrateStore.
    ScoreStore(const std::string& url, int connections);
    ~ScoreStore();
    ScoreStore(const ScoreStore&) = delete;
    ScoreStore& operator=(const ScoreStore&) = delete;

    // Stores the post and then calls `done`, from any thread, with the outcome.
    void Post(ScorePost post, std::string keyHash, PostDone done);
    std::vector<RankedRow> Table(const TableQuery& query);
    std::optional<PlacedRow> Place(const TableQuery& query, const std::string& idUser);
    std::vector<ScoreRow> List(const std::string& table, const std::optional<std::string>& country, int limit);
    bool Remove(const std::string& table, const std::string& idUser);
    int Ban(const std::string& idUser);
    bool Unban(const std::string& idUser);

private:
    struct Pending {
        ScorePost post;
        std::string keyHash;
        PostDone done;
    };
    void WriterLoop();
    void CommitBatch(std::vector<Pending>& batch);

    std::unique_ptr<ConnectionPool> pool_;
    std::unique_ptr<SqlConnection> writer_;
    std::mutex queueMutex_;
    std::condition_variable queued_;
    std::vector<Pending> queue_;
    bool stopping_ = false;
    std::thread writerThread_;
};

// Opens one connection to `url` (as for ScoreStore).
std::unique_ptr<SqlConnection> OpenConnection(const std::string& url);
// Creates or upgrades the schema; returns the version found before. `afterStep` runs
// inside the migration after each version is reached (for seeding its tables).
int MigrateStore(const std::string& url, const MigrationStep& afterStep = {});
// The default store: SQLite in the user's data directory (created when missing).
std::string DefaultStoreUrl();

}  // namespace rwserver
