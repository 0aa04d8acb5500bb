/*
 * Declares colliders that turn a few local dimensions into Bullet shapes. The dimensions are kept
 * unscaled, and MakeShape receives the scale when a shape is built. Changes go through setters
 * that end in ShapeChanged, while LocalExtents answers from the same fields with no scale applied.
 */
#pragma once
// The three shapes content uses: boxes, spheres and capsules.
#include "engine/physics/collider.h"

namespace rw {

class BoxCollider : public Collider {
    RW_COMPONENT(BoxCollider)

public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 LocalExtents() const override { return size_ * 0.5f; }
    void Reflect(Reflector& r) override;

private:
    // Full edge lengths, so the default box reaches 0.5 from its centre on each axis.
    glm::vec3 size_{1.0f};
};

class SphereCollider : public Collider {
    RW_COMPONENT(SphereCollider)

public:
    float radius() const { return radius_; }
    void SetRadius(float r);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 LocalExtents() const override { return glm::vec3(radius_); }
    void Reflect(Reflector& r) override;

private:
    float radius_ = 0.5f;
};

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z); height
// includes both caps.
class CapsuleCollider : public Collider {
    RW_COMPONENT(CapsuleCollider)

public:
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float r);
    void SetHeight(float h);
    void SetDirection(int axis);

    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    // Half sizes: the defaults give (0.5, 1, 0.5), since the height runs along y.
    glm::vec3 LocalExtents() const override;
    void Reflect(Reflector& r) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace rw
