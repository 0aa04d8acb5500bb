/*
 * Flattens canvases into a node list by a depth-first walk. A child starts from a copy of its
 * parent's node, so clip, alpha and group flags pass down without siblings affecting one another.
 * List position is drawing order, which Raycast reads from the end. ComputeUiPlacement finds one
 * object's place without the list, by recursing up to the root canvas; it does not run layout
 * groups itself, so it builds on whatever they last arranged.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/core/matrix_math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_roles.h"

namespace rw {

namespace {

// The interface parts of one object, found in one walk over its components.
struct Parts {
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    // A flag is enough, because the clip is taken from the object's rectangle and not from the
    // mask component.
    bool mask = false;
};

Parts Gather(const GameObject& go) {
    Parts p;
    for (const auto& c : go.components()) {
        const uint8_t roles = UiRoles(*c);
        if (!roles) continue;
        if ((roles & kRoleRect) && !p.rect) p.rect = static_cast<RectTransform*>(c.get());
        // The rectangle is taken above this test, so a disabled RectTransform still places its
        // object, while a disabled group, layout or mask has no effect. The first of each kind
        // wins.
        if (!c->enabled()) continue;
        if ((roles & kRoleGroup) && !p.group) p.group = static_cast<CanvasGroup*>(c.get());
        if ((roles & kRoleLayout) && !p.layout) p.layout = static_cast<LayoutGroup*>(c.get());
        if (roles & kRoleMask) p.mask = true;
    }
    return p;
}

// Places one object inside its parent's local rectangle.
void PlaceObject(const GameObject& go, RectTransform* rt, const glm::mat4& parentToScreen,
                 const UiRect& parentRect, glm::mat4& toScreen, UiRect& rect) {
    rect = rt ? rt->Place(parentRect) : parentRect;  // a plain object shares its parent's rectangle
    toScreen = MulMat4(parentToScreen, go.transform()->localMatrix());
}

// Under rotation the extremes can fall on any corner, so all four are measured. The box is then
// larger than the shape: a 10 by 10 square turned 45 degrees gets one about 14.1 wide.
glm::vec4 ScreenBounds(const glm::mat4& m, const UiRect& r) {
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    glm::vec4 b(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (const glm::vec2& c : corners) {
        const glm::vec4 p = m * glm::vec4(c, 0.0f, 1.0f);
        b.x = std::min(b.x, p.x);
        b.y = std::min(b.y, p.y);
        b.z = std::max(b.z, p.x);
        b.w = std::max(b.w, p.y);
    }
    return b;
}

bool HasRaycastTarget(const GameObject& go) {
    for (const auto& c : go.components())
        if ((UiRoles(*c) & kRoleGraphic) && static_cast<Graphic*>(c.get())->raycastTarget &&
            c->isActiveAndEnabled())
            return true;
    return false;
}

}  // namespace

void UiTree::AddCanvas(Canvas& canvas) {
    GameObject& go = *canvas.gameObject();
    if (!go.activeInHierarchy()) return;
    const float scale = canvas.scaleFactor();
    const UiRect rect = canvas.CanvasRect();
    canvas.PlaceOnScreen();
    if (RectTransform* rt = go.GetComponent<RectTransform>()) {
        // The canvas decides its own size, so values set on a root's RectTransform are overwritten
        // on every pass.
        rt->sizeDelta = rect.size();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
    }
    UiNode node;
    node.object = &go;
    node.toScreen = canvas.ToScreen();
    node.rect = rect;
    node.canvasScale = scale;
    if (CanvasGroup* g = Gather(go).group) {
        node.alpha = g->alpha;
        node.interactable = g->interactable;
        node.blocksRaycasts = g->blocksRaycasts;
    }
    nodes_.push_back(node);
    for (Transform* child : go.transform()->children()) Visit(*child->gameObject(), node.toScreen, rect, node);
}

void UiTree::Visit(GameObject& go, const glm::mat4& parentToScreen, const UiRect& parentRect,
                   const UiNode& inherited) {
    if (!go.activeInHierarchy()) return;
    UiNode node = inherited;
    node.object = &go;
    const Parts parts = Gather(go);
    // Runs before the object is placed and its children are visited, so what it changes counts in
    // this same pass.
    if (parts.layout) parts.layout->Arrange();
    PlaceObject(go, parts.rect, parentToScreen, parentRect, node.toScreen, node.rect);
    if (CanvasGroup* g = parts.group) {
        // Nested groups multiply, 0.5 inside 0.5 giving 0.25, while the two flags can be turned
        // off on the way down but not on again.
        node.alpha *= g->alpha;
        node.interactable = node.interactable && g->interactable;
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
    // Stored before the mask is applied, so a mask clips the object's descendants and not its own
    // graphics.
    nodes_.push_back(node);
    if (parts.mask) {
        const glm::vec4 b = ScreenBounds(node.toScreen, node.rect);
        if (node.clipped) {
            // Nested masks intersect: (0, 0, 100, 100) with (50, 20, 200, 80) leaves (50, 20, 100,
            // 80). Masks that do not overlap leave a minimum beyond the maximum, which
            // ClipToPixels turns into size 0 and Raycast rejects for every point.
            node.clip = {std::max(node.clip.x, b.x), std::max(node.clip.y, b.y),
                         std::min(node.clip.z, b.z), std::min(node.clip.w, b.w)};
        } else {
            node.clip = b;
            node.clipped = true;
        }
    }
    for (Transform* child : go.transform()->children())
        Visit(*child->gameObject(), node.toScreen, node.rect, node);
}

GameObject* UiTree::Raycast(glm::vec2 p) const {
    // The test comes before the decrement, so the unsigned index visits the last node first, ends
    // after 0 and skips an empty list.
    for (size_t i = nodes_.size(); i-- > 0;) {
        const UiNode& n = nodes_[i];
        if (!n.blocksRaycasts) continue;
        GameObject* go = n.object.get();
        // The list dates from the latest layout, and the object may have been destroyed or
        // switched off since.
        if (!go || !go->activeInHierarchy()) continue;
        if (n.clipped && (p.x < n.clip.x || p.x > n.clip.z || p.y < n.clip.y || p.y > n.clip.w))
            continue;
        if (!HasRaycastTarget(*go)) continue;
        glm::vec2 local;
        // Tested in local coordinates, so a rotated object is hit by its own shape and not by its
        // screen bounds.
        if (ScreenToLocal(n.toScreen, p, local) && n.rect.Contains(local)) return go;
    }
    return nullptr;
}

bool ComputeUiPlacement(const GameObject& go, glm::mat4& toScreen, UiRect& rect) {
    // Only a root canvas ends the recursion; a nested one is placed like any other object.
    if (Canvas* c = go.GetComponent<Canvas>(); c && c->isRootCanvas()) {
        c->PlaceOnScreen();
        toScreen = c->ToScreen();
        rect = c->CanvasRect();
        return true;
    }
    Transform* parent = go.transform()->parent();
    // On failure neither output has been written.
    if (!parent) return false;
    glm::mat4 parentToScreen;
    UiRect parentRect;
    if (!ComputeUiPlacement(*parent->gameObject(), parentToScreen, parentRect)) return false;
    PlaceObject(go, Gather(go).rect, parentToScreen, parentRect, toScreen, rect);
    return true;
}

bool ScreenToLocal(const glm::mat4& m, glm::vec2 s, glm::vec2& local) {
    // Interface objects lie in their local z = 0 plane: solve the 2 × 2 system.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // An object scaled to zero on an axis has no single local point for a screen point; `local` is
    // then left as it was.
    if (std::fabs(det) < 1e-12f) return false;
    const float x = s.x - m[3][0], y = s.y - m[3][1];
    // With scale 2 and origin (100, 50), screen point (110, 70) gives x 10, y 20 and det 4, hence
    // local (5, 10).
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

bool UiInteractionAllowed(const GameObject& go) {
    // Reads the live hierarchy and not the node list, so it needs no layout and sees a group's
    // current state. It starts at the object itself and goes on past the canvas to the topmost
    // parent.
    for (const Transform* t = go.transform(); t; t = t->parent())
        if (CanvasGroup* g = Gather(*t->gameObject()).group; g && !g->interactable) return false;
    return true;
}

}  // namespace rw
