// Filled image geometry: the triangles cover exactly the part the fill shows.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/ui/fill_geometry.h"

namespace {

// Twice the signed area of the triangle a, b, p: positive when `p` lies to the left of the line
// from a to b, zero when it lies on it.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether `p` lies in a triangle of `geo`; counts clockwise triangles as faults.
bool Covered(const rw::UiGeometry& geo, glm::vec2 p) {
    for (size_t i = 0; i + 2 < geo.indices.size(); i += 3) {
        const glm::vec2 a = geo.vertices[geo.indices[i]].position;
        const glm::vec2 b = geo.vertices[geo.indices[i + 1]].position;
        const glm::vec2 c = geo.vertices[geo.indices[i + 2]].position;
        EXPECT_GE(Cross(a, b, c), 0.0f) << "triangles wind counter-clockwise";
        // Points on an edge count as inside, so a seam between two triangles is covered. Callers
        // must keep their samples off the outer border of the fill.
        if (Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0) return true;
    }
    return false;
}

float Wrap360(float d) {
    // std::fmod keeps the sign of its input, so -90 stays -90 and needs the added 360 to become
    // 270.
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

const glm::vec4 kUv{0, 0, 1, 1};
const glm::vec4 kWhite{1.0f};

}  // namespace

TEST(UiFill, RadialFillCoversTheSweptAngleOnly) {
    // Centred on the origin, so a sample's polar angle is also its angle in the fill.
    const rw::UiRect square{{-50, -50}, {50, 50}};
    // Indexed by the fill origin, in degrees counter-clockwise from the positive x axis.
    const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
    for (int origin = 0; origin < 4; ++origin) {
        for (bool clockwise : {true, false}) {
            for (float amount : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                rw::UiGeometry geo;
                rw::AppendFilledRect(geo, square, kUv,
                                     {rw::FillMethod::Radial360, origin, amount, clockwise}, kWhite);
                if (amount == 0.0f) {
                    EXPECT_TRUE(geo.indices.empty());
                }
                const float dir = clockwise ? -1.0f : 1.0f;
                // Starting half a step in keeps the samples off the fill's borders. The closest is
                // 288.75 degrees past the start, against the 288 at which a fill of 0.8 ends.
                for (float a = 3.75f; a < 360.0f; a += 7.5f) {
                    const float r = glm::radians(a);
                    // Sample near the centre and out in the corners of the square.
                    for (float radius : {20.0f, 60.0f}) {
                        const glm::vec2 p = radius * glm::vec2(std::cos(r), std::sin(r));
                        // Radius 60 leaves the square along the axes and stays inside only towards
                        // the corners. Stopping at 49 keeps samples off the sides at 50.
                        if (std::fabs(p.x) > 49 || std::fabs(p.y) > 49) continue;
                        // Degrees swept from the start to the sample, in the fill's direction.
                        // Clockwise from the bottom (270), a sample at 183.75 is 86.25 along, so a
                        // quarter fill of 90 covers it. At amount 0 nothing is below 0, and at
                        // amount 1 everything is below 360.
                        const bool expected = Wrap360(dir * (a - starts[origin])) < 360.0f * amount;
                        EXPECT_EQ(Covered(geo, p), expected)
                            << "origin " << origin << (clockwise ? " clockwise" : " counter") << " amount "
                            << amount << " angle " << a << " radius " << radius;
                    }
                }
            }
        }
    }
}

TEST(UiFill, RadialQuarterOfAWideRectEndsAtTheSideMidpoint) {
    // Angles are those of the rectangle's own square: a quarter clockwise from
    // the bottom fills the lower-left quarter of a 200 × 100 rectangle.
    rw::UiGeometry geo;
    rw::AppendFilledRect(geo, {{0, 0}, {200, 100}}, kUv, {rw::FillMethod::Radial360, 0, 0.25f, true},
                         kWhite);
    EXPECT_TRUE(Covered(geo, {10, 10}));
    // Lies with (105, 5) on either side of the middle at x 100, as (5, 45) and (5, 55) do around y
    // 50, so both borders of the quarter are pinned.
    EXPECT_TRUE(Covered(geo, {95, 5}));
    EXPECT_TRUE(Covered(geo, {5, 45}));
    EXPECT_FALSE(Covered(geo, {105, 5}));
    EXPECT_FALSE(Covered(geo, {5, 55}));
    EXPECT_FALSE(Covered(geo, {150, 80}));
}

TEST(UiFill, LinearFillsCropFromTheirOrigin) {
    struct Case {
        rw::FillMethod method;
        int origin;
        // The corners expected after cropping. Origin 0 keeps the left or bottom part and origin 1
        // the right or top. The uv range shrinks in step: a quarter of the width 0.5 is 0.125, so
        // it ends at 0.625 or begins at 0.875.
        glm::vec2 min, max, uvMin, uvMax;
    };
    // A 0.25 fill of a 100 × 40 rectangle with a uv rectangle (0.5, 0)..(1, 1).
    const Case cases[] = {
        {rw::FillMethod::Horizontal, 0, {0, 0}, {25, 40}, {0.5f, 0}, {0.625f, 1}},
        {rw::FillMethod::Horizontal, 1, {75, 0}, {100, 40}, {0.875f, 0}, {1, 1}},
        {rw::FillMethod::Vertical, 0, {0, 0}, {100, 10}, {0.5f, 0}, {1, 0.25f}},
        {rw::FillMethod::Vertical, 1, {0, 30}, {100, 40}, {0.5f, 0.75f}, {1, 1}},
    };
    for (const Case& c : cases) {
        rw::UiGeometry geo;
        rw::AppendFilledRect(geo, {{0, 0}, {100, 40}}, {0.5f, 0, 1, 1}, {c.method, c.origin, 0.25f, true},
                             kWhite);
        // A linear fill is one cropped quad, so the bounds collected below describe it completely.
        ASSERT_EQ(geo.vertices.size(), 4u);
        // Started beyond any coordinate in use and in reverse, so the first vertex sets both ends.
        glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
        for (const auto& v : geo.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            uvLo = glm::min(uvLo, v.uv);
            uvHi = glm::max(uvHi, v.uv);
        }
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                                 std::to_string(c.origin);
        EXPECT_EQ(lo, c.min) << what;
        EXPECT_EQ(hi, c.max) << what;
        // The uv values come out of a calculation with fractions and get a small tolerance, while
        // the positions are whole numbers and are compared exactly.
        EXPECT_NEAR(uvLo.x, c.uvMin.x, 1e-6) << what;
        EXPECT_NEAR(uvLo.y, c.uvMin.y, 1e-6) << what;
        EXPECT_NEAR(uvHi.x, c.uvMax.x, 1e-6) << what;
        EXPECT_NEAR(uvHi.y, c.uvMax.y, 1e-6) << what;
    }
}
