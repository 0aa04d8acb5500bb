#pragma once
// Where the frames' time goes, for the frame-rate overlay: seconds of logic
// (components, timers, coroutines), of physics (the systems' fixed steps) and
// of drawing, and the draw calls, summed until the overlay takes their
// averages. Measured on the steady clock; nothing in the game depends on them.
#include <cstdint>

namespace rw {

class FrameStats {
public:
    FrameStats() = delete;

    // Per frame, over the frames since the previous Take.
    struct Averages {
        int frames = 0;
        double seconds = 0;  // steady-clock time since the previous Take
        double logicMs = 0, physicsMs = 0, drawMs = 0;
        double drawCalls = 0;
    };

    // One engine frame: its whole tick, of which `physicsSeconds` were fixed steps.
    static void AddTick(double tickSeconds, double physicsSeconds);
    // One drawn frame.
    static void AddDraw(double seconds, int drawCalls);
    // The averages so far; the sums start again from zero. Frames without a
    // tick (none yet) give zeros.
    static Averages Take();

    // Seconds on the steady clock, for measuring.
    static double Now();
};

}  // namespace rw
