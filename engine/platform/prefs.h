#pragma once
// The persistent key-value store of text and integer entries (player
// preferences). Entries live in one SQLite file, DIR/prefs.sqlite3, in a table
// prefs(key TEXT PRIMARY KEY, kind TEXT, value TEXT) where kind is "text" or
// "int" and an integer is kept as its decimal digits, so the file can be read
// with the sqlite3 tool.
//
// Every write is one committed transaction and is durable when the call
// returns (write-ahead log with synchronous=FULL). A file that cannot be opened
// or fails its integrity check is renamed aside with a time stamp, one warning
// line goes to stderr and a fresh store is used; nothing is deleted. When no
// file can be used at all (an unwritable directory) the store lives in memory
// for the rest of the process, again with one warning line.
//
// Before Open or OpenInMemory is called the store is an empty in-memory store,
// so code and tests that do not care about the file just work.
// Main thread only.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rw {

enum class PrefsOpenResult {
    Opened,      // the file was opened or created
    Recovered,   // the old file was moved aside and a fresh file created
    MemoryOnly,  // no file could be used; entries last until the process ends
};

class Prefs {
public:
    Prefs() = delete;

    static constexpr const char* kFileName = "prefs.sqlite3";

    // $XDG_DATA_HOME/railwind-rush when that is an absolute path, otherwise
    // ~/.local/share/railwind-rush.
    static std::string DefaultDirectory();

    // Opens (creating directories and the file as needed) DIR/prefs.sqlite3;
    // an empty DIR means DefaultDirectory(). Replaces any store open before.
    static PrefsOpenResult Open(const std::string& dir);
    // A fresh, empty store in memory.
    static void OpenInMemory();
    // Closes the file; the next call opens a fresh in-memory store.
    static void Close();
    // Path of the open file; empty for an in-memory store.
    static std::string FilePath();

    // Writes return false (after a warning line) when the entry could not be
    // stored durably; the store then holds what it held before.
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

    static bool DeleteKey(std::string_view key);
    // Several keys in one transaction.
    static bool DeleteKeys(std::initializer_list<std::string_view> keys);
    static bool DeleteAll();

    // Every write is already durable; Save also folds the write-ahead log into
    // the main file, so the file alone holds every entry.
    static bool Save();
};

}  // namespace rw
