/*
 * Turns stick positions into single swipes with two thresholds, so jitter around one of them
 * cannot repeat a swipe.
 */
#include "engine/platform/stick_swipes.h"

#include <algorithm>
#include <cmath>

namespace rw {

std::optional<SwipeDirection> StickSwipes::Update(float x, float y) {
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    if (!armed_) {
        if (ax < kRearm && ay < kRearm) armed_ = true;
        return std::nullopt;
    }
    if (std::max(ax, ay) <= kPush) return std::nullopt;
    armed_ = false;
    // With x = -0.8 and y = 0.5 the horizontal axis wins and the swipe is Left.
    if (ax > ay) return x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    return y > 0.0f ? SwipeDirection::Down : SwipeDirection::Up;
}

}  // namespace rw
