#pragma once
// Message boxes and effect panels pop in through their animator's "TriOpen"
// trigger (the message_box controller).
#include "engine/core/game_object.h"

namespace rw {

// Shows the box and starts its opening animation; a null box is skipped.
void OpenWithTrigger(GameObject* box);

}  // namespace rw
