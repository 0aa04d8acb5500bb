#pragma once
// The "terrain" section of the state dump: the sequencer's fields and, for
// each piece on the track, its code, depth and the names of its shown
// barriers and pick-ups.
#include <nlohmann/json.hpp>

namespace rw {

class TerrainController;

nlohmann::json DumpTerrain(TerrainController& track);
// Registers the section for the sequencer on the main camera (null when none).
void AddTerrainDumpSection();

}  // namespace rw
