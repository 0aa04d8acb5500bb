#pragma once
// Desktop keys that stand for touch gestures, so the game sees one kind of
// input: arrows and WASD swipe, Space double-taps, Escape and the Android back
// key are the back key.
#include <optional>
#include <SDL_keycode.h>

#include "engine/platform/input_event.h"

namespace rw {

// The event a key press stands for at time `now`; none for other keys. While
// text is being typed only the back key counts.
std::optional<InputEvent> KeyGesture(SDL_Keycode key, bool typingText, double now);

}  // namespace rw
