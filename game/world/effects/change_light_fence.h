#pragma once
// A traffic light beside the track: it starts red and changes every 5 to 10
// seconds, red to green to yellow to red (green back to red when it has no
// yellow), by swapping the material of its object's shape. It keeps changing
// while hidden, so a light on a pooled piece comes back in any colour.
#include <glm/vec2.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh_renderer.h"

namespace rw {

class ChangeLightFence final : public Component {
    RW_COMPONENT(ChangeLightFence)

public:
    std::string lightRed, lightGreen, lightYellow;  // shared materials; yellow optional
    glm::vec2 timeChange{5.0f, 10.0f};               // seconds between changes
    bool lightRedNow = true;
    bool lightYellowNow = false;

    void UpdateNewLight();

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    void Show(const MaterialPtr& material);
    void ScheduleNext();
    Handle<MeshRenderer> renderer_;
    MaterialPtr red_, green_, yellow_;
};

}  // namespace rw
