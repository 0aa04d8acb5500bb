// Single-use items bought in the shop's rows: counts up to their caps, the
// refusals and their one-second message, the save of every purchase, and the
// chest box that is opened at once on the mystery-box page, which returns to
// the shop.
#include "game/screens/page_open_mystery_box.h"
#include "tests/game/shop_fixture.h"

using rw::Modules;

namespace {

using ShopItems = rwtest::ShopPage;

// The count is a reference to the live module total, so writing c.count changes the game's own
// state even though the table and the loop variable are const. The save key is what Stored reads
// back.
struct Counted {
    int code;
    int& count;
    int cap;
    const char* saveKey;
};

// The codes match those on the buy buttons. Code 3, the chest box, is left out because it is
// opened at once instead of being counted, and ShopChestBox covers it.
const Counted kCounted[] = {{2, Modules::totalSkis, 9999, "SaveSkis"},
                            {4, Modules::totalHeadStart, 10, "SaveHeadStart"},
                            {5, Modules::totalScoreBooster, 7, "SaveScoreBooster"}};

TEST_F(ShopItems, BuyingOneAddsItPaysItsLabelledPriceAndSavesBoth) {
    for (const Counted& c : kCounted) {
        rw::ButtonBuyItem* button = ItemButton(c.code);
        // The price comes from the label the player sees, so a charge that differs from the label
        // fails here. It must be above zero, or the payment check would prove nothing.
        const int price = Modules::IntParseFast(button->textCost->text);
        ASSERT_GT(price, 0) << c.code;
        c.count = 3;
        // Seven coins over the price leave 7 whatever the row costs: a label of 300 would give 307
        // before the press and 7 after it.
        Modules::totalCoin = price + 7;
        button->ButtonClick();
        EXPECT_EQ(c.count, 4) << c.code;
        EXPECT_EQ(Modules::totalCoin, 7) << c.code;
        // Stored goes through SaveLoadData rather than the total in memory, so these two checks
        // fail if the purchase changes the totals without saving them.
        EXPECT_EQ(Stored(c.saveKey), 4) << c.code;
        EXPECT_EQ(Stored("SaveCoin"), 7) << c.code;
        EXPECT_EQ(button->textNote->text, "Total: 4") << c.code;
        EXPECT_EQ(button->textCoin->text, "7");
        EXPECT_FALSE(button->Refused());
    }
}

TEST_F(ShopItems, AtItsCapAnItemIsRefusedAndNothingIsSpent) {
    for (const Counted& c : kCounted) {
        rw::ButtonBuyItem* button = ItemButton(c.code);
        // A count already past the cap must be refused too. For code 4 the values are 10 and 11,
        // and a test for equality alone would sell at 11.
        for (int held : {c.cap, c.cap + 1}) {
            c.count = held;
            Modules::totalCoin = 1000000;
            // Saving first gives the store a known value, so the later read shows that the refusal
            // left it alone.
            Modules::SaveCoin();
            button->ButtonClick();
            EXPECT_EQ(c.count, held) << c.code;
            EXPECT_EQ(Modules::totalCoin, 1000000) << c.code;
            EXPECT_EQ(Stored("SaveCoin"), 1000000);
            EXPECT_EQ(button->textNote->text, "Maximum number") << c.code;
            EXPECT_EQ(button->textNote->color, button->colorNotCoin);
            // 55 steps of 0.02 s make 1.1 s, enough for the one-second message to end before the
            // next press.
            Steps(55);
        }
        // The coins are still 1000000 after the refusals, so only the count decides. Code 5 goes
        // from 6 to 7 here.
        c.count = c.cap - 1;
        button->ButtonClick();
        EXPECT_EQ(c.count, c.cap) << "the last one below the cap sells: " << c.code;
    }
}

TEST_F(ShopItems, TooFewCoinsShowTheMessageForOneSecondThenTheTotalAgain) {
    for (const Counted& c : kCounted) {
        rw::ButtonBuyItem* button = ItemButton(c.code);
        const glm::vec4 normal = button->textNote->color;
        c.count = 2;
        // One coin below the labelled price is the largest amount that must still be refused.
        Modules::totalCoin = Modules::IntParseFast(button->textCost->text) - 1;
        const int coins = Modules::totalCoin;
        button->ButtonClick();
        EXPECT_EQ(c.count, 2);
        EXPECT_EQ(Modules::totalCoin, coins);
        EXPECT_EQ(button->textNote->text, "Not enough coins") << c.code;
        EXPECT_TRUE(button->Refused());
        // 45 steps are 0.9 s and the next 10 bring it to 1.1 s. Staying 0.1 s off the limit on
        // both sides keeps the test independent of the exact frame on which the message ends.
        Steps(45);
        EXPECT_EQ(button->textNote->text, "Not enough coins") << "still shown before 1 s";
        Steps(10);
        EXPECT_EQ(button->textNote->text, "Total: 2") << c.code;
        EXPECT_EQ(button->textNote->color, normal);
        EXPECT_FALSE(button->Refused());
    }
}

TEST_F(ShopItems, TheRowsShowTheirTotalsInTheCurrentLanguage) {
    Modules::totalHeadStart = 6;
    Modules::indexLanguage = 7;  // Japanese
    // The rows were already filled during SetUp, so the page has to start again before the new
    // count and language appear in them.
    page->CallStart();
    const auto* headStart = ItemButton(4);
    EXPECT_EQ(headStart->textNote->text, rw::AllLanguages::shopTotal[7] + " 6");
    EXPECT_EQ(headStart->textNote->font, rw::AllLanguages::listFontLangB[7]);
    EXPECT_EQ(ItemButton(3)->textNote->text, rw::AllLanguages::shopUseRight[7]) << "the chest box's note";
}

class ShopChestBox : public rwtest::ShopPage {
protected:
    void SetUp() override {
        ShopPage::SetUp();
        box = rw::Instantiate(*rw::Content::LoadPrefab("prefabs/ui/page_open_box.json"));
        // The box starts hidden, so finding it active later shows that the purchase opened it.
        box->SetActive(false);
        Modules::containOpenBox = box;
        boxPage = Child(box, "MainCamera")->GetComponent<rw::PageOpenMysteryBox>();
        Steps(1);
    }
    GameObject* box = nullptr;
    rw::PageOpenMysteryBox* boxPage = nullptr;
};

TEST_F(ShopChestBox, TheChestOpensOnTheBoxPageWhichReturnsToTheShop) {
    page->CallStart();
    rw::ButtonBuyItem* chest = ItemButton(3);
    const int price = Modules::IntParseFast(chest->textCost->text);
    Modules::totalCoin = price + 50;
    chest->ButtonClick();
    EXPECT_EQ(Stored("SaveCoin"), 50) << "paid and saved before the box opens";
    EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems");
    ASSERT_TRUE(box->activeSelf());
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(boxPage->mysteryBoxUse) << "a closed box waits for the tap";
    // The first tap opens the box, and 51 steps give the opening 1.02 s. The second tap leaves the
    // page, so openDone is asserted before it.
    boxPage->TapScene();
    Steps(51);
    ASSERT_TRUE(boxPage->openDone);
    // The prize may change the coins, so the total is read after the opening and not assumed to be
    // 50.
    const int afterPrize = Modules::totalCoin;
    boxPage->TapScene();
    EXPECT_FALSE(box->activeSelf());
    ASSERT_TRUE(shop->activeSelf()) << "back in the shop";
    EXPECT_TRUE(mainLog->calls.empty()) << "the menu is not reset";
    EXPECT_EQ(page->textCoin->text, std::to_string(afterPrize)) << "the shop started again, prize included";
}

TEST_F(ShopChestBox, TooFewCoinsOrNoBoxPageKeepTheShopAndTheCoins) {
    rw::ButtonBuyItem* chest = ItemButton(3);
    const int price = Modules::IntParseFast(chest->textCost->text);
    Modules::totalCoin = price - 1;
    chest->ButtonClick();
    EXPECT_EQ(Modules::totalCoin, price - 1);
    EXPECT_EQ(chest->textNote->text, "Not enough coins");
    EXPECT_FALSE(box->activeSelf());
    // The refusal message has to run out first, so that the second case starts from a row at rest.
    Steps(55);
    // The coins now match the price exactly, so only the absent box page can be the reason that
    // nothing is paid.
    Modules::containOpenBox = nullptr;
    Modules::totalCoin = price;
    chest->ButtonClick();
    EXPECT_EQ(Modules::totalCoin, price) << "no box to give, nothing paid";
    EXPECT_TRUE(shop->activeSelf());
}

}  // namespace
