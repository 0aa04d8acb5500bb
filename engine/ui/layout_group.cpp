/*
 * Stacks children along one axis by writing their anchors, pivot, size and position. Arrange
 * carries a running offset through them in child order, taking each length from ChildSize. These
 * values are rewritten on every pass, so changes made to them elsewhere do not last, apart from a
 * length ChildSize reads back from sizeDelta.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_fields.h"

namespace rw {

namespace {
// A child's size along `axis`: its layout element's, else its own.
float ChildSize(const GameObject& go, const RectTransform& rt, int axis) {
    // Zero counts as set, and the minimum wins over the preferred size: preferred 30 with minimum
    // 50 gives 50.
    float size = rt.sizeDelta[axis];
    if (const LayoutElement* e = go.GetComponent<LayoutElement>(); e && e->enabled()) {
        const float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        const float minimum = axis == 0 ? e->minWidth : e->minHeight;
        if (preferred >= 0) size = preferred;
        if (minimum >= 0) size = std::max(size, minimum);
    }
    return size;
}

bool Ignored(const GameObject& go) {
    const LayoutElement* e = go.GetComponent<LayoutElement>();
    return e && e->enabled() && e->ignoreLayout;
}
}  // namespace

// Vertical example: top and bottom padding 10, spacing 5, rows of 40 and 60. The rows land at −10
// and −55, along ends at 115, and the fitted height is 125.
void LayoutGroup::Arrange() {
    const bool vertical = direction == LayoutDirection::Vertical;
    const int axis = vertical ? 1 : 0;
    const float start = vertical ? padding.z : padding.x;
    float along = start;
    int placed = 0;
    for (Transform* t : transform()->children()) {
        GameObject& child = *t->gameObject();
        RectTransform* rt = child.GetComponent<RectTransform>();
        if (!child.activeSelf() || !rt || Ignored(child)) continue;
        // Counts placed children only, so a skipped one leaves no double gap.
        if (placed++ > 0) along += spacing;
        const float size = ChildSize(child, *rt, axis);
        if (vertical) {
            // Top-stretched row: full width inside the padding.
            rt->anchorMin = {0.0f, 1.0f};
            rt->anchorMax = {1.0f, 1.0f};
            rt->pivot = {0.5f, 1.0f};
            // On a stretched axis sizeDelta is relative to the parent, hence the negative sum.
            // Left 10 and right 30 make the row 40 narrower and shift its centre by −10.
            rt->sizeDelta = {-(padding.x + padding.y), size};
            rt->SetAnchoredPosition({(padding.x - padding.y) * 0.5f, -along});
        } else {
            rt->anchorMin = {0.0f, 0.0f};
            rt->anchorMax = {0.0f, 1.0f};
            rt->pivot = {0.0f, 0.5f};
            rt->sizeDelta = {size, -(padding.z + padding.w)};
            // y points up, so a larger top padding moves the child down.
            rt->SetAnchoredPosition({along, (padding.w - padding.z) * 0.5f});
        }
        along += size;
    }
    if (!fitContent) return;
    if (RectTransform* own = gameObject()->GetComponent<RectTransform>()) {
        const float total = along + (vertical ? padding.w : padding.y);
        // Sized along the axis regardless of anchors on that axis.
        own->anchorMax[axis] = own->anchorMin[axis];
        own->sizeDelta[axis] = total;
    }
}

void LayoutGroup::Reflect(Reflector& r) {
    RangeField(r, "direction", direction, 2);
    r.Field("spacing", spacing);
    r.Field("padding", padding);
    r.Field("fitContent", fitContent);
}

}  // namespace rw
