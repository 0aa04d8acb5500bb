#pragma once
// Spins an item's model (or icon) about its own z axis while started, and
// puts it back at its resting angles when stopped.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace rw {

class RotateZModels final : public Component {
    RW_COMPONENT(RotateZModels)

public:
    float speedRotate = 100;  // degrees per second
    bool startStatus = false;
    glm::vec3 originAngle{0.0f};  // world angles at rest

    void StartRotate();
    void StopRotate();

    void FixedUpdate() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
