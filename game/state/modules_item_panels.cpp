// The column of power-up timer panels in the in-run display: a new panel goes
// to the first free slot (only the right column while boost buttons hold the
// left one); a power-up picked up again refreshes its panel.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/state/panel_show_use_item.h"

namespace rw {

namespace {
// The slots in use while a panel is placed; its room (one per place in the
// column) is made with the program and kept from call to call.
std::vector<int> g_usedSlots = [] {
    std::vector<int> v;
    v.reserve(32);
    return v;
}();
}  // namespace

int Modules::ChooseItemSlot(const std::vector<int>& used, bool boosts) {
    if (used.empty()) return boosts ? 1 : 0;
    const int top = *std::max_element(used.begin(), used.end());
    for (int s = 0; s <= top + 2; ++s) {
        if (boosts && s % 2 == 0) continue;
        if (std::find(used.begin(), used.end(), s) == used.end()) return s;
    }
    return top + 2;
}

void Modules::SetPanelShowItem(TypeItems codeItem, const SpritePtr& icon) {
    GameObject* column = containMesItems.get();
    if (!column) return;
    std::vector<int>& used = g_usedSlots;
    used.clear();
    used.reserve(column->transform()->children().capacity());
    for (Transform* child : column->transform()->children()) {
        auto* panel = child->gameObject()->GetComponent<PanelShowUseItem>();
        if (!panel) continue;
        if (panel->codeItemNow == codeItem) {
            if (auto* animator = child->gameObject()->GetComponent<Animator>()) {
                animator->ResetTrigger("TriOpen");
                animator->ResetTrigger("TriClose");
                animator->SetTrigger("TriOpen");
            }
            panel->ResetTime(GetTimeItemUse(codeItem));
            return;
        }
        used.push_back(panel->numberSlot);
    }
    const bool boosts = totalHeadStart != 0 || totalScoreBooster != 0;
    const int slot = ChooseItemSlot(used, boosts);
    const GameObject* source = (slot % 2 == 0 ? panelShowEatItemsLeft : panelShowEatItemsRight).get();
    if (!source) return;
    GameObject* copy = CopyInto(*source, column->transform(), PanelShowUseItem::SlotPosition(slot), Copy::Reused);
    // A kept copy still has the timer of its last power-up: it starts over.
    auto* panel = copy->GetComponent<PanelShowUseItem>();
    if (panel) panel->Clear();
    else panel = copy->AddComponent<PanelShowUseItem>();
    panel->numberSlot = slot;
    panel->codeItemNow = codeItem;
    panel->timeUseItem = GetTimeItemUse(codeItem);
    copy->SetActive(true);
    // "Icon" shows the icon (the template's picture when there is none) and,
    // of the glyphs drawn in the template, the one of this kind ("Item" and
    // the kind's number).
    GameObject* iconObj = GetChildGameObject(copy, "Icon");
    if (auto* image = iconObj ? iconObj->GetComponent<Image>() : nullptr) {
        const Transform* shown = source->transform()->Find("Icon");
        const Image* fresh = shown ? shown->gameObject()->GetComponent<Image>() : nullptr;
        if (icon) image->SetSprite(icon);
        else if (fresh) image->SetSprite(fresh->sprite());  // a kept copy may show another icon
    }
    ShowOnlyChild(iconObj, "Item" + std::to_string(static_cast<int>(codeItem)));
    if (GameObject* bar = GetChildGameObject(copy, "RunTime"))
        if (auto* image = bar->GetComponent<Image>()) image->fillAmount = 1.0f;
    SetLabelText(GetChildGameObject(copy, "Number"),
                 codeItem == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : std::string());
    OpenWithTrigger(copy);
}

}  // namespace rw
