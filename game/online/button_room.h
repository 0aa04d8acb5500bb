#pragma once
// A row of the lobby's room list: a press asks the lobby to join its room.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class ButtonRoom final : public Component {
    RW_COMPONENT(ButtonRoom)

public:
    std::string nameRoom = "Room1";
    Handle<GameObject> networkManagerBox;

    void ClickButton();
    void Reflect(Reflector& r) override;
};

}  // namespace rw
