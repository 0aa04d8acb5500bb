#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context. It turns
// the window's events into the engine's input (pointer, back key, desktop key
// gestures, typed text) and keeps Screen at the drawable size in pixels.
#include <memory>
#include <string>

union SDL_Event;

namespace rw {

struct WindowConfig {
    std::string title = "Railwind Rush";
    int width = 540;  // in screen points; high-DPI screens draw more pixels
    int height = 960;
    bool visible = true;
};

class Window {
public:
    // Opens the window; null, with the reason in `error`, when there is no
    // display or no OpenGL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every waiting event; input is queued for the frame at `now`
    // (seconds, the clock input scripts use).
    void PollEvents(double now);
    // The window was closed (or the system asked the program to quit).
    bool closeRequested() const { return closeRequested_; }
    void SwapBuffers();

    // Size of the GL framebuffer in pixels.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    void RefreshSize();
    void HandleEvent(const SDL_Event& e, double now);

    std::unique_ptr<Impl> impl_;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace rw
