#pragma once
// The mission item kinds and challenge letter models the main scene's resource
// object publishes into Modules::listMissions and Modules::listChallenge.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace rw {

// One kind of mission item: its icon and the template of its spinning model.
struct ListMissionsClass {
    SpritePtr icon;
    Handle<GameObject> model;

    // The icon is a picture, not a field content files reference by path.
    void Reflect(Reflector& r) { r.Field("model", model); }
};

// One challenge letter: the letter and the template of its spinning model.
struct ListChallengeClass {
    std::string value;
    Handle<GameObject> model;

    void Reflect(Reflector& r) {
        r.Field("value", value);
        r.Field("model", model);
    }
};

}  // namespace rw
