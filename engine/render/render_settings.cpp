/*
 * Holds the shared render values and computes the bend on the CPU.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

namespace rw {

glm::vec4 RenderSettings::ambientLight{0.45f, 0.47f, 0.52f, 1.0f};
FogSettings RenderSettings::fog;
HeightFogSettings RenderSettings::heightFog;
BendSettings RenderSettings::bend;
MaterialPtr RenderSettings::skybox;

void RenderSettings::Reset() {
    // Repeats the initial value above; change both together.
    ambientLight = {0.45f, 0.47f, 0.52f, 1.0f};
    fog = {};
    heightFog = {};
    bend = {};
    skybox.reset();
}

glm::vec3 BendSettings::Offset(float depth) const {
    if (!enabled) return glm::vec3(0.0f);
    // Points nearer than startDistance stay put. With startDistance 10, yBend 0.01 and depth 30, d
    // is 20 and the drop is 4.
    const float d = std::max(depth - startDistance, 0.0f);
    return {xBend * d * d + xBias * d, -(yBend * d * d + yBias * d), 0.0f};
}

glm::vec3 RenderSettings::BendOffset(float depth) { return bend.Offset(depth); }

}  // namespace rw
