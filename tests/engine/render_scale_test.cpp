// The render scale: below 1 the screen's 3D scene is drawn smaller and
// stretched over the screen, landing where it would at full size, while the
// interface drawn afterwards keeps every pixel of the screen.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "render_gl_fixture.h"

using rwtest::Average;
using rwtest::Distance;
using rwtest::GlFixture;
using rwtest::Rgb;

namespace {

constexpr int kScreen = 64;

class ScaleFixture : public GlFixture {
protected:
    // A screen camera at the origin looking along +z over a dark background.
    rw::Camera* MakeScreenCamera() {
        rw::GameObject* go = engine_->CreateObject("Camera");
        auto* cam = go->AddComponent<rw::Camera>();
        cam->backgroundColor = {0, 0, 0.2f, 1};
        cam->drawSky = false;
        return cam;
    }
    std::vector<uint8_t> DrawScreen(const rw::UiDrawList* ui = nullptr) {
        renderer_->Render(kScreen, kScreen);
        if (ui) renderer_->DrawUi(*ui, kScreen, kScreen);
        return renderer_->ReadScreen(kScreen, kScreen);
    }
};

// A one-pixel-wide white column at x of the screen, as interface triangles.
rw::UiDrawList PixelColumn(float x) {
    rw::UiDrawList list;
    const glm::vec4 white{1, 1, 1, 1};
    for (const glm::vec2 p : {glm::vec2(x, 0), glm::vec2(x + 1, 0), glm::vec2(x + 1, kScreen), glm::vec2(x, kScreen)})
        list.vertices.push_back({p, {0, 0}, white});
    list.indices = {0, 1, 2, 0, 2, 3};
    rw::UiDrawCommand cmd;
    cmd.indexCount = 6;
    list.commands.push_back(cmd);
    return list;
}

}  // namespace

TEST_F(ScaleFixture, TheScaleStaysBetweenItsLeastAndFull) {
    struct Case {
        float asked, kept;
    };
    for (const Case c : {Case{0.75f, 0.75f}, Case{1.0f, 1.0f}, Case{0.2f, rw::Renderer::kMinRenderScale},
                         Case{0.0f, rw::Renderer::kMinRenderScale}, Case{1.5f, 1.0f}}) {
        renderer_->SetRenderScale(c.asked);
        EXPECT_FLOAT_EQ(renderer_->renderScale(), c.kept) << c.asked;
    }
}

TEST_F(ScaleFixture, ASmallerSceneIsStretchedOverTheWholeScreen) {
    MakeScreenCamera();
    // Red on the left half of the view, green on the right, at depth 5.
    MakeShape("quad", {-2.5f, 0, 5}, {5, 12, 1}, {1, 0, 0, 1});
    MakeShape("quad", {2.5f, 0, 5}, {5, 12, 1}, {0, 1, 0, 1});
    const std::vector<uint8_t> full = DrawScreen();
    for (float scale : {0.75f, 0.5f}) {
        renderer_->SetRenderScale(scale);
        // A white screen first, so nothing of the last frame can pass for this one.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const std::vector<uint8_t> px = DrawScreen();
        EXPECT_LT(Distance(Average(px, kScreen, 4, 20, 24, 44), {255, 0, 0}), 10.0f) << scale;
        EXPECT_LT(Distance(Average(px, kScreen, 40, 20, 60, 44), {0, 255, 0}), 10.0f) << scale;
        // Apart from the softened edge down the middle, the same picture.
        int differing = 0;
        for (size_t i = 0; i < px.size(); ++i) differing += std::abs(px[i] - full[i]) > 8;
        EXPECT_LT(differing, kScreen * 4 * 4) << scale;
    }
}

TEST_F(ScaleFixture, TheInterfaceKeepsTheScreensFullResolution) {
    MakeScreenCamera();
    renderer_->SetRenderScale(0.5f);
    const rw::UiDrawList column = PixelColumn(20);
    const std::vector<uint8_t> px = DrawScreen(&column);
    const Rgb line = Average(px, kScreen, 20, 0, 21, kScreen);
    const Rgb beside = Average(px, kScreen, 21, 0, 22, kScreen);
    EXPECT_LT(Distance(line, {255, 255, 255}), 3.0f);
    EXPECT_LT(Distance(beside, {0, 0, 51}), 3.0f) << "the column is one pixel wide, not two";
}
