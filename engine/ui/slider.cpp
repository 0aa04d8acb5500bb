/*
 * Turns a pointer position into a number within a range and shows that number through the anchors
 * of the fill and handle. Presses and drags share one path: the screen point becomes a fraction of
 * an area, then a value, which Set clamps, stores, draws and announces. Direction matters only in
 * that mapping and in the drawing; the stored value knows nothing of it.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/ui_fields.h"

namespace rw {

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // An unchanged value ends here, so a callback that sets the same value again doesn't loop. The
    // new value is stored before the callbacks run, so they can read it.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) InvokeAll(onValueChanged, value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

void Slider::UpdateVisuals() {
    const int a = axis();
    // At 0.3 from right to left, n is 0.7: the fill spans 0.7 to 1 and the handle sits at 0.7.
    const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[a] = reversed() ? n : 0.0f;
        fill->anchorMax[a] = reversed() ? 1.0f : n;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin[a] = handle->anchorMax[a] = n;
}

void Slider::SetValueFromScreen(glm::vec2 screen) {
    const RectTransform* part = handleRect ? handleRect.get() : fillRect.get();
    const GameObject* area = gameObject();
    // Anchors are fractions of the parent's rectangle, so measuring the pointer in that same
    // rectangle puts the handle's anchors under it.
    if (part && part->transform()->parent()) area = part->transform()->parent()->gameObject();
    glm::mat4 toScreen;
    UiRect rect;
    glm::vec2 local;
    if (!ComputeUiPlacement(*area, toScreen, rect) || !ScreenToLocal(toScreen, screen, local)) return;
    const int a = axis();
    const float size = rect.size()[a];
    if (size <= 0) return;
    const float n = std::clamp((local[a] - rect.min[a]) / size, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (interactable && UiInteractionAllowed(*gameObject())) SetValueFromScreen(e.position);
}

void Slider::OnEnable() {
    // Reflect exposes value_ without going through Clamp, so it is brought into range here,
    // without calling onValueChanged.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::Reflect(Reflector& r) {
    r.Field("interactable", interactable);
    r.Field("fillRect", fillRect);
    r.Field("handleRect", handleRect);
    RangeField(r, "direction", direction, 4);
    r.Field("minValue", minValue);
    r.Field("maxValue", maxValue);
    r.Field("wholeNumbers", wholeNumbers);
    r.Field("value", value_);
    r.Field("onValueChanged", onValueChanged);
    r.Method("SetValue", &Slider::SetValue);
}

}  // namespace rw
