#pragma once
// Marks the splash screen's object; it has no fields and no behaviour of its own.
#include "engine/core/component.h"

namespace rw {

class SplashManager final : public Component {
    RW_COMPONENT(SplashManager)
};

}  // namespace rw
