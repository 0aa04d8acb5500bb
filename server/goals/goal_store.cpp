/*
 * Keeps goal definitions in the goals table and fills it from seed files. GoalStore borrows a
 * pooled connection for each call and runs one of the statements below on it. AddGoal takes the
 * connection from its caller, so that GoalStore::Add and the migration step from SeedGoalsStep
 * share the same duplicate check and numbering. Seed lines pass through ParseGoalLine before they
 * reach it.
 */
#include "server/goals/goal_store.h"

#include <fstream>

#include "server/storage/score_store.h"

namespace rwserver {
namespace {

// The schema version that made the goals table.
constexpr int kGoalsVersion = 2;

constexpr const char* kActive =
    "SELECT id, lang, definition, retired FROM goals WHERE kind = CAST($1 AS TEXT) AND retired = 0 ORDER BY id";
constexpr const char* kAll =
    "SELECT id, lang, definition, retired FROM goals WHERE kind = CAST($1 AS TEXT) ORDER BY id";
constexpr const char* kFind =
    "SELECT id FROM goals WHERE kind = CAST($1 AS TEXT) AND definition = CAST($2 AS TEXT)";
// The new id is one above the highest of its kind, retired rows included: ids 1, 2 and 5 lead to
// 6. MAX over no rows still yields one row holding null, which COALESCE turns into 0, so a kind's
// first id is 1. Deleting rows instead of retiring them could free the highest id for reuse.
constexpr const char* kAdd =
    "INSERT INTO goals (kind, id, lang, definition, retired)"
    " SELECT CAST($1 AS TEXT), COALESCE(MAX(id), 0) + 1, CAST($2 AS TEXT), CAST($3 AS TEXT), 0"
    " FROM goals WHERE kind = CAST($1 AS TEXT) RETURNING id";
// RETURNING yields a row just when the update hit one, which is how Retire learns its result. The
// test on retired makes a second attempt on the same id report false.
constexpr const char* kRetire =
    "UPDATE goals SET retired = 1 WHERE kind = CAST($1 AS TEXT) AND id = CAST($2 AS BIGINT) AND retired = 0"
    " RETURNING 1";

std::string KindKey(GoalKind kind) { return std::string(GoalKindName(kind)); }

// Depends on the column order that kActive and kAll share: id, lang, definition, retired. Values
// arrive as text, so the flag is compared with "0".
std::vector<GoalRow> Rows(const SqlRows& rows) {
    std::vector<GoalRow> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back({std::stoll(r[0]), r[1], r[2], r[3] != "0"});
    return out;
}

const char* SeedFileName(GoalKind kind) { return kind == GoalKind::Mission ? "missions.txt" : "challenges.txt"; }

}  // namespace

GoalStore::GoalStore(const std::string& url, int connections)
    : pool_(std::make_unique<ConnectionPool>(connections, [&] { return OpenConnection(url); })) {}

std::vector<GoalRow> GoalStore::Active(GoalKind kind) {
    return pool_->With([&](SqlConnection& db) { return Rows(db.Exec(kActive, {KindKey(kind)})); });
}

std::vector<GoalRow> GoalStore::All(GoalKind kind) {
    return pool_->With([&](SqlConnection& db) { return Rows(db.Exec(kAll, {KindKey(kind)})); });
}

long long GoalStore::Add(GoalKind kind, const GoalDefinition& goal) {
    return pool_->With([&](SqlConnection& db) {
        // The duplicate check, the numbering and the insert form one transaction. On an exception
        // it is rolled back before the connection leaves this call, and the caller still gets the
        // error.
        db.Begin(true);
        try {
            const long long id = AddGoal(db, kind, goal);
            db.Commit();
            return id;
        } catch (...) {
            db.Rollback();
            throw;
        }
    });
}

bool GoalStore::Retire(GoalKind kind, long long id) {
    return pool_->With(
        [&](SqlConnection& db) { return !db.Exec(kRetire, {KindKey(kind), std::to_string(id)}).empty(); });
}

// Opens no transaction of its own; that is left to the caller. The duplicate check ignores the
// language and the retired flag, so the id in the message may belong to a retired row.
long long AddGoal(SqlConnection& db, GoalKind kind, const GoalDefinition& goal) {
    const SqlRows found = db.Exec(kFind, {KindKey(kind), goal.definition});
    if (!found.empty())
        throw StoreError("that " + KindKey(kind) + " exists already as id " + found[0][0]);
    return std::stoll(db.Exec(kAdd, {KindKey(kind), goal.lang, goal.definition}).at(0).at(0));
}

std::vector<GoalDefinition> ReadSeedFile(GoalKind kind, const std::string& dataDir) {
    const std::string path = dataDir + "/" + SeedFileName(kind);
    std::ifstream in(path);
    if (!in) throw StoreError("cannot read " + path);
    std::vector<GoalDefinition> out;
    std::string line;
    // Blank and comment lines are counted too, so the number in an error matches the line in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        auto parsed = ParseGoalLine(kind, line);
        if (auto* error = std::get_if<GoalLineError>(&parsed))
            throw StoreError(path + ":" + std::to_string(number) + ": " + error->reason);
        out.push_back(std::get<GoalDefinition>(std::move(parsed)));
    }
    return out;
}

// The step copies dataDir because it runs after this function has returned. It acts at one schema
// version and does nothing at others. Each file is parsed whole before its first goal is added,
// and goals get their ids in line order; an unreadable file, a faulty line or a repeated
// definition throws out of the step.
MigrationStep SeedGoalsStep(const std::string& dataDir) {
    return [dataDir](SqlConnection& db, int version) {
        if (version != kGoalsVersion) return;
        for (GoalKind kind : {GoalKind::Mission, GoalKind::Challenge})
            for (const GoalDefinition& goal : ReadSeedFile(kind, dataDir)) AddGoal(db, kind, goal);
    };
}

std::string DefaultDataDir() { return RW_SERVER_DATA_DIR; }

}  // namespace rwserver
