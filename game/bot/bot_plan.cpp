#include "game/bot/bot_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace rw {

namespace {
// Times are seconds of track travel at the hero's speed; distances are
// track units. Tuned on the hero template (a lane change takes 0.2 s, a jump
// clears a low barrier about 0.1 s after take-off).
constexpr float kSightTime = 3.0f;      // how far ahead lanes are compared
constexpr float kLaneTime = 0.25f;      // one lane change, with slack
constexpr float kEntryMargin = 3.0f;    // room needed ahead when stepping into a lane
constexpr float kEntryBehind = 2.0f;    // and behind (an obstacle still alongside)
constexpr float kRampEntryMargin = 4.0f;  // a ramp is climbed only from its foot
constexpr float kDangerTime = 1.0f;     // a lane this close to its end is left
constexpr float kDangerMargin = 6.0f;
constexpr float kJumpLeadTime = 0.2f;   // take-off this long before a low barrier
constexpr float kJumpLead = 2.0f;
constexpr float kRollLeadTime = 0.25f;  // roll this long before a high barrier
constexpr float kRollLead = 2.0f;
constexpr float kLastResortTime = 0.35f;  // a block this close can only be braced for
constexpr float kLastResort = 2.0f;
constexpr float kAbove = 0.2f;          // feet this far over a top pass above it
constexpr float kRoofTolerance = 0.3f;  // a roof this close to the feet is walkable
constexpr float kReachAbove = 3.5f;     // pick-ups up to this far above the feet are reached
constexpr float kReachBelow = 1.0f;
constexpr float kPickupWeight = 2.0f;   // a coin is worth this much clear track
constexpr float kSwitchCost = 3.0f;     // per lane changed
constexpr float kOuterCost = 0.5f;      // the middle lane leaves two ways out
constexpr float kHysteresis = 2.0f;
constexpr float kMinSpeed = 1.0f;
constexpr float kNothing = std::numeric_limits<float>::max();

bool InLane(int lane) { return lane >= BotPlan::kMinLane && lane <= BotPlan::kMaxLane; }

// Whether the hero in the air is still above `o` when its far face passes,
// falling on from where it is now at the speed it falls now.
bool StaysAbove(const BotHero& hero, const BotObstacle& o, float speed) {
    const float t = std::max(o.far, 0.0f) / speed;
    return hero.height - hero.fallSpeed * t - 0.5f * hero.gravity * t * t > o.top + kAbove;
}

// Whether the hero passes over `o`: on its roof or one as high, or in the
// air above it until it has gone by.
bool OverIt(const BotHero& hero, const BotObstacle& o, float speed) {
    if (hero.airborne) return StaysAbove(hero, o, speed);
    return hero.height + kRoofTolerance >= o.top;
}

// Whether this obstacle stops a hero in `lane` (other obstacles are passed
// by a jump, a roll, a roof or a ramp).
bool Stops(const BotHero& hero, const BotObstacle& o, float speed) {
    if (OverIt(hero, o, speed)) return false;
    switch (o.kind) {
        case BotObstacleKind::jump:
        case BotObstacleKind::roll: return false;
        case BotObstacleKind::block: return true;
        case BotObstacleKind::ramp:
            // Climbed from its own lane; stepped onto only before its foot.
            if (o.lane == hero.lane && !hero.changingLane) return false;
            return o.near <= speed * kLaneTime + kRampEntryMargin;
    }
    return true;
}

float PickupsAhead(const BotHero& hero, const BotView& view, int lane, float until) {
    float sum = 0.0f;
    for (const BotPickup& p : view.pickups) {
        if (p.lane != lane || p.near < 0.0f || p.near > until) continue;
        if (p.height > hero.height + kReachAbove || p.height < hero.height - kReachBelow) continue;
        sum += static_cast<float>(p.worth);
    }
    return sum;
}

// The nearest obstacle of `kind` in the hero's lane that is not behind it.
const BotObstacle* NextHurdle(const BotHero& hero, const BotView& view, BotObstacleKind kind) {
    const BotObstacle* next = nullptr;
    for (const BotObstacle& o : view.obstacles)
        if (o.lane == hero.lane && o.kind == kind && o.far >= 0.0f && (!next || o.near < next->near)) next = &o;
    return next;
}

// Every lane on the way to `lane` can be stepped into when the hero gets there.
bool Reachable(const BotHero& hero, const BotView& view, int lane) {
    if (lane == hero.lane) return true;
    if (hero.changingLane) return false;
    const int dir = lane < hero.lane ? -1 : 1;
    float delay = 0.0f;
    for (int step = hero.lane + dir;; step += dir, delay += kLaneTime) {
        if (!BotPlan::CanEnter(hero, view, step, delay)) return false;
        if (step == lane) return true;
    }
}

BotDecision Step(int from, int to, const char* reason) {
    return {to < from ? BotCommand::left : BotCommand::right, to, reason};
}
}  // namespace

float BotPlan::ClearAhead(const BotHero& hero, const BotView& view, int lane) {
    const float speed = std::max(hero.speed, kMinSpeed);
    BotHero there = hero;
    there.lane = lane;
    if (lane != hero.lane) there.changingLane = true;
    float clear = kNothing;
    for (const BotObstacle& o : view.obstacles)
        if (o.lane == lane && o.far >= 0.0f && Stops(there, o, speed)) clear = std::min(clear, o.near);
    return clear;
}

bool BotPlan::CanEnter(const BotHero& hero, const BotView& view, int lane, float delay) {
    if (!InLane(lane)) return false;
    const float speed = std::max(hero.speed, kMinSpeed);
    const float shift = hero.stalled ? 0.0f : speed * delay;
    const float ahead = speed * kLaneTime + kEntryMargin;
    for (const BotObstacle& o : view.obstacles) {
        if (o.lane != lane || o.top <= hero.height - kAbove) continue;
        if (o.near - shift <= ahead && o.far - shift >= -kEntryBehind) return false;
    }
    return true;
}

float BotPlan::Horizon(const BotHero& hero) { return std::max(hero.speed, kMinSpeed) * kSightTime; }

BotDecision BotPlan::Decide(const BotHero& hero, const BotView& view) {
    const float speed = std::max(hero.speed, kMinSpeed);
    const float horizon = Horizon(hero);
    const int here = hero.lane;
    // Put in an outer lane (by a bump or another player's swipe): back to
    // the lanes with ground under them.
    if (!InLane(here)) return Step(here, std::clamp(here, kMinLane, kMaxLane), "inward");

    // Lane choice: the most clear track ahead, then pick-ups, then staying put.
    float clear[kMaxLane - kMinLane + 1];
    float score[kMaxLane - kMinLane + 1];
    bool reachable[kMaxLane - kMinLane + 1];
    for (int lane = kMinLane; lane <= kMaxLane; ++lane) {
        const int i = lane - kMinLane;
        clear[i] = std::min(ClearAhead(hero, view, lane), horizon);
        reachable[i] = Reachable(hero, view, lane);
        score[i] = clear[i] + kPickupWeight * PickupsAhead(hero, view, lane, clear[i]) -
                   kSwitchCost * static_cast<float>(std::abs(lane - here)) -
                   kOuterCost * static_cast<float>(std::abs(lane));
    }
    int best = here;
    for (int lane = kMinLane; lane <= kMaxLane; ++lane) {
        const int i = lane - kMinLane;
        if (reachable[i] && score[i] > score[best - kMinLane] + kHysteresis) best = lane;
    }
    const float hereClear = clear[here - kMinLane];
    const bool inDanger = hereClear < speed * kDangerTime + kDangerMargin;
    // A lane change would end a roll or meet a hurdle in mid-step: the
    // hurdle at hand is passed first.
    const BotObstacle* low = NextHurdle(hero, view, BotObstacleKind::jump);
    const BotObstacle* high = NextHurdle(hero, view, BotObstacleKind::roll);
    const float stepRoom = speed * kLaneTime + kEntryMargin;
    const bool atHurdle = (low && low->near <= stepRoom) || (high && high->near <= stepRoom);
    if (best != here && !atHurdle)
        return Step(here, best, clear[best - kMinLane] > hereClear ? "dodge" : "pickup");

    // After a stumble the track stands until an action completes.
    if (hero.stalled && !hero.airborne && !hero.changingLane) {
        int side = here;
        float sideClear = kDangerMargin;
        for (int lane : {here - 1, here + 1}) {
            if (!CanEnter(hero, view, lane, 0.0f)) continue;
            if (const float c = ClearAhead(hero, view, lane); c > sideClear) {
                side = lane;
                sideClear = c;
            }
        }
        if (side != here) return Step(here, side, "unstall");
        return {hero.rolling ? BotCommand::none : BotCommand::jump, here, "unstall"};
    }

    // Hurdles in the lane, nearest first: jump the low ones; roll under the
    // high ones, from the air too (a fast drop) unless the jump carries over
    // them; no drop while a low one is nearer (still underneath).
    const bool lowFirst = low && (!high || low->near < high->near);
    if (lowFirst && !hero.airborne && low->near <= speed * kJumpLeadTime + kJumpLead &&
        hero.height <= low->top + kAbove)
        return {BotCommand::jump, here, "jump"};
    if (high && !hero.rolling && !lowFirst) {
        if (!hero.airborne && high->near <= speed * kRollLeadTime + kRollLead)
            return {BotCommand::roll, here, "roll"};
        if (hero.airborne && !StaysAbove(hero, *high, speed))
            return {BotCommand::roll, here, "drop"};
    }

    // A block straight ahead with no way round: the board takes the hit,
    // else a leap for its roof.
    if (hereClear < speed * kLastResortTime + kLastResort && !hero.changingLane) {
        if (hero.boards > 0 && !hero.riding) return {BotCommand::board, here, "board"};
        if (!hero.airborne) return {BotCommand::jump, here, "leap"};
    }
    return {BotCommand::none, here, inDanger ? "trapped" : "run"};
}

}  // namespace rw
