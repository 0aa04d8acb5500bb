#include "engine/platform/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <pwd.h>
#include <stdexcept>
#include <unistd.h>

#include "engine/platform/number_text.h"

namespace rw {

namespace fs = std::filesystem;

namespace {

constexpr const char* kText = "text";
constexpr const char* kInt = "int";
// How long a write waits for another process that holds the file.
constexpr int kBusyTimeoutMs = 5000;

void Warn(const std::string& line) { std::fprintf(stderr, "settings store: %s\n", line.c_str()); }

// Why a file could not be used; `busy` means another process holds it, so it
// must be left alone rather than moved aside.
struct OpenFailure : std::runtime_error {
    OpenFailure(const std::string& what, bool busy) : std::runtime_error(what), busy(busy) {}
    bool busy;
};

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// One prepared statement, reset after every use.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        if (rc != SQLITE_OK) throw OpenFailure(sqlite3_errmsg(db), IsBusy(rc));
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

// One open SQLite database holding the prefs table.
class Store {
public:
    // path empty: an in-memory database. Throws OpenFailure.
    explicit Store(const std::string& path) : path_(path) {
        const std::string name = path.empty() ? ":memory:" : path;
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);  // closed on every path, failures included
        if (rc != SQLITE_OK) Fail(rc);
        sqlite3_busy_timeout(db(), kBusyTimeoutMs);
        // Checks first, changes after: a file that fails a check is moved aside
        // exactly as it was found.
        if (!path.empty()) {
            if (sqlite3_db_readonly(db(), "main") == 1) throw OpenFailure("the file is read-only", false);
            const std::string check = QueryText("PRAGMA quick_check");
            if (check != "ok") throw OpenFailure("integrity check failed: " + OneLine(check), false);
        }
        const bool hasTable =
            QueryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'") == "1";
        if (hasTable) PrepareEntryStatements();  // throws when the table has another shape
        if (!path.empty()) {
            if (QueryText("PRAGMA journal_mode=WAL") != "wal")
                throw OpenFailure("cannot use a write-ahead log next to the file", false);
            Exec("PRAGMA synchronous=FULL");
        }
        if (!hasTable) {
            Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value TEXT)");
            PrepareEntryStatements();
        }
        begin_ = std::make_unique<Statement>(db(), "BEGIN IMMEDIATE");
        commit_ = std::make_unique<Statement>(db(), "COMMIT");
        rollback_ = std::make_unique<Statement>(db(), "ROLLBACK");
    }

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const std::string& path() const { return path_; }

    // Runs `body` (a series of statements) as one transaction; a failure
    // anywhere rolls everything back and is reported once.
    template <class Body>
    bool Transaction(const char* what, std::string_view key, Body&& body) {
        if (!Run(*begin_)) return Report(what, key, sqlite3_errmsg(db()));
        if (!body() || !Run(*commit_)) {
            const std::string error = sqlite3_errmsg(db());
            Run(*rollback_);
            return Report(what, key, error);
        }
        return true;
    }

    bool Put(std::string_view key, const char* kind, std::string_view value) {
        upsert_->Bind(1, key).Bind(2, kind).Bind(3, value);
        return Run(*upsert_);
    }
    bool Remove(std::string_view key) {
        delete_->Bind(1, key);
        return Run(*delete_);
    }
    bool RemoveAll() { return Run(*deleteAll_); }

    // Kind and value of an entry; false when it is absent or cannot be read.
    bool Get(std::string_view key, std::string& kind, std::string& value) {
        select_->Bind(1, key);
        ResetGuard guard{*select_};
        const int rc = select_->Step();
        if (rc == SQLITE_ROW) {
            kind = select_->Column(0);
            value = select_->Column(1);
            return true;
        }
        if (rc != SQLITE_DONE) Report("read", key, sqlite3_errmsg(db()));
        return false;
    }

    bool Checkpoint() {
        if (path_.empty()) return true;
        if (sqlite3_wal_checkpoint_v2(db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
            SQLITE_OK)
            return true;
        Warn("cannot fold the log into " + path_ + ": " + sqlite3_errmsg(db()));
        return false;
    }

private:
    void PrepareEntryStatements() {
        upsert_ = std::make_unique<Statement>(
            db(),
            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        select_ = std::make_unique<Statement>(db(), "SELECT kind, value FROM prefs WHERE key = ?1");
        delete_ = std::make_unique<Statement>(db(), "DELETE FROM prefs WHERE key = ?1");
        deleteAll_ = std::make_unique<Statement>(db(), "DELETE FROM prefs");
    }
    // SQLite's reports may span lines; a warning is one line.
    static std::string OneLine(std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        constexpr size_t kMax = 160;
        if (text.size() > kMax) text = text.substr(0, kMax) + "...";
        return text;
    }
    [[noreturn]] void Fail(int rc) {
        throw OpenFailure(db_ ? sqlite3_errmsg(db()) : sqlite3_errstr(rc), IsBusy(rc));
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
    bool Run(Statement& s) {
        ResetGuard guard{s};
        const int rc = s.Step();
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    static bool Report(const char* what, std::string_view key, const std::string& error) {
        Warn(std::string("cannot ") + what + (key.empty() ? "" : " \"" + std::string(key) + "\"") +
             ": " + error);
        return false;
    }
    sqlite3* db() const { return db_.get(); }

    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    std::string path_;
    // Declared before the statements, so they are finalized before it closes.
    std::unique_ptr<sqlite3, Closer> db_;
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

void UseMemory(const std::string& why) {
    Warn(why + "; entries are kept in memory only until the game ends");
    Current() = std::make_unique<Store>("");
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
    } catch (const OpenFailure& first) {
        if (first.busy || !fs::exists(file, ec)) {
            UseMemory("cannot open " + file.string() + ": " + first.what());
            return PrefsOpenResult::MemoryOnly;
        }
        const std::string moved = MoveAside(file);
        if (moved.empty()) {
            UseMemory("cannot use " + file.string() + " (" + first.what() + ") nor move it aside");
            return PrefsOpenResult::MemoryOnly;
        }
        try {
            Current() = std::make_unique<Store>(file.string());
        } catch (const OpenFailure& second) {
            UseMemory("moved " + file.string() + " aside to " + moved + " (" + first.what() +
                      ") but cannot create a fresh one: " + second.what());
            return PrefsOpenResult::MemoryOnly;
        }
        Warn("cannot use " + file.string() + " (" + first.what() + "); moved it aside to " + moved +
             " and started a fresh store");
        return PrefsOpenResult::Recovered;
    }
}

void Prefs::OpenInMemory() {
    Current().reset();
    Current() = std::make_unique<Store>("");
}

void Prefs::Close() { Current().reset(); }

std::string Prefs::FilePath() { return Current() ? Current()->path() : std::string(); }

bool Prefs::SetString(std::string_view key, std::string_view value) {
    Store& s = Get();
    return s.Transaction("write", key, [&] { return s.Put(key, kText, value); });
}

bool Prefs::SetInt(std::string_view key, int value) {
    Store& s = Get();
    const std::string digits = std::to_string(value);
    return s.Transaction("write", key, [&] { return s.Put(key, kInt, digits); });
}

bool Prefs::SetStrings(const std::vector<TextEntry>& entries) {
    Store& s = Get();
    const std::string_view first = entries.empty() ? std::string_view() : entries.front().first;
    return s.Transaction("write", first, [&] {
        for (const auto& [key, value] : entries)
            if (!s.Put(key, kText, value)) return false;
        return true;
    });
}

bool Prefs::SetInts(const std::vector<IntEntry>& entries) {
    Store& s = Get();
    const std::string_view first = entries.empty() ? std::string_view() : entries.front().first;
    return s.Transaction("write", first, [&] {
        for (const auto& [key, value] : entries)
            if (!s.Put(key, kInt, std::to_string(value))) return false;
        return true;
    });
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string kind, value;
    if (Get().Get(key, kind, value) && kind == kText) return value;
    return std::string(defaultValue);
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    std::string kind, value;
    if (!Get().Get(key, kind, value) || kind != kInt) return defaultValue;
    return ParseNumber<int>(value).value_or(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    std::string kind, value;
    return Get().Get(key, kind, value);
}

bool Prefs::DeleteKey(std::string_view key) {
    Store& s = Get();
    return s.Transaction("delete", key, [&] { return s.Remove(key); });
}

bool Prefs::DeleteKeys(std::initializer_list<std::string_view> keys) {
    Store& s = Get();
    const std::string_view first = keys.size() ? *keys.begin() : std::string_view();
    return s.Transaction("delete", first, [&] {
        for (std::string_view key : keys)
            if (!s.Remove(key)) return false;
        return true;
    });
}

bool Prefs::DeleteAll() {
    Store& s = Get();
    return s.Transaction("delete every entry", "", [&] { return s.RemoveAll(); });
}

bool Prefs::Save() { return Get().Checkpoint(); }

}  // namespace rw
