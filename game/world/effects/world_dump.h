#pragma once
// The "world" section of the state dump: the curved world's four amounts
// and what the renderer bends by, the distance and height fog, the sun, the
// sky's turn and the colours of the traffic lights on show.
#include <nlohmann/json.hpp>

#include "game/world/effects/curved_controller.h"

namespace rw {

// The section for the scene's curve controller (null when there is none).
nlohmann::json DumpWorld(CurvedController* curve);
void AddWorldDumpSection(CurvedController& curve);

}  // namespace rw
