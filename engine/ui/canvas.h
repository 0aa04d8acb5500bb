#pragma once
// The root of an interface: a screen-covering surface laid out in reference
// pixels (480 × 800 by default) and scaled to the real screen.
//
// Scale rule (screen W × H, reference w × h, m = matchWidthOrHeight):
//   scale = 2 ^ ((1 − m) · log2(W / w) + m · log2(H / h))
// so m = 0 matches the width (the default: a portrait layout keeps its full
// width on tall and short phones alike, extra height goes to the anchors),
// m = 1 matches the height and values between blend the two. The canvas
// rectangle is then (W / scale) × (H / scale) canvas units, pivot at its centre.
//
// A canvas below another canvas draws in place with its parent's; root canvases
// draw in ascending sortingOrder.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

namespace rw {

class Canvas final : public Component {
    RW_COMPONENT(Canvas)

public:
    glm::vec2 referenceResolution{480.0f, 800.0f};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The canvas rectangle in canvas units, centred on the origin.
    UiRect CanvasRect() const;
    // Canvas units (origin at the canvas centre) to screen pixels.
    glm::mat4 ToScreen() const;
    // Gives a root canvas's Transform (when it has no parent) the screen
    // placement, so transform math on interface objects yields screen pixels.
    void PlaceOnScreen();
    // True unless an ancestor also has a canvas.
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reflect(Reflector& r) override;
};

float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight);

}  // namespace rw
