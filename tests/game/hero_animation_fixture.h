#pragma once
// The hero scene with a clip for every clip field: a single clip is named
// after its field ("aniRunRocket"), a list holds two ("aniDownNormal#0",
// "aniDownNormal#1"), so a test can tell which field a kind played.
#include <string>

#include "engine/core/json_fields.h"
#include "engine/core/state_dump.h"
#include "tests/game/hero_fixtures.h"

namespace rwtest {

struct AniScene : HeroScene {
    static constexpr float kClip = 0.6f;  // length of every clip
    rw::Animation* anim = nullptr;

    AniScene() {
        anim = ctl->aniHero.get();
        const nlohmann::json current = rw::StateDump::Fields(*ctl);
        nlohmann::json fields = nlohmann::json::object();
        for (auto it = current.begin(); it != current.end(); ++it) {
            const std::string& name = it.key();
            if (name.rfind("ani", 0) != 0 || name == "aniHero") continue;
            if (it.value().is_array()) {
                fields[name] = {name + "#0", name + "#1"};
                AddClip(name + "#0");
                AddClip(name + "#1");
            } else {
                fields[name] = name;
                AddClip(name);
            }
        }
        rw::JsonFieldReader reader(fields);
        ctl->Reflect(reader);
        ctl->ReStart();
    }

    void AddClip(const std::string& name) { anim->AddClip(EmptyClip(name, kClip), name); }
    rw::AnimationState* Now() { return anim->GetState(ctl->ClipNow()); }
    // The field that named the clip playing now ("aniDownNormal" for either
    // of its list entries).
    std::string FieldNow() const {
        const std::string& c = ctl->ClipNow();
        return c.substr(0, c.find('#'));
    }
};

}  // namespace rwtest
