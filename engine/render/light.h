#pragma once
// The directional light: shines along its object's +z axis. The first enabled
// light lights every lit shape; ambient light comes from RenderSettings.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/enabled_list.h"

namespace rw {

class Light final : public Component {
    RW_COMPONENT(Light)

public:
    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    // Unit vector from the lit surface towards the light.
    glm::vec3 towardsLight() const;
    static Light* main();
    static EnabledList<Light>& All();

    void OnEnable() override { All().Add(this); }
    void OnDisable() override { All().Remove(this); }
    void Reflect(Reflector& r) override;
};

}  // namespace rw
