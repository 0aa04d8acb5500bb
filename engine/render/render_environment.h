#pragma once
// Scene content's way to set RenderSettings: ambient light, fog, height fog,
// sky and bend, applied when the component wakes and whenever it is enabled.
// The game then drives RenderSettings directly.
#include <string>

#include "engine/core/component.h"
#include "engine/render/render_settings.h"

namespace rw {

class RenderEnvironment final : public Component {
    RW_COMPONENT(RenderEnvironment)

public:
    glm::vec4 ambientLight = RenderSettings::ambientLight;
    FogSettings fog;
    HeightFogSettings heightFog;
    BendSettings bend;
    std::string skyMaterial;  // a shared material name; empty: no sky

    void Apply();
    void OnEnable() override { Apply(); }
    void Reflect(Reflector& r) override;
};

}  // namespace rw
