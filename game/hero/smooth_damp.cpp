/*
 * Eases a value towards a target like a critically damped spring, for numbers, vectors and angles.
 * Every variant ends in the scalar function, and the caller keeps one velocity per smoothed value
 * and passes it back at each step.
 */
#include "game/hero/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
// Keeps the division for omega away from zero.
constexpr float kMinSmoothTime = 0.0001f;

// The target minus `current` in (-180, 180].
float DeltaAngle(float current, float target) {
    // The remainder keeps its sign: from 350 to 10 it is -340, which becomes 20, the short way
    // round.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A cheap approximation of e to the power -x, equal to 1 when dt is 0.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        // Clearing the velocity keeps the next step from carrying on past the target.
        result = target;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt)};
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // The target is moved next to `current`, so 350 towards 10 aims at 370 and the result may
    // leave the 0 to 360 range.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, dt);
}

glm::vec3 SmoothDampAngles(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                           float smoothTime, float dt) {
    return {SmoothDampAngle(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDampAngle(current.y, target.y, velocity.y, smoothTime, dt),
            SmoothDampAngle(current.z, target.z, velocity.z, smoothTime, dt)};
}

}  // namespace rw
