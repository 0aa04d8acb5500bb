#pragma once
// Pointer events of the interface. A component that wants them also derives
// from PointerHandler and says which ones it takes; the event system gives each
// event to the nearest such component on the hit object or its ancestors.
#include <cstdint>

#include <glm/vec2.hpp>

namespace rw {

enum PointerEventBits : uint32_t {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kPointerClick = 1u << 2,
    kPointerHeld = 1u << 3,  // every frame after the down while the pointer stays down
    kPointerDrag = 1u << 4,  // begin drag, drag, end drag
    kPointerSelect = 1u << 5,  // told when another object takes the selection
};

struct PointerEvent {
    glm::vec2 position{0.0f};       // screen pixels, origin lower left
    glm::vec2 delta{0.0f};          // movement since the previous frame
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual uint32_t PointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerHeld(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnDeselect() {}
};

}  // namespace rw
