#pragma once
// What a camera can see, for skipping shapes before they are drawn: the six
// planes of a view-projection matrix, and boxes tested against them.
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace rw {

struct BendSettings;

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProj);
    // False only when the whole box lies outside one of the planes; a box the
    // planes cut, or one just beyond a corner, counts as seen.
    bool Intersects(const Bounds3& box) const;

private:
    glm::vec4 planes_[6];  // inside where dot(xyz, p) + w >= 0
};

// The box that holds `world` once bent for a camera at `eye` looking along
// `fwd`: every point moves by the bend of its own depth, so the box grows by
// the least and greatest offsets over its range of depths.
Bounds3 BentBounds(const Bounds3& world, const glm::vec3& eye, const glm::vec3& fwd, const BendSettings& bend);

}  // namespace rw
