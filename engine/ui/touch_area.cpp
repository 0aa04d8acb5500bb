/*
 * Forwards the pointer callbacks to one object through SendMessage; an empty method name switches
 * that callback off, and Reflect exposes the settings.
 */
#include "engine/ui/touch_area.h"

namespace rw {

void TouchArea::Send(const std::string& method) {
    if (method.empty()) return;
    GameObject* go = target ? target.get() : gameObject();
    go->SendMessage(method);
}

void TouchArea::Reflect(Reflector& r) {
    r.Field("raycastTarget", raycastTarget);
    r.Field("target", target);
    r.Field("downMethod", downMethod);
    r.Field("heldMethod", heldMethod);
    r.Field("upMethod", upMethod);
}

}  // namespace rw
