/*
 * Reads the drawn back buffer into a requested still, into the attached recording, or both, at
 * each Capture call.
 */
#include "engine/render/frame_capture.h"

#include <cmath>

#include "engine/media/video_recording.h"
#include "engine/render/renderer.h"

namespace rw {

void FrameCapture::SetScreen(int width, int height) {
    width_ = width;
    height_ = height;
}

void FrameCapture::Attach(std::shared_ptr<VideoRecording> recording) {
    recording_ = std::move(recording);
    lastSlot_ = -1;
}

void FrameCapture::Capture(Renderer& renderer, double now) {
    // A request stays pending while the screen has no size, and is dropped once filled.
    if (still_ && still_->format() == PixelFormat::RGBA8 && width_ > 0 && height_ > 0) {
        still_->Resize(width_, height_);
        renderer.ReadScreenBottomUp(width_, height_, still_->pixels().data(), Renderer::ChannelOrder::RGBA);
        still_->MarkDirty();
        still_.reset();
    }
    VideoRecording* rec = recording_.get();
    if (!rec || rec->state() != VideoRecording::State::Recording) return;
    if (rec->width() != width_ || rec->height() != height_) return;
    // One frame per 1/fps slot of the clock; the slack keeps a 60 Hz game on
    // every other frame despite rounding.
    const long long slot = static_cast<long long>(std::floor(now * rec->fps() + 1e-3));
    // At 30 fps, times 0, 1/60 and 2/60 give slots 0, 0 and 1, so the middle frame is skipped.
    if (slot == lastSlot_) return;
    // Marked before a buffer is asked for: with none free the slot is lost, not retried.
    lastSlot_ = slot;
    uint8_t* pixels = rec->AcquireFrame();
    if (!pixels) return;
    renderer.ReadScreenBottomUp(width_, height_, pixels, Renderer::ChannelOrder::BGRA);
    rec->SubmitFrame();
}

}  // namespace rw
