#pragma once
// The windowed side of a run: the window, the renderer, the interface drawn
// over the scene each frame, and the screenshot at the end.
#include <memory>
#include <string>

#include "engine/render/ui_draw_list.h"

namespace rw {

class Window;
class Renderer;

class Display {
public:
    // Opens a window of the given size; null, with the reason in `error`, when
    // there is no display or no usable OpenGL.
    static std::unique_ptr<Display> Open(int width, int height, std::string& error);
    ~Display();

    // Takes the window's events as input for the frame at `now`.
    void PollEvents(double now);
    bool closeRequested() const;
    // Draws the world and the interface and shows the frame.
    void Present();
    // Draws the world as it is now and writes that frame as a PNG file.
    bool WriteScreenshot(const std::string& path);
    // The renderer: its render scale, its counts of the last frame.
    Renderer& renderer() { return *renderer_; }

private:
    Display(std::unique_ptr<Window> window, std::unique_ptr<Renderer> renderer);
    void Draw();

    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    UiDrawList ui_;
};

}  // namespace rw
