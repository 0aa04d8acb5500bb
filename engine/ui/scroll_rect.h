#pragma once
// A view onto content larger than itself, moved by dragging. Elastic movement
// lets the content be pulled past its edges and springs back over
// `elasticity` seconds; Clamped stops at the edges. Released content keeps
// moving with its drag velocity, slowed by `decelerationRate` (the fraction
// of speed left after one second). Runs on unscaled time, so it scrolls while
// the game is paused. Put a RectMask on the viewport to clip the content.
//
// Normalised position: 0 shows the content's left / bottom edge, 1 its right /
// top edge.
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"

namespace rw {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect final : public Component, public PointerHandler {
    RW_COMPONENT(ScrollRect)

public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // null: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);

    uint32_t PointerEvents() const override { return kPointerDrag; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }

    void OnDisable() override;
    void LateUpdate() override;
    // One step of the release motion over `dt` seconds (LateUpdate runs it on
    // the frame's unscaled time).
    void Step(float dt);
    void Reflect(Reflector& r) override;

private:
    struct Bounds {
        glm::vec2 min, max;
    };
    bool ViewAndContent(Bounds& view, Bounds& contentBounds) const;
    // How far the content, moved by `delta`, must move back to sit inside the view.
    glm::vec2 Offset(const Bounds& view, const Bounds& contentBounds, glm::vec2 delta) const;
    bool PointerInView(glm::vec2 screen, glm::vec2& local) const;
    void SetContentPosition(glm::vec2 p);
    void SetNormalized(int axis, float value);

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
};

}  // namespace rw
