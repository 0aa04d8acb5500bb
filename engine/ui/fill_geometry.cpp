/*
 * Builds the triangles for the part of a rectangle that a fill amount leaves visible.
 * AppendFilledRect clamps the amount and picks the shape: one quad for straight fills, a fan
 * around the centre for radial ones. Both work in 0..1 coordinates, and Mapper derives position
 * and uv from the same point, so the picture is cut off rather than squeezed.
 */
#include "engine/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace rw {

namespace {

// Holds references, so it must not outlive the rectangle and uv it was built from.
struct Mapper {
    const UiRect& rect;
    const glm::vec4& uv;
    // Point at n (0..1 of the rectangle) with its uv.
    uint32_t Add(UiGeometry& geo, glm::vec2 n, const glm::vec4& color) const {
        return geo.AddVertex(rect.min + n * rect.size(),
                             glm::mix(glm::vec2(uv.x, uv.y), glm::vec2(uv.z, uv.w), n), color);
    }
};

void AddSpan(UiGeometry& geo, const Mapper& m, glm::vec2 n0, glm::vec2 n1, const glm::vec4& color) {
    const uint32_t a = m.Add(geo, n0, color);
    const uint32_t b = m.Add(geo, {n1.x, n0.y}, color);
    const uint32_t c = m.Add(geo, n1, color);
    const uint32_t d = m.Add(geo, {n0.x, n1.y}, color);
    geo.AddTriangle(a, b, c);
    geo.AddTriangle(a, c, d);
}

// Where a ray from the centre at `degrees` leaves the square, as 0..1 of it.
glm::vec2 SquareEdge(float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 d(std::cos(r), std::sin(r));
    // Dividing by the larger component pushes the circle point out to the square from −1 to 1: 45
    // degrees gives (1, 1), a corner. The divisor is never below about 0.7.
    const glm::vec2 n = d / std::max(std::fabs(d.x), std::fabs(d.y));
    return (n + 1.0f) * 0.5f;
}

// fmod keeps the sign of its input, so −45 needs the added turn to become 315.
float Wrap360(float deg) {
    const float w = std::fmod(deg, 360.0f);
    return w < 0 ? w + 360.0f : w;
}

// Corners inside the sweep need their own vertices; a straight edge between points on two
// different sides would cut the corner off.
void AddRadial(UiGeometry& geo, const Mapper& m, const FillSpec& fill, float amount,
               const glm::vec4& color) {
    static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(fill.origin, 0, 3)];
    const float dir = fill.clockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * amount;

    // Boundary points in sweep order: start, the corners passed, end.
    float travel[6];
    int count = 0;
    travel[count++] = 0.0f;
    float corners[4];
    int cornerCount = 0;
    for (int k = 0; k < 4; ++k) {
        // Degrees travelled from the start to this corner. Clockwise from the bottom (270), the
        // corners at 135 and 225 give 135 and 45, so half a turn (180) passes both, found in the
        // wrong order and sorted below.
        const float d = Wrap360(dir * (45.0f + 90.0f * k - start));
        if (d > 0.0f && d < sweep) corners[cornerCount++] = d;
    }
    for (int k = 1; k < cornerCount; ++k)  // at most four: insertion sort
        for (int j = k; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
    for (int k = 0; k < cornerCount; ++k) travel[count++] = corners[k];
    travel[count++] = sweep;

    const uint32_t centre = m.Add(geo, {0.5f, 0.5f}, color);
    uint32_t prev = m.Add(geo, SquareEdge(start), color);
    for (int i = 1; i < count; ++i) {
        const uint32_t next = m.Add(geo, SquareEdge(start + dir * travel[i]), color);
        // Counter-clockwise triangles either way.
        if (dir > 0) geo.AddTriangle(centre, prev, next);
        else geo.AddTriangle(centre, next, prev);
        prev = next;
    }
}

}  // namespace

void AppendFilledRect(UiGeometry& geo, const UiRect& rect, const glm::vec4& uvRect,
                      const FillSpec& fill, const glm::vec4& color) {
    const float a = std::clamp(fill.amount, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const Mapper m{rect, uvRect};
    switch (fill.method) {
        case FillMethod::Horizontal:
            // Origin 1 grows from the far side: an amount of 0.25 covers 0.75 to 1. Other values
            // grow from the near side.
            if (fill.origin == 1) AddSpan(geo, m, {1.0f - a, 0.0f}, {1.0f, 1.0f}, color);
            else AddSpan(geo, m, {0.0f, 0.0f}, {a, 1.0f}, color);
            break;
        case FillMethod::Vertical:
            if (fill.origin == 1) AddSpan(geo, m, {0.0f, 1.0f - a}, {1.0f, 1.0f}, color);
            else AddSpan(geo, m, {0.0f, 0.0f}, {1.0f, a}, color);
            break;
        case FillMethod::Radial360: AddRadial(geo, m, fill, a, color); break;
    }
}

}  // namespace rw
