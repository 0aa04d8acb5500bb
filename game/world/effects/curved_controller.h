#pragma once
// The slowly changing curve of the horizon: during play each of the
// curved-world controller's four amounts (horizontal and vertical bend and
// bias) wanders between its bounds at a random rate, picking a new rate each
// time it reaches a bound. With the curved world switched off in the settings
// the object is switched off and the world stays flat.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/render/curved_world.h"

namespace rw {

class CurvedController final : public Component {
    RW_COMPONENT(CurvedController)

public:
    float maxXBend = 0.0f, minXBend = 0.0f, maxXBias = 0.0f, minXBias = 0.0f;
    float maxYBend = 0.0f, minYBend = 0.0f, maxYBias = 0.0f, minYBias = 0.0f;
    glm::vec2 speedXBend{-0.01f, 0.01f};
    glm::vec2 speedYBend{-0.01f, 0.01f};
    glm::vec2 speedXBias{-0.01f, 0.01f};
    glm::vec2 speedYBias{-0.01f, 0.01f};
    bool mesRunXBend = false, mesRunYBend = false, mesRunXBias = false, mesRunYBias = false;
    float valueXBend = 0.0f, valueYBend = 0.0f, valueXBias = 0.0f, valueYBias = 0.0f;

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    Handle<CurvedWorld> curved_;
};

}  // namespace rw
