#pragma once
// The rating box: asks the player to rate the game and opens its store page
// (linkChange followed by linkStoreGame) in the desktop's browser.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace rw {

class MessageRate final : public Component {
    RW_COMPONENT(MessageRate)

public:
    Handle<Text> textTitle, textNote, textButton;

    // Fills the box in the current language (the main page sends it by name).
    void StartShowMessage();
    void ChangeAllLanguage();
    void ButtonRateClick();
    void ButtonCloseClick();

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    int64_t shownFrame_ = -1;
};

}  // namespace rw
