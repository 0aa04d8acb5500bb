#pragma once
// A broadphase for a world in which few bodies move by physics and many are
// placed from their Transforms: pairs only ever form where one side has a
// Rigidbody (PhysicsWorld::ShouldPair), so placing a track collider only
// stores its box, and each step tests the few movers against every box. A
// tree broadphase instead re-inserts every moved box and walks the tree for
// each, which is most of a step on a moving track.
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

class btHashedOverlappingPairCache;

namespace rw {

class MoverBroadphase final : public btBroadphaseInterface {
public:
    // Whether a Bullet object can pair with any other (the movers).
    using MoverTest = bool (*)(const void* clientObject);
    explicit MoverBroadphase(MoverTest isMover);
    ~MoverBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override;
    const btOverlappingPairCache* getOverlappingPairCache() const override;
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

    // Boxes are widened by this much on each side when tested, as a tree
    // broadphase keeps its boxes a little fat: a pair forms a little before
    // the shapes touch.
    static constexpr float kMargin = 0.05f;

private:
    struct Proxy : btBroadphaseProxy {
        bool live = false;
        bool mover = false;
    };

    // Slots keep their address for the pairs that point at them and come in
    // blocks; freed slots are reused, so bodies leaving and rejoining the
    // world allocate nothing.
    static constexpr size_t kBlock = 256;
    std::vector<std::unique_ptr<Proxy[]>> blocks_;
    template <class Visit>
    void ForEachLive(Visit visit) const;
    std::vector<Proxy*> free_;
    std::vector<Proxy*> movers_;
    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    MoverTest isMover_;
    int lastId_ = 0;  // unique ids in creation order, as Bullet's own broadphases give them
};

}  // namespace rw
