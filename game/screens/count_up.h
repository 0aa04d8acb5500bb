#pragma once
// Counts a page's label up to a value with the label's EffectUpScore, or
// shows the value at once on a label without one.
#include "engine/ui/text.h"

namespace rw {

void CountUp(Text* label, float value);

}  // namespace rw
