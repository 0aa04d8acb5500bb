#pragma once
// A panel that plays its opening when it is made and goes by itself: the
// overtaking badge of the score-to-beat race and other short notices.
#include "engine/core/component.h"

namespace rw {

class RunEffectPanel final : public Component {
    RW_COMPONENT(RunEffectPanel)

public:
    bool startOpen = true;
    float timeRun = 1.1f;  // seconds from the opening until the panel is destroyed

    void Start() override;
    // Plays the closing.
    void CallClose();
    void Reflect(Reflector& r) override;
};

}  // namespace rw
