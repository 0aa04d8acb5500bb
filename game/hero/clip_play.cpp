/*
 * Starts named clips with a given speed and wrap mode, turning a missing player or clip into a
 * null result that callers test.
 */
#include "game/hero/clip_play.h"

namespace rw {

float ClipSpeed(float factor, float speedMore, float speedAdd, float maxSpeed) {
    const float speed = factor * speedMore + speedAdd;
    // The sentinel is tested first; compared as an ordinary ceiling, -1 would replace every
    // positive speed and run the clip backwards.
    return maxSpeed != kNoSpeedCap && speed > maxSpeed ? maxSpeed : speed;
}

AnimationState* PlayClip(Animation* player, const std::string& clip, float speed, bool loop) {
    AnimationState* state = player && !clip.empty() ? player->GetState(clip) : nullptr;
    if (!state) return nullptr;
    player->Play(clip);
    state->speed = speed;
    state->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
    return state;
}

AnimationState* PlayClipFromStart(Animation* player, const std::string& clip, float speed, bool loop) {
    AnimationState* state = PlayClip(player, clip, speed, loop);
    if (state) state->time = 0;
    return state;
}

float ClipDuration(const AnimationState& state, float speed) {
    // A 2 s clip at speed 0.5 gives 4 s.
    return speed != 0.0f ? state.length() / speed : 0.0f;
}

}  // namespace rw
