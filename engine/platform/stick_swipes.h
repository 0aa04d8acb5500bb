#pragma once
// A thumb stick read as swipes, the way a finger makes them: one swipe per push
// past the threshold, and no other until the stick has come back near the centre.
#include <optional>

#include "engine/platform/input_event.h"

namespace rw {

class StickSwipes {
public:
    // Fractions of full deflection on the stronger axis.
    static constexpr float kPush = 0.6f;   // beyond it a push counts
    static constexpr float kRearm = 0.3f;  // both axes within it: ready for the next push

    // The stick's position, x right and y down as SDL reports it, in -1..1; the
    // swipe this position makes, if any. Equal deflections count as vertical, as an
    // equal diagonal of a finger does.
    std::optional<SwipeDirection> Update(float x, float y);
    bool armed() const { return armed_; }

private:
    bool armed_ = true;
};

}  // namespace rw
