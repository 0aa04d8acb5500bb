#pragma once
// A collapsing section of the bonus road: touched by the hero it dips, springs
// back, waits a moment and falls away.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class BonusRoadDown final : public Component {
    RW_COMPONENT(BonusRoadDown)

public:
    Handle<GameObject> parentTran;  // the section that moves
    glm::vec2 timeFall{0.1f, 0.5f};  // wait between the rebound and the fall
    float timeDownStart = 0.2f;
    float timeDownEnd = 0.4f;
    float timeDownTrap = 2.0f;
    float speedDownStart = 16.0f;
    float speedDownEnd = 8.0f;
    float speedDownTrap = 70.0f;
    bool statusRun = false;
    float runStart = 0;
    float runEnd = 0;
    float runTrap = 0;
    bool startRunStart = false;
    bool startRunEnd = false;
    bool startRunTrap = false;
    int percentPlay = 100;

    void StartTrap();
    // The section is falling: the hero standing on it drops.
    bool GetStatusTrap() const { return startRunTrap; }

    void OnEnable() override;
    void OnCollisionEnter(const Collision& c) override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    // Moves the section up by `dy`.
    void Lift(float dy);
};

}  // namespace rw
