#pragma once
// The hero in use as the results and new-best pages show it: a copy without
// physics standing in the world in front of the camera, removed when the page
// goes. The hero in use is the scene's playable hero (Modules::mainCharacter).
// A pose's position is an offset from the main camera (in world axes), so
// the hero stands in view wherever the run left the camera.
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/game_object.h"

namespace rw {

struct HeroPose {
    glm::vec3 position{0.0f};
    glm::vec3 angle{0.0f};  // degrees
    glm::vec3 scale{1.0f};
};

enum class HeroShow {
    menuIdle,  // the hero itself, in its menu idle clip
    running,   // the hero itself, in its normal running clip
    stunned,   // the hero's stunned-idle model
};

// Replaces `shown` by a new copy of the hero in use, posed; `shown` stays
// empty when there is no hero (or, for `stunned`, no stunned model).
void ShowHeroCopy(Handle<GameObject>& shown, HeroShow how, const HeroPose& pose, int showMenu);
// Removes the copy, with the shadow the hero's fixed shadow made for it.
void RemoveHeroCopy(Handle<GameObject>& shown);
// A pose offset as a world point: from the main camera, or from the origin
// without one.
glm::vec3 FromCamera(const glm::vec3& offset);

}  // namespace rw
