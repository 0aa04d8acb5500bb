/*
 * Turns pointer events into a held flag, a tint and calls to the bound methods. Both the tint and
 * the click ask IsInteractable at that moment, so a button that can't be used looks disabled and
 * ignores presses.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_tree.h"

namespace rw {

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UiInteractionAllowed(*gameObject());
}

void Button::Press() {
    if (IsInteractable()) InvokeAll(onClick);
}

void Button::OnPointerDown(const PointerEvent&) {
    held_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    held_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (Graphic* g = graphic())
        g->SetTint(!IsInteractable() ? disabledColor : held_ ? pressedColor : normalColor);
}

void Button::OnEnable() { ApplyTint(); }

// A release may not arrive while disabled, so the press is dropped here.
void Button::OnDisable() { held_ = false; }

// Repeated each frame because the public flag and colours can change without notice.
void Button::LateUpdate() { ApplyTint(); }

void Button::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("targetGraphic", targetGraphic);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("onClick", onClick);
    r.Method("OnPointerClick", &Button::Press);
}

}  // namespace rw
