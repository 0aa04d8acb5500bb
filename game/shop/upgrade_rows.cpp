/*
 * Sells upgrade levels in the shop. UpgradesController draws a row's price and bar from the entry
 * FindUpgrade gives for codeItem; ButtonUpgradesItem raises that entry's level, takes the coins,
 * saves, and has the controller draw the row again. A refused purchase swaps the bar for a message
 * until a delayed call swaps them back. The button takes its price from its cost label, so that
 * label must hold the current price before a click.
 */
#include "game/shop/upgrade_rows.h"

#include "game/shop/shop_labels.h"
#include "game/shop/shop_tables.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// Seconds a row's message shows before the row returns to its normal look.
constexpr float kMessageSeconds = 1.0f;
}  // namespace

void UpgradesController::Start() {
    LoadDataNow();
    if (Text* note = textNote.get()) note->gameObject()->SetActive(false);
}

void UpgradesController::LoadDataNow() {
    const UpgradeKind* kind = FindUpgrade(codeItem);
    if (!kind) return;
    if (Text* cost = textCost.get()) cost->text = PriceText(UpgradePrice(kind->level, maxCost));
    // The casts keep the division out of whole numbers: level 3 of 6 fills 0.5 of the bar. A cap
    // of 0 or less gives a full bar instead of a division by zero.
    if (Image* bar = progressBox.get())
        bar->fillAmount = Modules::maxLevelItem > 0
                              ? static_cast<float>(kind->level) / static_cast<float>(Modules::maxLevelItem)
                              : 1.0f;
}

void UpgradesController::Reflect(Reflector& r) {
    r.Field("codeItem", codeItem);
    r.Field("progressBox", progressBox);
    r.Field("textCost", textCost);
    r.Field("textNote", textNote);
    r.Field("maxCost", maxCost);
    r.Method("LoadDataNow", &UpgradesController::LoadDataNow);
}

// Taken before a refusal can tint the note, because ReturnValueTotal writes this colour back.
void ButtonUpgradesItem::Awake() { originColorNote = ColorOf(textNote.get(), originColorNote); }

void ButtonUpgradesItem::ButtonClick() {
    // Writing the note's own text back leaves the words alone and gives it the current language's
    // font.
    if (Text* note = textNote.get()) SetLocalizedText(note, note->text, AllLanguages::listFontLangB);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    const UpgradeKind* kind = FindUpgrade(codeItem);
    if (!kind) return;
    const int price = PriceOnLabel(textCost.get());
    if (Modules::totalCoin < price) {
        ShowError(InLanguage(AllLanguages::shopNotEnough));
        return;
    }
    if (kind->level >= Modules::maxLevelItem) {
        ShowError(InLanguage(AllLanguages::shopMaxLevel));
        return;
    }
    kind->level += 1;
    SpendCoins(price, textCoin.get());
    kind->save();
    // The redraw comes last because LoadDataNow looks the entry up again and must find the raised
    // level. A missing parent or controller skips only this step.
    const Transform* parent = transform()->parent();
    const Transform* row = parent ? parent->parent() : nullptr;
    if (auto* controller = row ? row->gameObject()->GetComponent<UpgradesController>() : nullptr)
        controller->LoadDataNow();
}

void ButtonUpgradesItem::ShowError(const std::string& errorData) {
    if (GameObject* bar = progressBox.get()) bar->SetActive(false);
    if (Text* note = textNote.get()) {
        note->gameObject()->SetActive(true);
        ShowNote(note, errorData, colorError);
    }
    // The method is named by a string, so a rename has to change this call and the entry in
    // Reflect together.
    Invoke("ReturnValueTotal", kMessageSeconds);
}

void ButtonUpgradesItem::ReturnValueTotal() {
    if (GameObject* bar = progressBox.get()) bar->SetActive(true);
    if (Text* note = textNote.get()) {
        note->gameObject()->SetActive(false);
        note->text.clear();
        note->color = originColorNote;
    }
}

void ButtonUpgradesItem::Reflect(Reflector& r) {
    r.Field("codeItem", codeItem);
    r.Field("progressBox", progressBox);
    r.Field("textCost", textCost);
    r.Field("textNote", textNote);
    r.Field("textCoin", textCoin);
    r.Field("colorError", colorError);
    r.Field("originColorNote", originColorNote);
    r.Method("ButtonClick", &ButtonUpgradesItem::ButtonClick);
    r.Method("ShowError", &ButtonUpgradesItem::ShowError);
    r.Method("ReturnValueTotal", &ButtonUpgradesItem::ReturnValueTotal);
}

}  // namespace rw
