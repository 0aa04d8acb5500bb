#pragma once
// The boxes that follow a save-me offer: the not-enough-keys box (the price
// and the keys owned, with another try or giving up) and the box of the
// one-time first-game-over gift. Their labels belong to the main screen.
#include "engine/core/component.h"

namespace rw {

class MessageBuyKeys final : public Component {
    RW_COMPONENT(MessageBuyKeys)

public:
    void StartShowMessage();
    // Tries the continuation again; still short of keys, the run ends.
    void ButtonApply();
    void ButtonCancel();
    void Reflect(Reflector& r) override;
};

class MessageBonusFirst final : public Component {
    RW_COMPONENT(MessageBonusFirst)

public:
    void ButtonCloseBox();
    void Reflect(Reflector& r) override;
};

}  // namespace rw
