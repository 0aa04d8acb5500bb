/*
 * Turns a press into one spent boost and its effect on the hero. ClickButton first checks the run
 * and the guide, then Spend takes one from the stock held in Modules and saves it, and only a
 * successful spend reaches the hero. A stock that runs out triggers the button's closing, after
 * which AddForeDown shifts the remaining rows.
 */
#include "game/hero/button_item_buy.h"

#include "engine/core/transform.h"
#include "game/hero/hero_controller.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"

namespace rw {

namespace {
constexpr float kGuideEndDelay = 1.0f;
}  // namespace

void ButtonItemBuy::ClickButton() {
    if (Modules::statusGame != StatusGame::play) return;
    HeroController* hero = HeroController::Main();
    const float heroX = hero ? hero->transform()->position().x : 0.0f;
    if (codeItem == kHeadStart) {
        if (!Modules::allowUseHoverbike) return;
        if (Modules::gameGuide == "YES") {
            // A tap the hero refuses during the guide returns before Spend, so it costs nothing.
            if (!hero || !hero->GuideHeadStartTap()) return;
            Invoke("RemoveGuide", kGuideEndDelay);
        }
        if (Spend(Modules::totalHeadStart, &Modules::SaveHeadStart) && hero)
            hero->RunFunctionItem(TypeItems::hoverbike, heroX, true);
    } else if (codeItem == kScoreBooster) {
        if (Modules::gameGuide == "YES") return;
        if (Spend(Modules::totalScoreBooster, &Modules::SaveScoreBooster) && hero)
            hero->RunFunctionItem(TypeItems::scoreBooster, heroX, true);
    }
}

// `total` refers to the Modules counter itself, so it must be lowered before save() runs. A stock
// of 1 is saved as 0, closes the button and returns true; a stock of 0 saves nothing, closes the
// button and returns false.
bool ButtonItemBuy::Spend(int& total, void (*save)()) {
    GameObject* number = Modules::GetChildGameObject(gameObject(), "Number");
    const bool spent = total >= 1;
    if (spent) {
        total -= 1;
        save();
        SetLabelText(number, std::to_string(total));
    }
    if (total < 1) {
        total = 0;
        SetLabelText(number, "0");
        CloseWithTrigger(gameObject());
    }
    return spent;
}

void ButtonItemBuy::AddForeDown() {
    Transform* column = transform()->parent();
    if (!column) return;
    const float closedY = transform()->localPosition().y;
    for (Transform* child : column->children()) {
        const auto* other = child->gameObject()->GetComponent<ButtonItemBuy>();
        if (!other || other->codeItem == codeItem) continue;
        glm::vec3 p = child->localPosition();
        // Only rows strictly higher move: when the row at 120 closes, one at 240 drops to 120 and
        // one at 0 stays.
        if (p.y > closedY) p.y -= kRowStep;
        child->SetLocalPosition(p);
    }
}

void ButtonItemBuy::RemoveGuide() {
    if (HeroController* hero = HeroController::Main()) hero->RemoveGuide();
}

// Looks at direct children only, and also gives null when the container itself is gone.
GameObject* ButtonItemBuy::HeadStartButton() {
    const GameObject* buttons = Modules::containButtonBuy.get();
    if (!buttons) return nullptr;
    for (Transform* child : buttons->transform()->children()) {
        const auto* button = child->gameObject()->GetComponent<ButtonItemBuy>();
        if (button && button->codeItem == kHeadStart) return child->gameObject();
    }
    return nullptr;
}

void ButtonItemBuy::Reflect(Reflector& r) {
    r.Field("codeItem", codeItem);
    r.Method("ClickButton", &ButtonItemBuy::ClickButton);
    r.Method("AddForeDown", &ButtonItemBuy::AddForeDown);
    r.Method("RemoveGuide", &ButtonItemBuy::RemoveGuide);
}

}  // namespace rw
