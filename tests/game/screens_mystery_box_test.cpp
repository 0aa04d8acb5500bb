// The mystery-box page as shipped (its prefab): boxes opened one after another,
// the prize drawn and paid by the table (coins rounded to hundreds, capped
// boosts), taps ignored while a box opens, and the page that follows: the
// results page, the shop, or the menu while the results page does not exist.
#include <gtest/gtest.h>


#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/input.h"
#include "engine/ui/text.h"
#include "game/screens/page_open_mystery_box.h"
#include "game/services/ads_controller.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "tests/game/screens_fixtures.h"
#include "game/world/item_bonus_information.h"

using rw::GameObject;
using rw::Modules;
using rw::PageOpenMysteryBox;

namespace {

using rwtest::PageLog;

class MysteryBoxPage : public ::testing::Test {
protected:
    void SetUp() override {
        mainLog = rwtest::MakeMainPageStandIn(engine);
        main = Modules::containMainGame.get();
        container = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_open_box.json"));
        container->SetActive(false);
        Modules::containOpenBox = container;
        page = Modules::GetChildGameObject(container, "MainCamera")->GetComponent<PageOpenMysteryBox>();
        Steps(1);
    }
    PageLog* MakePage(const char* name, rw::Handle<GameObject>& slot) {
        return rwtest::MakePageStandIn(engine, name, slot);
    }
    // A step is one frame of 0.02 s, so 50 steps make one second of game time.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
    // Opens the shown box and waits until taps count again (1 s).
    void OpenBox() {
        page->TapScene();
        // 51 frames are 1.02 s, one frame past the 1 s lock, so the next tap is sure to count.
        Steps(51);
    }
    std::string Status() const { return page->textStatus->text; }
    // Reads the saved value back, so a test can tell a total changed only in memory from one that
    // was also saved.
    static int Stored(const std::string& key) { return Modules::IntParseFast(rw::SaveLoadData::LoadData(key, true)); }

    // Declared before the engine, so it is constructed first and destroyed after it.
    rwtest::ScreensState state;
    rw::Engine engine;
    GameObject* main = nullptr;
    PageLog* mainLog = nullptr;
    GameObject* container = nullptr;
    PageOpenMysteryBox* page = nullptr;
};

// A seed whose first draw 0..99 falls on the prize kind.
uint64_t SeedForKind(int kind) {
    // Tries seeds from 1 upwards and returns the first that fits. The search has already used up
    // the first draw of that seed, so the caller must seed again with the result. A kind that no
    // draw gives would loop forever.
    for (uint64_t seed = 1;; ++seed) {
        rw::Random::InitState(seed);
        if (PageOpenMysteryBox::KindOfDraw(rw::Random::Range(0, 100)) == kind) return seed;
    }
}

TEST_F(MysteryBoxPage, ThreeBoxesAfterARunOpenInTurnAndTheLastLeadsToTheResultsPage) {
    PageLog* results = MakePage("Achievement", Modules::containAchievement);
    Modules::totalMysteryBox = 3;
    Modules::totalScore = 1000;  // no new best: the boxes come first
    Modules::scorePlayer = 10;
    Modules::HandleGameOver();
    Steps(1);
    ASSERT_TRUE(container->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
    for (int box = 3; box >= 1; --box) {
        EXPECT_FALSE(page->openDone);
        EXPECT_EQ(Status(), "Tap to open!");
        // The label counts the shown box too: 3, then 2, then 1.
        EXPECT_EQ(page->textBox->text, std::to_string(box));
        ASSERT_TRUE(page->mysteryBoxUse) << "box " << box;
        OpenBox();
        EXPECT_TRUE(page->openDone);
        EXPECT_EQ(Status(), "Tap to continue");
        // The count falls when the box opens, not when the prize is left, so the tap that follows
        // can already tell whether another box waits.
        EXPECT_EQ(Modules::totalMysteryBox, box - 1);
        EXPECT_FALSE(page->mysteryBoxUse) << "the opened box has gone";
        ASSERT_TRUE(page->itemBonus);
        EXPECT_TRUE(page->textTitleItem->gameObject()->activeSelf());
        EXPECT_TRUE(results->calls.empty());
        page->TapScene();
        Steps(1);
    }
    // A single CallStart over all three rounds: the results page is started after the last prize
    // and not between the boxes.
    EXPECT_EQ(results->calls, std::vector<std::string>{"CallStart"});
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(Modules::containAchievement->activeSelf());
    EXPECT_EQ(Modules::totalMysteryBox, 0);
}

TEST_F(MysteryBoxPage, ABoxBoughtInTheShopOpensWithoutACountAndReturnsToTheShop) {
    PageLog* shop = MakePage("ShopItems", Modules::containShopItem);
    Modules::nextPageOpenBox = "ShopItems";
    container->SetActive(true);
    page->CallStart();
    OpenBox();
    EXPECT_TRUE(page->openDone);
    // There was no counted box to take away, so the count must end at 0 and not at -1.
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    page->TapScene();
    EXPECT_EQ(shop->calls, std::vector<std::string>{"CallStart"});
    EXPECT_TRUE(Modules::containShopItem->activeSelf());
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(mainLog->calls.empty());
}

TEST_F(MysteryBoxPage, WithoutTheNextPageTheLastBoxReturnsToTheMenu) {
    // Neither of the first two pages is created in this test, and the third name belongs to no
    // page, so all three must fall back to the menu.
    for (const char* next : {"ShowAchievement", "ShopItems", "Elsewhere"}) {
        mainLog->calls.clear();
        Modules::nextPageOpenBox = next;
        // Hidden beforehand, so that finding the menu active afterwards shows that the page
        // switched it on.
        main->SetActive(false);
        container->SetActive(true);
        page->CallStart();
        OpenBox();
        page->TapScene();
        EXPECT_EQ(mainLog->calls, std::vector<std::string>{"ResetGame"}) << next;
        EXPECT_TRUE(main->activeSelf()) << next;
        EXPECT_FALSE(container->activeSelf()) << next;
    }
}

TEST_F(MysteryBoxPage, TapsWhileTheBoxOpensAreIgnored) {
    container->SetActive(true);
    Modules::totalMysteryBox = 2;
    page->CallStart();
    page->TapScene();
    // 10 frames put the second tap at 0.2 s; 20 more reach 0.6 s, past the prize at 0.5 s but
    // before the lock ends; the last 21 reach 1.02 s.
    Steps(10);
    page->TapScene();  // still opening: no second draw, no skip
    Steps(20);
    EXPECT_TRUE(page->openDone) << "the prize shows 0.5 s after the tap";
    EXPECT_FALSE(page->allowTap);
    // Only the first tap took a box: 2 - 1 = 1. A second opening would have left 0.
    EXPECT_EQ(Modules::totalMysteryBox, 1);
    page->TapScene();  // prize shown, but taps count only 1 s after the opening tap
    EXPECT_TRUE(page->openDone);
    Steps(21);
    EXPECT_TRUE(page->allowTap);
    page->TapScene();
    EXPECT_FALSE(page->openDone) << "the next box";
    // The next box is shown but still closed, so it has not been taken from the count yet.
    EXPECT_EQ(Modules::totalMysteryBox, 1);
}

TEST_F(MysteryBoxPage, TheBackKeyTapsThePageUnlessAnAdvertCoversIt) {
    rw::Input::Reset(480, 800);
    double now = 0.0;
    // The key event is stamped halfway through the coming frame, 0.01 s after the last one, and
    // BeginFrame then moves the input clock to the frame's end before the engine ticks. Keeping
    // now in step over both presses keeps the stamps in order.
    const auto backKey = [&] {
        rw::InputEvent e;
        e.time = now + 0.01;
        e.kind = rw::InputEventKind::KeyBack;
        rw::Input::Push(e);
        now += 0.02;
        rw::Input::BeginFrame(now);
        engine.Tick(0.02);
    };
    container->SetActive(true);
    page->CallStart();
    auto* ads = engine.CreateObject("Ads")->AddComponent<rw::ADSController>();
    ads->RequestInterstitial(true);
    Steps(30);
    ASSERT_TRUE(rw::ADSController::AdvertOnScreen());
    backKey();
    // An opening tap clears allowTap, so its staying true shows that the key never reached the
    // page.
    EXPECT_TRUE(page->allowTap) << "the advert takes the key";
    Steps(100);
    // The test holds no pointer to the advert's own object, so the close message goes to every
    // root.
    for (rw::GameObject* root : engine.roots()) root->SendMessage("ButtonCloseClick");
    Steps(1);
    ASSERT_FALSE(rw::ADSController::AdvertOnScreen());
    backKey();
    EXPECT_FALSE(page->allowTap) << "the box is opening";
    // The input state is static and outlives the fixture, so it is reset for whatever test runs
    // next.
    rw::Input::Reset(480, 800);
}

TEST(MysteryBoxDraw, TheDrawChoosesTheKindByTheTable) {
    // Both edges of each band are checked. The bands are 40, 20, 15, 15 and 10 draws wide, which
    // adds up to the 100 values of the draw.
    const std::pair<int, int> cases[] = {{0, 0}, {39, 0}, {40, 1}, {59, 1}, {60, 2},
                                         {74, 2}, {75, 3}, {89, 3}, {90, 4}, {99, 4}};
    for (const auto& [r, kind] : cases) EXPECT_EQ(PageOpenMysteryBox::KindOfDraw(r), kind) << r;
}

TEST(MysteryBoxDraw, CoinPrizesAreAtLeastOneHundredInHundredsWithHalvesToEven) {
    // 150 is 1.5 hundreds and goes to the even 2, 250 is 2.5 and also goes to 2, and 350 is 3.5
    // and goes to 4. 49 would round to 0 and is raised to 100.
    const std::pair<int, int> cases[] = {{149, 100}, {150, 200}, {250, 200}, {350, 400},
                                         {49, 100},  {100, 100}, {451, 500}, {1000, 1000}};
    for (const auto& [drawn, paid] : cases) EXPECT_EQ(PageOpenMysteryBox::RoundCoinPrize(drawn), paid) << drawn;
}

struct PrizeCase {
    const char* name;
    int kind;
    int before;  // the total before the prize
    // Points at the live total in Modules, so one test body can set and check any of the five
    // prizes.
    int* total;
    const char* saveKey;
    int cap;  // 0: none
    const char* prefix;
};

class MysteryBoxPrize : public MysteryBoxPage, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(MysteryBoxPrize, IsPaidWithinItsRangeUpToItsCapAndNamedInTheTitle) {
    const PrizeCase& c = GetParam();
    *c.total = c.before;
    container->SetActive(true);
    page->CallStart();
    // Seeded after CallStart and right before the tap, because the kind must come from the first
    // draw after seeding.
    rw::Random::InitState(SeedForKind(c.kind));
    OpenBox();
    ASSERT_TRUE(page->itemBonus);
    const auto* info = page->itemBonus->GetComponent<rw::ItemBonusInformation>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->codeItem, c.kind) << "the model at the kind's index describes that prize";
    // The title starts with the drawn amount and its prefix.
    const std::string& title = page->textTitleItem->text;
    // stoi stops at the first character that is not a digit, so it reads the amount with or
    // without the "x" behind it.
    const int amount = std::stoi(title);
    const std::string name = rw::AllLanguages::otherNameItemBonus[info->indexInfo][0];
    EXPECT_EQ(title, std::to_string(amount) + c.prefix + " " + name);
    // Coins are rounded to hundreds after the draw, so they are held to fixed bounds of 100 to
    // 500; the other kinds must stay within the range their model carries.
    EXPECT_GE(amount, c.kind == 0 ? 100 : static_cast<int>(info->valueItem.x));
    EXPECT_LE(amount, c.kind == 0 ? 500 : static_cast<int>(info->valueItem.y));
    // The title names the full drawn amount even when the cap cuts what is paid: with 6 boosters
    // and a cap of 7, a draw of 2 still reads "2x" but the total becomes 7.
    const int expected = c.cap ? std::min(c.before + amount, c.cap) : c.before + amount;
    EXPECT_EQ(*c.total, expected);
    EXPECT_EQ(Stored(c.saveKey), expected);
    EXPECT_EQ(page->textNoteItem->text, rw::AllLanguages::otherInfoItemBonus[info->indexInfo][0]);
    if (c.kind == 0) {
        EXPECT_EQ(amount % 100, 0);
        EXPECT_EQ(page->textCoin->text, std::to_string(expected));
    }
}

// The capped kinds start at the cap, well below it and one below it, so the cut is tried from each
// side.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MysteryBoxPrize,
    ::testing::Values(PrizeCase{"Coins", 0, 250, &Modules::totalCoin, "SaveCoin", 0, ""},
                      PrizeCase{"Keys", 1, 4, &Modules::totalKey, "SaveKey", 0, ""},
                      PrizeCase{"BoardsAtTheirCap", 2, 9999, &Modules::totalSkis, "SaveSkis", 9999, "x"},
                      PrizeCase{"HeadStartsBelowTheirCap", 3, 2, &Modules::totalHeadStart, "SaveHeadStart", 10, "x"},
                      PrizeCase{"ScoreBoostersOneBelowTheirCap", 4, 6, &Modules::totalScoreBooster,
                                "SaveScoreBooster", 7, "x"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
