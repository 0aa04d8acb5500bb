#pragma once
// Plays the loop of runs without a player (the --autoplay and --bot command
// line): taps "Tap to play" whenever the menu can start a run, and closes
// what ends a run the way a player who buys nothing would: the save-me box
// runs out, a not-enough-keys box is cancelled, the first-run gift box is
// closed, an advert is closed once it allows it, the mystery-box and new-best
// pages are tapped through, and the results page, once it has shown for
// kResultsSeconds, is left with its play button. The next run then starts.
// Its runs skip the first-run guide.
#include "engine/core/component.h"

namespace rw {

class AutoPlay final : public Component {
    RW_COMPONENT(AutoPlay)

public:
    // Set from the command line before the scene loads.
    inline static bool enabled = false;

    // Game seconds the results page of a run shows before its play button is pressed.
    static constexpr float kResultsSeconds = 2.0f;

    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void CloseEndOfRun();

    float resultsShown_ = 0.0f;  // how long the results page has been shown
};

}  // namespace rw
