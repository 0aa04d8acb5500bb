#pragma once
// An in-run boost button under Modules::containButtonBuy, named by the boost
// it buys ("headStart" or "scoreBooster"). The head-start button is the last
// step of the first-run guide: its tap there ends the guide. Until a head
// start can fly, the button serves only the guide and leaves with it.
#include <string>

#include "engine/core/component.h"

namespace rw {

class ButtonItemBuy final : public Component {
    RW_COMPONENT(ButtonItemBuy)

public:
    static constexpr const char* kHeadStart = "headStart";

    std::string codeItem = kHeadStart;

    // The button was pressed; does nothing unless a run is in play.
    void ClickButton();
    // The head-start button in Modules::containButtonBuy, or null.
    static GameObject* HeadStartButton();
    // Offers the head-start button with the count owned (`show`), or takes it
    // away.
    static void OfferHeadStart(bool show);

    void Reflect(Reflector& r) override;
};

}  // namespace rw
