#include "engine/render/render_settings.h"

#include <algorithm>

namespace rw {

glm::vec4 RenderSettings::ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
FogSettings RenderSettings::fog;
HeightFogSettings RenderSettings::heightFog;
BendSettings RenderSettings::bend;
MaterialPtr RenderSettings::skybox;

void RenderSettings::Reset() {
    ambientLight = {0.45f, 0.47f, 0.52f, 1.0f};
    fog = {};
    heightFog = {};
    bend = {};
    skybox.reset();
}

glm::vec3 RenderSettings::BendOffset(float depth) {
    if (!bend.enabled) return glm::vec3(0.0f);
    const float d = std::max(depth - bend.startDistance, 0.0f);
    return {bend.xBend * d * d + bend.xBias * d, -(bend.yBend * d * d + bend.yBias * d), 0.0f};
}

}  // namespace rw
