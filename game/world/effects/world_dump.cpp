/*
 * Builds a JSON snapshot of the world's look. AddWorldDumpSection registers a callback, and
 * DumpWorld, when called, joins the bend, fog and light parts read from the global render
 * settings, the curve controller and the scene's objects. Parts whose source is absent are left
 * out rather than written as null, so a reader must check for those keys.
 */
#include "game/world/effects/world_dump.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/state_dump.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/world/effects/change_light_fence.h"

namespace rw {

namespace {

nlohmann::json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
nlohmann::json Vec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

// "rendered" holds the renderer's values and "amounts" the kit's own, so the two can be compared.
// Without a controller just the renderer's part is returned.
nlohmann::json Bend(CurvedController* curve) {
    const BendSettings& b = RenderSettings::bend;
    nlohmann::json out = {{"enabled", b.enabled},
                          {"rendered", {{"xBend", b.xBend}, {"yBend", b.yBend}, {"xBias", b.xBias}, {"yBias", b.yBias}}},
                          {"startDistance", b.startDistance}};
    if (!curve) return out;
    if (const auto* kit = curve->gameObject()->GetComponent<CurvedWorld>())
        out["amounts"] = {{"XBend", kit->xBend}, {"YBend", kit->yBend}, {"XBias", kit->xBias}, {"YBias", kit->yBias}};
    out["controller"] = StateDump::Fields(*curve);
    return out;
}

nlohmann::json Fog() {
    const FogSettings& f = RenderSettings::fog;
    const HeightFogSettings& h = RenderSettings::heightFog;
    return {{"enabled", f.enabled},
            {"startDistance", f.startDistance},
            {"endDistance", f.endDistance},
            {"heightFog",
             {{"enabled", h.enabled}, {"baseHeight", h.baseHeight}, {"topHeight", h.topHeight}, {"density", h.density}}}};
}

// How many traffic lights on show are red, green and yellow.
nlohmann::json FenceLights() {
    int red = 0, green = 0, yellow = 0;
    std::vector<ChangeLightFence*> lights;
    for (GameObject* root : Engine::Current().roots()) {
        // Emptied for each root, so that lights found under one root are not counted again with
        // the next.
        lights.clear();
        root->GetComponentsInChildren(lights);
        for (const ChangeLightFence* l : lights) {
            // Red is tested first because a light keeps lightYellowNow set after it has turned
            // from yellow to red. Neither flag set means green.
            if (l->lightRedNow) ++red;
            else if (l->lightYellowNow) ++yellow;
            else ++green;
        }
    }
    return {{"red", red}, {"green", green}, {"yellow", yellow}};
}

nlohmann::json Lights() {
    nlohmann::json out = {{"ambient", Vec(RenderSettings::ambientLight)}, {"fence", FenceLights()}};
    // No main light, no "sun" key.
    if (const Light* sun = Light::main())
        out["sun"] = {{"towardsLight", Vec(sun->towardsLight())}, {"color", Vec(sun->color)}, {"intensity", sun->intensity}};
    return out;
}

}  // namespace

nlohmann::json DumpWorld(CurvedController* curve) {
    nlohmann::json out = {{"bend", Bend(curve)}, {"fog", Fog()}, {"lights", Lights()}};
    // Reads the same material property that RotateSkyBox turns; the key is missing when no skybox
    // is set.
    if (const MaterialPtr& sky = RenderSettings::skybox) out["skyRotation"] = sky->GetFloat("_Rotation");
    return out;
}

void AddWorldDumpSection(CurvedController& curve) {
    // Captures a handle instead of the reference, so the callback does not hold a bare pointer to
    // a controller that may be gone. The values are read when the callback runs, not when the
    // section is added.
    StateDump::AddSection("world", [self = Handle<CurvedController>(&curve)] { return DumpWorld(self.get()); });
}

}  // namespace rw
