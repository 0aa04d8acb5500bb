#pragma once
// A blob shadow kept on the ground under a character: every frame a ray goes
// straight down from a point of the character, and a copy of the shadow
// template, made at the first hit, sits just above whatever it hits. Shown
// only while the main page or the new-best page is; hidden during the
// bonus-road transition and where nothing is below. Nothing of it runs when
// no frame is drawn.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class ShadowFixed final : public Component {
    RW_COMPONENT(ShadowFixed)

public:
    static constexpr float kRayLength = 50.0f;
    static constexpr float kLift = 0.1f;  // above the ground, so it never flickers into it

    Handle<GameObject> fakeShadow;        // template of the shadow object
    Handle<GameObject> pointRaycast;      // where the ray starts; this object when unset
    std::vector<std::string> colliderAllow;  // layers the shadow may fall on
    Handle<GameObject> shadowShow;        // the shadow made at the first hit
    glm::vec3 hit{0.0f};                  // the last ground hit

    void RemoveShadow();
    void SetActiveShadow(bool value);

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void Show(const glm::vec3& at);
    int mask_ = 0;
};

}  // namespace rw
