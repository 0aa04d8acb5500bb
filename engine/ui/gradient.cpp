/*
 * Recolours a finished mesh in two passes: the first finds its extent along the axis, the second
 * blends by position. The vertex colour is replaced, alpha included, not multiplied.
 */
#include "engine/ui/gradient.h"
#include "engine/ui/ui_fields.h"

#include <algorithm>

#include <glm/common.hpp>

namespace rw {

void Gradient::ModifyMesh(UiGeometry& geo) {
    if (geo.vertices.empty()) return;
    const int axis = GradientType == GradientDirection::Vertical ? 1 : 0;
    float lo = geo.vertices.front().position[axis], hi = lo;
    for (const UiVertex& v : geo.vertices) {
        lo = std::min(lo, v.position[axis]);
        hi = std::max(hi, v.position[axis]);
    }
    const float span = hi - lo;
    for (UiVertex& v : geo.vertices) {
        // A mesh without extent skips the division and gets t = −Offset. An Offset of 0.25 lowers
        // the top from 1 to 0.75, so it stops short of StartColor.
        const float t = (span > 0 ? (v.position[axis] - lo) / span : 0.0f) - Offset;
        v.color = glm::mix(EndColor, StartColor, std::clamp(t, 0.0f, 1.0f));
    }
}

void Gradient::Reflect(Reflector& r) {
    RangeField(r, "GradientType", GradientType, 2);
    r.Field("Offset", Offset);
    r.Field("StartColor", StartColor);
    r.Field("EndColor", EndColor);
}

}  // namespace rw
