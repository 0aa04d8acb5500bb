#include "game/hero/button_item_buy.h"

#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace rw {

void ButtonItemBuy::ClickButton() {
    if (Modules::statusGame != StatusGame::play || codeItem != kHeadStart || !Modules::allowUseHoverbike) return;
    HeroController* hero = HeroController::Main();
    if (hero && hero->GuideHeadStartTap()) OfferHeadStart(false);
}

GameObject* ButtonItemBuy::HeadStartButton() {
    const GameObject* buttons = Modules::containButtonBuy.get();
    if (!buttons) return nullptr;
    for (Transform* child : buttons->transform()->children()) {
        const auto* button = child->gameObject()->GetComponent<ButtonItemBuy>();
        if (button && button->codeItem == kHeadStart) return child->gameObject();
    }
    return nullptr;
}

void ButtonItemBuy::OfferHeadStart(bool show) {
    GameObject* button = HeadStartButton();
    if (!button) return;
    button->SetActive(show);
    if (GameObject* number = Modules::GetChildGameObject(button, "Number"))
        if (auto* text = number->GetComponent<Text>()) text->text = std::to_string(Modules::totalHeadStart);
}

void ButtonItemBuy::Reflect(Reflector& r) {
    r.Field("codeItem", codeItem);
    r.Method("ClickButton", &ButtonItemBuy::ClickButton);
}

}  // namespace rw
