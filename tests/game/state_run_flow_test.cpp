// The run flow around a crash: the save-me box with its countdown in physics
// steps and its doubling key price, the not-enough-keys box, the one-time gift
// of the first game over, the totals and the page game over chooses, the
// interstitial count, the reward banner's coin rounding, the timer-panel
// slots, and the pause box that stops the clock until its 3-2-1 countdown.
#include <gtest/gtest.h>

#include "engine/render/camera.h"

#include "app/all_components.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/prefs.h"
#include "engine/core/random.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/message_end_boxes.h"
#include "game/state/message_pause_game.h"
#include "game/state/message_save_me.h"
#include "game/state/message_time_count.h"
#include "game/state/modules.h"
#include "game/state/panel_show_use_item.h"
#include "game/state/run_flow_record.h"
#include "game/state/save_load_data.h"

using rw::GameObject;
using rw::Modules;
using rw::RunFlowRecord;
using rw::StatusGame;

namespace {

// Stands in for the main page: notes the calls the run flow makes on it.
class MainPageLog final : public rw::Component {
    RW_COMPONENT(MainPageLog)

public:
    std::vector<std::string> calls;
    // The value -1 means that no box has reported a price yet.
    int needKeys = -1;

    void ResetGame() { calls.push_back("ResetGame"); }
    void UpdateNeedKeys(int total) { needKeys = total; }
    // The run flow reaches this component by method name, so the strings here must match the names
    // it calls; a renamed method needs both sides changed.
    void Reflect(rw::Reflector& r) override {
        r.Method("ResetGame", &MainPageLog::ResetGame);
        r.Method("UpdateNeedKeys", &MainPageLog::UpdateNeedKeys);
    }
};

// The hero's end-of-effect operations that the timer panels call by name.
class HeroLog final : public rw::Component {
    RW_COMPONENT(HeroLog)

public:
    std::vector<std::string> calls;

    void RemoveMagnetItem(bool) { calls.push_back("RemoveMagnetItem"); }
    void RemoveXPointItem() { calls.push_back("RemoveXPointItem"); }
    void Reflect(rw::Reflector& r) override {
        r.Method("RemoveMagnetItem", &HeroLog::RemoveMagnetItem);
        r.Method("RemoveXPointItem", &HeroLog::RemoveXPointItem);
    }
};

// Sets up the smallest world the run flow needs: a main object that logs calls, and the save-me,
// buy-keys and gift boxes, all hidden. Modules holds the shared state as static members, so the
// boxes and the tests meet there. The state starts right after a crash, with statusGame at over.
class RunFlow : public ::testing::Test {
protected:
    void SetUp() override {
        rw::RegisterAllComponents();
        rw::Prefs::OpenInMemory();
        // Static state survives from test to test, so it is reset here before the fixture's
        // objects are put into it, and again in TearDown.
        Modules::ResetForTests();
        main = engine.CreateObject("MainGame");
        page = main->AddComponent<MainPageLog>();
        Modules::containMainGame = main;
        // The main page sits on the main camera, where messages for it go.
        main->SetTag("MainCamera");
        main->AddComponent<rw::Camera>();
        saveMeBox = engine.CreateObject("SaveMe");
        saveMe = saveMeBox->AddComponent<rw::MessageSaveMe>();
        saveMeBox->SetActive(false);
        Modules::mesSaveMeBox = saveMeBox;
        buyKeysBox = engine.CreateObject("BuyKeys");
        buyKeysBox->AddComponent<rw::MessageBuyKeys>();
        buyKeysBox->SetActive(false);
        Modules::mesNotEnoughKey = buyKeysBox;
        giftBox = engine.CreateObject("Gift");
        giftBox->SetActive(false);
        Modules::bonusFirstBox = giftBox;
        Modules::statusGame = StatusGame::over;
        // The first frame starts the objects; every later one makes one step.
        Steps(1);
    }
    // Runs before the engine member is destroyed, so Modules is reset while the objects it refers
    // to still exist. The time scale is restored because the pause and countdown tests stop the
    // clock, and a stopped clock would freeze the steps of the next test.
    void TearDown() override {
        rw::Time::SetTimeScale(1.0f);
        rw::Prefs::Close();
        Modules::ResetForTests();
    }
    // As the crash opens it: shown, then started; its countdown steps begin
    // once the box has started.
    void OpenSaveMe() {
        saveMeBox->SetActive(true);
        Steps(1);
        saveMe->StartShowMessage();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);  // one physics step a frame
    }
    // Reads the value back through SaveLoadData, so a test can tell that a total was saved and not
    // only changed in memory.
    static int Stored(const std::string& key) {
        return Modules::IntParseFast(rw::SaveLoadData::LoadData(key, true));
    }

    rw::Engine engine;
    GameObject* main = nullptr;
    MainPageLog* page = nullptr;
    GameObject* saveMeBox = nullptr;
    rw::MessageSaveMe* saveMe = nullptr;
    GameObject* buyKeysBox = nullptr;
    GameObject* giftBox = nullptr;
};

// timeSaveMe is the number of continuations already bought in this run, and keys is the stock
// before the attempt.
struct PriceCase {
    const char* name;
    int timeSaveMe;
    int keys;
    bool bought;
    int keysAfter;
};

class ContinuationPrice : public RunFlow, public ::testing::WithParamInterface<PriceCase> {};

// The price is 1, 2, 4 for timeSaveMe 0, 1, 2. With 5 keys the third continuation leaves 5 - 4 =
// 1; with 3 keys it is refused, and the keys, the counter and statusGame all stay as they were.
TEST_P(ContinuationPrice, CostsTwoToThePowerOfTheContinuationsBought) {
    const PriceCase& c = GetParam();
    Modules::timeSaveMe = c.timeSaveMe;
    Modules::totalKey = c.keys;
    EXPECT_EQ(Modules::HandleReborn(), c.bought);
    EXPECT_EQ(Modules::totalKey, c.keysAfter);
    EXPECT_EQ(Modules::timeSaveMe, c.timeSaveMe + (c.bought ? 1 : 0));
    EXPECT_EQ(Modules::statusGame, c.bought ? StatusGame::play : StatusGame::over);
    // A refused purchase has nothing new to save, so the stored keys are compared only after a
    // successful one.
    if (c.bought) {
        EXPECT_EQ(Stored("SaveKey"), c.keysAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Prices, ContinuationPrice,
    ::testing::Values(PriceCase{"FirstCostsOne", 0, 3, true, 2}, PriceCase{"SecondCostsTwo", 1, 2, true, 0},
                      PriceCase{"ThirdCostsFour", 2, 5, true, 1}, PriceCase{"ShortOfKeysChangesNothing", 2, 3, false, 3},
                      PriceCase{"NoKeysAtAll", 0, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three keys cover the prices 1 + 2 exactly. The third attempt costs 4 with 0 keys left, so it
// closes the save-me box's turn and opens the buy-keys box instead of continuing the run.
TEST_F(RunFlow, ThreeKeysBuyTwoContinuationsAndTheThirdOpensTheBuyKeysBox) {
    Modules::totalKey = 3;
    for (int bought = 1; bought <= 2; ++bought) {
        OpenSaveMe();
        saveMe->ButtonSaveMeClick();
        EXPECT_EQ(Modules::timeSaveMe, bought);
        EXPECT_FALSE(buyKeysBox->activeSelf());
        // Buying a continuation set the status to play; the save-me box is opened again from the
        // state a crash leaves.
        Modules::statusGame = StatusGame::over;  // the next crash
    }
    EXPECT_EQ(Modules::totalKey, 0);
    OpenSaveMe();
    saveMe->ButtonSaveMeClick();
    EXPECT_TRUE(buyKeysBox->activeSelf());
    EXPECT_EQ(page->needKeys, 4) << "the box shows the price it could not pay";
    EXPECT_FALSE(saveMe->mesShow);
}

// The countdown is 3 s / 0.02 s = 150 physics steps. After 149 the box is still up, and the two
// further steps carry it past the end. bonusFirst is still unset here, so the end of the run goes
// through the gift first and the page is not reset yet.
TEST_F(RunFlow, CountdownRunsOutAfterThreeSecondsOfStepsAndPaysTheFirstGift) {
    OpenSaveMe();
    EXPECT_EQ(saveMe->totalTime, 150);
    Steps(149);
    EXPECT_TRUE(saveMe->mesShow);
    EXPECT_FALSE(giftBox->activeSelf());
    Steps(2);
    EXPECT_FALSE(saveMeBox->activeSelf());
    EXPECT_TRUE(giftBox->activeSelf()) << "the first game over opens the gift box";
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_TRUE(page->calls.empty()) << "game over waits for the gift box to close";
}

// A time scale of 0 yields no physics steps however many frames pass, so tunTime stays at the 10
// steps counted before the stop. A countdown driven by frames would have run out during the 300
// ticks.
TEST_F(RunFlow, CountdownStandsStillWhileTheClockIsStopped) {
    OpenSaveMe();
    Steps(10);
    rw::Time::SetTimeScale(0.0f);
    Steps(300);
    EXPECT_EQ(saveMe->tunTime, 10);
    EXPECT_TRUE(saveMeBox->activeSelf());
}

TEST_F(RunFlow, TapOutsideEndsTheRunInTheFirstStep) {
    // Marks the gift as already given; otherwise the gift box would open and hold back the
    // ResetGame call checked below.
    Modules::bonusFirst = 1;
    OpenSaveMe();
    Steps(1);
    saveMe->PanelOutsideClick();
    EXPECT_FALSE(saveMeBox->activeSelf());
    EXPECT_EQ(page->calls, std::vector<std::string>{"ResetGame"});
    EXPECT_FALSE(RunFlowRecord::pageGameOver.empty());
}

// The boards owned before the first game over and those expected after it; the gift is board
// "002".
struct GiftCase {
    const char* name;
    std::vector<std::string> boards;
    std::vector<std::string> boardsAfter;
};

class FirstGift : public RunFlow, public ::testing::WithParamInterface<GiftCase> {};

// The first call pays 5000 coins, adds the board unless it is already listed, and opens the gift
// box without resetting the page. The second finds bonusFirst set and goes straight on to game
// over. The single ResetGame in the log therefore belongs to the second call.
TEST_P(FirstGift, IsPaidOnceAndAddsTheBoardOnlyIfMissing) {
    Modules::listSkisUnlock = GetParam().boards;
    Modules::EndRunNoReborn();
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_EQ(Modules::listSkisUnlock, GetParam().boardsAfter);
    EXPECT_EQ(Modules::bonusFirst, 1);
    EXPECT_TRUE(giftBox->activeSelf());
    // Hides the box by hand, so that the check after the second game over shows whether that call
    // opened it again.
    giftBox->SetActive(false);
    Modules::EndRunNoReborn();
    EXPECT_EQ(Modules::totalCoin, 5000) << "the second game over pays no gift";
    EXPECT_FALSE(giftBox->activeSelf());
    EXPECT_EQ(page->calls, std::vector<std::string>{"ResetGame"});
    EXPECT_EQ(Stored("SaveCoin"), 5000);
}

INSTANTIATE_TEST_SUITE_P(Boards, FirstGift,
                         ::testing::Values(GiftCase{"BoardAdded", {"001"}, {"001", "002"}},
                                           GiftCase{"BoardAlreadyOwned", {"001", "002"}, {"001", "002"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// page is the name expected in pageGameOver, and bestAfter is the best score once the run has been
// counted.
struct PageCase {
    const char* name;
    float score;
    float best;
    int boxes;
    const char* page;
    float bestAfter;
};

class GameOverPage : public RunFlow, public ::testing::WithParamInterface<PageCase> {};

// The run's 7 coins join the 40 in the total and in the store. A new best must be strictly higher:
// 501 against 500 gives "HighScore" and raises the best, while an equal 500 does not. Without a
// new best, waiting mystery boxes lead to "OpenBox" and otherwise the results page follows.
TEST_P(GameOverPage, AddsTheRunsCoinsAndChoosesThePage) {
    const PageCase& c = GetParam();
    // With the gift already given, game over runs to its end in the one call below.
    Modules::bonusFirst = 1;
    Modules::totalCoin = 40;
    Modules::coinPlayer = 7;
    Modules::scorePlayer = c.score;
    Modules::totalScore = c.best;
    Modules::totalMysteryBox = c.boxes;
    Modules::HandleGameOver();
    EXPECT_EQ(Modules::totalCoin, 47);
    EXPECT_EQ(Stored("SaveCoin"), 47);
    EXPECT_TRUE(Modules::showScorePlay);
    EXPECT_EQ(RunFlowRecord::pageGameOver, c.page);
    EXPECT_EQ(Modules::totalScore, c.bestAfter);
    EXPECT_EQ(page->calls, std::vector<std::string>{"ResetGame"}) << "no page yet: back to the menu";
}

INSTANTIATE_TEST_SUITE_P(Pages, GameOverPage,
                         ::testing::Values(PageCase{"NewBest", 501, 500, 0, "HighScore", 501},
                                           PageCase{"EqualIsNotANewBest", 500, 500, 0, "Achievement", 500},
                                           PageCase{"BoxesOpenFirst", 200, 500, 2, "OpenBox", 500},
                                           PageCase{"Results", 200, 500, 0, "Achievement", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ways of ending a run feed one count, and every second end adds an interstitial: after n
// ends there are n / 2, rounded down, which gives 0, 1, 1, 2, 2, 3.
TEST_F(RunFlow, AnInterstitialComesAtEverySecondEndOfARunHomeIncluded) {
    Modules::bonusFirst = 1;
    GameObject* pauseBox = engine.CreateObject("Pause");
    auto* pause = pauseBox->AddComponent<rw::MessagePauseGame>();
    const std::vector<int> shownAfter = {0, 1, 1, 2, 2, 3};
    for (size_t end = 0; end < shownAfter.size(); ++end) {
        // Home is used for ends 2 and 5, one that brings an interstitial and one that does not, so
        // a separate count for Home would break the sequence.
        if (end % 3 == 1) pause->ButtonHomeClick();
        else Modules::HandleGameOver();
        EXPECT_EQ(RunFlowRecord::interstitialsDue, shownAfter[end]) << "end " << end + 1;
    }
}

// Leaving through Home banks the run as game over does: 12 coins and a best of 900, which is also
// saved. It differs in choosing no page. The time scale must return to 1, since the pause set it
// to 0 and the menu would otherwise stand still, and autoTapPlay is switched off.
TEST_F(RunFlow, HomeFromThePauseBoxKeepsCoinsAndBestWithoutAPage) {
    GameObject* pauseBox = engine.CreateObject("Pause");
    auto* pause = pauseBox->AddComponent<rw::MessagePauseGame>();
    Modules::statusGame = StatusGame::play;
    Modules::coinPlayer = 12;
    Modules::scorePlayer = 900;
    Modules::autoTapPlay = true;
    pause->ShowMessageBox();
    EXPECT_EQ(rw::Time::timeScale(), 0.0f);
    pause->ButtonHomeClick();
    EXPECT_EQ(rw::Time::timeScale(), 1.0f);
    EXPECT_EQ(Modules::totalCoin, 12);
    EXPECT_EQ(Modules::totalScore, 900);
    EXPECT_EQ(Stored("SaveScore"), 900);
    EXPECT_FALSE(Modules::autoTapPlay);
    EXPECT_TRUE(RunFlowRecord::pageGameOver.empty()) << "neither the new-best nor the results page";
    EXPECT_EQ(page->calls, std::vector<std::string>{"ResetGame"});
}

// index chooses the kind: 0 coins, 1 keys, 2 boards, 3 head starts, 4 score boosters. The five
// numbers are the totals expected after the reward, not the amounts added.
struct RewardCase {
    const char* name;
    int index;
    int value;
    int coins, keys, boards, headStarts, boosters;
    const char* amount;
};

class RewardBanner : public RunFlow, public ::testing::WithParamInterface<RewardCase> {};

// Coins are rounded to whole hundreds, halves to the even hundred, with at least 100 paid: 149
// gives 100, 150 gives 200, 250 gives 200, and 30 would round to 0 but gives 100. Head starts stop
// at 10 and boosters at 7, so 5 + 4 ends at 7. The label shows the rounded coins, but for capped
// kinds the amount before the cap, such as "x40". An unknown index still shows the banner and pays
// nothing.
TEST_P(RewardBanner, PaysByKindRoundingCoinsAndCappingBoosts) {
    const RewardCase& c = GetParam();
    GameObject* banner = engine.CreateObject("Banner");
    engine.CreateObject("Background")->transform()->SetParent(banner->transform(), false);
    GameObject* content = engine.CreateObject("Content");
    content->transform()->SetParent(banner->transform(), false);
    // The order matters: the parts are found by position, with the icon at 0, the amount at 1 and
    // the title at 2 under the content, which is itself the banner's second child.
    for (const char* part : {"Icon", "Amount", "Title"}) {
        GameObject* go = engine.CreateObject(part);
        go->transform()->SetParent(content->transform(), false);
        if (std::string(part) == "Icon") go->AddComponent<rw::Image>();
        else go->AddComponent<rw::Text>();
    }
    banner->SetActive(false);
    Modules::panelBonus = banner;
    // Boards and boosters are set here so that a reward adds to a known stock instead of starting
    // from the reset value.
    Modules::totalSkis = 5;
    Modules::totalScoreBooster = 5;
    Modules::BonusMissionsChallenge(c.index, "", c.value, glm::vec3(0.0f));
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(Modules::totalCoin, c.coins);
    EXPECT_EQ(Modules::totalKey, c.keys);
    EXPECT_EQ(Modules::totalSkis, c.boards);
    EXPECT_EQ(Modules::totalHeadStart, c.headStarts);
    EXPECT_EQ(Modules::totalScoreBooster, c.boosters);
    EXPECT_EQ(content->transform()->GetChild(1)->gameObject()->GetComponent<rw::Text>()->text, c.amount);
    EXPECT_FALSE(content->transform()->GetChild(2)->gameObject()->activeSelf()) << "no title, no title label";
}

// Keys start at 10, boards and boosters at 5 here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RewardBanner,
    ::testing::Values(RewardCase{"Coins149", 0, 149, 100, 10, 5, 0, 5, "x100"},
                      RewardCase{"Coins150", 0, 150, 200, 10, 5, 0, 5, "x200"},
                      RewardCase{"Coins250HalfToEven", 0, 250, 200, 10, 5, 0, 5, "x200"},
                      RewardCase{"Coins30AtLeastAHundred", 0, 30, 100, 10, 5, 0, 5, "x100"},
                      RewardCase{"Keys", 1, 2, 0, 12, 5, 0, 5, "x2"},
                      RewardCase{"Boards", 2, 3, 0, 10, 8, 0, 5, "x3"},
                      RewardCase{"HeadStartsCapped", 3, 40, 0, 10, 5, 10, 5, "x40"},
                      RewardCase{"BoostersCappedAtSeven", 4, 4, 0, 10, 5, 0, 7, "x4"},
                      RewardCase{"UnknownKindPaysNothing", 9, 4, 0, 10, 5, 0, 5, "x4"}),
    [](const auto& info) { return std::string(info.param.name); });

// used lists the slots already taken, and boosts restricts the choice to the right column.
struct SlotCase {
    const char* name;
    std::vector<int> used;
    bool boosts;
    int slot;
};

class TimerSlot : public ::testing::TestWithParam<SlotCase> {};

// Even slots form the left column and odd ones the right, two to a row. The lowest free slot wins,
// so {0, 2} gives 1. With boosts only odd slots count: {1} gives 3, skipping the free 0 and 2, and
// {1, 5} also gives 3 because the gap comes before a new row.
TEST_P(TimerSlot, TakesTheFirstFreeSlotOfTheAllowedColumns) {
    EXPECT_EQ(Modules::ChooseItemSlot(GetParam().used, GetParam().boosts), GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(Slots, TimerSlot,
                         ::testing::Values(SlotCase{"FirstLeft", {}, false, 0}, SlotCase{"FirstRightWithBoosts", {}, true, 1},
                                           SlotCase{"SecondRight", {0}, false, 1}, SlotCase{"ThirdLeftRowTwo", {0, 1}, false, 2},
                                           SlotCase{"GapIsFilled", {0, 2}, false, 1},
                                           SlotCase{"BoostsSkipTheLeftColumn", {1}, true, 3},
                                           SlotCase{"BoostsFillAnOddGap", {1, 5}, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three kinds take slots 0, 1 and 2; asking for the magnet again must reuse its panel, so the
// column still has three children. The slot fixes the place: x is -490 on the left and 250 on the
// right, and each row adds 60 to y, so slot 2 is on the left at y 60.
TEST_F(RunFlow, TimerPanelsFillTheColumnsAndARepeatRefreshesItsPanel) {
    GameObject* column = engine.CreateObject("Column");
    Modules::containMesItems = column;
    // The loop runs over the addresses of the two Modules fields, so the assignment at its end
    // sets each field to its own template.
    for (auto* tmpl : {&Modules::panelShowEatItemsLeft, &Modules::panelShowEatItemsRight}) {
        GameObject* t = engine.CreateObject("Panel", true);
        for (const char* part : {"Icon", "RunTime"}) {
            GameObject* child = engine.CreateObject(part, true);
            child->AddComponent<rw::Image>();
            child->transform()->SetParent(t->transform(), false);
        }
        *tmpl = t;
    }
    const rw::TypeItems kinds[] = {rw::TypeItems::magnet, rw::TypeItems::sneaker, rw::TypeItems::xpoint};
    for (rw::TypeItems kind : kinds) Modules::SetPanelShowItem(kind, nullptr);
    Modules::SetPanelShowItem(rw::TypeItems::magnet, nullptr);
    ASSERT_EQ(column->transform()->childCount(), 3u) << "the magnet's panel is refreshed, not doubled";
    const glm::vec3 places[] = {{-490, 0, 0}, {250, 0, 0}, {-490, 60, 0}};
    for (size_t i = 0; i < 3; ++i) {
        rw::Transform* t = column->transform()->GetChild(i);
        EXPECT_EQ(t->gameObject()->GetComponent<rw::PanelShowUseItem>()->numberSlot, static_cast<int>(i));
        EXPECT_EQ(t->localPosition(), places[i]);
    }
}

// Uses the shipped prefab, so it also checks that the pause box and the countdown box are wired to
// each other there. Closing the pause box does not restart the clock by itself; the clock starts
// once the countdown has shown its last number.
TEST_F(RunFlow, PauseStopsTheClockAndTheCountdownRestartsItAfterThreeCounts) {
    GameObject* pauseUi = engine.Instantiate(*rw::Content::LoadPrefab("prefabs/ui/pause_game.json"));
    GameObject* pauseBox = Modules::GetChildGameObject(pauseUi, "MessagePauseGame");
    GameObject* countBox = Modules::GetChildGameObject(pauseUi, "CountTimeResume");
    auto* pause = pauseBox->GetComponent<rw::MessagePauseGame>();
    Modules::statusGame = StatusGame::play;
    pauseBox->SetActive(true);
    pause->ShowMessageBox();
    EXPECT_EQ(rw::Time::timeScale(), 0.0f);
    const double before = rw::Time::timeAsDouble();
    for (int i = 0; i < 60; ++i) engine.Tick(1.0 / 60);
    EXPECT_EQ(rw::Time::timeAsDouble(), before) << "the run's clock stands still";
    pause->ButtonCloseClick();
    EXPECT_TRUE(countBox->activeSelf());
    std::vector<std::string> shown;
    // Ends when the clock restarts, or after four seconds of frames, so that a countdown that
    // hangs fails the test instead of blocking it. The time scale is 0 throughout, so the
    // countdown cannot depend on scaled time.
    for (int i = 0; i < 60 * 4 && rw::Time::timeScale() == 0.0f; ++i) {
        engine.Tick(1.0 / 60);
        // The label may be absent in a frame, so it is looked up anew each time and skipped when
        // not found.
        if (const auto* label = countBox->GetComponentInChildren<rw::UpdateCountTime>()) {
            const std::string& t = label->myText->text;
            // Keeps a text only when it differs from the last one, which turns many frames into
            // the sequence of numbers shown.
            if (shown.empty() || shown.back() != t) shown.push_back(t);
        }
    }
    EXPECT_EQ(rw::Time::timeScale(), 1.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(countBox->activeSelf());
    EXPECT_FALSE(pauseBox->activeSelf());
}

}  // namespace

namespace {

// continues tells whether the run goes on; otherwise the run ends and the page is reset once.
struct BuyKeysCase {
    const char* name;
    bool apply;  // ButtonApply, else ButtonCancel
    int keys;
    bool continues;
};

class BuyKeysBox : public RunFlow, public ::testing::WithParamInterface<BuyKeysCase> {};

// Apply tries the purchase again with the keys held now. No continuation has been bought, so the
// price is 1: one key continues the run and none ends it. Cancel ends the run even with 5 keys in
// stock. The box closes in all three cases.
TEST_P(BuyKeysBox, TriesAgainOrEndsTheRun) {
    const BuyKeysCase& c = GetParam();
    // Lets the end of the run reach ResetGame at once; with the gift still due, the log would stay
    // empty.
    Modules::bonusFirst = 1;
    Modules::totalKey = c.keys;
    buyKeysBox->SetActive(true);
    auto* box = buyKeysBox->GetComponent<rw::MessageBuyKeys>();
    if (c.apply) box->ButtonApply();
    else box->ButtonCancel();
    EXPECT_FALSE(buyKeysBox->activeSelf());
    EXPECT_EQ(Modules::statusGame, c.continues ? StatusGame::play : StatusGame::over);
    EXPECT_EQ(page->calls.size(), c.continues ? 0u : 1u) << "the run ended and the menu returned";
}

INSTANTIATE_TEST_SUITE_P(Buttons, BuyKeysBox,
                         ::testing::Values(BuyKeysCase{"ApplyWithKeysNow", true, 1, true},
                                           BuyKeysCase{"ApplyStillShort", true, 0, false},
                                           BuyKeysCase{"CancelWithKeys", false, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// type 0 is a win with a green end colour and type 1 a loss with a red one. labels says whether
// the title and bonus lines are visible, and coins is the total afterwards.
struct WinLoseCase {
    const char* name;
    int type;
    const char* title;
    int bonus;
    bool labels;
    int coins;
    glm::vec4 end;
};

class WinLoseMessage : public RunFlow, public ::testing::WithParamInterface<WinLoseCase> {};

// The title decides the payment as well as the two extra lines: a bonus of 500 with an empty title
// hides them and pays nothing.
TEST_P(WinLoseMessage, ShowsTheHeadlineAndPaysATitledBonus) {
    const WinLoseCase& c = GetParam();
    GameObject* panel = engine.Instantiate(*rw::Content::LoadPrefab("prefabs/ui/panel_text_effect_win_lose.json"));
    Modules::panelTextEffectWinLose = panel;
    Modules::ShowMessageWinLose(c.type, c.title, c.bonus);
    // The labels are reached by position, so the prefab's order is part of the test: the headline
    // with the gradient comes first, then the two lines that depend on the title.
    rw::Transform* labels = panel->transform()->GetChild(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(labels->GetChild(0)->gameObject()->GetComponent<rw::Gradient>()->EndColor, c.end);
    EXPECT_EQ(labels->GetChild(1)->gameObject()->activeSelf(), c.labels);
    EXPECT_EQ(labels->GetChild(2)->gameObject()->activeSelf(), c.labels);
    EXPECT_EQ(Modules::totalCoin, c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Results, WinLoseMessage,
    ::testing::Values(WinLoseCase{"WonWithBonus", 0, "3 wins", 500, true, 500, {0, 1, 0, 1}},
                      WinLoseCase{"WonWithoutTitle", 0, "", 500, false, 0, {0, 1, 0, 1}},
                      WinLoseCase{"Lost", 1, "", 0, false, 0, {1, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// boards and boardsMax are the lowest and highest totals allowed, because the number of boards
// paid is random.
struct VideoRewardCase {
    const char* name;
    const char* item;
    int boards;  // starting at 5
    int boardsMax;
    int keys;  // starting at 10
};

class VideoReward : public RunFlow, public ::testing::WithParamInterface<VideoRewardCase> {};

// Twenty fixed seeds try the random amount repeatedly yet give the same results on every run. Each
// result must lie within the range, from 5 + 1 to 5 + 2 boards for "Skis". The "DoubleCoins" item
// changes neither boards nor keys here.
TEST_P(VideoReward, PaysOneOrTwoBoardsOrOneKey) {
    const VideoRewardCase& c = GetParam();
    Modules::itemBonusViewAds = c.item;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        rw::Random::InitState(seed);
        // Both totals start afresh for each seed; otherwise the rewards would pile up and leave
        // the range.
        Modules::totalSkis = 5;
        Modules::totalKey = 10;
        Modules::RewardKeysSkis();
        EXPECT_GE(Modules::totalSkis, c.boards);
        EXPECT_LE(Modules::totalSkis, c.boardsMax);
        EXPECT_EQ(Modules::totalKey, c.keys);
    }
}

INSTANTIATE_TEST_SUITE_P(Items, VideoReward,
                         ::testing::Values(VideoRewardCase{"Boards", "Skis", 6, 7, 10},
                                           VideoRewardCase{"Key", "Key", 5, 5, 11},
                                           VideoRewardCase{"DoubleCoinsIsPaidElsewhere", "DoubleCoins", 5, 5, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The copy is placed under the given parent at the given local position, and its first child
// receives the text with a plus sign. Its time is 0.3 s and 20 steps are 0.4 s, so it has removed
// itself by the last check.
TEST_F(RunFlow, FloatingLabelShowsThePointsAndGoesAfterItsTime) {
    GameObject* parent = engine.CreateObject("Counter");
    GameObject* source = engine.CreateObject("Template", true);
    GameObject* label = engine.CreateObject("TextXPoint", true);
    label->AddComponent<rw::Text>();
    label->transform()->SetParent(source->transform(), false);
    Modules::panelEffectAddPoint = source;
    Modules::ShowPanelEffectAddPoint(3, glm::vec3(0, 12, 0), parent, 0.3f);
    ASSERT_EQ(parent->transform()->childCount(), 1u);
    rw::Transform* copy = parent->transform()->GetChild(0);
    EXPECT_EQ(copy->localPosition(), glm::vec3(0, 12, 0));
    EXPECT_EQ(copy->GetChild(0)->gameObject()->GetComponent<rw::Text>()->text, "+3");
    Steps(20);
    EXPECT_EQ(parent->transform()->childCount(), 0u);
}

// Magnet, sneaker and xpoint take slots 0, 1 and 2. When the magnet's panel goes, only its own
// column closes up: xpoint moves from slot 2 to slot 0, while the sneaker is alone in the right
// column.
TEST_F(RunFlow, AnExpiredTimerPanelEndsItsEffectAndItsColumnMovesUp) {
    GameObject* hero = engine.CreateObject("Hero");
    auto* heroLog = hero->AddComponent<HeroLog>();
    // The panels find the hero through this field when their effect has to end.
    Modules::mainCharacter = hero;
    GameObject* column = engine.CreateObject("Column");
    Modules::containMesItems = column;
    Modules::panelShowEatItemsLeft = engine.CreateObject("Left", true);
    Modules::panelShowEatItemsRight = engine.CreateObject("Right", true);
    // The panels need a run in progress: as the end of this test shows, they vanish within two
    // steps once the status is over.
    Modules::statusGame = StatusGame::play;
    for (rw::TypeItems kind : {rw::TypeItems::magnet, rw::TypeItems::sneaker, rw::TypeItems::xpoint})
        Modules::SetPanelShowItem(kind, nullptr);
    Steps(1);
    auto* magnet = column->transform()->GetChild(0)->gameObject()->GetComponent<rw::PanelShowUseItem>();
    // Fetched before the removal, because the child positions shift once the magnet's panel is
    // gone.
    auto* xpoint = column->transform()->GetChild(2)->gameObject()->GetComponent<rw::PanelShowUseItem>();
    magnet->RemovePanel(true);
    Steps(30);  // the expiry, then the closing animation's time
    EXPECT_EQ(heroLog->calls, std::vector<std::string>{"RemoveMagnetItem"});
    ASSERT_EQ(column->transform()->childCount(), 2u);
    EXPECT_EQ(xpoint->numberSlot, 0) << "the left column moved up";
    EXPECT_EQ(xpoint->transform()->localPosition(), glm::vec3(-490, 0, 0));
    // The crash path differs from expiry: the panels leave without calling the hero's methods, so
    // the log keeps its single entry.
    Modules::statusGame = StatusGame::over;
    Steps(2);
    EXPECT_EQ(column->transform()->childCount(), 0u) << "a crash takes every panel away";
    EXPECT_EQ(heroLog->calls.size(), 1u) << "without ending their effects";
}

}  // namespace

namespace {

// Each field is first set to something other than its value after a reset, so a field the reset
// forgets is noticed. autoTapPlay and nextPageOpenBox are set for the opposite reason: they must
// come through unchanged, since they carry choices from one page to the next.
TEST_F(RunFlow, ResetPutsTheRunBackAndLeavesWhatOutlivesARun) {
    GameObject* crack = engine.CreateObject("Crack");
    GameObject* banner = engine.CreateObject("Banner");
    GameObject* column = engine.CreateObject("Column");
    engine.CreateObject("Panel")->transform()->SetParent(column->transform(), false);
    Modules::panelCrackGlass = crack;
    Modules::panelBonus = banner;
    Modules::containMesItems = column;
    Modules::speedGame = 1.4f;
    Modules::coinPlayer = 30;
    Modules::scorePlayer = 800;
    Modules::timeSaveMe = 3;
    Modules::useMagnet = true;
    // Zero differs both from the 1 a reset gives and from the 2 a bought continuation gives.
    Modules::distanceEnemy = 0;
    Modules::totalMysteryBox = 2;
    Modules::showScorePlay = true;
    Modules::startViewOnline = true;
    Modules::autoTapPlay = true;
    Modules::nextPageOpenBox = "ShopItems";
    Modules::ResetGame();
    // One frame passes before the checks, among them the count of the column's children.
    Steps(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_EQ(Modules::scorePlayer, 0.0f);
    EXPECT_EQ(Modules::timeSaveMe, 0);
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    EXPECT_FALSE(Modules::showScorePlay);
    EXPECT_FALSE(Modules::startViewOnline);
    EXPECT_FALSE(crack->activeSelf());
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(column->transform()->childCount(), 0u) << "the timer panels go";
    EXPECT_TRUE(Modules::autoTapPlay) << "set by other pages, not by the reset";
    EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems");
}

// Unlike a reset, a continuation keeps speed, score and coins and clears only what belongs to the
// crash and the effects in use: speedAddMoreUse returns to 1, the skis go, and the crack panel is
// hidden. distanceEnemy becomes 2 where a reset gives 1.
TEST_F(RunFlow, AContinuationKeepsTheRunsScoreCoinsAndSpeed) {
    GameObject* crack = engine.CreateObject("Crack");
    Modules::panelCrackGlass = crack;
    // Exactly the price of the first continuation. Buying it raises timeSaveMe to 1, which is why
    // the price checked at the end is 2.
    Modules::totalKey = 1;
    Modules::speedGame = 1.2f;
    Modules::scorePlayer = 420;
    Modules::coinPlayer = 17;
    Modules::speedAddMoreUse = 0.0f;
    Modules::useSkis = true;
    Modules::runGameOverEffect = true;
    ASSERT_TRUE(Modules::HandleReborn());
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FLOAT_EQ(Modules::speedGame, 1.2f);
    EXPECT_EQ(Modules::scorePlayer, 420.0f);
    EXPECT_EQ(Modules::coinPlayer, 17);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
    EXPECT_FALSE(Modules::useSkis);
    EXPECT_EQ(Modules::distanceEnemy, 2) << "the pursuer starts far behind";
    EXPECT_FALSE(Modules::runGameOverEffect);
    EXPECT_FALSE(crack->activeSelf());
    EXPECT_EQ(Modules::PriceSaveMe(), 2);
}

}  // namespace
