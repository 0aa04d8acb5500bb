/*
 * Turns Bullet's contact manifolds into begin and end events for pairs of colliders. Each Update
 * moves the last step's pairs aside, collects the current ones with their points, sorts them by
 * key and compares the two lists. The events point into those lists, so they are valid only until
 * the next Update. Bodies passed to Forget drop out of the old list first and so cause no end
 * event.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"

namespace rw {

namespace {
// With a single collider the index Bullet reports is ignored, as there is only child 0 to choose.
int ChildIndex(const PhysicsBody& b, int index) { return b.colliders.size() == 1 ? 0 : index; }
}  // namespace

ContactTracker::ContactTracker() {
    forgotten_.reserve(kPairsReserved);
    for (auto* pairs : {&current_, &previous_}) pairs->reserve(kPairsReserved);
    for (auto* points : {&points_, &previousPoints_}) points->reserve(kPointsReserved);
    // In the worst case all the old pairs end and as many new ones begin in the same step.
    events_.reserve(2 * kPairsReserved);
}

const std::vector<ContactEvent>& ContactTracker::Update(btDispatcher& dispatcher) {
    // Swapping and then clearing keeps the capacity of both lists, so a steady number of contacts
    // allocates nothing.
    std::swap(previous_, current_);
    std::swap(previousPoints_, points_);
    current_.clear();
    points_.clear();
    events_.clear();
    // Must follow the swap, which has just put the last step's pairs into previous_, and precede
    // the comparison that would report them as ended.
    DropForgotten();

    const int n = dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        const btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(m);
        const auto* b0 = static_cast<const PhysicsBody*>(mf->getBody0()->getUserPointer());
        const auto* b1 = static_cast<const PhysicsBody*>(mf->getBody1()->getUserPointer());
        if (!b0 || !b1) continue;
        // Ordering by serial gives a pair the same key whichever way round Bullet lists the
        // bodies: serials 7 and 3 are always keyed as 3, 7. Otherwise a flipped manifold would
        // look like an end and a begin.
        const bool swapped = b0->serial > b1->serial;
        const PhysicsBody& pa = swapped ? *b1 : *b0;
        const PhysicsBody& pb = swapped ? *b0 : *b1;
        auto keyOf = [&](const btManifoldPoint& pt) {
            const int c0 = ChildIndex(*b0, pt.m_index0), c1 = ChildIndex(*b1, pt.m_index1);
            return swapped ? ContactKey{b1->serial, b0->serial, c1, c0}
                           : ContactKey{b0->serial, b1->serial, c0, c1};
        };
        // Bullet's normal points from body 1 towards body 0.
        const float towardsA = swapped ? -1.0f : 1.0f;
        const size_t pairsBefore = current_.size();
        for (int i = 0; i < mf->getNumContacts(); ++i) {
            const btManifoldPoint& pt = mf->getContactPoint(i);
            // A manifold can hold points whose surfaces are still apart. If none is closer than
            // the offset, the manifold adds no pair, and a pair from the last step can end
            // although the manifold still exists.
            if (pt.getDistance() >= kContactOffset) continue;
            const ContactKey key = keyOf(pt);
            // Searches only this manifold's pairs; repeats across manifolds are removed after the
            // sort.
            const bool known = std::any_of(current_.begin() + static_cast<long>(pairsBefore),
                                           current_.end(),
                                           [&](const ContactPair& p) { return p.key == key; });
            if (known) continue;
            ContactPair pair;
            pair.key = key;
            pair.a = pa.ColliderAt(key.childA);
            pair.b = pb.ColliderAt(key.childB);
            pair.trigger = pa.trigger || pb.trigger;
            current_.push_back(pair);
        }
        // Each pair of this manifold owns one consecutive range of points.
        for (size_t p = pairsBefore; p < current_.size(); ++p) {
            ContactPair& pair = current_[p];
            pair.firstPoint = static_cast<uint32_t>(points_.size());
            // Points of different children can alternate in a manifold, so each pair makes its own
            // pass. Points of children 0, 1, 0 become a range of two for the first pair, then a
            // range of one for the second.
            for (int i = 0; i < mf->getNumContacts(); ++i) {
                const btManifoldPoint& pt = mf->getContactPoint(i);
                if (pt.getDistance() >= kContactOffset || !(keyOf(pt) == pair.key)) continue;
                ContactPoint cp;
                cp.normal = FromBt(pt.m_normalWorldOnB) * towardsA;
                // Halfway between the contact positions on the two surfaces, so the point is the
                // same for both sides.
                cp.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
                cp.separation = pt.getDistance();
                points_.push_back(cp);
            }
            pair.pointCount = static_cast<uint32_t>(points_.size()) - pair.firstPoint;
        }
    }
    // The comparison below needs both lists in key order; previous_ was sorted in the last step
    // and removals keep its order. Points stay where they are, so each pair's range remains right.
    std::sort(current_.begin(), current_.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    // A pair split over several manifolds (compound children) shows up once.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
                   current_.end());

    // Ends first (in pair order), then begins: a body that swaps one floor for
    // another hears about the old one before the new.
    size_t i = 0, j = 0;
    std::vector<ContactEvent>& ev = events_;
    // Both lists are walked once. With 1-2 and 1-3 before and 1-3 and 1-4 now, this loop reports
    // the end of 1-2 and the next one the begin of 1-4.
    while (j < previous_.size()) {
        while (i < current_.size() && current_[i].key < previous_[j].key) ++i;
        if (i == current_.size() || !(current_[i].key == previous_[j].key))
            ev.push_back({false, &previous_[j]});
        ++j;
    }
    i = j = 0;
    while (i < current_.size()) {
        while (j < previous_.size() && previous_[j].key < current_[i].key) ++j;
        if (j == previous_.size() || !(previous_[j].key == current_[i].key))
            ev.push_back({true, &current_[i]});
        ++i;
    }
    return events_;
}

// Only queues the serial, so pairs that current events point to stay in place until the next
// Update. A body still touching under the same serial then begins anew.
void ContactTracker::Forget(uint64_t serial) { forgotten_.push_back(serial); }

void ContactTracker::DropForgotten() {
    if (forgotten_.empty()) return;
    // Either side of a pair may be the forgotten body.
    std::erase_if(previous_, [this](const ContactPair& p) {
        return std::find_if(forgotten_.begin(), forgotten_.end(), [&](uint64_t s) {
                   return p.key.serialA == s || p.key.serialB == s;
               }) != forgotten_.end();
    });
    forgotten_.clear();
}

}  // namespace rw
