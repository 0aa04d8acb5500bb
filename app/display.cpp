/*
 * Ties one window to one renderer and draws each frame in a fixed order: the scene, then the
 * interface over it. Present and WriteScreenshot share that drawing path, so a screenshot shows
 * the same layers as a displayed frame. The interface list is kept as a member and refilled for
 * each draw.
 */
#include "app/display.h"

#include "engine/core/frame_stats.h"
#include "engine/core/time.h"
#include "engine/platform/window.h"
#include "engine/render/frame_capture.h"
#include "engine/render/gl_program.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace rw {

std::unique_ptr<Display> Display::Open(int width, int height, std::string& error) {
    WindowConfig config;
    config.width = width;
    config.height = height;
    std::unique_ptr<Window> window = Window::Open(config, error);
    if (!window) return nullptr;
    try {
        // The window must already be open, since the renderer needs its GL context. If a shader
        // fails, the local pointer closes the window and the caller gets the reason as text.
        auto renderer = std::make_unique<Renderer>();
        return std::unique_ptr<Display>(new Display(std::move(window), std::move(renderer)));
    } catch (const ShaderError& e) {
        error = e.what();
        return nullptr;
    }
}

Display::Display(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {}

// The renderer's GL objects go before the window's context.
Display::~Display() {
    // Replaces the size published by the last Draw, as there is no screen from here on.
    FrameCapture::SetScreen(0, 0);
    renderer_.reset();
}

void Display::PollEvents(double now) { window_->PollEvents(now); }

bool Display::closeRequested() const { return window_->closeRequested(); }

void Display::Draw() {
    const int w = window_->drawableWidth();
    const int h = window_->drawableHeight();
    renderer_->Render(w, h);
    BuildUiDrawList(ui_);
    renderer_->DrawUi(ui_, w, h);
    FrameCapture::SetScreen(w, h);
}

void Display::Present() {
    // The time recorded covers drawing, capture and the buffer swap.
    const double start = FrameStats::Now();
    Draw();
    // A recording takes the frame as it will be shown.
    FrameCapture::Capture(*renderer_, Time::unscaledTimeAsDouble());
    window_->SwapBuffers();
    FrameStats::AddDraw(FrameStats::Now() - start, renderer_->drawCalls());
}

bool Display::WriteScreenshot(const std::string& path) {
    // Read the back buffer before any swap: its content is undefined after one.
    Draw();
    const int w = window_->drawableWidth();
    const int h = window_->drawableHeight();
    return WritePng(path, w, h, renderer_->ReadScreen(w, h));
}

}  // namespace rw
