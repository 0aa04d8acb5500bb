#pragma once
// A value between minValue and maxValue set by pressing or dragging along the
// slider. The fill rectangle's anchors follow the value from the start side;
// the handle's anchors sit at the value. Dragging maps the pointer onto the
// rectangle of the handle's parent (or the fill's parent, or the slider's own).
#include <vector>

#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_call.h"

namespace rw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component, public PointerHandler {
    RW_COMPONENT(Slider)

public:
    bool interactable = true;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Called with the new value (a float) whenever it changes.
    std::vector<UiCall> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    // Sets the value the pointer at a screen point stands for.
    void SetValueFromScreen(glm::vec2 screen);

    uint32_t PointerEvents() const override { return kPointerDown | kPointerDrag; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override { OnPointerDown(e); }
    void OnDrag(const PointerEvent& e) override { OnPointerDown(e); }

    void OnEnable() override;
    void Reflect(Reflector& r) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    int axis() const;
    bool reversed() const;

    float value_ = 0.0f;
};

}  // namespace rw
