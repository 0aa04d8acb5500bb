#pragma once
// The persistent key-value store of text and integer entries (player
// preferences). Entries live in one SQLite file, DIR/prefs.sqlite3, in a table
// prefs(key TEXT PRIMARY KEY, kind TEXT, value TEXT) where kind is "text" or
// "int" and an integer is kept as its decimal digits, so the file can be read
// with the sqlite3 tool.
//
// Every write is one committed transaction and is durable when the call
// returns (write-ahead log with synchronous=FULL).
//
// Only real damage moves a file aside: a file that is not a database, is
// corrupt, fails its integrity check or holds a foreign prefs table is renamed
// with a time stamp, one warning line goes to stderr and a fresh store is
// used; nothing is deleted. Any other trouble (a full disk, an I/O error, a
// read-only file or directory, a permission error, another process holding
// the file) leaves the file where it is: what can be read of it is copied
// into memory, saves are kept there until the process ends, and one warning
// line says so. The same happens when such trouble, or damage, first shows
// on a write during play.
//
// Before Open or OpenInMemory is called the store is an empty in-memory store,
// so code and tests that do not care about the file just work.
// Main thread only.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rw {

enum class PrefsOpenResult {
    Opened,      // the file was opened or created
    Recovered,   // the damaged file was moved aside and a fresh file created
    MemoryOnly,  // the file cannot be written; entries last until the process ends
};

class Prefs {
public:
    Prefs() = delete;

    static constexpr const char* kFileName = "prefs.sqlite3";
    static constexpr const char* kTextKind = "text";
    static constexpr const char* kIntKind = "int";

    // $XDG_DATA_HOME/railwind-rush when that is an absolute path, otherwise
    // ~/.local/share/railwind-rush.
    static std::string DefaultDirectory();

    // Why a store cannot be opened as asked, "" when it can: a
    // RAILWIND_DEVICE_ID that is too short to key check copies, or an
    // explicitDir that is not a directory and cannot be created as one (a
    // missing one is created by Open). An empty explicitDir means the default directory,
    // which is never refused (it falls back to memory instead).
    static std::string ArgumentProblem(const std::string& explicitDir);

    // Opens (creating directories and the file as needed) DIR/prefs.sqlite3;
    // an empty DIR means DefaultDirectory(). Replaces any store open before.
    static PrefsOpenResult Open(const std::string& dir);
    // A fresh, empty store in memory.
    static void OpenInMemory();
    // Closes the file; the next call opens a fresh in-memory store.
    static void Close();
    // Path of the open file; empty for an in-memory store.
    static std::string FilePath();
    // True when saves are not reaching a file (an in-memory store, or a file
    // that could not be written).
    static bool KeptInMemory();

    // Writes return false (after a warning line) when the entry could not be
    // stored; the store then holds what it held before.
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);
    // Several entries in one transaction: all are stored, or none.
    using TextEntry = std::pair<std::string_view, std::string_view>;
    using IntEntry = std::pair<std::string_view, int>;
    static bool SetStrings(const std::vector<TextEntry>& entries);
    static bool SetInts(const std::vector<IntEntry>& entries);

    // A missing entry, or one stored as the other kind, gives the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static bool HasKey(std::string_view key);

    struct Entry {
        std::string key, kind, value;
        bool operator==(const Entry&) const = default;
    };
    // One entry as stored, of either kind.
    static std::optional<Entry> Find(std::string_view key);
    // Every entry, ordered by key.
    static std::vector<Entry> Entries();

    static bool DeleteKey(std::string_view key);
    // Several keys in one transaction.
    static bool DeleteKeys(std::initializer_list<std::string_view> keys);
    static bool DeleteAll();

    // Every write is already durable; Save also folds the write-ahead log into
    // the main file, so the file alone holds every entry.
    static bool Save();
};

}  // namespace rw
