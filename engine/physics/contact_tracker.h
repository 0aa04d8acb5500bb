#pragma once
// Turns Bullet's contact manifolds into begin and end events. A pair touches
// while any of its points is within the contact offset; pairs are keyed by the
// bodies' creation serials and compound child indices, so the events come out
// in the same order on every run.
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collision.h"

class btDispatcher;

namespace rw {

struct PhysicsBody;

struct ContactKey {
    uint64_t serialA = 0, serialB = 0;  // serialA < serialB
    int childA = 0, childB = 0;
    auto operator<=>(const ContactKey&) const = default;
};

struct ContactPair {
    ContactKey key;
    Handle<Collider> a, b;
    bool trigger = false;
    // Contacts as seen by a (normals point towards a): a range of points().
    uint32_t firstPoint = 0, pointCount = 0;
};

struct ContactEvent {
    bool begin = true;
    const ContactPair* pair = nullptr;  // valid until the next Update
};

class ContactTracker {
public:
    ContactTracker();
    // Reads the manifolds after a step and lists what began and ended, begins
    // and ends each sorted by pair.
    const std::vector<ContactEvent>& Update(btDispatcher& dispatcher);
    // Forgets a body's pairs without events (it left the world); takes effect
    // at the next Update, so events already handed out stay valid.
    void Forget(uint64_t serial);
    // Room to forget this many bodies in one step without growing.
    void ReserveBodies(size_t count) { forgotten_.reserve(count); }
    const std::vector<ContactPoint>& points() const { return points_; }

    static constexpr float kContactOffset = 0.01f;

private:
    void DropForgotten();

    // More than a run's busiest step holds, so the buffers never grow mid-run.
    static constexpr size_t kPairsReserved = 128;
    static constexpr size_t kPointsReserved = 512;

    std::vector<uint64_t> forgotten_;
    std::vector<ContactPair> current_, previous_;
    std::vector<ContactPoint> points_, previousPoints_;
    std::vector<ContactEvent> events_;
};

}  // namespace rw
