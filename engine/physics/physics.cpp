/*
 * Answers ray and sphere queries against the current engine's Bullet world and keeps the table of
 * layers that ignore each other. A query first syncs the bodies to their Transforms, then gives
 * Bullet a callback that rejects bodies by layer and trigger flag and turns hits back into
 * colliders through the PhysicsBody in each object's user pointer. The layer table is process-wide
 * and separate from the masks passed to queries, which do not consult it.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace rw {

namespace {
// Row i holds a bit per layer that layer i ignores; kept symmetric.
std::array<uint32_t, 32> g_ignore{};

PhysicsWorld& World() { return Engine::Current().GetSystem<PhysicsWorld>(); }

// The global flag counts only for UseGlobal; Collide and Ignore override it.
bool HitsTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

// Whether a query on these layers, with or without triggers, looks at a body.
bool Accepts(const btCollisionObject* o, int layerMask, bool triggers) {
    const auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
    if (!b || b->colliders.empty()) return false;
    if (b->trigger && !triggers) return false;
    // The mask has one bit per layer: kDefaultRaycastLayers clears bit 2, so a body on layer 2
    // gives 0 here and is skipped.
    return (layerMask & (1 << b->layer)) != 0;
}

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int mask, bool trig)
        : ClosestRayResultCallback(from, to), layerMask(mask), triggers(trig) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Bullet reports a hit only if it is no farther than the closest so far, so the index kept
        // last belongs to the final hit. It is the child within a compound shape, or -1 when
        // Bullet gives no shape info.
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    int layerMask;
    bool triggers;
    int childIndex = -1;
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    using Hits = std::vector<std::pair<uint64_t, Collider*>>;
    OverlapCallback(int mask, bool trig, Hits& into) : layerMask(mask), triggers(trig), hits(into) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points still separated by a small gap; only touching (0) or
        // penetrating (negative) ones count as overlap.
        if (pt.getDistance() > 0) return 0;
        // Object 0 or 1 is the query sphere, which has no body record.
        const bool first = w0->getCollisionObject()->getUserPointer() != nullptr;
        const btCollisionObject* o = first ? w0->getCollisionObject() : w1->getCollisionObject();
        const auto* b = static_cast<const PhysicsBody*>(o->getUserPointer());
        if (!b) return 0;
        const int child = first ? index0 : index1;
        // A lone collider may have no compound child index, so 0 stands in for it. One collider
        // can be pushed several times, once per contact point; the caller removes the repeats.
        hits.push_back({b->serial, b->ColliderAt(b->colliders.size() == 1 ? 0 : child)});
        return 0;
    }
    int layerMask;
    bool triggers;
    Hits& hits;
};

// Queries run on the main thread one at a time, so one buffer serves them all;
// made with the program with room for a crowded sphere, kept between frames.
OverlapCallback::Hits g_overlapHits = [] {
    OverlapCallback::Hits h;
    h.reserve(256);
    return h;
}();
}  // namespace

bool Physics::queriesHitTriggers = true;

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const float len = glm::length(direction);
    // A zero direction cannot be normalised. The negated test also turns away a NaN distance,
    // which a plain <= 0 would let through.
    if (len <= 0.0f || !(maxDistance > 0.0f)) return false;
    // Bullet needs a finite segment.
    const float reach = std::min(maxDistance, 1.0e6f);
    const glm::vec3 dir = direction / len;
    PhysicsWorld& w = World();
    // Objects may have moved since the last step, so without this the ray would test old
    // positions.
    w.SyncTransforms();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, layerMask, HitsTriggers(triggers));
    w.world().rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
        // The fraction runs along the segment, whose length is reach whatever the length of
        // direction: with reach 10, a fraction of 0.25 is a distance of 2.5.
        hit->distance = cb.m_closestHitFraction * reach;
        hit->collider = w.ColliderOf(cb.m_collisionObject, cb.childIndex);
    }
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphereNonAlloc(center, radius, out, layerMask, triggers);
    return out;
}

void Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                    int layerMask, QueryTriggerInteraction triggers) {
    out.clear();
    OverlapCallback::Hits& hits = g_overlapHits;
    hits.clear();
    PhysicsWorld& w = World();
    w.SyncTransforms();
    // A zero or negative radius becomes 0.0001, so the query acts as a point test with a valid
    // shape.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world and its user pointer stays null, which is how the
    // callback tells it from a body.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback cb(layerMask, HitsTriggers(triggers), hits);
    w.world().contactTest(&probe, cb);
    // Sorting by body serial makes the order of bodies independent of the order in which Bullet
    // visits them.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Comparing with the last entry catches runs of repeats cheaply; the full search catches a
    // compound's colliders that alternate, so hits A, B, A give A, B.
    for (const auto& [serial, c] : hits)
        if (c && (out.empty() || out.back() != c) &&
            std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
}

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }

// Writes both rows to keep the table symmetric: layers 3 and 5 set bit 5 in row 3 and bit 3 in row
// 5. Layers outside 0 to 31 are ignored, as they would index past the table.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        g_ignore[a] |= bitB;
        g_ignore[b] |= bitA;
    } else {
        g_ignore[a] &= ~bitB;
        g_ignore[b] &= ~bitA;
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    // One row is enough, since both are always written together.
    return (g_ignore[a] >> b) & 1u;
}

void Physics::ResetLayerCollisions() { g_ignore.fill(0); }

void Physics::SyncTransforms() { World().SyncTransforms(); }
void Physics::PrebuildBodies(GameObject& root) { World().Prebuild(root); }

}  // namespace rw
