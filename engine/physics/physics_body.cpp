/*
 * Resets a body record to its empty state and maps Bullet's child indices to colliders. Colliders
 * are held by handle, so a lookup goes through the handle each time.
 */
#include "engine/physics/physics_body.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collider.h"

namespace rw {

PhysicsBody::PhysicsBody() = default;
PhysicsBody::~PhysicsBody() = default;

void PhysicsBody::Clear() {
    // The body refers to its shapes and motion state: it goes first.
    body.reset();
    motion.reset();
    shapes.clear();
    colliders.clear();
    owner = Handle<GameObject>();
    rigidbody = Handle<Rigidbody>();
    serial = 0;
    trigger = dynamic = inWorld = solid = false;
    layer = 0;
    scale = glm::vec3(1.0f);
    shapeStamp = settingsStamp = 0;
    position = glm::vec3(0.0f);
    rotation = glm::quat(1, 0, 0, 0);
}

// A lone collider is returned whatever the index, even -1; with several, an index out of range
// gives null.
Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (colliders.size() == 1) return colliders[0].get();
    if (childIndex < 0 || childIndex >= static_cast<int>(colliders.size())) return nullptr;
    return colliders[static_cast<size_t>(childIndex)].get();
}

}  // namespace rw
