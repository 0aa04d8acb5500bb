/*
 * Sells the single-use items: one component fills a row's total label, the other answers its buy
 * button. A press takes the price from the cost label and compares it with the coins, then either
 * raises and saves a count or opens the chest box page. A refusal borrows the total label for a
 * short message, after which the total is written again. Both components read the count through
 * the shared table, so neither keeps a copy.
 */
#include "game/shop/single_use_rows.h"

#include "game/shop/shop_labels.h"
#include "game/shop/shop_tables.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
constexpr float kMessageSeconds = 1.0f;
// The page the mystery-box page returns to after a box bought here.
constexpr const char* kBackToShop = "ShopItems";
}  // namespace

void BuyItemController::Start() { LoadDataNow(); }

void BuyItemController::LoadDataNow() {
    if (!IsSingleUseCode(codeItem)) return;
    SetLocalizedText(textTotal.get(), SingleUseNote(codeItem), AllLanguages::listFontLangB);
}

void BuyItemController::Reflect(Reflector& r) {
    r.Field("codeItem", codeItem);
    r.Field("textTotal", textTotal);
    r.Method("LoadDataNow", &BuyItemController::LoadDataNow);
}

// Keeps the label's normal colour before a refusal can tint it; without a label the configured
// colour stays.
void ButtonBuyItem::Awake() { originColorNote = ColorOf(textNote.get(), originColorNote); }

void ButtonBuyItem::Refuse(const std::vector<std::string>& message) {
    ShowNote(textNote.get(), InLanguage(message), colorNotCoin);
    refused_ = true;
    // The method is called by name, so the string must match the one given in Reflect.
    Invoke("ReturnValueTotal", kMessageSeconds);
}

// All checks come before the first change, so a refused press costs nothing. Coins equal to the
// price are enough: 300 coins buy an item at 300, 299 do not.
void ButtonBuyItem::ButtonClick() {
    if (Text* note = textNote.get()) SetLocalizedText(note, note->text, AllLanguages::listFontLangB);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!IsSingleUseCode(codeItem)) return;
    const int price = PriceOnLabel(textCost.get());
    if (Modules::totalCoin < price) {
        Refuse(AllLanguages::shopNotEnough);
        return;
    }
    const SingleUseKind* kind = FindSingleUse(codeItem);
    // Only the chest box gets here without a kind, since other unknown codes have already
    // returned.
    if (!kind) {
        OpenChestBox(price);
        return;
    }
    if (kind->count >= kind->cap) {
        Refuse(AllLanguages::shopMaxNumber);
        return;
    }
    // The count is raised before the label is rewritten below, so the label shows the new total.
    kind->count += 1;
    SpendCoins(price, textCoin.get());
    kind->save();
    SetLocalizedText(textNote.get(), SingleUseNote(codeItem), AllLanguages::listFontLangB);
}

void ButtonBuyItem::OpenChestBox(int price) {
    // Without the box page the box could not be given, so nothing is paid.
    GameObject* boxPage = Modules::containOpenBox.get();
    if (!boxPage || !Modules::GetChildGameObject(boxPage, "MainCamera")) return;
    SpendCoins(price, textCoin.get());
    // Set before the page is opened, so the return target is already in place when the box page
    // comes up.
    Modules::nextPageOpenBox = kBackToShop;
    OpenPageOrMenu(Modules::containOpenBox, Modules::containShopItem.get());
}

// Ends a refusal by building the total afresh from the current count, not from a remembered text,
// and restores the colour. The refused flag is cleared even without a label.
void ButtonBuyItem::ReturnValueTotal() {
    refused_ = false;
    if (Text* note = textNote.get()) {
        SetLocalizedText(note, SingleUseNote(codeItem), AllLanguages::listFontLangB);
        note->color = originColorNote;
    }
}

void ButtonBuyItem::Reflect(Reflector& r) {
    r.Field("codeItem", codeItem);
    r.Field("textCost", textCost);
    r.Field("textNote", textNote);
    r.Field("textCoin", textCoin);
    r.Field("colorNotCoin", colorNotCoin);
    r.Field("originColorNote", originColorNote);
    r.Method("ButtonClick", &ButtonBuyItem::ButtonClick);
    r.Method("ReturnValueTotal", &ButtonBuyItem::ReturnValueTotal);
}

}  // namespace rw
