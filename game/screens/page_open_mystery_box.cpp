/*
 * Handles one box at a time, with two flags deciding what a tap means: allowTap says whether it
 * counts, openDone whether it opens the box or moves on. CallStart arms the page, the first
 * TapScene starts the opening and schedules CreateItemBonus and AllowClickTap, and the next tap
 * calls CallStart again or leaves. Totals live in Modules, so the prize is added there and the
 * labels are redrawn from there. The prize must arrive before taps count again, because only
 * CreateItemBonus sets openDone.
 */
#include "game/screens/page_open_mystery_box.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/input.h"
#include "game/services/ads_controller.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/page_switch.h"
#include "game/text/all_languages.h"
#include "game/world/item_bonus_information.h"

namespace rw {

namespace {
// Upper ends (exclusive) of the draw 0..99 for each prize kind.
constexpr int kDrawEnds[] = {40, 60, 75, 90, 100};
// Seconds from the opening tap until the box copy goes and taps count again.
constexpr float kBoxGone = 0.4f;
// Keep this above timeCreateItem (0.5 by default): a tap let through before the prize exists would
// still find openDone false and start a second opening.
constexpr float kTapAgain = 1.0f;

// A null object or one without an Animator is skipped, so callers need not check.
void SetTrigger(GameObject* go, const char* trigger) {
    if (auto* animator = go ? go->GetComponent<Animator>() : nullptr) animator->SetTrigger(trigger);
}

// Replaces `use` by a new copy of `source` under the page container, drawn
// just above its backdrop.
void ReplaceCopy(Handle<GameObject>& use, const Handle<GameObject>& source) {
    // The old copy goes before the source is checked, so a missing source leaves nothing on show
    // instead of the last box's copy.
    if (GameObject* old = use.get()) Destroy(old);
    use = nullptr;
    GameObject* container = Modules::containOpenBox.get();
    if (!source || !container) return;
    GameObject* copy = Instantiate(*source, container->transform(), false);
    copy->SetActive(true);
    copy->transform()->SetSiblingIndex(1);
    use = copy;
}

void ShowNumber(const Handle<Text>& label, int value) {
    if (Text* t = label.get()) t->text = std::to_string(value);
}
}  // namespace

// Finds the first end greater than r: 39 gives 40 and kind 0, 40 gives 60 and kind 1, 99 gives 100
// and kind 4. The clamp keeps a draw of 100 or more from giving kind 5. The chances are 40, 20,
// 15, 15 and 10 in a hundred.
int PageOpenMysteryBox::KindOfDraw(int r) {
    const auto* end = std::upper_bound(std::begin(kDrawEnds), std::end(kDrawEnds), std::clamp(r, 0, 99));
    return static_cast<int>(end - std::begin(kDrawEnds));
}

// 40 is first raised to 100; 130 becomes 1.3 and pays 100; 250 becomes 2.5 and pays 200, while 350
// becomes 3.5 and pays 400.
int PageOpenMysteryBox::RoundCoinPrize(int amount) {
    // nearbyint rounds halves to the even neighbour in the default mode.
    return static_cast<int>(std::nearbyint(std::max(amount, 100) / 100.0)) * 100;
}

void PageOpenMysteryBox::ShowTotals() {
    ShowNumber(textKey, Modules::totalKey);
    ShowNumber(textCoin, Modules::totalCoin);
    ShowNumber(textBox, Modules::totalMysteryBox);
}

void PageOpenMysteryBox::CallStart() {
    openDone = false;
    allowTap = true;
    ShowTotals();
    // Both copies go to sibling index 1, so the aura, placed second, pushes the box up to 2 and is
    // drawn behind it. Swapping the calls would put the aura over the box.
    ReplaceCopy(mysteryBoxUse, mysteryBox);
    ReplaceCopy(effectAuraUse, effectAura);
    if (GameObject* prize = itemBonus.get()) Destroy(prize);
    itemBonus = nullptr;
    // The labels still hold the last prize's text, so they stay hidden until CreateItemBonus has
    // filled them again.
    for (const Handle<Text>& label : {textTitleItem, textNoteItem})
        if (Text* t = label.get()) t->gameObject()->SetActive(false);
    SetLocalizedText(textStatus.get(), InLanguage(AllLanguages::otherTapOpen), AllLanguages::listFontLangA);
}

void PageOpenMysteryBox::TapScene() {
    if (!allowTap) return;
    if (!openDone) {
        // Taps are shut off before anything is scheduled, so a quick second tap cannot draw a
        // second prize from the same box.
        allowTap = false;
        Modules::PlayAudioClipFree(Modules::audioOpenBox, false);
        if (GameObject* box = mysteryBoxUse.get()) {
            SetTrigger(box, "TriOpen");
            Destroy(box, kBoxGone);
        }
        if (const GameObject* burst = effectExplosion.get()) {
            // Placed at the origin without rotation; glm::quat takes w first, so 1, 0, 0, 0 is the
            // identity.
            GameObject* copy = Engine::Current().Instantiate(*burst, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            copy->SetActive(true);
        }
        // Both calls go by method name and must match the names given in Reflect.
        Invoke("CreateItemBonus", timeCreateItem);
        Invoke("AllowClickTap", kTapAgain);
        return;
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // CreateItemBonus has already taken the opened box off the count, so anything above zero is a
    // further box.
    if (Modules::totalMysteryBox > 0) CallStart();
    else LeavePage();
}

void PageOpenMysteryBox::LeavePage() {
    // A page the game does not have yet leaves the player on the menu.
    const std::string& next = Modules::nextPageOpenBox;
    const Handle<GameObject> page = next == "ShowAchievement" ? Modules::containAchievement
                                    : next == "ShopItems"     ? Modules::containShopItem
                                                              : Modules::containMainGame;
    OpenPageOrMenu(page, Modules::containOpenBox.get());
}

// The amount is changed in place so that the title shows the rounded coins that were really paid.
const char* PageOpenMysteryBox::Pay(int kind, int& amount) {
    struct Capped {
        int& total;
        int cap;
        void (*save)();
    };
    switch (kind) {
        case 0:
            amount = RoundCoinPrize(amount);
            Modules::totalCoin += amount;
            Modules::SaveCoin();
            return "";
        case 1:
            Modules::totalKey += amount;
            Modules::SaveKey();
            return "";
        default: {
            const Capped table[] = {{Modules::totalSkis, Modules::maxHoverboard, &Modules::SaveSkis},
                                    {Modules::totalHeadStart, Modules::maxHeadstart, &Modules::SaveHeadStart},
                                    {Modules::totalScoreBooster, Modules::maxScorebooster, &Modules::SaveScoreBooster}};
            // Kinds 2, 3 and 4 map to rows 0, 1 and 2; the clamp keeps other kinds inside the
            // table. The row holds a reference, so the sum lands directly in the Modules total: 8
            // plus 5 under a cap of 10 becomes 10.
            const Capped& c = table[std::clamp(kind - 2, 0, 2)];
            c.total = std::min(c.total + amount, c.cap);
            c.save();
            return "x";
        }
    }
}

void PageOpenMysteryBox::CreateItemBonus() {
    // The aura's glow plays again from its start.
    if (GameObject* aura = effectAuraUse.get())
        if (auto* animator = aura->GetComponent<Animator>()) {
            // Clearing a trigger that is still pending first leaves exactly one request to play.
            animator->ResetTrigger("TriOpen");
            animator->SetTrigger("TriOpen");
        }
    const int kind = KindOfDraw(Random::Range(0, 100));
    GameObject* parent = containItemBonus.get();
    // A kind past the end of the list gives no model instead of reading outside it.
    const GameObject* model = kind < static_cast<int>(listItemBonus.size()) ? listItemBonus[kind].get() : nullptr;
    if (model && parent) {
        GameObject* copy = CopyInto(*model, parent->transform(), glm::vec3(0.0f));
        copy->SetActive(true);
        itemBonus = copy;
        SetTrigger(parent, "TriOpen");
    }
    const auto* info = itemBonus ? itemBonus->GetComponent<ItemBonusInformation>() : nullptr;
    // The model names its own text row; the kind serves only when there is no model information.
    const int row = info ? info->indexInfo : kind;
    // Rounding gives the two end values half the span of the inner ones: for 1 to 3, draws below
    // 1.5 give 1, those up to 2.5 give 2 and the rest give 3.
    int amount = info ? static_cast<int>(std::nearbyint(Random::Range(info->valueItem.x, info->valueItem.y))) : 0;
    // Without its model (a content fault) the prize is neither drawn nor paid.
    const char* prefix = info ? Pay(kind, amount) : "";
    // Returns a reference, so the empty fallback is static and outlives the call.
    const auto inRow = [&](const std::vector<std::vector<std::string>>& rows) -> const std::string& {
        static const std::string kNone;
        return row >= 0 && row < static_cast<int>(rows.size()) ? InLanguage(rows[row]) : kNone;
    };
    // Three boards read as "3x" and the name, 200 coins as "200" and the name.
    SetLocalizedText(textTitleItem.get(), std::to_string(amount) + prefix + " " + inRow(AllLanguages::otherNameItemBonus),
                     AllLanguages::listFontLangA);
    SetLocalizedText(textNoteItem.get(), inRow(AllLanguages::otherInfoItemBonus), AllLanguages::listFontLangB);
    for (const Handle<Text>& label : {textTitleItem, textNoteItem})
        if (Text* t = label.get()) t->gameObject()->SetActive(true);
    Modules::totalMysteryBox = std::max(Modules::totalMysteryBox - 1, 0);
    // Has to follow both the payment and the count above, or the labels would show the old totals.
    ShowTotals();
    if (Text* t = textStatus.get()) t->text = InLanguage(AllLanguages::otherTapContinue);
    // From here a tap means going on, once AllowClickTap has let taps through.
    openDone = true;
}

void PageOpenMysteryBox::AllowClickTap() { allowTap = true; }

// While an advert is on screen the back key is left alone, so it does not also act on the page
// beneath.
void PageOpenMysteryBox::Update() {
    if (Input::GetKeyDown(KeyCode::Cancel) && !ADSController::AdvertOnScreen()) TapScene();
}

nlohmann::json PageOpenMysteryBox::DumpState() {
    GameObject* page = Modules::containOpenBox.get();
    GameObject* cam = page ? Modules::GetChildGameObject(page, "MainCamera") : nullptr;
    const auto* p = cam ? cam->GetComponent<PageOpenMysteryBox>() : nullptr;
    if (!p) return nullptr;
    const GameObject* prize = p->itemBonus.get();
    const auto* info = prize ? prize->GetComponent<ItemBonusInformation>() : nullptr;
    // A hidden label gives null rather than its leftover text, so the dump shows only what the
    // player can see.
    const auto label = [](const Handle<Text>& t) -> nlohmann::json {
        return t && t->gameObject()->activeSelf() ? nlohmann::json(t->text) : nlohmann::json(nullptr);
    };
    return {{"shown", page->activeSelf()},
            {"openDone", p->openDone},
            {"allowTap", p->allowTap},
            {"boxShown", static_cast<bool>(p->mysteryBoxUse)},
            {"prize", info ? nlohmann::json(info->codeItem) : nlohmann::json(nullptr)},
            {"textTitleItem", label(p->textTitleItem)},
            {"textStatus", label(p->textStatus)}};
}

void PageOpenMysteryBox::Reflect(Reflector& r) {
    r.Field("listItemBonus", listItemBonus);
    r.Field("containItemBonus", containItemBonus);
    r.Field("mysteryBox", mysteryBox);
    r.Field("effectExplosion", effectExplosion);
    r.Field("effectAura", effectAura);
    r.Field("textKey", textKey);
    r.Field("textCoin", textCoin);
    r.Field("textBox", textBox);
    r.Field("textStatus", textStatus);
    r.Field("textTitleItem", textTitleItem);
    r.Field("textNoteItem", textNoteItem);
    r.Field("timeCreateItem", timeCreateItem);
    r.Field("openDone", openDone);
    r.Field("allowTap", allowTap);
    r.Field("mysteryBoxUse", mysteryBoxUse);
    r.Field("effectAuraUse", effectAuraUse);
    r.Field("itemBonus", itemBonus);
    r.Method("CallStart", &PageOpenMysteryBox::CallStart);
    r.Method("TapScene", &PageOpenMysteryBox::TapScene);
    r.Method("CreateItemBonus", &PageOpenMysteryBox::CreateItemBonus);
    r.Method("AllowClickTap", &PageOpenMysteryBox::AllowClickTap);
}

}  // namespace rw
