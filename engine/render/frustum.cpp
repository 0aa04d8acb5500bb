#include "engine/render/frustum.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_settings.h"

namespace rw {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm stores columns): clip space keeps -w <= x, y, z <= w.
    const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                              {m[0][1], m[1][1], m[2][1], m[3][1]},
                              {m[0][2], m[1][2], m[2][2], m[3][2]},
                              {m[0][3], m[1][3], m[2][3], m[3][3]}};
    for (int axis = 0; axis < 3; ++axis) {
        planes_[2 * axis] = row[3] + row[axis];
        planes_[2 * axis + 1] = row[3] - row[axis];
    }
}

bool Frustum::Intersects(const Bounds3& box) const {
    for (const glm::vec4& p : planes_) {
        // The corner furthest along the plane's normal.
        const glm::vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                            p.z >= 0 ? box.max.z : box.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f) return false;
    }
    return true;
}

Bounds3 BentBounds(const Bounds3& world, const glm::vec3& eye, const glm::vec3& fwd, const BendSettings& bend) {
    if (!bend.enabled) return world;
    const float mid = glm::dot(world.center() - eye, fwd);
    const float reach = glm::dot(world.size() * 0.5f, glm::abs(fwd));
    const float nearest = mid - reach, furthest = mid + reach;
    // Each offset is a parabola in the depth past the start: its extremes over
    // the box lie at the ends of the range or at a parabola's turning point.
    float depths[4] = {nearest, furthest, nearest, nearest};
    if (bend.xBend != 0.0f) depths[2] = bend.startDistance - bend.xBias / (2.0f * bend.xBend);
    if (bend.yBend != 0.0f) depths[3] = bend.startDistance - bend.yBias / (2.0f * bend.yBend);
    glm::vec3 least(INFINITY), most(-INFINITY);
    for (float d : depths) {
        const glm::vec3 o = bend.Offset(std::clamp(d, nearest, furthest));
        least = glm::min(least, o);
        most = glm::max(most, o);
    }
    return {world.min + least, world.max + most};
}

}  // namespace rw
