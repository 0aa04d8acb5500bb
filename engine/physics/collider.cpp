/*
 * Derives a collider's world box from its transform and reports changes to the physics world.
 * Enabling, disabling or reshaping marks the whole game object dirty rather than the single
 * collider.
 */
#include "engine/physics/collider.h"

#include <glm/common.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rw {

Bounds Collider::bounds() const {
    const Transform* t = transform();
    const glm::mat4 m = t->localToWorldMatrix();
    const glm::vec3 e = LocalExtents();
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    // Extents of a box under a linear map: sum of the absolute columns.
    glm::vec3 w(0.0f);
    // A box with half size 1 turned 45 degrees about y gets about 1.41 on x and z, so the result
    // encloses the turned box.
    for (int i = 0; i < 3; ++i) w += glm::abs(glm::vec3(m[i])) * e[i];
    return Bounds{c, w};
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

glm::vec3 Collider::ClosestPointOnBounds(const glm::vec3& p) const {
    const Bounds b = bounds();
    // A point already inside the box comes back unchanged.
    return glm::clamp(p, b.min(), b.max());
}

void Collider::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger);
    r.Field("center", center);
}

void Collider::OnEnable() { Engine::Current().GetSystem<PhysicsWorld>().MarkDirty(*gameObject()); }
void Collider::OnDisable() { Engine::Current().GetSystem<PhysicsWorld>().MarkDirty(*gameObject()); }
void Collider::ShapeChanged() {
    // Counted even while inactive, so a shape changed in that time still shows a new version
    // later.
    ++shapeVersion_;
    if (isActiveAndEnabled()) Engine::Current().GetSystem<PhysicsWorld>().MarkDirty(*gameObject());
}

}  // namespace rw
