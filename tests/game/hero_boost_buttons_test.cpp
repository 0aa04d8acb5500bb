// The in-run boost buttons: created per run from their template for the
// boosts in stock, spending one per press, closing when none is left, and
// the head-start button as the guide's last step on any run.
#include <gtest/gtest.h>

#include "game/hero/button_item_buy.h"
#include "game/screens/page_main_game.h"
#include "game/text/all_languages.h"
#include "tests/game/hero_power_ups_fixture.h"

namespace {

using rw::ButtonItemBuy;
using rw::Modules;
using rw::TypeItems;

// Sets up a page, a button template and an empty container. A test sets the stock counts in
// Modules, calls CreateButtonItemBuys on the page, then finds the new buttons under the container
// by their code.
struct BoostScene : rwtest::PowerUpScene {
    rw::PageMainGame* page = nullptr;
    rw::GameObject* buttons = nullptr;

    BoostScene() {
        rw::GameObject* button = Child(templates, "PanelShowBuyItems");
        button->AddComponent<ButtonItemBuy>();
        Child(button, "Number")->AddComponent<rw::Text>();
        rw::GameObject* icon = Child(button, "Icon");
        // The glyph children are named after the item codes, so a test can tell whether a button
        // shows its own glyph by comparing names.
        for (const char* glyph : {ButtonItemBuy::kHeadStart, ButtonItemBuy::kScoreBooster}) Child(icon, glyph);
        Child(button, "IconLock")->AddComponent<rw::Image>();
        // The main page publishes its own references when it wakes: it is
        // given the fixture's.
        rw::GameObject* host = engine.CreateObject("MainPage");
        // The host stays inactive while the page is filled in, so the page wakes at
        // SetActive(true) with its references already set. Activating it earlier would let it wake
        // with empty ones.
        host->SetActive(false);
        page = host->AddComponent<rw::PageMainGame>();
        page->itemShoeLeft = Modules::itemShoeLeft;
        page->itemShoeRight = Modules::itemShoeRight;
        page->itemMagnet = Modules::itemMagnet;
        page->itemRocket = Modules::itemRocket;
        page->itemCable = Modules::itemCable;
        page->panelShowEatItemsLeft = Modules::panelShowEatItemsLeft;
        page->panelShowEatItemsRight = Modules::panelShowEatItemsRight;
        page->textXPointPlay = Modules::textXPointPlay;
        page->panelBonus = Modules::panelBonus;
        page->containMesItems = column;
        page->SetEnabled(false);  // the run is started by the test
        host->SetActive(true);
        page->panelShowBuyItems = button;
        buttons = engine.CreateObject("ContainButtonBuy");
        // Set after the page has woken, so nothing the page publishes on waking can replace these
        // values.
        Modules::containButtonBuy = buttons;
        Modules::containMesItems = column;
        Modules::mainCharacter = hero;
        Modules::containMainGame = page->gameObject();
    }
    // Looks through the direct children of the container and gives the first with this code, or
    // null. It does not check whether the button is active, so a closed one that still exists is
    // found too.
    ButtonItemBuy* Button(const std::string& code) const {
        for (rw::Transform* t : buttons->transform()->children())
            if (auto* b = t->gameObject()->GetComponent<ButtonItemBuy>(); b && b->codeItem == code) return b;
        return nullptr;
    }
    std::string Number(const ButtonItemBuy* b) const {
        return Modules::GetChildGameObject(b->gameObject(), "Number")->GetComponent<rw::Text>()->text;
    }
};

// One stock and the layout it must give. The heights are local y positions: a lone button sits at
// 0, and with both kinds in stock the head start is at 0 and the booster at 120. Without buttons
// the two timer panels take slots 0 and 1; with at least one button they take 1 and 3.
struct StockCase {
    const char* name;
    int headStarts, boosters;
    float headStartY, boosterY;  // -1: no button
    int firstSlot, secondSlot;   // of the timer panels then opened
};

class BoostButtons : public ::testing::TestWithParam<StockCase> {};

TEST_P(BoostButtons, TheButtonsOfTheStockTakeTheirRowsAndPanelsTheOtherColumn) {
    const StockCase& c = GetParam();
    BoostScene s;
    Modules::totalHeadStart = c.headStarts;
    Modules::totalScoreBooster = c.boosters;
    s.page->CreateButtonItemBuys();
    const std::pair<const char*, float> wanted[] = {{ButtonItemBuy::kHeadStart, c.headStartY},
                                                    {ButtonItemBuy::kScoreBooster, c.boosterY}};
    for (const auto& [code, y] : wanted) {
        ButtonItemBuy* b = s.Button(code);
        // A height of -1 makes the right side false, so the button must then be missing; the next
        // line skips the checks that would need it.
        ASSERT_EQ(b != nullptr, y >= 0) << code;
        if (!b) continue;
        EXPECT_EQ(b->transform()->localPosition(), glm::vec3(0, y, 0)) << code;
        // The code is turned into a std::string because comparing two const char pointers would
        // compare addresses, not text.
        EXPECT_EQ(s.Number(b), std::to_string(code == std::string(ButtonItemBuy::kHeadStart) ? c.headStarts : c.boosters));
        for (rw::Transform* glyph : rw::Modules::GetChildGameObject(b->gameObject(), "Icon")->transform()->children())
            EXPECT_EQ(glyph->gameObject()->activeSelf(), glyph->gameObject()->name() == code) << "its own glyph";
    }
    EXPECT_FALSE(Modules::allowUseHoverbike) << "the head start starts locked";
    // The order matters: the magnet's panel opens first and must get firstSlot, the sneaker's then
    // gets secondSlot.
    s.Take(TypeItems::magnet);
    s.Take(TypeItems::sneaker);
    EXPECT_EQ(s.Panel(TypeItems::magnet)->numberSlot, c.firstSlot);
    EXPECT_EQ(s.Panel(TypeItems::sneaker)->numberSlot, c.secondSlot);
}

INSTANTIATE_TEST_SUITE_P(
    Stock, BoostButtons,
    ::testing::Values(StockCase{"None", 0, 0, -1, -1, 0, 1}, StockCase{"HeadStarts", 2, 0, 0, -1, 1, 3},
                      StockCase{"Boosters", 0, 3, -1, 0, 1, 3}, StockCase{"Both", 1, 1, 0, 120, 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The stock goes 2, 1, 0 while the multiplier goes to 2, then 3. The third press calls ClickButton
// directly on the closed button, so it is the empty stock that has to stop it, not the hidden
// button.
TEST(BoostButtonPress, AScoreBoosterAddsOneForTheRunAndTheLastClosesItsButton) {
    BoostScene s;
    Modules::totalHeadStart = 1;
    Modules::totalScoreBooster = 2;
    s.page->CreateButtonItemBuys();
    ButtonItemBuy* booster = s.Button(ButtonItemBuy::kScoreBooster);
    booster->ClickButton();
    EXPECT_EQ(Modules::xPointPlayer, 2);
    EXPECT_EQ(Modules::totalScoreBooster, 1);
    EXPECT_EQ(s.Number(booster), "1");
    EXPECT_TRUE(booster->gameObject()->activeSelf());
    booster->ClickButton();
    EXPECT_EQ(Modules::xPointPlayer, 3);
    EXPECT_EQ(s.Number(booster), "0");
    EXPECT_FALSE(booster->gameObject()->activeSelf()) << "none left";
    booster->ClickButton();
    EXPECT_EQ(Modules::xPointPlayer, 3) << "nothing to spend";
}

// The first press is refused by the lock, the second by the pause. The final stock of 1, down from
// 2, shows that neither of them spent a head start.
TEST(BoostButtonPress, AHeadStartFliesTheHoverbikeOnlyUnderOpenSky) {
    BoostScene s;
    Modules::totalHeadStart = 2;
    s.page->CreateButtonItemBuys();
    ButtonItemBuy* headStart = s.Button(ButtonItemBuy::kHeadStart);
    headStart->ClickButton();
    EXPECT_FALSE(Modules::useCable) << "locked under a roof";
    EXPECT_EQ(Modules::totalHeadStart, 2);
    Modules::SetAllowHoverbike(true);
    Modules::statusGame = rw::StatusGame::pause;
    headStart->ClickButton();
    EXPECT_FALSE(Modules::useCable) << "only in play";
    Modules::statusGame = rw::StatusGame::play;
    headStart->ClickButton();
    EXPECT_TRUE(Modules::useCable);
    EXPECT_EQ(Modules::totalHeadStart, 1);
    EXPECT_TRUE(s.Panel(TypeItems::hoverbike));
    // The timer panel is there straight after the press, but the model is looked for after a step.
    s.Step();
    EXPECT_TRUE(s.Model("Cable"));
}

TEST(BoostButtonPress, AClosedButtonLetsTheOnesAboveItMoveDown) {
    BoostScene s;
    Modules::totalHeadStart = 1;
    Modules::totalScoreBooster = 1;
    s.page->CreateButtonItemBuys();
    // AddForeDown is called directly, without a press. The booster is in the upper row, so the
    // head start at 0 has nothing to drop for; the second call comes from the lower row and brings
    // the booster from 120 to 0.
    s.Button(ButtonItemBuy::kScoreBooster)->AddForeDown();
    EXPECT_EQ(s.Button(ButtonItemBuy::kHeadStart)->transform()->localPosition().y, 0.0f) << "below it: stays";
    s.Button(ButtonItemBuy::kHeadStart)->AddForeDown();
    EXPECT_EQ(s.Button(ButtonItemBuy::kScoreBooster)->transform()->localPosition().y, 0.0f);
}

// A first run that ends during the guide takes its buttons with it; the next
// run's head-start button still ends the guide.
TEST(BoostButtonPress, TheGuideCanBeFinishedOnTheRunAfterAnotherEndedDuringIt) {
    rw::AllLanguages::Load(RW_CONTENT_DIR);
    BoostScene s;
    rw::GameObject* guide = s.engine.CreateObject("PanelGameGuide");
    for (const char* part : {"TextGuide", "IconItemBuy"}) s.Child(guide, part);
    Modules::GetChildGameObject(guide, "TextGuide")->AddComponent<rw::Text>();
    Modules::panelGameGuide = guide;
    Modules::gameGuide = "YES";
    Modules::totalHeadStart = 2;
    s.page->CreateButtonItemBuys();
    ASSERT_TRUE(ButtonItemBuy::HeadStartButton());
    Modules::ResetGame();  // the first run is over
    s.Step();
    EXPECT_FALSE(ButtonItemBuy::HeadStartButton());
    // A head start is refused outside play, so the status is set again after the reset.
    Modules::statusGame = rw::StatusGame::play;
    s.page->CreateButtonItemBuys();  // the next run
    Modules::stepGuide = 5;
    // The unlock follows the creation of the buttons, because the head start is locked once they
    // are made. The button is also looked up afresh, as the first run's is gone.
    Modules::SetAllowHoverbike(true);
    rw::GameObject* button = ButtonItemBuy::HeadStartButton();
    ASSERT_TRUE(button);
    button->GetComponent<ButtonItemBuy>()->ClickButton();
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(Modules::stepGuide, 6);
    EXPECT_TRUE(Modules::useCable) << "and the head start flies";
    // A tenth over the second, so the delay has surely run out when the panel is checked.
    s.Seconds(1.1);
    EXPECT_FALSE(guide->activeSelf()) << "the guide panel goes a second later";
}

}  // namespace
