#pragma once

#include <string>

namespace rw {

// FocusLost: the window lost the keyboard focus or was minimised.
// Text: typed into the focused field (an input script's `text` line).
// KeyCancel: what closes a box or page on top but never pauses.
// Pad: a game controller's button or stick push, read as play or as interface
// navigation by the mode in force when it is applied (Input::SetPadNavigation).
enum class InputEventKind { Down, Move, Up, Swipe, DoubleTap, KeyBack, KeyDebug, Click, FocusLost, KeyCancel, Pad, Text };

enum class SwipeDirection { Left, Right, Up, Down };

// The four directions (the d-pad or the left stick), A (submit), B (cancel) and Start.
enum class PadButton { Left, Right, Up, Down, A, B, Start };

// One timed input event: read from an input script or pushed by the window layer.
struct InputEvent {
    double time = 0.0;  // seconds since the program started
    InputEventKind kind = InputEventKind::Down;
    float x = 0.0f;  // screen pixels, origin lower left (Down, Move)
    float y = 0.0f;
    SwipeDirection dir = SwipeDirection::Left;  // Swipe
    PadButton pad = PadButton::A;               // Pad
    std::string path;                           // object path (Click), or the typed text (Text)

    bool operator==(const InputEvent&) const = default;
};

}  // namespace rw

