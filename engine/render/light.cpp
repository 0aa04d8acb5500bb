/*
 * Takes the first light that ForEach visits as the main one, or null when none is enabled, and
 * negates its object's forward axis to point back towards it.
 */
#include "engine/render/light.h"

#include "engine/core/transform.h"

namespace rw {

EnabledList<Light>& Light::All() {
    static EnabledList<Light> list;
    return list;
}

Light* Light::main() {
    Light* first = nullptr;
    All().ForEach([&](Light& l) {
        if (!first) first = &l;
    });
    return first;
}

glm::vec3 Light::towardsLight() const { return -transform()->forward(); }

void Light::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("intensity", intensity);
}

}  // namespace rw
