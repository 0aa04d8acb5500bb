// Copies kept when destroyed and handed out again as the template made them.
#include <gtest/gtest.h>

#include <algorithm>

#include "core_fixtures.h"
#include "engine/core/handle.h"

using rwtest::LogScope;
using rwtest::Recorder;

namespace {
// A template "T" (placed and scaled) with a switched-off child "Arm"; both
// record their callbacks.
struct Reuse : ::testing::Test {
    // The engine has to be declared first: the initialisers of the three objects below call it.
    rw::Engine e;
    rw::GameObject* tmpl = e.CreateObject("T", true);
    rw::GameObject* arm = e.CreateObject("Arm", true);
    rw::GameObject* holder = e.CreateObject("Holder");

    void SetUp() override {
        arm->transform()->SetParent(tmpl->transform());
        arm->SetActive(false);
        arm->AddComponent<Recorder>();
        tmpl->AddComponent<Recorder>();
        // With the holder at x = 10, a copy that keeps this local position stands at (11, 2, 3) in
        // the world.
        tmpl->transform()->SetLocalPosition({1, 2, 3});
        tmpl->transform()->SetLocalScale({2, 2, 2});
        holder->transform()->SetPosition({10, 0, 0});
    }

    // A copy under the holder, used and then destroyed at the end of a frame.
    rw::GameObject* UseAndDestroy() {
        // The false keeps the copy's local placement as it goes under the holder, instead of its
        // world placement.
        rw::GameObject* copy = e.InstantiateReused(*tmpl, holder->transform(), false);
        rwtest::RunFrames(e, 1);
        // The name, the position, the child's active flag and the component's enabled flag are all
        // moved away from the template, so each has to be restored on reuse.
        copy->SetName("Renamed");
        copy->transform()->SetLocalPosition({5, 5, 5});
        copy->transform()->Find("Arm")->gameObject()->SetActive(true);
        copy->GetComponent<Recorder>()->SetEnabled(false);
        rw::Destroy(copy);
        rwtest::RunFrames(e, 1);
        // The pointer can still be used after the destruction only because the engine keeps the
        // copy; an ordinary destroyed object would leave it dangling.
        return copy;
    }
};
}  // namespace

TEST_F(Reuse, DestroyedCopyComesBackAsTheTemplateMadeIt) {
    rw::GameObject* first = UseAndDestroy();
    EXPECT_FALSE(first->activeSelf()) << "kept switched off";
    EXPECT_EQ(first->transform()->parent(), nullptr) << "kept out of its old parent";
    EXPECT_EQ(holder->transform()->childCount(), 0u);

    rw::GameObject* again = e.InstantiateReused(*tmpl, holder->transform(), false);
    // The checks below say something about restoring only if this is the same object, so a
    // mismatch ends the test here.
    ASSERT_EQ(again, first) << "the kept copy is handed out";
    EXPECT_EQ(again->name(), "T");
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform()->parent(), holder->transform());
    EXPECT_EQ(again->transform()->position(), glm::vec3(11, 2, 3));
    EXPECT_EQ(again->transform()->localScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(again->transform()->Find("Arm")->gameObject()->activeSelf()) << "child switched off as in the template";
    EXPECT_TRUE(again->GetComponent<Recorder>()->enabled()) << "component enabled as in the template";
}

TEST_F(Reuse, KeptCopyWakesAndStartsAgainWithoutAwake) {
    UseAndDestroy();
    // The log starts after the first life is over, so an Awake found in it could come only from
    // the reuse.
    LogScope log;
    rw::GameObject* again = e.InstantiateReused(*tmpl, holder->transform(), false);
    rwtest::RunFrames(e, 1);
    // Guards the two indexed reads below against a shorter log.
    ASSERT_GE(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0], "T.OnEnable");
    EXPECT_EQ(log.entries[1], "T.Start") << "Start runs again, in the next frame";
    for (const std::string& entry : log.entries) EXPECT_NE(entry, "T.Awake");
    EXPECT_NE(again, nullptr);
}

TEST_F(Reuse, HandlesAndTimedWorkOfADestroyedCopyEnd) {
    rw::GameObject* copy = e.InstantiateReused(*tmpl, holder->transform(), false);
    rwtest::RunFrames(e, 1);
    const rw::Handle<rw::GameObject> held(copy);
    auto* rec = copy->GetComponent<Recorder>();
    rec->Invoke("Tick", 0.5f);
    // A delayed destruction and an immediate one are both asked for; the immediate one takes
    // effect at the end of the next frame, while the delayed one and the Tick are still pending.
    rw::Destroy(copy, 1.0f);
    rw::Destroy(copy);
    rwtest::RunFrames(e, 1);
    // The object's memory lives on in the kept copy, so a handle has to end with the life it was
    // taken in, not with the memory.
    EXPECT_EQ(held.get(), nullptr) << "a handle to a destroyed copy reads as null";

    rw::GameObject* again = e.InstantiateReused(*tmpl, holder->transform(), false);
    ASSERT_EQ(again, copy);
    // A hundred frames are 2 s, past both the 0.5 s call and the 1 s destruction of the earlier
    // life.
    rwtest::RunFrames(e, 100);
    EXPECT_EQ(rec->counter, 0) << "the old timed call went with the destroyed copy";
    EXPECT_TRUE(again->activeInHierarchy()) << "the old delayed destruction went too";
}

TEST_F(Reuse, KeptAheadCopiesAreHandedOutFirst) {
    e.KeepCopies(*tmpl, 2);
    // Counted after KeepCopies, so the two kept copies are already included and handing them out
    // must not change the number.
    const size_t live = rw::ObjectRegistry::LiveCount();
    rw::GameObject* a = e.InstantiateReused(*tmpl, holder->transform(), false);
    rw::GameObject* b = e.InstantiateReused(*tmpl, holder->transform(), false);
    EXPECT_NE(a, b);
    EXPECT_EQ(rw::ObjectRegistry::LiveCount(), live) << "no new objects for the kept ones";
    rw::GameObject* c = e.InstantiateReused(*tmpl, holder->transform(), false);
    EXPECT_GT(rw::ObjectRegistry::LiveCount(), live) << "past them, new copies";
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(Reuse, KeptCopyGoneWithTheSceneIsReplacedByANewOne) {
    e.KeepCopies(*tmpl, 1);
    e.ClearScene();  // takes the kept copy with the scene's roots
    rwtest::RunFrames(e, 1);
    rw::GameObject* fresh = e.InstantiateReused(*tmpl);
    ASSERT_NE(fresh, nullptr);
    // The kept copy died with the scene, so the engine must notice this and build a new copy
    // instead of returning the dead one.
    EXPECT_FALSE(fresh->isDestroyed());
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->name(), "T");
}

TEST_F(Reuse, KeptAheadCopyOfASwitchedOffTemplateIsAwakeBeforeItShows) {
    tmpl->SetActive(false);
    LogScope log;
    e.KeepCopies(*tmpl, 1);
    // Awake runs within KeepCopies although the template is switched off, so that work is not left
    // for the moment the copy is shown.
    EXPECT_NE(std::find(log.entries.begin(), log.entries.end(), "T.Awake"), log.entries.end());
    log.clear();
    rw::GameObject* copy = e.InstantiateReused(*tmpl, holder->transform(), false);
    EXPECT_FALSE(copy->activeSelf()) << "handed out switched off, as the template is";
    copy->SetActive(true);
    // Only OnEnable is left for activation. The child Arm stays switched off and adds no entry.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"T.OnEnable"}));
}
