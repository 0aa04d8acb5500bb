/*
 * Opens an SDL window with its GL context and feeds SDL's events to Input. Open checks for a
 * screen, starts the video subsystem, sets the GL attributes, then makes the window and the
 * context, in that order; an Impl owns what was made. PollEvents drains SDL's queue through
 * HandleEvent, where the mouse and one finger give the same Down, Move and Up events. Positions
 * are scaled with the drawable size that RefreshSize also gives to Screen, so both use the same
 * pixels.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

#include "engine/platform/gamepads.h"
#include "engine/platform/input.h"
#include "engine/platform/key_gestures.h"
#include "engine/platform/screen.h"

namespace rw {
namespace {

// Why no real screen can be had, or empty. With no display named SDL would
// fall back to its offscreen driver and run with no window anyone can see;
// a driver chosen with SDL_VIDEODRIVER is taken as it is.
std::string MissingScreen() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return {};
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return {};
}

// After start-up: whether SDL ended on a driver that shows nothing.
bool InvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and a string_view must not be built from
    // null.
    const std::string_view name = driver ? driver : "";
    return !SDL_getenv("SDL_VIDEODRIVER") && (name == "offscreen" || name == "dummy");
}

// Handed to Input as its text input handler, so that Input can switch SDL's typing on and off
// without a Window at hand.
void SetTextInput(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

InputEvent Event(InputEventKind kind, double now, float x, float y) {
    InputEvent e;
    e.time = now;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

constexpr SDL_FingerID kNoFinger = -1;

}  // namespace

// Made only after the video subsystem has started, since its destructor shuts that down again.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_FingerID finger = kNoFinger;  // the one finger that drives the pointer
    // Set by a left press and cleared by its release; motion without it is dropped, so hovering
    // gives no Move events.
    bool mouseHeld = false;
    Gamepads gamepads;

    // The context goes before its window, and the video subsystem last. The null checks let a
    // half-built Impl be destroyed when Open fails between the steps.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    // The program handles Ctrl+C itself; touches must not arrive twice as mouse events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With this hint Android's back button arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The assignment also clears any old text in `error` when a screen is there.
    if (error = MissingScreen(); !error.empty()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display: ") + SDL_GetError();
        return nullptr;
    }
    // A display variable can be set and still name a display that does not answer, so the driver
    // SDL settled on is checked too. No Impl exists yet, so the subsystem is shut down by hand.
    if (InvisibleDriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open a display: none could be reached";
        return nullptr;
    }
    // From here on an early return cleans up by destroying `impl`.
    auto impl = std::make_unique<Impl>();
    // These attributes must be set before the window is created, because they decide which pixel
    // format it gets.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // A back buffer with alpha is kept as plain BGRA bytes, which reads back
    // as a single copy (a recording reads every frame). Only on X11: there
    // the window keeps its opaque 24-bit visual; a Wayland compositor would
    // blend an alpha surface with what lies behind it.
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, driver && std::string_view(driver) == "x11" ? 8 : 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    impl->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    config.width, config.height, flags);
    if (!impl->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // SDL also makes the new context current on this thread, which the swap interval below depends
    // on.
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // the main loop paces the frames
    // Desktop SDL delivers typed text from the start; fields ask for it.
    SDL_StopTextInput();
    Input::SetTextInputHandler(&SetTextInput);
    // The game plays without controllers when their subsystem cannot start.
    if (std::string padError; !impl->gamepads.Start(padError))
        std::fprintf(stderr, "railwind-rush: %s\n", padError.c_str());

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    // Gives the window and Screen a size before the first event is polled.
    w->RefreshSize();
    return w;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// This body runs before `impl_` is destroyed, so Input lets go of the handler while SDL's video
// subsystem is still up.
Window::~Window() { Input::SetTextInputHandler(nullptr); }

void Window::RefreshSize() {
    SDL_GL_GetDrawableSize(impl_->window, &drawableWidth_, &drawableHeight_);
    Screen::Set(drawableWidth_, drawableHeight_);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

// `fullscreen_` changes only when SDL reports success, so after a failure the next F11 asks for
// the same mode again instead of the opposite one.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    RefreshSize();
}

// Events drained in one call share the time `now`; SDL's own timestamps are not used.
void Window::PollEvents(double now) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, now);
}

void Window::HandleEvent(const SDL_Event& e, double now) {
    // Window points to drawable pixels, origin lower left.
    auto mousePixel = [&](int x, int y) {
        // With a 540 × 960 window drawn at 1080 × 1920, both scales are 2 and a click at (270,
        // 240) becomes (540, 1920 - 480) = (540, 1440). A window size of zero falls back to a
        // scale of 1 to avoid dividing by it.
        int w = 0, h = 0;
        SDL_GetWindowSize(impl_->window, &w, &h);
        const float sx = w > 0 ? static_cast<float>(drawableWidth_) / w : 1.0f;
        const float sy = h > 0 ? static_cast<float>(drawableHeight_) / h : 1.0f;
        return glm::vec2(x * sx, drawableHeight_ - y * sy);
    };
    auto fingerPixel = [&](float x, float y) {
        // SDL gives finger positions as fractions of the window, from the top left: (0.5, 0.25) at
        // 1080 × 1920 becomes (540, 1440).
        return glm::vec2(x * drawableWidth_, (1.0f - y) * drawableHeight_);
    };
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED also comes when the program itself changes the size, unlike SDL's
            // RESIZED event.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshSize();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                Input::Push(Event(InputEventKind::FocusLost, now, 0.0f, 0.0f));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                const glm::vec2 p = mousePixel(e.button.x, e.button.y);
                impl_->mouseHeld = true;
                Input::Push(Event(InputEventKind::Down, now, p.x, p.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (impl_->mouseHeld && e.motion.which != SDL_TOUCH_MOUSEID) {
                const glm::vec2 p = mousePixel(e.motion.x, e.motion.y);
                Input::Push(Event(InputEventKind::Move, now, p.x, p.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only when its press was taken, so an Up from the mouse follows a
            // Down.
            if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseHeld) {
                const glm::vec2 p = mousePixel(e.button.x, e.button.y);
                impl_->mouseHeld = false;
                // The Move brings the pointer to the release point first, so the last stretch of a
                // drag is reported before the Up.
                Input::Push(Event(InputEventKind::Move, now, p.x, p.y));
                Input::Push(Event(InputEventKind::Up, now, p.x, p.y));
            }
            break;
        case SDL_FINGERDOWN:
            // The first finger down keeps the pointer until it lifts. A second finger is ignored,
            // even after the first has gone, until it is lifted and put down again.
            if (impl_->finger == kNoFinger) {
                impl_->finger = e.tfinger.fingerId;
                const glm::vec2 p = fingerPixel(e.tfinger.x, e.tfinger.y);
                Input::Push(Event(InputEventKind::Down, now, p.x, p.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == impl_->finger) {
                const glm::vec2 p = fingerPixel(e.tfinger.x, e.tfinger.y);
                Input::Push(Event(InputEventKind::Move, now, p.x, p.y));
            }
            break;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId == impl_->finger) {
                impl_->finger = kNoFinger;
                const glm::vec2 p = fingerPixel(e.tfinger.x, e.tfinger.y);
                Input::Push(Event(InputEventKind::Move, now, p.x, p.y));
                Input::Push(Event(InputEventKind::Up, now, p.x, p.y));
            }
            break;
        case SDL_KEYDOWN:
            // Skipping repeats makes a held key act once: F11 does not flicker between modes, and
            // a held Backspace sends a single "\b".
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!fullscreen_);
            } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                // SDL sends no text event for Backspace or Enter, so they are passed on as control
                // characters. With no typing active they do nothing, and never reach KeyGesture.
                if (Input::textInputActive()) Input::PushText("\b");
            } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                if (Input::textInputActive()) Input::PushText("\n");
            } else if (auto g = KeyGesture(e.key.keysym.sym, Input::textInputActive(), now)) {
                Input::Push(*g);
            }
            break;
        case SDL_TEXTINPUT: Input::PushText(e.text.text); break;
        default:
            // One SDL event may give several input events here, or none.
            for (const InputEvent& g : impl_->gamepads.Handle(e, now)) Input::Push(g);
            break;
    }
}

}  // namespace rw
