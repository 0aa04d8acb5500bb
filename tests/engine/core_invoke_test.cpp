// Timed invocations and calls by name.
#include <gtest/gtest.h>

#include "core_fixtures.h"

using rwtest::LogScope;
using rwtest::Recorder;
using rwtest::RunFrames;

namespace {
// Checks calls scheduled by name with a delay, and calls made by name at once, on a Recorder
// attached to an object "A". The engine is declared before the recorder because the recorder's
// initialiser calls it. A test schedules through the recorder, moves the clock with RunFrames and
// then reads counter, or the log where the order of calls matters. Names resolve to the methods
// that Recorder::Reflect lists: Tick, Add and SetText.
struct InvokeFixture : ::testing::Test {
    rw::Engine e;
    Recorder* r = e.CreateObject("A")->AddComponent<Recorder>();
};
}  // namespace

TEST_F(InvokeFixture, InvokeFiresOnceWhenDue) {
    r->Invoke("Tick", 0.1f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    RunFrames(e, 4, 0.02);  // 0.08 s
    EXPECT_EQ(r->counter, 0);
    // The fifth frame brings the clock to 5 x 0.02 = 0.1 s, so a call fires in the frame that
    // reaches its due time, not in the one after.
    RunFrames(e, 1, 0.02);
    EXPECT_EQ(r->counter, 1);
    EXPECT_FALSE(r->IsInvoking("Tick"));
    RunFrames(e, 20, 0.02);
    EXPECT_EQ(r->counter, 1);
}

TEST_F(InvokeFixture, RepeatingRunsAtItsRateUntilCancelled) {
    r->InvokeRepeating("Tick", 0.1f, 0.2f);
    RunFrames(e, 35, 0.02);  // 0.7 s: due at 0.1, 0.3, 0.5, 0.7
    EXPECT_EQ(r->counter, 4);
    r->CancelInvoke("Tick");
    // Another 0.6 s would pass the due times 0.9 and 1.1, so an unchanged count shows that the
    // repetition ended.
    RunFrames(e, 30, 0.02);
    EXPECT_EQ(r->counter, 4);
}

TEST_F(InvokeFixture, CancelByNameLeavesOthers) {
    r->Invoke("Tick", 0.1f);
    r->Invoke("Add", 0.1f);
    r->CancelInvoke("Tick");
    EXPECT_FALSE(r->IsInvoking("Tick"));
    EXPECT_TRUE(r->IsInvoking("Add"));
    RunFrames(e, 10);
    EXPECT_EQ(r->counter, 0) << "Add was called with no argument, adding 0";
    // Counter stays 0 whether or not Add ran, so the empty pending list is what shows that Add
    // fired at 0.1 s.
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(InvokeFixture, CancelAllStopsEveryPendingInvocation) {
    r->Invoke("Tick", 0.1f);
    // A first delay of zero does not call at once: no frame runs before the cancel, and the
    // counter is still 0 at the end.
    r->InvokeRepeating("Tick", 0.0f, 0.05f);
    r->Invoke("Add", 0.3f);
    EXPECT_TRUE(r->IsInvoking());
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
    RunFrames(e, 30);
    EXPECT_EQ(r->counter, 0);
}

TEST_F(InvokeFixture, StoppedClockHoldsInvocations) {
    r->Invoke("Tick", 0.1f);
    // The scale is set by a static call, not on this engine, so the test puts it back to 1 itself.
    rw::Time::SetTimeScale(0);
    // Fifty frames are 1 s of unscaled time, ten times the delay, and none of it counts towards
    // the due time.
    RunFrames(e, 50);
    EXPECT_EQ(r->counter, 0);
    rw::Time::SetTimeScale(1);
    RunFrames(e, 6);
    EXPECT_EQ(r->counter, 1);
}

TEST_F(InvokeFixture, DisabledComponentStillReceivesInvocations) {
    r->Invoke("Tick", 0.02f);
    r->SetEnabled(false);
    RunFrames(e, 3);
    EXPECT_EQ(r->counter, 1);
}

TEST_F(InvokeFixture, DestroyedTargetIsNotCalled) {
    rw::Handle<Recorder> h(r);
    r->Invoke("Tick", 0.1f);
    // Destruction waits for the end of the first frame below, after which r dangles; only the
    // handle is read from there on.
    e.Destroy(r->gameObject());
    RunFrames(e, 20);
    EXPECT_FALSE(h);
    EXPECT_EQ(e.invokes().size(), 0u);
}

TEST_F(InvokeFixture, EqualDueTimesFireInSchedulingOrder) {
    LogScope log;
    Recorder* b = e.CreateObject("B")->AddComponent<Recorder>();
    // B is created after A but scheduled before it, so the expected order can come only from
    // scheduling, not from creation.
    b->Invoke("Tick", 0.1f);
    r->Invoke("Tick", 0.1f);
    RunFrames(e, 1);  // starts
    log.clear();
    RunFrames(e, 5);
    std::vector<std::string> ticks;
    for (auto& s : log.entries)
        if (s.ends_with(".Tick")) ticks.push_back(s);
    EXPECT_EQ(ticks, (std::vector<std::string>{"B.Tick", "A.Tick"}));
}

// A cancelled invocation's place is taken by the next one scheduled: that one
// still fires after those scheduled before it.
TEST_F(InvokeFixture, ATakenPlaceKeepsTheSchedulingOrder) {
    LogScope log;
    Recorder* b = e.CreateObject("B")->AddComponent<Recorder>();
    r->Invoke("Add", 0.1f);
    b->Invoke("Tick", 0.1f);
    r->CancelInvoke("Add");
    r->Invoke("Tick", 0.1f);
    // Three calls were scheduled and one cancelled; a size of 2 means the cancelled entry is not
    // left behind in the queue.
    EXPECT_EQ(e.invokes().size(), 2u);
    RunFrames(e, 1);  // starts
    log.clear();
    RunFrames(e, 5);
    std::vector<std::string> ticks;
    for (auto& s : log.entries)
        if (s.ends_with(".Tick")) ticks.push_back(s);
    // Firing in order of place would give A first, since its Tick took the place of the cancelled
    // Add.
    EXPECT_EQ(ticks, (std::vector<std::string>{"B.Tick", "A.Tick"}));
    EXPECT_EQ(e.invokes().size(), 0u);
}

TEST_F(InvokeFixture, CallByNameConvertsTheArgument) {
    struct Case {
        std::string method;
        rw::MethodArg arg;
        int counter;
        std::string text;
        bool found;
    };
    const Case cases[] = {
        {"Add", 5, 5, "", true},
        {"Add", 2.9f, 2, "", true},        // real to whole number truncates
        {"Add", std::monostate{}, 0, "", true},
        {"SetText", std::string("hi"), 0, "hi", true},
        {"SetText", 7, 0, "7", true},
        {"Tick", std::string("ignored"), 1, "", true},
        {"Missing", 1, 0, "", false},
    };
    for (const Case& c : cases) {
        // The cases share one recorder, so both results are reset before each call.
        r->counter = 0;
        r->lastText.clear();
        EXPECT_EQ(r->CallMethod(c.method, c.arg), c.found) << c.method;
        EXPECT_EQ(r->counter, c.counter) << c.method;
        EXPECT_EQ(r->lastText, c.text) << c.method;
    }
}

TEST_F(InvokeFixture, SendMessageReachesEveryComponentThatListsTheMethod) {
    rw::GameObject* go = r->gameObject();
    Recorder* second = go->AddComponent<Recorder>();
    EXPECT_TRUE(go->SendMessage("Add", 3));
    EXPECT_EQ(r->counter, 3);
    EXPECT_EQ(second->counter, 3);
    EXPECT_FALSE(go->SendMessage("NoSuchMethod"));
}
