#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/input_event.h"

namespace rw {

// Escape: the Escape key, Android back key, "key back" in a script.
// DebugOverlay: F3, which shows or hides the frame-rate overlay.
// Cancel: what closes a box or page on top: the back key or a controller's B.
// A controller's Start is the back key (Escape).
enum class KeyCode { Escape, DebugOverlay, Cancel };

// Per-frame input state of the single pointer (mouse or one finger), keys and
// interface clicks. Scripted runs and the window layer feed the same event queue;
// BeginFrame turns due events into the state the game reads during that frame.
//
// One pointer change (down or up) and one key press are seen per frame: a down and an
// up that fall on the same frame show as down on this frame and up on the next. Swipes
// and double taps play out as pointer events over consecutive frames; events that
// come due meanwhile wait for the gesture to finish, in order.
//
// Controller events (InputEventKind::Pad) are read when they are applied: while pad
// navigation is on, the directions and A move through and press the interface
// (padNavigation() tells which, one a frame); while it is off, a direction is a swipe
// and A a double tap. Start is the back key and B is KeyCode::Cancel in either mode.
class Input {
public:
    Input() = delete;

    // Forgets all events and state; sets the screen size gestures are laid out on.
    static void Reset(int screenWidth, int screenHeight);
    // Queues one event, released by the first BeginFrame whose time reaches event.time.
    static void Push(InputEvent event);
    // Queues a whole script.
    static void Load(std::vector<InputEvent> events);
    // Called once at the start of each frame with the frame's time in seconds.
    static void BeginFrame(double now);

    // Button 0 is the pointer; other buttons are never pressed.
    static bool GetMouseButtonDown(int button);  // pressed on this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released on this frame
    // Screen pixels, origin lower left.
    static glm::vec2 mousePosition();
    // 1 while the pointer is held and on the frame it is released, else 0.
    static int touchCount();
    static bool GetKeyDown(KeyCode key);
    // The window lost its focus or was minimised on this frame.
    static bool focusLost();
    // Whether controller events steer the interface (on) or the play (off); the game
    // sets it every frame for the events applied from the next frame on.
    static void SetPadNavigation(bool on);
    static bool padNavigationOn();
    // The controller's navigation press applied on this frame, if any.
    static std::optional<PadButton> padNavigation();
    // Object paths clicked on this frame; a second call on the same frame returns none.
    static std::vector<std::string> TakeClicks();

    // Typed text: the window pushes UTF-8 as it arrives ('\b' for backspace, '\n'
    // for return); an input field reads what arrived before this frame began.
    static void PushText(const std::string& utf8);
    static const std::string& inputString();
    // An input field gains or loses focus; the window starts or stops delivering
    // typed text (and the on-screen keyboard on phones).
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();
    // The window's part of Start/StopTextInput; none in headless runs.
    static void SetTextInputHandler(void (*handler)(bool on));
};

}  // namespace rw
