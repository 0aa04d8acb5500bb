#pragma once
// The resume countdown after the pause box: a copy of the counting number
// shows 3, 2, 1 on unscaled time (the clock stays stopped) and, as 0 is
// reached, restarts the clock, hides the countdown box and goes.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

// On the countdown box.
class MessageTimeCount final : public Component {
    RW_COMPONENT(MessageTimeCount)

public:
    Handle<GameObject> effectTimeShow;  // template of the counting number
    glm::vec3 pointShow{0.0f, -35.0f, 0.0f};
    int numberBegin = 3;
    Handle<Text> textStartIn;

    void StartCount();
    void Reflect(Reflector& r) override;
};

// On the counting number; its animation calls UpdateValueCount once a step.
class UpdateCountTime final : public Component {
    RW_COMPONENT(UpdateCountTime)

public:
    Handle<GameObject> parentMe;  // the countdown box to hide at the end
    int timeBegin = 3;
    Handle<Text> myText;

    void Start() override;
    void UpdateValueCount();
    void Reflect(Reflector& r) override;

private:
    void Show();
};

}  // namespace rw
