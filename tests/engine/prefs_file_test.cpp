// The settings store on disk: its place, durability across opens and
// processes, the readable table, and recovery from files that cannot be used.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/platform/prefs.h"
#include "prefs_test_support.h"

namespace fs = std::filesystem;
using rw::Prefs;
using rw::PrefsOpenResult;
using rwtest::ScopedEnv;
using rwtest::Names;
using rwtest::ReadBytes;
using rwtest::TempDir;

namespace {

// Replaces the whole file. The stream closes on return, so a following open sees all the bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// The rows of the prefs table as another program (the sqlite3 tool) sees them.
std::map<std::string, std::pair<std::string, std::string>> RowsSeenByAnotherConnection(
    const fs::path& file) {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    // Read-only, so looking at the store cannot change it. These are EXPECTs because an ASSERT
    // cannot be used in a function that returns a value; if the prepare fails, s stays null and
    // the map comes back empty.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &s, nullptr), SQLITE_OK);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        // SQLite turns any column into text here, so an integer 2 arrives as "2". The text is
        // copied at once because its pointer does not survive the next step.
        auto col = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i))); };
        rows[col(0)] = {col(1), col(2)};
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

std::string JournalMode(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    std::string mode;
    if (sqlite3_step(s) == SQLITE_ROW) mode = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return mode;
}

// The first line a check pragma gives for a database file.
std::string Check(const fs::path& file, const char* pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA " + std::string(pragma)).c_str(), -1, &s, nullptr);
    std::string out;
    if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Prefs is one store for the whole process, so each test must leave it closed. TearDown runs
// before the members are destroyed, which closes the database while its directory still exists.
class PrefsFile : public ::testing::Test {
protected:
    void TearDown() override { Prefs::Close(); }
    fs::path File() const { return dir.path() / Prefs::kFileName; }
    TempDir dir;
};

TEST_F(PrefsFile, OpenCreatesTheDirectoriesAndTheFile) {
    const fs::path nested = dir.path() / "a" / "b" / "c";
    EXPECT_EQ(Prefs::Open(nested.string()), PrefsOpenResult::Opened);
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite3"));
    EXPECT_EQ(Prefs::FilePath(), (nested / "prefs.sqlite3").string());
}

TEST_F(PrefsFile, EntriesSurviveClosingAndReopening) {
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    // The leading zeros would be lost if the value passed through a number on its way to disk or
    // back.
    Prefs::SetString("SaveBodyHero", "003");
    Prefs::SetInt("SaveTotalUseGame", 17);
    Prefs::SetString("gone", "x");
    Prefs::DeleteKey("gone");
    Prefs::Close();

    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    EXPECT_EQ(Prefs::GetString("SaveBodyHero"), "003");
    EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), 17);
    EXPECT_FALSE(Prefs::HasKey("gone"));
}

TEST_F(PrefsFile, EachWriteIsVisibleToAFreshConnectionAtOnce) {
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    Prefs::SetString("SaveCoin", "250");
    Prefs::SetInt("SaveVersionCode", 2);
    // No Save, no Close: the committed rows are already in the file and its log.
    const auto rows = RowsSeenByAnotherConnection(File());
    // Exactly two rows, so the store keeps no entries of its own in this table. The kind column
    // tells text from int, while both values are compared as text.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("SaveCoin"), std::make_pair(std::string("text"), std::string("250")));
    EXPECT_EQ(rows.at("SaveVersionCode"), std::make_pair(std::string("int"), std::string("2")));
    EXPECT_EQ(JournalMode(File()), "wal");
}

// The parent keeps its store open throughout, so what the child finds was put there by the write
// alone and not by a close.
TEST_F(PrefsFile, AnotherProcessSeesEachWrite) {
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    for (int round = 1; round <= 3; ++round) {
        Prefs::SetInt("round", round);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens the file on its own and reads the entry.
            sqlite3* db = nullptr;
            // A connection must not be carried across a fork, so the child never touches the
            // inherited Prefs store.
            sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'round'", -1, &s, nullptr);
            const bool ok = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == round;
            // _exit skips destructors and exit handlers. A normal return would let the child run
            // the remaining tests and remove the directory the parent still uses.
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        // Waiting here keeps the rounds apart: the value cannot move on to the next round while a
        // child is still reading.
        waitpid(child, &status, 0);
        // WIFEXITED comes first because the exit status means nothing for a child killed by a
        // signal.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
}

TEST_F(PrefsFile, AFailedWriteIsReportedAndStoresNothing) {
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    Prefs::SetString("SaveCoin", "10");
    {
        // Another program makes the database refuse one key.
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // The trigger is stored in the database itself, so it also applies to the connection Prefs
        // already holds. Only inserts of this one key are refused.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'SaveCoinmh' "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ::testing::internal::CaptureStderr();
    const bool stored = Prefs::SetStrings({{"SaveCoin", "20"}, {"SaveCoinmh", "copy"}});
    const bool single = Prefs::SetString("SaveCoinmh", "copy");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(stored);
    EXPECT_FALSE(single);
    // Two calls failed, so two lines are expected: a failed batch is reported once, not once per
    // entry.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("refused"), std::string::npos) << err;
    // The whole batch was rolled back: the first entry kept its old value.
    EXPECT_EQ(Prefs::GetString("SaveCoin"), "10");
    EXPECT_FALSE(Prefs::HasKey("SaveCoinmh"));
    EXPECT_TRUE(Prefs::SetString("SaveKey", "3"));  // the store still works
}

TEST_F(PrefsFile, SaveFoldsTheLogIntoTheMainFile) {
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    Prefs::SetString("SaveScore", "1234");
    ASSERT_TRUE(Prefs::Save());
    // A copy of the main file alone holds the entry.
    const fs::path copy = dir.path() / "copy.sqlite3";
    // The store is still open and only the main file is copied. An entry that was still in the log
    // would be missing from the copy.
    fs::copy_file(File(), copy);
    EXPECT_EQ(RowsSeenByAnotherConnection(copy).at("SaveScore").second, "1234");
}

TEST_F(PrefsFile, OpeningAnotherDirectoryReplacesTheStore) {
    TempDir other;
    Prefs::Open(dir.str());
    Prefs::SetString("where", "first");
    // There is no Close in between: Open itself has to let go of the first store.
    Prefs::Open(other.str());
    EXPECT_FALSE(Prefs::HasKey("where"));
    Prefs::Open(dir.str());
    EXPECT_EQ(Prefs::GetString("where"), "first");
}

// A database file with a few entries, closed cleanly (its log folded in).
std::string HealthyDatabaseBytes(const fs::path& scratch, int entries) {
    {
        // The store is built through Prefs and so takes over the process-wide store. Callers must
        // make their bytes before opening a store of their own.
        TempDir d;
        Prefs::Open(d.str());
        for (int i = 0; i < entries; ++i)
            Prefs::SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        // Closing comes before the copy, since only the main file is taken and its log would be
        // left behind.
        Prefs::Close();
        fs::copy_file(d.path() / Prefs::kFileName, scratch);
    }
    std::string bytes = ReadBytes(scratch);
    // Leaves the caller's directory as it was; copy_file would also fail if the scratch file
    // already existed.
    fs::remove(scratch);
    return bytes;
}

// The contents are built by a function and not stored, so the databases are made while the test
// runs and not when the table is initialised.
struct BrokenFile {
    const char* name;
    std::string (*make)(const fs::path& scratch);
};

const BrokenFile kBrokenFiles[] = {
    {"garbage bytes",
     [](const fs::path&) {
         std::string b;
         // A fixed formula gives the same bytes on every run, starting with 13 and 151. The
         // largest product, 8191 * 7919, is about 65 million and fits an int.
         for (int i = 0; i < 8192; ++i) b.push_back(static_cast<char>((i * 7919 + 13) % 251));
         return b;
     }},
    {"truncated database",
     [](const fs::path& scratch) {
         const std::string full = HealthyDatabaseBytes(scratch, 200);
         // The extra 100 bytes make the cut fall inside a page. The start of the file is kept, so
         // it still looks like a database.
         return full.substr(0, full.size() / 2 + 100);
     }},
    {"damaged page",
     [](const fs::path& scratch) {
         std::string b = HealthyDatabaseBytes(scratch, 200);
         // Scribble over the middle of the second page (the table's b-tree).
         for (size_t i = 4096 + 8; i < 4096 + 3000 && i < b.size(); ++i) b[i] = static_cast<char>(0xA5);
         return b;
     }},
    {"damaged index",
     [](const fs::path& scratch) {
         // One key changed in the table's row but not in the key index: every
         // page is sound, so only the full integrity check sees it.
         std::string b = HealthyDatabaseBytes(scratch, 10);
         const size_t tableRow = b.find("key7", 4096);  // page 2 holds the table's rows
         // Turns "key7" into "kex7", and only if the match lies in page 2, below byte 8192. If
         // nothing is found, the position is npos and the bytes stay as they are, which the checks
         // below then report.
         if (tableRow < 2 * 4096) b[tableRow + 2] = 'x';
         WriteBytes(scratch, b);
         // The fixture proves its own damage: if the file layout ever changes, these lines fail
         // instead of the test quietly covering some other case.
         EXPECT_EQ(Check(scratch, "quick_check"), "ok") << "the fixture should pass a quick check";
         EXPECT_NE(Check(scratch, "integrity_check"), "ok") << "the fixture should fail a full check";
         fs::remove(scratch);
         return b;
     }},
    {"foreign table shape",
     [](const fs::path& scratch) {
         sqlite3* db = nullptr;
         sqlite3_open(scratch.c_str(), &db);
         // A sound database with a table of the right name but other columns, so integrity checks
         // pass and only the table's shape gives it away.
         sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, blob BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         std::string b = ReadBytes(scratch);
         fs::remove(scratch);
         return b;
     }},
};

class PrefsBrokenFile : public ::testing::TestWithParam<BrokenFile> {
protected:
    void TearDown() override { Prefs::Close(); }
    TempDir dir;
};

TEST_P(PrefsBrokenFile, IsMovedAsideAndAFreshStoreStarts) {
    const fs::path file = dir.path() / Prefs::kFileName;
    // Has to come before Open, because some of the makers open and close the shared store
    // themselves.
    const std::string bytes = GetParam().make(dir.path() / "scratch");
    WriteBytes(file, bytes);
    WriteBytes(dir.path() / "unrelated.txt", "keep me");

    ::testing::internal::CaptureStderr();
    const PrefsOpenResult result = Prefs::Open(dir.str());
    const std::string err = ::testing::internal::GetCapturedStderr();

    ASSERT_EQ(result, PrefsOpenResult::Recovered) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("moved it aside"), std::string::npos) << err;

    // The old bytes sit unchanged under a stamped name; nothing else went away.
    std::string moved;
    for (const std::string& n : Names(dir.path()))
        if (n.rfind("prefs.sqlite3.broken-", 0) == 0 && n.find("-wal") == std::string::npos &&
            n.find("-shm") == std::string::npos)
            moved = n;
    ASSERT_FALSE(moved.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(ReadBytes(dir.path() / moved) == bytes) << "the moved file was changed";
    EXPECT_EQ(ReadBytes(dir.path() / "unrelated.txt"), "keep me");

    // The fresh store works and lasts.
    EXPECT_FALSE(Prefs::HasKey("key1"));
    ASSERT_TRUE(Prefs::SetString("after", "ok"));
    Prefs::Close();
    // Opened and not Recovered: the replacement must itself pass the checks made on opening.
    EXPECT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    EXPECT_EQ(Prefs::GetString("after"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PrefsBrokenFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "garbage bytes" becomes "garbage_bytes".
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

TEST_F(PrefsFile, ASecondBreakageKeepsTheFirstMovedFile) {
    WriteBytes(File(), "not a database, first");
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Recovered);
    Prefs::Close();
    fs::remove(File());
    // Logs left from the fresh store would otherwise sit next to a main file they do not belong
    // to. Removing a file that is not there is no error.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(File().string() + suffix);
    WriteBytes(File(), "not a database, second");
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Recovered);
    ::testing::internal::GetCapturedStderr();

    std::set<std::string> contents;
    for (const std::string& n : Names(dir.path()))
        if (n.rfind("prefs.sqlite3.broken-", 0) == 0) contents.insert(ReadBytes(dir.path() / n));
    // The two breakages follow each other closely, so their stamps may be alike. Both contents
    // must still be there, which fails if the second move overwrote the first file.
    EXPECT_EQ(contents, (std::set<std::string>{"not a database, first", "not a database, second"}));
}

TEST_F(PrefsFile, ADirectoryThatCannotBeMadeFallsBackToMemory) {
    // A regular file where a directory should be: no permission trick needed.
    WriteBytes(dir.path() / "blocker", "file");
    ::testing::internal::CaptureStderr();
    const PrefsOpenResult result = Prefs::Open((dir.path() / "blocker" / "prefs").string());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, PrefsOpenResult::MemoryOnly);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("memory only"), std::string::npos) << err;
    // The file in the way is left as it was, and the store below still answers, though its entries
    // live only in memory.
    EXPECT_EQ(ReadBytes(dir.path() / "blocker"), "file");
    EXPECT_TRUE(Prefs::SetInt("still", 1));
    EXPECT_EQ(Prefs::GetInt("still"), 1);
}

// An absolute XDG_DATA_HOME is used as it is. A relative one is ignored just like an unset one,
// and the path is then built from HOME.
TEST(PrefsDefaultDirectory, FollowsTheDataHomeConvention) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(Prefs::DefaultDirectory(), "/data/home/railwind-rush");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Prefs::DefaultDirectory(), "/home/player/.local/share/railwind-rush");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/other");
        EXPECT_EQ(Prefs::DefaultDirectory(), "/home/other/.local/share/railwind-rush");
    }
}

TEST(PrefsDefaultDirectory, AnEmptyDirectoryMeansTheDefault) {
    TempDir data;
    // Points the default at a temporary place, so the test does not open the real settings of
    // whoever runs it.
    ScopedEnv xdg("XDG_DATA_HOME", data.str());
    EXPECT_EQ(Prefs::Open(""), PrefsOpenResult::Opened);
    EXPECT_EQ(Prefs::FilePath(), (data.path() / "railwind-rush" / "prefs.sqlite3").string());
    // There is no fixture here to close the store, and it must be closed before the temporary
    // directory goes.
    Prefs::Close();
}

}  // namespace
