#pragma once
// Components of the demo scene the program runs until the game's own scenes
// exist: a platform carried towards a point, and a log of the contacts a body
// receives.
#include "engine/core/component.h"

namespace rw {

// Moves its object towards `target` at `speed` metres per second, in step
// with physics so a body riding on it is carried smoothly.
class DemoMover final : public Component {
    RW_COMPONENT(DemoMover)

public:
    glm::vec3 target{0.0f};
    float speed = 2.0f;

    void FixedUpdate() override;
    void Reflect(Reflector& r) override;
};

// Counts collision enters and exits and remembers the last contact point.
class DemoContactLog final : public Component {
    RW_COMPONENT(DemoContactLog)

public:
    int enters = 0;
    int exits = 0;
    glm::vec3 lastContact{0.0f};

    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void Reflect(Reflector& r) override;
};

void RegisterDemoComponents();

}  // namespace rw
