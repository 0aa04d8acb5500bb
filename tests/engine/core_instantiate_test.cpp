// Copies of hierarchies, handles of destroyed objects and scene changes.
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "engine/core/scene_manager.h"

using rwtest::LogScope;
using rwtest::Recorder;

namespace {
// Looks for a child named Arm from inside Awake, so the stored flag tells whether the hierarchy
// was already attached when the component woke.
class SeesChild final : public rw::Component {
    RW_COMPONENT(SeesChild)
public:
    bool sawChild = false;
    void Awake() override { sawChild = transform()->Find("Arm") != nullptr; }
};

// A template "T" with a child "Arm"; its recorder points at its own child, at
// itself, at an outside object and at a list mixing both.
struct Templates : ::testing::Test {
    // Must stay the first member: the initialisers below create their objects through it, and
    // members are built in declaration order.
    rw::Engine e;
    rw::GameObject* outside = e.CreateObject("Outside");
    // The second argument makes this a template: it gets no frame callbacks and Find does not
    // return it. Outside is created without it, as an ordinary object.
    rw::GameObject* tmpl = e.CreateObject("T", true);
    rw::GameObject* arm = e.CreateObject("Arm", true);
    Recorder* rec = nullptr;

    void SetUp() override {
        arm->transform()->SetParent(tmpl->transform());
        arm->transform()->SetLocalPosition({0, 1, 0});
        arm->AddComponent<Recorder>();
        rec = tmpl->AddComponent<Recorder>();
        // The three kinds of reference, to an object, to a component and in a list, each need
        // remapping when copied. In the list only arm lies inside the subtree, so one entry must
        // change and the other must stay.
        rec->buddy = arm;
        rec->peer = arm->GetComponent<Recorder>();
        rec->friends = {arm, outside};
        rec->counter = 42;
    }
};
}  // namespace

// Instantiate has to translate handles that point into the template's subtree to the matching
// copied object or component, and leave other handles as they are. Plain values such as the
// counter are copied unchanged.
TEST_F(Templates, CopyRemapsReferencesInsideTheSubtreeOnly) {
    rw::GameObject* copy = e.Instantiate(*tmpl);
    auto* cr = copy->GetComponent<Recorder>();
    rw::GameObject* copyArm = copy->transform()->Find("Arm")->gameObject();
    // If both were the same object, the remapping checks below would prove nothing.
    ASSERT_NE(copyArm, arm);
    EXPECT_EQ(cr->buddy.get(), copyArm);
    EXPECT_EQ(cr->peer.get(), copyArm->GetComponent<Recorder>());
    ASSERT_EQ(cr->friends.size(), 2u);
    EXPECT_EQ(cr->friends[0].get(), copyArm);
    EXPECT_EQ(cr->friends[1].get(), outside) << "outside the subtree stays";
    EXPECT_EQ(cr->counter, 42);
    // The template is untouched.
    EXPECT_EQ(rec->buddy.get(), arm);
}

TEST_F(Templates, TemplatesStayAsleepAndCopiesWakeWhole) {
    LogScope log;
    rwtest::RunFrames(e, 2);
    EXPECT_TRUE(log.entries.empty()) << "templates get no callbacks";
    EXPECT_EQ(e.Find("T"), nullptr);

    // Added only now, after the silent frames, so that the copy carries it too. It writes nothing
    // to the log, so the expected entries come from the two recorders alone.
    tmpl->AddComponent<SeesChild>();
    rw::GameObject* copy = e.Instantiate(*tmpl);
    EXPECT_TRUE(copy->GetComponent<SeesChild>()->sawChild) << "Awake ran after the whole copy was built";
    // Parents wake before their children.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"T.Awake", "T.OnEnable", "Arm.Awake", "Arm.OnEnable"}));
    // Template and copy share the name T, and only the copy can be found.
    EXPECT_EQ(e.Find("T"), copy);
}

TEST_F(Templates, CopyUnderParentKeepsLocalOrWorldPlacement) {
    rw::GameObject* holder = e.CreateObject("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    tmpl->transform()->SetLocalPosition({1, 2, 3});

    // With false the local position (1, 2, 3) is kept and read relative to the holder: (10, 0, 0)
    // + (1, 2, 3) = (11, 2, 3).
    rw::GameObject* local = e.Instantiate(*tmpl, holder->transform(), false);
    EXPECT_EQ(local->transform()->position(), glm::vec3(11, 2, 3));
    // With true the world position (1, 2, 3) is kept, although the copy now hangs under a holder
    // at x = 10.
    rw::GameObject* world = e.Instantiate(*tmpl, holder->transform(), true);
    EXPECT_EQ(world->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(world->transform()->parent(), holder->transform());
    // The holder now has two children named T; the path resolves to the one attached first.
    EXPECT_EQ(e.Find("Holder/T/Arm"), local->transform()->Find("Arm")->gameObject());
}

TEST_F(Templates, HandlesReadNullOnceTheObjectIsGone) {
    rw::GameObject* copy = e.Instantiate(*tmpl);
    rw::Handle<rw::GameObject> h(copy);
    rw::Handle<Recorder> hr(copy->GetComponent<Recorder>());
    rw::Handle<rw::Transform> ht(copy->transform());
    // Destroy only schedules the removal. The frame run by the next line carries it out, taking
    // the object's component and transform with it.
    e.Destroy(copy);
    e.Tick(0.01);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(ht);
    EXPECT_EQ(h.get(), nullptr);
    // A new object in the freed slot does not revive old handles.
    rw::GameObject* fresh = e.CreateObject("Fresh");
    EXPECT_FALSE(h);
    EXPECT_NE(rw::Handle<rw::GameObject>(fresh).get(), nullptr);
}

TEST(Scenes, LoadReplacesTheSceneNextFrameAndKeepsSurvivors) {
    rw::Engine e;
    // The builder runs inside a later Tick, not here, and creates its objects in whichever engine
    // is current at that time.
    rw::SceneManager::Register("One", [] {
        rw::Engine::Current().CreateObject("Keeper");
        rw::Engine::Current().CreateObject("Temp");
    });
    rw::SceneManager::Register("Two", [] { rw::Engine::Current().CreateObject("Fresh"); });
    ASSERT_TRUE(rw::SceneManager::LoadScene("One"));
    EXPECT_EQ(e.Find("Keeper"), nullptr) << "nothing happens before the next frame";
    e.Tick(0.01);
    EXPECT_EQ(rw::SceneManager::activeScene(), "One");
    rw::Handle<rw::GameObject> keeper(e.Find("Keeper"));
    rw::Handle<rw::GameObject> temp(e.Find("Temp"));
    // Marks Keeper to outlive the next scene change. Temp is left unmarked and shows that other
    // objects of the old scene go.
    e.DontDestroyOnLoad(keeper.get());

    ASSERT_TRUE(rw::SceneManager::LoadScene("Two"));
    e.Tick(0.01);
    EXPECT_EQ(rw::SceneManager::activeScene(), "Two");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(temp);
    EXPECT_NE(e.Find("Fresh"), nullptr);
    // An unregistered name is refused and queues nothing, so the frame after it leaves scene Two
    // active.
    EXPECT_FALSE(rw::SceneManager::LoadScene("Nowhere"));
    e.Tick(0.01);
    EXPECT_EQ(rw::SceneManager::activeScene(), "Two");
}
