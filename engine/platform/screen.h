#pragma once

namespace rw {

// Size of the screen (window or headless frame) in pixels.
class Screen {
public:
    Screen() = delete;

    static int width();
    static int height();
    // Called by Input::Reset and by the window layer when the window resizes.
    static void Set(int width, int height);
};

}  // namespace rw
