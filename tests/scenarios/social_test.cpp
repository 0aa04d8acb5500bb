// The social service from the game's side, in whole runs against a real
// railwind-server: signing up in the game's sign-in box pays the login bonus once,
// an invitation pays per invited player, and a friend's score reaches the ghost's
// opponents when friends are the source. The token is kept only in the store.
// The runs need a display (the suite runs under Xvfb).
#include <gtest/gtest.h>

#include <fstream>

#include "protocol/social_protocol.h"
#include "run_game.h"
#include "social_scenario.h"
#include "tests/server/server_fixture.h"

using nlohmann::json;

namespace {

void SetEntry(const std::string& dir, const std::string& key, const std::string& value) {
    const int raw = std::system((std::string(RW_PREFS_BINARY) + " --prefs " + dir + " set " + key + " '" + value +
                                 "' --protected >/dev/null 2>&1")
                                    .c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << key;
}

// Signs in as Ann Lee through the box.
std::string SignInLines(double at, const std::string& button) {
    return rwtest::SignInLines(at, button, "Ann Lee", "correct horse");
}

class SocialScenario : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = rwtest::StartQuickSocialServer(store_, server_);
        dir_ = rwtest::ScratchDir("social");
    }
    json Run(const std::string& script, double seconds, const std::string& name) {
        const std::string input = dir_ + "/" + name + ".txt", dump = dir_ + "/" + name + ".json";
        std::ofstream(input) << script;
        // In a window a scripted run keeps to real time, so the server's replies come
        // at the moments a player would see them (a headless run outpaces them).
        const auto run = rwtest::RunGame("--size 270x480 --seconds " + std::to_string(seconds) + " --server " + base_ +
                                         " --prefs " + dir_ + " --input " + input + " --dump-state " + dump);
        EXPECT_EQ(run.status, 0) << run.stderrText;
        dumpText_ = rwtest::ReadFile(dump);
        return json::parse(dumpText_);
    }
    // A player made over HTTP, with a posted score.
    json Player(const std::string& name, int score) {
        auto http = server_->Connect();
        const json grant = json::parse(http.Post(rwproto::kSignUpPath,
                                                 rwclient::EncodeForm({{"name", name},
                                                                       {"password", "bobs password"},
                                                                       {"scope", "user_friends,publish_actions"}}))
                                           .body);
        const rwclient::HeaderList auth = {{"Authorization", "Bearer " + grant.at("access_token").get<std::string>()}};
        http.Send("POST", rwproto::kMyScoresPath, rwclient::EncodeForm({{"score", std::to_string(score)}}), auth);
        return grant;
    }
    rwclient::HttpResponse As(const json& grant, std::string_view method, std::string_view path,
                              const rwclient::Form& form = {}) {
        return server_->Connect().Send(method, path, rwclient::EncodeForm(form),
                                       {{"Authorization", "Bearer " + grant.at("access_token").get<std::string>()}});
    }

    std::optional<rwtest::TestStore> store_;
    std::optional<rwtest::ServerProcess> server_;
    std::string base_, dir_, dumpText_;
};

TEST_F(SocialScenario, SignUpPaysTheBonusOnceAndAnInvitationPaysPerPlayer) {
    const json bob = Player("Bob Stone", 5000);
    std::string script = SignInLines(9.0, "ButtonSignUp");
    script += "12.5 click MainGameUI/InviteFBBox/Panel/Body/InputNames\n"
              "12.6 text Bob Stone,Nobody\n"
              "12.8 click MainGameUI/InviteFBBox/Panel/Body/ButtonInvite\n";
    const json first = Run(script, 15, "first");
    EXPECT_EQ(first.at("social").at("token"), "set");
    EXPECT_EQ(first.at("Modules").at("bonusFacebook"), "Yes");
    EXPECT_EQ(first.at("Modules").at("totalCoin"), 10000 + 300) << "the bonus and one invited player";
    EXPECT_EQ(first.at("Modules").at("coinMaxInvite"), 5000 - 300);
    EXPECT_EQ(first.at("Modules").at("fbName"), "Ann");
    EXPECT_EQ(dumpText_.find("correct horse"), std::string::npos) << "the password is not dumped";

    // Bob accepts; the game signs in again (a second sign-in pays nothing) and, with
    // friends as the ghost's source, races Bob.
    const json pending = json::parse(As(bob, "GET", rwproto::kMyInvitationsPath).body);
    ASSERT_EQ(pending.at("data").size(), 1u);
    ASSERT_EQ(As(bob, "POST", rwproto::kAcceptPath, {{"code", pending.at("data")[0].at("code")}}).status, 200);
    SetEntry(dir_, "SaveCountryEnemy", "0");
    const json second = Run(SignInLines(9.0, "ButtonSignIn"), 16, "second");
    EXPECT_EQ(second.at("Modules").at("totalCoin"), 10000 + 300) << "the login bonus is paid once";
    const json& social = second.at("social");
    ASSERT_EQ(social.at("scoresList").size(), 2u) << social.dump();
    EXPECT_EQ(social.at("scoresList")[0].at("name"), "Bob Stone");
    EXPECT_EQ(social.at("scoresList")[0].at("score"), 5000);
    EXPECT_EQ(social.at("isGetDone"), true);
    const json& names = second.at("Modules").at("fbNameEnemy");
    EXPECT_NE(std::find(names.begin(), names.end(), "Bob"), names.end()) << "the first word of the friend's name";
    const std::string store = rwtest::ReadFile(dir_ + "/prefs.sqlite3") + rwtest::ReadFile(dir_ + "/prefs.sqlite3-wal");
    EXPECT_EQ(store.find("correct horse"), std::string::npos) << "the password is not stored";
    EXPECT_EQ(server_->AccessLog().find("Bearer"), std::string::npos);
}

}  // namespace
