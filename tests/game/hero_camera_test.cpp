// The following camera: the wait for the intro's run pose, smooth following,
// the roof rule and parking.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

namespace {

using rw::CameraController;
using rw::Modules;

constexpr double kFrame = 1.0 / 60.0;
// Places the camera 7.5 above the hero and 11 behind.
const glm::vec3 kOffset{0, 7.5f, -11};

// Builds a hero and a camera carrying both the intro animator and the controller. The hero is
// published in Modules and the origin values are set before the first frame, so the controller
// already finds them when it starts.
struct CameraScene {
    rw::Engine engine;
    rw::GameObject* cam;
    rw::GameObject* hero;
    CameraController* ctl;
    rw::Animator* animator;

    CameraScene() {
        Modules::ResetForTests();
        hero = engine.CreateObject("Hero");
        Modules::mainCharacter = hero;
        cam = engine.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<rw::Camera>();
        animator = cam->AddComponent<rw::Animator>();
        animator->SetController(rw::ControllerLibrary::Get("camera_intro"));
        ctl = cam->AddComponent<CameraController>();
        ctl->originPoint = kOffset;
        ctl->originAngle = {16, 0, 0};
        Step();
    }
    ~CameraScene() { Modules::ResetForTests(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame: 1.4 seconds become 84 frames even if the division
    // comes out slightly below 84.
    void Seconds(double s) { Step(static_cast<int>(s / kFrame + 0.5)); }
    glm::vec3 camPos() const { return cam->transform()->position(); }
};

TEST(Camera, NoFollowingBeforeTheIntroReachesItsRunPose) {
    CameraScene s;
    for (int i = 0; i < 5; ++i) {
        // The hero jumps between x -5, 0 and 5 while rising from 0 to 8, so a camera that followed
        // too early would have something to follow.
        s.hero->transform()->SetPosition({5.0f * (i % 3 - 1), 2.0f * i, 0});
        s.Seconds(0.5);
        EXPECT_FALSE(s.ctl->mesStartFollow);
    }
    EXPECT_FALSE(s.ctl->objectFollow);
    EXPECT_TRUE(s.animator->IsInState("CameraMenu"));
}

TEST(Camera, FollowsSmoothlyOnceTheIntroEnds) {
    CameraScene s;
    s.animator->SetTrigger("TriPlay");
    // The intro is bracketed: still playing after 1.0 second, finished by 1.5.
    s.Seconds(1.0);
    EXPECT_FALSE(s.ctl->mesStartFollow) << "the intro is still playing";
    s.Seconds(0.5);
    ASSERT_TRUE(s.ctl->mesStartFollow);
    EXPECT_EQ(s.ctl->objectFollow.get(), s.hero);
    EXPECT_FALSE(s.animator->enabled());
    EXPECT_EQ(s.ctl->deltaPoint, kOffset);
    EXPECT_EQ(s.ctl->originDeltaPoint, kOffset);
    // A sudden jump of 5 makes the damping measurable: the first frame may cover less than half
    // the distance, and two seconds later the camera must be within 0.05 of it.
    s.hero->transform()->SetPosition({5, 0, 0});
    s.Step();
    const float firstStep = s.camPos().x;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 2.5f) << "damped, not snapped";
    s.Seconds(2.0);
    EXPECT_NEAR(s.camPos().x, 5.0f, 0.05f);
    EXPECT_NEAR(s.camPos().y, kOffset.y, 0.05f);
    EXPECT_NEAR(s.cam->transform()->eulerAngles().x, 16.0f, 0.1f);
}

struct RoofCase {
    const char* name;
    float heroY;
    bool allowHoverbike;  // false: under a roof
    bool rocket;
    float reduction;
};

class CameraRoof : public ::testing::TestWithParam<RoofCase> {};

TEST_P(CameraRoof, RisesLessUnderARoof) {
    CameraScene s;
    // The follow state is filled in by hand and TargetOffset is called without a tick, so the roof
    // rule is tested apart from the intro and the damping.
    s.ctl->objectFollow = s.hero;
    s.ctl->deltaPoint = kOffset;
    Modules::allowUseHoverbike = GetParam().allowHoverbike;
    Modules::useRocket = GetParam().rocket;
    s.hero->transform()->SetPosition({0, GetParam().heroY, 0});
    EXPECT_NEAR(s.ctl->TargetOffset().y, kOffset.y - GetParam().reduction, 1e-4f);
}

// At height -10 the reduction is 10.7 / 2.5 = 4.28, which lowers the offset from 7.5 to 3.22. At 4
// it is a flat 2 and at 14 there is none. Open sky or the rocket flag cancels the reduction that
// height 4 would otherwise get.
INSTANTIATE_TEST_SUITE_P(Cases, CameraRoof,
                         ::testing::Values(RoofCase{"TunnelAt4", 4.0f, false, false, 2.0f},
                                           RoofCase{"TunnelAt14", 14.0f, false, false, 0.0f},
                                           RoofCase{"BelowTheBasicHeight", -10.0f, false, false, (-10.0f + 20.7f) / 2.5f},
                                           RoofCase{"OpenSky", 4.0f, true, false, 0.0f},
                                           RoofCase{"Jetpack", 4.0f, false, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ParkedCameraWaitsBeforeFollowingAgain) {
    CameraScene s;
    s.ctl->objectFollow = s.hero;
    s.ctl->deltaPoint = kOffset;
    s.ctl->mesStartFollow = true;
    s.animator->SetEnabled(false);  // as after the intro
    // The third argument is the wait in seconds before following resumes, and the fourth becomes
    // timeFollow at once. With a wait of 1.5, the camera is still exactly on its point after 1.4
    // seconds and free after 1.6.
    s.ctl->SetPointAngle({0, 19.5f, -5.5f}, {25, 0, 0}, 1.5f, 1.0f);
    EXPECT_FLOAT_EQ(s.ctl->timeFollow, 1.0f);
    s.Seconds(1.4);
    EXPECT_EQ(s.camPos(), glm::vec3(0, 19.5f, -5.5f));
    s.Seconds(0.2);
    EXPECT_TRUE(s.ctl->allowFollow);
    // allowFollow only permits following; the camera has to leave its parked point in the next
    // frame.
    s.Step();
    EXPECT_NE(s.camPos(), glm::vec3(0, 19.5f, -5.5f));
}

TEST(Camera, CallStartGoesBackToTheMenuPose) {
    CameraScene s;
    s.animator->SetTrigger("TriPlay");
    s.Seconds(1.5);
    ASSERT_TRUE(s.ctl->mesStartFollow);
    // A value unlike the original makes the reset by CallStart visible.
    s.ctl->timeFollow = 0.01f;
    s.ctl->CallStart();
    EXPECT_FALSE(s.ctl->mesStartFollow);
    EXPECT_FLOAT_EQ(s.ctl->timeFollow, s.ctl->originTimeFollow);
    EXPECT_EQ(s.ctl->deltaPoint, glm::vec3(0.0f));
    // The trigger is not set again, so the animator has to stay in the menu pose and following
    // must not resume by itself.
    s.Seconds(1.0);
    EXPECT_FALSE(s.ctl->mesStartFollow) << "following waits for the intro again";
    EXPECT_TRUE(s.animator->IsInState("CameraMenu"));
}

// No frame runs here: the helpers only change stored values. The reset copies the original offset,
// the update adds 3 to its height for 10.5 in all, and the follow time goes from 5 back to 0.25.
TEST(Camera, OffsetHelpers) {
    CameraScene s;
    s.ctl->originDeltaPoint = kOffset;
    s.ctl->ResetDeltaPoint();
    s.ctl->UpdateDeltaPoint({0, 3, 0});
    EXPECT_EQ(s.ctl->deltaPoint, kOffset + glm::vec3(0, 3, 0));
    s.ctl->timeFollow = 5.0f;
    s.ctl->ResetTimeFollow();
    EXPECT_FLOAT_EQ(s.ctl->timeFollow, 0.25f);
}

}  // namespace
