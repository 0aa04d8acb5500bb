#pragma once
// Shared steps of the barriers' and pick-ups' decisions: starting a display and
// giving way to alternative content.
#include "engine/core/game_object.h"

namespace rw {

// Whether the game state lets a barrier or pick-up appear whose near edge is
// `nearDepth` ahead: always while playing; on the menu, at the start of a run
// and in a balloon flight only beyond Modules::rangeTakeOff; in the bonus-road
// effect on the bonus road, else as on the menu; never in other states.
bool StateAllowsContent(float nearDepth);

// Starts an object's barrier if it has one, else its pick-up; true if it had
// either.
bool StartContent(GameObject& obj);

// `self` does not appear: `other` (if set) is shown and started, its barrier,
// its pick-up, or else each of its children's pick-ups; then `self` is hidden.
void GiveWay(GameObject& self, GameObject* other);

}  // namespace rw
