#include "engine/platform/input.h"

#include <algorithm>
#include <deque>

#include "engine/platform/gesture.h"
#include "engine/platform/screen.h"

namespace rw {
namespace {

// A frame clock summed from steps like 1/60 drifts below the exact script time;
// events due within this margin are released on the frame they were meant for.
constexpr double kTimeTolerance = 1e-9;

struct InputState {
    std::deque<InputEvent> queued;   // not yet due, in time order
    std::deque<InputEvent> due;      // due, waiting their turn
    std::deque<InputEvent> gesture;  // rest of the running gesture, one per frame
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    bool backThisFrame = false;
    bool cancelThisFrame = false;
    bool debugThisFrame = false;
    bool focusLostThisFrame = false;
    bool padNavigation = false;
    std::optional<PadButton> navigationThisFrame;
    glm::vec2 position{0.0f, 0.0f};
    std::vector<std::string> clicks;
    std::string pendingText;  // typed since the frame began
    std::string frameText;    // what this frame reads
    bool textInput = false;
};

InputState state;
void (*textInputHandler)(bool on) = nullptr;

bool PointerChangedThisFrame() { return state.pressedThisFrame || state.releasedThisFrame; }

// An event that would be a second change of the same kind of state on this frame
// waits for the next frame, so no change goes unseen.
bool MustWait(const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::Down: return !state.held && PointerChangedThisFrame();
        case InputEventKind::Up: return state.held && PointerChangedThisFrame();
        case InputEventKind::KeyBack: return state.backThisFrame;
        case InputEventKind::KeyCancel: return state.cancelThisFrame;
        case InputEventKind::Pad: return state.navigationThisFrame.has_value();
        default: return false;
    }
}

void Apply(const InputEvent& event) {
    switch (event.kind) {
        case InputEventKind::Down:
            state.position = {event.x, event.y};
            if (!state.held) state.pressedThisFrame = true;
            state.held = true;
            break;
        case InputEventKind::Move: state.position = {event.x, event.y}; break;
        case InputEventKind::Up:
            if (state.held) state.releasedThisFrame = true;
            state.held = false;
            break;
        case InputEventKind::KeyBack: state.backThisFrame = true; break;
        case InputEventKind::KeyCancel: state.cancelThisFrame = true; break;
        case InputEventKind::KeyDebug: state.debugThisFrame = true; break;
        case InputEventKind::FocusLost: state.focusLostThisFrame = true; break;
        case InputEventKind::Click: state.clicks.push_back(event.path); break;
        case InputEventKind::Text: state.frameText += event.path; break;  // typed into the focused field
        case InputEventKind::Pad: state.navigationThisFrame = event.pad; break;
        case InputEventKind::Swipe:
        case InputEventKind::DoubleTap: break;  // expanded before they are applied
    }
}

// A controller event as what it stands for now: itself while navigating the
// interface (A, B and the directions), else the play's swipe, double tap or key.
InputEvent ReadPad(const InputEvent& pad) {
    if (state.padNavigation && pad.pad != PadButton::Start && pad.pad != PadButton::B) return pad;
    InputEvent e = pad;
    switch (pad.pad) {
        case PadButton::Left: e.kind = InputEventKind::Swipe; e.dir = SwipeDirection::Left; break;
        case PadButton::Right: e.kind = InputEventKind::Swipe; e.dir = SwipeDirection::Right; break;
        case PadButton::Up: e.kind = InputEventKind::Swipe; e.dir = SwipeDirection::Up; break;
        case PadButton::Down: e.kind = InputEventKind::Swipe; e.dir = SwipeDirection::Down; break;
        case PadButton::A: e.kind = InputEventKind::DoubleTap; break;
        case PadButton::B: e.kind = InputEventKind::KeyCancel; break;
        case PadButton::Start: e.kind = InputEventKind::KeyBack; break;
    }
    return e;
}

void StartGesture(const InputEvent& event) {
    const auto steps = event.kind == InputEventKind::Swipe
                           ? ExpandSwipe(event.dir, Screen::width(), Screen::height())
                           : ExpandDoubleTap(Screen::width(), Screen::height());
    state.gesture.assign(steps.begin(), steps.end());
}

void StepGesture() {
    if (MustWait(state.gesture.front())) return;
    Apply(state.gesture.front());
    state.gesture.pop_front();
}

// Applies what this frame can take: the next step of a running gesture, or else the
// due events in order until one must wait or a gesture starts.
void ProcessFrame() {
    if (!state.gesture.empty()) {
        StepGesture();
        return;
    }
    while (!state.due.empty()) {
        if (state.due.front().kind == InputEventKind::Pad) state.due.front() = ReadPad(state.due.front());
        const InputEvent& event = state.due.front();
        if (event.kind == InputEventKind::Swipe || event.kind == InputEventKind::DoubleTap) {
            StartGesture(event);
            state.due.pop_front();
            StepGesture();
            return;
        }
        if (MustWait(event)) return;
        Apply(event);
        state.due.pop_front();
    }
}

}  // namespace

void Input::Reset(int screenWidth, int screenHeight) {
    if (state.textInput) StopTextInput();
    state = InputState{};
    Screen::Set(screenWidth, screenHeight);
}

void Input::Push(InputEvent event) {
    const auto at = std::upper_bound(
        state.queued.begin(), state.queued.end(), event.time,
        [](double time, const InputEvent& queued) { return time < queued.time; });
    state.queued.insert(at, std::move(event));
}

void Input::Load(std::vector<InputEvent> events) {
    for (auto& event : events) Push(std::move(event));
}

void Input::BeginFrame(double now) {
    state.pressedThisFrame = false;
    state.releasedThisFrame = false;
    state.backThisFrame = false;
    state.cancelThisFrame = false;
    state.debugThisFrame = false;
    state.focusLostThisFrame = false;
    state.navigationThisFrame.reset();
    state.clicks.clear();
    state.frameText.swap(state.pendingText);
    state.pendingText.clear();
    while (!state.queued.empty() && state.queued.front().time <= now + kTimeTolerance) {
        state.due.push_back(std::move(state.queued.front()));
        state.queued.pop_front();
    }
    ProcessFrame();
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && state.pressedThisFrame; }

bool Input::GetMouseButton(int button) { return button == 0 && state.held; }

bool Input::GetMouseButtonUp(int button) { return button == 0 && state.releasedThisFrame; }

glm::vec2 Input::mousePosition() { return state.position; }

int Input::touchCount() { return state.held || state.releasedThisFrame ? 1 : 0; }

bool Input::GetKeyDown(KeyCode key) {
    switch (key) {
        case KeyCode::Escape: return state.backThisFrame;
        case KeyCode::DebugOverlay: return state.debugThisFrame;
        case KeyCode::Cancel: return state.backThisFrame || state.cancelThisFrame;
    }
    return false;
}

bool Input::focusLost() { return state.focusLostThisFrame; }

void Input::SetPadNavigation(bool on) { state.padNavigation = on; }

bool Input::padNavigationOn() { return state.padNavigation; }

std::optional<PadButton> Input::padNavigation() { return state.navigationThisFrame; }

std::vector<std::string> Input::TakeClicks() {
    std::vector<std::string> clicks;
    clicks.swap(state.clicks);
    return clicks;
}

void Input::PushText(const std::string& utf8) { state.pendingText += utf8; }

const std::string& Input::inputString() { return state.frameText; }

void Input::StartTextInput() {
    state.textInput = true;
    if (textInputHandler) textInputHandler(true);
}

void Input::StopTextInput() {
    state.textInput = false;
    if (textInputHandler) textInputHandler(false);
}

bool Input::textInputActive() { return state.textInput; }

void Input::SetTextInputHandler(void (*handler)(bool on)) { textInputHandler = handler; }

}  // namespace rw
