// Runs against railwind-server with one mission and one challenge in its goal
// tables: the first start takes both, the bot's run in the next start completes
// them, the rewards are paid and saved, and a later start keeps them without
// offering either again that day.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "run_game.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

extern char** environ;

namespace {

const std::string kDeviceEnv = "env RAILWIND_DEVICE_ID=missions-scenario-device";
constexpr const char* kMission = "0;3;1;2";   // three gems for two keys
constexpr const char* kChallenge = "EN;RUN;4;1,2";  // R, U, N for one score booster

// railwind-server on a free loopback port, seeded from `dir`/seeds.
class GoalServer {
public:
    explicit GoalServer(const std::string& dir) : log_(dir + "/server.log") {
        std::filesystem::create_directories(dir + "/seeds");
        std::ofstream(dir + "/seeds/missions.txt") << kMission << "\n";
        std::ofstream(dir + "/seeds/challenges.txt") << kChallenge << "\n";
        const std::vector<std::string> args = {RW_SERVER_BINARY, "serve", "--http", "127.0.0.1:0", "--db",
                                               "sqlite:" + dir + "/goals.sqlite3", "--data", dir + "/seeds",
                                               "--access-log", "off"};
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 500 && port_.empty(); ++i) {
            std::smatch m;
            const std::string out = ReadFile(log_);
            if (std::regex_search(out, m, listening)) port_ = m[1];
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(port_.empty()) << ReadFile(log_);
    }
    ~GoalServer() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::string base() const { return "http://127.0.0.1:" + port_ + "/"; }

private:
    std::string log_;
    pid_t pid_ = -1;
    std::string port_;
};

json Play(const std::string& serverBase, const std::string& dir, const std::string& how, const std::string& dump) {
    const auto r = RunGame("--headless --seed 1 " + how + " --server " + serverBase + " --prefs " + dir +
                               "/store --dump-state " + dir + "/" + dump,
                           kDeviceEnv);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/" + dump));
}

}  // namespace

TEST(MissionsScenario, TheBotsRunCompletesTheDaysMissionAndChallengeAndTheRewardsStay) {
    const std::string dir = rwtest::ScratchDir("missions");
    const std::string set = kDeviceEnv + " " + RW_PREFS_BINARY + " --prefs " + dir + "/store set SaveGameGuide NO --protected";
    ASSERT_EQ(std::system(set.c_str()), 0);
    GoalServer server(dir);

    // The first start takes both at once (nothing was in use) and stores them, so
    // the bot's run below has them from its first piece on. That run needs no
    // server (a definition in use is not fetched again), which keeps it the same
    // run every time.
    const json first = Play(server.base(), dir, "--seconds 60", "first.json");
    const json& taken = first.at("missions");
    EXPECT_EQ(taken.at("mission").at("use"), taken.at("mission").at("offered"));
    EXPECT_EQ(taken.at("challenge").at("use"), taken.at("challenge").at("offered"));
    EXPECT_EQ(first.at("Modules").at("autoGetMissions"), false);

    const json run = Play("http://127.0.0.1:1/", dir, "--bot --seconds 90", "run.json");
    const json& goals = run.at("missions");
    // ID;DAY;definition: the day's stamp is today's UTC date.
    const std::string mission = taken.at("mission").at("use");
    EXPECT_TRUE(mission.starts_with("1;") && mission.ends_with(std::string(";") + kMission)) << mission;
    EXPECT_EQ(goals.at("mission").at("old"), mission) << "taken at the first reset and completed";
    EXPECT_EQ(goals.at("mission").at("use"), "");
    EXPECT_EQ(goals.at("challenge").at("use"), "");
    EXPECT_EQ(goals.at("challenge").at("listTextColect"), json({"R", "U", "N"}));
    const std::string challengeOld = goals.at("challenge").at("old");
    EXPECT_EQ(challengeOld, taken.at("challenge").at("use"));
    EXPECT_EQ(challengeOld.substr(challengeOld.find(';', 2) + 1), "RUN;4;1,2");
    const json rewards = {
        {{"goal", "challenge"}, {"definition", challengeOld}, {"rewardKind", 4}, {"amount", 1}},
        {{"goal", "mission"}, {"definition", mission}, {"rewardKind", 1}, {"amount", 2}},
    };
    json paid = goals.at("rewards");
    std::sort(paid.begin(), paid.end(), [](const json& a, const json& b) { return a.at("goal") < b.at("goal"); });
    EXPECT_EQ(paid, rewards) << "each paid once";
    EXPECT_EQ(run.at("Modules").at("totalKey"), 2);
    EXPECT_EQ(run.at("Modules").at("totalScoreBooster"), 1);

    // The next start reads the rewards and the completed definitions from the store;
    // the server's same definitions are not offered again today.
    const json next = Play(server.base(), dir, "--seconds 60", "next.json");
    EXPECT_EQ(next.at("Modules").at("totalKey"), 2);
    EXPECT_EQ(next.at("Modules").at("totalScoreBooster"), 1);
    EXPECT_EQ(next.at("missions").at("mission").at("old"), mission);
    EXPECT_EQ(next.at("missions").at("mission").at("use"), "");
    EXPECT_EQ(next.at("missions").at("mission").at("offered"), "") << "refused: completed today";
    EXPECT_EQ(next.at("missions").at("challenge").at("offered"), "");
    EXPECT_EQ(next.at("missions").at("rewards"), json::array());
}
