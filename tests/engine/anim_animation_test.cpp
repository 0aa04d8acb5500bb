// The clip player component: playing, stopping, speed, cross-fades, bindings
// that follow the object tree, copies and content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/anim_components.h"
#include "engine/anim/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "tests/engine/anim_fixtures.h"

namespace {

using rw::WrapMode;
using rwtest::HoldClip;
using rwtest::SlideClip;

struct Rig {
    // Has to stay the first member: members are initialised in declaration order, and root and arm
    // are created through the engine.
    rw::Engine engine;
    rw::GameObject* root = engine.CreateObject("Root");
    rw::GameObject* arm = engine.CreateObject("Arm");
    rw::Animation* anim;
    Rig() {
        arm->transform()->SetParent(root->transform(), false);
        anim = root->AddComponent<rw::Animation>();
        // The slide takes the arm's x from 0 to 2 in one second, so expected positions in these
        // tests are twice the clip time. The two holds are mirror images, which makes a blend of
        // them easy to tell from either one.
        anim->AddClip(SlideClip("slide", 1.0f, WrapMode::Once), "slide");
        anim->AddClip(HoldClip("left", {-3, 0, 0}), "left");
        anim->AddClip(HoldClip("right", {3, 0, 0}), "right");
    }
    float x() const { return arm->transform()->localPosition().x; }
    void Run(float seconds, float dt = 0.05f) {
        // Runs whole steps, rounding up: 0.12 s at 0.05 gives three ticks. The small slack absorbs
        // the rounding of the summed float, so that 0.5 s gives ten ticks and not an eleventh.
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Tick(dt);
    }
};

TEST(Animation, PlayStopsTheOthersAndRefusesUnknownNames) {
    Rig rig;
    EXPECT_EQ(rig.anim->GetClipCount(), 3);
    EXPECT_FALSE(rig.anim->isPlaying());
    EXPECT_TRUE(rig.anim->Play("left"));
    rig.engine.Tick(0.05);
    EXPECT_FLOAT_EQ(rig.x(), -3);
    EXPECT_TRUE(rig.anim->Play("right"));
    EXPECT_FALSE(rig.anim->IsPlaying("left"));
    EXPECT_TRUE(rig.anim->IsPlaying("right"));
    // Were "left" still playing at equal weight, the blend would put the arm at 0; an exact 3
    // shows that Play stopped it.
    rig.engine.Tick(0.05);
    EXPECT_FLOAT_EQ(rig.x(), 3);
    // A refused name must leave the current clip running, and its state is null, so a caller has
    // to check GetState before using the result.
    EXPECT_FALSE(rig.anim->Play("jump"));
    EXPECT_TRUE(rig.anim->IsPlaying("right"));
    EXPECT_EQ(rig.anim->GetState("jump"), nullptr);
    rig.anim->Stop("right");
    EXPECT_FALSE(rig.anim->isPlaying());
}

TEST(Animation, SpeedScalesTimeAndNegativeSpeedRunsBackwards) {
    // While the clip runs, x is twice (start + speed * seconds): from 1 at speed -1 for 0.25 s the
    // time is 0.75, so x is 1.5. At speed 0 the state still counts as playing and holds its pose.
    struct Case {
        float speed, start, seconds, x;
        bool playing;
    } cases[] = {
        {1, 0, 0.5f, 1.0f, true},
        {2, 0, 0.25f, 1.0f, true},
        {0.5f, 0, 1.0f, 1.0f, true},
        {-1, 1, 0.25f, 1.5f, true},
        {0, 0.3f, 1.0f, 0.6f, true},
        // A clip played once ends on its far frame and stops, rewound.
        {1, 0, 1.5f, 2.0f, false},
        {-1, 1, 1.5f, 0.0f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << k.speed << " for " << k.seconds);
        Rig rig;
        rig.anim->Play("slide");
        rw::AnimationState& s = *(*rig.anim)["slide"];
        // Set after Play, so that nothing Play does to the state can replace the row's own start
        // time.
        s.speed = k.speed;
        s.time = k.start;
        rig.Run(k.seconds);
        EXPECT_NEAR(rig.x(), k.x, 1e-3);
        EXPECT_EQ(rig.anim->IsPlaying("slide"), k.playing);
        if (!k.playing) {
            // The time goes back to 0 even where the arm stays at 2, so the time of a stopped
            // state does not tell which pose is showing.
            EXPECT_EQ(s.time, 0);
        }
    }
}

TEST(Animation, LoopingTimeKeepsGrowingWhileThePoseRepeats) {
    Rig rig;
    rig.anim->AddClip(SlideClip("loop", 1.0f, WrapMode::Loop), "loop");
    rig.anim->Play("loop");
    rig.Run(2.25f);
    const rw::AnimationState& s = *rig.anim->GetState("loop");
    EXPECT_NEAR(s.time, 2.25, 1e-3);
    EXPECT_NEAR(s.normalizedTime(), 2.25, 1e-3);
    // The pose uses the fraction of the pass: 2.25 is 0.25 into the third one, and 2 * 0.25 = 0.5.
    // The normalized time equals the time here because the clip lasts one second.
    EXPECT_NEAR(rig.x(), 0.5f, 1e-3);
    EXPECT_TRUE(rig.anim->IsPlaying("loop"));
}

TEST(Animation, EnabledStatesBlendByWeight) {
    Rig rig;
    rig.anim->Play("left");
    rw::AnimationState& right = *rig.anim->GetState("right");
    // Enabling the state directly, without Play, leaves "left" running beside it. The result is a
    // weighted mean, (-3 + 9) / 4 = 1.5, and not a plain sum.
    right.enabled = true;
    right.weight = 3;
    rig.engine.Tick(0.05);
    EXPECT_NEAR(rig.x(), (-3 * 1 + 3 * 3) / 4.0f, 1e-4);
    // A weight of zero takes the state out of the mean although it is still enabled.
    right.weight = 0;
    rig.engine.Tick(0.05);
    EXPECT_FLOAT_EQ(rig.x(), -3);
}

TEST(Animation, CrossFadeBlendsFromTheCurrentPoseAndEndsOnTheTarget) {
    Rig rig;
    rig.anim->Play("left");
    // Puts the arm at -3 first, so that the fade has a known pose to start from.
    rig.engine.Tick(0.05);
    ASSERT_FLOAT_EQ(rig.x(), -3);
    ASSERT_TRUE(rig.anim->CrossFade("right", 0.5f));
    // The old clip stops at once; from here the fade works from the pose it left, not from a clip
    // that still runs.
    EXPECT_FALSE(rig.anim->IsPlaying("left"));
    rig.Run(0.25f);
    EXPECT_NEAR(rig.x(), 0, 1e-3);  // halfway from -3 to 3
    // With the 0.25 s before, this makes 0.6 s and so passes the end of the 0.5 s fade.
    rig.Run(0.35f);
    EXPECT_FLOAT_EQ(rig.x(), 3);
    EXPECT_TRUE(rig.anim->IsPlaying("right"));
    EXPECT_FALSE(rig.anim->CrossFade("nothing", 0.5f));
}

TEST(Animation, CrossFadeFromAFinishedClipStartsAtItsLastPose) {
    Rig rig;
    rig.anim->Play("slide");
    rig.Run(1.2f);
    ASSERT_FALSE(rig.anim->isPlaying());
    ASSERT_FLOAT_EQ(rig.x(), 2);
    rig.anim->CrossFade("left", 1.0f);
    rig.Run(0.5f);
    // Halfway from 2 to -3. A fade from the rewound clip, whose time is 0 again, would start at 0
    // and give -1.5 instead.
    EXPECT_NEAR(rig.x(), -0.5f, 1e-3);
}

// A handler that switches clips ends the pass of the old clip.
class Switcher final : public rw::Component {
    RW_COMPONENT(Switcher)

public:
    std::vector<int> seen;
    void Hit(int n) {
        seen.push_back(n);
        if (n == 0) gameObject()->GetComponent<rw::Animation>()->Play("right");
    }
    // Publishes the method by name, so that a clip event can reach it without knowing the class.
    void Reflect(rw::Reflector& r) override { r.Method("Hit", &Switcher::Hit); }
};

TEST(Animation, EventsCallMethodsOnTheObjectAndMayPlayAnotherClip) {
    Rig rig;
    auto* sw = rig.root->AddComponent<Switcher>();
    // Both events fall due at 0.5, in the same step. The first arrives as 0 and switches the clip,
    // after which the second must not be delivered.
    rig.anim->AddClip(SlideClip("evt", 1.0f, WrapMode::Once, {0.5f, 0.5f}), "evt");
    rig.anim->Play("evt");
    rig.Run(1.0f);
    EXPECT_EQ(sw->seen, std::vector<int>{0});
    EXPECT_TRUE(rig.anim->IsPlaying("right"));
    EXPECT_FLOAT_EQ(rig.x(), 3);
}

TEST(Animation, BindingsFollowChangesOfTheObjectTree) {
    rw::Engine engine;
    rw::GameObject* root = engine.CreateObject("Root");
    auto* anim = root->AddComponent<rw::Animation>();
    anim->AddClip(SlideClip("deep", 1.0f, WrapMode::Loop, {}, "Body/Arm"), "deep");
    anim->Play("deep");
    engine.Tick(0.25);  // nothing to move yet

    rw::GameObject* body = engine.CreateObject("Body");
    rw::GameObject* arm = engine.CreateObject("Arm");
    arm->transform()->SetParent(body->transform(), false);
    body->transform()->SetParent(root->transform(), false);
    engine.Tick(0.25);
    // The clip's time ran on while there was nothing to move: two ticks of 0.25 make 0.5 s, so x
    // is 1.
    EXPECT_NEAR(arm->transform()->localPosition().x, 1.0f, 1e-3);

    // Moved out of the tree, the arm is left alone.
    arm->transform()->SetParent(nullptr, false);
    // 9 lies outside the slide's range of 0 to 2, so a stray write to the arm would show.
    arm->transform()->SetLocalPosition(glm::vec3(9, 0, 0));
    engine.Tick(0.25);
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 9);

    // A destroyed part is skipped, and a new one of the same name is found.
    engine.DestroyImmediate(arm);
    engine.Tick(0.1);
    rw::GameObject* arm2 = engine.CreateObject("Arm");
    arm2->transform()->SetParent(body->transform(), false);
    // This brings the clip to 0.95 s, just short of the wrap at 1 s; a longer step here could land
    // near 0 and spoil the check below.
    engine.Tick(0.1);
    EXPECT_GT(arm2->transform()->localPosition().x, 0.0f);
}

TEST(Animation, ACopyAnimatesItsOwnTree) {
    rw::Engine engine;
    rw::GameObject* tpl = engine.CreateObject("Hero", true);
    rw::GameObject* arm = engine.CreateObject("Arm", true);
    arm->transform()->SetParent(tpl->transform(), false);
    auto* anim = tpl->AddComponent<rw::Animation>();
    anim->AddClip(HoldClip("pose", {5, 0, 0}), "pose");
    // Set on the template, so the copy receives it with the component and needs no call to Play.
    anim->clip = "pose";

    rw::GameObject* copy = engine.Instantiate(*tpl);
    engine.Tick(0.05);  // plays automatically
    EXPECT_FLOAT_EQ(copy->transform()->Find("Arm")->localPosition().x, 5);
    // Had the copy kept bindings to the template's parts, this arm would have moved instead of its
    // own.
    EXPECT_FLOAT_EQ(arm->transform()->localPosition().x, 0);
    EXPECT_TRUE(copy->GetComponent<rw::Animation>()->IsPlaying("pose"));
}

TEST(Animation, PlayAutomaticallyOffWaitsForPlay) {
    Rig rig;
    rig.anim->playAutomatically = false;
    rig.anim->clip = "left";
    // Switching the object off and on makes the component start afresh with its clip now set,
    // which is when automatic play would begin.
    rig.root->SetActive(false);
    rig.root->SetActive(true);
    rig.engine.Tick(0.05);
    EXPECT_FALSE(rig.anim->isPlaying());
    // Without a name, Play takes the clip named in the clip field.
    EXPECT_TRUE(rig.anim->Play());
    EXPECT_TRUE(rig.anim->IsPlaying("left"));
}

// A content folder of its own for the duration of a test.
struct TempContent {
    std::filesystem::path dir;
    // Read by the member initialiser, before the constructor's body changes the root.
    std::string saved = rw::Content::root();
    explicit TempContent(const char* name) : dir(std::filesystem::temp_directory_path() / name) {
        // Clears what an interrupted run may have left under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "clips");
        rw::Content::SetRoot(dir.string());
    }
    ~TempContent() {
        // The root is put back before the folder goes, so it does not point at a deleted folder.
        rw::Content::SetRoot(saved);
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when a
    // loader opens it. The folder in rel must exist already.
    void Write(const std::string& rel, const std::string& text) const { std::ofstream(dir / rel) << text; }
};

TEST(Animation, LoadsClipsNamedInContent) {
    // Declared before the engine, so it is destroyed after it and the folder outlasts the objects
    // built from it.
    TempContent content("rw-anim-content-test");
    content.Write("clips/test_wave.json",
                  R"({"length": 1, "wrapMode": "loop",
                      "curves": [{"path": "Arm", "position": [[0, 0, 0, 0], [1, 0, 4, 0]]}]})");
    content.Write("clips/test_nod.json", R"({"length": 0.5, "curves": [{"path": "Arm", "scale": [[0, 2, 2, 2]]}]})");
    rw::Engine engine;
    // The content names components by type, so the types must be registered before objects are
    // built.
    rw::RegisterAnimComponents();
    const nlohmann::json objs = nlohmann::json::parse(R"([{"name": "Root",
        "components": [{"type": "Animation", "clip": "test_wave", "clips": ["test_nod"]}],
        "children": [{"name": "Arm"}]}])");
    rw::GameObject* root = rw::Content::BuildObjects(objs, "inline", false).front();
    auto* anim = root->GetComponent<rw::Animation>();
    // The default clip and the extra list both add states.
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->GetState("test_wave")->wrapMode, WrapMode::Loop);
    engine.Tick(0.25);
    // A key is a time followed by x, y and z: y goes from 0 to 4 in one second, so 0.25 s gives 1.
    EXPECT_NEAR(root->transform()->Find("Arm")->localPosition().y, 1.0f, 1e-3);

    const nlohmann::json bad = nlohmann::json::parse(
        R"([{"name": "Root", "components": [{"type": "Animation", "clips": ["test_missing"]}]}])");
    try {
        rw::Content::BuildObjects(bad, "inline", false);
        ADD_FAILURE() << "a missing clip was accepted";
    } catch (const rw::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("test_missing"), std::string::npos) << e.what();
    }
    EXPECT_EQ(engine.Find("Root"), root);  // the broken file left nothing behind
}

}  // namespace
