#pragma once
// A pressable widget: tints its graphic by state and calls its bound methods
// when clicked. A scripted click reaches it as the message "OnPointerClick".
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_call.h"

namespace rw {

class Button final : public Component, public PointerHandler {
    RW_COMPONENT(Button)

public:
    bool interactable = true;
    Handle<Graphic> targetGraphic;  // null: the graphic on this object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UiCall> onClick;

    // Its own flag, active and enabled, and no canvas group above forbidding it.
    bool IsInteractable() const;
    // Calls the bound methods if the button can be used now.
    void Press();

    uint32_t PointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { Press(); }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

private:
    Graphic* graphic() const;
    void ApplyTint();
    bool held_ = false;
};

}  // namespace rw
