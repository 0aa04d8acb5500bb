/*
 * Maps a key press to the input event it stands for, stamped with the caller's time, or to
 * nothing.
 */
#include "engine/platform/key_gestures.h"

namespace rw {
namespace {

// Key codes follow the keyboard layout, so the letters count by what they type, not by their
// position.
std::optional<SwipeDirection> SwipeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: case SDLK_a: return SwipeDirection::Left;
        case SDLK_RIGHT: case SDLK_d: return SwipeDirection::Right;
        case SDLK_UP: case SDLK_w: return SwipeDirection::Up;
        case SDLK_DOWN: case SDLK_s: return SwipeDirection::Down;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<InputEvent> KeyGesture(SDL_Keycode key, bool typingText, double now) {
    InputEvent e;
    e.time = now;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        e.kind = InputEventKind::KeyBack;
        return e;
    }
    if (key == SDLK_F3) {
        e.kind = InputEventKind::KeyDebug;
        return e;
    }
    // Keys tested above this line work even during typing; Space, letters and arrows below are
    // left to the text field.
    if (typingText) return std::nullopt;
    if (key == SDLK_SPACE) {
        e.kind = InputEventKind::DoubleTap;
        return e;
    }
    if (const auto dir = SwipeOf(key)) {
        e.kind = InputEventKind::Swipe;
        e.dir = *dir;
        return e;
    }
    return std::nullopt;
}

}  // namespace rw
