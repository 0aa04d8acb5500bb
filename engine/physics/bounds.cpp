/*
 * Point, overlap and growth operations for a box kept as centre and half size. Touching faces
 * count as contained and as overlapping.
 */
#include "engine/physics/bounds.h"

#include <glm/common.hpp>

namespace rw {

bool Bounds::Contains(const glm::vec3& p) const {
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
           p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(center - o.center);
    const glm::vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

void Bounds::Encapsulate(const glm::vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

// Expects lo <= hi on each axis, or extents turn negative: (0, 0, 0) and (4, 2, 2) give centre and
// extents (2, 1, 1).
Bounds Bounds::FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace rw
