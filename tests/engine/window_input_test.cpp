// What the window feeds the input: desktop keys as gestures and typed text
// as a per-frame buffer that input fields read.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "engine/platform/input.h"
#include "engine/platform/key_gestures.h"

namespace {

// Checks the input side without opening a window: KeyGesture turns a key into an optional input
// event, and rw::Input collects pushed events and text until BeginFrame shows them. The gesture
// tests look at the returned event and at how a pushed swipe unfolds over frames. The text tests
// use this fixture, because the typing state, the buffer and the handler are global and have to be
// put back after each test.
struct TextFixture : ::testing::Test {
    void SetUp() override { rw::Input::Reset(540, 960); }
    void TearDown() override {
        // The handler goes before the reset, because a reset that ends typing calls it, and the
        // vector RecordHandler writes to belongs to a test that is already over.
        rw::Input::SetTextInputHandler(nullptr);
        rw::Input::Reset(540, 960);
    }
};

// RecordHandler is a plain function and cannot capture, so it finds its vector here. The pointer
// must be set before the handler is installed.
std::vector<bool>* g_handlerCalls = nullptr;
void RecordHandler(bool on) { g_handlerCalls->push_back(on); }

}  // namespace

TEST(KeyGestures, KeysStandForTheGesturesATouchWouldMake) {
    struct Case {
        SDL_Keycode key;
        rw::InputEventKind kind;
        rw::SwipeDirection dir;
    };
    // Only swipes have a direction that is compared; the Left in the other rows is a filler.
    const Case cases[] = {
        {SDLK_LEFT, rw::InputEventKind::Swipe, rw::SwipeDirection::Left},
        {SDLK_a, rw::InputEventKind::Swipe, rw::SwipeDirection::Left},
        {SDLK_RIGHT, rw::InputEventKind::Swipe, rw::SwipeDirection::Right},
        {SDLK_d, rw::InputEventKind::Swipe, rw::SwipeDirection::Right},
        {SDLK_UP, rw::InputEventKind::Swipe, rw::SwipeDirection::Up},
        {SDLK_w, rw::InputEventKind::Swipe, rw::SwipeDirection::Up},
        {SDLK_DOWN, rw::InputEventKind::Swipe, rw::SwipeDirection::Down},
        {SDLK_s, rw::InputEventKind::Swipe, rw::SwipeDirection::Down},
        {SDLK_SPACE, rw::InputEventKind::DoubleTap, rw::SwipeDirection::Left},
        {SDLK_ESCAPE, rw::InputEventKind::KeyBack, rw::SwipeDirection::Left},
        {SDLK_AC_BACK, rw::InputEventKind::KeyBack, rw::SwipeDirection::Left},
        {SDLK_F3, rw::InputEventKind::KeyDebug, rw::SwipeDirection::Left},
    };
    for (const Case& c : cases) {
        const auto e = rw::KeyGesture(c.key, false, 2.5);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(e) << SDL_GetKeyName(c.key);
        EXPECT_EQ(e->kind, c.kind) << SDL_GetKeyName(c.key);
        if (c.kind == rw::InputEventKind::Swipe) {
            EXPECT_EQ(e->dir, c.dir) << SDL_GetKeyName(c.key);
        }
        EXPECT_EQ(e->time, 2.5);
    }
    // Keys without a gesture give no event at all.
    EXPECT_FALSE(rw::KeyGesture(SDLK_q, false, 0.0));
    EXPECT_FALSE(rw::KeyGesture(SDLK_F11, false, 0.0));
}

TEST(KeyGestures, WhileTypingOnlyTheBackKeyCounts) {
    // While typing, letters and space belong to the text and arrows must not swipe, so the flag
    // turns them off. Escape still comes through.
    for (SDL_Keycode key : {SDLK_a, SDLK_w, SDLK_LEFT, SDLK_SPACE})
        EXPECT_FALSE(rw::KeyGesture(key, true, 0.0)) << SDL_GetKeyName(key);
    ASSERT_TRUE(rw::KeyGesture(SDLK_ESCAPE, true, 0.0));
}

TEST(KeyGestures, AKeySwipePlaysOutLikeAScriptedOne) {
    rw::Input::Reset(540, 960);
    // A single pushed event plays out over the following frames: the press comes first, at the
    // screen's centre, and the release by the fourth frame.
    rw::Input::Push(*rw::KeyGesture(SDLK_RIGHT, false, 0.1));
    rw::Input::BeginFrame(0.1);
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0));
    EXPECT_EQ(rw::Input::mousePosition(), glm::vec2(270, 480));
    rw::Input::BeginFrame(0.2);
    rw::Input::BeginFrame(0.3);
    rw::Input::BeginFrame(0.4);
    EXPECT_TRUE(rw::Input::GetMouseButtonUp(0));
    // The swipe covers 0.3 of the screen's width, 162 pixels here, so it ends at x 432.
    EXPECT_NEAR(rw::Input::mousePosition().x, 270 + 0.3f * 540, 1e-3f);
}

TEST_F(TextFixture, TypedTextIsReadOnTheNextFrameOnly) {
    rw::Input::PushText("h");
    rw::Input::PushText("\xc3\xa9");  // é
    // Nothing shows until a frame begins; both pushes are then joined in order.
    EXPECT_EQ(rw::Input::inputString(), "");
    rw::Input::BeginFrame(0.1);
    EXPECT_EQ(rw::Input::inputString(), "h\xc3\xa9");
    rw::Input::PushText("\b");
    rw::Input::PushText("\n");
    rw::Input::BeginFrame(0.2);
    EXPECT_EQ(rw::Input::inputString(), "\b\n");
    rw::Input::BeginFrame(0.3);
    // A frame with nothing pushed empties the buffer, so no field reads the same text twice.
    EXPECT_EQ(rw::Input::inputString(), "");
}

TEST_F(TextFixture, FieldsStartAndStopTextInputThroughTheWindow) {
    std::vector<bool> calls;
    g_handlerCalls = &calls;
    rw::Input::StartTextInput();  // no window yet: only the state changes
    EXPECT_TRUE(rw::Input::textInputActive());
    rw::Input::SetTextInputHandler(&RecordHandler);
    rw::Input::StopTextInput();
    EXPECT_FALSE(rw::Input::textInputActive());
    rw::Input::StartTextInput();
    // A reset (a new run) stops typing.
    rw::Input::PushText("x");
    // The reset also drops the "x" still waiting for its frame, which the empty string below
    // confirms.
    rw::Input::Reset(540, 960);
    EXPECT_FALSE(rw::Input::textInputActive());
    rw::Input::BeginFrame(0.1);
    EXPECT_EQ(rw::Input::inputString(), "");
    // The stop, the second start and the reset are recorded. The first start came before the
    // handler was installed and left no entry.
    EXPECT_EQ(calls, (std::vector<bool>{false, true, false}));
    // The vector is local to this test, so the pointer must not outlive it.
    g_handlerCalls = nullptr;
}
