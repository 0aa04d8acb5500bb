#pragma once
// Hands the drawn frames to a video recording. The window's display reports
// its size here and calls Capture after drawing each frame, before showing
// it; a frame is taken at most `fps` times per second of the given clock.
#include <memory>

#include "engine/render/texture.h"

namespace rw {

class Renderer;
class VideoRecording;

class FrameCapture {
public:
    // Frames are drawn at this size (0 × 0: nothing is drawn, e.g. headless).
    static void SetScreen(int width, int height);
    static int screenWidth() { return width_; }
    static int screenHeight() { return height_; }

    // Frames go to `recording` while it records; null stops taking them.
    static void Attach(std::shared_ptr<VideoRecording> recording);

    // Copies the back buffer into the recording's queue when a frame is due
    // at `now` (seconds) and the screen still has the recording's size.
    // Also fills a requested still (below).
    static void Capture(Renderer& renderer, double now);

    // The next drawn frame is copied into `target` (resized to the screen).
    static void RequestStill(TexturePtr target) { still_ = std::move(target); }

private:
    inline static int width_ = 0, height_ = 0;
    inline static std::shared_ptr<VideoRecording> recording_;
    inline static long long lastSlot_ = -1;
    inline static TexturePtr still_;
};

}  // namespace rw
