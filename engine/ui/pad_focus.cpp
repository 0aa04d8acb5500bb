#include "engine/ui/pad_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_batch.h"
#include "engine/ui/ui_tree.h"

namespace rw {
namespace {

glm::vec2 ScreenCentre(const UiNode& node) {
    return glm::vec2(node.toScreen * glm::vec4(node.rect.center(), 0.0f, 1.0f));
}

const UiNode* NodeOf(const UiTree& tree, const GameObject* go) {
    for (const UiNode& node : tree.nodes())
        if (node.object.get() == go) return &node;
    return nullptr;
}

// The direction as a unit step on screen (y up).
glm::vec2 Step(PadButton dir) {
    switch (dir) {
        case PadButton::Left: return {-1.0f, 0.0f};
        case PadButton::Right: return {1.0f, 0.0f};
        case PadButton::Up: return {0.0f, 1.0f};
        case PadButton::Down: return {0.0f, -1.0f};
        default: return {0.0f, 0.0f};
    }
}

bool IsDirection(PadButton b) {
    return b == PadButton::Left || b == PadButton::Right || b == PadButton::Up || b == PadButton::Down;
}

// A tap where a finger's tap on an empty screen would land.
void TapAtCentre() {
    InputEvent e;
    e.x = static_cast<float>(Screen::width()) * 0.5f;
    e.y = static_cast<float>(Screen::height()) * 0.5f;
    e.kind = InputEventKind::Down;
    Input::Push(e);
    e.kind = InputEventKind::Up;
    Input::Push(e);
}

bool IsUnder(const GameObject* go, const GameObject* ancestor) {
    for (; go; go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
        if (go == ancestor) return true;
    return false;
}

// The nearest scroll view above the object whose content holds it.
ScrollRect* ScrollOf(const GameObject& go) {
    for (Transform* t = go.transform()->parent(); t; t = t->parent()) {
        auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
        if (scroll && scroll->content && IsUnder(&go, scroll->content->gameObject())) return scroll;
    }
    return nullptr;
}

// Whether the scroll view's window is on top where its centre is (no box over it).
bool ScrollOnTop(const UiTree& tree, const ScrollRect& scroll) {
    const GameObject* view = scroll.viewport ? scroll.viewport->gameObject() : scroll.gameObject();
    const UiNode* node = NodeOf(tree, view);
    return node && IsUnder(tree.Raycast(ScreenCentre(*node)), scroll.gameObject());
}

// The node's rectangle on screen: x0, y0, x1, y1.
glm::vec4 ScreenRect(const UiNode& node) {
    const glm::vec2 a(node.toScreen * glm::vec4(node.rect.min, 0.0f, 1.0f));
    const glm::vec2 b(node.toScreen * glm::vec4(node.rect.max, 0.0f, 1.0f));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

std::vector<FocusCandidate> FocusCandidates(const UiTree& tree) {
    std::vector<FocusCandidate> out;
    for (const UiNode& node : tree.nodes()) {
        GameObject* go = node.object.get();
        if (!go || !node.interactable) continue;
        auto* button = go->GetComponent<Button>();
        if (!button || !button->IsInteractable()) continue;
        const glm::vec2 centre = ScreenCentre(node);
        ScrollRect* scroll = node.clipped ? ScrollOf(*go) : nullptr;
        // The raycast honours clips too: a button scrolled out of its view is not on top.
        if (EventSystem::FindHandler(tree.Raycast(centre), kPointerClick) == button) {
            out.push_back({button, centre, &node, scroll, false});
            continue;
        }
        const glm::vec4& c = node.clip;
        const bool outOfView = centre.x < c.x || centre.x > c.z || centre.y < c.y || centre.y > c.w;
        if (scroll && outOfView && ScrollOnTop(tree, *scroll)) out.push_back({button, centre, &node, scroll, true});
    }
    return out;
}

int NextFocus(glm::vec2 from, const std::vector<FocusCandidate>& candidates, PadButton dir,
              const ScrollRect* fromScroll) {
    const glm::vec2 step = Step(dir);
    const glm::vec2 side(-step.y, step.x);
    int best = -1;
    float bestCost = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].hidden && (!fromScroll || candidates[i].scroll != fromScroll)) continue;
        const glm::vec2 d = candidates[i].centre - from;
        const float ahead = d.x * step.x + d.y * step.y;
        if (ahead < 1.0f) continue;  // behind, or level with it
        const float cost = ahead + 2.0f * std::fabs(d.x * side.x + d.y * side.y);
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ScrollIntoView(const FocusCandidate& candidate) {
    ScrollRect* scroll = candidate.scroll;
    const UiNode* node = candidate.node;
    if (!scroll || !node || !node->clipped || node->canvasScale <= 0.0f) return;
    const glm::vec4 r = ScreenRect(*node);
    const glm::vec4& clip = node->clip;
    // Screen pixels the content moves; a button larger than the view shows its top or left.
    glm::vec2 shift(0.0f);
    if (r.z > clip.z) shift.x = clip.z - r.z;
    if (r.x + shift.x < clip.x) shift.x = clip.x - r.x;
    if (r.y < clip.y) shift.y = clip.y - r.y;
    if (r.w + shift.y > clip.w) shift.y = clip.w - r.w;
    if (!scroll->horizontal) shift.x = 0.0f;
    if (!scroll->vertical) shift.y = 0.0f;
    if (shift == glm::vec2(0.0f)) return;
    scroll->StopMovement();
    RectTransform& content = *scroll->content;
    content.SetAnchoredPosition(content.anchoredPosition() + shift / node->canvasScale);
}

void PadFocus::Focus(const FocusCandidate& candidate) {
    focused_ = candidate.button;
    ScrollIntoView(candidate);
}

void PadFocus::Move(const std::vector<FocusCandidate>& candidates, PadButton dir) {
    for (const FocusCandidate& c : candidates) {
        if (c.button != focused_.get()) continue;
        if (const int next = NextFocus(c.centre, candidates, dir, c.scroll); next >= 0) Focus(candidates[next]);
        return;
    }
    // Nothing usable focused: start from the button nearest the screen's centre.
    const glm::vec2 mid(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
    float bestDistance = std::numeric_limits<float>::max();
    const FocusCandidate* nearest = nullptr;
    for (const FocusCandidate& c : candidates) {
        if (c.hidden) continue;
        const glm::vec2 d = c.centre - mid;
        if (const float distance = d.x * d.x + d.y * d.y; distance < bestDistance) {
            bestDistance = distance;
            nearest = &c;
        }
    }
    focused_ = nullptr;
    if (nearest) Focus(*nearest);
}

void PadFocus::Process(const UiTree& tree) {
    if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Cancel)) shown_ = false;
    const std::optional<PadButton> press = Input::padNavigation();
    if (!press) return;
    const std::vector<FocusCandidate> candidates = FocusCandidates(tree);
    const auto current = std::find_if(candidates.begin(), candidates.end(),
                                      [&](const FocusCandidate& c) { return c.button == focused_.get(); });
    const bool usable = current != candidates.end() && !current->hidden;
    const bool wasShown = shown_;
    if (IsDirection(*press)) {
        shown_ = true;
        // The first press after the focus was hidden shows it where it was, if usable.
        if (wasShown || !usable) Move(candidates, *press);
        return;
    }
    if (*press != PadButton::A) return;
    if (!wasShown) {
        TapAtCentre();
    } else if (usable) {
        current->button->Press();
    } else if (current != candidates.end()) {
        // Dragged out of its scroll view: it comes back into view before a press.
        Focus(*current);
    } else {
        // The focused button went away (its box closed): focus what is there now.
        Move(candidates, *press);
    }
}

Button* PadFocus::focused() const { return shown_ ? focused_.get() : nullptr; }

void PadFocus::Draw(const UiTree& tree, UiGeometry& scratch, UiDrawList& out) const {
    if (!Input::padNavigationOn()) return;
    const Button* button = focused();
    if (!button) return;
    const UiNode* node = NodeOf(tree, button->gameObject());
    if (!node || node->canvasScale <= 0.0f) return;
    const float w = kFrameWidth * static_cast<float>(Screen::width()) / 480.0f / node->canvasScale;
    const UiRect& r = node->rect;
    scratch.Clear();
    const glm::vec2 uv(0.0f);
    // Inside the button's rectangle, so that a full-screen one ("tap to play") shows it too.
    scratch.AddQuad({r.min.x, r.max.y - w}, r.max, uv, uv, kFrameColor);
    scratch.AddQuad(r.min, {r.max.x, r.min.y + w}, uv, uv, kFrameColor);
    scratch.AddQuad({r.min.x, r.min.y + w}, {r.min.x + w, r.max.y - w}, uv, uv, kFrameColor);
    scratch.AddQuad({r.max.x - w, r.min.y + w}, {r.max.x, r.max.y - w}, uv, uv, kFrameColor);
    AppendToDrawList(out, scratch, node->toScreen, glm::vec4(1.0f), nullptr,
                     node->clipped ? ClipToPixels(node->clip) : kNoClip);
}

}  // namespace rw
