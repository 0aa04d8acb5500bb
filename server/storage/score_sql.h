#pragma once
// The score tables' schema and every statement on them, in the SQL that SQLite and
// PostgreSQL both accept. All values travel as bound parameters.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/scores/score_form.h"
#include "server/storage/sql_connection.h"

namespace rwserver {

enum class PostOutcome { Done, Rejected, Failed };

struct RankedRow {
    std::string name;
    std::string avatar;
    long long value = 0;  // the score, or the wins for the live-race table
};

struct ScoreRow {
    std::string idUser;
    std::string name;
    std::string avatar;
    std::string country;
    long long score = 0;
    long long win = 0;
    long long lose = 0;
    long long fail = 0;
};

// The schema version this program writes and reads.
int CurrentSchemaVersion();
// The stored schema version (0 for an empty database).
int StoredSchemaVersion(SqlConnection& db);
// Runs inside the migration's transaction once the schema has reached `version`.
using MigrationStep = std::function<void(SqlConnection& db, int version)>;
// Creates or upgrades the schema to the current version; returns the version it found.
int Migrate(SqlConnection& db, const MigrationStep& afterStep = {});

struct KeyedPost {
    const ScorePost* post;
    const std::string* keyHash;
};
// Keeps each post's best score and adds its race counters; Rejected for a banned
// device or a row whose device key hash differs. Runs inside the caller's transaction.
std::vector<PostOutcome> ApplyPosts(SqlConnection& db, const std::vector<KeyedPost>& posts);
std::vector<RankedRow> ReadTable(SqlConnection& db, const TableQuery& query);

// A device's row in a country or live-race table with its place (1 = first), in the
// table's own order; nullopt when the device has no row there.
struct PlacedRow {
    long long place = 0;
    RankedRow row;
};
std::optional<PlacedRow> ReadPlace(SqlConnection& db, const TableQuery& query, const std::string& idUser);

std::vector<ScoreRow> ListRows(SqlConnection& db, const std::string& table,
                               const std::optional<std::string>& country, int limit);
bool RemoveRow(SqlConnection& db, const std::string& table, const std::string& idUser);
// Bans a device in every table and removes its rows; returns the rows removed.
int BanDevice(SqlConnection& db, const std::string& idUser);
bool UnbanDevice(SqlConnection& db, const std::string& idUser);

}  // namespace rwserver
