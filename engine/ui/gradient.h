#pragma once
// Two-colour gradient over the mesh of the text or image on the same object:
// each vertex gets EndColor at the lowest coordinate along the axis (y for
// Vertical, x for Horizontal) and StartColor at the highest, by
// t = (coordinate − lowest) / (highest − lowest) − Offset, clamped to 0..1.
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace rw {

enum class GradientDirection { Vertical, Horizontal };

class Gradient final : public Component, public UiMeshModifier {
    RW_COMPONENT(Gradient)

public:
    GradientDirection GradientType = GradientDirection::Vertical;
    float Offset = 0.0f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{0.0f, 0.0f, 0.0f, 1.0f};

    void ModifyMesh(UiGeometry& geo) override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
