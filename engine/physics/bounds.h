#pragma once
// An axis-aligned box in world space.
#include <glm/vec3.hpp>

namespace rw {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& p) const;
    bool Intersects(const Bounds& o) const;
    void Encapsulate(const glm::vec3& p);
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi);
};

}  // namespace rw
