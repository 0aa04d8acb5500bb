/*
 * Passes the pressed row's room name to the lobby object by message; without that object a press
 * does nothing.
 */
#include "game/online/button_room.h"

namespace rw {

void ButtonRoom::ClickButton() {
    if (GameObject* lobby = networkManagerBox.get()) lobby->SendMessage("ButtonJoinSelect", nameRoom);
}

void ButtonRoom::Reflect(Reflector& r) {
    r.Field("nameRoom", nameRoom);
    r.Field("networkManagerBox", networkManagerBox);
    r.Method("ClickButton", &ButtonRoom::ClickButton);
}

}  // namespace rw
