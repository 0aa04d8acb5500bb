/*
 * Advances the clock once a frame and serves it to game code. BeginFrame turns a raw frame time
 * into the capped, scaled and smoothed values of a TimeState; the static Time functions read or
 * set the current engine's TimeState, which keeps seconds as doubles and narrows them where a
 * float is returned.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <charconv>

#include "engine/core/engine.h"

namespace rw {

void TimeState::BeginFrame(double dt) {
    // The cap comes before the scale: with the default cap a 2 s stall counts as 1/3 s, or 2/3 s
    // of scaled time at time scale 2.
    unscaledDeltaTime = std::clamp(dt, 0.0, maximumDeltaTime);
    unscaledTime += unscaledDeltaTime;
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    // Exponential smoothing over about ten frames, seeded by the first frame.
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2;
    accumulator += deltaTime;
    ++frameCount;
}

double SecondsFromFloat(float seconds) {
    char buf[32];
    // The shortest text that reads back as the same float, so 0.02f passes through "0.02"; d keeps
    // the plain widened value if parsing fails.
    const auto end = std::to_chars(buf, buf + sizeof buf, seconds).ptr;
    double d = seconds;
    std::from_chars(buf, end, d);
    return d;
}

static TimeState& T() { return Engine::Current().time(); }

float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::deltaTime() {
    return static_cast<float>(T().inFixedStep ? T().fixedDeltaTime : T().deltaTime);
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::smoothDeltaTime() { return static_cast<float>(T().smoothDeltaTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float dt) {
    if (dt > 0) T().fixedDeltaTime = SecondsFromFloat(dt);
}
float Time::timeScale() { return static_cast<float>(T().timeScale); }
void Time::SetTimeScale(float s) { T().timeScale = std::max(0.0f, s); }
float Time::maximumDeltaTime() { return static_cast<float>(T().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float dt) {
    if (dt > 0) T().maximumDeltaTime = dt;
}
int64_t Time::frameCount() { return T().frameCount; }
// Stays on frame time even in a fixed step, where time() switches to fixedTime.
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }

}  // namespace rw
