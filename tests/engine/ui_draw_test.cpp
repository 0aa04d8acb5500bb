// The draw list: order, batching, clipping, colours and text.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/gradient.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "ui_fixtures.h"

using rwtest::RectSpec;
using rwtest::UiFixture;

namespace {

// Scenes of images and labels are built under a canvas, turned into a draw list and checked down
// to single vertices, indices and commands. The fixture makes a first canvas before each test; the
// test adds graphics, calls Build() and reads `list`, which is filled anew by each call.
// Properties are changed directly between builds, so a rebuild must pick up the current state.
// Quads take four vertices and six indices, which is how 18 indices are read as three quads and 36
// vertices as nine.
const RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

class UiDraw : public UiFixture {
protected:
    rw::UiDrawList list;
    rw::GameObject* canvas = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
    }
    void Build() { rw::BuildUiDrawList(list); }
    // Lower-left corner of the `quad`-th quad of the list.
    glm::vec2 QuadMin(size_t quad) const {
        // Starts far beyond any position used here, so the first vertex lowers it; taking the
        // minimum makes the result independent of the order of the corners.
        glm::vec2 lo(1e9f);
        for (size_t i = quad * 4; i < quad * 4 + 4; ++i) lo = glm::min(lo, list.vertices[i].position);
        return lo;
    }
};

}  // namespace

TEST_F(UiDraw, ParentsDrawBeforeChildrenAndSameTextureQuadsShareACommand) {
    rw::Image* a = MakeImage(canvas, "A", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}});
    MakeImage(a->gameObject(), "AChild", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {20, 0}});
    MakeImage(canvas, "B", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 0}});
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 18u);
    EXPECT_EQ(list.commands[0].texture, rw::SpriteLibrary::Plain()->texture);
    EXPECT_LT(list.commands[0].clip.z, 0) << "no clipping";
    // The x offsets 0, 20 and 40 identify A, its child and B, so these positions show the
    // depth-first order: B waits until A's child is drawn.
    EXPECT_EQ(QuadMin(0), glm::vec2(0, 0));
    EXPECT_EQ(QuadMin(1), glm::vec2(20, 0));
    EXPECT_EQ(QuadMin(2), glm::vec2(40, 0));

    // Built-in sprites share the plain images' texture and join their run...
    rw::Image* mid = MakeImage(a->gameObject(), "Mid", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {30, 0}});
    mid->SetSprite("Circle");
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 24u);
    // ...while a picture of its own splits it.
    auto picture = std::make_shared<rw::Texture>(8, 8, rw::PixelFormat::RGBA8);
    // Mid is drawn between AChild and B, so its own texture breaks one run of four quads into
    // three: two quads from index 0, Mid from 12 and B from 18.
    mid->SetTexture(picture);
    Build();
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[1].texture, picture);
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].firstIndex, 12u);
    EXPECT_EQ(list.commands[2].firstIndex, 18u);
}

TEST_F(UiDraw, CanvasesDrawInSortingOrder) {
    rw::GameObject* top = MakeCanvas("Top", 3);
    MakeImage(top, "OnTop", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 0}});
    MakeImage(canvas, "Below", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 0}});
    rw::GameObject* bottom = MakeCanvas("Bottom", -2);
    MakeImage(bottom, "Lowest", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}});
    // The canvases were made in the order default, Top, Bottom, but their quads must come out at
    // 0, 50, 100: sorting order -2 first, then the default, then 3.
    Build();
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(QuadMin(0).x, 0);
    EXPECT_EQ(QuadMin(1).x, 50);
    EXPECT_EQ(QuadMin(2).x, 100);
}

TEST_F(UiDraw, MasksClipTheirChildrenAndDropWhatIsOutside) {
    rw::Image* view = MakeImage(canvas, "View", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}});
    view->gameObject()->AddComponent<rw::RectMask>();
    MakeImage(view->gameObject(), "Inside", {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {0, 0}});
    MakeImage(view->gameObject(), "Partly", {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {80, 0}});
    MakeImage(view->gameObject(), "Outside", {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {200, 0}});
    MakeImage(canvas, "After", {.size = {10, 10}});
    Build();
    // The four graphics that are kept share one texture; the change of clip alone makes three
    // commands: the view, its two children, then After.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_LT(list.commands[0].clip.z, 0) << "the view itself is not clipped";
    EXPECT_EQ(list.commands[1].clip, glm::ivec4(10, 20, 100, 50));
    EXPECT_EQ(list.commands[1].indexCount, 12u) << "the child wholly outside is dropped";
    EXPECT_LT(list.commands[2].clip.z, 0);
}

TEST_F(UiDraw, ColoursCombineTintGroupAlphaAndGradient) {
    rw::GameObject* panel = MakeRect(canvas, "Panel", kFull);
    panel->AddComponent<rw::CanvasGroup>()->alpha = 0.5f;
    rw::Image* img = MakeImage(panel, "Img", {.size = {100, 100}}, {1, 0.5f, 1, 0.8f});
    img->SetTint({0.5f, 1, 1, 1});
    Build();
    ASSERT_EQ(list.vertices.size(), 4u);
    // Image colour times tint times group alpha: red 1 × 0.5, green 0.5 × 1, alpha 0.8 × 0.5 =
    // 0.4.
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0.5f, 0.5f, 1, 0.4f));

    auto* g = img->gameObject()->AddComponent<rw::Gradient>();
    g->StartColor = {1, 1, 0, 1};
    g->EndColor = {0, 0, 1, 1};
    Build();
    for (const rw::UiVertex& v : list.vertices) {
        const bool top = v.position.y > 400;
        // The gradient takes the place of the image's own colour, while tint and group alpha still
        // apply: the start (1, 1, 0, 1) becomes (0.5, 1, 0, 0.5), with alpha 0.5 and not 0.4.
        const glm::vec4 expected = top ? glm::vec4(0.5f, 1, 0, 0.5f) : glm::vec4(0, 0, 1, 0.5f);
        EXPECT_EQ(v.color, expected) << "at y " << v.position.y;
    }
    g->Offset = 0.5f;  // the top now sits halfway
    Build();
    for (const rw::UiVertex& v : list.vertices) {
        if (v.position.y > 400) {
            // Halfway between start and end is (0.5, 0.5, 0.5, 1); the tint then halves the red
            // and the group the alpha.
            EXPECT_EQ(v.color, glm::vec4(0.25f, 0.5f, 0.5f, 0.5f));
        }
    }
}

TEST_F(UiDraw, SlicedImagesKeepTheirCornersAndFilledOnesShowTheirPart) {
    rw::Image* panel = MakeImage(canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0}});
    panel->SetSprite("RoundedRect");
    panel->type = rw::ImageType::Sliced;
    Build();
    ASSERT_EQ(list.vertices.size(), 36u) << "nine quads";
    // The lower-left corner quad stays at the sprite's 16-pixel border.
    EXPECT_EQ(QuadMin(1), glm::vec2(16, 0));
    // Quad 3 opens the second row: quads run left to right, then upwards, three to a row.
    EXPECT_EQ(QuadMin(3), glm::vec2(0, 16));

    panel->type = rw::ImageType::Filled;
    panel->fillMethod = rw::FillMethod::Radial360;
    panel->fillAmount = 0.0f;
    Build();
    EXPECT_TRUE(list.commands.empty()) << "nothing to draw at fill 0";
}

TEST_F(UiDraw, PicturesKeepTheirAspectWhenAsked) {
    rw::Image* img = MakeImage(canvas, "Picture", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0}});
    auto picture = std::make_shared<rw::Texture>(40, 40, rw::PixelFormat::RGBA8);
    img->SetTexture(picture);
    // The scale is the smaller of 200 / 40 and 100 / 40, so 2.5; the 100 pixels left over in width
    // are split into 50 on either side.
    img->preserveAspect = true;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, picture);
    // A square picture in a 200 × 100 rectangle: 100 × 100, centred.
    EXPECT_EQ(QuadMin(0), glm::vec2(50, 0));
    EXPECT_EQ(list.vertices[2].position, glm::vec2(150, 100));
    EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 0));
    EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 1));
}

TEST_F(UiDraw, TextDrawsAtlasGlyphsInsideItsRect) {
    auto* label = MakeRect(canvas, "Label", {{0, 0}, {0, 0}, {0, 0}, {300, 60}, {50, 100}})
                      ->AddComponent<rw::Text>();
    label->text = "Hello";
    label->fontSize = 30;
    Build();
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_NE(list.commands[0].texture, nullptr);
    EXPECT_EQ(list.commands[0].texture->format(), rw::PixelFormat::R8);
    EXPECT_EQ(list.commands[0].indexCount, 30u) << "one quad a letter";
    for (const rw::UiVertex& v : list.vertices) {
        EXPECT_GE(v.position.x, 50);
        EXPECT_LE(v.position.x, 350);
        EXPECT_GE(v.position.y, 100);
        EXPECT_LE(v.position.y, 160);
    }
    // Runs from the first glyph's first vertex to the last glyph's last one, which need not be the
    // full ink width; only the ratio to the same measure below counts.
    const float width480 = list.vertices.back().position.x - list.vertices.front().position.x;

    // On a screen twice as wide the glyphs are laid out twice as large.
    rw::Input::Reset(960, 1600);
    Build();
    const float width960 = list.vertices.back().position.x - list.vertices.front().position.x;
    EXPECT_NEAR(width960, 2 * width480, 2.0f);
}

TEST_F(UiDraw, TextColourTagsAndBestFitReachTheGlyphs) {
    auto* label = MakeRect(canvas, "Label", {{0, 0}, {0, 0}, {0, 0}, {300, 60}, {0, 0}})
                      ->AddComponent<rw::Text>();
    label->text = "<color=red>A</color>B";
    label->color = {0, 0, 1, 1};
    Build();
    ASSERT_EQ(list.vertices.size(), 8u);
    // The tag replaces the label's blue rather than tinting it, as red times blue would be black;
    // vertex 4 opens the second quad, the B.
    EXPECT_EQ(list.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.vertices[4].color, glm::vec4(0, 0, 1, 1));

    // A long text shrinks into its box with best fit.
    label->text = "A rather long caption that cannot fit";
    label->fontSize = 40;
    // Without wrapping the text stays on one line, so the overflow shows in x; the rectangle
    // starts at 0, which makes 300 its right edge.
    label->wrap = false;
    Build();
    float right = 0;
    for (const rw::UiVertex& v : list.vertices) right = std::max(right, v.position.x);
    EXPECT_GT(right, 300) << "without best fit it runs out of the box";
    label->bestFit = true;
    label->maxSize = 40;
    Build();
    right = 0;
    for (const rw::UiVertex& v : list.vertices) right = std::max(right, v.position.x);
    EXPECT_LE(right, 300.5f);
}

TEST_F(UiDraw, RebuildingAnUnchangedInterfaceReusesItsBuffers) {
    for (int i = 0; i < 20; ++i) MakeImage(canvas, "Row" + std::to_string(i), {.size = {10, 10}});
    auto* label = MakeRect(canvas, "Label", {.size = {200, 40}})->AddComponent<rw::Text>();
    label->text = "Score 120";
    Build();
    // The second build lets the buffers settle at their size; from then on, equal data pointers
    // show that the storage is kept.
    Build();
    const void* vertices = list.vertices.data();
    const void* indices = list.indices.data();
    const void* commands = list.commands.data();
    for (int i = 0; i < 10; ++i) Build();
    EXPECT_EQ(list.vertices.data(), vertices);
    EXPECT_EQ(list.indices.data(), indices);
    EXPECT_EQ(list.commands.data(), commands);
}

// A wholly see-through graphic (a full-screen touch target, a faded-out group)
// would blend to exactly what is under it: it is left out of the list, while
// one with any opacity stays.
TEST_F(UiDraw, WhollySeeThroughGraphicsAreNotDrawn) {
    rw::Image* target = MakeImage(canvas, "Target", kFull);
    rw::Image* faint = MakeImage(canvas, "Faint", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 0}});
    target->color = {1, 1, 1, 0};
    faint->color = {1, 1, 1, 0.01f};
    Build();
    // Both images use the plain texture and would share a command, so the proof lies in 6 indices
    // instead of 12 and in the x of the one quad left.
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    EXPECT_EQ(QuadMin(0), glm::vec2(40, 0)) << "only the faint image";
    faint->color.w = 0.0f;
    Build();
    EXPECT_TRUE(list.commands.empty());
}
