// The window turns its events into the engine's input: pointer positions in
// drawable pixels from the lower left, one finger as the pointer, keys as
// gestures, typed text, closing, and the window losing its focus.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstring>

#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"

namespace {

// Opens a real window, pushes hand-made SDL events into the queue and reads the outcome from
// rw::Input, rw::Screen or the window itself. An event passes through two steps: PollEvents
// translates it, then BeginFrame makes it visible to the input queries, and the Frame helper runs
// both in that order. SDL measures positions from the top left in window units, while the engine
// counts drawable pixels from the lower left, so expected positions are scaled and flipped. On a
// machine that cannot open a window the tests are skipped.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rw::Input::Reset(200, 400);
        rw::WindowConfig config;
        config.width = 200;
        config.height = 400;
        std::string error;
        window_ = rw::Window::Open(config, error);
        // A skip in SetUp keeps the test body from running, but TearDown still runs, with window_
        // null.
        if (!window_) GTEST_SKIP() << "no display: " << error;
        SDL_PumpEvents();
        // Opening a window queues events of its own. They are pumped in and thrown away, so a test
        // sees only what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        w_ = window_->drawableWidth();
        h_ = window_->drawableHeight();
    }
    void TearDown() override {
        window_.reset();
        rw::Input::Reset(540, 960);
    }
    // SDL copies the event into its queue, so the address of a parameter is good enough.
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields filled in have to be those of the member that
        // matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Touch positions are fractions of the window, 0 to 1, with y from the top.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return e;
    }
    // Polls the window and starts the input frame at `now`.
    void Frame(double now) {
        window_->PollEvents(now);
        rw::Input::BeginFrame(now);
    }

    std::unique_ptr<rw::Window> window_;
    int w_ = 0, h_ = 0;
};

}  // namespace

TEST_F(WindowFixture, ScreenIsTheDrawableSize) {
    // On a high-density display the drawable has more pixels than the 200 units asked for, so only
    // the lower bound and the 1 : 2 shape are fixed.
    EXPECT_GE(w_, 200);
    EXPECT_NEAR(static_cast<double>(h_) / w_, 2.0, 0.01);
    EXPECT_EQ(rw::Screen::width(), w_);
    EXPECT_EQ(rw::Screen::height(), h_);
}

TEST_F(WindowFixture, MouseDragsThePointerFromTheLowerLeft) {
    // Drawable pixels per window unit. If the drawable is 400 × 800 this is 2, and a press at (10,
    // 100) is expected at (20, 800 - 200 = 600).
    const float scale = static_cast<float>(w_) / 200.0f;
    Push(Mouse(SDL_MOUSEMOTION, 5, 5));  // not pressed: no pointer event
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 100));
    Frame(0.1);
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0));
    EXPECT_NEAR(rw::Input::mousePosition().x, 10 * scale, 0.01f);
    EXPECT_NEAR(rw::Input::mousePosition().y, h_ - 100 * scale, 0.01f);
    Push(Mouse(SDL_MOUSEMOTION, 50, 100));
    Frame(0.2);
    EXPECT_TRUE(rw::Input::GetMouseButton(0));
    EXPECT_NEAR(rw::Input::mousePosition().x, 50 * scale, 0.01f);
    Push(Mouse(SDL_MOUSEBUTTONUP, 60, 120));
    Frame(0.3);
    EXPECT_TRUE(rw::Input::GetMouseButtonUp(0));
    // The release brings its own position: y is 120 here, not the 100 of the last move.
    EXPECT_NEAR(rw::Input::mousePosition().y, h_ - 120 * scale, 0.01f);
}

TEST_F(WindowFixture, TheFirstFingerIsThePointerAndOthersAreIgnored) {
    Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    Frame(0.1);
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0));
    EXPECT_NEAR(rw::Input::mousePosition().x, 0.5f * w_, 0.01f);
    // A quarter down from the top is three quarters up from the bottom.
    EXPECT_NEAR(rw::Input::mousePosition().y, 0.75f * h_, 0.01f);
    // The second finger lifting must not release the pointer, which still belongs to finger 7.
    Push(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    Push(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.25f));
    Frame(0.2);
    EXPECT_TRUE(rw::Input::GetMouseButton(0));
    EXPECT_NEAR(rw::Input::mousePosition().x, 0.25f * w_, 0.01f);
    Push(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    Frame(0.3);
    EXPECT_TRUE(rw::Input::GetMouseButtonUp(0));
}

TEST_F(WindowFixture, KeysBecomeGesturesBackAndTypedText) {
    Push(Key(SDLK_ESCAPE));
    Frame(0.1);
    EXPECT_TRUE(rw::Input::GetKeyDown(rw::KeyCode::Escape));
    Push(Key(SDLK_LEFT));
    Frame(0.2);
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0)) << "a swipe starts with a press";

    rw::Input::StartTextInput();
    // Starting text input on rw::Input reaches SDL through the open window.
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ok");
    Push(text);
    Push(Key(SDLK_BACKSPACE));
    Push(Key(SDLK_RETURN));
    Frame(0.3);
    // Backspace and return join the typed text as characters, in the order of the events. The
    // buffer is not edited: the "k" stays, and applying the "\b" is up to the reader.
    EXPECT_EQ(rw::Input::inputString(), "ok\b\n");
    rw::Input::StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowFixture, ClosingTheWindowAsksToQuit) {
    EXPECT_FALSE(window_->closeRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Polling alone is enough, since the request is kept by the window and not by the input frame.
    window_->PollEvents(0.1);
    EXPECT_TRUE(window_->closeRequested());
}

namespace {

TEST_F(WindowFixture, LosingTheFocusOrBeingMinimisedIsSeenOnOneFrame) {
    const struct {
        SDL_WindowEventID event;
        bool lost;
    } cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_RESTORED, false}};
    double t = 0.1;
    for (const auto& c : cases) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        Push(e);
        Frame(t);
        EXPECT_EQ(rw::Input::focusLost(), c.lost) << static_cast<int>(c.event);
        // A second frame without events must clear the flag, which also gives the next case a
        // fresh start. Its time falls between two cases, so the clock only moves forward.
        Frame(t + 0.05);
        EXPECT_FALSE(rw::Input::focusLost()) << "only on the frame it happened";
        t += 0.1;
    }
}

}  // namespace
