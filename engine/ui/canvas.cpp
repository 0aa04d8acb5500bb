/*
 * Fits a canvas laid out in reference units to the real screen. One scale factor, worked out
 * afresh from the current screen size at each call, feeds the canvas rectangle, the matrix to
 * screen pixels and the placing of the object itself, so the three agree. Enabling and disabling
 * register the canvas with the interface system, which its Update also drives.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace rw {

float CanvasScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    const float m = std::fmin(std::fmax(match, 0.0f), 1.0f);
    // Blends the two ratios as powers of two: width ratio 2, height ratio 1 and match 0.5 give
    // 2^0.5, about 1.41.
    return std::exp2((1.0f - m) * logW + m * logH);
}

static glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
    return CanvasScaleFactor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

UiRect Canvas::CanvasRect() const {
    // Centred on the origin: a 1920 × 1080 screen at scale 2 spans -480 to 480 by -270 to 270.
    const glm::vec2 half = ScreenSize() / scaleFactor() * 0.5f;
    return {-half, half};
}

glm::mat4 Canvas::ToScreen() const {
    const float s = scaleFactor();
    const glm::vec2 centre = ScreenSize() * 0.5f;
    glm::mat4 m(1.0f);
    m[0][0] = s;
    m[1][1] = s;
    m[3] = glm::vec4(centre, 0.0f, 1.0f);
    return m;
}

void Canvas::PlaceOnScreen() {
    Transform* t = transform();
    // Only a canvas without a parent is placed; its depth is kept.
    if (t->parent()) return;
    const float s = scaleFactor();
    t->SetLocalPosition({ScreenSize() * 0.5f, t->localPosition().z});
    t->SetLocalScale({s, s, 1.0f});
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() { UiSystem::Get().AddCanvas(*this); }
void Canvas::OnDisable() { UiSystem::Get().RemoveCanvas(*this); }
void Canvas::Update() { UiSystem::Get().ProcessFrame(); }

void Canvas::Reflect(Reflector& r) {
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("sortingOrder", sortingOrder);
}

}  // namespace rw
