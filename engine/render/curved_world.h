#pragma once
// The curved-world controller: while enabled it bends the rendered world by
// its four amounts, a bend (with the square of the depth) and a bias (linear
// in the depth) along the horizontal and the vertical axis; disabled, the
// world is drawn flat. Amounts are in kit units, turned into the renderer's
// coefficients by `bendUnit` and `biasUnit`, so that whoever drives them works
// with numbers of a handy size.
#include "engine/core/component.h"
#include "engine/render/render_settings.h"

namespace rw {

class CurvedWorld final : public Component {
    RW_COMPONENT(CurvedWorld)

public:
    float xBend = 0.0f;
    float yBend = 0.0f;
    float xBias = 0.0f;
    float yBias = 0.0f;
    float bendUnit = 0.001f;  // renderer coefficient of one unit of bend
    float biasUnit = 0.01f;   // renderer coefficient of one unit of bias
    float startDistance = 0.0f;

    // The bend these amounts give the renderer.
    BendSettings Settings() const;
    // Hands the amounts to the renderer (when enabled and active).
    void Apply();

    void OnEnable() override { Apply(); }
    void OnDisable() override { RenderSettings::bend.enabled = false; }
    void Reflect(Reflector& r) override;
};

}  // namespace rw
