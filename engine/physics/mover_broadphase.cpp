/*
 * Finds candidate collision pairs by brute force, testing each mover's box against every live box.
 * createProxy hands out slots from fixed blocks, and setAabb only stores a box, so pairs change
 * when calculateOverlappingPairs runs or a proxy is destroyed. That pass drops the pairs that have
 * come apart, then adds the near ones to a hashed pair cache that Bullet reads. Ray and box
 * queries walk the same slots and ignore the mover list.
 */
#include "engine/physics/mover_broadphase.h"

#include <algorithm>
#include <cstdio>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <LinearMath/btAabbUtil2.h>

namespace rw {

namespace {

// Widening one box by twice the margin equals widening both by it once: boxes 0.08 apart on one
// axis are near (limit 0.1), boxes 0.12 apart are not.
bool Near(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    const btVector3 m(MoverBroadphase::kMargin * 2, MoverBroadphase::kMargin * 2, MoverBroadphase::kMargin * 2);
    return TestAabbAgainstAabb2(a.m_aabbMin - m, a.m_aabbMax + m, b.m_aabbMin, b.m_aabbMax);
}

// Drops the pairs whose boxes have drifted apart.
struct DropApart final : btOverlapCallback {
    // Returning true tells the cache to remove the pair.
    bool processOverlap(btBroadphasePair& pair) override { return !Near(*pair.m_pProxy0, *pair.m_pProxy1); }
};

}  // namespace

// Goes in slot order, not creation order, and skips freed slots. The visitor must not create
// proxies: a new block can reallocate blocks_ during the walk.
template <class Visit>
void MoverBroadphase::ForEachLive(Visit visit) const {
    for (const auto& block : blocks_)
        for (size_t i = 0; i < kBlock; ++i)
            if (block[i].live) visit(block[i]);
}

MoverBroadphase::MoverBroadphase(MoverTest isMover)
    : pairs_(std::make_unique<btHashedOverlappingPairCache>()), isMover_(isMover) {}

// Defined here because the pair cache is an incomplete type in the header.
MoverBroadphase::~MoverBroadphase() = default;

btBroadphaseProxy* MoverBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                void* userPtr, int group, int mask, btDispatcher*) {
    if (free_.empty()) {
        blocks_.push_back(std::make_unique<Proxy[]>(kBlock));
        // Handed out from the start of the block.
        for (size_t i = kBlock; i-- > 0;) free_.push_back(&blocks_.back()[i]);
    }
    Proxy* p = free_.back();
    free_.pop_back();
    // Assigns only the Bullet part of the slot and overwrites its id, so the id and both flags
    // have to be set afterwards.
    static_cast<btBroadphaseProxy&>(*p) = btBroadphaseProxy(aabbMin, aabbMax, userPtr, group, mask);
    p->m_uniqueId = ++lastId_;
    p->live = true;
    // Asked once and kept until the proxy is destroyed, so userPtr must already lead to its body
    // record here.
    p->mover = isMover_(userPtr);
    if (p->mover) movers_.push_back(p);
    return p;
}

void MoverBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    // Pairs hold pointers to this slot, so they go before it can be reused.
    pairs_->removeOverlappingPairsContainingProxy(p, dispatcher);
    if (p->mover) movers_.erase(std::find(movers_.begin(), movers_.end(), p));
    p->live = false;
    p->mover = false;
    free_.push_back(p);
}

void MoverBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher*) {
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
}

void MoverBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void MoverBroadphase::rayTest(const btVector3& rayFrom, const btVector3&, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    // A swept shape (aabbMin/aabbMax around its origin) widens every box.
    const btVector3 m(kMargin, kMargin, kMargin);
    ForEachLive([&](Proxy& p) {
        // Shrinks the swept shape to a point by growing the box: a box from 2 to 3 with a sweep of
        // -0.5 to 0.5 is tested as 1.45 to 3.55.
        const btVector3 bounds[2] = {p.m_aabbMin - m - aabbMax, p.m_aabbMax + m - aabbMin};
        btScalar t = 0;
        if (btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, t, 0,
                       callback.m_lambda_max))
            callback.process(&p);
    });
}

void MoverBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
    const btVector3 m(kMargin, kMargin, kMargin);
    ForEachLive([&](Proxy& p) {
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, p.m_aabbMin - m, p.m_aabbMax + m)) callback.process(&p);
    });
}

void MoverBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Same margin as for adding, so a pair dropped here is not added again below.
    DropApart drop;
    pairs_->processAllOverlappingPairs(&drop, dispatcher);
    // The cache keeps existing pairs and asks the filter about new ones.
    for (Proxy* mover : movers_)
        ForEachLive([&](Proxy& other) {
            // Two movers are tested once, from the later-made one.
            if (&other == mover || (other.mover && other.m_uniqueId > mover->m_uniqueId)) return;
            // With movers 3 and 7, the pass for 3 skips 7 and the pass for 7 takes 3.
            if (Near(*mover, other)) pairs_->addOverlappingPair(mover, &other);
        });
}

btOverlappingPairCache* MoverBroadphase::getOverlappingPairCache() { return pairs_.get(); }
const btOverlappingPairCache* MoverBroadphase::getOverlappingPairCache() const { return pairs_.get(); }

void MoverBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // Starts inside out so that the first live box replaces both corners; with no live box it
    // stays that way.
    aabbMin.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    aabbMax.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    ForEachLive([&](const Proxy& p) {
        aabbMin.setMin(p.m_aabbMin);
        aabbMax.setMax(p.m_aabbMax);
    });
}

void MoverBroadphase::printStats() {
    // The first figure counts slots, not live proxies: 10 live in one block print as 256 proxies,
    // 246 free.
    std::printf("mover broadphase: %zu proxies, %zu free, %zu movers\n", blocks_.size() * kBlock,
                free_.size(), movers_.size());
}

}  // namespace rw
