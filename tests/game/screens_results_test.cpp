// The results page and the new-best page of the real prefabs, against a
// loopback score server.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/page_achievement.h"
#include "game/screens/page_high_score.h"
#include "game/services/facebook_controller.h"
#include "game/services/social_client.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "online_fixture.h"
#include "screens_fixtures.h"

namespace {

using nlohmann::json;
using rw::GameObject;
using rw::Modules;
using rw::PageAchievement;

using rwtest::PageLog;

class ResultsPage : public rwtest::OnlineFixture {
protected:
    void SetUp() override {
        // This override hides the base version, which therefore has to be called by hand before
        // anything here uses the engine or the server.
        OnlineFixture::SetUp();
        mainLog = rwtest::MakeMainPageStandIn(engine);
        main = Modules::containMainGame.get();
        container = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_achievement.json"));
        Modules::containAchievement = container;
        page = Modules::GetChildGameObject(container, "MainCamera")->GetComponent<PageAchievement>();
        // The default own score and name. The rows test relies on both: its line "Null;Null;100"
        // must be recognised as the player's own.
        Modules::totalScore = 100;
        Modules::fbName = "Null";
    }
    // Shows the page (or not) and starts it as the game-over path does.
    void Open(bool shown) {
        // The container's state is set before CallStart because the page posts the score only when
        // it is shown.
        container->SetActive(shown);
        page->CallStart();
    }
    bool Pressable() const { return page->doubleCoin->GetComponent<rw::Button>()->interactable; }
    static int Stored(const std::string& key) {
        return Modules::IntParseFast(rw::SaveLoadData::LoadData(key, true));
    }
    json Dump() const { return PageAchievement::DumpState(); }

    rwtest::ScreensState state;
    GameObject* main = nullptr;
    PageLog* mainLog = nullptr;
    GameObject* container = nullptr;
    PageAchievement* page = nullptr;
};

}  // namespace

TEST_F(ResultsPage, PostsOnlyWhenShownAndFetchesBothTablesAfterAnAcceptedPost) {
    struct Case {
        const char* what;
        bool shown;
        const char* postReply;
        // The tables number is expected of each of the two tables, not of their sum.
        size_t posts, tables;
    };
    // The accepted round must come first: it loads the single country row that the later rounds,
    // which fetch nothing, still expect to find.
    const Case cases[] = {
        {"shown, accepted", true, "Done", 1, 1},
        {"shown, rejected: the gate keeps waiting", true, "Busy", 1, 0},
        {"hidden: no post, nothing fetched", false, "Done", 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh server for each round, so the request counts start from zero.
        rw::test::HttpResponder local;
        Modules::SetServerAddress(local.base());
        local.Reply(kPost, {.body = c.postReply});
        local.Reply(kCountry, {.body = "Ann;Null;150"});
        local.Reply(kLiveRace, {.body = "Bo;Null;7"});
        // One page object serves every round, so the result of an earlier post must not carry over
        // into the next.
        page->statusPost = false;
        Open(c.shown);
        // The post's answer, then the gate's next look, then the tables.
        ASSERT_TRUE(FramesUntil(Idle));
        RunSeconds(1.5);
        ASSERT_TRUE(FramesUntil(Idle));
        RunSeconds(0.1);
        EXPECT_EQ(local.RequestsTo(kPost).size(), c.posts) << c.what;
        EXPECT_EQ(local.RequestsTo(kCountry).size(), c.tables) << c.what;
        EXPECT_EQ(local.RequestsTo(kLiveRace).size(), c.tables) << c.what;
        // The table of the first opening stays until a new one comes.
        EXPECT_EQ(Dump().at("country").size(), 1u) << c.what;
        container->SetActive(false);
    }
}

TEST_F(ResultsPage, RowsCarryRankNameAndScoreAndMarkTheOwnRow) {
    server.Reply(kPost, {.body = "Done"});
    // The rank is the line's place in the reply. The blank second line makes no row but still
    // counts, so the ranks run 1, 3, 4.
    server.Reply(kCountry, {.body = "Ann;Null;150\n\nNull;Null;100\nBo;Null;90\n"});
    server.Reply(kLiveRace, {.body = "null"});
    Open(true);
    // The server can also be idle before the first request goes out, so the wait asks for the last
    // table's request as well.
    ASSERT_TRUE(FramesUntil([&] { return !server.RequestsTo(kLiveRace).empty() && Idle(); }));
    RunSeconds(0.3);
    // The own row came without a usable name and shows the translated placeholder instead of
    // "Null".
    const std::string noName = rw::AllLanguages::topNoName[0];
    const json rows = {{{"index", "1"}, {"name", "Ann"}, {"score", "150"}, {"own", false}},
                       {{"index", "3"}, {"name", noName}, {"score", "100"}, {"own", true}},
                       {{"index", "4"}, {"name", "Bo"}, {"score", "90"}, {"own", false}}};
    EXPECT_EQ(Dump().at("country"), rows);
    EXPECT_FALSE(Dump().at("loadingCountry"));
    // An empty reply keeps the tab's loading text.
    EXPECT_EQ(Dump().at("liveRace"), json::array());
    EXPECT_TRUE(Dump().at("loadingLiveRace"));
    // The fourth line is odd: its row is tinted; the first is the template itself.
    GameObject* content = Modules::GetChildGameObject(page->panelTopCountry.get(), "Content");
    // Three rows and three children: the template is reused for the first row, and the blank line
    // leaves no empty child behind.
    ASSERT_EQ(content->transform()->childCount(), 3u);
    const glm::vec4 first = content->transform()->GetChild(0)->gameObject()->GetComponent<rw::Image>()->color;
    const glm::vec4 last = content->transform()->GetChild(2)->gameObject()->GetComponent<rw::Image>()->color;
    // glm multiplies vectors component by component, so the tint scales the template's colour and
    // does not replace it.
    EXPECT_EQ(last, Modules::colorListLine * first);
    EXPECT_EQ(page->listAvatarCountry.size(), 3u);
}

TEST_F(ResultsPage, ANewReplyReplacesTheTableAndAnEmptyOneKeepsIt) {
    Open(true);
    // The rows are handed straight to the page, so the check does not depend on the timing of a
    // reply.
    page->ShowCountryRows(rw::ParseTableReply("A;Null;5\nB;Null;4"));
    EXPECT_EQ(Dump().at("country").size(), 2u);
    page->ShowCountryRows({});
    EXPECT_EQ(Dump().at("country").size(), 2u);
    // The empty reply leaves the two old rows in place but still turns the loading mark on.
    EXPECT_TRUE(Dump().at("loadingCountry"));
    page->ShowCountryRows(rw::ParseTableReply("C;Null;9"));
    RunSeconds(0.1);
    // One row and not three: a new table replaces the old rows and is not added to them.
    EXPECT_EQ(Dump().at("country").size(), 1u);
    EXPECT_EQ(Dump().at("country")[0].at("name"), "C");
}

TEST_F(ResultsPage, TabsShowOneListAtATime) {
    Open(true);
    struct Case {
        const char* button;
        int tab;
    };
    // Going 0, 2, 1 makes every later tap a real change of tab, so a button that does nothing
    // would be noticed.
    const Case cases[] = {{"ButtonTopFacebookClick", 0},
                          {"ButtonTopMultiplayerClick", 2},
                          {"ButtonTopCountryClick", 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(page->CallMethod(c.button)) << c.button;
        EXPECT_EQ(page->parentListFriend->activeSelf(), c.tab == 0) << c.button;
        EXPECT_EQ(page->parentListCountry->activeSelf(), c.tab == 1) << c.button;
        EXPECT_EQ(page->parentListMultiplayer->activeSelf(), c.tab == 2) << c.button;
        EXPECT_EQ(Dump().at("tab"), c.tab) << c.button;
        // The open tab's button stands out.
        const rw::Handle<rw::Text>* captions[] = {&page->textTopFriendA, &page->textTopCountryA,
                                                  &page->textTopMultiplayerA};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(captions[i]->get()->transform()->parent()->gameObject()->GetComponent<rw::Image>()->color,
                      i == c.tab ? page->colorTabOn : page->colorTabOff)
                << c.button << " " << i;
    }
    // Until the social network comes, the friends tab offers its log-in.
    page->CallMethod("ButtonTopFacebookClick");
    EXPECT_TRUE(Dump().at("loginShown"));
}

TEST_F(ResultsPage, DoubledCoinsArePaidOnceAndSaved) {
    Modules::showScorePlay = true;
    Modules::coinPlayer = 120;
    Modules::totalCoin = 1000;
    Open(true);
    EXPECT_TRUE(Pressable());
    // Opening the page uses the flag up, so a later opening from the menu does not offer the
    // doubling again.
    EXPECT_FALSE(Modules::showScorePlay);
    RunSeconds(1.2);  // it blinks meanwhile
    page->CallReward(false);
    EXPECT_EQ(Modules::totalCoin, 1000) << "a video not watched to the end pays nothing";
    page->CallReward(true);
    // The repeated reward must add nothing: 1000 + 120 = 1120, where paying twice would give 1240.
    page->CallReward(true);
    EXPECT_EQ(Modules::totalCoin, 1120);
    EXPECT_EQ(Stored("SaveCoin"), 1120);
    EXPECT_FALSE(Pressable());
    EXPECT_EQ(page->textCoin->text, "1120");
    RunSeconds(1);
    // This label shows the run's coins and not the total, so after the doubling it counts up to 2
    // x 120 = 240.
    EXPECT_EQ(page->textHighCoin->text, "240");
    EXPECT_FALSE(page->IsInvoking("BlinkDoubleCoin"));
}

TEST_F(ResultsPage, FromTheMenuTheOfferIsClosedAndTheTotalsCountUp) {
    Modules::showScorePlay = false;
    Modules::totalCoin = 333;
    Open(true);
    EXPECT_FALSE(Pressable());
    EXPECT_FALSE(page->IsInvoking("BlinkDoubleCoin"));
    RunSeconds(1);
    EXPECT_EQ(page->textHighScore->text, "100");
    // Without a run behind it the page shows the whole coin total here; after a run the same label
    // shows the run's coins.
    EXPECT_EQ(page->textHighCoin->text, "333");
    page->CallReward(true);
    // The closed offer only locks the button; a reward that reaches the shown page is still added.
    // The sum is written with coinPlayer because this test does not set it.
    EXPECT_EQ(Modules::totalCoin, 333 + Modules::coinPlayer);
}

TEST_F(ResultsPage, ARewardAfterThePageWasLeftPaysNothing) {
    Modules::showScorePlay = true;
    Modules::coinPlayer = 50;
    Modules::statusGame = rw::StatusGame::over;
    Open(true);
    page->ButtonGoHomeClick();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(mainLog->calls, std::vector<std::string>{"ResetGame"});
    page->CallReward(true);
    // The 50 coins of the run are not added, since the page was already hidden when the reward
    // arrived.
    EXPECT_EQ(Modules::totalCoin, 0);
}

class HighScorePage : public ResultsPage {
protected:
    void SetUp() override {
        ResultsPage::SetUp();
        best = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_high_score.json"));
        Modules::containHighScore = best;
        bestPage = Modules::GetChildGameObject(best, "MainCamera")->GetComponent<rw::PageHighScore>();
        boxLog = rwtest::MakePageStandIn(engine, "OpenBox", Modules::containOpenBox);
        boxes = Modules::containOpenBox.get();
    }
    GameObject* best = nullptr;
    rw::PageHighScore* bestPage = nullptr;
    GameObject* boxes = nullptr;
    PageLog* boxLog = nullptr;
};

TEST_F(HighScorePage, ATapGoesToTheBoxesWhenTheyWaitElseToTheResults) {
    struct Case {
        int boxes;
        bool toBoxes;
    };
    for (const Case c : {Case{0, false}, Case{2, true}}) {
        Modules::totalMysteryBox = c.boxes;
        // Emptied before each round, so the round without boxes can show that the route was left
        // untouched.
        Modules::nextPageOpenBox = "";
        boxes->SetActive(false);
        container->SetActive(false);
        best->SetActive(true);
        bestPage->CallStart();
        EXPECT_EQ(bestPage->textTitleHighScore->text, rw::AllLanguages::otherNewHighScore[0]);
        bestPage->TapToContinue();
        EXPECT_FALSE(best->activeSelf()) << c.boxes;
        EXPECT_EQ(boxes->activeSelf(), c.toBoxes) << c.boxes;
        EXPECT_EQ(container->activeSelf(), !c.toBoxes) << c.boxes;
        EXPECT_EQ(Modules::nextPageOpenBox, c.toBoxes ? "ShowAchievement" : "") << c.boxes;
    }
    // The log is not cleared between the rounds, so a single entry shows that only the round with
    // two boxes started that page.
    EXPECT_EQ(boxLog->calls, std::vector<std::string>{"CallStart"});
}

TEST_F(HighScorePage, TheNewBestCountsUpToTheSavedBest) {
    Modules::totalScore = 4321;
    best->SetActive(true);
    bestPage->CallStart();
    // The label climbs to its value over several frames; one second is enough for it to arrive.
    RunSeconds(1);
    EXPECT_EQ(bestPage->textHighScore->text, "4321");
}

// The friends tab with the social component of the scene (its friends template
// beside it), against the same loopback server.
class ResultsFriendsTab : public ResultsPage {
protected:
    // The same path serves the read of the own score and its post, so tests tell them apart by the
    // request method.
    static constexpr const char* kOwnScores = "/social/me/scores";
    static constexpr const char* kFriendScores = "/social/app/scores";

    void SetUp() override {
        ResultsPage::SetUp();
        GameObject* templates = engine.CreateObject("Templates");
        GameObject* friends = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/panel_list_friend.json"),
                                              templates->transform(), false);
        // The friends panel is only a template, so its parent is switched off to keep the original
        // out of sight.
        templates->SetActive(false);
        GameObject* host = engine.CreateObject("FacebookController");
        controller = host->AddComponent<rw::FacebookController>();
        controller->panelListFriend = friends;
        server.Reply(kPost, {.body = "Done"});
        // Both other tables answer "null", an empty reply, so only the friends tab gets rows.
        server.Reply(kCountry, {.body = "null"});
        server.Reply(kLiveRace, {.body = "null"});
        server.Reply(kOwnScores, {.body = R"({"data":[{"score":"100","user":{"name":"Ann Lee","id":"a1"}}]})"});
        server.Reply(kFriendScores, {.body = R"({"data":[{"score":"900","user":{"name":"Bob Stone","id":"b2"}},)"
                                             R"({"score":"100","user":{"name":"Ann Lee","id":"a1"}}]})"});
        Modules::fbName = "Ann";
    }
    // Stores a token directly and tells the page nothing, so an open page finds out at its next
    // look. A failed ASSERT in a helper ends only the helper, not the test that called it.
    void SignIn() { ASSERT_TRUE(rw::SocialClient::KeepToken(std::string(64, 'c'))); }
    // Runs until the server has been quiet for a while of game time.
    void Settle(double seconds) {
        // Settle(3) makes six rounds, each waiting for the server to fall idle and then running
        // half a second. The repetition is needed because one reply may lead to the next request.
        for (double t = 0; t < seconds; t += 0.5) {
            ASSERT_TRUE(FramesUntil(Idle));
            RunSeconds(0.5);
        }
    }

    rw::FacebookController* controller = nullptr;
};

TEST_F(ResultsFriendsTab, SignedOutTheLoginPanelStaysAndThePostIsRetriedEachSecond) {
    Open(true);
    Settle(3);
    EXPECT_TRUE(Dump().at("loginShown"));
    EXPECT_FALSE(Dump().at("loadingFriends"));
    EXPECT_TRUE(server.RequestsTo(kOwnScores).empty());
    EXPECT_TRUE(page->IsInvoking("PostScoreFacebook")) << "it looks again a second later";
    // Signed in meanwhile (the box over the page): the next look posts.
    SignIn();
    // Just over the one-second retry interval, so exactly the pending look has come due.
    RunSeconds(1.1);
    Settle(3);
    EXPECT_FALSE(server.RequestsTo(kOwnScores).empty());
    EXPECT_EQ(Dump().at("friends").size(), 2u);
    EXPECT_FALSE(Dump().at("loginShown"));
}

TEST_F(ResultsFriendsTab, SignedInTheFriendsRowsComeIntoTheTabUnderTheOwnRow) {
    SignIn();
    Modules::totalScore = 100;
    Open(true);
    EXPECT_FALSE(Dump().at("loginShown"));
    // The loading mark appears at once because the player is signed in; signed out, the log-in
    // panel stands there instead.
    EXPECT_TRUE(Dump().at("loadingFriends")) << "until the reply";
    EXPECT_EQ(Dump().at("friends"), json::array());
    Settle(3);
    // The rows show first names only: "Bob Stone" becomes "Bob".
    const json rows = {{{"index", "1"}, {"name", "Bob"}, {"score", "900"}, {"own", false}},
                       {{"index", "2"}, {"name", "Ann"}, {"score", "100"}, {"own", true}}};
    EXPECT_EQ(Dump().at("friends"), rows);
    EXPECT_FALSE(Dump().at("loadingFriends"));
    EXPECT_FALSE(Dump().at("loginShown"));
    // The own row is kept apart from the list: its index is 1 although the same player ranks 2
    // among the friends.
    EXPECT_EQ(Dump().at("ownRow"), (json{{"name", "Ann"}, {"score", "100"}, {"index", "1"}}));
    // The post came after the read of the own score, and before the friends' read.
    const auto own = server.RequestsTo(kOwnScores);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].method, "GET");
    EXPECT_EQ(own[1].method, "POST");
    EXPECT_EQ(server.RequestsTo(kFriendScores).size(), 1u);
    // A second opening starts from an empty tab and builds it again.
    container->SetActive(false);
    Open(true);
    // Unlike the country table, which stays until a new one comes, the friends rows are dropped as
    // soon as the page opens.
    EXPECT_EQ(Dump().at("friends"), json::array());
    Settle(3);
    EXPECT_EQ(Dump().at("friends").size(), 2u);
    // The count runs over the whole test: one friends' read for each of the two openings.
    EXPECT_EQ(server.RequestsTo(kFriendScores).size(), 2u);
}

TEST_F(ResultsFriendsTab, LeavingThePageCancelsTheFriendsSteps) {
    Open(true);  // signed out: the post keeps being retried
    RunSeconds(0.5);
    ASSERT_TRUE(page->IsInvoking("PostScoreFacebook"));
    page->ButtonGoHomeClick();
    // Each delayed step of the post and read chain has to be cancelled, as one left over would go
    // on working for a hidden page.
    for (const char* step : {"PostScoreFacebook", "GetScoreFacebook", "GetBoardScoreFacebook", "PostScoreWorld"})
        EXPECT_FALSE(page->IsInvoking(step)) << step;
    // Signing in after leaving makes the check stricter: a surviving retry would now find the
    // token and send a request within the three seconds.
    SignIn();
    Settle(3);
    EXPECT_TRUE(server.RequestsTo(kOwnScores).empty()) << "no step is left to post";
}

TEST_F(ResultsFriendsTab, TheLoginBonusShowsInTheCoinLabelOfAShownPage) {
    Modules::totalCoin = 250;
    Open(true);
    SignIn();
    controller->LoginReadCallback({"", true});
    // The first sign-in pays 10000 coins: 250 + 10000 = 10250. The label must follow at once,
    // without a new opening of the page.
    EXPECT_EQ(page->textCoin->text, "10250");
    EXPECT_EQ(Stored("SaveCoin"), 10250);
    // A second sign-in pays nothing and the label keeps the total.
    controller->LoginReadCallback({"", true});
    EXPECT_EQ(page->textCoin->text, "10250");
}
