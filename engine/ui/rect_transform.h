#pragma once
// The rectangle of an interface object inside its parent's rectangle.
//
// It sits beside the object's ordinary Transform (which stays the one source of
// rotation, scale and the hierarchy): anchors pick a region of the parent's
// rectangle (0..1 each axis), sizeDelta adds to that region's size, and the
// pivot (0..1 of this rectangle) is placed at anchoredPosition from the anchor
// reference point (the pivot-weighted point of the anchor region). Layout
// writes the pivot's place into the Transform's local x and y, so the usual
// transform math places the object; rotation and scale of the Transform turn
// and scale it about its pivot. Moving the Transform's local position by code
// or in a content file ("position") shifts anchoredPosition by the same amount.
//
// Local coordinates of an interface object have their origin at its pivot, in
// canvas units (reference pixels of the canvas).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace rw {

class RectTransform final : public Component {
    RW_COMPONENT(RectTransform)

public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // Places this rectangle inside the parent's local rectangle: writes the
    // Transform's local x, y and returns this object's local rectangle.
    UiRect Place(const UiRect& parentRect);

    // Computed from the canvas down (current screen size).
    UiRect rect() const;
    // Corners in screen pixels: lower left, upper left, upper right, lower right.
    void GetWorldCorners(glm::vec3 out[4]) const;
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    void Reflect(Reflector& r) override;

private:
    // Folds a change of the Transform's local position into anchoredPosition.
    void Fold();

    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 synced_{0.0f};  // local x, y last written by layout
};

}  // namespace rw
