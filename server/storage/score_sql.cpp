/*
 * Turns score-table operations into SQL with text parameters and turns the returned text rows back
 * into structs. Migrate brings the schema up to date, and the other operations on scores and bans
 * rely on the tables it creates. Results are read by position, so a SELECT's column order is tied
 * to the function that reads it. ApplyPosts leaves the transaction to its caller, while Migrate
 * and BanDevice open their own and so are called outside one.
 */
#include "server/storage/score_sql.h"

namespace rwserver {
namespace {

// Each upgrade is a list of statements; the index + 1 is the version it leads to.
const std::vector<std::vector<const char*>> kMigrations = {
    {
        "CREATE TABLE scores ("
        " tbl TEXT NOT NULL, id_user TEXT NOT NULL, name TEXT NOT NULL, avatar TEXT NOT NULL,"
        " country TEXT NOT NULL, score BIGINT NOT NULL, win BIGINT NOT NULL, lose BIGINT NOT NULL,"
        " fail BIGINT NOT NULL, key_hash TEXT NOT NULL, PRIMARY KEY (tbl, id_user))",
        "CREATE INDEX scores_by_country ON scores (tbl, country, score DESC)",
        "CREATE INDEX scores_by_score ON scores (tbl, score DESC)",
        "CREATE INDEX scores_by_races ON scores (tbl, win DESC, lose)",
        "CREATE TABLE banned (id_user TEXT PRIMARY KEY)",
    },
    {
        // Daily mission and challenge definitions; a retired one is kept but never chosen.
        "CREATE TABLE goals (kind TEXT NOT NULL, id BIGINT NOT NULL, lang TEXT NOT NULL,"
        " definition TEXT NOT NULL, retired BIGINT NOT NULL, PRIMARY KEY (kind, id))",
        "CREATE UNIQUE INDEX goals_by_text ON goals (kind, definition)",
    },
    {
        // The social service: accounts with hashed passwords, tokens kept as hashes,
        // friends (one row each way), invitations, scores, pictures (hex JPEG) and shares.
        "CREATE TABLE accounts (id TEXT PRIMARY KEY, name_key TEXT NOT NULL, name TEXT NOT NULL,"
        " password_hash TEXT NOT NULL)",
        "CREATE UNIQUE INDEX accounts_by_name ON accounts (name_key)",
        "CREATE TABLE tokens (token_hash TEXT PRIMARY KEY, account TEXT NOT NULL, scope TEXT NOT NULL,"
        " expires BIGINT NOT NULL)",
        "CREATE INDEX tokens_by_account ON tokens (account)",
        "CREATE TABLE friends (account TEXT NOT NULL, friend TEXT NOT NULL, PRIMARY KEY (account, friend))",
        "CREATE TABLE invitations (code TEXT PRIMARY KEY, sender TEXT NOT NULL, invitee TEXT NOT NULL,"
        " message TEXT NOT NULL, accepted BIGINT NOT NULL)",
        "CREATE INDEX invitations_by_invitee ON invitations (invitee, accepted)",
        // One pending invitation per sender and invitee, so a repeated one is neither stored nor paid.
        "CREATE UNIQUE INDEX invitations_pending ON invitations (sender, invitee) WHERE accepted = 0",
        "CREATE TABLE social_scores (account TEXT PRIMARY KEY, score BIGINT NOT NULL)",
        "CREATE TABLE pictures (account TEXT PRIMARY KEY, jpeg_hex TEXT NOT NULL)",
        "CREATE TABLE shares (id TEXT PRIMARY KEY, account TEXT NOT NULL, title TEXT NOT NULL,"
        " description TEXT NOT NULL, picture TEXT NOT NULL, link TEXT NOT NULL, score BIGINT NOT NULL)",
        "CREATE INDEX shares_by_account ON shares (account)",
    },
};

// One statement inserts, merges or refuses a post. A banned device makes the SELECT yield no row,
// and a different key hash stops the update; either way RETURNING gives nothing, which ApplyPosts
// reads as Rejected. With a stored score of 500 and 3 wins, a post of 400 and 1 win leaves 500 and
// 4 wins, yet its name, avatar and country still replace the old ones.
constexpr const char* kPost =
    "INSERT INTO scores (tbl, id_user, name, avatar, country, score, win, lose, fail, key_hash)"
    " SELECT CAST($1 AS TEXT), CAST($2 AS TEXT), CAST($3 AS TEXT), CAST($4 AS TEXT), CAST($5 AS TEXT),"
    " CAST($6 AS BIGINT), CAST($7 AS BIGINT), CAST($8 AS BIGINT), CAST($9 AS BIGINT), CAST($10 AS TEXT)"
    " WHERE NOT EXISTS (SELECT 1 FROM banned WHERE id_user = CAST($2 AS TEXT))"
    " ON CONFLICT (tbl, id_user) DO UPDATE SET"
    " name = excluded.name, avatar = excluded.avatar, country = excluded.country,"
    " score = CASE WHEN excluded.score > scores.score THEN excluded.score ELSE scores.score END,"
    " win = scores.win + excluded.win, lose = scores.lose + excluded.lose,"
    " fail = scores.fail + excluded.fail"
    " WHERE scores.key_hash = excluded.key_hash"
    " RETURNING 1";

// The id_user tie-break makes the order total, so equal scores are listed the same way each time
// and agree with kCountryPlace.
constexpr const char* kCountryTable =
    "SELECT name, avatar, score FROM scores WHERE tbl = CAST($1 AS TEXT) AND country = CAST($2 AS TEXT)"
    " ORDER BY score DESC, id_user LIMIT CAST($3 AS BIGINT)";
constexpr const char* kWorldTable =
    "SELECT name, avatar, score FROM scores WHERE tbl = CAST($1 AS TEXT)"
    " ORDER BY score DESC, id_user LIMIT CAST($2 AS BIGINT)";
// Live races: most wins first, then fewest losses; rows that never raced are left out.
constexpr const char* kMultiplayerTable =
    "SELECT name, avatar, win FROM scores WHERE tbl = CAST($1 AS TEXT)"
    " AND (win > 0 OR lose > 0 OR fail > 0)"
    " ORDER BY win DESC, lose ASC, id_user LIMIT CAST($2 AS BIGINT)";

// A row's place counts the rows before it in the same order as the tables above.
constexpr const char* kCountryPlace =
    "SELECT s.name, s.avatar, s.score, 1 + (SELECT count(*) FROM scores o WHERE o.tbl = s.tbl"
    " AND o.country = s.country AND (o.score > s.score OR (o.score = s.score AND o.id_user < s.id_user)))"
    " FROM scores s WHERE s.tbl = CAST($1 AS TEXT) AND s.id_user = CAST($2 AS TEXT)"
    " AND s.country = CAST($3 AS TEXT)";
// The nested comparison mirrors kMultiplayerTable's ORDER BY; changing one without the other makes
// places disagree with the list. For a row with 5 wins and 2 losses, rivals at 6/9, 5/1 and 5/2
// with a smaller id_user come before it, giving place 4.
constexpr const char* kRacePlace =
    "SELECT s.name, s.avatar, s.win, 1 + (SELECT count(*) FROM scores o WHERE o.tbl = s.tbl"
    " AND (o.win > 0 OR o.lose > 0 OR o.fail > 0) AND (o.win > s.win OR (o.win = s.win AND"
    " (o.lose < s.lose OR (o.lose = s.lose AND o.id_user < s.id_user)))))"
    " FROM scores s WHERE s.tbl = CAST($1 AS TEXT) AND s.id_user = CAST($2 AS TEXT)"
    " AND (s.win > 0 OR s.lose > 0 OR s.fail > 0)";

constexpr const char* kListAll =
    "SELECT id_user, name, avatar, country, score, win, lose, fail FROM scores WHERE tbl = CAST($1 AS TEXT)"
    " ORDER BY score DESC, id_user LIMIT CAST($2 AS BIGINT)";
constexpr const char* kListCountry =
    "SELECT id_user, name, avatar, country, score, win, lose, fail FROM scores WHERE tbl = CAST($1 AS TEXT)"
    " AND country = CAST($3 AS TEXT) ORDER BY score DESC, id_user LIMIT CAST($2 AS BIGINT)";
// RETURNING yields one row per deleted row, so callers learn from the result size whether anything
// was removed.
constexpr const char* kRemove =
    "DELETE FROM scores WHERE tbl = CAST($1 AS TEXT) AND id_user = CAST($2 AS TEXT) RETURNING 1";
// Banning a device twice is harmless: the conflict leaves the existing row and raises no error.
constexpr const char* kBan =
    "INSERT INTO banned (id_user) VALUES (CAST($1 AS TEXT)) ON CONFLICT (id_user) DO NOTHING";
// There is no tbl condition, so one device can lose a row in several tables at once.
constexpr const char* kRemoveDevice = "DELETE FROM scores WHERE id_user = CAST($1 AS TEXT) RETURNING 1";
constexpr const char* kUnban = "DELETE FROM banned WHERE id_user = CAST($1 AS TEXT) RETURNING 1";

// Throws a standard library exception, not StoreError, when the text is empty or out of range, so
// a possible NULL has to be tested before the call.
long long Integer(const std::string& text) { return std::stoll(text); }

}  // namespace

// The version is the length of the list, here 3. A new upgrade goes at the end; editing an earlier
// entry would not reach databases that have already passed it.
int CurrentSchemaVersion() { return static_cast<int>(kMigrations.size()); }

int StoredSchemaVersion(SqlConnection& db) {
    // Creating the table on demand lets a new database be asked too, but it means that this query
    // may write.
    db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)", {});
    // Each upgrade adds its own row, so the highest is the current version. On an empty table max
    // still returns one row, holding NULL, hence the test for an empty field as well as for no
    // rows.
    const SqlRows rows = db.Exec("SELECT max(version) FROM schema_version", {});
    return rows.empty() || rows[0][0].empty() ? 0 : static_cast<int>(Integer(rows[0][0]));
}

int Migrate(SqlConnection& db, const MigrationStep& afterStep) {
    db.Begin(true);
    try {
        // Read after Begin, so that the check and the upgrades belong to one transaction and
        // another process cannot upgrade unnoticed in between.
        const int found = StoredSchemaVersion(db);
        if (found > CurrentSchemaVersion())
            throw StoreError("the database has schema version " + std::to_string(found) +
                             ", newer than this program's " + std::to_string(CurrentSchemaVersion()));
        // A database at version 1 runs entries 1 and 2 of the list and records versions 2 and 3.
        // One that is already current runs nothing and just commits.
        for (int v = found; v < CurrentSchemaVersion(); ++v) {
            for (const char* statement : kMigrations[static_cast<std::size_t>(v)]) db.Exec(statement, {});
            db.Exec("INSERT INTO schema_version (version) VALUES (CAST($1 AS BIGINT))", {std::to_string(v + 1)});
            // The step sees the new tables and shares the transaction, so an exception from it
            // undoes all upgrades of this run. The test is needed because calling an empty
            // std::function throws.
            if (afterStep) afterStep(db, v + 1);
        }
        db.Commit();
        return found;
    } catch (...) {
        // Catches everything because afterStep may throw any type; the caller gets the original
        // exception once the rollback is done.
        db.Rollback();
        throw;
    }
}

std::vector<PostOutcome> ApplyPosts(SqlConnection& db, const std::vector<KeyedPost>& posts) {
    std::vector<SqlParams> batch;
    batch.reserve(posts.size());
    // The order of the values must match $1 to $10 in kPost. They are copied into the batch, while
    // the posts themselves are only borrowed through pointers.
    for (const auto& [post, keyHash] : posts)
        batch.push_back({post->table, post->idUser, post->name, post->avatar, post->country,
                         std::to_string(post->score), std::to_string(post->win), std::to_string(post->lose),
                         std::to_string(post->fail), *keyHash});
    std::vector<PostOutcome> outcomes;
    // Results come one per parameter set, so outcome i belongs to post i, and CommitBatch relies
    // on that. Failed is not produced here: a database error leaves as an exception.
    for (const SqlRows& stored : db.ExecEach(kPost, batch))
        outcomes.push_back(stored.empty() ? PostOutcome::Rejected : PostOutcome::Done);
    return outcomes;
}

std::vector<RankedRow> ReadTable(SqlConnection& db, const TableQuery& query) {
    const std::string limit = std::to_string(query.limit);
    SqlRows rows;
    switch (query.kind) {
        case TableKind::Country: rows = db.Exec(kCountryTable, {query.table, query.country, limit}); break;
        case TableKind::World: rows = db.Exec(kWorldTable, {query.table, limit}); break;
        case TableKind::Multiplayer: rows = db.Exec(kMultiplayerTable, {query.table, limit}); break;
    }
    std::vector<RankedRow> out;
    out.reserve(rows.size());
    // The third column is the score or, for Multiplayer, the wins; the three queries share this
    // layout so that one loop can read them.
    for (auto& row : rows) out.push_back({std::move(row[0]), std::move(row[1]), Integer(row[2])});
    return out;
}

std::optional<PlacedRow> ReadPlace(SqlConnection& db, const TableQuery& query, const std::string& idUser) {
    SqlRows rows;
    switch (query.kind) {
        case TableKind::Country: rows = db.Exec(kCountryPlace, {query.table, idUser, query.country}); break;
        case TableKind::Multiplayer: rows = db.Exec(kRacePlace, {query.table, idUser}); break;
        case TableKind::World: return std::nullopt;  // not shown on the rankings page
    }
    // No row means the device is absent from the table, is listed under another country, or has no
    // race counters in the live-race case.
    if (rows.empty()) return std::nullopt;
    auto& r = rows.front();
    return PlacedRow{Integer(r[3]), {std::move(r[0]), std::move(r[1]), Integer(r[2])}};
}

std::vector<ScoreRow> ListRows(SqlConnection& db, const std::string& table,
                               const std::optional<std::string>& country, int limit) {
    // An empty string is still a filter, matching rows whose country is empty; only nullopt lists
    // all countries.
    const SqlRows rows = country ? db.Exec(kListCountry, {table, std::to_string(limit), *country})
                                 : db.Exec(kListAll, {table, std::to_string(limit)});
    std::vector<ScoreRow> out;
    for (const auto& r : rows)
        out.push_back({r[0], r[1], r[2], r[3], Integer(r[4]), Integer(r[5]), Integer(r[6]), Integer(r[7])});
    return out;
}

bool RemoveRow(SqlConnection& db, const std::string& table, const std::string& idUser) {
    // The primary key is (tbl, id_user), so at most one row can match.
    return !db.Exec(kRemove, {table, idUser}).empty();
}

int BanDevice(SqlConnection& db, const std::string& idUser) {
    // The ban and the removal commit together, so a failure cannot leave a banned device with its
    // rows still ranked.
    db.Begin(false);
    try {
        db.Exec(kBan, {idUser});
        const int removed = static_cast<int>(db.Exec(kRemoveDevice, {idUser}).size());
        db.Commit();
        // Zero means that the device had no rows, not that the ban failed.
        return removed;
    } catch (...) {
        db.Rollback();
        throw;
    }
}

// Returns false when the device was not banned. Rows removed by the ban do not come back; the next
// post starts a new one.
bool UnbanDevice(SqlConnection& db, const std::string& idUser) { return !db.Exec(kUnban, {idUser}).empty(); }

}  // namespace rwserver
