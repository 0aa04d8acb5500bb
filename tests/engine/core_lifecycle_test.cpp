// The order in which the engine calls components, and activation rules.
#include <gtest/gtest.h>

#include "core_fixtures.h"

using rwtest::LogScope;
using rwtest::Recorder;
using Log = std::vector<std::string>;

// Checks which callbacks the engine makes, in what order, as objects and components are created,
// switched, restarted and destroyed. A Recorder appends its callbacks to the log held by LogScope,
// and a test clears that log before the step it wants to see alone. The engine is declared before
// the log, so the log goes first at the end of a test and callbacks made during engine teardown
// find a null pointer instead of a dead vector. Frame lengths are chosen against the 0.02 s fixed
// step.
TEST(Lifecycle, FirstFramesRunInDocumentedOrder) {
    rw::Engine e;
    LogScope log;
    rw::GameObject* go = e.CreateObject("A");
    go->AddComponent<Recorder>();
    // Both callbacks run inside AddComponent, before any frame, so the log has to exist before the
    // component is added.
    EXPECT_EQ(log.entries, (Log{"A.Awake", "A.OnEnable"}));
    log.clear();
    // One frame of exactly one fixed step.
    e.Tick(0.02);
    EXPECT_EQ(log.entries, (Log{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    log.clear();
    // A short frame runs no fixed step; a long one runs several.
    e.Tick(0.01);
    EXPECT_EQ(log.entries, (Log{"A.Update", "A.LateUpdate"}));
    log.clear();
    // The 0.01 s left over from the short frame adds to this 0.05 s: 0.06 s makes three fixed
    // steps of 0.02 s.
    e.Tick(0.05);
    EXPECT_EQ(log.entries, (Log{"A.FixedUpdate", "A.FixedUpdate", "A.FixedUpdate", "A.Update",
                                "A.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    rw::Engine e;
    LogScope log;
    rw::GameObject* parent = e.CreateObject("P");
    rw::GameObject* child = e.CreateObject("C");
    child->transform()->SetParent(parent->transform());
    // The parent goes inactive before the component is added; otherwise Awake would run inside
    // AddComponent.
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    rwtest::RunFrames(e, 2);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is still on; only the state combined with its ancestors is off.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(log.entries, (Log{"C.Awake", "C.OnEnable"}));
    log.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake never repeats; Start is still pending.
    EXPECT_EQ(log.entries, (Log{"C.OnDisable", "C.OnEnable"}));
    log.clear();
    e.Tick(0.02);
    EXPECT_EQ(log.entries.front(), "C.Start");
}

TEST(Lifecycle, DisabledComponentGetsNoFrameCallbacksUntilEnabled) {
    rw::Engine e;
    LogScope log;
    auto* r = e.CreateObject("A")->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Awake, OnEnable and OnDisable have been logged by now, so they are dropped to leave only
    // what the frames add.
    log.clear();
    rwtest::RunFrames(e, 3);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->SetEnabled(true);
    e.Tick(0.02);
    EXPECT_EQ(log.entries, (Log{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, AComponentRestartedLaterStartsAgainWhenNextEnabled) {
    rw::Engine e;
    LogScope log;
    auto* r = e.CreateObject("A")->AddComponent<Recorder>();
    // This frame uses up the first Start, so a later one can come only from the restart mark.
    e.Tick(0.02);
    // Switched off and marked: no frame callbacks, and enabling it again runs
    // Start before its next fixed step, as for a fresh component.
    r->SetEnabled(false);
    r->RestartLater();
    log.clear();
    rwtest::RunFrames(e, 2);
    EXPECT_TRUE(log.entries.empty());
    r->SetEnabled(true);
    e.Tick(0.02);
    EXPECT_EQ(log.entries, (Log{"A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // Marked while enabled: Start runs once more at the next frame, no fixed
    // step before it.
    r->RestartLater();
    log.clear();
    e.Tick(0.02);
    EXPECT_EQ(log.entries, (Log{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    // Without the mark, enabling again does not start it again.
    r->SetEnabled(false);
    r->SetEnabled(true);
    log.clear();
    e.Tick(0.02);
    EXPECT_EQ(log.entries, (Log{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredToFrameEndAndCascadesToChildren) {
    rw::Engine e;
    LogScope log;
    rw::GameObject* p = e.CreateObject("P");
    rw::GameObject* c = e.CreateObject("C");
    c->transform()->SetParent(p->transform());
    p->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    // Two frames of 0.005 s stay below one fixed step, which keeps FixedUpdate out of the expected
    // log.
    e.Tick(0.005);
    log.clear();

    rw::Handle<rw::GameObject> hp(p), hc(c);
    e.Destroy(p);
    EXPECT_TRUE(hp) << "still there until the frame ends";
    e.Tick(0.005);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    // The frame ran normally, then the destruction.
    EXPECT_EQ(log.entries, (Log{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate", "P.OnDisable",
                                "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_TRUE(e.roots().empty());
}

TEST(Lifecycle, DelayedDestroyWaitsScaledTime) {
    rw::Engine e;
    rw::Handle<rw::GameObject> h(e.CreateObject("A"));
    e.Destroy(h.get(), 0.5f);
    rwtest::RunFrames(e, 20, 0.02);  // 0.4 s
    EXPECT_TRUE(h);
    rw::Time::SetTimeScale(0);
    rwtest::RunFrames(e, 20, 0.02);
    EXPECT_TRUE(h) << "a stopped clock delays it";
    rw::Time::SetTimeScale(1);
    // Only scaled time counts: 0.4 s before the stop and 0.12 s after it make 0.52 s, past the 0.5
    // s delay.
    rwtest::RunFrames(e, 6, 0.02);
    EXPECT_FALSE(h);
}

TEST(Lifecycle, DestroyingAComponentKeepsTheObject) {
    rw::Engine e;
    LogScope log;
    rw::GameObject* go = e.CreateObject("A");
    rw::Handle<Recorder> r(go->AddComponent<Recorder>());
    e.Destroy(r.get());
    e.Tick(0.02);
    EXPECT_FALSE(r);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    // OnDestroy is the last entry because the component, like an object, is removed after the
    // frame's own callbacks.
    EXPECT_EQ(log.entries.back(), "A.OnDestroy");
    EXPECT_NE(e.Find("A"), nullptr);
}

namespace {
// Adds a Recorder to its own object from inside Update, while the engine is running that phase.
// The done flag limits this to the first Update, so the second frame shows the added component
// alone.
class Spawner final : public rw::Component {
    RW_COMPONENT(Spawner)
public:
    void Update() override {
        if (!done) gameObject()->AddComponent<Recorder>();
        done = true;
    }
    bool done = false;
};
}  // namespace

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    rw::Engine e;
    LogScope log;
    e.CreateObject("A")->AddComponent<Spawner>();
    e.Tick(0.005);
    // The new component wakes at once in the middle of the frame, yet that frame's LateUpdate
    // passes it over because it has not started.
    EXPECT_EQ(log.entries, (Log{"A.Awake", "A.OnEnable"})) << "no frame callbacks before Start";
    log.clear();
    e.Tick(0.005);
    EXPECT_EQ(log.entries, (Log{"A.Start", "A.Update", "A.LateUpdate"}));
}
