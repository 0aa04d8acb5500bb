#pragma once
// Game controllers through SDL's game-controller layer (its mapping database as
// SDL ships it, plus SDL_GAMECONTROLLERCONFIG): the d-pad and the left stick
// (one push, one move: see StickSwipes), A, B and Start become InputEventKind::Pad
// events, which Input reads as play or as interface navigation. Controllers
// come and go while the program runs.
#include <map>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "engine/platform/input_event.h"
#include "engine/platform/stick_swipes.h"

struct _SDL_GameController;

namespace rw {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game-controller subsystem; false, with the reason in `error`,
    // when it cannot start. Controllers already plugged in arrive as added events.
    bool Start(std::string& error);
    // The input events a controller event at `now` stands for (none for other
    // events); opens and closes controllers on hot-plug.
    std::vector<InputEvent> Handle(const SDL_Event& e, double now);
    // Controllers open now.
    int connected() const { return static_cast<int>(pads_.size()); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        StickSwipes stick;
    };
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);

    std::map<SDL_JoystickID, Pad> pads_;
    bool started_ = false;
};

}  // namespace rw
