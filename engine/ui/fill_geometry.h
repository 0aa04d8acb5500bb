#pragma once
// Geometry of filled images: the part of a rectangle that a fill amount shows.
#include "engine/ui/ui_geometry.h"

namespace rw {

// Horizontal: origin 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: origin 0 bottom, 1 right, 2 top, 3 left; the filled sector starts
// pointing from the centre to that side and turns clockwise or not. Angles are
// taken in the rectangle's normalised square: 0.25 covers one quarter turn of
// that square (side midpoint to side midpoint) whatever the rectangle's aspect.
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct FillSpec {
    FillMethod method = FillMethod::Horizontal;
    int origin = 0;
    float amount = 1.0f;
    bool clockwise = true;
};

// Appends the filled part of `rect` (uv from `uvRect`: min x, y, max x, y).
void AppendFilledRect(UiGeometry& geo, const UiRect& rect, const glm::vec4& uvRect,
                      const FillSpec& fill, const glm::vec4& color);

}  // namespace rw
