// How shapes are shaded: pictured and plain materials side by side, fog
// measured from wherever the camera stands, and a sky that leaves nothing
// of the frame before.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "render_gl_fixture.h"

using rwtest::Average;
using rwtest::Distance;
using rwtest::GlFixture;
using rwtest::Rgb;

namespace {

constexpr int kSize = 64;

Rgb Around(const std::vector<uint8_t>& px, int x, int y, int r = 1) {
    return Average(px, kSize, x - r, y - r, x + r, y + r);
}

// The pixel row (upwards in the render texture) where a point `up` units
// above the eye and `ahead` units in front of it lands, with a 60-degree view.
int RowOf(float up, float ahead) {
    return static_cast<int>(std::lround(32.0f + 32.0f * up / (ahead * std::tan(glm::radians(30.0f)))));
}

// A magenta picture of one texel.
rw::TexturePtr MagentaPicture() {
    auto t = std::make_shared<rw::Texture>(1, 1, rw::PixelFormat::RGBA8);
    t->pixels() = {255, 0, 255, 255};
    return t;
}

}  // namespace

TEST_F(GlFixture, PicturedAndPlainShapesKeepTheirOwnLookWhateverTheOrder) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, {0, 0, 0, 1});
    // Drawn nearest first: plain, pictured, plain again, so the programs switch both ways.
    MakeShape("quad", {-2, 0, 4}, {1, 1, 1}, {0, 1, 0, 1});
    rw::GameObject* pictured = MakeShape("quad", {0, 0, 5}, {2, 2, 1}, {1, 1, 0, 1});
    pictured->GetComponent<rw::MeshRenderer>()->sharedMaterial()->SetTexture("_MainTex", MagentaPicture());
    MakeShape("quad", {2.5f, 0, 6}, {1, 1, 1}, {1, 1, 0, 1});
    const auto& px = DrawAndRead(*cam);
    // Yellow times magenta: red.
    EXPECT_LT(Distance(Around(px, 32, 32), {255, 0, 0}), 6.0f);
    // 2 / (4 tan 30°) and 2.5 / (6 tan 30°) of the half width from the middle.
    EXPECT_LT(Distance(Around(px, 32 - 28, 32), {0, 255, 0}), 10.0f);
    EXPECT_LT(Distance(Around(px, 32 + 23, 32), {255, 255, 0}), 10.0f);
}

TEST_F(GlFixture, FogIsMeasuredFromTheCameraAndHeightFogFromTheGround) {
    struct Case {
        const char* what;
        glm::vec3 eye;
        bool heightFog;
        float up;       // the quad's height above the eye
        float ahead;    // its distance in front of the eye
        float fogShare;  // expected share of the fog colour
    };
    // Distance fog from 10 to 50 units; height fog from 0.5 down to -0.5.
    const Case cases[] = {
        {"distance fog near a moved camera", {7, 3, -40}, false, 0, 5, 0.0f},
        {"distance fog halfway from a moved camera", {7, 3, -40}, false, 0, 30, 0.5f},
        {"height fog over low ground seen from above", {0, 4, 0}, true, -5.5f, 12, 1.0f},
        {"no height fog on high ground seen from above", {0, 4, 0}, true, -2.5f, 12, 0.0f},
        {"height fog under a camera standing in it", {0, -3, 0}, true, 0, 8, 1.0f},
    };
    for (const Case& c : cases) {
        engine_.reset();
        engine_ = std::make_unique<rw::Engine>();
        rw::RenderSettings::fog = {!c.heightFog, {0, 0, 1, 1}, 10.0f, 50.0f};
        rw::RenderSettings::heightFog = {c.heightFog, {0, 0, 1, 1}, -0.5f, 0.5f, 1.0f};
        rw::Camera* cam = MakeTargetCamera(c.eye, kSize, {0, 0, 0, 1});
        MakeShape("quad", c.eye + glm::vec3(0, c.up, c.ahead), {c.ahead, 0.2f * c.ahead, 1}, {1, 1, 1, 1});
        const Rgb got = Around(DrawAndRead(*cam), 32, RowOf(c.up, c.ahead));
        const Rgb want{255 * (1 - c.fogShare), 255 * (1 - c.fogShare), 255.0f};
        EXPECT_LT(Distance(got, want), 20.0f) << c.what;
    }
}

TEST_F(GlFixture, UnderTheSkyNothingOfTheFrameBeforeRemains) {
    auto sky = std::make_shared<rw::Material>("sky");
    sky->SetColor("_TopColor", {0, 0, 1, 1});
    sky->SetColor("_HorizonColor", {0, 0, 1, 1});
    sky->SetColor("_BottomColor", {0, 0, 1, 1});
    rw::RenderSettings::skybox = sky;
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, {0, 1, 0, 1});
    rw::GameObject* wall = MakeShape("quad", {0, 0, 5}, {20, 20, 1}, {1, 0, 0, 1});
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 32), {255, 0, 0}), 6.0f);
    wall->SetActive(false);
    const auto& px = DrawAndRead(*cam);
    EXPECT_LT(Distance(Average(px, kSize, 0, 0, kSize, kSize), {0, 0, 255}), 6.0f);
}
