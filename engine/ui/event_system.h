#pragma once
// Routes the pointer of rw::Input to interface objects once a frame.
//
// Down goes to the nearest down handler of the topmost hit; while held, that
// handler hears "held" every frame, and moving the pointer past a small
// threshold starts a drag on the nearest drag handler of the pressed object
// (which cancels the click). Up goes to the pressed handler; a click follows
// when the pointer is released over the same click handler it went down on.
// A down also moves the selection (focus of input fields).
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_handler.h"

namespace rw {

class GameObject;
class UiTree;

class EventSystem {
public:
    // Drag threshold in reference pixels of a 480-wide screen.
    static constexpr float kDragThreshold = 10.0f;

    void Process(const UiTree& tree);

    // The selected component (a focused input field), or null.
    Component* selected() const { return selected_.get(); }
    void SetSelected(Component* c);
    bool dragging() const { return dragging_; }

    // Nearest component on `go` or its ancestors that takes events of `bits`.
    static Component* FindHandler(GameObject* go, uint32_t bits);

private:
    void Press(GameObject* hit, const PointerEvent& e);
    void Hold(const PointerEvent& e);
    void Release(GameObject* hit, const PointerEvent& e);

    Handle<Component> down_, click_, drag_, selected_;
    bool pressed_ = false;
    bool dragging_ = false;
    glm::vec2 pressPosition_{0.0f};
    glm::vec2 lastPosition_{0.0f};
};

// The PointerHandler side of a handler component (null when it is none).
PointerHandler* AsPointerHandler(Component* c);

}  // namespace rw
