// The world's look: the wandering curve of the horizon, the balloon fog, the
// ground shadow, traffic lights, the turning sky and decorations, effect
// objects that destroy themselves, placeholders that switch off and the race
// result colours.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/frames_drawn.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "game/state/modules.h"
#include "game/world/effects/change_height_fog.h"
#include "game/world/effects/change_light_fence.h"
#include "game/world/effects/color_bg_win_lose.h"
#include "game/world/effects/curved_controller.h"
#include "game/world/effects/destroy_particle.h"
#include "game/world/effects/disable_me.h"
#include "game/world/effects/rotators.h"
#include "game/world/effects/shadow_fixed.h"
#include "tests/game/world_fixtures.h"

namespace {

using rw::Modules;
using rw::StatusGame;

// Render settings and the material registry are static and outlive the engine of a test, so they
// are cleared on both sides of each test. The helpers build objects the way content does, from
// templates that are then instantiated.
class EffectsTest : public rwtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rw::RenderSettings::Reset();
        rw::Materials::Clear();
    }
    void TearDown() override {
        rw::RenderSettings::Reset();
        rw::Materials::Clear();
        WorldTest::TearDown();
    }
    // Components refer to materials by name, so the material is registered under the same name it
    // carries. The returned pointer is the registered object itself, which lets a test read what a
    // component did to it.
    rw::MaterialPtr AddMaterial(const std::string& name) {
        auto m = std::make_shared<rw::Material>("lit");
        m->name = name;
        rw::Materials::Add(name, m);
        return m;
    }
    // A curve object: the kit's controller and the game's, with bounds.
    rw::CurvedController* MakeCurve() {
        // Everything is set on the template before it is instantiated, so the copy has its bounds
        // from the start. The kit begins at a y bend of 1, in the middle of 0.8 to 1.2, and the x
        // bounds lie evenly around 0.
        rw::GameObject* go = engine.CreateObject("CurvedWorld", true);
        auto* kit = go->AddComponent<rw::CurvedWorld>();
        kit->yBend = 1.0f;
        auto* curve = go->AddComponent<rw::CurvedController>();
        curve->maxXBend = 0.2f, curve->minXBend = -0.2f, curve->maxYBend = 1.2f, curve->minYBend = 0.8f;
        curve->maxXBias = 0.1f, curve->minXBias = -0.1f, curve->maxYBias = 0.3f, curve->minYBias = 0.0f;
        return engine.Instantiate(*go)->GetComponent<rw::CurvedController>();
    }
    // A traffic light made from a template, as pooled pieces make theirs.
    rw::ChangeLightFence* MakeLight(bool yellow) {
        // The renderer and the light sit on the same object, and the material names are in place
        // before the copy is made, so the copy can show its first colour without a further call.
        rw::GameObject* go = engine.CreateObject("Light", true);
        go->AddComponent<rw::MeshRenderer>();
        auto* tmpl = go->AddComponent<rw::ChangeLightFence>();
        tmpl->lightRed = "red", tmpl->lightGreen = "green", tmpl->lightYellow = yellow ? "yellow" : "";
        return engine.Instantiate(*go)->GetComponent<rw::ChangeLightFence>();
    }
};

// ---- curved horizon --------------------------------------------------------

TEST_F(EffectsTest, TheCurveWandersWithinItsBoundsOnlyDuringPlayAndStaysFlatWhenSwitchedOff) {
    struct Case {
        const char* what;
        int curvedWorld;
        StatusGame status;
        bool bent, moves;
    };
    // Bent and moving are separate: on the menu and in a balloon flight the horizon keeps the bend
    // it has but does not drift, while the switch at 0 takes the bend away even in play.
    const Case cases[] = {
        {"on, in play", 1, StatusGame::play, true, true},
        {"on, on the menu", 1, StatusGame::menu, true, false},
        {"on, in a balloon flight", 1, StatusGame::flyScene, true, false},
        {"switched off", 0, StatusGame::play, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Modules::curvedWorld = c.curvedWorld;
        Modules::statusGame = c.status;
        Modules::speedGame = 1.5f;
        rw::CurvedController* curve = MakeCurve();
        auto* kit = curve->gameObject()->GetComponent<rw::CurvedWorld>();
        bool reachedBound = false;
        // 500 frames are 10 s. At 0.015 per step at most, the x bend needs 14 steps or more from 0
        // to its bound at 0.2, so there is ample time to arrive and turn.
        for (int i = 0; i < 500; ++i) {
            Frames(1);
            EXPECT_GE(kit->xBend, curve->minXBend);
            EXPECT_LE(kit->xBend, curve->maxXBend);
            EXPECT_GE(kit->yBend, curve->minYBend);
            EXPECT_LE(kit->yBend, curve->maxYBend);
            EXPECT_GE(kit->yBias, curve->minYBias);
            EXPECT_LE(kit->yBias, curve->maxYBias);
            // A drift is at most 0.01 x the run speed per step.
            EXPECT_LE(std::abs(curve->valueXBend), 0.01f * 1.5f + 1e-6f);
            // Compared exactly on purpose: the controller has to land on the bound itself, and a
            // value that only comes near would not count.
            reachedBound |= kit->xBend == curve->maxXBend || kit->xBend == curve->minXBend;
        }
        // The bend is read from the shared render settings, which tells whether the kit's values
        // reach drawing at all; the kit's own fields can keep a bend while the world is flat.
        EXPECT_EQ(rw::RenderSettings::BendOffset(100.0f) != glm::vec3(0.0f), c.bent);
        // A kit nobody moves still holds the 0 and 1 given to the template.
        EXPECT_EQ(kit->xBend != 0.0f || kit->yBend != 1.0f, c.moves);
        EXPECT_EQ(reachedBound, c.moves) << "a channel that moves reaches its bounds and turns";
        // Each case makes its own curve, and two live ones would both act on the same shared
        // render settings.
        engine.DestroyImmediate(curve->gameObject());
    }
}

TEST_F(EffectsTest, ASwitchedOffCurveBendsAgainWhenSwitchedOn) {
    Modules::curvedWorld = 0;
    Modules::statusGame = StatusGame::play;
    rw::CurvedController* curve = MakeCurve();
    Frames(50);
    EXPECT_EQ(rw::RenderSettings::BendOffset(100.0f), glm::vec3(0.0f));
    // Modules::curvedWorld is still 0 here. Activating the object is what brings the bend back, so
    // the setting must not flatten the curve again on every frame.
    curve->gameObject()->SetActive(true);
    Frames(50);
    EXPECT_NE(rw::RenderSettings::BendOffset(100.0f), glm::vec3(0.0f));
}

// ---- balloon fog -------------------------------------------------------------

TEST_F(EffectsTest, BalloonFogClosesInWithTheHeroHeightAndResets) {
    // The fog component finds this material by name and fades it, so the test keeps the pointer to
    // read the alpha.
    rw::MaterialPtr city = AddMaterial("city");
    rw::GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<rw::Camera>();
    auto* fog = cam->AddComponent<rw::ChangeHeightFog>();
    fog->matBGFakeCity = "city";
    rw::GameObject* hero = engine.CreateObject("Hero");
    Modules::mainCharacter = hero;
    Modules::statusGame = StatusGame::flyScene;
    EXPECT_FALSE(fog->enabled()) << "off until a flight";
    // A static call with no object given: it has to reach the fog component on the camera by
    // itself.
    rw::ChangeHeightFog::SetFlying(true);
    struct Case {
        float height, start, end, alpha;
    };
    // The numbers follow one factor, 1 - height / 50, not below 0. Start is 70 times the factor,
    // end is 130 times it but at least 30, and alpha is the factor itself. At height 25 that gives
    // 35, 65 and 0.5; at 40 the end would be 26 and is held at 30; from 50 up nothing changes any
    // more.
    const Case cases[] = {
        {0, 70, 130, 1}, {25, 35, 65, 0.5f}, {40, 14, 30, 0.2f}, {50, 0, 30, 0}, {80, 0, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        hero->transform()->SetPosition({0, c.height, 0});
        Frames(1);
        EXPECT_NEAR(rw::RenderSettings::fog.startDistance, c.start, 1e-3f);
        EXPECT_NEAR(rw::RenderSettings::fog.endDistance, c.end, 1e-3f);
        EXPECT_NEAR(city->color().w, c.alpha, 1e-5f);
    }
    Modules::statusGame = StatusGame::play;  // landed: the fog no longer follows
    // At height 10 a fog that still followed would start at 56. It stays at the 0 left by the last
    // case, although the component has not been switched off yet.
    hero->transform()->SetPosition({0, 10, 0});
    Frames(1);
    EXPECT_NEAR(rw::RenderSettings::fog.startDistance, 0.0f, 1e-3f);
    // Ending the flight must undo everything the fog changed, the distances as well as the
    // material's colour, whatever height was reached last.
    rw::ChangeHeightFog::SetFlying(false);
    EXPECT_FALSE(fog->enabled());
    EXPECT_FLOAT_EQ(rw::RenderSettings::fog.startDistance, 70.0f);
    EXPECT_FLOAT_EQ(rw::RenderSettings::fog.endDistance, 130.0f);
    EXPECT_EQ(city->color(), glm::vec4(1.0f));
}

// ---- ground shadow -------------------------------------------------------------

class ShadowTest : public EffectsTest {
protected:
    // Builds two pages of which only the main one shows, a ground box and a hero with a hidden
    // shadow template. The box is 1 high and centred at -0.5, so its top lies at height 0, and it
    // reaches 5 to each side in x and z.
    void SetUp() override {
        EffectsTest::SetUp();
        page = engine.CreateObject("ContainMainGame");
        best = engine.CreateObject("ContainHighScore");
        best->SetActive(false);
        Modules::containMainGame = page;
        Modules::containHighScore = best;
        rw::GameObject* ground = engine.CreateObject("Ground");
        ground->SetLayer(rw::Layers::NameToLayer("KVR-Terrain"));
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<rw::BoxCollider>()->SetSize({10, 1, 10});
        hero = engine.CreateObject("Hero");
        hero->transform()->SetPosition({0, 2, 0});
        rw::GameObject* tmpl = Child(hero, "FakeShadow");
        tmpl->SetActive(false);
        shadow = hero->AddComponent<rw::ShadowFixed>();
        shadow->fakeShadow = tmpl;
        shadow->colliderAllow = {"KVR-Terrain"};
        // Called by hand so that it runs with the template and the allowed layers set above.
        shadow->Awake();
        Modules::statusGame = StatusGame::play;
    }
    // Gives null in three cases: no shadow was made yet, the one made is gone, or it is switched
    // off. Tests that need to tell these apart look at shadowShow itself.
    rw::GameObject* Shown() const {
        rw::GameObject* s = shadow->shadowShow.get();
        return s && s->activeSelf() ? s : nullptr;
    }
    rw::GameObject *page = nullptr, *best = nullptr, *hero = nullptr;
    rw::ShadowFixed* shadow = nullptr;
};

TEST_F(ShadowTest, TheShadowLiesOnTheGroundUnderTheHeroExceptDuringTheBonusRoadTransition) {
    Frames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->transform()->parent(), page->transform());
    // The top of the ground is at 0, so the shadow floats 0.1 above it, whatever the hero's
    // height.
    EXPECT_NEAR(Shown()->transform()->position().y, 0.1f, 1e-4f);
    // Kept to show later that hiding and showing reuse this object.
    rw::GameObject* made = shadow->shadowShow.get();

    Modules::statusGame = StatusGame::bonusEffect;
    Frames(1);
    EXPECT_FALSE(Shown()) << "no shadow during the bonus-road transition";
    Modules::statusGame = StatusGame::play;
    // Also moves the hero sideways and up, so the reappearing shadow must find its place anew. The
    // spot is still above the box, which ends at x = 5.
    hero->transform()->SetPosition({2, 5, 1});
    Frames(1);
    ASSERT_TRUE(Shown()) << "back at the next frame of play";
    EXPECT_EQ(Shown(), made) << "the same shadow, not a new one";
    EXPECT_NEAR(Shown()->transform()->position().x, 2.0f, 1e-4f);

    // Well past the edge of the box, so a ray straight down meets no ground and the old shadow
    // must not stay behind.
    hero->transform()->SetPosition({30, 5, 0});  // nothing below
    Frames(1);
    EXPECT_FALSE(Shown());
    // Back over the box, but 60 above it: having ground below is not enough, it must also be
    // within reach.
    hero->transform()->SetPosition({0, 60, 0});  // ground beyond the ray
    Frames(1);
    EXPECT_FALSE(Shown());
}

TEST_F(ShadowTest, TheShadowWaitsForAPageAndGoesWithRemoveShadow) {
    page->SetActive(false);
    Frames(3);
    EXPECT_FALSE(shadow->shadowShow) << "no page shown: nothing is made";
    // The main page stays hidden, so the new-best page is the only one that can hold the shadow.
    best->SetActive(true);
    Frames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->transform()->parent(), best->transform()) << "under the new-best page while it shows";
    // This only hides the shadow, while RemoveShadow below gets rid of it.
    shadow->SetActiveShadow(false);
    EXPECT_FALSE(Shown());
    shadow->RemoveShadow();
    Frames(1);
    // Exactly one child means two things: the removed shadow did not linger, and the next frame
    // made a single new one.
    EXPECT_EQ(best->transform()->childCount(), 1) << "a new shadow replaces the removed one";
}

TEST_F(ShadowTest, NothingIsMadeOrMovedWhereNoFrameIsDrawn) {
    {
        // The drawing flag is static, so a guard object switches it back on when the block ends.
        // That must happen before the last frame of the test and before other tests run.
        struct NoDrawing {
            NoDrawing() { rw::FramesDrawn::Set(false); }
            ~NoDrawing() { rw::FramesDrawn::Set(true); }
        } headless;
        Frames(3);
        EXPECT_FALSE(shadow->shadowShow) << "no ray, no copy of the template";
        // Looks at the page as well as the handle, because a copy could be made without being
        // stored.
        EXPECT_EQ(page->transform()->childCount(), 0u);
    }
    Frames(1);
    EXPECT_TRUE(Shown()) << "drawn frames bring it back";
}

// ---- traffic lights ------------------------------------------------------------

TEST_F(EffectsTest, TrafficLightsCycleThroughTheirColours) {
    // The cycle does not list the starting red. Each row goes twice round, so the step from the
    // last colour back to the first is covered too.
    struct Case {
        const char* what;
        bool yellow;
        std::vector<const char*> cycle;  // materials after each change
    };
    const Case cases[] = {
        {"with yellow", true, {"green", "yellow", "red", "green", "yellow", "red"}},
        {"without yellow", false, {"green", "red", "green", "red"}},
    };
    // All three are registered even for the light without yellow, so skipping yellow is the
    // light's choice and not the result of a missing material.
    for (const char* n : {"red", "green", "yellow"}) AddMaterial(n);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rw::ChangeLightFence* light = MakeLight(c.yellow);
        auto* r = light->gameObject()->GetComponent<rw::MeshRenderer>();
        EXPECT_EQ(r->sharedMaterial()->name, "red");
        for (const char* expected : c.cycle) {
            // Stepped directly, with no frames run, so the timer plays no part in this test.
            light->UpdateNewLight();
            EXPECT_EQ(r->sharedMaterial()->name, expected);
            // The flag must be true for red alone; yellow counts as not red.
            EXPECT_EQ(light->lightRedNow, std::string(expected) == "red");
        }
        engine.DestroyImmediate(light->gameObject());
    }
}

TEST_F(EffectsTest, ATrafficLightChangesEveryFiveToTenSecondsAlsoWhileHidden) {
    AddMaterial("red"), AddMaterial("green");
    // With two colours every change flips lightRedNow, so watching the flag counts all changes.
    // With yellow, the step from green to yellow would be missed.
    rw::ChangeLightFence* light = MakeLight(false);
    light->gameObject()->SetActive(false);
    int changes = 0;
    bool last = light->lightRedNow;
    for (int i = 0; i < 50 * 60; ++i) {  // a minute
        Frames(1);
        if (light->lightRedNow != last) ++changes, last = light->lightRedNow;
        // The check comes after the frame, so the last one covered here is at 249 frames, or 4.98
        // s.
        if (i < 50 * 5 - 1) {
            EXPECT_TRUE(light->lightRedNow) << "no change before 5 s";
        }
        // 501 frames have run at this point, 10.02 s, just past the longest wait.
        if (i == 50 * 10) {
            EXPECT_GE(changes, 1) << "a change by 10 s";
        }
    }
    // A minute holds 6 waits of 10 s or 12 waits of 5 s, and random waits in between must fall
    // within these limits.
    EXPECT_GE(changes, 6);
    EXPECT_LE(changes, 12);
}

// ---- turning things --------------------------------------------------------------

TEST_F(EffectsTest, TheSkyTurnsWithTheClockExceptAtTheLowestEffectLevel) {
    rw::MaterialPtr sky = AddMaterial("sky");
    sky->SetFloat("_Rotation", -25.0f);
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        // Set before the sky object is made, so the level already applies when the copy starts.
        Modules::reducedEffect = level;
        rw::GameObject* tmpl = engine.CreateObject("Sky", true);
        auto* turn = tmpl->AddComponent<rw::RotateSkyBox>();
        turn->myMatSky = "sky";
        turn->speed = 2.0f;
        rw::GameObject* go = engine.Instantiate(*tmpl);
        // The material is shared by the three rounds and carries the angle of the one before, so
        // each starts from -25 again.
        sky->SetFloat("_Rotation", -25.0f);
        Frames(10);
        // The angle is the clock times the speed, not a sum of steps added to the starting value.
        // That is why -25 has no part in the result, except at level 2, where the material is left
        // alone.
        const float expected = level == 2 ? -25.0f : rw::Time::time() * 2.0f;
        EXPECT_NEAR(sky->GetFloat("_Rotation"), expected, 1e-3f);
        engine.DestroyImmediate(go);
        engine.DestroyImmediate(tmpl);
    }
}

TEST_F(EffectsTest, RotateQuadsSpinsAboutItsOwnZAxis) {
    rw::GameObject* go = engine.CreateObject("Pinwheel");
    go->transform()->SetLocalEulerAngles({0, 90, 0});
    go->AddComponent<rw::RotateQuads>()->speedRotate = 90.0f;
    Frames(50);  // one second
    // The spin stands on the right, so it turns about the object's own z axis after the 90 degree
    // tilt. In the other order it would turn about the parent's z axis.
    const glm::quat expected = rw::QuatFromEuler({0, 90, 0}) * rw::QuatFromEuler({0, 0, 90});
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(go->transform()->localRotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(EffectsTest, RotateParticleSpeedTiltsByTheScreenShape) {
    struct Case {
        int width, height;
        float angle;
    };
    // The angles follow -135 + 25 x width / height, capped at -110. For 480 x 800 the ratio is
    // 0.6, which gives -120; for 360 x 800 it is 0.45, which gives -123.75. 1080 x 800 would come
    // to -101.25 and is held at the cap.
    const Case cases[] = {
        {480, 800, -120.0f},   // the reference screen
        {540, 960, -120.9375f},
        {360, 800, -123.75f},  // narrower: towards -135
        {600, 800, -116.25f},  // wider: towards -110
        {1080, 800, -110.0f},  // limited
    };
    rw::GameObject* go = engine.CreateObject("SpeedLines");
    auto* tilt = go->AddComponent<rw::RotateParticleSpeed>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        rw::Screen::Set(c.width, c.height);
        Frames(1);
        EXPECT_NEAR(tilt->AngleFor(static_cast<float>(c.width) / c.height), c.angle, 1e-3f);
        // The angle is applied about the y axis alone.
        const glm::quat expected = rw::QuatFromEuler({0, c.angle, 0});
        EXPECT_NEAR(std::abs(glm::dot(go->transform()->rotation(), expected)), 1.0f, 1e-5f);
    }
    // A ratio of 0 is the other end of the range, where only the constant part is left.
    EXPECT_NEAR(tilt->AngleFor(0.0f), -135.0f, 1e-4f);
}

// ---- effect objects and placeholders ----------------------------------------------

TEST_F(EffectsTest, EffectObjectsLiveTheirParticlesPlusTimeMoreAndANegativeTimeKeepsThem) {
    struct Case {
        float timeMore;
        bool particles;
        double goneBy;  // seconds; 0: never
    };
    // The particles last 0.4 s, and goneBy is that plus timeMore plus one frame of 0.02 s. Without
    // particles only timeMore counts, so 0.5 gives 0.52.
    const Case cases[] = {{0.0f, true, 0.42}, {1.0f, true, 1.42}, {0.5f, false, 0.52}, {-1.0f, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeMore);
        rw::GameObject* tmpl = engine.CreateObject("Effect", true);
        if (c.particles) {
            // The particle system sits on a child, so the lifetime has to be found below the
            // object that carries DestroyParticle.
            auto* ps = Child(tmpl, "Burst")->AddComponent<rw::ParticleSystem>();
            ps->duration = 0.4f;
        }
        tmpl->AddComponent<rw::DestroyParticle>()->timeMore = c.timeMore;
        // A handle turns empty when its object is destroyed; a plain pointer would dangle and
        // could not be tested.
        rw::Handle<rw::GameObject> copy = engine.Instantiate(*tmpl);
        // The lower end of a window two frames wide: for 0.42 the object must go between 0.38 and
        // 0.42 s.
        const double lifetime = c.goneBy > 0 ? c.goneBy - 0.04 : 0.0;
        int frames = 0;
        // The limit of 250 frames is 5 s, far beyond the longest lifetime of 1.42 s, so an object
        // still there then counts as kept.
        for (; frames < 250 && copy; ++frames) Frames(1);
        if (c.goneBy == 0) {
            EXPECT_TRUE(copy) << "kept";
            engine.DestroyImmediate(copy.get());
        } else {
            EXPECT_FALSE(copy);
            EXPECT_GE(frames * 0.02, lifetime);
            EXPECT_LE(frames * 0.02, c.goneBy);
        }
        engine.DestroyImmediate(tmpl);
    }
}

TEST_F(EffectsTest, AWaitingMarkSwitchesOffOnceItsPictureArrives) {
    rw::GameObject* picture = engine.CreateObject("Avatar");
    auto* image = picture->AddComponent<rw::Image>();
    rw::GameObject* mark = engine.CreateObject("Loading");
    mark->AddComponent<rw::AutoDisableMe>()->imageCheck = image;
    Frames(5);
    EXPECT_TRUE(mark->activeSelf()) << "no picture yet";
    // Only the presence of a texture matters, so a tiny blank one will do.
    image->SetTexture(std::make_shared<rw::Texture>(4, 4, rw::PixelFormat::RGBA8));
    Frames(1);
    EXPECT_FALSE(mark->activeSelf());

    rw::GameObject* banner = engine.CreateObject("Banner");
    banner->AddComponent<rw::DisableMe>();
    // Sent by name instead of called, so the result is checked as well as the effect.
    EXPECT_TRUE(banner->SendMessage("DisableObjects"));
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(EffectsTest, RaceResultColoursFollowTheOutcome) {
    rw::MaterialPtr bg = AddMaterial("bg"), glow = AddMaterial("glow");
    rw::GameObject* go = engine.CreateObject("Result");
    auto* colors = go->AddComponent<rw::ColorBGWinLose>();
    colors->matBackground = "bg", colors->matGlow = "glow";
    colors->winBackground = {0, 1, 0, 1}, colors->loseBackground = {1, 0, 0, 1};
    colors->winGlow = {0.5f, 1, 0.5f, 1}, colors->loseGlow = {1, 0.5f, 0.5f, 1};
    // The second win shows that the colours of a loss are replaced again, so the same component
    // can serve one race after another.
    for (bool win : {true, false, true}) {
        colors->SetColor(win);
        EXPECT_EQ(bg->color(), win ? colors->winBackground : colors->loseBackground);
        EXPECT_EQ(glow->color(), win ? colors->winGlow : colors->loseGlow);
    }
}

}  // namespace
