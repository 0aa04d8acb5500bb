/*
 * Keeps two views of an interface object's place in step: the anchored position and the
 * Transform's local x and y. synced_ holds the local x and y already accounted for, so a later
 * difference from it counts as a move made directly on the Transform. Place folds such a move in
 * before it writes the pivot's new place, while rect and the corners are computed afresh through
 * ComputeUiPlacement.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_tree.h"

namespace rw {

glm::vec2 RectTransform::anchoredPosition() const {
    if (!gameObject()) return anchoredPosition_;
    const glm::vec3& local = transform()->localPosition();
    return anchoredPosition_ + (glm::vec2(local) - synced_);
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    if (gameObject()) {
        // Move the Transform at once so both views agree before the next layout.
        const glm::vec2 delta = p - anchoredPosition();
        glm::vec3 local = transform()->localPosition();
        local.x += delta.x;
        local.y += delta.y;
        transform()->SetLocalPosition(local);
        // Marks the move as accounted for; otherwise anchoredPosition() would add delta again on
        // top of p.
        synced_ = glm::vec2(local);
    }
    anchoredPosition_ = p;
}

void RectTransform::Fold() {
    if (!gameObject()) return;
    anchoredPosition_ = anchoredPosition();
    synced_ = glm::vec2(transform()->localPosition());
}

UiRect RectTransform::Place(const UiRect& parentRect) {
    Fold();
    const glm::vec2 parentSize = parentRect.size();
    const glm::vec2 aMin = parentRect.min + parentSize * anchorMin;
    const glm::vec2 aMax = parentRect.min + parentSize * anchorMax;
    const glm::vec2 size = (aMax - aMin) + sizeDelta;
    // With a parent spanning x -200 to 200, anchors 0 and 1, pivot 0.5, sizeDelta -20 and anchored
    // position 0, the size is 380, the pivot lands at 0 and the returned rectangle runs from -190
    // to 190.
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition_;
    glm::vec3 local = transform()->localPosition();
    if (local.x != pivotAt.x || local.y != pivotAt.y) {
        local.x = pivotAt.x;
        local.y = pivotAt.y;
        transform()->SetLocalPosition(local);
    }
    synced_ = pivotAt;
    return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

UiRect RectTransform::rect() const {
    glm::mat4 m;
    UiRect r;
    if (gameObject() && ComputeUiPlacement(*gameObject(), m, r)) return r;
    return {-pivot * sizeDelta, (glm::vec2(1.0f) - pivot) * sizeDelta};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    glm::mat4 m(1.0f);
    UiRect r;
    if (!gameObject() || !ComputeUiPlacement(*gameObject(), m, r)) r = rect();
    const glm::vec2 corners[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(corners[i], 0.0f, 1.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    glm::vec2 parentSize(0.0f);
    glm::mat4 m;
    UiRect parentRect;
    if (gameObject() && transform()->parent() &&
        ComputeUiPlacement(*transform()->parent()->gameObject(), m, parentRect))
        parentSize = parentRect.size();
    // In a 400-wide parent with anchors 0 and 1, asking for 380 stores -20. Without a parent that
    // can be placed, sizeDelta becomes the size itself.
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize[axis];
}

void RectTransform::Reflect(Reflector& r) {
    Fold();
    r.Field("anchorMin", anchorMin);
    r.Field("anchorMax", anchorMax);
    r.Field("pivot", pivot);
    r.Field("sizeDelta", sizeDelta);
    r.Field("anchoredPosition", anchoredPosition_);
}

}  // namespace rw
