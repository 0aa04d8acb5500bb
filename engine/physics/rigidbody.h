#pragma once
// Makes an object move by physics: gravity, velocity, forces and contacts.
// A kinematic Rigidbody is moved by its Transform (or MovePosition) and pushes
// dynamic bodies without being pushed. The object's solid colliders form the
// body's shape.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"

class btRigidBody;

namespace rw {

enum class ForceMode { Force = 0, Acceleration = 1, Impulse = 2, VelocityChange = 3 };
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1 };
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 1 << 1,
    kFreezePositionY = 1 << 2,
    kFreezePositionZ = 1 << 3,
    kFreezeRotationX = 1 << 4,
    kFreezeRotationY = 1 << 5,
    kFreezeRotationZ = 1 << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
};

class Rigidbody final : public Component {
    RW_COMPONENT(Rigidbody)

public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);

    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    int constraints() const { return constraints_; }
    void SetConstraints(int c);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode m);
    // Kept for content and callers; the drawn pose is the last physics pose.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(const glm::vec3& w);
    void AddForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);

    // Where physics has the body (the Transform shows the same after a step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves a kinematic body to the pose by the next step (sweeping contacts);
    // a dynamic body is placed there.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Reflect(Reflector& r) override;
    void OnEnable() override;
    void OnDisable() override;

    // The physics world's side: the live body, or null while not in the world.
    btRigidBody* body() const { return body_; }
    // Counts changes to mass, drag, gravity, kinematic and constraints.
    uint64_t settingsStamp() const { return settingsStamp_; }
    void AttachBody(btRigidBody* b);
    void ApplyPending();

private:
    void Changed();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kFreezeNone;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    // Kept while out of the world and handed to the body when it is built.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 pendingForce_{0.0f};
    bool sleeping_ = false;
    uint64_t settingsStamp_ = 0;
    btRigidBody* body_ = nullptr;
};

}  // namespace rw
