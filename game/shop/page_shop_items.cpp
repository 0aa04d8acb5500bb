/*
 * Fills the shop page's labels and answers its buttons. CallStart writes the captions in the
 * current language and then the totals held in Modules; after that the labels change only when an
 * update method or a row's purchase writes them. The two tabs are one panel switched on or off
 * over the other, and the remaining buttons play a sound and hand the shop's container to the
 * page-switching helpers as the page to leave. The back key takes the same path as the home
 * button.
 */
#include "game/shop/page_shop_items.h"

#include "engine/platform/input.h"
#include "game/services/ads_controller.h"
#include "game/shop/shop_labels.h"
#include "game/shop/single_use_rows.h"
#include "game/state/effect_up_score.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
using T = AllLanguages;

void ButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }
}  // namespace

void PageShopItems::CallStart() {
    ChangeAllLanguage();
    UpdateCoins();
    UpdateKeys();
    Text* best = textHighScore.get();
    // With an EffectUpScore on the label the score is handed to that effect, otherwise it is
    // written at once. A missing label ends in ShowNumber, which skips null.
    if (auto* effect = best ? best->gameObject()->GetComponent<EffectUpScore>() : nullptr)
        effect->StartEffect(Modules::totalScore);
    else ShowNumber(best, static_cast<int>(Modules::totalScore));
}

// Works from local tables that hold references to the label handles and text lists, so nothing is
// copied and the tables must not outlive the call. It can be run again after a language change,
// since each label is rewritten from its list and not from its present text.
void PageShopItems::ChangeAllLanguage() {
    struct Caption {
        const Handle<Text>& label;
        const std::vector<std::string>& texts;
        const std::vector<std::string>& fonts;
    };
    // Each entry ties a label to its texts and its font list: titles and buttons take list A, the
    // longer descriptions list B. A new caption needs an entry here, or it keeps the text it had
    // before.
    const auto& A = T::listFontLangA;
    const auto& B = T::listFontLangB;
    const Caption captions[] = {
        {textBuyItemA, T::shopBuyItem, A},     {textBuyItemB, T::shopBuyItem, A},
        {textUpgradeA, T::shopUpgrades, A},    {textUpgradeB, T::shopUpgrades, A},
        {textSingleUse, T::shopSingleUse, A},  {textPlay, T::menuPlay, A},
        {textHoverboard, T::shopHoverboard, A}, {textHoverboardNote, T::shopDetailHoverboard, B},
        {textChestBox, T::shopChestBox, A},     {textChestBoxNote, T::shopDetailChestbox, B},
        {textHeadStart, T::shopHeadStart, A},   {textHeadStartNote, T::shopDetailHeadstart, B},
        {textScoreBooster, T::shopScoreBooster, A}, {textScoreBoosterNote, T::shopDetailScoreBooster, B},
    };
    for (const Caption& c : captions) SetLocalizedText(c.label.get(), InLanguage(c.texts), c.fonts);
    for (const Handle<Text>& label : textBuy) SetLocalizedText(label.get(), InLanguage(T::shopButtonBuy), A);
    // An upgrade's description names its power-up: "Makes it last longer JETPACK".
    struct UpgradeCaption {
        // Title and note share one text list, because the note is put together from the title.
        const Handle<Text>& title;
        const Handle<Text>& note;
        const std::vector<std::string>& texts;
    };
    const UpgradeCaption upgrades[] = {
        {textJetpack, textJetpackNote, T::shopJetpack},
        {textSuperSneaker, textSuperSneakerNote, T::shopSneaker},
        {textMagnet, textMagnetNote, T::shopCoinMagnet},
        {textMultiplier, textMultiplierNote, T::shop2xMultiplier},
        {textHoverbike, textHoverbikeNote, T::shopHoverbike},
        {textHoverboardU, textHoverboardUNote, T::shopHoverboard},
    };
    for (const UpgradeCaption& u : upgrades) {
        // The translated title is used twice: alone in font list A, and after the common upgrade
        // sentence and a space in font list B.
        const std::string& title = InLanguage(u.texts);
        SetLocalizedText(u.title.get(), title, A);
        SetLocalizedText(u.note.get(), InLanguage(T::shopDetailUpgrades) + " " + title, B);
    }
    // The total labels of the single-use rows hold translated words as well, so each row rebuilds
    // its own. Empty handles and rows without a controller are passed over.
    for (const Handle<GameObject>& row : listSingleItems)
        if (auto* controller = row ? row->GetComponent<BuyItemController>() : nullptr) controller->LoadDataNow();
}

// Copies the total as it is now. The label does not follow Modules by itself, so code that changes
// the coins while the page is up must call this or write the label itself, as SpendCoins does.
void PageShopItems::UpdateCoins() { ShowNumber(textCoin.get(), Modules::totalCoin); }

void PageShopItems::UpdateKeys() { ShowNumber(textKey.get(), Modules::totalKey); }

// Only panelBuyItem is switched; its active flag is also what DumpState reads to name the open
// tab.
void PageShopItems::ButtonBuyItemClick() {
    ButtonSound();
    if (GameObject* items = panelBuyItem.get()) items->SetActive(true);
}

void PageShopItems::ButtonUpgradesClick() {
    ButtonSound();
    // The upgrade list stays shown below the item list, which covers it.
    if (GameObject* items = panelBuyItem.get()) items->SetActive(false);
}

// Differs from the home button in its sound and in the true flag, which asks for a run to start at
// once.
void PageShopItems::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    ReturnToMainPage(Modules::containShopItem.get(), true);
}

void PageShopItems::ButtonGoHomeClick() {
    ButtonSound();
    ReturnToMainPage(Modules::containShopItem.get(), false);
}

void PageShopItems::ButtonRankClick() {
    ButtonSound();
    OpenPageOrMenu(Modules::containAchievement, Modules::containShopItem.get());
}

void PageShopItems::ButtonHeroClick() {
    ButtonSound();
    OpenPageOrMenu(Modules::containHeroConstruct, Modules::containShopItem.get());
}

// The back key is ignored while an advert is on screen, so a press meant for the advert does not
// also leave the shop.
void PageShopItems::Update() {
    if (Input::GetKeyDown(KeyCode::Cancel) && !ADSController::AdvertOnScreen()) ButtonGoHomeClick();
}

// The strings are the reflected names. Changing one cuts off whatever refers to the field or
// method by that name, even though the code still compiles.
void PageShopItems::Reflect(Reflector& r) {
    r.Field("textKey", textKey);
    r.Field("textCoin", textCoin);
    r.Field("textHighScore", textHighScore);
    r.Field("panelBuyItem", panelBuyItem);
    r.Field("panelUpgrades", panelUpgrades);
    r.Field("textBuyItemA", textBuyItemA);
    r.Field("textBuyItemB", textBuyItemB);
    r.Field("textUpgradeA", textUpgradeA);
    r.Field("textUpgradeB", textUpgradeB);
    r.Field("textSingleUse", textSingleUse);
    r.Field("textPlay", textPlay);
    r.Field("textBuy", textBuy);
    r.Field("textHoverboard", textHoverboard);
    r.Field("textHoverboardNote", textHoverboardNote);
    r.Field("textChestBox", textChestBox);
    r.Field("textChestBoxNote", textChestBoxNote);
    r.Field("textHeadStart", textHeadStart);
    r.Field("textHeadStartNote", textHeadStartNote);
    r.Field("textScoreBooster", textScoreBooster);
    r.Field("textScoreBoosterNote", textScoreBoosterNote);
    r.Field("textJetpack", textJetpack);
    r.Field("textJetpackNote", textJetpackNote);
    r.Field("textSuperSneaker", textSuperSneaker);
    r.Field("textSuperSneakerNote", textSuperSneakerNote);
    r.Field("textMagnet", textMagnet);
    r.Field("textMagnetNote", textMagnetNote);
    r.Field("textMultiplier", textMultiplier);
    r.Field("textMultiplierNote", textMultiplierNote);
    r.Field("textHoverbike", textHoverbike);
    r.Field("textHoverbikeNote", textHoverbikeNote);
    r.Field("textHoverboardU", textHoverboardU);
    r.Field("textHoverboardUNote", textHoverboardUNote);
    r.Field("listSingleItems", listSingleItems);
    r.Method("CallStart", &PageShopItems::CallStart);
    r.Method("ChangeAllLanguage", &PageShopItems::ChangeAllLanguage);
    r.Method("UpdateCoins", &PageShopItems::UpdateCoins);
    r.Method("UpdateKeys", &PageShopItems::UpdateKeys);
    r.Method("ButtonBuyItemClick", &PageShopItems::ButtonBuyItemClick);
    r.Method("ButtonUpgradesClick", &PageShopItems::ButtonUpgradesClick);
    r.Method("ButtonPlayClick", &PageShopItems::ButtonPlayClick);
    r.Method("ButtonGoHomeClick", &PageShopItems::ButtonGoHomeClick);
    r.Method("ButtonRankClick", &PageShopItems::ButtonRankClick);
    r.Method("ButtonHeroClick", &PageShopItems::ButtonHeroClick);
}

}  // namespace rw
