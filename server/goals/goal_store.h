#pragma once
// The stored mission and challenge definitions (table "goals", on SQLite or
// PostgreSQL): the operator adds and retires them, the scripts read the active ones.
// Ids count from 1 per kind and are never reused.
#include <memory>
#include <string>
#include <vector>

#include "server/goals/goal_definition.h"
#include "server/storage/connection_pool.h"
#include "server/storage/score_sql.h"

namespace rwserver {

struct GoalRow {
    long long id = 0;
    std::string lang;
    std::string definition;
    bool retired = false;
};

class GoalStore {
public:
    // `url` as for ScoreStore; the schema must be current.
    GoalStore(const std::string& url, int connections);

    // Active definitions of a kind, by id.
    std::vector<GoalRow> Active(GoalKind kind);
    // Every definition of a kind, retired ones too, by id.
    std::vector<GoalRow> All(GoalKind kind);
    // Stores a checked definition and returns its id; StoreError when the same
    // definition exists already (active or retired).
    long long Add(GoalKind kind, const GoalDefinition& goal);
    // False when there is no active definition with that id.
    bool Retire(GoalKind kind, long long id);

private:
    std::unique_ptr<ConnectionPool> pool_;
};

// Adds a checked definition on `db` (used by the store and by the seeding).
long long AddGoal(SqlConnection& db, GoalKind kind, const GoalDefinition& goal);

// The seed files: DIR/missions.txt and DIR/challenges.txt, one definition a line in
// the operator's format; '#' starts a comment line. A line at fault throws StoreError
// naming the file and the line.
std::vector<GoalDefinition> ReadSeedFile(GoalKind kind, const std::string& dataDir);
// The migration step that fills the goals table from the seed files when it is made.
MigrationStep SeedGoalsStep(const std::string& dataDir);
// The seed files shipped with the server (content/server of the source tree).
std::string DefaultDataDir();

}  // namespace rwserver
