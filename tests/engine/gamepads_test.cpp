// Game controllers end to end through SDL's own virtual controller: plugging in
// and out, the buttons, and the stick read as one move per push.
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/platform/gamepads.h"
#include "engine/platform/input.h"
#include "engine/platform/stick_swipes.h"

namespace {

using rw::PadButton;

// Drives the controller code with a virtual SDL joystick and reads back the input events it makes.
// A test plugs the device in, drains the queue so that the controller is opened, sets buttons or
// the stick, and drains again for the resulting presses. Changes reach the code under test only as
// SDL events passed to Handle. The last test needs no device and feeds stick positions straight to
// the swipe logic.
class GamepadsTest : public ::testing::Test {
protected:
    rw::Gamepads pads;
    int device = -1;
    SDL_Joystick* joystick = nullptr;

    void SetUp() override {
        // Lets SDL report joystick events while no window of the program has focus, as in a test
        // run.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::string error;
        ASSERT_TRUE(pads.Start(error)) << error;
        Drain();
    }
    // Also runs after a failed assertion, so Unplug has to cope with a device that was only partly
    // set up.
    void TearDown() override { Unplug(); }

    void Plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full controller counts, the controller enum values used by Button and Stick are
        // also valid indices on the virtual joystick.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        // The test needs its own open joystick to set the virtual state; the controller code opens
        // the device separately when it handles the events.
        joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    // Both parts are guarded and reset, so a second call, such as the one from TearDown, does
    // nothing twice. The closing Drain delivers the removal, so callers need not drain after it.
    void Unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        device = -1;
        Drain();
    }
    // Every pending SDL event through the controllers; the input events they made.
    std::vector<rw::InputEvent> Drain() {
        std::vector<rw::InputEvent> out;
        SDL_Event e;
        // Polling also makes SDL read the joysticks, so state set just before a Drain shows up in
        // it.
        while (SDL_PollEvent(&e))
            for (const rw::InputEvent& ev : pads.Handle(e, 1.5)) out.push_back(ev);
        return out;
    }
    std::vector<PadButton> Presses() {
        std::vector<PadButton> out;
        for (const rw::InputEvent& e : Drain()) {
            EXPECT_EQ(e.kind, rw::InputEventKind::Pad);
            // Drain passes 1.5 to Handle, so this checks that the given time is copied into the
            // event.
            EXPECT_EQ(e.time, 1.5);
            out.push_back(e.pad);
        }
        return out;
    }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    void Tap(SDL_GameControllerButton b) {
        Button(b, true);
        // SDL compares states at each update. Without one here, the press and the release would
        // cancel out before being seen, and no event would come.
        SDL_JoystickUpdate();
        Button(b, false);
    }
    void Stick(float x, float y) {
        // Scaling by 32767 keeps both -1 and 1 within the 16-bit axis range.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
    }
};

TEST_F(GamepadsTest, AControllerPluggedInAndOutIsOpenedAndClosed) {
    EXPECT_EQ(pads.connected(), 0);
    Plug();
    // Attaching only queues an event; the controller is opened when Drain hands that event over.
    Drain();
    EXPECT_EQ(pads.connected(), 1);
    Unplug();
    EXPECT_EQ(pads.connected(), 0);
    Plug();
    Drain();
    EXPECT_EQ(pads.connected(), 1) << "plugged in again";
}

TEST_F(GamepadsTest, ButtonsBecomeTheirPressesOnceEachWhenPushed) {
    Plug();
    Drain();
    struct Case {
        SDL_GameControllerButton button;
        std::optional<PadButton> press;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::A},
        {SDL_CONTROLLER_BUTTON_B, PadButton::B},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
        {SDL_CONTROLLER_BUTTON_X, std::nullopt},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, std::nullopt},
    };
    for (const Case& c : cases) {
        Tap(c.button);
        const std::vector<PadButton> got = Presses();
        // The release has been polled by now too, so exactly one entry means that letting go adds
        // no press of its own.
        if (c.press) EXPECT_EQ(got, std::vector<PadButton>{*c.press}) << "button " << c.button;
        else EXPECT_TRUE(got.empty()) << "button " << c.button;
    }
}

TEST_F(GamepadsTest, TheStickMovesOncePerPushPastTheDeadZone) {
    Plug();
    Drain();
    Stick(0.5f, 0.0f);
    EXPECT_TRUE(Presses().empty()) << "within the dead zone";
    Stick(1.0f, 0.1f);
    EXPECT_EQ(Presses(), std::vector<PadButton>{PadButton::Right});
    Stick(0.9f, 0.4f);
    EXPECT_TRUE(Presses().empty()) << "held over: no repeat";
    // Returning to the centre is silent, but it arms the stick for the push upwards that follows.
    Stick(0.0f, 0.0f);
    EXPECT_TRUE(Presses().empty());
    Stick(0.0f, -1.0f);
    EXPECT_EQ(Presses(), std::vector<PadButton>{PadButton::Up}) << "SDL's y grows downwards";
}

TEST_F(GamepadsTest, EventsOfAControllerNotOpenAreIgnored) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    // An id that no opened controller has; the event is otherwise a valid press of A.
    e.cbutton.which = 12345;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_TRUE(pads.Handle(e, 0.0).empty());
}

TEST_F(GamepadsTest, ThePadPlaysTheRunThroughTheInputQueue) {
    Plug();
    Drain();
    // Input is static and shared between tests, so it is reset here and again at the end.
    rw::Input::Reset(540, 960);
    // With pad navigation off, the press is played as a swipe by a simulated mouse, which the
    // checks below read.
    rw::Input::SetPadNavigation(false);
    Tap(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    for (const rw::InputEvent& e : Drain()) rw::Input::Push(e);
    rw::Input::BeginFrame(2.0);
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0)) << "a swipe begins";
    const float x0 = rw::Input::mousePosition().x;
    // The swipe is spread over time, so several later frames must begin before the position has
    // moved.
    for (double t = 2.1; t < 2.5; t += 0.1) rw::Input::BeginFrame(t);
    EXPECT_LT(rw::Input::mousePosition().x, x0) << "to the left";
    rw::Input::Reset(540, 960);
}

// One named run of stick positions. Expected is read at the same index as positions, so both lists
// need the same length.
struct StickCase {
    const char* name;
    std::vector<std::pair<float, float>> positions;
    std::vector<std::optional<rw::SwipeDirection>> expected;
};

TEST(StickSwipes, OneSwipePerPushAndOnlyAfterComingBackNearTheCentre) {
    using D = rw::SwipeDirection;
    // Limits apply to each axis, not to the distance from the centre: (0.59, 0.59) is 0.83 away
    // yet makes no move, and (0.29, 0.29) is 0.41 away yet arms the stick again. Exactly 0.6 still
    // counts as inside the dead zone.
    const StickCase cases[] = {
        {"a push each way", {{1, 0}, {0, 0}, {-1, 0}, {0, 0}, {0, 1}, {0, 0}, {0, -1}},
         {D::Right, std::nullopt, D::Left, std::nullopt, D::Down, std::nullopt, D::Up}},
        {"dead zone", {{0.6f, 0}, {0, -0.6f}, {0.59f, 0.59f}}, {std::nullopt, std::nullopt, std::nullopt}},
        {"no repeat while held or half back", {{1, 0}, {1, 0}, {0.4f, 0}, {1, 0}},
         {D::Right, std::nullopt, std::nullopt, std::nullopt}},
        {"rearmed within 0.3", {{1, 0}, {0.29f, 0.29f}, {1, 0}}, {D::Right, std::nullopt, D::Right}},
        {"a sweep across is one move", {{1, 0}, {0.7f, 0.7f}, {0, 1}}, {D::Right, std::nullopt, std::nullopt}},
        {"the stronger axis wins", {{0.7f, -0.9f}}, {D::Up}},
        {"an equal diagonal is vertical", {{0.8f, 0.8f}}, {D::Down}},
    };
    for (const StickCase& c : cases) {
        // The object remembers whether it is armed, so each case starts with a new one.
        rw::StickSwipes stick;
        for (size_t i = 0; i < c.positions.size(); ++i)
            EXPECT_EQ(stick.Update(c.positions[i].first, c.positions[i].second), c.expected[i])
                << c.name << ", step " << i;
    }
}

}  // namespace
