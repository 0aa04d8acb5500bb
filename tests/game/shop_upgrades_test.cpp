// Upgrade levels bought in the shop's rows: the price rule and its cap, the
// level bar, the refusals (too few coins, the last level) and the save of
// every purchase at the moment it is made.
#include "game/shop/shop_tables.h"
#include "tests/game/shop_fixture.h"

using rw::Modules;

namespace {

using ShopUpgrades = rwtest::ShopPage;

TEST(ShopUpgradePrice, DoublesFromLevelToLevelUpToTheCap) {
    // The price is 500 doubled once per level, held at the cap. Level 9 reaches 256000 by itself;
    // level 10 would be 512000 and is cut back to 256000.
    const std::pair<int, const char*> cases[] = {{0, "500"},     {1, "1000"},    {2, "2000"},   {3, "4000"},
                                                 {4, "8000"},    {5, "16000"},   {6, "32000"},  {7, "64000"},
                                                 {8, "128000"},  {9, "256000"},  {10, "256000"}};
    for (const auto& [level, shown] : cases)
        EXPECT_EQ(rw::PriceText(rw::UpgradePrice(level, 256000)), shown) << "level " << level;
    // Level 3 would cost 4000 by doubling, so 3000 can only come from the cap.
    EXPECT_EQ(rw::PriceText(rw::UpgradePrice(3, 3000)), "3000") << "a lower cap holds";
}

TEST_F(ShopUpgrades, EachRowShowsItsLevelsPriceAndBar) {
    // The reference ties each code to its live level, so the table both sets the module's state
    // and reads it.
    struct Case {
        int code;
        int& level;
    };
    const Case cases[] = {{0, Modules::levelUpgradeRocket}, {1, Modules::levelUpgradePower},
                          {2, Modules::levelUpgradeMagnet}, {3, Modules::levelUpgradeXPoint},
                          {4, Modules::levelUpgradeCable},  {5, Modules::levelUpgradeSkis}};
    // The rows get 0, 2, 4, 6, 8 and 10. All are set before any row is checked, so a row reading
    // another upgrade's level shows the wrong price or bar.
    for (size_t i = 0; i < std::size(cases); ++i) cases[i].level = static_cast<int>(i) * 2;
    for (const Case& c : cases) {
        rw::UpgradesController* row = UpgradeRow(c.code);
        row->LoadDataNow();
        EXPECT_EQ(row->textCost->text, rw::PriceText(rw::UpgradePrice(c.level, 256000))) << c.code;
        // Ten levels fill the bar, so level 6 gives 0.6.
        EXPECT_FLOAT_EQ(row->progressBox->fillAmount, c.level / 10.0f) << c.code;
        EXPECT_FALSE(row->textNote->gameObject()->activeSelf()) << "the message label rests hidden";
    }
}

TEST_F(ShopUpgrades, BuyingALevelPaysSavesAndRefreshesTheRow) {
    struct Case {
        int code;
        int& level;
        const char* saveKey;
    };
    const Case cases[] = {{0, Modules::levelUpgradeRocket, "SaveLevelRocket"},
                          {1, Modules::levelUpgradePower, "SaveLevelPower"},
                          {2, Modules::levelUpgradeMagnet, "SaveLevelMagnet"},
                          {3, Modules::levelUpgradeXPoint, "SaveLevelXPoint"},
                          {4, Modules::levelUpgradeCable, "SaveLevelCable"},
                          {5, Modules::levelUpgradeSkis, "SaveLevelSkis"}};
    for (const Case& c : cases) {
        // The coins are set again for each upgrade, as the last purchase left only 100. The first
        // level costs 500, so 600 leaves 100.
        Modules::totalCoin = 600;
        UpgradeButton(c.code)->ButtonClick();
        EXPECT_EQ(c.level, 1) << c.code;
        EXPECT_EQ(Modules::totalCoin, 100) << c.code;
        EXPECT_EQ(Stored(c.saveKey), 1) << "saved at once: " << c.code;
        EXPECT_EQ(Stored("SaveCoin"), 100) << c.code;
        rw::UpgradesController* row = UpgradeRow(c.code);
        // The row is not reloaded by the test, so the new price and bar must come from the
        // purchase itself.
        EXPECT_EQ(row->textCost->text, "1000");
        EXPECT_FLOAT_EQ(row->progressBox->fillAmount, 0.1f);
        EXPECT_EQ(UpgradeButton(c.code)->textCoin->text, "100") << "the page's coin label";
        EXPECT_FALSE(row->textNote->gameObject()->activeSelf()) << "no message after a purchase";
    }
}

TEST_F(ShopUpgrades, ThePriceExactlyOwnedBuysAndOneCoinLessIsRefused) {
    // Level 3 costs 4000. Owning exactly that buys level 4 and leaves 0, while 3999 changes
    // neither the level nor the coins.
    const struct {
        int coins;
        int level;
        int coinsLeft;
    } cases[] = {{4000, 4, 0}, {3999, 3, 3999}};
    for (const auto& c : cases) {
        Modules::levelUpgradeMagnet = 3;
        // Level and coins are saved before the press, so in the refused case the store holds known
        // values that must survive. The first case would otherwise leave its own in place.
        Modules::SaveLevelMagnet();
        Modules::totalCoin = c.coins;
        Modules::SaveCoin();
        UpgradeRow(2)->LoadDataNow();
        UpgradeButton(2)->ButtonClick();
        EXPECT_EQ(Modules::levelUpgradeMagnet, c.level) << c.coins;
        EXPECT_EQ(Modules::totalCoin, c.coinsLeft) << c.coins;
        EXPECT_EQ(Stored("SaveCoin"), c.coinsLeft) << c.coins;
        EXPECT_EQ(Stored("SaveLevelMagnet"), c.level) << c.coins;
        // 1.2 s lets the refusal message run out before anything else uses the row.
        Steps(60);
    }
}

TEST_F(ShopUpgrades, TooFewCoinsShowsTheMessageInPlaceOfTheBarForOneSecond) {
    // One coin short of the 500 that the first level costs.
    Modules::totalCoin = 499;
    rw::ButtonUpgradesItem* button = UpgradeButton(0);
    // The colour is read before the refusal changes it, to check later that the label gets it
    // back.
    const glm::vec4 normal = button->textNote->color;
    button->ButtonClick();
    EXPECT_EQ(Modules::totalCoin, 499);
    EXPECT_EQ(Modules::levelUpgradeRocket, 0);
    EXPECT_TRUE(button->textNote->gameObject()->activeSelf());
    EXPECT_EQ(button->textNote->text, "Not enough coins");
    EXPECT_EQ(button->textNote->color, button->colorError);
    // The message takes the bar's place, so exactly one of the two is active at a time: the
    // message now, the bar again once the second is over.
    EXPECT_FALSE(button->progressBox->activeSelf());
    Steps(45);
    EXPECT_TRUE(button->textNote->gameObject()->activeSelf()) << "still shown before 1 s";
    Steps(10);
    EXPECT_FALSE(button->textNote->gameObject()->activeSelf());
    EXPECT_TRUE(button->progressBox->activeSelf());
    // Hiding the label is not enough; its text and colour are restored too, so nothing of the
    // refusal is left for the next message.
    EXPECT_EQ(button->textNote->text, "");
    EXPECT_EQ(button->textNote->color, normal);
}

TEST_F(ShopUpgrades, TheLastLevelRefusesAFurtherBuyWhicheverTheCoins) {
    Modules::levelUpgradeXPoint = 9;
    // Enough for two purchases at the capped price. The first takes the level from 9 to 10 and
    // leaves 256005, so a later refusal cannot be blamed on the coins.
    Modules::totalCoin = 256000 + 256000 + 5;
    UpgradeRow(3)->LoadDataNow();
    EXPECT_EQ(UpgradeRow(3)->textCost->text, "256000");
    UpgradeButton(3)->ButtonClick();
    EXPECT_EQ(Modules::levelUpgradeXPoint, 10);
    EXPECT_EQ(UpgradeRow(3)->textCost->text, "256000") << "the capped price still shows";
    EXPECT_FLOAT_EQ(UpgradeRow(3)->progressBox->fillAmount, 1.0f);
    const struct {
        // The coins are judged before the level. 256005 covers the price, so the last level is the
        // reason given; 255999 is one short, and the player is told about the coins although the
        // level is also at its end.
        int coins;
        const char* message;
    } cases[] = {{256005, "Maximum level"}, {255999, "Not enough coins"}};
    for (const auto& c : cases) {
        Modules::totalCoin = c.coins;
        UpgradeButton(3)->ButtonClick();
        EXPECT_EQ(UpgradeButton(3)->textNote->text, c.message) << c.coins;
        EXPECT_EQ(Modules::levelUpgradeXPoint, 10) << c.coins;
        EXPECT_EQ(Modules::totalCoin, c.coins) << "nothing spent";
        EXPECT_EQ(Stored("SaveLevelXPoint"), 10);
        Steps(60);
    }
}

TEST_F(ShopUpgrades, AButtonWithACodeOutsideTheTableDoesNothing) {
    rw::ButtonUpgradesItem* button = UpgradeButton(1);
    // The table's codes run from 0 to 5, so 6 is the first one past its end. The 100000 coins rule
    // out a refusal for lack of money.
    button->codeItem = 6;
    Modules::totalCoin = 100000;
    button->ButtonClick();
    EXPECT_EQ(Modules::totalCoin, 100000);
    // The button used to sell this upgrade, so its level staying at 0 shows that the press did not
    // fall back on the old code.
    EXPECT_EQ(Modules::levelUpgradePower, 0);
    EXPECT_FALSE(button->textNote->gameObject()->activeSelf());
    rw::UpgradesController* row = UpgradeRow(1);
    // The row is tried below the table's start, the other side from the button's 6.
    row->codeItem = -1;
    // No price could ever read "x", so finding it afterwards proves that the reload returned
    // without writing the label.
    row->textCost->text = "x";
    row->LoadDataNow();
    EXPECT_EQ(row->textCost->text, "x") << "a row of no upgrade changes nothing";
}

}  // namespace
