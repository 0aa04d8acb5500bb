#pragma once
// What a contact callback receives: the other side of the pair and the
// touching points in world space.
#include <vector>

#include <glm/vec3.hpp>

namespace rw {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points from the other collider towards the receiving one (a body resting
    // on the ground gets an upward normal).
    glm::vec3 normal{0.0f};
    float separation = 0.0f;  // negative while penetrating
};

struct Collision {
    GameObject* gameObject = nullptr;  // the other object
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other body's rigidbody, if any
    Collider* thisCollider = nullptr;  // the receiving collider
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};  // receiving minus other, linear
};

}  // namespace rw
