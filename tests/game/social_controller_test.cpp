// The social-network component's rules against a loopback responder: the friends'
// score reply (first words, opponents at or above the local best), the post after a
// read, the login bonus paid once, the invitation pay within the daily allowance,
// the stored token with its check copy, and the sign-in box's checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/services/facebook_controller.h"
#include "game/services/social_boxes.h"
#include "game/services/social_client.h"
#include "game/text/all_languages.h"
#include "online_fixture.h"

namespace {

using rw::Modules;
using Json = nlohmann::json;

// KeepToken takes this string and refuses "not a token" in the store test below. The hand-edited
// value there has the same 64 characters' length, so length alone cannot expose the edit.
const std::string kToken(64, 'a');

// Builds a score reply in the shape HandleScores reads: a "data" array whose entries hold a score
// and a user. Scores go out as text, not numbers, and the ids run id0, id1, ... in the order of
// the entries, which is what the avatar address check relies on. Starting from Json::array() keeps
// an empty list an array instead of null.
Json Reply(const std::vector<std::pair<std::string, int>>& entries) {
    Json data = Json::array();
    int id = 0;
    for (const auto& [name, score] : entries)
        data.push_back({{"score", std::to_string(score)}, {"user", {{"name", name}, {"id", "id" + std::to_string(id++)}}}});
    return {{"data", data}};
}

class SocialController : public rwtest::OnlineFixture {
protected:
    // The base fixture is constructed before this initialiser runs, so its engine is ready to
    // create the object.
    rw::FacebookController* controller = engine.CreateObject("FacebookController")->AddComponent<rw::FacebookController>();
};

// The comparison with the best is inclusive: against 1000, the scores 2500 and 1000 stay and 999
// drops out. The "stale" entries show that the three parallel lists are replaced, not appended to.
// scoresList is separate: it keeps all three entries with their full names, whatever the local
// best is.
TEST_F(SocialController, FriendsAtOrAboveTheBestBecomeOpponentsByTheirFirstWord) {
    Modules::countryEnemy = 0;
    Modules::totalScore = 1000;
    controller->getEnemy = true;
    Modules::fbNameEnemy = {"stale"};
    Modules::fbHighScore = {1};
    Modules::fbAvatarEnemy = {"stale"};
    controller->HandleScores(Reply({{"Mary Jane Watson", 2500}, {"Ann", 1000}, {"Bob", 999}}));
    EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"Mary", "Ann"}));
    EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{2500, 1000}));
    ASSERT_EQ(Modules::fbAvatarEnemy.size(), 2u);
    // The id is the one Reply gave the first entry, so this also ties the avatar's index to the
    // name and the score at the same index.
    EXPECT_EQ(Modules::fbAvatarEnemy[0], server.base() + "social/id0/picture?g&width=128&height=128");
    EXPECT_TRUE(controller->isGetDone);
    EXPECT_FALSE(controller->getEnemy);
    ASSERT_EQ(controller->scoresList.size(), 3u);
    EXPECT_EQ(controller->scoresList[0].name, "Mary Jane Watson");
}

// Two different outcomes are pinned here. When the opponents come from the country source or were
// not asked for, the list keeps its one entry. When they were asked for and the reply is
// malformed, the old list is still emptied, so no opponents from an earlier reply stay behind.
TEST_F(SocialController, TheCountrySourceOrAReplyWithoutDataLeavesTheOpponents) {
    Modules::totalScore = 10;
    struct Case {
        const char* what;
        int countryEnemy;
        bool getEnemy;
        Json reply;
        size_t opponents;
    };
    const Case cases[] = {
        {"country source", 1, true, Reply({{"Ann", 50}}), 1},
        {"not asked for opponents", 0, false, Reply({{"Ann", 50}}), 1},
        {"no data list", 0, true, Json{{"error", "x"}}, 0},
        {"entries without a user", 0, true, Json{{"data", {{{"score", "50"}}}}}, 0},
    };
    for (const Case& c : cases) {
        Modules::countryEnemy = c.countryEnemy;
        controller->getEnemy = c.getEnemy;
        Modules::fbNameEnemy = {"kept"};
        controller->HandleScores(c.reply);
        EXPECT_EQ(Modules::fbNameEnemy.size(), c.opponents) << c.what;
    }
}

// PostScore(true) first reads the network score and then posts the larger of the two. With 1500
// stored, a local 1200 posts 1500 and a local 1800 posts 1800, so a weaker device cannot lower the
// network score. oldScore holds what the read returned, not what was posted.
TEST_F(SocialController, APostAfterAReadSendsTheBetterOfTheStoredAndTheLocalBest) {
    SCOPED_TRACE("with a stored network score of 1500");
    rw::SocialClient::KeepToken(kToken);
    server.Reply("/social/me/scores", {200, Reply({{"Ann", 1500}}).dump(), "application/json"});
    for (const auto& [best, posted] : {std::pair{1200.0f, "1500"}, std::pair{1800.0f, "1800"}}) {
        Modules::totalScore = best;
        // The responder's log grows over both rounds, so the new requests are found from this
        // offset: 0 in the first round, 2 in the second.
        const size_t before = server.RequestsTo("/social/me/scores").size();
        // Without this the second round would see the flag left by the first and stop waiting
        // before its own post.
        controller->isPostDone = false;
        controller->PostScore(true);
        ASSERT_TRUE(FramesUntil([&] { return controller->isPostDone; }));
        const auto requests = server.RequestsTo("/social/me/scores");
        ASSERT_EQ(requests.size(), before + 2) << "a read, then a post";
        EXPECT_EQ(requests[before].method, "GET");
        EXPECT_EQ(requests[before + 1].method, "POST");
        EXPECT_EQ(requests[before + 1].Field("score"), posted) << "local best " << best;
        EXPECT_EQ(controller->oldScore, 1500);
    }
}

// The first login raises 5 coins by 10000 and sets bonusFacebook to "Yes"; the second finds the
// mark and adds nothing. A failed login changes no coins either. The permission request arrives
// some frames after the callback, so the test runs frames until the responder has logged it.
TEST_F(SocialController, LoggingInTwicePaysTheBonusOnce) {
    rw::SocialClient::KeepToken(kToken);
    Modules::totalCoin = 5;
    controller->LoginReadCallback({"", true});
    controller->LoginReadCallback({"", true});
    EXPECT_EQ(Modules::totalCoin, 10005);
    EXPECT_EQ(Modules::bonusFacebook, "Yes");
    controller->LoginReadCallback({"the server cannot be reached", false});
    EXPECT_EQ(Modules::totalCoin, 10005);
    ASSERT_TRUE(FramesUntil([&] { return !server.RequestsTo("/social/permissions").empty(); }));
    EXPECT_EQ(server.RequestsTo("/social/permissions")[0].Field("scope"), "publish_actions");
}

// Each invited friend is worth 300 coins, cut to what is left of the allowance: two friends give
// 600, three would give 900 but get the remaining 400, and seventeen would give 5100 but get 5000.
// The allowance falls by the sum paid, not by the sum earned, so it never drops below zero here.
// An empty id list counts as no friends, not as one friend with an empty name.
TEST_F(SocialController, InvitationsPayWithinTheDaysAllowance) {
    struct Case {
        const char* ids;
        int allowance;
        int paid;
    };
    const Case cases[] = {
        {"a,b,c", 400, 400},                                      // 3 friends with 400 left
        {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q", 5000, 5000},      // 17 friends
        {"a", 0, 0},                                              // a further invitation that day
        {"", 5000, 0},                                            // nobody invited
        {"a,b", 5000, 600},
    };
    for (const Case& c : cases) {
        Modules::totalCoin = 0;
        Modules::coinMaxInvite = c.allowance;
        rw::MessageInviteFB::PayInvitations(c.ids);
        EXPECT_EQ(Modules::totalCoin, c.paid) << c.ids;
        EXPECT_EQ(Modules::coinMaxInvite, c.allowance - c.paid) << c.ids;
    }
}

TEST_F(SocialController, TheTokenIsStoredWithItsCheckCopy) {
    EXPECT_FALSE(rw::SocialClient::KeepToken("not a token"));
    EXPECT_FALSE(rw::SocialClient::SignedIn());
    ASSERT_TRUE(rw::SocialClient::KeepToken(kToken));
    // Clearing the copy in memory forces the next lookup to go to the store; otherwise the checks
    // below would only see the value KeepToken left in Modules.
    Modules::socialToken.clear();
    EXPECT_EQ(rw::SocialClient::Token(), kToken) << "read back from the store";
    // Only the token entry is overwritten, so it no longer agrees with its check copy and the
    // stored token is not accepted.
    rw::SaveLoadData::SaveData("SaveSocialToken", std::string(64, 'b'), false);  // an edit by hand
    Modules::socialToken.clear();
    EXPECT_FALSE(rw::SocialClient::SignedIn());
    rw::SocialClient::KeepToken(kToken);
    controller->SignOut();
    EXPECT_FALSE(rw::SocialClient::SignedIn());
    Modules::socialToken.clear();
    EXPECT_FALSE(rw::SocialClient::SignedIn()) << "signed out in the store too";
}

// FormProblem returns null for a form that may be sent, otherwise a text to show. A space inside a
// name is fine, but an empty name, a leading space, a comma or a semicolon is refused. A password
// of eight characters passes and one of five does not.
TEST(SignInBox, FormsAreCheckedBeforeTheyAreSent) {
    struct Case {
        const char* name;
        const char* password;
        bool sent;
    };
    const Case cases[] = {
        {"Ann Lee", "correct horse", true}, {"", "correct horse", false},  {"Ann,Bob", "correct horse", false},
        {"Ann;", "correct horse", false},   {" Ann", "correct horse", false}, {"Ann", "short", false},
        {"Ann", "12345678", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rw::MessageSignIn::FormProblem(c.name, c.password) == nullptr, c.sent) << c.name << "/" << c.password;
    using AL = rw::AllLanguages;
    // The addresses are compared, so ReplyProblem has to return a reference to the AllLanguages
    // member itself; a copy with equal text would fail. The status 0, which is no HTTP status,
    // maps to the offline text.
    EXPECT_EQ(&rw::MessageSignIn::ReplyProblem(401), &AL::menuSignInFailed);
    EXPECT_EQ(&rw::MessageSignIn::ReplyProblem(409), &AL::menuNameTaken);
    EXPECT_EQ(&rw::MessageSignIn::ReplyProblem(429), &AL::menuSignInWait);
    EXPECT_EQ(&rw::MessageSignIn::ReplyProblem(0), &AL::menuSignInOffline);
}

}  // namespace
