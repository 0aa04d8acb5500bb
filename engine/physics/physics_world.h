#pragma once
// The Bullet world behind the colliders: builds a body per object (one compound
// for a Rigidbody's solid colliders, one each for the rest), places kinematic
// bodies from their Transforms before each step, writes dynamic poses back
// after it, and reports contact and trigger begin/end in a fixed order.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_tracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace rw {

class Collider;
class Rigidbody;
struct PhysicsBody;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // Worlds made while this is set use Bullet's tree broadphase, which
    // re-inserts every moved box each step, instead of the mover broadphase;
    // kept to measure the two side by side.
    static bool treeBroadphase;

    void FixedStep(float dt) override;
    void OnObjectChanged(GameObject& go) override;

    // An object's colliders or rigidbody changed: its bodies are rebuilt before
    // the next step or query.
    void MarkDirty(GameObject& go);
    // Builds, out of the world, the bodies of the switched-off objects of a
    // hierarchy (a pooled piece), so switching them on allocates nothing.
    void Prebuild(GameObject& root);
    // Applies pending rebuilds and places every body where its Transform is.
    void SyncTransforms();

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);

    btDiscreteDynamicsWorld& world() { return *world_; }
    // The collider a Bullet object (and compound child index) stands for.
    Collider* ColliderOf(const btCollisionObject* obj, int childIndex) const;
    // Bodies in creation order.
    size_t bodyCount() const { return bodies_.size(); }

    // Whether two bodies may touch at all (layers, triggers, who moves).
    bool ShouldPair(const PhysicsBody& a, const PhysicsBody& b) const;

private:
    struct BodySpec {
        size_t first, count;  // range of scratchColliders_
        Rigidbody* rb;
        bool trigger;
    };
    void FlushDirty();
    // Lists into the scratch vectors the bodies an object should have: of
    // its colliders that are switched on, or of all that are enabled.
    void CollectWanted(GameObject& go, bool switchedOn);
    PhysicsBody* FindBody(const GameObject& go, std::span<Collider* const> cols, const BodySpec& spec,
                          const glm::vec3& scale) const;
    void Rebuild(GameObject& go);
    // Builds a switched-off object's bodies, out of the world.
    void BuildAhead(GameObject& go);
    void PrebuildTree(GameObject& root);
    // Blank records and Bullet blocks in stock after a prebuild (loading), so
    // that the first bodies rebuilt during play (a collider resized or
    // switched) allocate nothing.
    void KeepSpares();
    // An object's bodies, found by the object.
    struct Owned {
        const GameObject* owner;
        PhysicsBody* body;
    };
    static bool ByOwner(const Owned& a, const Owned& b);
    std::span<const Owned> BodiesOf(const GameObject& go) const;
    // Forgets the bodies (already out of the world) for which `dead` holds.
    template <class Dead>
    void EraseBodies(const Dead& dead);
    static bool BySerial(const PhysicsBody* a, const PhysicsBody* b);
    void EnterWorld(PhysicsBody& b);
    PhysicsBody& AddBody(GameObject& go, std::span<Collider* const> colliders, Rigidbody* rb,
                         bool trigger);
    void ApplySettings(PhysicsBody& b);
    // Whether a body's touching pairs end when it leaves the world, or carry
    // on because it comes straight back as the same body.
    enum class Contacts { End, CarryOn };
    // Takes the body out of the Bullet world (nothing when it is not in it).
    void RemoveFromWorld(PhysicsBody& b, Contacts contacts);
    // Takes it out and lets its Rigidbody go of it.
    void Detach(PhysicsBody& b, Contacts contacts);
    // Whether placing a body also updates its box in the broadphase now
    // (for queries) or leaves that to the coming step, which does it anyway.
    enum class Boxes { Update, LeaveToStep };
    void Sync(Boxes boxes);
    // Places the body where `at` (its object's transform, null when the
    // object is gone) now is.
    void PlaceBody(PhysicsBody& b, Transform* at, bool force, Boxes boxes);
    void WriteBack(PhysicsBody& b);
    void Deliver(const std::vector<ContactEvent>& events);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    ContactTracker contacts_;
    Collision collision_;  // reused for every callback
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<std::unique_ptr<PhysicsBody>> spare_;  // blank records for reuse
    std::vector<Owned> owners_;         // sorted by object, each object's in creation order
    std::vector<PhysicsBody*> placed_;  // the bodies in the world, by serial
    // Transform::changeCount() when every body was last placed (none yet).
    uint64_t placedAtChange_ = std::numeric_limits<uint64_t>::max();
    // Objects waiting for a rebuild, in the order they changed.
    static constexpr size_t kDirtyReserved = 512;
    static constexpr size_t kSpareReserved = 128;
    static constexpr size_t kPlacedReserved = 512;  // more bodies than a full track holds
    static constexpr size_t kSpareKept = 8;
    static constexpr size_t kSpareChildren = 4;
    static constexpr int kBulletBlocksKept = 8;
    std::vector<HandleBase> dirty_;
    uint64_t nextSerial_ = 1;
    // Reused by rebuilds, so switching pooled objects on and off allocates
    // nothing once warm.
    std::vector<Collider*> scratchColliders_;
    std::vector<BodySpec> scratchSpecs_;
    std::vector<PhysicsBody*> scratchKeep_;
    std::vector<HandleBase> scratchWork_;
    std::vector<Transform*> scratchTransforms_;  // each placed body's, for Sync
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace rw
