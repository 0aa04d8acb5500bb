#pragma once
// One Bullet body and what it stands for. Built by the physics world; kept
// (out of the world) while its object is inactive, so a pooled object that is
// switched off and on again costs no allocation.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"

class btCollisionShape;
class btRigidBody;
struct btDefaultMotionState;

namespace rw {

class Collider;
class GameObject;
class Rigidbody;

struct PhysicsBody {
    PhysicsBody();
    ~PhysicsBody();

    uint64_t serial = 0;  // order of first entry into the world: a stable id for sorting pairs
    Handle<GameObject> owner;
    std::vector<Handle<Collider>> colliders;  // compound child i is colliders[i]
    Handle<Rigidbody> rigidbody;              // set for a Rigidbody's solid body
    // Built for a Rigidbody: the handle above reads null once the Rigidbody is
    // gone, and such a body must not pass for one built without any.
    bool solid = false;
    bool trigger = false;
    bool dynamic = false;  // moved by physics (a non-kinematic Rigidbody)
    int layer = 0;
    bool inWorld = false;
    // What the body was built from, to tell when it must be rebuilt.
    glm::vec3 scale{1.0f};
    uint64_t shapeStamp = 0;
    uint64_t settingsStamp = 0;
    // The pose last placed or written back, to notice moves made by game code.
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};

    std::vector<std::unique_ptr<btCollisionShape>> shapes;  // children first, root last
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;

    bool hasRigidbody() const { return static_cast<bool>(rigidbody); }
    // Back to a blank record (out of the world) that keeps its lists' room,
    // for the next body to be built in it.
    void Clear();
    Collider* ColliderAt(int childIndex) const;
};

}  // namespace rw
