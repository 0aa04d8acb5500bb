/*
 * Turns a swipe or double tap into a short list of pointer events laid out from the screen centre.
 * Both functions keep no state and build their events through one helper; the input queue then
 * applies the list one step per frame.
 */
#include "engine/platform/gesture.h"

namespace rw {
namespace {

constexpr float kSwipeFraction = 0.3f;

// The time keeps its default, as the input code steps through a gesture by frame and not by time.
InputEvent Pointer(InputEventKind kind, float x, float y) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

}  // namespace

std::vector<InputEvent> ExpandSwipe(SwipeDirection dir, int screenWidth, int screenHeight) {
    const float cx = screenWidth * 0.5f;
    const float cy = screenHeight * 0.5f;
    float dx = 0.0f;
    float dy = 0.0f;
    // Only one axis moves. On a 1000 pixel wide screen, Left runs x from 500 through 350 to 200.
    switch (dir) {
        case SwipeDirection::Left: dx = -kSwipeFraction * screenWidth; break;
        case SwipeDirection::Right: dx = kSwipeFraction * screenWidth; break;
        case SwipeDirection::Up: dy = kSwipeFraction * screenHeight; break;
        case SwipeDirection::Down: dy = -kSwipeFraction * screenHeight; break;
    }
    return {Pointer(InputEventKind::Down, cx, cy),
            Pointer(InputEventKind::Move, cx + 0.5f * dx, cy + 0.5f * dy),
            Pointer(InputEventKind::Move, cx + dx, cy + dy),
            Pointer(InputEventKind::Up, cx + dx, cy + dy)};
}

std::vector<InputEvent> ExpandDoubleTap(int screenWidth, int screenHeight) {
    const float cx = screenWidth * 0.5f;
    const float cy = screenHeight * 0.5f;
    return {Pointer(InputEventKind::Down, cx, cy), Pointer(InputEventKind::Up, cx, cy),
            Pointer(InputEventKind::Down, cx, cy), Pointer(InputEventKind::Up, cx, cy)};
}

}  // namespace rw
