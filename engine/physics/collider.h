#pragma once
// Colliders give an object a shape in the physics world. An object with a
// Rigidbody moves by physics, and its solid colliders form one body; a
// collider without a Rigidbody is placed where its Transform is at every step
// (the moving track is made of these). Disabled colliders and inactive objects
// are not in the world.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"

class btCollisionShape;

namespace rw {

class Rigidbody;

class Collider : public Component {
public:
    // Solid unless a trigger: a trigger reports entry and exit and pushes nothing.
    bool isTrigger = false;
    // Shape centre in the object's local space.
    glm::vec3 center{0.0f};

    // The world-space box around the shape.
    Bounds bounds() const;
    Rigidbody* attachedRigidbody() const;
    // The closest point on the world box (a cheap stand-in for the shape).
    glm::vec3 ClosestPointOnBounds(const glm::vec3& p) const;

    // The shape at a world scale, centred on the collider's origin (the centre
    // offset is applied by the caller).
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // Half extents of the shape in local space, unscaled, around `center`.
    virtual glm::vec3 LocalExtents() const = 0;

    // Counts shape changes, so the world knows when to rebuild.
    uint64_t shapeVersion() const { return shapeVersion_; }

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shape fields changed at run time: the world rebuilds the body.
    void ShapeChanged();

private:
    uint64_t shapeVersion_ = 0;
};

}  // namespace rw
