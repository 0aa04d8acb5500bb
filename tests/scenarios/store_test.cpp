// The settings store across programs: what railwind-prefs writes, the game
// loads; and the store's command-line refusals.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// RAILWIND_DEVICE_ID for the programs started within one scope.
class DeviceId {
public:
    // Programs started through `std::system` inherit this variable. An empty optional removes it,
    // so that a value inherited from the test's own environment does not reach them.
    explicit DeviceId(const std::optional<std::string>& id) {
        if (id) setenv("RAILWIND_DEVICE_ID", id->c_str(), 1);
        else unsetenv("RAILWIND_DEVICE_ID");
    }
    // Clears the variable and does not restore an earlier value, so these scopes must not be
    // nested: the end of an inner one would leave the outer one without its id.
    ~DeviceId() { unsetenv("RAILWIND_DEVICE_ID"); }
    // A copy's destructor would unset the variable while the original is still in scope.
    DeviceId(const DeviceId&) = delete;
    DeviceId& operator=(const DeviceId&) = delete;
};

// Runs railwind-prefs with these (already quoted) arguments; its exit status.
int RunTool(const std::string& args) {
    // The tool's output is discarded, so callers judge it by status alone. A tool killed by a
    // signal gives -1, which fails a comparison with 0 like any other error.
    const int raw = std::system((std::string(RW_PREFS_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Because `--prefs` is passed, `RunGame` neither empties nor deletes the store, and a test can
// change it between two calls. Each call overwrites the same dump file.
json ModulesAfterAShortRun(const std::string& prefs, const std::string& dir) {
    const auto r = RunGame("--headless --seconds 8 --prefs " + prefs + " --dump-state " + dir + "/s.json");
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json")).at("Modules");
}

// The id has to stay the same for the tool and the game, since check copies are keyed by the
// device; it therefore covers the whole test.
TEST(Store, ProtectedValuesSetWithTheToolLoadInTheGame) {
    DeviceId id(std::string("scen1-device"));
    struct Case {
        const char* key;
        const char* field;
        const char* loaded;  // the text loaded, or null for the number 4321
    };
    const Case cases[] = {
        {"SaveDataMissionsOld", "dataMissionsOld", "Bob Smith"},
        {"NetworkNamePlay", "namePlayOnline", "Bob Smith"},
        {"SaveCoin", "totalCoin", nullptr},
    };
    const std::string dir = rwtest::ScratchDir("tool-to-game");
    const std::string prefs = dir + "/store";
    for (const Case& c : cases) {
        // The single quotes are for the shell, which would otherwise split the name into two
        // arguments.
        const std::string value = c.loaded ? "'Bob Smith'" : "4321";
        ASSERT_EQ(RunTool("--prefs " + prefs + " set " + c.key + " " + value + " --protected"), 0) << c.key;
    }
    const json modules = ModulesAfterAShortRun(prefs, dir);
    for (const Case& c : cases) {
        if (c.loaded) EXPECT_EQ(modules.at(c.field), c.loaded) << c.key;
        else EXPECT_EQ(modules.at(c.field), 4321) << c.key;
    }

    // A value changed without its check copy does not verify: the default.
    ASSERT_EQ(RunTool("--prefs " + prefs + " set SaveCoin 5000"), 0);
    // Neither the new 5000 nor the earlier 4321 is loaded: the total falls back to 0.
    EXPECT_EQ(ModulesAfterAShortRun(prefs, dir).at("totalCoin"), 0);
}

TEST(Store, AStoreThatCannotBeWrittenIsReadKeptAndNamedOnce) {
    DeviceId id(std::string("scen1-device"));
    const std::string dir = rwtest::ScratchDir("read-only-store");
    const std::string prefs = dir + "/store";
    ASSERT_EQ(RunTool("--prefs " + prefs + " set SaveCoin 4321 --protected"), 0);
    const std::string file = prefs + "/prefs.sqlite3";
    // Taken before the game runs, so the comparison at the end covers every byte of the database
    // file.
    const std::string before = ReadFile(file);
    namespace fs = std::filesystem;
    // The file needs only the read bits, but folders also need the search bits, or the game could
    // not reach the database inside them when it runs under another user id.
    const auto everyone = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto search = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(dir, everyone | search);
    fs::permissions(file, everyone);
    fs::permissions(prefs, everyone | search);
    const std::string out = dir + "/out";
    fs::create_directories(out);
    fs::permissions(out, fs::perms::all);
    // Permissions do not bind the superuser: the game then runs as an ordinary user.
    const std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // The shell opens this file before `setpriv` changes the user, but the game itself writes
    // `s.json` as that user, which is why `out` is open to all.
    const std::string errFile = out + "/stderr";
    const int raw = std::system((asUser + RW_GAME_BINARY + " --headless --seconds 8 --prefs " + prefs +
                                 " --dump-state " + out + "/s.json 2>" + errFile)
                                    .c_str());
    const std::string err = ReadFile(errFile);
    // Write access is given back before the first ASSERT below, because a failing ASSERT leaves
    // the test at once and would skip it.
    fs::permissions(prefs, fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("kept in memory"), std::string::npos) << err;
    EXPECT_EQ(json::parse(ReadFile(out + "/s.json")).at("Modules").at("totalCoin"), 4321);
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the contents of two
    // binary files.
    EXPECT_TRUE(ReadFile(file) == before) << "the store was changed";
    for (const auto& e : fs::directory_iterator(prefs))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

// Each refusal must give exit status 2, exactly one line on stderr that names the cause, and no
// dump.
TEST(Store, ABadStorePlaceOrDeviceIdIsRefusedWithOneLine) {
    const std::string dir = rwtest::ScratchDir("store-refusals");
    const std::string plain = dir + "/plain-file";
    // The temporary stream is closed at the end of this statement, so the byte is on disk before
    // the game starts.
    std::ofstream(plain) << "x";
    struct Case {
        std::string prefs;
        std::optional<std::string> deviceId;
        const char* mentions;
    };
    // Each case has one fault. `/below` cannot be created because its parent is a regular file,
    // and the third case has a usable folder, so only the id `abc` is left to refuse. The first
    // two run with no id set.
    const Case cases[] = {
        {plain, std::nullopt, "not a directory"},
        {plain + "/below", std::nullopt, "cannot create"},
        {dir + "/fine", std::string("abc"), "RAILWIND_DEVICE_ID"},
    };
    for (const Case& c : cases) {
        DeviceId id(c.deviceId);
        const auto r = RunGame("--headless --frames 5 --prefs " + c.prefs + " --dump-state " + dir + "/never.json");
        EXPECT_EQ(r.status, 2) << c.prefs;
        EXPECT_EQ(std::count(r.stderrText.begin(), r.stderrText.end(), '\n'), 1) << r.stderrText;
        EXPECT_NE(r.stderrText.find(c.mentions), std::string::npos) << r.stderrText;
        EXPECT_FALSE(std::filesystem::exists(dir + "/never.json"));
    }
    // The refused runs leave the plain file as it was, and the bad id is refused before a database
    // appears in the otherwise usable folder.
    EXPECT_EQ(ReadFile(plain), "x");
    EXPECT_FALSE(std::filesystem::exists(dir + "/fine/prefs.sqlite3"));
}

}  // namespace
