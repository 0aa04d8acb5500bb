#pragma once
// Plays the loop of runs without a player (the --autoplay and --bot command
// line): taps "Tap to play" whenever the menu can start a run, and closes
// what ends a run the way a player who buys nothing would: the save-me box
// runs out, a not-enough-keys box is cancelled, the first-run gift box is
// closed, an advert is closed once it allows it, and the mystery-box page is
// tapped through. A run then ends back on the menu and the next one starts.
// Its runs skip the first-run guide.
#include "engine/core/component.h"

namespace rw {

class AutoPlay final : public Component {
    RW_COMPONENT(AutoPlay)

public:
    // Set from the command line before the scene loads.
    inline static bool enabled = false;

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    static void CloseEndOfRun();
};

}  // namespace rw
