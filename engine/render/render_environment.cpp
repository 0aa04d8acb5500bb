/*
 * Carries scene settings from content into the global RenderSettings. Reflect exposes the
 * component's own fields, using small wrappers for the nested structs, and Apply copies them over.
 */
#include "engine/render/render_environment.h"

namespace rw {
namespace {

// Holds a reference, so values read through the wrapper land in the component's own struct.
struct FogFields {
    FogSettings& f;
    void Reflect(Reflector& r) {
        r.Field("enabled", f.enabled);
        r.Field("color", f.color);
        r.Field("startDistance", f.startDistance);
        r.Field("endDistance", f.endDistance);
    }
};

struct HeightFogFields {
    HeightFogSettings& f;
    void Reflect(Reflector& r) {
        r.Field("enabled", f.enabled);
        r.Field("color", f.color);
        r.Field("baseHeight", f.baseHeight);
        r.Field("topHeight", f.topHeight);
        r.Field("density", f.density);
    }
};

struct BendFields {
    BendSettings& b;
    void Reflect(Reflector& r) {
        r.Field("enabled", b.enabled);
        r.Field("xBend", b.xBend);
        r.Field("yBend", b.yBend);
        r.Field("xBias", b.xBias);
        r.Field("yBias", b.yBias);
        r.Field("startDistance", b.startDistance);
    }
};

}  // namespace

// Copies everything, so later edits to the fields show only after another Apply, and the last
// environment applied wins. An empty skyMaterial clears a sky set earlier.
void RenderEnvironment::Apply() {
    RenderSettings::ambientLight = ambientLight;
    RenderSettings::fog = fog;
    RenderSettings::heightFog = heightFog;
    RenderSettings::bend = bend;
    RenderSettings::skybox = skyMaterial.empty() ? nullptr : Materials::Get(skyMaterial);
}

void RenderEnvironment::Reflect(Reflector& r) {
    r.Field("ambientLight", ambientLight);
    FogFields fogFields{fog};
    r.Field("fog", fogFields);
    HeightFogFields heightFogFields{heightFog};
    r.Field("heightFog", heightFogFields);
    BendFields bendFields{bend};
    r.Field("bend", bendFields);
    r.Field("skyMaterial", skyMaterial);
}

}  // namespace rw
