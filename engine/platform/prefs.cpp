#include "engine/platform/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

#include "engine/core/printable.h"
#include "engine/platform/device.h"
#include "engine/platform/number_text.h"

namespace rw {

namespace fs = std::filesystem;

namespace {

// How long a write waits for another process that holds the file.
constexpr int kBusyTimeoutMs = 5000;
constexpr const char* kInMemoryUntilTheEnd = "saves are kept in memory only until the game ends";

void Warn(const std::string& line) { std::fprintf(stderr, "settings store: %s\n", line.c_str()); }

// Real damage: the bytes are not a database or the database is broken. Every
// other failure (full disk, I/O, read-only, permissions, locks) says nothing
// about the file's contents.
bool IsDamage(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// The file cannot take a write now (rather than the write being refused by
// the database's own rules). Damage found during play counts too: the file is
// then moved aside at the next start, and the saves until then are kept.
bool IsTroubleWithTheFile(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_READONLY: case SQLITE_PERM:
        case SQLITE_CANTOPEN: case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// Why a file could not be used; only a damaged file may be moved aside.
struct OpenFailure : std::runtime_error {
    OpenFailure(const std::string& what, bool damaged) : std::runtime_error(what), damaged(damaged) {}
    bool damaged;
};

// SQLite's reports may span lines; a warning is one line.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    constexpr size_t kMax = 160;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// One prepared statement, reset after every use.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        if (rc != SQLITE_OK) throw OpenFailure(sqlite3_errmsg(db), IsDamage(rc));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty text stays a text.
        sqlite3_bind_text(stmt_, i, text.data() ? text.data() : "", static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(stmt_); }
    std::string_view Column(int i) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return p ? std::string_view(p, sqlite3_column_bytes(stmt_, i)) : std::string_view();
    }
    Prefs::Entry Row() const { return {std::string(Column(0)), std::string(Column(1)), std::string(Column(2))}; }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement when the scope ends, whatever the path out.
struct ResetGuard {
    Statement& s;
    ~ResetGuard() { s.Reset(); }
};

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs ORDER BY key";

// Every row of the prefs table of an open database; nullopt when they cannot
// all be read.
std::optional<std::vector<Prefs::Entry>> AllRows(sqlite3* db) {
    try {
        Statement s(db, kSelectAll);
        std::vector<Prefs::Entry> rows;
        int rc;
        while ((rc = s.Step()) == SQLITE_ROW) rows.push_back(s.Row());
        if (rc == SQLITE_DONE) return rows;
    } catch (const OpenFailure&) {
        // no table, or the file cannot be read
    }
    return std::nullopt;
}

// A file name as an SQLite URI path: everything but plain characters escaped.
std::string UriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// What can be read of a file that cannot be written: through a read-only
// connection, or, when even that needs a write (the log's index in a
// read-only directory), as an unchanging file. Empty when nothing can be read.
std::vector<Prefs::Entry> ReadWhatCanBeRead(const std::string& path) {
    const std::string names[] = {path, "file:" + UriPath(path) + "?immutable=1"};
    for (const std::string& name : names) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        Connection db(raw);
        if (rc != SQLITE_OK) continue;
        if (auto rows = AllRows(db.get())) return *rows;
    }
    return {};
}

// One open SQLite database holding the prefs table.
class Store {
public:
    // path empty: an in-memory database. Throws OpenFailure.
    explicit Store(const std::string& path) : path_(path) {
        const std::string name = path.empty() ? ":memory:" : path;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);  // closed on every path, failures included
        if (rc != SQLITE_OK) Fail(rc);
        sqlite3_busy_timeout(db(), kBusyTimeoutMs);
        // Checks first, changes after: a file that fails a check is moved aside
        // exactly as it was found. The full check, since a quick one misses a
        // damaged index.
        if (!path.empty()) {
            const std::string check = QueryText("PRAGMA integrity_check");
            if (check != "ok") throw OpenFailure("integrity check failed: " + OneLine(check), true);
        }
        const bool hasTable =
            QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'") == "1";
        if (hasTable && QueryText("SELECT group_concat(name) FROM pragma_table_info('prefs')") != "key,kind,value")
            throw OpenFailure("it holds a prefs table of another shape", true);
        if (!path.empty()) {
            if (sqlite3_db_readonly(db(), "main") == 1) throw OpenFailure("the file is read-only", false);
            if (QueryText("PRAGMA journal_mode=WAL") != "wal")
                throw OpenFailure("cannot use a write-ahead log next to the file", false);
            Exec("PRAGMA synchronous=FULL");
        }
        if (!hasTable) Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value TEXT)");
        upsert_ = std::make_unique<Statement>(
            db(),
            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        select_ = std::make_unique<Statement>(db(), "SELECT key, kind, value FROM prefs WHERE key = ?1");
        delete_ = std::make_unique<Statement>(db(), "DELETE FROM prefs WHERE key = ?1");
        deleteAll_ = std::make_unique<Statement>(db(), "DELETE FROM prefs");
        begin_ = std::make_unique<Statement>(db(), "BEGIN IMMEDIATE");
        commit_ = std::make_unique<Statement>(db(), "COMMIT");
        rollback_ = std::make_unique<Statement>(db(), "ROLLBACK");
    }

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& path() const { return path_; }

    // Runs `body` (a series of statements on this store) as one transaction;
    // a failure anywhere rolls everything back. SQLITE_OK, or the failing
    // code with its message in `error`.
    template <class Body>
    int Transaction(Body&& body, std::string& error) {
        if (Run(*begin_) && body(*this) && Run(*commit_)) return SQLITE_OK;
        const int rc = sqlite3_extended_errcode(db());
        error = sqlite3_errmsg(db());
        if (!sqlite3_get_autocommit(db())) Run(*rollback_);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }

    bool Put(std::string_view key, std::string_view kind, std::string_view value) {
        upsert_->Bind(1, key).Bind(2, kind).Bind(3, value);
        return Run(*upsert_);
    }
    bool PutAll(const std::vector<Prefs::Entry>& rows) {
        for (const Prefs::Entry& e : rows)
            if (!Put(e.key, e.kind, e.value)) return false;
        return true;
    }
    bool Remove(std::string_view key) {
        delete_->Bind(1, key);
        return Run(*delete_);
    }
    bool RemoveAll() { return Run(*deleteAll_); }

    // The entry; nullopt when it is absent or cannot be read.
    std::optional<Prefs::Entry> Get(std::string_view key) {
        select_->Bind(1, key);
        ResetGuard guard{*select_};
        const int rc = select_->Step();
        if (rc == SQLITE_ROW) return select_->Row();
        if (rc != SQLITE_DONE) Warn("cannot read \"" + std::string(key) + "\": " + sqlite3_errmsg(db()));
        return std::nullopt;
    }

    // Every entry; what could not be read is missing.
    std::vector<Prefs::Entry> All() { return AllRows(db()).value_or(std::vector<Prefs::Entry>{}); }

    bool Checkpoint() {
        if (path_.empty()) return true;
        if (sqlite3_wal_checkpoint_v2(db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
            return true;
        Warn("cannot fold the log into " + path_ + ": " + sqlite3_errmsg(db()));
        return false;
    }

private:
    [[noreturn]] void Fail(int rc) {
        const int code = db_ ? sqlite3_extended_errcode(db()) : rc;
        throw OpenFailure(db_ ? sqlite3_errmsg(db()) : sqlite3_errstr(rc), IsDamage(code));
    }
    void Exec(const char* sql) {
        const int rc = sqlite3_exec(db(), sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
    }
    // First column of the first row of a query.
    std::string QueryText(const char* sql) {
        Statement s(db(), sql);
        const int rc = s.Step();
        if (rc == SQLITE_ROW) return std::string(s.Column(0));
        if (rc == SQLITE_DONE) return {};
        Fail(rc);
    }
    static bool Run(Statement& s) {
        ResetGuard guard{s};
        const int rc = s.Step();
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    sqlite3* db() const { return db_.get(); }

    std::string path_;
    // Declared before the statements, so they are finalized before it closes.
    Connection db_;
    std::unique_ptr<Statement> upsert_, select_, delete_, deleteAll_, begin_, commit_, rollback_;
};

std::unique_ptr<Store>& Current() {
    static std::unique_ptr<Store> store;
    return store;
}

Store& Get() {
    auto& s = Current();
    if (!s) s = std::make_unique<Store>("");
    return *s;
}

// From here on the store lives in memory, holding `rows`.
void UseMemory(const std::string& why, const std::vector<Prefs::Entry>& rows = {}) {
    Warn(why + "; " + kInMemoryUntilTheEnd);
    Current() = std::make_unique<Store>("");
    std::string error;
    Current()->Transaction([&](Store& s) { return s.PutAll(rows); }, error);
}

// Runs one write; trouble with the file moves the store into memory (with
// what it held) and the write goes there. False, after one
// warning line, when the write could not be stored at all.
template <class Body>
bool Write(const char* what, std::string_view key, Body&& body) {
    std::string error;
    int rc = Get().Transaction(body, error);
    if (rc != SQLITE_OK && !Get().path().empty() && IsTroubleWithTheFile(rc)) {
        UseMemory("cannot write " + Get().path() + " (" + OneLine(error) + ")", Get().All());
        rc = Get().Transaction(body, error);
    }
    if (rc == SQLITE_OK) return true;
    Warn(std::string("cannot ") + what + (key.empty() ? "" : " \"" + std::string(key) + "\"") + ": " +
         OneLine(error));
    return false;
}

// Local time as YYYYMMDD-HHMMSS, for the names of files moved aside.
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames the file and its log companions to "<file>.broken-<stamp>[-n]",
// keeping the companions' suffixes so the moved set still opens as one
// database. Returns the new name, or empty when the rename failed.
std::string MoveAside(const fs::path& file) {
    const std::string base = file.string() + ".broken-" + Stamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target + suffix, ec);
    }
    return target;
}

// A damaged file goes aside and a fresh one takes its place.
PrefsOpenResult Recover(const fs::path& file, const std::string& why) {
    const std::string moved = MoveAside(file);
    if (moved.empty()) {
        UseMemory("cannot use " + file.string() + " (" + why + ") nor move it aside");
        return PrefsOpenResult::MemoryOnly;
    }
    try {
        Current() = std::make_unique<Store>(file.string());
    } catch (const OpenFailure& fresh) {
        UseMemory("moved " + file.string() + " aside to " + moved + " (" + why +
                  ") but cannot create a fresh one: " + fresh.what());
        return PrefsOpenResult::MemoryOnly;
    }
    Warn("cannot use " + file.string() + " (" + why + "); moved it aside to " + moved +
         " and started a fresh store");
    return PrefsOpenResult::Recovered;
}

}  // namespace

std::string Prefs::DefaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (fs::path(xdg) / "railwind-rush").string();
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return (fs::path(home) / ".local" / "share" / "railwind-rush").string();
}

std::string Prefs::ArgumentProblem(const std::string& explicitDir) {
    if (std::string problem = Device::IdentifierProblem(); !problem.empty()) return problem;
    if (explicitDir.empty()) return {};
    // Nothing is created here: a later bad argument must leave no trace. A
    // missing directory is fine when its nearest existing ancestor is a
    // directory that can take it; Open creates it.
    const std::string shown = Printable(explicitDir);
    std::error_code ec;
    fs::path dir = fs::absolute(explicitDir, ec);
    if (fs::exists(dir, ec)) {
        return fs::is_directory(dir, ec) ? std::string() : "--prefs " + shown + " is not a directory";
    }
    fs::path ancestor = dir.parent_path();
    while (!ancestor.empty() && !fs::exists(ancestor, ec) && ancestor != ancestor.parent_path())
        ancestor = ancestor.parent_path();
    if (!fs::is_directory(ancestor, ec))
        return "cannot create the --prefs directory " + shown + ": " + Printable(ancestor.string()) +
               " is not a directory";
    if (access(ancestor.c_str(), W_OK | X_OK) != 0)
        return "cannot create the --prefs directory " + shown + ": " + Printable(ancestor.string()) +
               " is not writable";
    return {};
}

PrefsOpenResult Prefs::Open(const std::string& dir) {
    Current().reset();
    const fs::path folder = dir.empty() ? DefaultDirectory() : dir;
    const fs::path file = folder / kFileName;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        UseMemory("cannot create " + folder.string() + ": " + ec.message());
        return PrefsOpenResult::MemoryOnly;
    }
    try {
        Current() = std::make_unique<Store>(file.string());
        return PrefsOpenResult::Opened;
    } catch (const OpenFailure& failure) {
        if (failure.damaged) return Recover(file, failure.what());
        const std::vector<Entry> rows = ReadWhatCanBeRead(file.string());
        UseMemory("cannot write " + file.string() + " (" + OneLine(failure.what()) + "); read " +
                      std::to_string(rows.size()) + " entries from it",
                  rows);
        return PrefsOpenResult::MemoryOnly;
    }
}

void Prefs::OpenInMemory() {
    Current().reset();
    Current() = std::make_unique<Store>("");
}

void Prefs::Close() { Current().reset(); }

std::string Prefs::FilePath() { return Current() ? Current()->path() : std::string(); }

bool Prefs::KeptInMemory() { return FilePath().empty(); }

bool Prefs::SetString(std::string_view key, std::string_view value) {
    return Write("write", key, [&](Store& s) { return s.Put(key, kTextKind, value); });
}

bool Prefs::SetInt(std::string_view key, int value) {
    const std::string digits = std::to_string(value);
    return Write("write", key, [&](Store& s) { return s.Put(key, kIntKind, digits); });
}

bool Prefs::SetStrings(const std::vector<TextEntry>& entries) {
    const std::string_view first = entries.empty() ? std::string_view() : entries.front().first;
    return Write("write", first, [&](Store& s) {
        for (const auto& [key, value] : entries)
            if (!s.Put(key, kTextKind, value)) return false;
        return true;
    });
}

bool Prefs::SetInts(const std::vector<IntEntry>& entries) {
    const std::string_view first = entries.empty() ? std::string_view() : entries.front().first;
    return Write("write", first, [&](Store& s) {
        for (const auto& [key, value] : entries)
            if (!s.Put(key, kIntKind, std::to_string(value))) return false;
        return true;
    });
}

std::optional<Prefs::Entry> Prefs::Find(std::string_view key) { return Get().Get(key); }

std::vector<Prefs::Entry> Prefs::Entries() { return Get().All(); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::optional<Entry> e = Find(key);
    return e && e->kind == kTextKind ? e->value : std::string(defaultValue);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const std::optional<Entry> e = Find(key);
    if (!e || e->kind != kIntKind) return defaultValue;
    return ParseNumber<int>(e->value).value_or(defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return Find(key).has_value(); }

bool Prefs::DeleteKey(std::string_view key) {
    return Write("delete", key, [&](Store& s) { return s.Remove(key); });
}

bool Prefs::DeleteKeys(std::initializer_list<std::string_view> keys) {
    const std::string_view first = keys.size() ? *keys.begin() : std::string_view();
    return Write("delete", first, [&](Store& s) {
        for (std::string_view key : keys)
            if (!s.Remove(key)) return false;
        return true;
    });
}

bool Prefs::DeleteAll() {
    return Write("delete every entry", "", [](Store& s) { return s.RemoveAll(); });
}

bool Prefs::Save() { return Get().Checkpoint(); }

}  // namespace rw
