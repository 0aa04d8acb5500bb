#pragma once

#include <vector>

#include "engine/platform/input_event.h"

namespace rw {

// Gestures from a script become the pointer events a finger would make, one event for
// each consecutive frame, so the game sees every gesture through the pointer alone.

// Down at the screen centre, two moves (half way, all the way) and up. The travel is
// 30 % of the screen width (left, right) or height (up, down): far enough to count as
// a swipe at any screen size.
std::vector<InputEvent> ExpandSwipe(SwipeDirection dir, int screenWidth, int screenHeight);

// Down, up, down, up at the screen centre.
std::vector<InputEvent> ExpandDoubleTap(int screenWidth, int screenHeight);

}  // namespace rw
