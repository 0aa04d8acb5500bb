/*
 * Scales the component's amounts into renderer coefficients and writes them to the global
 * RenderSettings::bend; a changed field takes effect at the next Apply.
 */
#include "engine/render/curved_world.h"

namespace rw {

BendSettings CurvedWorld::Settings() const {
    BendSettings b;
    b.enabled = true;
    // With the default bendUnit of 0.001, an xBend of 5 becomes 0.005.
    b.xBend = xBend * bendUnit;
    b.yBend = yBend * bendUnit;
    b.xBias = xBias * biasUnit;
    b.yBias = yBias * biasUnit;
    b.startDistance = startDistance;
    return b;
}

void CurvedWorld::Apply() {
    if (isActiveAndEnabled()) RenderSettings::bend = Settings();
}

void CurvedWorld::Reflect(Reflector& r) {
    r.Field("xBend", xBend);
    r.Field("yBend", yBend);
    r.Field("xBias", xBias);
    r.Field("yBias", yBias);
    r.Field("bendUnit", bendUnit);
    r.Field("biasUnit", biasUnit);
    r.Field("startDistance", startDistance);
}

}  // namespace rw
