// Skipping what a camera cannot see: the view's planes, and the bend that
// moves distant shapes (a bent shape must never be skipped while on screen).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/render/frustum.h"
#include "render_gl_fixture.h"

using rwtest::Distance;
using rwtest::GlFixture;

namespace {

// A camera at the origin looking along +z: 90 degrees each way, clip planes at 1 and 100.
rw::Frustum TestView() {
    // Projection times view, in that order, because glm multiplies column vectors from the right:
    // a point goes to camera space first. With 90 degrees and a square aspect, the view reaches as
    // far sideways and up as the point is deep, so at depth 10 it spans -10 to 10.
    return rw::Frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f) *
                       glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
}

rw::Bounds3 Box(const glm::vec3& center, float half) { return {center - half, center + half}; }

}  // namespace

TEST(FrustumTest, BoxesAreSeenUnlessWhollyOutsideOnePlane) {
    struct Case {
        const char* what;
        rw::Bounds3 box;
        bool seen;
    };
    // The reach at a box's far side decides the sideways cases. The box off to the left spans x
    // -16 to -14 and ends at depth 11, where the view reaches only -11, so it is outside. The one
    // cut by the left edge spans -11 to -9 and is partly inside. Along the depth, 105 to 115 is
    // past the far plane at 100, while 95 to 105 crosses it.
    const Case cases[] = {
        {"ahead", Box({0, 0, 10}, 1), true},
        {"behind", Box({0, 0, -10}, 1), false},
        {"round the camera", Box({0, 0, 0}, 2), true},
        {"beyond the far plane", Box({0, 0, 110}, 5), false},
        {"across the far plane", Box({0, 0, 100}, 5), true},
        {"off to the left", Box({-15, 0, 10}, 1), false},
        {"cut by the left edge", Box({-10, 0, 10}, 1), true},
        {"above", Box({0, 15, 10}, 1), false},
        {"below, cut by the bottom edge", Box({0, -10.5f, 10}, 1), true},
    };
    const rw::Frustum view = TestView();
    for (const Case& c : cases) EXPECT_EQ(view.Intersects(c.box), c.seen) << c.what;
}

TEST(FrustumTest, PlacedBoundsHoldThePlacedCorners) {
    // Each axis has a different extent, so a mix-up of axes changes the result.
    const rw::Bounds3 local{{-1, -2, -3}, {1, 2, 3}};
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(5, -1, 2));
    model = glm::rotate(model, glm::radians(35.0f), glm::normalize(glm::vec3(1, 2, 0.5f)));
    // Each glm call multiplies on the right, so points are scaled first, then rotated, then moved.
    // The uneven scale and the tilted axis make every local axis contribute to every world axis.
    model = glm::scale(model, glm::vec3(2, 0.5f, 1));
    const rw::Bounds3 placed = rw::TransformBounds(local, model);
    // Starting values far outside the expected range, so the first corner replaces both.
    glm::vec3 least(1e9f), most(-1e9f);
    // The three low bits of i pick min or max per axis: i = 5 is binary 101, which takes max x,
    // min y and max z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                               i & 4 ? local.max.z : local.min.z};
        const glm::vec3 p = glm::vec3(model * glm::vec4(corner, 1.0f));
        least = glm::min(least, p);
        most = glm::max(most, p);
    }
    // Compared for equality within rounding, so bounds that are too loose fail as well as bounds
    // that are too tight.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(placed.min[axis], least[axis], 1e-4f) << axis;
        EXPECT_NEAR(placed.max[axis], most[axis], 1e-4f) << axis;
    }
}

// Every bent point of the box lies in the bent box, including where a bias
// against the bend turns the offset back within the box's depths.
TEST(FrustumTest, BentBoundsHoldEveryBentPoint) {
    struct Case {
        const char* what;
        rw::BendSettings bend;
        rw::Bounds3 box;
    };
    // In the turning-back case the sideways offset is 0.01 d² - 0.4 d, with d counted from depth
    // 5. It is 0 at the front of the box and 2.25 at the back (d = 45), but -4 at d = 20, so
    // bounds taken from the two ends alone would miss the middle.
    const Case cases[] = {
        {"sideways and down", {true, 0.01f, 0.02f, 0.0f, 0.0f, 10.0f}, {{-2, 0, 5}, {2, 3, 60}}},
        {"bias only", {true, 0.0f, 0.0f, -0.1f, 0.2f, 0.0f}, {{-2, 0, 5}, {2, 3, 60}}},
        {"turning back inside the box", {true, 0.01f, -0.004f, -0.4f, 0.2f, 5.0f}, {{-1, -1, 0}, {1, 1, 50}}},
        {"wholly before the start", {true, 0.05f, 0.05f, 0.0f, 0.0f, 80.0f}, {{-1, -1, 0}, {1, 1, 50}}},
        {"across the camera", {true, 0.01f, 0.01f, 0.0f, 0.0f, 0.0f}, {{-4, -4, -20}, {4, 4, 20}}},
        {"all four channels, bias against bend", {true, -0.0015f, 0.002f, 0.008f, -0.003f, 12.0f},
         {{-20, 0, 0}, {20, 30, 300}}},
    };
    const glm::vec3 eye(0.0f), fwd(0, 0, 1);
    for (const Case& c : cases) {
        const rw::Bounds3 bent = rw::BentBounds(c.box, eye, fwd, c.bend);
        // 41 depths, both ends included, so that a turning point between the ends is sampled too.
        constexpr int kSteps = 40;
        for (int i = 0; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            for (const glm::vec2 xy : {glm::vec2(0, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
                const glm::vec3 p{glm::mix(c.box.min.x, c.box.max.x, xy.x), glm::mix(c.box.min.y, c.box.max.y, xy.y),
                                  glm::mix(c.box.min.z, c.box.max.z, t)};
                // With the eye at the origin looking along +z, the dot product is simply the
                // point's z.
                const glm::vec3 moved = p + c.bend.Offset(glm::dot(p - eye, fwd));
                for (int axis = 0; axis < 3; ++axis) {
                    // Only containment is checked: bent bounds may be larger than needed, which
                    // costs a draw call, but not smaller, which would lose a visible shape. The
                    // margin absorbs float rounding.
                    EXPECT_GE(moved[axis], bent.min[axis] - 1e-4f) << c.what << " at depth " << p.z;
                    EXPECT_LE(moved[axis], bent.max[axis] + 1e-4f) << c.what << " at depth " << p.z;
                }
            }
        }
    }
}

TEST(FrustumTest, NoBendLeavesTheBoxAsItIs) {
    // The amounts are large on purpose: the enabled flag alone must switch the bend off. The
    // results are then compared exactly.
    rw::BendSettings off{false, 0.5f, 0.5f, 1.0f, 1.0f, 0.0f};
    const rw::Bounds3 box{{-1, -1, 10}, {1, 1, 20}};
    const rw::Bounds3 bent = rw::BentBounds(box, glm::vec3(0.0f), {0, 0, 1}, off);
    EXPECT_EQ(bent.min, box.min);
    EXPECT_EQ(bent.max, box.max);
}

TEST_F(GlFixture, ShapesOutOfViewCostNoDrawCall) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, 64, {0, 0, 0, 1});
    MakeShape("box", {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    MakeShape("box", {0, 0, -5}, {1, 1, 1}, {1, 0, 0, 1});
    MakeShape("box", {30, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
    // Skipped for its distance, which relies on the camera's default far plane lying nearer than
    // this box.
    MakeShape("box", {0, 0, 2000}, {1, 1, 1}, {1, 0, 0, 1});
    DrawAndRead(*cam);
    EXPECT_EQ(renderer_->drawCalls(), 1);
}

// A shape outside the view until the bend brings it onto the screen is drawn
// where the bend puts it.
TEST_F(GlFixture, ShapesTheBendBringsIntoViewAreDrawn) {
    struct Case {
        const char* what;
        glm::vec3 at;
        rw::BendSettings bend;
    };
    // At depth 40 the view's half width is 40 tan 30° ≈ 23 units; the bend
    // moves the shape by about 32 units onto the middle of the view.
    const Case cases[] = {
        {"from the left", {-32, 0, 40}, {true, 0.02f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"from above", {0, 32, 40}, {true, 0.0f, 0.02f, 0.0f, 0.0f, 0.0f}},
        {"from the right by the bias", {32, 0, 40}, {true, 0.0f, 0.0f, -0.8f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Emptied before the new engine is made, because assigning directly would build the second
        // engine while the first is still alive. It also removes the previous case's camera and
        // shape.
        engine_.reset();
        engine_ = std::make_unique<rw::Engine>();
        rw::Camera* cam = MakeTargetCamera({0, 0, 0}, 64, {0, 0, 0, 1});
        MakeShape("box", c.at, {4, 4, 4}, {1, 0, 0, 1});
        rw::RenderSettings::bend = c.bend;
        const auto& px = DrawAndRead(*cam);
        // At depth 40 a 4-unit box is only about 5.5 pixels wide, close to the 6 by 6 block
        // averaged here, so a shape drawn a few pixels off the middle pulls the average away from
        // red.
        EXPECT_LT(Distance(rwtest::Average(px, 64, 29, 29, 35, 35), {255, 0, 0}), 10.0f) << c.what;
    }
}
