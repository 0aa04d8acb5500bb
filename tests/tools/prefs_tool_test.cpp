// railwind-prefs: its commands on a real store, its refusals, and the check
// copies it writes with the device's key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/prefs.h"
#include "game/state/save_load_data.h"
#include "tests/engine/prefs_test_support.h"
#include "tools/prefs/prefs_tool.h"

namespace fs = std::filesystem;
using rw::Prefs;
using rw::SaveLoadData;
using rwtest::ScopedEnv;
using rwtest::TempDir;

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

// Gives each test its own store directory and a fixed device id. The tool runs inside the test
// process and shares the static state of Prefs and SaveLoadData with it, so a test that has opened
// the store closes it before running the tool again.
class PrefsTool : public ::testing::Test {
protected:
    // The open store and the key are static and would carry over into the next test. This runs
    // before the members are destroyed, so the store is closed while its directory object still
    // exists.
    void TearDown() override {
        Prefs::Close();
        SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
    }
    // The tool on this test's store.
    ToolRun Run(std::vector<std::string> args) {
        // The option goes in front, so {"get", "k"} becomes {"--prefs", DIR, "get", "k"}.
        args.insert(args.begin(), {"--prefs", dir.str()});
        return RunBare(args);
    }
    // Passes the arguments on untouched, for cases where the store option itself is missing, wrong
    // or points elsewhere.
    static ToolRun RunBare(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = rw::RunPrefsTool(args, out, err);
        return {status, out.str(), err.str()};
    }
    // The store as the game opens it afterwards.
    void OpenAsTheGame() { ASSERT_EQ(Prefs::Open(dir.str()), rw::PrefsOpenResult::Opened); }

    TempDir dir;
    ScopedEnv device{"RAILWIND_DEVICE_ID", std::string("tool7-device")};
};

TEST_F(PrefsTool, SetGetListDelete) {
    EXPECT_EQ(Run({"set", "SaveBodyHero", "003"}).status, 0);
    EXPECT_EQ(Run({"set", "Note", "tab\there\nand a line"}).status, 0);
    const ToolRun got = Run({"get", "SaveBodyHero"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "003\n");
    const ToolRun listed = Run({"list"});
    EXPECT_EQ(listed.status, 0);
    // Note comes first although it was set second. Tabs part the three columns, so a tab or line
    // break inside a value has to be written out to keep one entry on one line.
    EXPECT_EQ(listed.out, "Note\ttext\ttab\\there\\nand a line\nSaveBodyHero\ttext\t003\n");

    EXPECT_EQ(Run({"delete", "SaveBodyHero"}).status, 0);
    const ToolRun gone = Run({"get", "SaveBodyHero"});
    // A missing entry is status 1, apart from the 2 for bad arguments, and standard output stays
    // empty so that the message cannot be taken for a value.
    EXPECT_EQ(gone.status, 1);
    EXPECT_EQ(gone.out, "");
    EXPECT_NE(gone.err.find("no entry 'SaveBodyHero'"), std::string::npos) << gone.err;
    EXPECT_EQ(Run({"delete", "SaveBodyHero"}).status, 1);
    // A missing key is echoed on one line, its control bytes written out.
    const ToolRun odd = Run({"get", "a\nb\x1b[2J"});
    EXPECT_EQ(odd.status, 1);
    EXPECT_NE(odd.err.find("no entry 'a\\x0ab\\x1b[2J'"), std::string::npos) << odd.err;
}

TEST_F(PrefsTool, ProtectedValuesVerifyWithTheDeviceKey) {
    ASSERT_EQ(Run({"set", "NetworkNamePlay", "Bob Smith", "--protected"}).status, 0);
    // The option is accepted before the command as well as after its arguments.
    ASSERT_EQ(Run({"--protected", "set", "SaveCoin", "250"}).status, 0);
    ASSERT_EQ(Run({"set", "SaveKey", "9"}).status, 0);  // without a check copy
    OpenAsTheGame();
    // The tool wrote the check copies under the device id "tool7-device", and they are expected to
    // verify with "tool7" as the key.
    SaveLoadData::khoaBiMat = "tool7";
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "Bob Smith");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "250");
    // The value is there, but a checked load gives an empty string because no check copy, stored
    // under the key plus "mh", goes with it.
    EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "");
    EXPECT_FALSE(Prefs::HasKey("SaveKeymh"));
    SaveLoadData::khoaBiMat = "other";  // another device's key
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
    // The tool is about to change the store, so the test lets go of it first.
    Prefs::Close();

    // Deleting takes the check copy along.
    ASSERT_EQ(Run({"delete", "SaveCoin"}).status, 0);
    OpenAsTheGame();
    EXPECT_FALSE(Prefs::HasKey("SaveCoinmh"));
    // Deleting one entry must leave the check copy of another alone.
    EXPECT_TRUE(Prefs::HasKey("NetworkNamePlaymh"));
}

TEST_F(PrefsTool, IntegerEntriesStayIntegers) {
    OpenAsTheGame();
    // The entry has to exist as an integer beforehand, since its stored kind is what the tool must
    // respect.
    Prefs::SetInt("SaveTotalUseGame", 4);
    Prefs::Close();
    EXPECT_EQ(Run({"set", "SaveTotalUseGame", "-12"}).status, 0);
    // Two refusals: text that is only partly a number, and a check copy asked for an integer
    // entry.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"set", "SaveTotalUseGame", "12x"}, {"set", "SaveTotalUseGame", "5", "--protected"}}) {
        const ToolRun r = Run(refused);
        EXPECT_EQ(r.status, 2) << refused[2];
        EXPECT_EQ(rwtest::Lines(r.err), 1) << r.err;
    }
    OpenAsTheGame();
    // Still -12, so neither refused command changed the value.
    EXPECT_EQ(Prefs::GetInt("SaveTotalUseGame"), -12);
    EXPECT_FALSE(Prefs::HasKey("SaveTotalUseGamemh"));
}

TEST_F(PrefsTool, NewEntriesTheGameReadsAsIntegersAreWrittenAsIntegers) {
    const struct {
        const char* key;
        bool integer;
    } cases[] = {
        {"SaveTotalUseGame", true},  // a saved count
        {"GetKeyHour", true},        // a part of a clock stamp
        {"SaveVersionCode", true},
        {"SaveOldDay", false},       // a protected text that ends like a stamp
        {"SaveCoin", false},         // numbers with check copies are text
    };
    // The store is new and "7" would do for either kind, so only the key can decide how each entry
    // is written.
    for (const auto& c : cases) EXPECT_EQ(Run({"set", c.key, "7"}).status, 0) << c.key;
    OpenAsTheGame();
    for (const auto& c : cases) {
        const auto entry = Prefs::Find(c.key);
        ASSERT_TRUE(entry) << c.key;
        EXPECT_EQ(entry->kind, c.integer ? Prefs::kIntKind : std::string("text")) << c.key;
    }
    // The fallback of -1 sets a missing entry apart from the stored 7.
    EXPECT_EQ(Prefs::GetInt("GetKeyHour", -1), 7);
}

TEST_F(PrefsTool, BadArgumentsExitTwoWithOneLineAndWriteNothing) {
    const std::vector<std::string> cases[] = {
        {},
        {"bogus"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k"},
        {"set", "", "v"},
        {"delete"},
        {"list", "extra"},
        {"get", "k", "--protected"},
        {"--nope", "list"},
        {"--prefs"},
    };
    for (const auto& args : cases) {
        const ToolRun r = RunBare(args);
        // Joins the arguments so that a failure names the case it came from.
        std::string shown;
        for (const std::string& a : args) shown += a + " ";
        EXPECT_EQ(r.status, 2) << shown;
        EXPECT_EQ(rwtest::Lines(r.err), 1) << shown << r.err;
        EXPECT_NE(r.err.find("usage: railwind-prefs"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
    EXPECT_FALSE(fs::exists(dir.path() / Prefs::kFileName));
}

TEST_F(PrefsTool, RefusesWhatTheGameRefuses) {
    std::ofstream(dir.path() / "plain-file") << "x";
    const std::string file = (dir.path() / "plain-file").string();
    struct Case {
        std::string prefs;
        std::optional<std::string> deviceId;
        // Text the one-line error must contain, which shows that the refusal came for the expected
        // reason.
        const char* mentions;
    };
    const Case cases[] = {
        {file, "tool7-device", "not a directory"},
        {file + "/below", "tool7-device", "cannot create"},
        {dir.str(), "abcd", "RAILWIND_DEVICE_ID"},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's device id for this one pass of the loop.
        ScopedEnv id("RAILWIND_DEVICE_ID", c.deviceId);
        const ToolRun r = RunBare({"--prefs", c.prefs, "set", "SaveCoin", "1"});
        EXPECT_EQ(r.status, 2) << c.prefs;
        EXPECT_EQ(rwtest::Lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
    // The last case names this very directory, so a refused device id must not leave a store file
    // behind.
    EXPECT_FALSE(fs::exists(dir.path() / Prefs::kFileName));
}

TEST_F(PrefsTool, AStoreThatCannotBeWrittenIsNotClaimedWritten) {
    ASSERT_EQ(Run({"set", "SaveCoin", "10", "--protected"}).status, 0);
    // Others keep read access because the child below may run as a user who does not own the
    // directory.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    // Root ignores permission bits, so the check needs a process without root rights. A failed
    // expectation in a child would not reach this process, so the outcome travels in the exit
    // status.
    const int status = rwtest::InChildAsOrdinaryUser([&] {
        ::testing::internal::CaptureStderr();
        const ToolRun set = Run({"set", "SaveCoin", "20"});
        const ToolRun get = Run({"get", "SaveCoin"});
        ::testing::internal::GetCapturedStderr();
        // One bit for each failure: 1 for the set, 2 for the get, 3 when both went wrong.
        return (set.status == 1 ? 0 : 1) | (get.status == 0 && get.out == "10\n" ? 0 : 2);
    });
    // Restored before the assertions, since a failing ASSERT leaves the test at once and the
    // directory would stay read-only.
    fs::permissions(dir.path(), fs::perms::owner_all);
    // Kept apart from the bits above, so a setup that failed is not read as a fault of the tool.
    ASSERT_NE(status, rwtest::kCouldNotDropRoot);
    EXPECT_EQ(status, 0) << "1: the set did not fail, 2: the entry could not be read";
    OpenAsTheGame();
    EXPECT_EQ(Prefs::GetString("SaveCoin"), "10");
}

}  // namespace
