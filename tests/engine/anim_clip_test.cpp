// Clip sampling, wrap modes, event passing and the clip file format.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "tests/engine/anim_fixtures.h"

namespace {

using rw::WrapMode;
using nlohmann::json;

// A root with an Animation and a child "Arm" the clips move.
struct Rig {
    // Members are built in declaration order, so the engine has to come before the objects whose
    // initialisers call CreateObject on it.
    rw::Engine engine;
    rw::GameObject* root = engine.CreateObject("Root");
    rw::GameObject* arm = engine.CreateObject("Arm");
    rw::Animation* anim;
    rwtest::MessageLog* log;
    Rig() {
        // The fixture clips address their curve by the path "Arm", so the child has to hang under
        // the object that carries the Animation.
        arm->transform()->SetParent(root->transform(), false);
        anim = root->AddComponent<rw::Animation>();
        // The log shares the object with the Animation. Each Hit(i) event of a clip ends up in its
        // hits, which is what the event table compares.
        log = root->AddComponent<rwtest::MessageLog>();
    }
    glm::vec3 armPos() const { return arm->transform()->localPosition(); }
};

// Position and rotation have keys only at 0 and 1, so time 0.25 gives a quarter of each: (0.5, 1,
// 0) and 22.5 degrees out of 90.
TEST(AnimClip, SamplesEveryChannelAtAndBetweenKeys) {
    rw::AnimationClip c;
    c.length = 1;
    rw::TransformCurve curve;
    curve.position = {{0.0f, {0, 0, 0}}, {1.0f, {2, 4, 0}}};
    curve.rotation = {{0.0f, rw::QuatFromEuler({0, 0, 0})}, {1.0f, rw::QuatFromEuler({0, 90, 0})}};
    // The scale has a third key in the middle, so each channel must look up its own pair of keys.
    // At 0.25 the scale is already half way from 1 to 3, which is 2, while the position is only a
    // quarter along.
    curve.scale = {{0.0f, {1, 1, 1}}, {0.5f, {3, 3, 3}}, {1.0f, {1, 1, 1}}};
    c.curves.push_back(curve);
    // Finish runs once the curves are in and before the first Sample, the same order the fixture's
    // clip builders keep.
    c.Finish();
    struct Case {
        float t;
        glm::vec3 pos;
        float yaw;
        float scale;
    } cases[] = {{0.0f, {0, 0, 0}, 0, 1}, {0.25f, {0.5f, 1, 0}, 22.5f, 2},
                 {0.5f, {1, 2, 0}, 45, 3}, {1.0f, {2, 4, 0}, 90, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.t);
        const rw::LocalPose p = rw::AnimationClip::Sample(c.curves[0], k.t);
        EXPECT_TRUE(p.hasPosition && p.hasRotation && p.hasScale);
        // One distance covers all three axes, so a single bound is enough for the position.
        EXPECT_NEAR(glm::distance(p.position, k.pos), 0, 1e-5);
        EXPECT_NEAR(rw::EulerFromQuat(p.rotation).y, k.yaw, 1e-3);
        EXPECT_NEAR(p.scale.x, k.scale, 1e-5);
    }
}

// A quaternion and its negative describe the same turn, but they lie on opposite sides when
// interpolated. Blending these two keys as written would go round the far side and give a turn of
// -160 degrees at the middle, not the 20 degrees between 10 and 30.
TEST(AnimClip, RotationsTakeTheShortWayEvenWhenKeysFlipSign) {
    rw::AnimationClip c;
    c.length = 1;
    rw::TransformCurve curve;
    // The same 10 and 30 degree turns, the second written with the opposite sign.
    curve.rotation = {{0.0f, rw::QuatFromEuler({0, 10, 0})}, {1.0f, -rw::QuatFromEuler({0, 30, 0})}};
    c.curves.push_back(curve);
    c.Finish();
    EXPECT_NEAR(rw::EulerFromQuat(rw::AnimationClip::Sample(c.curves[0], 0.5f).rotation).y, 20, 1e-3);
}

// Once and ClampForever hold the nearest end, so 7 becomes 1. Loop keeps the remainder, also below
// zero: -0.25 becomes 0.75, and a whole number of loops such as 3.0 lands on 0, not on 1. PingPong
// runs back on every second pass, so 1.25 is a quarter into the way back and gives 0.75, while
// -0.25 mirrors to 0.25.
TEST(AnimClip, WrapModesMapTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float time, local;
    } cases[] = {
        {WrapMode::Once, 1.5f, 1.0f},         {WrapMode::Once, -0.5f, 0.0f},
        {WrapMode::ClampForever, 7, 1.0f},    {WrapMode::Loop, 1.25f, 0.25f},
        {WrapMode::Loop, 3.0f, 0.0f},         {WrapMode::Loop, -0.25f, 0.75f},
        {WrapMode::PingPong, 1.25f, 0.75f},   {WrapMode::PingPong, 2.5f, 0.5f},
        {WrapMode::PingPong, -0.25f, 0.25f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(k.mode) << " at " << k.time);
        EXPECT_NEAR(rw::WrapTime(k.time, 1.0f, k.mode), k.local, 1e-5);
        // The player poses the tree the same way.
        Rig rig;
        // A new rig for each case keeps the time and pose of one mode out of the next.
        rig.anim->AddClip(rwtest::SlideClip("s", 1.0f, k.mode), "s");
        rig.anim->Play("s");
        rig.anim->GetState("s")->SetNormalizedTime(k.time);  // a length of 1: the same
        // There is no Tick between setting the time and sampling, so no frame time is added to
        // k.time.
        rig.anim->Sample();
        // SlideClip moves the arm from x = 0 to its default distance of 2 over the clip, hence
        // twice the local time.
        EXPECT_NEAR(rig.armPos().x, 2 * k.local, 1e-4);
    }
}

// Events: a clip of length 1 with events at the given times, played at
// `speed` from `start` for `frames` frames of `dt`; the calls expected in order.
struct EventCase {
    const char* what;
    WrapMode mode;
    // Event i of this list calls Hit(i), so the expected list holds positions in this list and not
    // times.
    std::vector<float> events;
    // The start is a time in the clip in seconds. A negative speed plays backwards from there.
    float speed, start, dt;
    int frames;
    std::vector<int> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EventCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class AnimEvents : public testing::TestWithParam<EventCase> {};

TEST_P(AnimEvents, FireOncePerPass) {
    const EventCase& k = GetParam();
    Rig rig;
    // One case runs a single frame of 2.5 seconds, and the raised limit lets that frame through
    // whole.
    rw::Time::SetMaximumDeltaTime(10);
    rig.anim->AddClip(rwtest::SlideClip("c", 1.0f, k.mode, k.events), "c");
    rig.anim->Play("c");
    // Speed and time are set after Play and before the first Tick, so the very first frame already
    // runs from the start of the case at its speed.
    rig.anim->GetState("c")->speed = k.speed;
    rig.anim->GetState("c")->time = k.start;
    for (int i = 0; i < k.frames; ++i) rig.engine.Tick(k.dt);
    // Comparing the whole list catches a missing call, a doubled one and a wrong order alike.
    EXPECT_EQ(rig.log->hits, k.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimEvents,
    testing::Values(
        EventCase{"once: start, middle and very end each once", WrapMode::Once, {0, 0.5f, 1}, 1, 0, 0.1f, 15, {0, 1, 2}},
        EventCase{"loop: an event at 0 fires once per loop", WrapMode::Loop, {0}, 1, 0, 0.1f, 25, {0, 0, 0}},
        EventCase{"loop: an event at the end fires once per loop", WrapMode::Loop, {1}, 1, 0, 0.1f, 25, {0, 0}},
        EventCase{"loop: frames ending exactly on the event", WrapMode::Loop, {0.5f}, 1, 0, 0.25f, 8, {0, 0}},
        EventCase{"loop: the wrap passes the end then the start", WrapMode::Loop, {0, 0.95f}, 1, 0, 0.3f, 9,
                  {0, 1, 0, 1, 0}},
        EventCase{"loop: one frame longer than two loops", WrapMode::Loop, {0.5f}, 1, 0.2f, 2.5f, 1, {0, 0, 0}},
        EventCase{"once backwards: reverse order", WrapMode::Once, {0.2f, 0.8f}, -1, 1, 0.1f, 15, {1, 0}},
        EventCase{"loop backwards: once per loop", WrapMode::Loop, {0.25f}, -1, 0, 0.1f, 20, {0, 0}},
        EventCase{"ping-pong: once each way", WrapMode::PingPong, {0.2f}, 1, 0, 0.1f, 30, {0, 0, 0}},
        EventCase{"clamp forever: the end fires once", WrapMode::ClampForever, {1}, 1, 0, 0.1f, 30, {0}},
        EventCase{"double speed", WrapMode::Loop, {0.5f}, 2, 0, 0.1f, 10, {0, 0}}),
    [](const testing::TestParamInfo<EventCase>& i) { return "case" + std::to_string(i.index); });

TEST(AnimClip, ParsesTheFileFormat) {
    // Each key is an array that starts with its time. A rotation key then holds a quaternion as x,
    // y, z, w, so equal z and w of 0.7071068 are a turn of 90 degrees about z.
    const json j = json::parse(R"({
        "length": 2, "frameRate": 24, "wrapMode": "pingPong",
        "curves": [
          {"path": "Hips/Spine", "position": [[0, 0, 0, 0], [1, 0, 1, 0]],
           "rotation": [[0, 0, 0, 0], [2, 0, 0, 0.7071068, 0.7071068]]},
          {"path": "", "scale": [[0, 1, 1, 1]]}
        ],
        "events": [{"time": 1.5, "function": "Step", "arg": "left"}, {"time": 0.5, "function": "Jump"}]
    })");
    auto c = rw::ParseClip(j, "walk", "walk.json");
    // The name comes from the second argument, as the JSON has no name of its own.
    EXPECT_EQ(c->name, "walk");
    EXPECT_FLOAT_EQ(c->length, 2);
    EXPECT_FLOAT_EQ(c->frameRate, 24);
    EXPECT_EQ(c->wrapMode, WrapMode::PingPong);
    ASSERT_EQ(c->curves.size(), 2u);
    EXPECT_EQ(c->curves[0].path, "Hips/Spine");
    EXPECT_FLOAT_EQ(c->curves[0].position[1].value.y, 1);
    EXPECT_NEAR(rw::EulerFromQuat(c->curves[0].rotation[1].value).z, 90, 1e-3);
    ASSERT_EQ(c->events.size(), 2u);
    // The file lists Step at 1.5 before Jump at 0.5, so finding Jump first shows that the events
    // are put in time order.
    EXPECT_EQ(c->events[0].function, "Jump");
    EXPECT_EQ(std::get<std::string>(c->events[1].arg), "left");
}

TEST(AnimClip, RejectsMalformedFilesWithTheFieldAtFault) {
    struct Case {
        const char* text;
        // The message must contain this text. It names the field with its index, so an author can
        // find the faulty entry in a long file.
        const char* mentions;
    } cases[] = {
        {R"({"curves": []})", "length"},
        {R"({"length": 0})", "length"},
        {R"({"length": 1, "wrapMode": "bounce"})", "wrapMode"},
        {R"({"length": 1, "speed": 2})", "unknown key \"speed\""},
        {R"({"length": 1, "curves": [{"path": "A", "position": [[0, 1, 2]]}]})", "curves[0].position[0]"},
        {R"({"length": 1, "curves": [{"path": "A", "rotation": [[0, "x", 0, 0]]}]})", "curves[0].rotation[0]"},
        {R"({"length": 1, "curves": [{"bone": "A"}]})", "unknown key \"bone\""},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "events[0]"},
        {R"({"length": 1, "events": [{"time": 0.5, "function": "F", "arg": [1]}]})", "events[0].arg"},
        {R"({"length": 1, "events": [{"time": 0.5, "function": "F", "arg": 4000000000}]})", "events[0].arg"},
        {R"({"length": 1e39})", "length: 1e+39 is outside"},
        {R"({"length": 1, "curves": [{"scale": [[0.5, 1, 1, 1], [0.2, 1, 1, 1]]}]})",
         "curves[0].scale[1]: key time 0.2 does not come after"},
        {R"({"length": 1, "curves": [{"scale": [[0.5, 1, 1, 1], [0.5, 2, 2, 2]]}]})",
         "curves[0].scale[1]: key time 0.5 does not come after"},
        {R"({"length": 1, "curves": [{"scale": [[0, 1, 1e39, 1]]}]})", "curves[0].scale[0]: 1e+39 is outside"},
    };
    // The values 1e39 and 4000000000 are valid JSON numbers but do not fit a float and a 32-bit
    // int. Key times must strictly rise, so a repeated 0.5 is refused just like a step back to
    // 0.2.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        try {
            rw::ParseClip(json::parse(k.text), "bad", "bad.json");
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "accepted";
        } catch (const rw::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(k.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(AnimClip, LibraryRefusesNamesThatLeaveTheContentFolder) {
    // In turn: a step to the parent, an absolute path, an empty segment, a dot segment, a space
    // and an empty name.
    for (const char* name : {"../secret", "/etc/passwd", "a//b", "a/./b", "clip name", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(rw::ClipLibrary::Get(name), rw::ContentError);
    }
    // A well-formed name with no clip behind it ends in the same exception type, so a caller needs
    // only one handler.
    EXPECT_THROW(rw::ClipLibrary::Get("no_such_clip_anywhere"), rw::ContentError);
}

}  // namespace
