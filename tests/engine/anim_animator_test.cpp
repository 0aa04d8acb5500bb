// The animator: triggers, transitions from a state or any state, exit times,
// the message-box tweens, unscaled time and inactive objects.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/anim_components.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_library.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/anim_fixtures.h"

namespace {

using nlohmann::json;

// A message box as the interface builds it: the shipped controller, unscaled time.
struct Box {
    // Members are initialised in the order they are declared, and the box's initialiser calls the
    // engine, so the engine has to stay first; it is also destroyed last.
    rw::Engine engine;
    rw::GameObject* box = engine.CreateObject("Box");
    rw::Animator* animator;
    rwtest::MessageLog* log;
    Box() {
        log = box->AddComponent<rwtest::MessageLog>();
        animator = box->AddComponent<rw::Animator>();
        animator->SetController(rw::ControllerLibrary::Get("message_box"));
        animator->updateMode = rw::AnimatorUpdateMode::UnscaledTime;
    }
    float scale() const { return box->transform()->localScale().x; }
    // Ticks until the time is used up. The small tolerance absorbs float rounding in the running
    // sum: 0.1 s at 0.02 gives five ticks, where a sum landing just under 0.1 would otherwise add
    // a sixth.
    void Run(float seconds, float dt = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Tick(dt);
    }
};

// Follows one full cycle. The first tick after a trigger both enters the new state and starts its
// tween, so state, sent message and scale can all be checked after a single frame.
TEST(Animator, MessageBoxPopsOpenThenClosesAndHidesItself) {
    Box b;
    b.engine.Tick(0.02);
    EXPECT_TRUE(b.animator->IsInState("Idle"));
    b.animator->SetTrigger("TriOpen");
    b.engine.Tick(0.02);
    EXPECT_TRUE(b.animator->GetCurrentAnimatorStateInfo(0).IsName("TriOpen"));
    EXPECT_EQ(b.log->calls, std::vector<std::string>{"PlayAudioShow"});
    EXPECT_LT(b.scale(), 0.5f);  // starts from nothing
    float peak = 0;
    // Twenty ticks make 0.4 s, enough to finish the opening. The peak is taken on each frame
    // because the overshoot has gone again by the end, when the scale is exactly 1.
    for (int i = 0; i < 20; ++i) {
        b.engine.Tick(0.02);
        peak = std::max(peak, b.scale());
    }
    EXPECT_GT(peak, 1.03f);  // a slight overshoot
    EXPECT_LT(peak, 1.2f);
    EXPECT_FLOAT_EQ(b.scale(), 1.0f);
    EXPECT_TRUE(b.box->activeSelf());

    b.animator->SetTrigger("TriClose");
    b.engine.Tick(0.02);
    EXPECT_TRUE(b.animator->IsInState("TriClose"));
    // The closing is checked on both sides of its end: about 0.12 s in, the box is still shown and
    // has some size; 0.2 s later it has switched itself off.
    b.Run(0.1f);
    EXPECT_GT(b.scale(), 0.1f);
    EXPECT_TRUE(b.box->activeSelf());
    b.Run(0.2f);
    EXPECT_FALSE(b.box->activeSelf());
    EXPECT_EQ(b.log->calls, (std::vector<std::string>{"PlayAudioShow", "DeactiveBox"}));
    EXPECT_TRUE(b.log->activeAtClose);  // the message comes before the box hides
    // Hidden, the box is back at rest for the next opening.
    EXPECT_FLOAT_EQ(b.scale(), 1.0f);
    // No tick follows, so switching the box on must itself put the animator back into Idle rather
    // than leave it in TriClose.
    b.box->SetActive(true);
    EXPECT_TRUE(b.animator->IsInState("Idle"));
}

TEST(Animator, BoxesWithACanvasGroupFadeInAndOut) {
    Box b;
    auto* group = b.box->AddComponent<rw::CanvasGroup>();  // added after the animator
    // Both the group and its alpha of 0.8 come after SetController, so the resting alpha cannot be
    // a value read when the controller was set. 0.8 rather than 1 shows that the fade ends at the
    // group's own value.
    group->alpha = 0.8f;
    b.animator->SetTrigger("TriOpen");
    b.engine.Tick(0.02);
    EXPECT_LT(group->alpha, 0.2f);
    b.Run(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);  // back to its own resting value
    b.animator->SetTrigger("TriClose");
    // Eight ticks of 0.02 stop partway through the fade, so alpha must lie strictly between its
    // resting value and zero.
    b.Run(0.16f);
    EXPECT_LT(group->alpha, 0.8f);
    EXPECT_GT(group->alpha, 0.0f);
    b.Run(0.2f);
    ASSERT_FALSE(b.box->activeSelf());
    // As with the scale, hiding puts alpha back to its resting value; a box left at zero would be
    // invisible when shown again.
    EXPECT_FLOAT_EQ(group->alpha, 0.8f);
}

TEST(Animator, UnscaledTimeRunsWhileTheGameIsPaused) {
    for (const auto mode : {rw::AnimatorUpdateMode::UnscaledTime, rw::AnimatorUpdateMode::Normal}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Box b;
        b.animator->updateMode = mode;
        rw::Time::SetTimeScale(0);
        b.animator->SetTrigger("TriOpen");
        b.Run(0.5f);
        // Holds in both modes: the trigger is taken even when scaled time stands still. Only the
        // tween's progress depends on the mode, so in Normal mode the scale stays at 0, the
        // opening's first value.
        EXPECT_TRUE(b.animator->IsInState("TriOpen"));
        EXPECT_FLOAT_EQ(b.scale(), mode == rw::AnimatorUpdateMode::UnscaledTime ? 1.0f : 0.0f);
    }
}

TEST(Animator, ResetReturnsToRestAtOnceThenIdles) {
    Box b;
    b.animator->SetTrigger("TriOpen");
    b.Run(0.1f);
    // Makes sure the opening is still under way after five ticks; at scale 1 already, the check
    // after the reset would prove nothing.
    ASSERT_NE(b.scale(), 1.0f);
    b.animator->SetTrigger("TriReset");
    // The reset takes two frames: this tick puts the scale back to rest, and the next one brings
    // the animator to Idle.
    b.engine.Tick(0.02);
    EXPECT_FLOAT_EQ(b.scale(), 1.0f);
    b.engine.Tick(0.02);
    EXPECT_TRUE(b.animator->IsInState("Idle"));
}

TEST(Animator, TriggersOnAnInactiveObjectAreDroppedOnADisabledAnimatorKept) {
    Box b;
    // The trigger is set while the object is inactive, so it must be lost: once shown, the box
    // idles for 0.1 s and does not open late.
    b.box->SetActive(false);
    b.animator->SetTrigger("TriOpen");
    b.box->SetActive(true);
    b.Run(0.1f);
    EXPECT_TRUE(b.animator->IsInState("Idle"));

    // Here the object stays active and only the component is off. The trigger waits through the
    // five ticks and is taken on the first tick after enabling.
    b.animator->SetEnabled(false);
    b.animator->SetTrigger("TriOpen");
    b.Run(0.1f);
    EXPECT_TRUE(b.animator->IsInState("Idle"));  // a disabled animator does not step
    b.animator->SetEnabled(true);
    b.engine.Tick(0.02);
    EXPECT_TRUE(b.animator->IsInState("TriOpen"));
}

// The box is fully open and still in TriOpen, so the same trigger must re-enter the current state.
// A scale under 0.5 after one tick shows that the tween began again from the start.
TEST(Animator, RetriggeringRestartsTheOpening) {
    Box b;
    b.animator->SetTrigger("TriOpen");
    b.Run(0.4f);
    ASSERT_FLOAT_EQ(b.scale(), 1.0f);
    // Clearing a trigger that was not set must not disturb the one set next.
    b.animator->ResetTrigger("TriClose");
    b.animator->SetTrigger("TriOpen");
    b.engine.Tick(0.02);
    EXPECT_LT(b.scale(), 0.5f);
}

TEST(Animator, CopiesOfABoxTemplateAnimateThemselves) {
    rw::Engine engine;
    rw::GameObject* tpl = engine.CreateObject("Panel", true);
    // A size other than 1 tells a tween that ends at the object's own scale from one that ends at
    // a fixed 1.
    tpl->transform()->SetLocalScale(glm::vec3(2.0f));
    tpl->AddComponent<rw::Animator>()->SetController(rw::ControllerLibrary::Get("message_box"));
    rw::GameObject* a = engine.Instantiate(*tpl);
    rw::GameObject* b = engine.Instantiate(*tpl);
    // Both copies use the same controller, but only this one gets the trigger. The other staying
    // open and at size 2 shows that triggers and state belong to each animator.
    a->GetComponent<rw::Animator>()->SetTrigger("TriClose");
    for (int i = 0; i < 20; ++i) engine.Tick(0.02);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.0f);
    b->GetComponent<rw::Animator>()->SetTrigger("TriOpen");
    for (int i = 0; i < 20; ++i) engine.Tick(0.02);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.0f);  // tweens end at the box's own size
    EXPECT_FLOAT_EQ(tpl->transform()->localScale().x, 2.0f);
}

// A machine with clip states: Intro (1 s) -> Run (a clip made to loop) at its end; any state -> Crash
// on "Hit"; Run -> Idle when Speed < 0.5; Crash -> Intro on "Again".
std::shared_ptr<const rw::AnimatorController> TestMachine() {
    // Both clips are made with WrapMode::Once, so any looping of Run comes from the state's own
    // "loop" setting. Each Machine adds them again under the same names.
    rw::ClipLibrary::Add(rwtest::SlideClip("test_machine/intro", 1.0f, rw::WrapMode::Once, {0.5f}, ""));
    rw::ClipLibrary::Add(rwtest::SlideClip("test_machine/run", 0.5f, rw::WrapMode::Once, {}, ""));
    // Idle is listed first, so defaultState is what makes the machine start in Intro. Crash reuses
    // the 1 s intro clip at speed 2 and so ends after 0.5 s; leaving it needs both the trigger and
    // the exit time.
    return rw::ParseController(json::parse(R"({
        "defaultState": "Intro",
        "parameters": [{"name": "Speed", "type": "float", "default": 1}],
        "states": [
          {"name": "Idle"},
          {"name": "Intro", "clip": "test_machine/intro"},
          {"name": "Run", "clip": "test_machine/run", "loop": true},
          {"name": "Crash", "speed": 2, "clip": "test_machine/intro", "loop": false}
        ],
        "transitions": [
          {"from": "Intro", "to": "Run", "exitTime": 1.0},
          {"from": "any", "to": "Crash", "trigger": "Hit"},
          {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "op": "less", "value": 0.5}]},
          {"from": "Crash", "to": "Intro", "trigger": "Again", "exitTime": 1.0}
        ]
    })"), "test_machine", "test_machine.json");
}

struct Machine {
    // Declared before the object for the same reason as in Box: the object's initialiser uses it.
    rw::Engine engine;
    rw::GameObject* go = engine.CreateObject("Runner");
    rw::Animator* animator;
    rwtest::MessageLog* log;
    Machine() {
        log = go->AddComponent<rwtest::MessageLog>();
        animator = go->AddComponent<rw::Animator>();
        animator->SetController(TestMachine());
    }
    void Run(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) engine.Tick(dt);
    }
};

TEST(Animator, ExitTimeMovesOnAtTheEndOfAClip) {
    Machine m;
    m.Run(0.9f);
    EXPECT_TRUE(m.animator->IsInState("Intro"));
    EXPECT_NEAR(m.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.9f, 1e-3);
    EXPECT_EQ(m.log->hits, std::vector<int>{0});  // the clip's event
    // This brings the total to 1.1 s, past the end of the 1 s intro clip.
    m.Run(0.2f);
    EXPECT_TRUE(m.animator->IsInState("Run"));
    m.Run(2.0f);
    EXPECT_TRUE(m.animator->IsInState("Run"));  // a looping state has no end
    // In all 0.9 + 0.2 + 2.0 + 0.25 = 3.35 s have run, of which Intro took 1 s. The expected
    // position works out at 1.4.
    m.Run(0.25f);
    // 2.35 s into the state: 0.35 s into a loop of the 0.5 s slide over 2 units.
    EXPECT_NEAR(m.go->transform()->localPosition().x, 2.0f * 0.35f / 0.5f, 1e-3);
}

TEST(Animator, AnyStateTriggerAndConditions) {
    Machine m;
    m.Run(1.2f);
    ASSERT_TRUE(m.animator->IsInState("Run"));
    // 0.2 is below the transition's limit of 0.5; the default of 1 kept the machine in Run until
    // now.
    m.animator->SetFloat("Speed", 0.2f);
    EXPECT_FLOAT_EQ(m.animator->GetFloat("Speed"), 0.2f);
    m.engine.Tick(0.05);
    EXPECT_TRUE(m.animator->IsInState("Idle"));

    // The machine is in Idle, which has no transition of its own to Crash, so only the "any"
    // transition can fire.
    m.animator->SetTrigger("Hit");
    m.engine.Tick(0.05);
    EXPECT_TRUE(m.animator->IsInState("Crash"));
    // The trigger was used up: the crash is not restarted every frame.
    m.Run(0.2f);
    // The tick that took the trigger also moved the clip on: 0.05 + 0.2 = 0.25 s at double speed
    // is half of the 1 s clip. A crash restarted each frame would stay near the beginning.
    EXPECT_NEAR(m.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-3);
    // "Again" waits for the end of the crash clip (played at double speed).
    m.animator->SetTrigger("Again");
    // The crash is now 0.3 s old, or 0.6 of its clip, so the exit time is not yet reached and the
    // trigger must stay pending.
    m.engine.Tick(0.05);
    EXPECT_TRUE(m.animator->IsInState("Crash"));
    // Passes the clip's end at 0.5 s of real time, where the waiting trigger finally lets the
    // machine go.
    m.Run(0.3f);
    EXPECT_TRUE(m.animator->IsInState("Intro"));
}

TEST(Animator, ConditionKindsOnBoolIntAndFloatParameters) {
    // Each case gives one condition for A to B, a setter for the parameter, and whether one tick
    // should make the move. An empty setter tests the default, which is false for a bool. The
    // value 0.5 against "greater" 0.5 shows that the comparison is strict.
    struct Case {
        const char* condition;
        void (*set)(rw::Animator&);
        bool moves;
    } cases[] = {
        {R"({"parameter": "b", "op": "true"})", [](rw::Animator& a) { a.SetBool("b", true); }, true},
        {R"({"parameter": "b", "op": "true"})", [](rw::Animator&) {}, false},
        {R"({"parameter": "b", "op": "false"})", [](rw::Animator&) {}, true},
        {R"({"parameter": "i", "op": "equals", "value": 3})", [](rw::Animator& a) { a.SetInteger("i", 3); }, true},
        {R"({"parameter": "i", "op": "equals", "value": 3})", [](rw::Animator& a) { a.SetInteger("i", 4); }, false},
        {R"({"parameter": "i", "op": "notEqual", "value": 3})", [](rw::Animator& a) { a.SetInteger("i", 4); }, true},
        {R"({"parameter": "f", "op": "greater", "value": 0.5})", [](rw::Animator& a) { a.SetFloat("f", 0.5f); }, false},
        {R"({"parameter": "f", "op": "greater", "value": 0.5})", [](rw::Animator& a) { a.SetFloat("f", 0.6f); }, true},
        {R"({"parameter": "f", "op": "less", "value": 0.5})", [](rw::Animator& a) { a.SetFloat("f", 0.4f); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.condition);
        // No defaultState is given, so the machine starts in A, the first state listed; the cases
        // that must not move rely on this.
        const std::string text = std::string(R"({"parameters": [{"name": "b", "type": "bool"},
            {"name": "i", "type": "int", "default": 1}, {"name": "f", "type": "float"}],
            "states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B", "conditions": [)") + k.condition + "]}]}";
        rw::Engine engine;
        auto* a = engine.CreateObject("X")->AddComponent<rw::Animator>();
        a->SetController(rw::ParseController(json::parse(text), "conditions", "conditions.json"));
        // The setter runs after SetController because the parameters come from the controller.
        k.set(*a);
        engine.Tick(0.02);
        EXPECT_EQ(a->IsInState("B"), k.moves);
    }
    rw::Engine engine;
    auto* a = engine.CreateObject("X")->AddComponent<rw::Animator>();
    a->SetController(rw::ParseController(json::parse(R"({"parameters": [{"name": "b", "type": "bool", "default": true},
        {"name": "i", "type": "int", "default": 7}], "states": [{"name": "A"}]})"), "defaults", "defaults.json"));
    // Read without a tick: the defaults apply as soon as the controller is set.
    EXPECT_TRUE(a->GetBool("b"));
    EXPECT_EQ(a->GetInteger("i"), 7);
}

TEST(Animator, PlayJumpsToAStateAndUnknownNamesAreRefused) {
    Machine m;
    // Play takes effect at once, with no tick and without waiting for Intro's exit time.
    EXPECT_TRUE(m.animator->Play("Run"));
    EXPECT_TRUE(m.animator->IsInState("Run"));
    EXPECT_FALSE(m.animator->Play("Fly"));
    EXPECT_TRUE(m.animator->IsInState("Run"));
    // Parameters of the wrong kind or unknown names change nothing.
    m.animator->SetTrigger("Speed");
    // Hit is a trigger, not a bool. Were this accepted, the tick below would take the "any"
    // transition to Crash; were Speed changed, Run could leave for Idle.
    m.animator->SetBool("Hit", true);
    m.animator->SetFloat("Nothing", 3);
    EXPECT_FLOAT_EQ(m.animator->GetFloat("Speed"), 1);
    m.engine.Tick(0.05);
    EXPECT_TRUE(m.animator->IsInState("Run"));
}

// A box loaded switched off is bound to its controller at once, yet it is
// in no state until first shown, and it opens to the size it has then (a
// size set after loading counts), for both a loaded box and its copy.
TEST(Animator, ABoxLoadedOffTakesItsRestSizeWhenFirstShown) {
    rw::Engine engine;
    // Done before BuildObjects, which has to find the component type by the name "Animator" in the
    // JSON.
    rw::RegisterAnimComponents();
    const json objs = json::parse(R"([{"name": "Box", "active": false, "scale": [2, 2, 2], "components": [
        {"type": "Animator", "controller": "message_box", "updateMode": 1}]}])");
    rw::GameObject* loaded = rw::Content::BuildObjects(objs, "inline", false).front();
    rw::GameObject* copy = engine.Instantiate(*loaded);
    for (rw::GameObject* box : {loaded, copy}) {
        auto* a = box->GetComponent<rw::Animator>();
        // An empty name is how the animator reports that it is in no state yet.
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "");
        // The size changes from the loaded 2 to 3 before the box is shown. Ending at 3 proves that
        // the resting size is taken on activation, not on loading or copying.
        box->transform()->SetLocalScale(glm::vec3(3.0f));
        box->SetActive(true);
        EXPECT_TRUE(a->IsInState("Idle"));
        a->SetTrigger("TriOpen");
        // Thirty ticks are 0.6 s, longer than the opening; the box then stays in TriOpen and does
        // not fall back to Idle by itself.
        for (int i = 0; i < 30; ++i) engine.Tick(0.02);
        EXPECT_TRUE(a->IsInState("TriOpen"));
        EXPECT_FLOAT_EQ(box->transform()->localScale().x, 3.0f);
    }
}

TEST(Animator, LoadsFromContentAndRejectsBadControllers) {
    rw::Engine engine;
    rw::RegisterAnimComponents();
    const json objs = json::parse(R"([{"name": "Box", "components": [
        {"type": "Animator", "controller": "message_box", "updateMode": 1}]}])");
    rw::GameObject* box = rw::Content::BuildObjects(objs, "inline", false).front();
    auto* a = box->GetComponent<rw::Animator>();
    EXPECT_EQ(a->updateMode, rw::AnimatorUpdateMode::UnscaledTime);
    a->SetTrigger("TriOpen");
    engine.Tick(0.02);
    EXPECT_TRUE(a->IsInState("TriOpen"));

    // Each text is one faulty controller, paired with a fragment that the error message must
    // contain, so that an author can find the mistake.
    struct Case {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "second state"},
        {R"({"states": [{"name": "A", "tween": "spin"}]})", "states[0].tween"},
        {R"({"states": [{"name": "A", "clip": "x", "tween": "open"}]})", "not both"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})", "to"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Z", "to": "A", "exitTime": 1}]})", "from"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A"}]})", "needs a trigger"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A",
            "conditions": [{"parameter": "P", "op": "less"}]}]})", "no parameter"},
        {R"({"states": [{"name": "A"}], "parameters": [{"name": "P", "type": "float"}],
            "transitions": [{"from": "any", "to": "A", "trigger": "P"}]})", "not a trigger"},
        {R"({"states": [{"name": "A", "colour": 1}]})", "unknown key"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        try {
            // Must throw ContentError; returning normally reaches the failure below. That failure
            // is not fatal, so the remaining cases still run.
            rw::ParseController(json::parse(k.text), "bad", "bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const rw::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(k.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(Animator, EveryShippedClipAndControllerLoads) {
    const std::filesystem::path root = rw::Content::Resolve("clips");
    int controllers = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
        if (f.path().extension() != ".json") continue;
        // For example, clips/controllers/message_box.json becomes controllers/message_box. The
        // generic form uses forward slashes on every platform, which the prefix test below depends
        // on.
        std::string name = std::filesystem::relative(f.path(), root).replace_extension().generic_string();
        SCOPED_TRACE(name);
        if (name.rfind("controllers/", 0) == 0) {
            // Drops the 12 characters of "controllers/", since the library takes names without
            // that folder, as in Get("message_box").
            EXPECT_NO_THROW(rw::ControllerLibrary::Get(name.substr(12)));
            ++controllers;
        } else {
            EXPECT_NO_THROW(rw::ClipLibrary::Get(name));
        }
    }
    // Without this, a folder holding no controllers would pass with nothing checked.
    EXPECT_GE(controllers, 1);  // the message box's at least
}

}  // namespace
