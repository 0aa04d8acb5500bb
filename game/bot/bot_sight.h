#pragma once
// What the hero sees ahead, for the bot: the barriers and pick-ups shown on
// the pieces of the track, lane by lane, at their distance ahead in track
// travel. An oncoming train closes faster than the track moves, so its
// distances are scaled to the track's own travel.
#include <cstddef>
#include <vector>

#include "game/bot/bot_plan.h"

namespace rw {

class BarrierController;
class GameObject;
class ItemInformation;
class TerrainController;

class BotSight {
public:
    BotSight() { shown_.reserve(kShownReserved); }

    // Lane width of the track (lane x = lane index x this).
    float laneWidth = 5.0f;
    // A barrier whose underside is this high is rolled under (the rolling
    // hero's height with a little room).
    float rollClearance = 1.6f;
    // A barrier no higher than this is jumped over.
    float jumpableTop = 2.0f;

    // Fills `view` from the pieces on `track` that reach within `sight`
    // ahead; `trackSpeed` is the track's travel per second at full speed.
    void Look(const TerrainController& track, float trackSpeed, float sight, BotView& view);

    // The track travel until something `distance` ahead reaches the hero,
    // when it comes towards the hero at `closing` per second of its own once
    // it is within `startsAt` (an oncoming train starts when it comes near).
    static float TrackTravel(float distance, float closing, float startsAt, float trackSpeed);
    // The share of a closing gap that the track's own travel makes up.
    static float TrackShare(float closing, float trackSpeed);

private:
    void LookAtBarrier(const BarrierController& barrier, float trackSpeed, BotView& view);
    void LookAtPickup(const ItemInformation& item, BotView& view) const;
    int LaneOf(float x) const;

    // The objects shown on the pieces in sight, gathered before any is read.
    std::vector<const GameObject*> shown_;
    static constexpr std::size_t kShownReserved = 512;  // more than a track in sight shows
};

}  // namespace rw
