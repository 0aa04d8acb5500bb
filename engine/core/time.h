#pragma once
// The engine clock. Scaled time stops at time scale 0 (and with it the fixed
// steps and scaled timers); unscaled time always runs with the frames.
#include <cstdint>

namespace rw {

// Timers compare clock readings with this slack, so a sum of frame deltas that
// lands a hair below a due time (0.1 as 0.09999999999999999) still counts.
constexpr double kTimeSlack = 1e-9;

// A float delay as the double it was written as (0.1f becomes 0.1, not
// 0.10000000149...), so timers on a double clock fire on the expected frame.
double SecondsFromFloat(float seconds);

struct TimeState {
    double time = 0;               // scaled seconds at the start of this frame
    double deltaTime = 0;          // scaled seconds of this frame
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double smoothDeltaTime = 0;
    double fixedTime = 0;          // scaled seconds at the current fixed step
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    double accumulator = 0;        // scaled seconds not yet covered by fixed steps
    int64_t frameCount = 0;
    bool inFixedStep = false;

    // Advances the clock by one frame of `dt` unscaled seconds.
    void BeginFrame(double dt);
};

// Reads the current engine's clock, the way game code expects to.
class Time {
public:
    static float time();
    // Inside FixedUpdate and physics callbacks this is the fixed step.
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float dt);
    static float timeScale();
    static void SetTimeScale(float s);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float dt);
    static int64_t frameCount();
    // Exact clock values, for timers that must not drift.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
};

}  // namespace rw
