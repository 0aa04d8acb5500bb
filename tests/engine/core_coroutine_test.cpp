// Coroutines: waits on scaled and unscaled time, conditions, nesting, and when
// they stop.
#include <gtest/gtest.h>

#include "core_fixtures.h"

using rwtest::RunFrames;

namespace {
// Each coroutine records a step as it passes a point, so a test can tell from the list how far the
// body got and in what order.
class Runner final : public rw::Component {
    RW_COMPONENT(Runner)

public:
    std::vector<std::string> steps;
    bool flag = false;

    rw::Coroutine Scaled(float s) {
        steps.push_back("begin");
        co_await rw::WaitForSeconds{s};
        steps.push_back("after scaled");
    }
    rw::Coroutine Realtime(float s) {
        co_await rw::WaitForSecondsRealtime{s};
        steps.push_back("after realtime");
    }
    rw::Coroutine Frames() {
        co_await rw::NextFrame{};
        steps.push_back("frame 1");
        co_await rw::NextFrame{};
        steps.push_back("frame 2");
    }
    rw::Coroutine Until() {
        // The condition captures this and reads flag at each poll, so a change made from outside
        // between frames is seen.
        co_await rw::WaitUntil{[this] { return flag; }};
        steps.push_back("flag seen");
    }
    rw::Coroutine Child() {
        co_await rw::WaitForSeconds{0.1f};
        steps.push_back("child done");
    }
    rw::Coroutine Parent() {
        // The child is started as a coroutine of its own, and the parent waits on the id that
        // StartCoroutine returns.
        co_await StartCoroutine(Child());
        steps.push_back("parent resumed");
    }
    rw::Coroutine SelfStopping() {
        steps.push_back("before stop");
        co_await rw::NextFrame{};
        // This stops the running coroutine too, but its body goes on to the next co_await. The
        // step before that wait is still recorded, and the one after it is not.
        StopAllCoroutines();
        steps.push_back("after stop call");
        co_await rw::NextFrame{};
        steps.push_back("never");
    }
};

struct CoroutineFixture : ::testing::Test {
    rw::Engine e;
    // Must stay below e: members are initialised in the order declared, and this one uses the
    // engine.
    Runner* r = e.CreateObject("A")->AddComponent<Runner>();
    using Steps = std::vector<std::string>;
};
}  // namespace

TEST_F(CoroutineFixture, FirstStepRunsAtOnce) {
    r->StartCoroutine(r->Scaled(0.1f));
    EXPECT_EQ(r->steps, Steps{"begin"});
}

// The wait is 0.1 s and a frame lasts 0.02 s. At scale 1, four frames give 0.08 s and six give
// 0.12 s; at scale 0.5, six give 0.06 s and eleven give 0.11 s. The counts avoid landing exactly
// on 0.1, where rounding would decide.
TEST_F(CoroutineFixture, ScaledWaitFollowsTheTimeScale) {
    struct Case {
        float scale;
        int frames;
        bool done;
    };
    for (const Case c : {Case{1.0f, 4, false}, Case{1.0f, 6, true}, Case{0.0f, 100, false},
                         Case{0.5f, 6, false}, Case{0.5f, 11, true}}) {
        rw::Engine local;
        Runner* x = local.CreateObject("A")->AddComponent<Runner>();
        rw::Time::SetTimeScale(c.scale);
        x->StartCoroutine(x->Scaled(0.1f));
        RunFrames(local, c.frames, 0.02);
        // back() is valid even when the wait never ends, because "begin" is recorded as soon as
        // the coroutine starts.
        EXPECT_EQ(x->steps.back() == "after scaled", c.done) << c.scale << " x " << c.frames;
    }
}

TEST_F(CoroutineFixture, RealtimeWaitIgnoresAStoppedClock) {
    rw::Time::SetTimeScale(0);
    r->StartCoroutine(r->Realtime(0.1f));
    RunFrames(e, 6, 0.02);
    EXPECT_EQ(r->steps, Steps{"after realtime"});
}

TEST_F(CoroutineFixture, NextFrameResumesOncePerFrame) {
    r->StartCoroutine(r->Frames());
    // Starting ran the body up to its first wait, which comes before any step is recorded.
    EXPECT_TRUE(r->steps.empty());
    e.Tick(0.01);
    EXPECT_EQ(r->steps, Steps{"frame 1"});
    e.Tick(0.01);
    EXPECT_EQ(r->steps, (Steps{"frame 1", "frame 2"}));
}

TEST_F(CoroutineFixture, WaitUntilPollsEachFrame) {
    r->StartCoroutine(r->Until());
    RunFrames(e, 3);
    EXPECT_TRUE(r->steps.empty());
    r->flag = true;
    e.Tick(0.01);
    EXPECT_EQ(r->steps, Steps{"flag seen"});
}

TEST_F(CoroutineFixture, AwaitingANestedCoroutineWaitsForItsEnd) {
    r->StartCoroutine(r->Parent());
    // Four frames make 0.08 s, short of the child's 0.1 s. Three more bring it to 0.14 s, enough
    // for the child to end and the parent to resume.
    RunFrames(e, 4, 0.02);
    EXPECT_TRUE(r->steps.empty());
    RunFrames(e, 3, 0.02);
    EXPECT_EQ(r->steps, (Steps{"child done", "parent resumed"}));
}

TEST_F(CoroutineFixture, StopsWhenObjectDeactivatesButNotWhenDisabled) {
    r->StartCoroutine(r->Scaled(0.05f));
    r->SetEnabled(false);
    RunFrames(e, 5, 0.02);
    EXPECT_EQ(r->steps.back(), "after scaled") << "disabling leaves it running";

    r->steps.clear();
    r->SetEnabled(true);
    r->StartCoroutine(r->Scaled(0.05f));
    // Switching off and on again with no frame between is enough to end the coroutine;
    // reactivating does not bring it back.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    RunFrames(e, 5, 0.02);
    EXPECT_EQ(r->steps, Steps{"begin"}) << "deactivation stopped it";
}

TEST_F(CoroutineFixture, StopsWhenOwnerIsDestroyed) {
    r->StartCoroutine(r->Scaled(0.05f));
    // Only the component is destroyed here, not its object, and the engine must still drop the
    // coroutine.
    e.Destroy(r);
    RunFrames(e, 5, 0.02);
    EXPECT_EQ(e.coroutines().size(), 0u);
}

TEST_F(CoroutineFixture, StopFromInsideFinishesTheCurrentStepOnly) {
    r->StartCoroutine(r->SelfStopping());
    RunFrames(e, 4);
    EXPECT_EQ(r->steps, (Steps{"before stop", "after stop call"}));
    EXPECT_EQ(e.coroutines().size(), 0u);
}

TEST_F(CoroutineFixture, StartOnInactiveObjectDoesNothing) {
    r->gameObject()->SetActive(false);
    const rw::CoroutineId id = r->StartCoroutine(r->Scaled(0.01f));
    // An id of 0 means that nothing was started. Not even the first step runs, so "begin" is
    // missing as well.
    EXPECT_EQ(id.value, 0u);
    EXPECT_TRUE(r->steps.empty());
}
