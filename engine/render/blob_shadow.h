#pragma once
// A soft dark disc lying flat at its object's position: the cheap shadow under
// characters and props. Whoever places it (for example on the ground below a
// character) moves its object; it is drawn after the opaque shapes.
#include "engine/core/component.h"
#include "engine/render/enabled_list.h"

namespace rw {

class BlobShadow final : public Component {
    RW_COMPONENT(BlobShadow)

public:
    float radius = 0.6f;
    float opacity = 0.55f;
    // Fraction of the radius that is fully dark before the edge fades out.
    float hardness = 0.25f;

    static EnabledList<BlobShadow>& All();
    void OnEnable() override { All().Add(this); }
    void OnDisable() override { All().Remove(this); }
    void Reflect(Reflector& r) override;
};

}  // namespace rw
