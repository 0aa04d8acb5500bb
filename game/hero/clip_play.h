#pragma once
// Playing a named clip of a clip player at a given speed, once or looping:
// shared by the hero and the pursuer.
#include <string>

#include "engine/anim/animation.h"

namespace rw {

// No ceiling on a clip's speed.
inline constexpr float kNoSpeedCap = -1.0f;

// factor × speedMore + speedAdd, held at maxSpeed unless that is kNoSpeedCap.
float ClipSpeed(float factor, float speedMore, float speedAdd, float maxSpeed);

// Plays `clip` on `player` (stopping the others) and returns its state; null,
// with nothing played, when there is no player, no name or no such clip. A
// clip already playing goes on from where it is.
AnimationState* PlayClip(Animation* player, const std::string& clip, float speed, bool loop);
// The same from the clip's first frame.
AnimationState* PlayClipFromStart(Animation* player, const std::string& clip, float speed, bool loop);

// Seconds one pass of the clip lasts at `speed`; 0 for a still clip (speed 0),
// which never ends.
float ClipDuration(const AnimationState& state, float speed);

}  // namespace rw
