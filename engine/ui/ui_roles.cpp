#include "engine/ui/ui_roles.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace rw {

uint8_t UiRoles(const Component& c) {
    // Keyed by the type's type_info object: distinct types never share one.
    // Room for every interface type from the first call on.
    static std::vector<std::pair<const std::type_info*, uint8_t>> known = [] {
        std::vector<std::pair<const std::type_info*, uint8_t>> v;
        v.reserve(128);
        return v;
    }();
    const std::type_info* type = &typeid(c);
    for (const auto& [t, roles] : known)
        if (t == type) return roles;
    uint8_t roles = 0;
    if (dynamic_cast<const RectTransform*>(&c)) roles |= kRoleRect;
    if (dynamic_cast<const CanvasGroup*>(&c)) roles |= kRoleGroup;
    if (dynamic_cast<const RectMask*>(&c)) roles |= kRoleMask;
    if (dynamic_cast<const LayoutGroup*>(&c)) roles |= kRoleLayout;
    if (dynamic_cast<const Graphic*>(&c)) roles |= kRoleGraphic;
    if (dynamic_cast<const UiMeshModifier*>(&c)) roles |= kRoleModifier;
    known.emplace_back(type, roles);
    return roles;
}

}  // namespace rw
