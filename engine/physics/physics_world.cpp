#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/bullet_heap.h"
#include "engine/physics/collider.h"
#include "engine/physics/mover_broadphase.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody.h"

namespace rw {

namespace {

constexpr float kFriction = 0.6f;

// Every Bullet block goes through the engine's free lists, from before main.
[[maybe_unused]] const bool g_bulletHeap = (bullet_heap::Install(), true);

PhysicsBody* BodyOf(const btCollisionObject* o) {
    return static_cast<PhysicsBody*>(o->getUserPointer());
}

// Broadphase: only pairs that can ever matter reach the narrowphase.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const auto* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && world.ShouldPair(*a, *b);
    }
    const PhysicsWorld& world;
};

// Bullet skips kinematic-kinematic pairs; a trigger on the track must still
// see a kinematic Rigidbody pass through it. Pairs are dispatched in the order
// of their proxies' ids, as Bullet's deterministic mode does, but sorted in a
// buffer kept from step to step instead of one allocated each step.
class PairDispatcher final : public btCollisionDispatcher {
public:
    PairDispatcher(btCollisionConfiguration* c, const PhysicsWorld& w)
        : btCollisionDispatcher(c), world_(w) {
        order_.reserve(kPairsReserved);
    }
    void dispatchAllCollisionPairs(btOverlappingPairCache* cache, const btDispatcherInfo& info,
                                   btDispatcher*) override {
        btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
        order_.clear();
        for (int i = 0; i < pairs.size(); ++i)
            order_.push_back({pairs[i].m_pProxy0->m_uniqueId, pairs[i].m_pProxy1->m_uniqueId, i});
        std::sort(order_.begin(), order_.end());
        for (const PairOrder& o : order_) getNearCallback()(pairs[o.index], *this, info);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive()) return false;
        const auto* pa = BodyOf(a);
        const auto* pb = BodyOf(b);
        return pa && pb && world_.ShouldPair(*pa, *pb);
    }

private:
    struct PairOrder {
        int id0, id1, index;
        auto operator<=>(const PairOrder&) const = default;
    };
    // More overlapping pairs than a full track makes, so the buffer never grows mid-run.
    static constexpr size_t kPairsReserved = 1024;
    const PhysicsWorld& world_;
    std::vector<PairOrder> order_;
};

bool HasRigidbody(const void* clientObject) {
    const auto* b = BodyOf(static_cast<const btCollisionObject*>(clientObject));
    return b && b->hasRigidbody();
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    if (PhysicsWorld::treeBroadphase) return std::make_unique<btDbvtBroadphase>();
    return std::make_unique<MoverBroadphase>(HasRigidbody);
}

// The classic per-step drag (v *= 1 - drag * dt) as Bullet's damping factor.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f) return 0.0f;
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

const Collider* Raw(const Collider* c) { return c; }
const Collider* Raw(const Handle<Collider>& c) { return c.get(); }

template <class Colliders>
uint64_t ShapeStamp(const Colliders& colliders) {
    uint64_t s = 0;
    for (const auto& c : colliders) s = s * 1000003u + Raw(c)->shapeVersion();
    return s;
}

// Whether a body still fits its colliders as they are now.
bool UpToDate(const PhysicsBody& b, const glm::vec3& scale) {
    for (const auto& c : b.colliders)
        if (!c) return false;
    return b.scale == scale && b.shapeStamp == ShapeStamp(b.colliders);
}

bool SameColliders(const PhysicsBody& b, std::span<Collider* const> cs) {
    if (b.colliders.size() != cs.size()) return false;
    for (size_t i = 0; i < cs.size(); ++i)
        if (b.colliders[i].get() != cs[i]) return false;
    return true;
}

}  // namespace

bool PhysicsWorld::treeBroadphase = false;

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PairDispatcher>(config_.get(), *this)),
      broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->getDispatchInfo().m_deterministicOverlappingPairs = true;
    world_->setGravity(ToBt(gravity_));
    // Room for what a busy frame marks and retires, so these never grow mid-run.
    dirty_.reserve(kDirtyReserved);
    scratchWork_.reserve(kDirtyReserved);
    scratchTransforms_.reserve(kPlacedReserved);
    spare_.reserve(kSpareReserved);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& b : bodies_) Detach(*b, Contacts::End);
}

bool PhysicsWorld::BySerial(const PhysicsBody* a, const PhysicsBody* b) { return a->serial < b->serial; }

void PhysicsWorld::RemoveFromWorld(PhysicsBody& b, Contacts contacts) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    if (contacts == Contacts::End) contacts_.Forget(b.serial);
    b.inWorld = false;
    placed_.erase(std::lower_bound(placed_.begin(), placed_.end(), &b, BySerial));
}

void PhysicsWorld::EnterWorld(PhysicsBody& b) {
    // Serials follow the order bodies enter the world, whether or not they
    // were built ahead or kept from before.
    if (b.serial == 0) b.serial = nextSerial_++;
    GameObject* go = b.owner.get();
    PlaceBody(b, go ? go->transform() : nullptr, true, Boxes::Update);
    world_->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (Rigidbody* r = b.rigidbody.get(); r && !b.trigger) {
        if (b.dynamic && !r->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
        r->AttachBody(b.body.get());
    }
    b.inWorld = true;
    placed_.insert(std::upper_bound(placed_.begin(), placed_.end(), &b, BySerial), &b);
}

std::span<const PhysicsWorld::Owned> PhysicsWorld::BodiesOf(const GameObject& go) const {
    const auto [first, last] = std::equal_range(owners_.begin(), owners_.end(), Owned{&go, nullptr}, ByOwner);
    return {first, last};
}

bool PhysicsWorld::ByOwner(const Owned& a, const Owned& b) { return a.owner < b.owner; }

// The predicate is a template parameter: the callers' lambdas capture more
// than a std::function holds without a heap block.
template <class Dead>
void PhysicsWorld::EraseBodies(const Dead& dead) {
    std::erase_if(owners_, [&](const Owned& o) { return dead(*o.body); });
    // Their records are kept blank for the next bodies built.
    for (auto& b : bodies_)
        if (dead(*b)) {
            b->Clear();
            spare_.push_back(std::move(b));
        }
    std::erase(bodies_, nullptr);
}

void PhysicsWorld::Detach(PhysicsBody& b, Contacts contacts) {
    RemoveFromWorld(b, contacts);
    if (Rigidbody* r = b.rigidbody.get(); r && r->body() == b.body.get()) r->AttachBody(nullptr);
}

bool PhysicsWorld::ShouldPair(const PhysicsBody& a, const PhysicsBody& b) const {
    if (a.colliders.empty() || b.colliders.empty()) return false;
    if (a.owner == b.owner) return false;
    if (Physics::GetIgnoreLayerCollision(a.layer, b.layer)) return false;
    if (a.dynamic || b.dynamic) return true;
    return (a.trigger || b.trigger) && (a.hasRigidbody() || b.hasRigidbody());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (auto& b : bodies_)
        if (Rigidbody* rb = b->rigidbody.get(); rb && b->dynamic && rb->useGravity())
            b->body->setGravity(ToBt(g));
}

void PhysicsWorld::MarkDirty(GameObject& go) {
    if (go.isTemplate()) return;
    for (const HandleBase& h : dirty_)
        if (h.object() == &go) return;
    HandleBase h;
    h.Set(&go);
    dirty_.push_back(h);
}

void PhysicsWorld::OnObjectChanged(GameObject& go) {
    if (go.GetComponent<Collider>() || go.GetComponent<Rigidbody>()) MarkDirty(go);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* obj, int childIndex) const {
    const PhysicsBody* b = BodyOf(obj);
    return b ? b->ColliderAt(childIndex) : nullptr;
}

void PhysicsWorld::FlushDirty() {
    bool sweep = false;
    // Rebuilding can mark more objects; take the list as it stands.
    std::vector<HandleBase>& work = scratchWork_;
    work.clear();
    work.swap(dirty_);
    for (const HandleBase& h : work) {
        if (auto* go = static_cast<GameObject*>(h.object())) Rebuild(*go);
        else sweep = true;
    }
    if (!sweep) return;
    // Bodies whose object or colliders are gone.
    auto dead = [](const PhysicsBody& b) {
        bool gone = !b.owner;
        for (const auto& c : b.colliders) gone = gone || !c;
        return gone;
    };
    for (auto& b : bodies_)
        if (dead(*b)) Detach(*b, Contacts::End);
    EraseBodies(dead);
}

void PhysicsWorld::CollectWanted(GameObject& go, bool switchedOn) {
    // A Rigidbody's solid body first (its colliders first in the flat list),
    // then one body per other collider.
    std::vector<Collider*>& flat = scratchColliders_;
    std::vector<BodySpec>& want = scratchSpecs_;
    flat.clear();
    want.clear();
    auto counts = [switchedOn](const Component& c) { return switchedOn ? c.isActiveAndEnabled() : c.enabled(); };
    Rigidbody* rb = go.GetComponent<Rigidbody>();
    if (rb && !counts(*rb)) rb = nullptr;
    auto live = [&counts](const std::unique_ptr<Component>& c) {
        auto* col = dynamic_cast<Collider*>(c.get());
        return col && counts(*col) ? col : nullptr;
    };
    if (rb) {
        for (const auto& c : go.components())
            if (Collider* col = live(c); col && !col->isTrigger) flat.push_back(col);
        want.push_back({0, flat.size(), rb, false});
    }
    for (const auto& c : go.components()) {
        Collider* col = live(c);
        if (!col || (rb && !col->isTrigger)) continue;
        want.push_back({flat.size(), 1, rb, col->isTrigger});
        flat.push_back(col);
    }
}

PhysicsBody* PhysicsWorld::FindBody(const GameObject& go, std::span<Collider* const> cols, const BodySpec& s,
                                    const glm::vec3& scale) const {
    for (const Owned& o : BodiesOf(go)) {
        const PhysicsBody* b = o.body;
        if (b->owner.get() != &go || !SameColliders(*b, cols)) continue;
        if (b->rigidbody.get() != s.rb || b->solid != (s.rb != nullptr) || b->trigger != s.trigger) continue;
        if (b->scale != scale || b->shapeStamp != ShapeStamp(cols)) continue;
        return o.body;
    }
    return nullptr;
}

void PhysicsWorld::Prebuild(GameObject& root) {
    PrebuildTree(root);
    KeepSpares();
}

void PhysicsWorld::PrebuildTree(GameObject& root) {
    if (!root.activeInHierarchy() && !root.isTemplate()) BuildAhead(root);
    for (Transform* child : root.transform()->children()) PrebuildTree(*child->gameObject());
}

void PhysicsWorld::KeepSpares() {
    while (spare_.size() < kSpareKept) {
        auto b = std::make_unique<PhysicsBody>();
        b->colliders.reserve(kSpareChildren);
        b->shapes.reserve(kSpareChildren + 1);
        spare_.push_back(std::move(b));
    }
    bullet_heap::KeepFree(kBulletBlocksKept);
}

void PhysicsWorld::BuildAhead(GameObject& go) {
    CollectWanted(go, false);
    if (scratchSpecs_.empty()) return;
    const glm::vec3 scale = go.transform()->lossyScale();
    for (const BodySpec& s : scratchSpecs_) {
        const std::span<Collider* const> cols(scratchColliders_.data() + s.first, s.count);
        if (!FindBody(go, cols, s, scale)) AddBody(go, cols, s.rb, s.trigger);
    }
}

void PhysicsWorld::Rebuild(GameObject& go) {
    CollectWanted(go, true);
    const std::vector<BodySpec>& want = scratchSpecs_;
    const glm::vec3 scale = go.transform()->lossyScale();
    std::vector<PhysicsBody*>& keep = scratchKeep_;
    keep.clear();
    for (const BodySpec& s : want) {
        const std::span<Collider* const> cols(scratchColliders_.data() + s.first, s.count);
        PhysicsBody* match = FindBody(go, cols, s, scale);
        // Only the Rigidbody's settings changed: the same body (and serial)
        // takes them, so touching pairs carry on without a new begin.
        if (match && s.rb && match->settingsStamp != s.rb->settingsStamp()) {
            Detach(*match, Contacts::CarryOn);
            ApplySettings(*match);
        }
        if (!match) match = &AddBody(go, cols, s.rb, s.trigger);
        keep.push_back(match);
    }
    // Bodies no longer wanted leave the world. While the object has nothing
    // wanted at all (switched off) they are kept for when it comes back as
    // they were; a body dropped while its object stays on (a collider switched
    // off) comes back as a new body, with a new serial, when it can be reused,
    // and is thrown away when its shape is out of date.
    const bool parking = want.empty();
    auto kept = [&keep](const PhysicsBody* b) { return std::find(keep.begin(), keep.end(), b) != keep.end(); };
    bool stale = false;
    for (const Owned& o : BodiesOf(go)) {
        PhysicsBody& b = *o.body;
        if (b.owner.get() != &go || kept(&b)) continue;
        Detach(b, Contacts::End);
        if (parking) continue;
        b.serial = 0;
        stale = stale || !UpToDate(b, scale);
    }
    if (stale)
        EraseBodies([&](const PhysicsBody& b) { return b.owner.get() == &go && !kept(&b) && !UpToDate(b, scale); });
    for (PhysicsBody* b : keep) {
        const int layer = go.layer();
        // Pairs are cached per body: a new layer needs a fresh entry.
        if (b->layer != layer) RemoveFromWorld(*b, Contacts::End);
        b->layer = layer;
        if (!b->inWorld) EnterWorld(*b);
    }
}

PhysicsBody& PhysicsWorld::AddBody(GameObject& go, std::span<Collider* const> colliders,
                                   Rigidbody* rb, bool trigger) {
    std::unique_ptr<PhysicsBody> pb;
    if (spare_.empty()) {
        pb = std::make_unique<PhysicsBody>();
    } else {
        pb = std::move(spare_.back());
        spare_.pop_back();
    }
    PhysicsBody& b = *pb;
    b.owner = &go;
    for (Collider* c : colliders) b.colliders.emplace_back(c);
    b.rigidbody = rb;
    b.solid = rb != nullptr;
    b.trigger = trigger;
    b.dynamic = rb && !trigger && !rb->isKinematic();
    b.layer = go.layer();
    b.scale = go.transform()->lossyScale();
    b.shapeStamp = ShapeStamp(colliders);
    b.settingsStamp = rb ? rb->settingsStamp() : 0;

    btCollisionShape* root = nullptr;
    const bool single = colliders.size() == 1 && colliders[0]->center == glm::vec3(0.0f);
    if (single) {
        b.shapes.push_back(colliders[0]->MakeShape(b.scale));
        root = b.shapes.back().get();
    } else if (colliders.empty()) {
        // A Rigidbody without colliders still falls; it touches nothing.
        b.shapes.push_back(std::make_unique<btSphereShape>(0.05f));
        root = b.shapes.back().get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders.size()));
        for (Collider* c : colliders) {
            b.shapes.push_back(c->MakeShape(b.scale));
            btTransform local = btTransform::getIdentity();
            local.setOrigin(ToBt(c->center * b.scale));
            compound->addChildShape(local, b.shapes.back().get());
        }
        root = compound.get();
        b.shapes.push_back(std::move(compound));
    }

    b.motion = std::make_unique<btDefaultMotionState>(
        ToBt(go.transform()->position(), go.transform()->rotation()));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, b.motion.get(), root, btVector3(0, 0, 0));
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    ApplySettings(b);
    bodies_.push_back(std::move(pb));
    owners_.insert(std::upper_bound(owners_.begin(), owners_.end(), Owned{&go, &b}, ByOwner), Owned{&go, &b});
    return b;
}

// Mass, kinematic flag, drag, constraints, gravity and sweeping from the
// Rigidbody (or a static, kinematic body without one). The body must be out of
// the world.
void PhysicsWorld::ApplySettings(PhysicsBody& b) {
    Rigidbody* rb = b.rigidbody.get();
    b.dynamic = rb && !b.trigger && !rb->isKinematic();
    b.settingsStamp = rb ? rb->settingsStamp() : 0;
    btRigidBody& body = *b.body;
    btCollisionShape* root = body.getCollisionShape();
    const float mass = b.dynamic ? std::max(rb->mass(), 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (b.dynamic) root->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A placed trigger pushes nothing, so its velocity never matters: as a
    // static object Bullet does not work it out at every step, as it does
    // for the kinematic bodies a Rigidbody can stand on.
    if (!b.dynamic) flags |= b.trigger && !rb ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setCcdMotionThreshold(0);
    if (!b.dynamic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    const float step = static_cast<float>(Time::fixedDeltaTime());
    body.setDamping(DampingFor(rb->drag(), step), DampingFor(rb->angularDrag(), step));
    const int c = rb->constraints();
    body.setLinearFactor(btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1,
                                   c & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1,
                                    c & kFreezeRotationZ ? 0 : 1));
    if (!rb->useGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb->collisionDetectionMode() == CollisionDetectionMode::Continuous) {
        btVector3 lo, hi;
        root->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    }
}

void PhysicsWorld::PlaceBody(PhysicsBody& b, Transform* at, bool force, Boxes boxes) {
    if (!at) return;
    glm::vec3 p, scale;
    glm::quat q;
    at->GetWorldPose(p, q, scale);
    if (scale != b.scale) MarkDirty(*at->gameObject());
    if (!force && p == b.position && q == b.rotation) return;
    b.position = p;
    b.rotation = q;
    const btTransform pose = ToBt(p, q);
    b.motion->setWorldTransform(pose);
    b.body->setWorldTransform(pose);
    if (b.dynamic || force) b.body->setInterpolationWorldTransform(pose);
    if (b.inWorld && boxes == Boxes::Update) world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::WriteBack(PhysicsBody& b) {
    GameObject* go = b.owner.get();
    if (!go) return;
    const btTransform& pose = b.body->getWorldTransform();
    Transform* t = go->transform();
    t->SetPosition(FromBt(pose.getOrigin()));
    t->SetRotation(FromBt(pose.getRotation()));
    // Read back the way PlaceBody reads, so an untouched body is not "moved".
    glm::vec3 scale;
    t->GetWorldPose(b.position, b.rotation, scale);
}

void PhysicsWorld::SyncTransforms() { Sync(Boxes::Update); }

void PhysicsWorld::Sync(Boxes boxes) {
    FlushDirty();
    // No transform has changed since every body was last placed (a second
    // query in a frame, say): placing them again would find none moved.
    if (Transform::changeCount() == placedAtChange_) return;
    // Each body's transform is looked up first, in a loop short enough that
    // the lookups of many bodies (each a chain of loads far apart in memory)
    // are under way at once; placing them then finds their transforms at hand.
    std::vector<Transform*>& at = scratchTransforms_;
    at.clear();
    for (const PhysicsBody* b : placed_) {
        const GameObject* go = b->owner.get();
        Transform* t = go ? go->transform() : nullptr;
        if (t) __builtin_prefetch(t);
        at.push_back(t);
    }
    for (size_t i = 0; i < at.size(); ++i) PlaceBody(*placed_[i], at[i], false, boxes);
    if (!dirty_.empty()) FlushDirty();
    placedAtChange_ = Transform::changeCount();
}

void PhysicsWorld::FixedStep(float dt) {
    // The step itself computes every body's box before it looks for pairs.
    Sync(Boxes::LeaveToStep);
    for (PhysicsBody* b : placed_)
        if (b->dynamic)
            if (Rigidbody* rb = b->rigidbody.get()) rb->ApplyPending();
    world_->stepSimulation(dt, 0, dt);
    for (PhysicsBody* b : placed_) {
        if (!b->dynamic) continue;
        WriteBack(*b);
        // A body woken by a contact must not doze off on a moving track.
        const int state = b->body->getActivationState();
        if (state == ACTIVE_TAG || state == WANTS_DEACTIVATION)
            b->body->forceActivationState(DISABLE_DEACTIVATION);
    }
    Deliver(contacts_.Update(*dispatcher_));
}

void PhysicsWorld::Deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        const ContactPair& pair = *e.pair;
        if (pair.trigger) {
            Collider* a = pair.a.get();
            Collider* b = pair.b.get();
            if (!a || !b) continue;
            if (e.begin) a->gameObject()->SendTriggerEnter(*b);
            else a->gameObject()->SendTriggerExit(*b);
            // The first callback may have destroyed either side.
            a = pair.a.get();
            b = pair.b.get();
            if (!a || !b) continue;
            if (e.begin) b->gameObject()->SendTriggerEnter(*a);
            else b->gameObject()->SendTriggerExit(*a);
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? pair.a : pair.b).get();
            Collider* other = (side == 0 ? pair.b : pair.a).get();
            if (!self || !other) break;
            Collision& c = collision_;
            c.gameObject = other->gameObject();
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            c.thisCollider = self;
            c.contacts.clear();
            if (e.begin) {
                const auto& pts = contacts_.points();
                for (uint32_t i = 0; i < pair.pointCount; ++i) {
                    ContactPoint p = pts[pair.firstPoint + i];
                    if (side == 1) p.normal = -p.normal;
                    c.contacts.push_back(p);
                }
            }
            const Rigidbody* mine = self->attachedRigidbody();
            c.relativeVelocity = (mine ? mine->velocity() : glm::vec3(0.0f)) -
                                 (c.rigidbody ? c.rigidbody->velocity() : glm::vec3(0.0f));
            if (e.begin) self->gameObject()->SendCollisionEnter(c);
            else self->gameObject()->SendCollisionExit(c);
        }
    }
}

}  // namespace rw
