#pragma once
// Clips everything below this object to its rectangle (as seen on the screen,
// axis-aligned): drawing gets a clip rectangle and raycasts outside it miss.
// Nested masks intersect. Scroll views use it on their viewport.
#include "engine/core/component.h"

namespace rw {

class RectMask final : public Component {
    RW_COMPONENT(RectMask)

public:
    void Reflect(Reflector&) override {}
};

}  // namespace rw
