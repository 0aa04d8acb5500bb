#pragma once
// An invisible raycast target (usually full-screen) that reports a finger to
// a target object by method name: down, held (every frame after the down
// while it stays down; the position is read from Input) and up.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace rw {

class TouchArea final : public Graphic, public PointerHandler {
    RW_COMPONENT(TouchArea)

public:
    Handle<GameObject> target;  // null: this object
    std::string downMethod = "OnTouchDown";
    std::string heldMethod = "OnTouchHeld";
    std::string upMethod = "OnTouchUp";

    uint32_t PointerEvents() const override { return kPointerDown | kPointerHeld | kPointerUp; }
    void OnPointerDown(const PointerEvent&) override { Send(downMethod); }
    void OnPointerHeld(const PointerEvent&) override { Send(heldMethod); }
    void OnPointerUp(const PointerEvent&) override { Send(upMethod); }

    void Populate(UiGeometry&, const UiRect&, float) override {}
    TexturePtr mainTexture() const override { return nullptr; }
    void Reflect(Reflector& r) override;

private:
    void Send(const std::string& method);
};

}  // namespace rw
