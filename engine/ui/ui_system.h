#pragma once
// The interface system of the current engine: lays out every canvas, routes the
// pointer to widgets once a frame and builds the frame's draw list.
//
// Frame order: the first enabled Canvas to update in a frame lays out all
// canvases and delivers that frame's pointer events (so buttons and touch areas
// act during Update, before LateUpdate); after Engine::Tick the app calls
// BuildUiDrawList, which lays out again (widgets may have moved) and emits the
// triangles. Root canvases draw in ascending sortingOrder (ties in the order they
// were enabled); inside a canvas, parents draw before children and siblings in
// order; the controller's focus frame (PadFocus) goes on top of everything.
// Nothing here allocates once the buffers have grown, but a controller press.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pad_focus.h"
#include "engine/ui/ui_tree.h"

namespace rw {

class Canvas;

class UiSystem final : public EngineSystem {
public:
    static UiSystem& Get() { return Engine::Current().GetSystem<UiSystem>(); }

    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);

    // Lays out and delivers the pointer, once per engine frame (later calls in
    // the same frame do nothing).
    void ProcessFrame();
    // Lays out every root canvas into tree().
    void Layout();
    void BuildDrawList(UiDrawList& out);

    const UiTree& tree() const { return tree_; }
    EventSystem& events() { return events_; }
    const PadFocus& padFocus() const { return padFocus_; }

private:
    void SortCanvases();

    std::vector<Handle<Canvas>> canvases_;  // enabled canvases in draw order; nested ones are skipped
    int64_t processedFrame_ = -1;
    UiTree tree_;
    EventSystem events_;
    PadFocus padFocus_;
    UiGeometry scratch_;
};

// Fills `out` (cleared first) with the interface of the current engine, in
// screen pixels with the origin at the lower left.
void BuildUiDrawList(UiDrawList& out);

// The topmost raycast target under the pointer (as laid out by the latest
// pass), or null; and whether there is one.
GameObject* UiObjectUnderPointer();
bool IsPointerOverUiObject();

}  // namespace rw
