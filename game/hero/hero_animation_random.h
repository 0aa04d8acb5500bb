#pragma once
// Random idle animations of menu characters: sets an animator trigger at
// random intervals while the main screen is shown.
#include <glm/vec2.hpp>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"

namespace rw {

class CallAniRandom final : public Component {
    RW_COMPONENT(CallAniRandom)

public:
    Handle<Animator> myAnimator;
    std::string nameTrigger = "TriPlay";
    glm::vec2 timeRandom{1.0f, 5.0f};  // seconds between two plays, from x to y

    // Sets the trigger when this object and its parent are active and the main
    // screen is shown; in every case schedules the next call.
    void PlayAnimation();

    void Start() override;
    void Reflect(Reflector& r) override;

private:
    void ScheduleNext();
};

}  // namespace rw
