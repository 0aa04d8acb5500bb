// Drawing into render textures: colours land where the scene puts them, light,
// fog, sky, shadows, particles and the bend change them the way they should.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/static_batch.h"
#include "render_gl_fixture.h"

using rwtest::Average;
using rwtest::Distance;
using rwtest::GlFixture;
using rwtest::Rgb;
using rwtest::ToRgb;

namespace {

// Sample positions below are worked out for 64 pixels. Pixel indices run from 0 to 63, so the
// exact middle is 31.5, and half the view is 32 pixels.
constexpr int kSize = 64;
const glm::vec4 kBackground{0.2f, 0.4f, 0.6f, 1.0f};

// Average colour of a square of half-size `r` around pixel (x, y).
Rgb Around(const std::vector<uint8_t>& px, int x, int y, int r = 3) {
    // The upper ends are exclusive: around (32, 32) with r = 3 this averages pixels 29 to 34 each
    // way. Nothing clips the square, so callers must keep it inside the image.
    return Average(px, kSize, x - r, y - r, x + r, y + r);
}

// Centre of the pixels that are mostly red, in pixels; -1 when none.
glm::vec2 RedCentroid(const std::vector<uint8_t>& px) {
    glm::vec2 sum(0.0f);
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Four bytes per pixel, rows counted from the bottom of the picture: the tests find
            // shapes at +y in higher rows.
            const uint8_t* p = &px[(static_cast<size_t>(y) * kSize + x) * 4];
            // The gap between the thresholds leaves out blended edge pixels, which could otherwise
            // drag the centre to one side.
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) {
                sum += glm::vec2(x, y);
                ++n;
            }
        }
    return n ? sum / static_cast<float>(n) : glm::vec2(-1.0f);
}

}  // namespace

TEST_F(GlFixture, RenderTextureHoldsBackgroundAndShapesWhereTheSceneHasThem) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    MakeShape("quad", {0, 0, 5}, {2, 2, 1}, {1, 0, 0, 1});
    // +x is to the right on screen and +y is up.
    MakeShape("quad", {2, 0, 5}, {0.8f, 0.8f, 1}, {0, 1, 0, 1});
    MakeShape("quad", {0, 2, 5}, {0.8f, 0.8f, 1}, {0, 0, 1, 1});
    const auto& px = DrawAndRead(*cam);
    // Checked first because the helpers index the pixels without bounds checks.
    ASSERT_EQ(px.size(), static_cast<size_t>(kSize * kSize * 4));

    EXPECT_LT(Distance(Around(px, 2, 2, 2), ToRgb(kBackground)), 6.0f);
    EXPECT_LT(Distance(Around(px, 32, 32), {255, 0, 0}), 6.0f);
    const glm::vec2 red = RedCentroid(px);
    EXPECT_NEAR(red.x, 31.5f, 1.5f);
    EXPECT_NEAR(red.y, 31.5f, 1.5f);
    // A quad 2 units right at depth 5 with a 60-degree view: 2 / (5 tan 30°) of
    // the half width, about 22 pixels right of the centre.
    EXPECT_LT(Distance(Around(px, 32 + 22, 32, 2), {0, 255, 0}), 10.0f);
    EXPECT_LT(Distance(Around(px, 32, 32 + 22, 2), {0, 0, 255}), 10.0f);
    // The mirrored spot must be empty, which tells a picture flipped left to right from a correct
    // one.
    EXPECT_LT(Distance(Around(px, 32 - 22, 32, 2), ToRgb(kBackground)), 6.0f);
}

TEST_F(GlFixture, ShapesBehindTheCameraOrTurnedAwayAreNotDrawn) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    MakeShape("quad", {0, 0, -5}, {4, 4, 1}, {1, 0, 0, 1});
    // The quad faces -z; seen from behind it is culled.
    rw::GameObject* away = MakeShape("quad", {0, 0, 5}, {4, 4, 1}, {1, 0, 0, 1});
    // Either quad would cover the middle if drawn, so one sample there tests both reasons for
    // leaving a shape out.
    away->transform()->SetEulerAngles({0, 180, 0});
    const auto& px = DrawAndRead(*cam);
    EXPECT_LT(Distance(Around(px, 32, 32), ToRgb(kBackground)), 6.0f);
}

TEST_F(GlFixture, NearerShapesHideFartherOnes) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    MakeShape("box", {0, 0, 4}, {1, 1, 1}, {1, 0, 0, 1});
    // Made after the near box, so drawing in order of creation without a depth test would leave
    // green in the middle.
    MakeShape("box", {0, 0, 8}, {6, 6, 1}, {0, 1, 0, 1});
    const auto& px = DrawAndRead(*cam);
    EXPECT_LT(Distance(Around(px, 32, 32), {255, 0, 0}), 6.0f);
    // 14 pixels above the middle: the near box's front face ends about 8 pixels out, the far box's
    // about 22, so only the far one shows here.
    EXPECT_LT(Distance(Around(px, 32, 46), {0, 255, 0}), 6.0f);
}

TEST_F(GlFixture, FacesTurnedToTheLightAreBrighterThanFacesTurnedAway) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    MakeShape("box", {0, 0, 5}, {3, 3, 1}, {1, 1, 1, 1}, "lit");
    rw::GameObject* sun = engine_->CreateObject("Sun");
    auto* light = sun->AddComponent<rw::Light>();
    light->color = {1, 1, 1, 1};
    // Ambient is the only light left on a face turned away from the sun, which makes the second
    // reading 0.2 × 255 = 51.
    rw::RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};

    // Shining along +z: onto the face the camera sees.
    const float lit = Around(DrawAndRead(*cam), 32, 32).brightness();
    // The light's direction follows its object's rotation. Half a turn makes it shine along -z,
    // onto the back of the box.
    sun->transform()->SetEulerAngles({0, 180, 0});
    const float unlit = Around(DrawAndRead(*cam), 32, 32).brightness();
    EXPECT_GT(lit, 240.0f);
    EXPECT_NEAR(unlit, 0.2f * 255.0f, 8.0f);
}

TEST_F(GlFixture, FogTurnsDistantShapesTowardsTheFogColour) {
    // The share grows evenly between start and end: depth 30 gives (30 - 10) / (50 - 10) = 0.5.
    // Depth 5 is before the start and depth 80 past the end, so they give 0 and 1. The settings
    // are not part of the engine, so they stay in force when the loop replaces it.
    rw::RenderSettings::fog = {true, {0, 0, 1, 1}, 10.0f, 50.0f};
    struct Case {
        float depth;
        float fogShare;  // expected share of the fog colour
    };
    const Case cases[] = {{5.0f, 0.0f}, {30.0f, 0.5f}, {80.0f, 1.0f}};
    for (const Case& c : cases) {
        engine_.reset();
        engine_ = std::make_unique<rw::Engine>();
        rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, {0, 0, 0, 1});
        // Sized to fill the same part of the view at every depth.
        MakeShape("quad", {0, 0, c.depth}, {c.depth, c.depth, 1}, {1, 1, 1, 1});
        const Rgb got = Around(DrawAndRead(*cam), 32, 32, 1);
        // White mixed with blue fog: red and green fall with the share while blue stays full. At
        // 0.5 that is (127.5, 127.5, 255).
        const Rgb want{255 * (1 - c.fogShare), 255 * (1 - c.fogShare), 255.0f};
        EXPECT_LT(Distance(got, want), 20.0f) << "depth " << c.depth;
    }
}

TEST_F(GlFixture, HeightFogCoversLowShapesOnly) {
    // The quads lie wholly below -0.5 and wholly above 0.5, clear of the heights where the fog
    // fades, so one has to be fully fogged and the other not at all.
    rw::RenderSettings::heightFog = {true, {0, 0, 1, 1}, -0.5f, 0.5f, 1.0f};
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, {0, 0, 0, 1});
    // Quads from 1 to 2 units below and above the camera, 5 units ahead:
    // about 11 to 22 pixels from the centre.
    MakeShape("quad", {0, -1.5f, 5}, {8, 1, 1}, {1, 1, 1, 1});
    MakeShape("quad", {0, 1.5f, 5}, {8, 1, 1}, {1, 1, 1, 1});
    const auto& px = DrawAndRead(*cam);
    // 16 pixels are about 1.44 units at depth 5, inside both quads. Both are equally far from the
    // camera, so only height can tell them apart.
    EXPECT_LT(Distance(Around(px, 32, 32 - 16, 1), {0, 0, 255}), 20.0f);
    EXPECT_LT(Distance(Around(px, 32, 32 + 16, 1), {255, 255, 255}), 10.0f);
}

TEST_F(GlFixture, SkyShadesFromHorizonToTop) {
    auto sky = std::make_shared<rw::Material>("sky");
    sky->SetColor("_TopColor", {0, 0, 1, 1});
    sky->SetColor("_HorizonColor", {1, 1, 1, 1});
    sky->SetColor("_BottomColor", {0, 1, 0, 1});
    // With an exponent of 1 the mix follows the sine of the elevation directly, which the value
    // expected at the top edge relies on.
    sky->SetFloat("_Exponent", 1.0f);
    rw::RenderSettings::skybox = sky;
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    const auto& px = DrawAndRead(*cam);
    // These samples are copies. The pixels they come from are replaced when the scene is drawn
    // again at the end of the test.
    const Rgb horizon = Around(px, 32, 32, 1);
    const Rgb top = Around(px, 32, kSize - 2, 1);
    const Rgb bottom = Around(px, 32, 1, 1);
    EXPECT_LT(Distance(horizon, {255, 255, 255}), 12.0f);
    // Half a 60-degree view above the horizon is 30 degrees up: half way to blue.
    EXPECT_NEAR(top.r, 255 * (1 - std::sin(glm::radians(30.0f))), 25.0f);
    EXPECT_GT(top.b, 240.0f);
    EXPECT_GT(bottom.g, 240.0f);
    // The bottom edge is also 30 degrees from the horizon, so it is about half white and half
    // green and keeps some blue.
    EXPECT_LT(bottom.b, 160.0f);

    // Without the sky the camera falls back to its own background colour, although the skybox is
    // still set.
    cam->drawSky = false;
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 60, 1), ToRgb(kBackground)), 6.0f);
}

TEST_F(GlFixture, BlobShadowDarkensTheGroundUnderItOnly) {
    // Looking straight down at a white floor.
    rw::Camera* cam = MakeTargetCamera({0, 6, 0}, kSize, kBackground, {90, 0, 0});
    rw::GameObject* floor = MakeShape("quad", {0, 0, 0}, {20, 20, 1}, {1, 1, 1, 1});
    // The quad faces -z by default, and a quarter turn about x makes it face up towards the
    // camera. Left as it was, it would stand edge-on.
    floor->transform()->SetEulerAngles({90, 0, 0});
    rw::GameObject* caster = engine_->CreateObject("Shadow");
    auto* shadow = caster->AddComponent<rw::BlobShadow>();
    shadow->radius = 1.0f;
    shadow->opacity = 0.8f;
    const auto& px = DrawAndRead(*cam);
    // An opacity of 0.8 leaves a fifth of the white floor's brightness, 51, right under the
    // caster.
    EXPECT_NEAR(Around(px, 32, 32, 1).brightness(), 255 * 0.2f, 15.0f);
    // The sampled corner is about 3 units from the middle along each axis, well beyond the radius
    // of 1.
    EXPECT_GT(Around(px, 4, 4, 2).brightness(), 250.0f);

    // Switching the caster off has to bring the white back, which shows that the dark spot came
    // from the shadow and not from the floor or the camera.
    caster->SetActive(false);
    EXPECT_GT(Around(DrawAndRead(*cam), 32, 32, 1).brightness(), 250.0f);
}

TEST_F(GlFixture, ParticlesAreDrawnWhereTheyFly) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, {0, 0, 0, 1});
    rw::GameObject* go = engine_->CreateObject("Sparks");
    go->transform()->SetPosition({0, 0, 5});
    auto* ps = go->AddComponent<rw::ParticleSystem>();
    // Equal ends pin the ranges to one value: the particle stays where it was emitted and is 2
    // units across, about 11 pixels to each side at depth 5. No time passes before the draw
    // either.
    ps->startSpeed = {0, 0};
    ps->startSize = {2, 2};
    ps->endSize = 1;
    ps->startColor = ps->endColor = {1, 1, 0, 1};
    ps->Emit(1);
    const auto& px = DrawAndRead(*cam);
    const Rgb centre = Around(px, 32, 32, 1);
    EXPECT_GT(centre.r, 200.0f);
    EXPECT_LT(centre.b, 40.0f);
    // Soft round edges: the corner of the sprite's square stays dark.
    EXPECT_LT(Around(px, 32 + 9, 32 + 9, 1).brightness(), 20.0f);

    ps->Clear();
    EXPECT_LT(Around(DrawAndRead(*cam), 32, 32, 1).brightness(), 5.0f);
}

TEST_F(GlFixture, SeeThroughShapesBlendWithWhatIsBehind) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, {0, 0, 0, 1});
    // The see-through quad is made first on purpose: the blend comes out right only if the opaque
    // one is drawn before it. Half white over red gives (255, 127.5, 127.5).
    MakeShape("quad", {0, 0, 3}, {2, 2, 1}, {1, 1, 1, 0.5f});
    MakeShape("quad", {0, 0, 6}, {6, 6, 1}, {1, 0, 0, 1});
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 32), {255, 128, 128}), 10.0f);
}

TEST_F(GlFixture, BendMovesDistantShapesOnlyBeyondItsStart) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    MakeShape("quad", {0, 0, 20}, {2, 2, 1}, {1, 0, 0, 1});
    rw::RenderSettings::bend = {true, 0.01f, 0.0f, 0.0f, 0.0f, 10.0f};
    // 10 units past the start: moved right by 0.01 × 10² = 1 unit, a tenth of
    // the half width at depth 20 (20 tan 30° ≈ 11.5): about 2.8 pixels.
    const glm::vec2 bent = RedCentroid(DrawAndRead(*cam));
    EXPECT_NEAR(bent.x, 31.5f + 32.0f / 11.547f, 0.8f);
    EXPECT_NEAR(bent.y, 31.5f, 0.8f);

    rw::RenderSettings::bend = {true, 0.0f, 0.01f, 0.0f, 0.0f, 10.0f};
    // A positive vertical bend moves shapes down, here by about 2.8 pixels, hence the margin of 2.
    EXPECT_LT(RedCentroid(DrawAndRead(*cam)).y, 31.5f - 2.0f);

    // The start now lies beyond the shape's depth of 20, so the same bend must leave it in the
    // middle.
    rw::RenderSettings::bend.startDistance = 25.0f;
    EXPECT_NEAR(RedCentroid(DrawAndRead(*cam)).y, 31.5f, 0.5f);
}

TEST_F(GlFixture, CamerasCullLayersOutsideTheirMask) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    rw::GameObject* shape = MakeShape("quad", {0, 0, 5}, {2, 2, 1}, {1, 0, 0, 1});
    shape->SetLayer(3);
    // One bit per layer: this clears bit 3 and keeps the rest, and the -1 further down has all
    // bits set.
    cam->cullingMask = ~(1 << 3);
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 32), ToRgb(kBackground)), 6.0f);
    cam->cullingMask = -1;
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 32), {255, 0, 0}), 6.0f);
}

TEST_F(GlFixture, SkySunGlowTurnsWithTheSkyRotation) {
    auto sky = std::make_shared<rw::Material>("sky");
    sky->SetColor("_TopColor", {0, 0, 1, 1});
    // Top and horizon have the same colour, so red in the picture can only come from the sun.
    sky->SetColor("_HorizonColor", {0, 0, 1, 1});
    sky->SetColor("_SunColor", {1, 0, 0, 1});
    // Height 0 puts the sun on the horizon, in the middle of a level camera's view.
    sky->SetFloat("_SunHeight", 0.0f);
    rw::RenderSettings::skybox = sky;
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    // Straight ahead along +z at rotation 0.
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 32, 1), {255, 0, 0}), 20.0f);
    // The settings share this material, so the change shows in the next draw. A quarter turn takes
    // the sun far outside the 30 degrees seen to either side.
    sky->SetFloat("_Rotation", 90.0f);
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 32, 1), {0, 0, 255}), 10.0f);
    // Turning the camera by the same angle finds the sun again, so the sky turns the same way
    // round as objects do.
    cam->transform()->SetEulerAngles({0, 90, 0});
    EXPECT_LT(Distance(Around(DrawAndRead(*cam), 32, 32, 1), {255, 0, 0}), 20.0f);
}

TEST_F(GlFixture, CamerasDrawInOrderOfDepth) {
    rw::Camera* a = MakeTargetCamera({0, 0, 0}, kSize, {1, 0, 0, 1});
    rw::Camera* b = MakeTargetCamera({0, 0, 0}, kSize, {0, 1, 0, 1});
    b->targetTexture = a->targetTexture;  // both draw into one texture: the last one shows
    // Higher depth draws later. The other camera keeps its default depth here, which has to be
    // below 1 for red to end up on top.
    a->depth = 1;
    EXPECT_LT(Distance(Around(DrawAndRead(*a), 32, 32), {255, 0, 0}), 3.0f);
    b->depth = 2;
    EXPECT_LT(Distance(Around(DrawAndRead(*a), 32, 32), {0, 255, 0}), 3.0f);
    // With the later camera off, nothing covers the first one's red.
    b->SetEnabled(false);
    EXPECT_LT(Distance(Around(DrawAndRead(*a), 32, 32), {255, 0, 0}), 3.0f);
}

TEST_F(GlFixture, AStaticBatchLooksTheSameInFewerDrawCalls) {
    rw::Camera* cam = MakeTargetCamera({0, 0, 0}, kSize, kBackground);
    rw::GameObject* sun = engine_->CreateObject("Sun");
    sun->transform()->SetEulerAngles({30, 20, 0});
    sun->AddComponent<rw::Light>();
    rw::GameObject* root = engine_->CreateObject("Scenery");
    auto shared = std::make_shared<rw::Material>("lit");
    for (int i = 0; i < 9; ++i) {
        // Three columns and three rows with alternating depths: i = 5 lands at (1, 0, 7).
        rw::GameObject* part = MakeShape("box", {(i % 3) - 1.0f, (i / 3) - 1.0f, 6.0f + i % 2}, {0.8f, 0.8f, 0.8f},
                                         {1, 1, 1, 1}, "lit");
        // MakeShape gives each shape its own material. One common material is what lets the nine
        // boxes become a single draw call.
        part->GetComponent<rw::MeshRenderer>()->SetSharedMaterial(shared);
        // A shared material has one colour, so each part carries its own in the mesh filter, and
        // the batch must keep them apart.
        part->GetComponent<rw::MeshFilter>()->color = {0.2f + 0.08f * i, 0.5f, 0.9f - 0.08f * i, 1};
        part->transform()->SetParent(root->transform(), true);
        part->transform()->SetLocalEulerAngles({10.0f * i, 20, 0});
    }
    // A copy, because DrawAndRead returns a reference to pixels that the next draw overwrites.
    // Held by reference, the two pictures compared below would be the same one.
    const std::vector<uint8_t> separate = DrawAndRead(*cam);
    // Read before the next draw, since the count covers the latest render only.
    const int separateCalls = renderer_->drawCalls();

    root->AddComponent<rw::StaticBatch>()->Build();
    const std::vector<uint8_t>& merged = DrawAndRead(*cam);
    EXPECT_EQ(separateCalls, 9);
    EXPECT_EQ(renderer_->drawCalls(), 1);
    int differing = 0;
    // Bytes are widened to int before subtracting, so the difference can be negative. Each
    // comparison adds 0 or 1, making this a count of channels more than 3 steps apart.
    for (size_t i = 0; i < merged.size(); ++i) differing += std::abs(merged[i] - separate[i]) > 3;
    // A few edge pixels may round differently once the shapes are merged, so up to 19 of the 16384
    // channels are let off.
    EXPECT_LT(differing, 20) << "of " << merged.size() << " channels";
}
