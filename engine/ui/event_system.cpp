/*
 * Turns the polled mouse state into calls on pointer handlers. Process raycasts on a press and on
 * a release and hands the result to Press or Release, with Hold covering the frames between. Press
 * picks the handlers for the whole gesture and stores them in handles, so later frames reach the
 * same components even after the pointer has left them.
 */
#include "engine/ui/event_system.h"

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_tree.h"

namespace rw {

PointerHandler* AsPointerHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

// Walks from go towards the root, passing over handlers that are inactive or take none of the
// bits, so a press on a label inside a button reaches the button. A null go gives null.
Component* EventSystem::FindHandler(GameObject* go, uint32_t bits) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            PointerHandler* h = AsPointerHandler(c.get());
            if (h && (h->PointerEvents() & bits) && c->isActiveAndEnabled()) return c.get();
        }
    }
    return nullptr;
}

// The new selection is stored before OnDeselect runs, so a handler that reads the selection in
// that call no longer finds itself there.
void EventSystem::SetSelected(Component* c) {
    if (selected_.get() == c) return;
    Component* previous = selected_.get();
    selected_ = c;
    if (PointerHandler* h = AsPointerHandler(previous)) h->OnDeselect();
}

void EventSystem::Process(const UiTree& tree) {
    PointerEvent e;
    e.position = Input::mousePosition();
    // Outside a gesture the delta is zero, so a touch landing far from the last one reports no
    // jump.
    e.delta = pressed_ ? e.position - lastPosition_ : glm::vec2(0.0f);
    if (Input::GetMouseButtonDown(0)) {
        Press(tree.Raycast(e.position), e);
    } else if (pressed_ && Input::GetMouseButton(0)) {
        Hold(e);
    }
    // Not an else branch: a press and release within one frame run both steps, so a very quick tap
    // still clicks.
    if (pressed_ && Input::GetMouseButtonUp(0)) Release(tree.Raycast(e.position), e);
    lastPosition_ = e.position;
}

void EventSystem::Press(GameObject* hit, const PointerEvent& ev) {
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = ev.position;
    PointerEvent e = ev;
    e.pressPosition = pressPosition_;
    down_ = FindHandler(hit, kPointerDown);
    click_ = FindHandler(hit, kPointerClick);
    drag_ = FindHandler(hit, kPointerDrag);
    // A press elsewhere takes the selection away from a focused field.
    Component* selectable = FindHandler(hit, kPointerSelect);
    // Runs before OnPointerDown, so the old field ends its edit before a newly pressed one takes
    // focus.
    if (selected_.get() != selectable) SetSelected(nullptr);
    if (PointerHandler* h = AsPointerHandler(down_.get())) h->OnPointerDown(e);
}

void EventSystem::Hold(const PointerEvent& ev) {
    PointerEvent e = ev;
    e.pressPosition = pressPosition_;
    if (!dragging_ && drag_) {
        // The threshold grows with the screen width: 10 pixels at 480 wide, 22.5 at 1080.
        const float threshold = kDragThreshold * static_cast<float>(Screen::width()) / 480.0f;
        if (glm::distance(e.position, pressPosition_) >= threshold) {
            dragging_ = true;
            click_ = nullptr;  // a drag is not a click
            if (PointerHandler* h = AsPointerHandler(drag_.get())) h->OnBeginDrag(e);
        }
    }
    if (dragging_ && e.delta != glm::vec2(0.0f))
        if (PointerHandler* h = AsPointerHandler(drag_.get())) h->OnDrag(e);
    if (PointerHandler* h = AsPointerHandler(down_.get()); h && (h->PointerEvents() & kPointerHeld))
        h->OnPointerHeld(e);
}

void EventSystem::Release(GameObject* hit, const PointerEvent& ev) {
    PointerEvent e = ev;
    e.pressPosition = pressPosition_;
    pressed_ = false;
    // Each step may destroy objects or switch them off: handles read null then.
    if (PointerHandler* h = AsPointerHandler(down_.get())) h->OnPointerUp(e);
    // The handler is searched for again from the release hit, so letting go over another child of
    // the same button still counts. After a drag click_ is null and the test fails.
    if (click_ && click_.get() == FindHandler(hit, kPointerClick))
        if (PointerHandler* h = AsPointerHandler(click_.get())) h->OnPointerClick(e);
    if (dragging_)
        if (PointerHandler* h = AsPointerHandler(drag_.get())) h->OnEndDrag(e);
    dragging_ = false;
    down_ = click_ = drag_ = nullptr;
}

}  // namespace rw
