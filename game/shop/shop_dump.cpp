// The "shop" section of the state dump: the tab shown, every upgrade row
// (level, price label, bar, message) and single-use row (count, price label,
// total label, refusal), and the page's coin label.
#include "engine/ui/image.h"
#include "game/shop/page_shop_items.h"
#include "game/shop/shop_tables.h"
#include "game/shop/single_use_rows.h"
#include "game/shop/upgrade_rows.h"
#include "game/state/modules.h"

namespace rw {

namespace {
// A missing label becomes JSON null, which keeps it apart from a label whose text is empty.
nlohmann::json TextOf(const Handle<Text>& label) {
    return label ? nlohmann::json(label->text) : nlohmann::json(nullptr);
}

// The level comes from the upgrade table, while price and bar come from what the row displays, so
// a row that was not refreshed after a level change shows up in the dump. A code outside the table
// gives a null level.
nlohmann::json UpgradeRows(const GameObject* page) {
    nlohmann::json rows = nlohmann::json::array();
    std::vector<UpgradesController*> found;
    page->GetComponentsInChildren(found, true);
    for (const UpgradesController* row : found) {
        const UpgradeKind* kind = FindUpgrade(row->codeItem);
        const Text* note = row->textNote.get();
        // The label's own active flag decides whether its text counts as a message; text left in a
        // switched-off label is not reported.
        const bool shown = note && note->gameObject()->activeSelf();
        rows.push_back({{"codeItem", row->codeItem},
                        {"level", kind ? nlohmann::json(kind->level) : nlohmann::json(nullptr)},
                        {"price", TextOf(row->textCost)},
                        {"bar", row->progressBox ? nlohmann::json(row->progressBox->fillAmount) : nlohmann::json(nullptr)},
                        {"error", shown ? nlohmann::json(note->text) : nlohmann::json(nullptr)}});
    }
    return rows;
}

// A single-use row has one label for both its total and its refusal message. While a refusal is
// displayed, "total" and "error" therefore hold the same text; otherwise "error" is null. The
// chest box has no counted kind, so its "count" is null.
nlohmann::json SingleUseRows(const GameObject* page) {
    nlohmann::json rows = nlohmann::json::array();
    std::vector<ButtonBuyItem*> found;
    page->GetComponentsInChildren(found, true);
    for (const ButtonBuyItem* button : found) {
        const SingleUseKind* kind = FindSingleUse(button->codeItem);
        const nlohmann::json note = TextOf(button->textNote);
        rows.push_back({{"codeItem", button->codeItem},
                        {"count", kind ? nlohmann::json(kind->count) : nlohmann::json(nullptr)},
                        {"price", TextOf(button->textCost)},
                        {"total", note},
                        {"error", button->Refused() ? note : nlohmann::json(nullptr)}});
    }
    return rows;
}
}  // namespace

// Goes from the shop container to its "MainCamera" child and the page component on it, and returns
// null as soon as one of them is missing. Past that check the container is known to exist. The
// rows are searched from the container, not from the camera child, and a missing item panel is
// reported as the upgrades tab.
nlohmann::json PageShopItems::DumpState() {
    GameObject* container = Modules::containShopItem.get();
    GameObject* cam = container ? Modules::GetChildGameObject(container, "MainCamera") : nullptr;
    const auto* p = cam ? cam->GetComponent<PageShopItems>() : nullptr;
    if (!p) return nullptr;
    const GameObject* items = p->panelBuyItem.get();
    return {{"shown", container->activeSelf()},
            {"tab", items && items->activeSelf() ? "items" : "upgrades"},
            {"textCoin", TextOf(p->textCoin)},
            {"textKey", TextOf(p->textKey)},
            {"textHighScore", TextOf(p->textHighScore)},
            {"upgrades", UpgradeRows(container)},
            {"items", SingleUseRows(container)}};
}

}  // namespace rw
