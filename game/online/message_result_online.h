#pragma once
// The result box of a live race: OK keeps the run's coins and a new best, and
// returns to the menu (a live race never shows the results page).
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace rw {

class MessageResultOnline final : public Component {
    RW_COMPONENT(MessageResultOnline)

public:
    Handle<Text> textButOkay;

    void ShowMessageBox();
    void ButtonOkayClick();
    void Reflect(Reflector& r) override;
};

}  // namespace rw
