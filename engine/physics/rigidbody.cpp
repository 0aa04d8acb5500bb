/*
 * Holds a body's settings and motion, and works on the live Bullet body while one is attached.
 * Settings are stored and passed on through Changed, which marks the object dirty in PhysicsWorld,
 * whereas velocity and sleep calls act on the body at once. AttachBody is the hand-over point:
 * detaching saves the motion into the fields, and attaching loads it into the new body. The body
 * pointer is only borrowed; nothing here deletes it.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace rw {

// Velocities come from the accessors, so copying a live object takes its current motion and not
// the older stored fields. The body pointer, pending force, sleep flag and stamp are not copied:
// the copy starts detached and awake.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      interpolation(o.interpolation),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      constraints_(o.constraints_),
      detection_(o.detection_),
      velocity_(o.velocity()),
      angularVelocity_(o.angularVelocity()) {}

// The stamp rises even while the component is off. No dirty mark is needed then, because OnEnable
// sets one.
void Rigidbody::Changed() {
    ++settingsStamp_;
    if (isActiveAndEnabled()) Engine::Current().GetSystem<PhysicsWorld>().MarkDirty(*gameObject());
}

// The floor keeps the division by mass_ in AddForce finite. Comparing the clamped value means a
// second SetMass(0) changes nothing and causes no rebuild.
void Rigidbody::SetMass(float m) {
    if (std::max(m, 1e-4f) == mass_) return;
    mass_ = std::max(m, 1e-4f);
    Changed();
}
void Rigidbody::SetDrag(float d) {
    if (std::max(d, 0.0f) == drag_) return;
    drag_ = std::max(d, 0.0f);
    Changed();
}
void Rigidbody::SetAngularDrag(float d) {
    if (std::max(d, 0.0f) == angularDrag_) return;
    angularDrag_ = std::max(d, 0.0f);
    Changed();
}
void Rigidbody::SetUseGravity(bool on) {
    if (on == useGravity_) return;
    useGravity_ = on;
    Changed();
}
void Rigidbody::SetIsKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    Changed();
}
void Rigidbody::SetConstraints(int c) {
    if (c == constraints_) return;
    constraints_ = c;
    Changed();
}
// Touches only the rotation bits: with kFreezePositionY (4) set, on gives 4 + 112 = 116 and off
// gives 4 again. Off also clears axes that were frozen singly.
void Rigidbody::SetFreezeRotation(bool on) {
    SetConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode m) {
    if (m == detection_) return;
    detection_ = m;
    Changed();
}

// While a body is attached the simulation changes its velocity, so velocity_ may be out of date
// and is only the answer when detached.
glm::vec3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (isKinematic_) return;
    velocity_ = v;
    if (body_) {
        body_->setLinearVelocity(ToBt(v));
        // A body put to sleep takes the new velocity but is not woken by it; AddForce calls WakeUp
        // first for that reason.
        if (!sleeping_) body_->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (isKinematic_) return;
    angularVelocity_ = w;
    if (body_) body_->setAngularVelocity(ToBt(w));
}

// Force and Acceleration add up until ApplyPending; the other two change the velocity at once.
// With mass 2 and f of 10, Force queues 10, Acceleration queues 20, Impulse adds 5 to the velocity
// and VelocityChange adds 10.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    if (isKinematic_) return;
    if (sleeping_) WakeUp();
    switch (mode) {
        case ForceMode::Force: pendingForce_ += f; break;
        case ForceMode::Acceleration: pendingForce_ += f * mass_; break;
        case ForceMode::Impulse: SetVelocity(velocity() + f / mass_); break;
        case ForceMode::VelocityChange: SetVelocity(velocity() + f); break;
    }
}

void Rigidbody::ApplyPending() {
    // Without a body the sum is kept, so forces added while detached wait for the next one.
    if (!body_ || pendingForce_ == glm::vec3(0.0f)) return;
    body_->applyCentralForce(ToBt(pendingForce_));
    // Cleared so that the same force is not applied again on the next call.
    pendingForce_ = glm::vec3(0.0f);
}

glm::vec3 Rigidbody::position() const {
    return body_ ? FromBt(body_->getWorldTransform().getOrigin()) : transform()->position();
}

glm::quat Rigidbody::rotation() const {
    return body_ ? FromBt(body_->getWorldTransform().getRotation()) : transform()->rotation();
}

// The world notices the Transform moved: a kinematic body travels there over
// the next step (pushing what it meets), a dynamic one is placed there.
void Rigidbody::MovePosition(const glm::vec3& p) { transform()->SetPosition(p); }
void Rigidbody::MoveRotation(const glm::quat& q) { transform()->SetRotation(q); }

void Rigidbody::Sleep() {
    // Set even without a body, so that AttachBody can put a later one to sleep.
    sleeping_ = true;
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
    if (!body_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, the
    // state WakeUp sets.
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    if (!body_) return;
    // From here Bullet no longer puts the body to sleep by itself. The activate call below resets
    // its idle timer and leaves this state in place.
    body_->forceActivationState(DISABLE_DEACTIVATION);
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ ? body_->getActivationState() == ISLAND_SLEEPING : sleeping_;
}

// Pass null to detach, while the old body still exists, since its motion is read here. Only that
// call saves motion; attaching loads whatever the fields hold.
void Rigidbody::AttachBody(btRigidBody* b) {
    if (body_ && !b) {
        // Keep the motion for when the body comes back.
        velocity_ = FromBt(body_->getLinearVelocity());
        angularVelocity_ = FromBt(body_->getAngularVelocity());
        sleeping_ = body_->getActivationState() == ISLAND_SLEEPING;
    }
    body_ = b;
    // A kinematic body moves by its Transform, so it gets neither the stored velocity nor the
    // sleep state.
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(velocity_));
    body_->setAngularVelocity(ToBt(angularVelocity_));
    if (sleeping_) body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::Reflect(Reflector& r) {
    r.Field("mass", mass_);
    r.Field("drag", drag_);
    r.Field("angularDrag", angularDrag_);
    r.Field("useGravity", useGravity_);
    r.Field("isKinematic", isKinematic_);
    r.Field("constraints", constraints_);
    r.Field("collisionDetectionMode", detection_);
    r.Field("interpolation", interpolation);
    // Live motion shows in dumps; content may set a starting velocity.
    if (body_) {
        // Refreshed first so the reflector sees live values, and so the write-back below does not
        // replace the current motion with old numbers.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    r.Field("velocity", velocity_);
    r.Field("angularVelocity", angularVelocity_);
    if (body_ && !isKinematic_) {
        body_->setLinearVelocity(ToBt(velocity_));
        body_->setAngularVelocity(ToBt(angularVelocity_));
    }
    r.Method("WakeUp", &Rigidbody::WakeUp);
    r.Method("Sleep", &Rigidbody::Sleep);
}

// Switching on or off only marks the object; the world adds or removes bodies when it handles its
// pending rebuilds.
void Rigidbody::OnEnable() { Engine::Current().GetSystem<PhysicsWorld>().MarkDirty(*gameObject()); }
void Rigidbody::OnDisable() { Engine::Current().GetSystem<PhysicsWorld>().MarkDirty(*gameObject()); }

}  // namespace rw
