#pragma once
// One terrain piece: its code and length for the sequencer, and its displays
// (barriers and pick-ups shown each time the piece is placed) and insteads
// (alternative content, hidden until something gives way to it). Placing a
// piece during a run resets its contents a few objects per frame.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

// Longest piece the track takes. The sequencer keeps four pieces laid ahead,
// so the far end of the track stays within a few thousand units, where a
// float depth still resolves one frame's travel at the slowest run speed
// (about 0.01 units): longer pieces would stutter instead of moving.
inline constexpr float kMaxLengthTerrain = 1000.0f;

class TerrainInformation final : public Component {
    RW_COMPONENT(TerrainInformation)

public:
    std::string codeTerrain = "A00";
    float lengthTerrain = 5.0f;  // along the depth axis; the position is the centre
    std::vector<std::string> listTerrainRan;  // alternative pieces
    int percentRan = 0;
    bool supportMenu = true;  // may stand under the hero on the menu
    Handle<GameObject> objectTwoSide;  // scenery left out when effects are low
    Handle<GameObject> containDisplays;
    Handle<GameObject> containInsteads;
    Handle<GameObject> coinDisplays;  // groups of coins shown on placing
    Handle<GameObject> coinInsteads;  // groups of coins given way to
    std::vector<Handle<GameObject>> listObjectChilds;
    std::vector<Handle<GameObject>> listDisplays;
    std::vector<Handle<GameObject>> listInsteads;
    std::vector<glm::vec3> listOriginPointDisplays;
    std::vector<glm::vec3> listOriginPointInsteads;
    int runReset = 0;
    int typeReset = 0;  // 0 insteads, 1 displays
    bool startReset = false;
    int handelPerTime = 10;  // objects reset per frame

    // Collects the displays and insteads; once, when the pool makes the piece.
    void GetStart();
    // Resets the piece on placing: at once, or spread over the next frames.
    void Restart(bool handleSafe);

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void ResetInstead(size_t i);
    void ResetDisplay(size_t i);
};

}  // namespace rw
