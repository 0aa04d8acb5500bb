#pragma once
// Moving through the interface with a game controller: the directions move the
// focus to the nearest usable button that way, A presses it, and a frame is drawn
// around it. Usable: interactable, on the tree and on top where its centre is (a
// box's backdrop hides the page under it), so only what is on top takes the focus.
// While no focus is shown, A is a tap at the screen's centre, as a finger's tap on an
// empty screen ("tap to play"); a pointer press, B or the back key hides the focus
// until the next direction. When the focused button has gone, A focuses the button
// nearest the centre instead of pressing. In a scroll view the directions go on past
// its edge: the row beyond is scrolled into view and takes the focus.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/platform/input_event.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace rw {

class Button;
class ScrollRect;
class UiTree;
struct UiNode;

struct FocusCandidate {
    Button* button = nullptr;
    glm::vec2 centre{0.0f};  // screen pixels
    const UiNode* node = nullptr;  // the button's node in the tree it came from
    ScrollRect* scroll = nullptr;  // the scroll view whose content holds it, if any
    bool hidden = false;           // scrolled out of that view (reached by scrolling)
};

// The buttons that can take the focus now, in drawing order: those on top, and the
// ones scrolled out of a scroll view that is itself on top.
std::vector<FocusCandidate> FocusCandidates(const UiTree& tree);

// The candidate a press of `dir` moves to from `from` (screen pixels): the nearest
// one on that side, a sideways step counting twice a straight one; -1 when none.
// Hidden candidates count only within `fromScroll`, the view the move starts in.
int NextFocus(glm::vec2 from, const std::vector<FocusCandidate>& candidates, PadButton dir,
              const ScrollRect* fromScroll = nullptr);

// Moves the candidate's scroll view just enough to show the whole button.
void ScrollIntoView(const FocusCandidate& candidate);

class PadFocus {
public:
    // Frame colour: the interface's accent.
    static constexpr glm::vec4 kFrameColor{0.96f, 0.77f, 0.09f, 1.0f};
    // Frame width in screen pixels of a 480-wide screen.
    static constexpr float kFrameWidth = 4.0f;

    // Applies this frame's controller press (Input::padNavigation).
    void Process(const UiTree& tree);
    // Appends the focus frame when the focus is shown.
    void Draw(const UiTree& tree, UiGeometry& scratch, UiDrawList& out) const;
    // The focused button while the focus is shown, else null.
    Button* focused() const;

private:
    void Move(const std::vector<FocusCandidate>& candidates, PadButton dir);
    void Focus(const FocusCandidate& candidate);
    Handle<Button> focused_;
    bool shown_ = false;
};

}  // namespace rw
