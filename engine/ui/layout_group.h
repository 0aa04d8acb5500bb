#pragma once
// Stacks the active children of an object (lists of rows made from a
// template): Vertical from the top down, Horizontal from the left. Each child
// keeps its own size along the stacking axis (or its LayoutElement's) and is
// stretched across the other axis inside the padding. With fitContent the
// object's own size along the axis follows the stack, as a scroll view's
// content needs. Arranged at every layout pass, before the children are placed.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace rw {

enum class LayoutDirection { Vertical, Horizontal };

class LayoutElement final : public Component {
    RW_COMPONENT(LayoutElement)

public:
    float minWidth = -1.0f, minHeight = -1.0f;  // negative: unset
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    bool ignoreLayout = false;

    void Reflect(Reflector& r) override {
        r.Field("minWidth", minWidth);
        r.Field("minHeight", minHeight);
        r.Field("preferredWidth", preferredWidth);
        r.Field("preferredHeight", preferredHeight);
        r.Field("ignoreLayout", ignoreLayout);
    }
};

class LayoutGroup final : public Component {
    RW_COMPONENT(LayoutGroup)

public:
    LayoutDirection direction = LayoutDirection::Vertical;
    float spacing = 0.0f;
    glm::vec4 padding{0.0f};  // left, right, top, bottom
    bool fitContent = false;

    // Places the children; sets this object's size first when fitting.
    void Arrange();
    void Reflect(Reflector& r) override;
};

}  // namespace rw
