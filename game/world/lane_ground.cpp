#include "game/world/lane_ground.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "game/world/barrier_information.h"

namespace rw {

namespace {

constexpr float kHeroDepth = 1.0f;    // the hero's box along the track: shorter gaps hold it
constexpr float kHeroHeight = 3.0f;   // the hero's box from its feet up
constexpr float kSurfaceStep = 0.25f; // how far a ground top may sit from the track's surface

using Span = std::pair<float, float>;

bool IsGroundUnder(const GameObject& go, const Bounds& b, float x) {
    static const int kTerrainLayer = Layers::NameToLayer("KVR-Terrain");
    return go.layer() == kTerrainLayer && b.min().x <= x && x <= b.max().x && std::abs(b.max().y) <= kSurfaceStep;
}

// A side wall between the outer lane at `x` and its inner neighbour.
bool IsWallBefore(const GameObject& go, const Bounds& b, int lane, float x) {
    if (std::abs(lane) != kOuterLane) return false;
    const auto* info = go.GetComponent<BarrierInformation>();
    if (!info || !(lane < 0 ? info->isWallLeft : info->isWallRight)) return false;
    const float inner = x - std::copysign(kLaneWidth, x);
    return b.max().x > std::min(x, inner) && b.min().x < std::max(x, inner) && b.min().y < kHeroHeight &&
           b.max().y > 0.0f;
}

// The depth spans where lane `lane` holds the hero, in the piece's space.
std::vector<Span> HeldSpans(const std::vector<Collider*>& colliders, const glm::vec3& origin, int lane) {
    const float x = static_cast<float>(lane) * kLaneWidth;
    std::vector<Span> spans;
    for (const Collider* c : colliders) {
        if (c->isTrigger || !c->enabled()) continue;
        Bounds b = c->bounds();
        b.center -= origin;
        const GameObject& go = *c->gameObject();
        if (IsGroundUnder(go, b, x) || IsWallBefore(go, b, lane, x)) spans.emplace_back(b.min().z, b.max().z);
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

}  // namespace

std::vector<LaneGap> FindLaneGaps(const GameObject& piece, float length) {
    std::vector<Collider*> colliders;
    piece.GetComponentsInChildren(colliders);
    const glm::vec3 origin = piece.transform()->position();
    const float front = -0.5f * length;
    const float back = 0.5f * length;
    std::vector<LaneGap> gaps;
    for (int lane = -kOuterLane; lane <= kOuterLane; ++lane) {
        // The piece's ends may each leave half the allowance: two pieces meet there.
        float held = front;
        float reached = front + 0.5f * kHeroDepth;
        for (const auto& [from, to] : HeldSpans(colliders, origin, lane)) {
            if (to <= held) continue;
            if (from > reached) gaps.push_back({lane, held, from});
            held = to;
            reached = held + kHeroDepth;
        }
        if (held < back - 0.5f * kHeroDepth) gaps.push_back({lane, held, back});
    }
    return gaps;
}

std::string DescribeLaneGap(const LaneGap& gap) {
    std::ostringstream s;
    s << "lane " << gap.lane << " (x = " << static_cast<float>(gap.lane) * kLaneWidth << ") has "
      << (std::abs(gap.lane) == kOuterLane ? "neither ground nor a side wall" : "no ground") << " from z = " << gap.from << " to "
      << gap.to;
    return s.str();
}

}  // namespace rw
