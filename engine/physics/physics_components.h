#pragma once

namespace rw {

// Makes Rigidbody, BoxCollider, SphereCollider and CapsuleCollider known to
// content files.
void RegisterPhysicsComponents();

}  // namespace rw
