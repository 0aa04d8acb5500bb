#include "game/bot/bot_sight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/state/modules.h"
#include "game/world/barrier_controller.h"
#include "game/world/barrier_information.h"
#include "game/world/item_information.h"
#include "game/world/terrain_controller.h"
#include "game/world/terrain_information.h"
#include "game/world/track_piece.h"

namespace rw {

namespace {
// Half the hero's depth: distances are measured from its front.
constexpr float kHeroHalfDepth = 0.5f;
// What lies this far behind the hero no longer matters.
constexpr float kBehindSight = 5.0f;
constexpr int kPowerUpWorth = 5;

int WorthOf(TypeItems kind) {
    switch (kind) {
        case TypeItems::coin: return 1;
        // Markers of gates and tunnels are no pick-ups.
        case TypeItems::nextGate:
        case TypeItems::startTunner:
        case TypeItems::endTunner: return 0;
        default: return kPowerUpWorth;
    }
}
}  // namespace

float BotSight::TrackShare(float closing, float trackSpeed) {
    if (closing <= 0.0f || trackSpeed <= 0.0f) return 1.0f;
    return trackSpeed / (trackSpeed + closing);
}

float BotSight::TrackTravel(float distance, float closing, float startsAt, float trackSpeed) {
    const float share = TrackShare(closing, trackSpeed);
    if (distance <= startsAt) return distance * share;
    return (distance - startsAt) + startsAt * share;
}

int BotSight::LaneOf(float x) const { return static_cast<int>(std::lround(x / laneWidth)); }

void BotSight::Look(const TerrainController& track, float trackSpeed, float sight, BotView& view) {
    view.Clear();
    // The shown objects are looked up first, in a loop short enough that
    // many of these lookups (each a chain of loads far apart in memory) are
    // under way at once; reading them afterwards finds them at hand.
    shown_.clear();
    for (const auto& h : track.listShowTerrain) {
        const GameObject* piece = h.get();
        if (!piece || !piece->activeInHierarchy()) continue;
        // Pieces wholly behind the hero or beyond sight are skipped (an
        // oncoming train stays on its piece until it has passed).
        const float half = 0.5f * PieceLength(*piece);
        if (PieceDepth(*piece) + half < -kBehindSight || PieceDepth(*piece) - half > sight) continue;
        const auto* info = piece->GetComponent<TerrainInformation>();
        if (!info) continue;
        for (const auto* list : {&info->listDisplays, &info->listInsteads})
            for (const auto& shown : *list)
                if (const GameObject* go = shown.get()) {
                    __builtin_prefetch(go);
                    shown_.push_back(go);
                }
    }
    for (const GameObject* go : shown_) {
        if (!go->activeInHierarchy()) continue;
        // Coins are the most of what is shown: items are asked first.
        if (const auto* item = go->GetComponent<ItemInformation>()) {
            if (item->startNow) LookAtPickup(*item, view);
        } else if (const auto* b = go->GetComponent<BarrierController>(); b && b->startNow) {
            LookAtBarrier(*b, trackSpeed, view);
        }
    }
}

void BotSight::LookAtBarrier(const BarrierController& barrier, float trackSpeed, BotView& view) {
    // A barrier's colliders (its face, a ramp) are on it or on its direct
    // children; the rest of its tree is its model.
    Bounds all;
    bool any = false;
    bool walkable = false;
    const auto addPart = [&](const GameObject& go) {
        const auto* part = go.GetComponent<BarrierInformation>();
        if (!part || part->isWallLeft || part->isWallRight) return;  // walls are the track's edges
        const auto* collider = go.GetComponent<Collider>();
        if (!go.activeInHierarchy() || !collider || !collider->enabled()) return;
        const Bounds b = collider->bounds();
        if (!any) all = b;
        all.Encapsulate(b.min());
        all.Encapsulate(b.max());
        any = true;
        walkable = walkable || part->typeBarrier == TypeBarrier::neverFall;
    };
    addPart(*barrier.gameObject());
    for (const Transform* child : barrier.transform()->children()) addPart(*child->gameObject());
    if (!any) return;
    const int lane = LaneOf(all.center.x);
    if (lane < BotPlan::kMinLane || lane > BotPlan::kMaxLane) return;
    BotObstacle o;
    o.lane = lane;
    o.top = all.max().y;
    // An oncoming barrier moves by speedMove x speedGame each physics step.
    const float closing = -barrier.speedMove * Modules::speedGame / Time::fixedDeltaTime();
    const float near = all.min().z - kHeroHalfDepth;
    o.near = TrackTravel(near, closing, Modules::rangeRunObj, trackSpeed);
    o.far = o.near + (all.max().z - all.min().z) * TrackShare(closing, trackSpeed);
    if (walkable) o.kind = BotObstacleKind::ramp;
    else if (all.min().y >= rollClearance) o.kind = BotObstacleKind::roll;
    else if (o.top <= jumpableTop) o.kind = BotObstacleKind::jump;
    else o.kind = BotObstacleKind::block;
    view.obstacles.push_back(o);
}

void BotSight::LookAtPickup(const ItemInformation& item, BotView& view) const {
    const int worth = WorthOf(item.typeItem);
    if (worth == 0) return;
    const glm::vec3 p = item.transform()->position();
    const int lane = LaneOf(p.x);
    if (lane < BotPlan::kMinLane || lane > BotPlan::kMaxLane) return;
    view.pickups.push_back({lane, p.z, p.y, worth});
}

}  // namespace rw
