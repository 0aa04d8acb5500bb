/*
 * Builds Bullet boxes, spheres and capsules from collider dimensions and a scale. The setters
 * store a value and call ShapeChanged; MakeShape then reads the stored fields afresh, drops the
 * scale's sign and applies lower limits, so the fields themselves keep what was set.
 */
#include "engine/physics/primitive_colliders.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace rw {

namespace {
constexpr float kMargin = 0.04f;
// Bullet keeps a margin inside box extents; small boxes get at most a tenth of
// their half size so they do not turn into rounded blobs.
float MarginFor(float smallestHalf) { return std::min(kMargin, 0.1f * smallestHalf); }
// Mirrored (negative) scales must still give positive sizes.
glm::vec3 Abs(const glm::vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
}  // namespace

void BoxCollider::SetSize(const glm::vec3& s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    // Halved because btBoxShape takes half extents. The floor keeps a flat box from having zero
    // thickness: size (2, 1, 0) at scale 1 gives (1, 0.5, 0.0001).
    const glm::vec3 h = glm::max(Abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
    box->setMargin(MarginFor(std::min({h.x, h.y, h.z})));
    return box;
}

void BoxCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("size", size_);
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = Abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(std::max(radius_ * std::max({s.x, s.y, s.z}), 1e-4f));
}

void SphereCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius_);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = Abs(scale);
    // Clamped again because Reflect hands out direction_ without going through SetDirection, and a
    // indexes the vector below.
    const int a = std::clamp(direction_, 0, 2);
    const float along = s[a];
    // The wider of the two other axes sets the radius. Radius 0.5 and height 2 along y at scale
    // (1, 2, 1) give r 0.5 and a straight part of 4 - 1 = 3.
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    const float r = std::max(radius_ * across, 1e-4f);
    // The straight part between the caps; a capsule shorter than its caps is a sphere.
    const float straight = std::max(height_ * along - 2.0f * r, 0.0f);
    switch (a) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

glm::vec3 CapsuleCollider::LocalExtents() const {
    glm::vec3 e(radius_);
    // Never less than the radius, matching the sphere that a too short capsule becomes.
    e[std::clamp(direction_, 0, 2)] = std::max(height_ * 0.5f, radius_);
    return e;
}

void CapsuleCollider::Reflect(Reflector& r) {
    Collider::Reflect(r);
    r.Field("radius", radius_);
    r.Field("height", height_);
    r.Field("direction", direction_);
}

}  // namespace rw
