#pragma once
// The shop page: the coins, keys and best score owned, two tabs (single-use
// items and upgrades) and the ways out (home, play, the hero page, the
// rankings). It sits on the child "MainCamera" of Modules::containShopItem,
// where the other pages look it up; every purchase is made and saved by the
// rows' buttons.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

class PageShopItems final : public Component {
    RW_COMPONENT(PageShopItems)

public:
    Handle<Text> textKey, textCoin, textHighScore;  // the best score carries an EffectUpScore
    Handle<GameObject> panelBuyItem, panelUpgrades;
    Handle<Text> textBuyItemA, textBuyItemB, textUpgradeA, textUpgradeB;
    Handle<Text> textSingleUse, textPlay;
    std::vector<Handle<Text>> textBuy;  // the captions of every buy button
    Handle<Text> textHoverboard, textHoverboardNote, textChestBox, textChestBoxNote;
    Handle<Text> textHeadStart, textHeadStartNote, textScoreBooster, textScoreBoosterNote;
    Handle<Text> textJetpack, textJetpackNote, textSuperSneaker, textSuperSneakerNote;
    Handle<Text> textMagnet, textMagnetNote, textMultiplier, textMultiplierNote;
    Handle<Text> textHoverbike, textHoverbikeNote, textHoverboardU, textHoverboardUNote;
    std::vector<Handle<GameObject>> listSingleItems;  // rows carrying a BuyItemController

    // Fills the page as it opens: captions, coins, keys, the best score counting up.
    void CallStart();
    void ChangeAllLanguage();
    void UpdateCoins();
    void UpdateKeys();
    // The tabs: single-use items, upgrades.
    void ButtonBuyItemClick();
    void ButtonUpgradesClick();
    // A new run at once.
    void ButtonPlayClick();
    // Back to the main page (the back key too).
    void ButtonGoHomeClick();
    // The results page with its rankings.
    void ButtonRankClick();
    // The hero and board page.
    void ButtonHeroClick();

    // The page's state for the state dump ("shop"), null without a page.
    static nlohmann::json DumpState();

    void Update() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
