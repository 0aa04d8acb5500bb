// The settings store never discards a healthy file: read-only files and
// directories, permission errors and a full disk leave the file where it is,
// what can be read of it is read, saves are kept in memory and one warning
// says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/platform/prefs.h"
#include "prefs_test_support.h"

namespace fs = std::filesystem;
using rw::Prefs;
using rw::PrefsOpenResult;
using rwtest::InChildAsOrdinaryUser;
using rwtest::Lines;
using rwtest::Names;
using rwtest::ReadBytes;
using rwtest::TempDir;

namespace {

constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr auto kReadOnlyDir = kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
constexpr auto kReadWrite = kReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr auto kOpenDir = kReadWrite | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

struct Trouble {
    const char* name;
    fs::perms dirPerms, filePerms;
    bool readable;  // whether the entries can still be read
};

const Trouble kTroubles[] = {
    {"read-only file", kOpenDir, kReadOnly, true},
    {"read-only directory", kReadOnlyDir, kReadWrite, true},
    {"read-only file and directory", kReadOnlyDir, kReadOnly, true},
    {"unreadable file", kOpenDir, fs::perms::none, false},
    {"unsearchable directory", fs::perms::owner_all, kReadWrite, false},
};

// What the child found, as bits of its exit status.
enum : int { kNotMemoryOnly = 1, kWrongRead = 2, kSaveLost = 4, kNotOneWarning = 8, kStillClaimsFile = 16 };

class PrefsTrouble : public ::testing::TestWithParam<Trouble> {
protected:
    void TearDown() override { Prefs::Close(); }
    TempDir dir;
};

TEST_P(PrefsTrouble, KeepsTheFileReadsWhatItCanAndSavesInMemory) {
    const Trouble& t = GetParam();
    const fs::path file = dir.path() / Prefs::kFileName;
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    Prefs::SetString("SaveCoin", "99");
    Prefs::SetInt("SaveTotalUseGame", 7);
    Prefs::Close();
    const std::string before = ReadBytes(file);
    const auto namesBefore = Names(dir.path());
    // The directory is open to all, so the ordinary user meets only the
    // trouble of the case.
    fs::permissions(dir.path(), kOpenDir);
    fs::permissions(file, t.filePerms);
    fs::permissions(dir.path(), t.dirPerms);

    const int status = InChildAsOrdinaryUser([&] {
        ::testing::internal::CaptureStderr();
        const PrefsOpenResult result = Prefs::Open(dir.str());
        const bool readRight = t.readable ? Prefs::GetString("SaveCoin") == "99" && Prefs::GetInt("SaveTotalUseGame") == 7
                                          : Prefs::Entries().empty();
        const bool saved = Prefs::SetString("SaveKey", "5") && Prefs::SetInt("SaveTotalUseGame", 8) &&
                           Prefs::GetString("SaveKey") == "5" && Prefs::GetInt("SaveTotalUseGame") == 8;
        const std::string err = ::testing::internal::GetCapturedStderr();
        int found = 0;
        if (result != PrefsOpenResult::MemoryOnly) found |= kNotMemoryOnly;
        if (!readRight) found |= kWrongRead;
        if (!saved) found |= kSaveLost;
        if (Lines(err) != 1 || err.find("kept in memory") == std::string::npos) found |= kNotOneWarning;
        if (!Prefs::KeptInMemory()) found |= kStillClaimsFile;
        Prefs::Close();
        return found;
    });
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_NE(status, rwtest::kCouldNotDropRoot) << "could not become an ordinary user";
    ASSERT_GE(status, 0) << "the child did not finish";
    EXPECT_FALSE(status & kNotMemoryOnly) << "the store did not fall back to memory";
    EXPECT_FALSE(status & kWrongRead) << (t.readable ? "the file's entries were not read" : "entries appeared");
    EXPECT_FALSE(status & kSaveLost) << "a save was not kept in memory";
    EXPECT_FALSE(status & kNotOneWarning) << "not exactly one warning";
    EXPECT_FALSE(status & kStillClaimsFile);
    EXPECT_TRUE(ReadBytes(file) == before) << "the file was changed";
    // Reading may leave the log's empty companions; nothing else comes or goes.
    std::set<std::string> namesAfter = Names(dir.path());
    for (const char* companion : {"prefs.sqlite3-wal", "prefs.sqlite3-shm"}) namesAfter.erase(companion);
    EXPECT_EQ(namesAfter, namesBefore) << "files were moved, added or removed";
    // Once the trouble is gone the file opens as it was.
    ASSERT_EQ(Prefs::Open(dir.str()), PrefsOpenResult::Opened);
    EXPECT_EQ(Prefs::GetString("SaveCoin"), "99");
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsTrouble, ::testing::ValuesIn(kTroubles), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ' || c == '-') c = '_';
    return n;
});

// A small file system that can be filled: a tmpfs mounted in the test's
// directory where that is allowed (as root), else the same directory under a
// limit on file sizes (set in the process that writes).
class SmallFileSystem {
public:
    explicit SmallFileSystem(const fs::path& where) : path_(where) {
        fs::create_directories(path_);
        const std::string cmd = "mount -t tmpfs -o size=1m tmpfs '" + path_.string() + "' 2>/dev/null";
        mounted_ = geteuid() == 0 && std::system(cmd.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_) std::system(("umount '" + path_.string() + "'").c_str());
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    // Leaves no room for more data: fills the tmpfs, or limits the sizes of
    // the files this process writes to what they hold now.
    void Fill() const {
        if (mounted_) {
            std::ofstream filler(path_ / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size())) filler.flush();
        } else {
            signal(SIGXFSZ, SIG_IGN);
            std::uintmax_t largest = 0;
            for (const auto& e : fs::directory_iterator(path_))
                if (e.is_regular_file()) largest = std::max(largest, e.file_size());
            const rlimit limit{largest + 4096, largest + 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    void Empty() const {
        std::error_code ec;
        fs::remove(path_ / "filler", ec);
    }

private:
    fs::path path_;
    bool mounted_ = false;
};

TEST(PrefsFullDisk, SavesStayInMemoryAndTheFileStaysHealthy) {
    TempDir dir;
    const fs::path place = dir.path() / "small";
    SmallFileSystem small(place);
    if (!small.mounted()) std::fprintf(stderr, "no tmpfs here: filling by a file-size limit instead\n");
    ASSERT_EQ(Prefs::Open(place.string()), PrefsOpenResult::Opened);
    for (int i = 0; i < 20; ++i) Prefs::SetString("before" + std::to_string(i), "kept");
    Prefs::Close();

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The child plays the game on a disk that fills up; it reports how many
    // saves reached the file before the store moved to memory.
    const int status = rwtest::InChild([&] {
        close(pipeFds[0]);
        ::testing::internal::CaptureStderr();
        if (Prefs::Open(place.string()) != PrefsOpenResult::Opened) return 1;
        small.Fill();
        const std::string big(3000, 'v');
        int onFile = 0;
        for (int i = 0; i < 2000 && !Prefs::KeptInMemory(); ++i) {
            if (!Prefs::SetString("save" + std::to_string(i), big)) return 2;
            if (!Prefs::KeptInMemory()) onFile = i + 1;
        }
        if (!Prefs::KeptInMemory()) return 3;  // the disk never filled
        // Later saves go to memory without another word; everything reads back.
        for (int i = 2000; i < 2010; ++i)
            if (!Prefs::SetString("save" + std::to_string(i), big)) return 4;
        for (int i = 0; i < 20; ++i)
            if (Prefs::GetString("before" + std::to_string(i)) != "kept") return 5;
        for (int i = 0; i <= onFile; ++i)
            if (Prefs::GetString("save" + std::to_string(i)) != big) return 6;
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (Lines(err) != 1 || err.find("kept in memory") == std::string::npos) return 7;
        return write(pipeFds[1], &onFile, sizeof onFile) == sizeof onFile ? 0 : 8;
    });
    close(pipeFds[1]);
    int onFile = -1;
    const bool reported = read(pipeFds[0], &onFile, sizeof onFile) == sizeof onFile;
    close(pipeFds[0]);
    ASSERT_EQ(status, 0) << "1 did not open, 2 a save failed, 3 never filled, 4 a later save failed, "
                            "5/6 an entry was lost, 7 not one warning";
    ASSERT_TRUE(reported);

    small.Empty();
    ASSERT_EQ(Prefs::Open(place.string()), PrefsOpenResult::Opened) << "the file was not left healthy";
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Prefs::GetString("before" + std::to_string(i)), "kept");
    for (int i = 0; i < onFile; ++i) EXPECT_TRUE(Prefs::HasKey("save" + std::to_string(i))) << i;
    for (const std::string& n : Names(place)) EXPECT_EQ(n.find("broken"), std::string::npos) << n;
    Prefs::Close();
}

}  // namespace
