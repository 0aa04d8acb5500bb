// Render components written in content files: fields load by name, the
// environment reaches RenderSettings, and bad values name the place.
#include <gtest/gtest.h>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"

using nlohmann::json;

namespace {

// Render settings and the component registry outlive a single test, so SetUp registers the types
// before content asks for them by name and resets the settings, and TearDown resets them again for
// whichever test runs next. The engine is a member: it exists before SetUp runs and is destroyed
// after TearDown.
struct RenderContentFixture : ::testing::Test {
    rw::Engine engine;
    void SetUp() override {
        rw::RegisterRenderComponents();
        rw::RenderSettings::Reset();
    }
    void TearDown() override { rw::RenderSettings::Reset(); }
    std::vector<rw::GameObject*> Build(const std::string& text) {
        return rw::Content::BuildObjects(json::parse(text), "test.json", false);
    }
};

}  // namespace

TEST_F(RenderContentFixture, ComponentsLoadTheirFields) {
    Build(R"([
      {"name": "Cam", "components": [{"type": "Camera", "fieldOfView": 50, "depth": 2,
        "backgroundColor": [0.1, 0.2, 0.3, 1], "targetWidth": 32, "targetHeight": 16}]},
      {"name": "Shape", "components": [
        {"type": "MeshFilter", "shape": "cylinder", "size": [1, 2, 1], "segments": 6, "color": [1, 0, 0, 1]},
        {"type": "MeshRenderer"}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "emissionRate": 5,
        "bursts": [{"time": 0.5, "count": 7}], "simulationSpace": 1, "playOnAwake": false}]},
      {"name": "Shadow", "components": [{"type": "BlobShadow", "radius": 2}]},
      {"name": "Sun", "components": [{"type": "Light", "intensity": 0.5}]}
    ])");
    // Objects are looked up by the names given in the content, so renaming one there makes the
    // lookup here fail.
    auto* cam = engine.Find("Cam")->GetComponent<rw::Camera>();
    EXPECT_EQ(cam->fieldOfView, 50.0f);
    EXPECT_EQ(cam->depth, 2);
    // A target size asks for a render texture of that size.
    ASSERT_NE(cam->targetTexture, nullptr);
    EXPECT_EQ(cam->targetTexture->width(), 32);
    EXPECT_EQ(cam->targetTexture->height(), 16);
    EXPECT_TRUE(cam->targetTexture->renderTarget);
    // The target is 32 by 16, giving 2.0. The screen size passed in would give 540 / 960 = 0.5625,
    // so this also shows that the target's own size wins.
    EXPECT_NEAR(cam->aspect(540, 960), 2.0f, 1e-6f);

    auto* filter = engine.Find("Shape")->GetComponent<rw::MeshFilter>();
    // 24 triangles for six segments: two on the side and one in each of the two caps per segment.
    EXPECT_EQ(filter->mesh()->triangleCount(), 6u * 4u);
    auto* ps = engine.Find("Sparks")->GetComponent<rw::ParticleSystem>();
    // Asserted, not just expected, because the next line indexes the first burst.
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 7);
    // Content gives the simulation space as the number 1, which has to arrive as the World
    // enumerator.
    EXPECT_EQ(ps->simulationSpace, rw::SimulationSpace::World);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(engine.Find("Shadow")->GetComponent<rw::BlobShadow>()->radius, 2.0f);
    EXPECT_EQ(rw::Light::main(), engine.Find("Sun")->GetComponent<rw::Light>());
    EXPECT_EQ(rw::Camera::main(), nullptr) << "a camera drawing into a texture is not the main camera";
}

TEST_F(RenderContentFixture, EnvironmentSetsRenderSettingsWhenEnabled) {
    auto roots = Build(R"([{"name": "Env", "components": [{"type": "RenderEnvironment",
        "ambientLight": [0.1, 0.1, 0.1, 1],
        "fog": {"startDistance": 5, "endDistance": 9, "color": [1, 0, 0, 1]},
        "heightFog": {"enabled": true, "topHeight": 3},
        "bend": {"xBend": 0.01, "startDistance": 4}}]}])");
    EXPECT_EQ(rw::RenderSettings::ambientLight, glm::vec4(0.1f, 0.1f, 0.1f, 1));
    EXPECT_EQ(rw::RenderSettings::fog.startDistance, 5.0f);
    EXPECT_EQ(rw::RenderSettings::fog.endDistance, 9.0f);
    EXPECT_TRUE(rw::RenderSettings::heightFog.enabled);
    EXPECT_EQ(rw::RenderSettings::heightFog.topHeight, 3.0f);
    // The content names no skybox, so none may be set.
    EXPECT_EQ(rw::RenderSettings::skybox, nullptr);
    // 6 units past the start of the bend: 0.01 × 36 to the side.
    EXPECT_NEAR(rw::RenderSettings::BendOffset(10.0f).x, 0.36f, 1e-5f);
    // Depth 3 lies before the bend's start at 4, so the offset is exactly zero, not merely small.
    EXPECT_EQ(rw::RenderSettings::BendOffset(3.0f), glm::vec3(0.0f));

    // The game changes the settings; enabling the environment again restores its values.
    rw::RenderSettings::fog.startDistance = 1.0f;
    // Enabling is what copies the values out, so the object has to go off first for the second
    // call to be a change.
    roots[0]->SetActive(false);
    roots[0]->SetActive(true);
    EXPECT_EQ(rw::RenderSettings::fog.startDistance, 5.0f);
}

TEST_F(RenderContentFixture, BadValuesNameTheObjectAndTheField) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // One case per kind of mistake: an unknown shape, an unknown material, an unknown key on a
    // component, an unknown key in a nested object, and a wrong type inside a list, where the
    // message must give the index as well.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "MeshFilter", "shape": "cone"}]}])", "cone"},
        {R"([{"name": "A", "components": [{"type": "MeshRenderer", "material": "no_such_material"}]}])",
         "no_such_material"},
        {R"([{"name": "A", "components": [{"type": "Camera", "fov": 3}]}])", "fov"},
        {R"([{"name": "A", "components": [{"type": "RenderEnvironment", "fog": {"start": 3}}]}])", "start"},
        {R"([{"name": "A", "components": [{"type": "ParticleSystem", "bursts": [{"time": "soon"}]}]}])",
         "bursts[0].time"},
    };
    for (const Case& c : cases) {
        // Returning normally is the failure here. Only std::runtime_error is caught, so another
        // exception type escapes and fails the test. That includes the JSON library's own parse
        // error, which a typing mistake in a case's text would raise.
        try {
            Build(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderContentFixture, TheShowcaseSceneLoads) {
    const auto roots = rw::Content::LoadSceneObjects("scenes/showcase.json");
    ASSERT_FALSE(roots.empty());
    ASSERT_NE(rw::Camera::main(), nullptr);
    EXPECT_NE(rw::RenderSettings::skybox, nullptr);
    EXPECT_TRUE(rw::RenderSettings::fog.enabled);
    // Particles simulate without a window.
    std::vector<rw::ParticleSystem*> systems;
    for (rw::GameObject* r : roots) r->GetComponentsInChildren(systems);
    ASSERT_FALSE(systems.empty());
    // Thirty steps of 1/60 s make half a second of game time.
    for (int i = 0; i < 30; ++i) engine.Tick(1.0 / 60.0);
    // Each system in the scene needs a live particle at the half-second mark, so adding one to the
    // scene that starts later, or whose particles have all died by then, fails this test.
    for (rw::ParticleSystem* ps : systems) EXPECT_GT(ps->particleCount(), 0) << ps->name();
}
