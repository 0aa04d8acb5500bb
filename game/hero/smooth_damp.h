#pragma once
// Critically damped approach of a value towards a target over about
// `smoothTime` seconds, keeping its speed in `velocity` between frames.
#include <glm/vec3.hpp>

namespace rw {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float dt);
// The same for angles in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);
glm::vec3 SmoothDampAngles(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                           float smoothTime, float dt);

}  // namespace rw
