#pragma once
// Moving through the interface with a game controller: the directions move the
// focus to the nearest usable button that way, A presses it, and a frame is drawn
// around it. Usable: interactable, on the tree and on top where its centre is (a
// box's backdrop hides the page under it), so only what is on top takes the focus.
// While no focus is shown, A is a tap at the screen's centre, as a finger's tap on an
// empty screen ("tap to play"); a pointer press, B or the back key hides the focus
// until the next direction. When the focused button has gone, A focuses the button
// nearest the centre instead of pressing.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"
#include "engine/platform/input_event.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace rw {

class Button;
class UiTree;

struct FocusCandidate {
    Button* button = nullptr;
    glm::vec2 centre{0.0f};  // screen pixels
};

// The buttons that can take the focus now, in drawing order.
std::vector<FocusCandidate> FocusCandidates(const UiTree& tree);

// The candidate a press of `dir` moves to from `from` (screen pixels): the nearest
// one on that side, a sideways step counting twice a straight one; -1 when none.
int NextFocus(glm::vec2 from, const std::vector<FocusCandidate>& candidates, PadButton dir);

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
    Handle<Button> focused_;
    bool shown_ = false;
};

}  // namespace rw
