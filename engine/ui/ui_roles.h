#pragma once
// What an interface pass needs to know about a component, found once per
// component type (the per-frame passes ask for every component of every
// object, so they avoid a dynamic_cast each time).
#include <cstdint>

#include "engine/core/component.h"

namespace rw {

enum UiRoleBits : uint8_t {
    kRoleRect = 1u << 0,      // RectTransform
    kRoleGroup = 1u << 1,     // CanvasGroup
    kRoleMask = 1u << 2,      // RectMask
    kRoleLayout = 1u << 3,    // LayoutGroup
    kRoleGraphic = 1u << 4,   // a Graphic
    kRoleModifier = 1u << 5,  // a UiMeshModifier
};

uint8_t UiRoles(const Component& c);

}  // namespace rw
