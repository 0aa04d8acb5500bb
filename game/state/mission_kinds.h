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
    // The sprite library's name of the icon, as content files give it; the
    // resource object looks the picture up when it publishes the list.
    std::string iconName;

    void Reflect(Reflector& r) {
        r.Field("icon", iconName);
        r.Field("model", model);
    }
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
