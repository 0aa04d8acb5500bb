// Where rectangles land: anchors, pivots, canvas scaling, transforms, stacking.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/content.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_components.h"
#include "ui_fixtures.h"

using rwtest::RectSpec;
using rwtest::UiFixture;

namespace {

// Builds small trees of rects on a canvas and compares the screen box they cover with numbers
// worked out by hand. A typical check makes a rect from a RectSpec, lets CornersOf reduce its four
// world corners to a Box, and has ExpectBox compare the edges. Coordinates are screen pixels with
// y growing upwards, so a top edge is the larger y. Unless a test resets the input to another
// size, the canvas is 480 × 800 at scale 1 and one unit is one pixel.
struct Box {
    glm::vec2 min, max;
};

// Takes the minimum and maximum over all four corners, so the result does not depend on corner
// order and a turned rect yields the upright box around it. Depth is dropped.
Box CornersOf(rw::GameObject* go) {
    glm::vec3 c[4];
    go->GetComponent<rw::RectTransform>()->GetWorldCorners(c);
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo, hi};
}

// Each edge is its own non-fatal check, so one run reports every edge that is off, labelled with
// the case.
void ExpectBox(const Box& got, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(got.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(got.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(got.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(got.max.y, max.y, 1e-3) << what;
}

}  // namespace

TEST_F(UiFixture, AnchorsPivotAndSizePlaceARectInItsParent) {
    // Parent panel on a 480 × 800 canvas at scale 1: x 140..340, y 350..450.
    rw::GameObject* panel = MakeRect(MakeCanvas(), "Panel", {.size = {200, 100}});
    struct Case {
        const char* what;
        RectSpec spec;
        glm::vec2 min, max;
    };
    // The positional specs read anchor min, anchor max, pivot, size, offset. Where the anchors are
    // apart, size is added to the stretched span. The bottom strip is 200 - 40 = 160 wide with its
    // pivot at 240 + 5 = 245, which gives x 165..325, and its bottom is 350 + 10 = 360.
    const Case cases[] = {
        {"centred", {.size = {50, 20}}, {215, 390}, {265, 410}},
        {"lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {50, 20}, {10, 5}}, {150, 355}, {200, 375}},
        {"upper-right corner", {{1, 1}, {1, 1}, {1, 1}, {50, 20}, {-10, -5}}, {280, 425}, {330, 445}},
        {"stretched with a margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}}, {150, 355}, {330, 445}},
        {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}}, {140, 420}, {340, 450}},
        {"bottom strip, offset", {{0, 0}, {1, 0}, {0.5f, 0}, {-40, 20}, {5, 10}}, {165, 360}, {325, 380}},
        {"pivot at its upper left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {40, 40}, {0, 0}}, {240, 360}, {280, 400}},
    };
    for (const Case& c : cases) {
        rw::GameObject* go = MakeRect(panel, c.what, c.spec);
        ExpectBox(CornersOf(go), c.min, c.max, c.what);
    }
}

TEST_F(UiFixture, CanvasScalesFromTheReferenceResolution) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // With match 0 the scale is width / 480, so 540 gives 1.125. With match 1 it is height / 800,
    // so 960 gives 1.2. A match of 0.5 blends the two by their geometric mean, the square root of
    // 2.25 × 2.4.
    const Case cases[] = {
        {480, 800, 0.0f, 1.0f},
        {540, 960, 0.0f, 1.125f},
        {1080, 1920, 0.0f, 2.25f},
        {540, 960, 1.0f, 1.2f},
        {1080, 1920, 0.5f, 2.3237900f},  // geometric mean of 2.25 and 2.4
        {1080, 2340, 0.0f, 2.25f},       // a tall phone keeps the full width
    };
    for (const Case& c : cases) {
        // The canvas takes its scale from this screen size, so the size is set before anything is
        // measured.
        rw::Input::Reset(c.width, c.height);
        rw::GameObject* canvas = MakeCanvas("Canvas" + std::to_string(c.width));
        canvas->GetComponent<rw::Canvas>()->matchWidthOrHeight = c.match;
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(canvas->GetComponent<rw::Canvas>()->scaleFactor(), c.scale, 1e-4) << what;

        const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        rw::GameObject* topRight = MakeRect(canvas, "TopRight", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}});
        // Offsets and sizes scale alike. At 540 × 960 and scale 1.125 the corner is (528.75,
        // 948.75) and the rect reaches 112.5 left and 56.25 down from it.
        const glm::vec2 corner(w - 10 * s, h - 10 * s);
        ExpectBox(CornersOf(topRight), corner - glm::vec2(100, 50) * s, corner, what + " top right");

        rw::GameObject* bottomLeft = MakeRect(canvas, "BottomLeft", {{0, 0}, {0, 0}, {0, 0}, {60, 40}, {20, 30}});
        ExpectBox(CornersOf(bottomLeft), glm::vec2(20, 30) * s, glm::vec2(80, 70) * s, what + " bottom left");

        rw::GameObject* full = MakeRect(canvas, "Full", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // A stretched rect with no size of its own covers the whole screen at any scale, including
        // sizes whose shape differs from 480 × 800.
        ExpectBox(CornersOf(full), {0, 0}, {w, h}, what + " full screen");
        // Widths repeat in the table and the canvas name is made from the width, so each canvas
        // goes before the next pass makes its own.
        engine.DestroyImmediate(canvas);
    }
}

TEST_F(UiFixture, TransformRotationAndScaleTurnTheRectAboutItsPivot) {
    rw::GameObject* canvas = MakeCanvas();
    rw::GameObject* turned = MakeRect(canvas, "Turned", {.size = {100, 50}});
    turned->transform()->SetLocalEulerAngles({0, 0, 90});
    // The pivot is the centre (240, 400). A quarter turn swaps the half extents 50 and 25, leaving
    // 25 to each side and 50 up and down.
    ExpectBox(CornersOf(turned), {215, 350}, {265, 450}, "turned a quarter");

    rw::GameObject* scaled = MakeRect(canvas, "Scaled", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}});
    scaled->transform()->SetLocalScale({2, 2, 1});
    // The pivot is the lower-left corner, so that point stays at (240, 400) and the doubled 200 ×
    // 100 grows only right and up.
    ExpectBox(CornersOf(scaled), {240, 400}, {440, 500}, "doubled about a corner pivot");

    // A child of a scaled parent scales with it.
    rw::GameObject* child = MakeRect(scaled, "Child", {{1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0}});
    // The child hangs from the parent's upper-right corner at (440, 500), and its 10 units become
    // 20 pixels through the parent's scale.
    ExpectBox(CornersOf(child), {420, 480}, {440, 500}, "child of the doubled rect");
}

TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
    rw::GameObject* canvas = MakeCanvas();
    rw::GameObject* go = MakeRect(canvas, "Box", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 30}});
    auto* rt = go->GetComponent<rw::RectTransform>();
    ExpectBox(CornersOf(go), {20, 30}, {30, 40}, "before");

    // The move is made relative to the current local position, so the test does not depend on
    // which point of the parent that position is measured from.
    glm::vec3 p = go->transform()->localPosition();
    go->transform()->SetLocalPosition(p + glm::vec3(5, 7, 0));
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(25, 37));
    ExpectBox(CornersOf(go), {25, 37}, {35, 47}, "after a transform move");

    rt->SetAnchoredPosition({0, 0});
    ExpectBox(CornersOf(go), {0, 0}, {10, 10}, "after setting the anchored position");
    // The Transform agrees at once: world position is the pivot in screen pixels.
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-4);
    EXPECT_NEAR(go->transform()->position().y, 0, 1e-4);
}

TEST_F(UiFixture, ContentFilesAuthorRectsWithPositionsAndAnchors) {
    // The component types are registered before the JSON is built, since it refers to them by type
    // name.
    rw::RegisterUiComponents();
    auto roots = rw::Content::BuildObjects(nlohmann::json::parse(R"([
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 2}],
       "children": [
         {"name": "A", "position": [15, -5, 0],
          "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
                          "pivot": [0, 1], "sizeDelta": [40, 20]}]},
         {"name": "B", "components": [{"type": "RectTransform", "anchorMin": [1, 0],
                          "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [30, 30],
                          "anchoredPosition": [-4, 6]}]}]}
    ])"),
                                           "ui.json", false);
    // Only the top object counts as a root; A and B are reached through it by path.
    ASSERT_EQ(roots.size(), 1u);
    // A has no anchoredPosition, so its position (15, -5) serves as the offset from the upper-left
    // corner: the top is 800 - 5 = 795 and the bottom 775. B gives anchoredPosition instead, so
    // its right edge is 480 - 4 = 476.
    ExpectBox(CornersOf(engine.Find("Canvas/A")), {15, 775}, {55, 795}, "A");
    ExpectBox(CornersOf(engine.Find("Canvas/B")), {446, 6}, {476, 36}, "B");
}

TEST_F(UiFixture, LayoutGroupStacksActiveRowsAndFitsTheContent) {
    rw::GameObject* canvas = MakeCanvas();
    rw::GameObject* list = MakeRect(canvas, "List", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* group = list->AddComponent<rw::LayoutGroup>();
    group->spacing = 10;
    // The padding is 5 at the sides and 20 above and below.
    group->padding = {5, 5, 20, 20};
    group->fitContent = true;
    rw::GameObject* a = MakeRect(list, "A", {.size = {0, 50}});
    rw::GameObject* hidden = MakeRect(list, "Hidden", {.size = {0, 70}});
    // An inactive row takes neither height nor spacing; counting it would push B down by 70 + 10.
    hidden->SetActive(false);
    rw::GameObject* b = MakeRect(list, "B", {.size = {0, 10}});
    // The preferred height replaces the row's own height of 10.
    b->AddComponent<rw::LayoutElement>()->preferredHeight = 80;
    // No frame is run here, so the layout pass is asked for directly before the boxes are read.
    rw::UiSystem::Get().Layout();

    ExpectBox(CornersOf(a), {5, 800 - 70}, {475, 800 - 20}, "first row under the top padding");
    // A ends at 730, the spacing of 10 puts B's top at 720, and its 80 units end at 640. Both rows
    // are widened to 480 - 5 - 5 = 470 although their own width is 0.
    ExpectBox(CornersOf(b), {5, 800 - 160}, {475, 800 - 80}, "second row after the spacing");
    // 20 + 50 + 10 + 80 + 20
    EXPECT_FLOAT_EQ(list->GetComponent<rw::RectTransform>()->rect().size().y, 180);
}

TEST_F(UiFixture, SizingAlongAnAxisKeepsTheAnchors) {
    rw::GameObject* panel = MakeRect(MakeCanvas(), "Panel", {.size = {200, 100}});
    // Stretched across the panel's width with a 20-unit margin: width 180.
    rw::GameObject* bar = MakeRect(panel, "Bar", {{0, 0}, {1, 0}, {0, 0}, {-20, 10}, {0, 0}});
    auto* rt = bar->GetComponent<rw::RectTransform>();
    rt->SetSizeWithCurrentAnchors(0, 50);
    // The anchors span 200, so a width of 50 is stored as 50 - 200 = -150. The height is
    // untouched.
    EXPECT_EQ(rt->sizeDelta, glm::vec2(-150, 10));
    EXPECT_EQ(rt->rect().size(), glm::vec2(50, 10));
    rt->SetSizeWithCurrentAnchors(1, 30);
    // The vertical anchors coincide, so a height of 30 is stored as it is. With the pivot at the
    // lower left, the bar keeps its corner at (140, 350) through both changes.
    ExpectBox(CornersOf(bar), {140, 350}, {190, 380}, "after both axes");
}
