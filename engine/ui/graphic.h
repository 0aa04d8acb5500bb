#pragma once
// Base of everything an interface draws (images, texts, touch areas): a colour,
// whether raycasts hit it, and the mesh it makes for its rectangle.
#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_geometry.h"

namespace rw {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    // Fills `geo` (appending) in local coordinates of `rect`; `pixelScale` is
    // screen pixels per local unit, for sharp text.
    virtual void Populate(UiGeometry& geo, const UiRect& rect, float pixelScale) = 0;
    // The texture the mesh samples; null draws plain colour.
    virtual TexturePtr mainTexture() const = 0;

    // A multiplier that widgets (button states) apply without changing `color`.
    const glm::vec4& tint() const { return tint_; }
    void SetTint(const glm::vec4& t) { tint_ = t; }

    void Reflect(Reflector& r) override {
        r.Field("color", color);
        r.Field("raycastTarget", raycastTarget);
    }

private:
    glm::vec4 tint_{1.0f};
};

// A component that reworks the mesh of the graphics on its object (a gradient).
class UiMeshModifier {
public:
    virtual ~UiMeshModifier() = default;
    // `geo` holds one graphic's mesh in its local coordinates.
    virtual void ModifyMesh(UiGeometry& geo) = 0;
};

}  // namespace rw
