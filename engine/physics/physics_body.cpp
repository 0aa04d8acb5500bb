#include "engine/physics/physics_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"

namespace rw {

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (colliders.size() == 1) return colliders[0].get();
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[static_cast<size_t>(childIndex)].get();
}

}  // namespace rw
