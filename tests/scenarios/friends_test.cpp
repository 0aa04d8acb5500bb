// Two players become friends in the game against a real railwind-server: A signs
// up and runs; B signs up (the login bonus), invites A, signs out and in again (no
// second bonus); A accepts; B's next run races A as the score to beat (friends as
// the source) and B's results page lists A among the friends. Runs that wait for
// the server at a player's pace run in a window (the suite runs under Xvfb); the
// long runs are headless. With RW_SHOTS_DIR set, the sign-in box, the account,
// the invite box, B's run with A to beat and the friends tab are also saved there
// as screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "run_game.h"
#include "social_scenario.h"
#include "tests/server/server_fixture.h"

using nlohmann::json;

namespace {

constexpr const char* kInvite = "ContainMainGame/MainPageUI/MenuButtons/ButtonInvite";

struct Player {
    std::string name, password, dir, device;
    std::string Env() const { return "RAILWIND_DEVICE_ID=" + device; }
};

std::string Whole(const json& score) { return std::to_string(std::llround(score.get<double>())); }

class FriendsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = rwtest::StartQuickSocialServer(store_, server_);
        dir_ = rwtest::ScratchDir("friends");
        if (const char* shots = std::getenv("RW_SHOTS_DIR")) shots_ = shots;
    }
    // A player past the first-run guide, with a store of its own.
    Player MakePlayer(const std::string& name, const std::string& tag) {
        Player p{name, tag + " secret words", dir_ + "/" + tag, "friendsdevice" + tag};
        std::filesystem::create_directories(p.dir);
        EXPECT_TRUE(rwtest::StoreProtected(p.dir, p.Env(), {"SaveGameGuide NO"}));
        return p;
    }
    // One run of the player's game; `window` runs keep to real time.
    json Run(const Player& p, const std::string& script, double seconds, const std::string& step, bool window,
             const std::string& screenshot = "") {
        const std::string input = dir_ + "/" + step + ".txt", dump = dir_ + "/" + step + ".json";
        std::ofstream(input) << script;
        std::string args = window ? (screenshot.empty() ? "--size 270x480" : "--size 540x960") : "--headless";
        args += " --seconds " + std::to_string(seconds) + " --server " + base_ + " --prefs " + p.dir + " --input " +
                input + " --dump-state " + dump;
        if (!screenshot.empty()) args += " --screenshot " + shots_ + "/friends-" + screenshot + ".png";
        const auto run = rwtest::RunGame(args, p.Env());
        EXPECT_EQ(run.status, 0) << step << ": " << run.stderrText;
        return json::parse(rwtest::ReadFile(dump));
    }
    // A screenshot run, only when screenshots are asked for, on a copy of the
    // player's store: the scenario goes on from the same state either way.
    void Shot(const Player& p, const std::string& script, double seconds, const std::string& name) {
        if (shots_.empty()) return;
        Player copy = p;
        copy.dir = dir_ + "/shot-" + name;
        std::filesystem::remove_all(copy.dir);
        std::filesystem::copy(p.dir, copy.dir, std::filesystem::copy_options::recursive);
        Run(copy, script, seconds, "shot-" + name, true, name);
    }
    static std::string Scenario(const std::string& file) {
        return rwtest::ReadFile(std::string(RW_SCENARIO_DIR) + "/" + file);
    }

    std::optional<rwtest::TestStore> store_;
    std::optional<rwtest::ServerProcess> server_;
    std::string base_, dir_, shots_;
};

TEST_F(FriendsScenario, TwoPlayersBecomeFriendsAndTheSecondRacesTheFirst) {
    using rwtest::kInviteBox;
    using rwtest::kSignInBox;
    const Player a = MakePlayer("Ann Lee", "a");
    const Player b = MakePlayer("Bob Stone", "b");

    // The sign-in box as a player fills it in (not sent).
    Shot(a, rwtest::SignInLines(9.0, "", a.name, a.password), 11, "sign-in");
    const json a1 = Run(a, rwtest::SignInLines(9.0, "ButtonSignUp", a.name, a.password), 12, "a-signup", true);
    ASSERT_EQ(a1.at("social").at("token"), "set");
    EXPECT_EQ(a1.at("Modules").at("totalCoin"), 10000) << "the login bonus";

    // A's run: its results page posts A's best to the social service too.
    const json a2 = Run(a, Scenario("friends_a.txt"), 100, "a-run", false);
    const std::string bestA = Whole(a2.at("Modules").at("totalScore"));
    ASSERT_GT(std::stoll(bestA), 0);
    const json& ownA = a2.at("results").at("friends");
    ASSERT_EQ(ownA.size(), 1u) << a2.at("results");
    EXPECT_EQ(ownA[0].at("name"), "Ann");
    EXPECT_EQ(ownA[0].at("score"), bestA);

    // B signs up and invites A by name: the bonus and one invited player.
    std::string invite = rwtest::SignInLines(9.0, "ButtonSignUp", b.name, b.password);
    invite += std::string("12.5 click ") + kInviteBox + "InputNames\n12.6 text " + a.name + "\n12.8 click " +
              kInviteBox + "ButtonInvite\n";
    const json b1 = Run(b, invite, 15, "b-signup", true);
    EXPECT_EQ(b1.at("Modules").at("totalCoin"), 10000 + 300);

    // The account in the sign-in box: B signs out there, then signs in again.
    const std::string account = std::string("9 click ") + kInvite + "\n9.5 click " + kInviteBox + "ButtonAccount\n";
    Shot(b, account, 11, "account");
    std::ostringstream again;
    again << account << "10.5 click " << kSignInBox << "Account/Menu/ButtonSignOut\n"
          << "11 click " << kSignInBox << "InputName\n11.1 text " << b.name << "\n"
          << "11.3 click " << kSignInBox << "InputPassword\n11.4 text " << b.password << "\n"
          << "11.6 click " << kSignInBox << "ButtonSignIn\n";
    const json b2 = Run(b, again.str(), 14, "b-signin", true);
    EXPECT_EQ(b2.at("social").at("token"), "set") << "signed in again";
    EXPECT_EQ(b2.at("Modules").at("totalCoin"), 10000 + 300) << "a second sign-in pays nothing";

    // A sees B's invitation in the invite box and accepts it.
    const std::string open = std::string("9 click ") + kInvite + "\n";
    Shot(a, open, 11.5, "invite");
    const json a4 = Run(a, open + "10.5 click " + kInviteBox + "ButtonAccept\n", 12, "a-accept", true);
    EXPECT_EQ(a4.at("social").at("token"), "set");

    // B, with friends as the ghost's source, races A and passes A's best.
    ASSERT_TRUE(rwtest::StoreProtected(b.dir, b.Env(), {"SaveCountryEnemy 0"}));
    // Early in B's run the panel under the pause button shows A as the score to beat.
    Shot(b, Scenario("friends_b.txt"), 19, "ghost");
    const json b3 = Run(b, Scenario("friends_b.txt"), 100, "b-race", false);
    ASSERT_GT(std::stoll(Whole(b3.at("Modules").at("totalScore"))), std::stoll(bestA));
    bool racedA = false;
    for (const json& o : b3.at("ghost").at("overtaken"))
        if (o.at("name") == "ANN" && Whole(o.at("score")) == bestA) racedA = true;  // the badge's capitals
    EXPECT_TRUE(racedA) << b3.at("ghost");
    // The friends tab lists both, best first, B's own row marked.
    const json& rows = b3.at("results").at("friends");
    ASSERT_EQ(rows.size(), 2u) << b3.at("results");
    EXPECT_EQ(rows[0].at("name"), "Bob");
    EXPECT_EQ(rows[0].at("score"), Whole(b3.at("Modules").at("totalScore")));
    EXPECT_TRUE(rows[0].at("own"));
    EXPECT_EQ(rows[1].at("name"), "Ann");
    EXPECT_EQ(rows[1].at("score"), bestA);
    EXPECT_FALSE(rows[1].at("own"));
    EXPECT_EQ(b3.at("results").at("ownRow").at("name"), "Bob");

    // The friends tab of B's results page, opened from the menu.
    Shot(b,
         "9.5 click MainGameUI/RateBox/Panel/Body/ButtonClose\n"
         "10 click ContainMainGame/MainPageUI/MenuButtons/ButtonTopRun\n"
         "10.5 click MainGameUI/ContainAchievement/MainCamera/TabFriend\n",
         13, "tab");
    EXPECT_EQ(server_->AccessLog().find("Bearer"), std::string::npos) << "no token in the server's log";
}

}  // namespace
