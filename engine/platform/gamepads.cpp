/*
 * Turns SDL controller events into the game's pad events. Handle opens and closes controllers as
 * they come and go, and pads_ holds the open ones by instance id; buttons and stick moves from an
 * id not in that map are ignored. A button maps straight to an event, while stick motion updates
 * the pad's stored position and yields an event when its StickSwipes reports a direction.
 */
#include "engine/platform/gamepads.h"

#include <SDL.h>

#include <optional>

namespace rw {
namespace {

InputEvent PadEvent(PadButton button, double now) {
    InputEvent e;
    e.time = now;
    e.kind = InputEventKind::Pad;
    e.pad = button;
    return e;
}

std::optional<PadButton> ButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::Down;
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        default: return std::nullopt;
    }
}

PadButton ButtonOf(SwipeDirection dir) {
    switch (dir) {
        case SwipeDirection::Left: return PadButton::Left;
        case SwipeDirection::Right: return PadButton::Right;
        case SwipeDirection::Up: return PadButton::Up;
        case SwipeDirection::Down: return PadButton::Down;
    }
    return PadButton::Left;
}

// Sint16 runs from -32768 to 32767, so each side has its own divisor: -32768 gives -1.0 and 32767
// gives 1.0.
float AxisFraction(Sint16 value) { return value < 0 ? value / 32768.0f : value / 32767.0f; }

}  // namespace

Gamepads::~Gamepads() {
    // The controllers must be closed while their subsystem is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start(std::string& error) {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start game controllers: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

void Gamepads::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    // The device index serves only for opening; later events name the controller by its instance
    // id, so that is the key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // An added event for a controller already open (it was plugged in before the
    // subsystem started) must not open it twice.
    if (pads_.contains(id)) {
        // SDL counts repeated opens of one controller, so this gives back the extra open and
        // leaves the stored pointer valid.
        SDL_GameControllerClose(c);
        return;
    }
    pads_[id].controller = c;
}

void Gamepads::Close(SDL_JoystickID id) {
    const auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

std::vector<InputEvent> Gamepads::Handle(const SDL_Event& e, double now) {
    std::vector<InputEvent> out;
    switch (e.type) {
        // For an added event `which` is a device index; for a removed event it is the instance id.
        case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (pads_.contains(e.cbutton.which))
                if (auto button = ButtonOf(e.cbutton.button)) out.push_back(PadEvent(*button, now));
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) break;
            Pad& pad = it->second;
            // A motion event carries one axis, so the other keeps its last value and the swipe
            // check sees both.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.x = AxisFraction(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.y = AxisFraction(e.caxis.value);
            else break;
            if (auto dir = pad.stick.Update(pad.x, pad.y)) out.push_back(PadEvent(ButtonOf(*dir), now));
            break;
        }
        default: break;
    }
    return out;
}

}  // namespace rw
