// The screen path: the showcase drawn at the game's size is a real picture
// (sky above, the runner where the scene puts it), the interface draws over
// it with its clipping, and screenshots round-trip through PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <stb_image.h>

#include "engine/core/content.h"
#include "engine/core/game_object.h"
#include "engine/render/png_file.h"
#include "engine/render/render_components.h"
#include "render_gl_fixture.h"

using rwtest::Average;
using rwtest::Distance;
using rwtest::Panel;
using rwtest::Rgb;

namespace {

float Variance(const std::vector<uint8_t>& px) {
    double sum = 0, sq = 0;
    const size_t n = px.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        const double v = (px[i * 4] + px[i * 4 + 1] + px[i * 4 + 2]) / 3.0;
        sum += v;
        sq += v * v;
    }
    return static_cast<float>(sq / n - (sum / n) * (sum / n));
}

class ScreenFixture : public rwtest::GlFixture {
protected:
    void SetUp() override {
        screenWidth_ = 540;
        screenHeight_ = 960;
        GlFixture::SetUp();
    }
};

}  // namespace

TEST_F(ScreenFixture, ShowcaseShowsSkyAboveAndTheRunnerOnTheTrack) {
    rw::RegisterRenderComponents();
    rw::Content::LoadSceneObjects("scenes/showcase.json");
    for (int i = 0; i < 30; ++i) engine_->Tick(1.0 / 60.0);
    renderer_->Render(screenWidth_, screenHeight_);
    const std::vector<uint8_t> px = renderer_->ReadScreen(screenWidth_, screenHeight_);
    ASSERT_EQ(px.size(), static_cast<size_t>(540 * 960 * 4));

    EXPECT_GT(Variance(px), 400.0f) << "the frame is nearly one colour";
    // Rows run top to bottom. The sky at the top is blue and darker than at the horizon.
    const Rgb top = Average(px, 540, 200, 5, 340, 40);
    const Rgb horizon = Average(px, 540, 250, 330, 290, 345);
    EXPECT_GT(top.b, top.r + 40.0f);
    EXPECT_LT(top.brightness(), horizon.brightness());
    // The runner's yellow body stands in the middle lane near the camera.
    const Rgb body = Average(px, 540, 255, 540, 285, 600);
    EXPECT_GT(body.r, 150.0f);
    EXPECT_GT(body.g, 120.0f);
    EXPECT_LT(body.b, 100.0f);
    EXPECT_GT(renderer_->drawCalls(), 0);
}

TEST_F(ScreenFixture, InterfaceDrawsOverTheSceneInsideItsClip) {
    rw::UiDrawList list;
    auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 color, rw::TexturePtr tex, glm::ivec4 clip) {
        const auto base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.push_back({{a.x, a.y}, {0, 0}, color});
        list.vertices.push_back({{b.x, a.y}, {1, 0}, color});
        list.vertices.push_back({{b.x, b.y}, {1, 1}, color});
        list.vertices.push_back({{a.x, b.y}, {0, 1}, color});
        const auto first = static_cast<uint32_t>(list.indices.size());
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({std::move(tex), clip, first, 6});
    };
    // A red panel clipped to its lower half, and glyph coverage that is solid
    // on the left half of its texture and empty on the right.
    quad({100, 100}, {300, 300}, {1, 0, 0, 1}, nullptr, {0, 0, 540, 200});
    auto coverage = std::make_shared<rw::Texture>(4, 1, rw::PixelFormat::R8);
    coverage->pixels() = {255, 255, 0, 0};
    coverage->linearFilter = false;
    quad({100, 600}, {300, 700}, {0, 1, 0, 1}, coverage, {0, 0, -1, -1});

    renderer_->Render(screenWidth_, screenHeight_);  // no camera: a black screen
    renderer_->DrawUi(list, screenWidth_, screenHeight_);
    const std::vector<uint8_t> px = renderer_->ReadScreen(screenWidth_, screenHeight_);
    // Interface y grows upwards; screen rows run downwards.
    auto at = [&](int x, int y) { return Average(px, 540, x - 2, 959 - y - 2, x + 2, 959 - y + 2); };
    EXPECT_LT(Distance(at(200, 150), {255, 0, 0}), 6.0f);
    EXPECT_LT(at(200, 250).brightness(), 5.0f) << "outside the clip";
    EXPECT_LT(Distance(at(150, 650), {0, 255, 0}), 6.0f);
    EXPECT_LT(at(250, 650).brightness(), 5.0f) << "no coverage";
}

// The window's back buffer may keep alpha (it reads back faster): whatever
// is drawn, see-through panels included, must leave it opaque, or screenshots
// and stills would come out partly transparent.
TEST_F(ScreenFixture, SeeThroughDrawingLeavesTheScreenOpaque) {
    rw::RegisterRenderComponents();
    rw::Content::LoadSceneObjects("scenes/showcase.json");
    for (int i = 0; i < 30; ++i) engine_->Tick(1.0 / 60.0);
    const rw::UiDrawList list = Panel(540, 960, {1, 1, 1, 0.4f});
    renderer_->Render(screenWidth_, screenHeight_);
    renderer_->DrawUi(list, screenWidth_, screenHeight_);
    const std::vector<uint8_t> px = renderer_->ReadScreen(screenWidth_, screenHeight_);
    size_t seeThrough = 0;
    for (size_t i = 3; i < px.size(); i += 4) seeThrough += px[i] != 255;
    EXPECT_EQ(seeThrough, 0u);
}

TEST_F(ScreenFixture, ScreenshotsRoundTripThroughPngFiles) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("rw-shot-" + std::to_string(::getpid()) + ".png")).string();
    const rw::UiDrawList list = Panel(540, 480, {0, 0, 1, 1});
    renderer_->Render(screenWidth_, screenHeight_);
    renderer_->DrawUi(list, screenWidth_, screenHeight_);
    ASSERT_TRUE(rw::WritePng(path, 540, 960, renderer_->ReadScreen(540, 960)));

    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The lower half is blue, the upper half black: the file's rows run top down.
    EXPECT_EQ(img[(900 * 540 + 10) * 4 + 2], 255);
    EXPECT_EQ(img[(50 * 540 + 10) * 4 + 2], 0);
    stbi_image_free(img);
    std::filesystem::remove(path);

    EXPECT_FALSE(rw::WritePng("/nonexistent-dir/shot.png", 540, 960, renderer_->ReadScreen(540, 960)));
}
