#pragma once
// Effects shared by the board save and the bought continuation: a particle
// effect played once, and the clearing of barriers and pick-ups around the
// hero so that the run can go on.
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"

namespace rw {

// Shows the effect and plays its pooled or plain particle system; null skips.
void PlayEffect(GameObject* effect);

// Hides and resets every barrier (other than those never destroyed) and every
// pick-up (other than gates and tunnel markers) within `radius` of `centre`.
void ClearRoadAround(const glm::vec3& centre, float radius);

}  // namespace rw
