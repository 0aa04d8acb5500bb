#pragma once

#include <string>

namespace rw {

// FocusLost: the window lost the keyboard focus or was minimised.
enum class InputEventKind { Down, Move, Up, Swipe, DoubleTap, KeyBack, KeyDebug, Click, FocusLost, Text };

enum class SwipeDirection { Left, Right, Up, Down };

// One timed input event: read from an input script or pushed by the window layer.
struct InputEvent {
    double time = 0.0;  // seconds since the program started
    InputEventKind kind = InputEventKind::Down;
    float x = 0.0f;  // screen pixels, origin lower left (Down, Move)
    float y = 0.0f;
    SwipeDirection dir = SwipeDirection::Left;  // Swipe
    std::string path;                           // object path (Click), or the typed text (Text)

    bool operator==(const InputEvent&) const = default;
};

}  // namespace rw

