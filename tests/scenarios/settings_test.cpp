// The settings and the reminder across whole runs: --deliver-reminders
// delivers a due reminder once and reports nothing the second time; a start
// of the game schedules the reminder in the store (unless switched off); the
// settings panel opened from the menu changes a setting that the next start
// reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/platform/local_notifications.h"
#include "engine/platform/prefs.h"
#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

// Runs the store tool through the shell with both output streams discarded, so the exit status is
// all a caller learns; -1 stands for a tool that did not exit normally, for instance one ended by
// a signal.
int RunTool(const std::string& args) {
    const int raw = std::system((std::string(RW_PREFS_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Plays ten headless seconds and returns the settings part of the dump. Since `prefs` is passed
// on, RunGame neither makes nor removes a store of its own, and a second call with the same folder
// acts as the next start of the same installation.
json SettingsAfterARun(const std::string& prefs, const std::string& dir, const std::string& more = "") {
    const auto r = RunGame("--headless --seconds 10 --prefs " + prefs + " --dump-state " + dir + "/s.json " + more);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json")).at("settings");
}

// The reminders are put into the store by this process, and the game then runs as a separate one
// on the same folder. The store is closed before each run and opened again only to look at the
// result.
TEST(Reminders, DeliveredOnceWhileTheGameIsClosed) {
    const std::string dir = rwtest::ScratchDir("deliver");
    const std::string prefs = dir + "/store";
    const std::string sink = dir + "/delivered.txt";
    const int64_t now = rw::LocalNotifications::Now();
    rw::Prefs::Open(prefs);
    // One reminder was due a minute ago and the other is due in an hour, so a correct delivery
    // picks exactly the first. Its semicolon and exclamation mark have to come back unchanged in
    // the output below.
    rw::LocalNotifications::Schedule({1, now - 60, 0, "Railwind Rush", "Come back; now!"});
    rw::LocalNotifications::Schedule({2, now + 3600, 0, "Later", "Not yet"});
    rw::Prefs::Close();

    const std::string env = "RAILWIND_NOTIFY_FILE=" + sink;
    const auto first = RunGame("--deliver-reminders --prefs " + prefs, env);
    EXPECT_EQ(first.status, 0) << first.stderrText;
    EXPECT_EQ(first.stdoutText, "delivered reminder 1: Railwind Rush: Come back; now!\n");
    EXPECT_EQ(ReadFile(sink), "Railwind Rush\tCome back; now!\n");
    // The same store again: empty output and a sink that still holds one line show that the first
    // delivery used the reminder up.
    const auto second = RunGame("--deliver-reminders --prefs " + prefs, env);
    EXPECT_EQ(second.status, 0) << second.stderrText;
    EXPECT_EQ(second.stdoutText, "") << "nothing is due any more";
    EXPECT_EQ(ReadFile(sink), "Railwind Rush\tCome back; now!\n");

    rw::Prefs::Open(prefs);
    EXPECT_FALSE(rw::LocalNotifications::Find(1));
    EXPECT_TRUE(rw::LocalNotifications::Find(2)) << "the later one waits";
    rw::Prefs::Close();

    // With no --prefs in the arguments RunGame supplies a fresh, empty store, so having nothing to
    // deliver counts as success.
    const auto empty = RunGame("--deliver-reminders", env);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.stdoutText, "");
    // The temporary stream closes at the end of this statement, so a plain file already stands
    // where the store folder is expected when the game starts; that has to end in status 2, not in
    // an empty success.
    std::ofstream(dir + "/file") << "not a folder";
    EXPECT_EQ(RunGame("--deliver-reminders --prefs " + dir + "/file", env).status, 2);
    std::filesystem::remove_all(dir);
}

TEST(Reminders, EachStartSchedulesOneAtLeastFourDaysAhead) {
    const std::string dir = rwtest::ScratchDir("schedule");
    const std::string prefs = dir + "/store";
    // Read before the game starts, so the time the run itself takes can only lengthen the measured
    // distance and never push it under the lower bound.
    const int64_t before = rw::LocalNotifications::Now();
    const json settings = SettingsAfterARun(prefs, dir);
    ASSERT_TRUE(settings.at("reminder").is_object()) << settings.dump();
    const json& r = settings.at("reminder");
    EXPECT_EQ(r.at("id"), 1);
    EXPECT_EQ(r.at("title"), "Railwind Rush");
    // The bound is three days, 259200 s, because a fixed time of day can shorten the four. Started
    // at 22:00 and due at 10:00 four dates later, a reminder is 3.5 days or 302400 s away, which
    // still passes.
    EXPECT_GE(r.at("due").get<int64_t>() - before, 3 * 86400) << "four days ahead, at a time of day";
    EXPECT_LE(r.at("due").get<int64_t>() - before, 11 * 86400);
    EXPECT_EQ(r.at("repeats"), true);

    // Written to the store the first run used, which already holds a reminder, so the null below
    // means that a start also removes what an earlier one scheduled.
    ASSERT_EQ(RunTool("--prefs " + prefs + " set SaveReminders 0 --protected"), 0);
    const json off = SettingsAfterARun(prefs, dir);
    EXPECT_EQ(off.at("remindersOn"), 0);
    EXPECT_TRUE(off.at("reminder").is_null()) << "switched off, the old one is withdrawn";
    std::filesystem::remove_all(dir);
}

TEST(SettingsPanel, OpenedFromTheMenuAChangeReachesTheNextStart) {
    const std::string dir = rwtest::ScratchDir("panel");
    const std::string prefs = dir + "/store";
    const std::string script = dir + "/panel.txt";
    // The order matters: the first click opens the panel that holds the rows, and the language row
    // opens the list that holds ItemJP. The last click comes at 9.9 s, just before the run ends at
    // 10 s.
    std::ofstream(script) << "9.0 click ContainMainGame/MainPageUI/MenuButtons/ButtonSetting\n"
                             "9.5 click MainGameUI/MesSetting/Panel/Body/RowCurvedWorld/Button\n"
                             "9.6 click MainGameUI/MesSetting/Panel/Body/RowRenderScale/Button\n"
                             "9.7 click MainGameUI/MesSetting/Panel/Body/RowReducedEffect/Button\n"
                             "9.8 click MainGameUI/MesSetting/Panel/Body/RowLanguage/Button\n"
                             "9.9 click MainGameUI/ListLanguageBox/Panel/Body/ContentList/ItemJP\n";
    const auto r = RunGame("--headless --seconds 10 --input " + script + " --prefs " + prefs + " --dump-state " +
                           dir + "/s.json");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const json dump = json::parse(ReadFile(dir + "/s.json"));
    const json& settings = dump.at("settings");
    // The store was empty, so these are the values one click on each row gives from the defaults.
    EXPECT_EQ(settings.at("curvedWorld"), 0);
    EXPECT_EQ(settings.at("renderScale"), 75);
    EXPECT_EQ(settings.at("reducedEffect"), 2);
    EXPECT_EQ(settings.at("language"), "JP");
    const json& shown = settings.at("shownPanels");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "MesSetting"), shown.end()) << shown.dump();

    // This run has no input script, so the changed values can only have come from the store.
    const json next = SettingsAfterARun(prefs, dir);
    EXPECT_EQ(next.at("curvedWorld"), 0);
    EXPECT_EQ(next.at("renderScale"), 75);
    EXPECT_EQ(next.at("reducedEffect"), 2);
    EXPECT_EQ(next.at("language"), "JP");
    EXPECT_NE(next.at("reminder").at("text"), settings.at("reminder").at("text"))
        << "the next start words the reminder in the chosen language";
    // A failed ASSERT returns before this line and leaves the folder for inspection, while a
    // failed EXPECT still reaches it.
    std::filesystem::remove_all(dir);
}

}  // namespace
