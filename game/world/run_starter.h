#pragma once
// Opens the track when the main scene starts: publishes the scene's backdrop
// and main page container,
// rebuilds the track from the saved position and, with autoplay, starts a run
// at once.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class RunStarter final : public Component {
    RW_COMPONENT(RunStarter)

public:
    // Set from the command line before the scene loads.
    inline static bool autoplay = false;

    Handle<GameObject> panelFakeCity;  // published as Modules::panelFakeCity

    // After every component of the scene has started.
    void Update() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
