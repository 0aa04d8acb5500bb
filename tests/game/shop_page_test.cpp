// The shop page as it opens and as it is left: captions in the player's
// language, the totals with the best score counting up to its exact value,
// the tabs, the ways to the other pages and the back key, and the state dump.
#include "engine/platform/input.h"
#include "engine/core/state_dump.h"
#include "game/shop/shop_components.h"
#include "tests/game/shop_fixture.h"

using rw::AllLanguages;
using rw::Modules;

namespace {

using ShopOpen = rwtest::ShopPage;

TEST_F(ShopOpen, OpeningShowsTheTotalsAndCountsTheBestScoreUpToItsExactValue) {
    Modules::totalCoin = 4321;
    Modules::totalKey = 17;
    Modules::totalScore = 98765;
    page->CallStart();
    EXPECT_EQ(page->textCoin->text, "4321");
    EXPECT_EQ(page->textKey->text, "17");
    // Three steps are 0.06 s, which must fall inside the count. Twenty more bring it to 0.46 s, by
    // when the label has to show the exact score and not a rounded last step.
    Steps(3);
    const int midway = Modules::IntParseFast(page->textHighScore->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 98765) << "counting, not jumping";
    Steps(20);
    EXPECT_EQ(page->textHighScore->text, "98765");
}

TEST_F(ShopOpen, CaptionsFollowTheLanguageWithItsFonts) {
    const struct {
        int language;
    } cases[] = {{0}, {7}, {6}};  // English, Japanese, Arabic
    for (const auto& c : cases) {
        Modules::indexLanguage = c.language;
        // This call alone must refresh the captions and fonts; the page is not started again
        // between languages.
        page->ChangeAllLanguage();
        const int i = c.language;
        EXPECT_EQ(page->textBuyItemA->text, AllLanguages::shopBuyItem[i]);
        EXPECT_EQ(page->textBuyItemB->text, AllLanguages::shopBuyItem[i]);
        EXPECT_EQ(page->textUpgradeB->text, AllLanguages::shopUpgrades[i]);
        EXPECT_EQ(page->textPlay->text, AllLanguages::menuPlay[i]);
        EXPECT_EQ(page->textChestBoxNote->text, AllLanguages::shopDetailChestbox[i]);
        EXPECT_EQ(page->textChestBoxNote->font, AllLanguages::listFontLangB[i]);
        EXPECT_EQ(page->textMagnet->font, AllLanguages::listFontLangA[i]);
        EXPECT_EQ(page->textHoverboardU->text, AllLanguages::shopHoverboard[i]);
        // The note is put together from two tables, the general phrase and then the upgrade's
        // name, with one space between. The English check at the end spells out such a result in
        // full.
        EXPECT_EQ(page->textMultiplierNote->text,
                  AllLanguages::shopDetailUpgrades[i] + " " + AllLanguages::shop2xMultiplier[i]);
        // Ten is the four single-use rows plus the six upgrade rows. The assert also keeps the
        // loop below from passing on an empty list.
        ASSERT_EQ(page->textBuy.size(), 10u) << "one caption per buy button";
        for (const auto& label : page->textBuy) EXPECT_EQ(label->text, AllLanguages::shopButtonBuy[i]);
    }
    Modules::indexLanguage = 0;
    page->ChangeAllLanguage();
    EXPECT_EQ(page->textJetpackNote->text, "Makes it last longer JETPACK");
}

TEST_F(ShopOpen, TheTabsShowTheItemsOrTheUpgradesBelowThem) {
    page->ButtonUpgradesClick();
    // The two tabs are not symmetrical: only the item panel is switched on and off, while the
    // upgrade panel stays active and is merely covered.
    EXPECT_FALSE(page->panelBuyItem->activeSelf());
    EXPECT_TRUE(page->panelUpgrades->activeInHierarchy());
    page->ButtonBuyItemClick();
    EXPECT_TRUE(page->panelBuyItem->activeSelf());
    EXPECT_TRUE(page->panelUpgrades->activeSelf()) << "always there, covered by the items";
    // The item panel is drawn after the upgrade panel, so it covers it.
    const auto& pages = page->panelBuyItem->transform()->parent()->children();
    // Gives a panel's position among its siblings. Both panels must share this parent for the
    // comparison to mean anything.
    const auto at = [&](const rw::GameObject* go) {
        return std::find(pages.begin(), pages.end(), go->transform()) - pages.begin();
    };
    EXPECT_GT(at(page->panelBuyItem.get()), at(page->panelUpgrades.get()));
}

TEST_F(ShopOpen, HomeAndPlayReturnToTheMainPage) {
    // Plain functions rather than pointers to members, whose calls GCC's alignment
    // sanitizer misreads.
    constexpr auto kHome = [](rw::PageShopItems& p) { p.ButtonGoHomeClick(); };
    constexpr auto kPlay = [](rw::PageShopItems& p) { p.ButtonPlayClick(); };
    // The calls are the exact names the main page should note, in order, so an extra call fails
    // the case as well as a lacking one.
    struct Case {
        rw::StatusGame status;
        void (*button)(rw::PageShopItems&);
        std::vector<std::string> calls;
        bool autoTapPlay;
    };
    // After a run both buttons reset the game. From the menu, home calls nothing and play calls
    // CheckTapNow. Play sets autoTapPlay in both states, home in neither.
    const Case cases[] = {
        {rw::StatusGame::menu, kHome, {}, false},
        {rw::StatusGame::over, kHome, {"ResetGame"}, false},
        {rw::StatusGame::menu, kPlay, {"CheckTapNow"}, true},
        {rw::StatusGame::over, kPlay, {"ResetGame"}, true},
    };
    for (const Case& c : cases) {
        // A press changes the log, the flag and which page is active, so each case puts them back.
        // With the main page off and the shop on, the two final checks can only pass if the button
        // swapped them.
        mainLog->calls.clear();
        Modules::autoTapPlay = false;
        Modules::statusGame = c.status;
        Modules::containMainGame->SetActive(false);
        shop->SetActive(true);
        c.button(*page);
        EXPECT_EQ(mainLog->calls, c.calls);
        EXPECT_EQ(Modules::autoTapPlay, c.autoTapPlay);
        EXPECT_TRUE(Modules::containMainGame->activeSelf());
        EXPECT_FALSE(shop->activeSelf());
    }
}

TEST_F(ShopOpen, RankAndHeroOpenTheirPagesOrTheMenuWhileThePageIsMissing) {
    // MakePage is handed the container slot itself, and this is how the button finds a page to
    // open.
    rwtest::PageLog* results = MakePage("Achievement", Modules::containAchievement);
    page->ButtonRankClick();
    EXPECT_EQ(results->calls, std::vector<std::string>{"CallStart"});
    EXPECT_TRUE(Modules::containAchievement->activeSelf());
    EXPECT_FALSE(shop->activeSelf());
    // The previous button hid the shop, so it is shown again before the next press. Otherwise the
    // check that it closes would pass without the button doing anything.
    shop->SetActive(true);
    page->ButtonHeroClick();  // no hero page yet
    EXPECT_EQ(mainLog->calls, std::vector<std::string>{"ResetGame"});
    EXPECT_FALSE(shop->activeSelf());
    // With the slot filled, the same button now starts the hero page instead of falling back to
    // the main page's reset.
    rwtest::PageLog* heroes = MakePage("HeroConstruct", Modules::containHeroConstruct);
    shop->SetActive(true);
    page->ButtonHeroClick();
    EXPECT_EQ(heroes->calls, std::vector<std::string>{"CallStart"});
}

TEST_F(ShopOpen, TheBackKeyGoesHomeAndResetsAfterARun) {
    // Input is shared by the whole program and outlives the fixture. It is reset here to drop
    // earlier events, and again at the end so that the back key does not reach a later test.
    rw::Input::Reset(480, 800);
    Modules::statusGame = rw::StatusGame::over;
    rw::InputEvent e;
    // The event time lies inside the 0.02 s frame begun below. BeginFrame has to run before the
    // tick, since the page looks at the key during its update.
    e.time = 0.01;
    e.kind = rw::InputEventKind::KeyBack;
    rw::Input::Push(e);
    rw::Input::BeginFrame(0.02);
    engine.Tick(0.02);
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(mainLog->calls, std::vector<std::string>{"ResetGame"});
    rw::Input::Reset(480, 800);
}

TEST_F(ShopOpen, TheDumpTellsTheTabRowsAndAShownRefusal) {
    // Level 4 costs 500 doubled four times, which is the 8000 expected below. Seven is the cap of
    // code 5, so with plenty of coins its press is refused for the count and not for the price.
    Modules::levelUpgradeCable = 4;
    Modules::totalScoreBooster = 7;
    Modules::totalCoin = 100000;
    page->CallStart();
    // The level was written straight into the module, so the row has to reload before its price
    // label is right.
    UpgradeRow(4)->LoadDataNow();
    ItemButton(5)->ButtonClick();
    page->ButtonUpgradesClick();
    // No step runs between the refused press and the dump, so the message is still within its one
    // second. The item rows are dumped even though the upgrades tab is showing.
    const nlohmann::json s = rw::PageShopItems::DumpState();
    EXPECT_EQ(s["tab"], "upgrades");
    EXPECT_EQ(s["textCoin"], "100000");
    ASSERT_EQ(s["upgrades"].size(), 6u);
    ASSERT_EQ(s["items"].size(), 4u);
    for (const auto& row : s["upgrades"])
        if (row["codeItem"] == 4) {
            EXPECT_EQ(row["level"], 4);
            EXPECT_EQ(row["price"], "8000");
            EXPECT_EQ(row["error"], nullptr);
        }
    for (const auto& row : s["items"])
        if (row["codeItem"] == 5) {
            EXPECT_EQ(row["count"], 7);
            EXPECT_EQ(row["error"], "Maximum number");
        }
    // Without a shop container the dump is null, not an object with empty lists.
    Modules::containShopItem = nullptr;
    EXPECT_TRUE(rw::PageShopItems::DumpState().is_null());
}

}  // namespace
