/*
 * Moves a content rectangle behind a view, by dragging and by the motion that follows a release.
 * Both paths measure view and content with ViewAndContent, ask Offset how far the content has left
 * its limits, and write the result through SetContentPosition. OnDrag places the content while the
 * pointer is down; Step, run once per LateUpdate, tracks the drag's speed and, after the release,
 * springs, glides or stops. The normalised position is derived from the same bounds and is not
 * stored.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/ui_tree.h"
#include "engine/ui/ui_fields.h"

namespace rw {

namespace {

// How far content pulled `overStretch` past an edge is drawn: the further
// it is pulled, the less it follows.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return overStretch;
    // The result grows towards viewSize but never reaches it: in a 100-unit view a pull of 100 is
    // drawn as 1 - 1/1.55, about 35.5 units, with the sign of the pull.
    return (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `target` in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target)) {  // no overshoot
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace

// Brings the content's corners to screen space and back into the view's local space, so both boxes
// share one coordinate system. The box around all four corners also covers content that is rotated
// or scaled. Returns false when there is no content or either object can't be placed, and callers
// then leave everything as it is.
bool ScrollRect::ViewAndContent(Bounds& view, Bounds& cb) const {
    const RectTransform* c = content.get();
    const GameObject* viewObject = viewport ? viewport->gameObject() : gameObject();
    glm::mat4 vm, cm;
    UiRect vr, cr;
    if (!c || !ComputeUiPlacement(*viewObject, vm, vr) || !ComputeUiPlacement(*c->gameObject(), cm, cr))
        return false;
    view = {vr.min, vr.max};
    cb = {glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    const glm::vec2 corners[4] = {cr.min, {cr.min.x, cr.max.y}, cr.max, {cr.max.x, cr.min.y}};
    for (const glm::vec2& corner : corners) {
        const glm::vec4 s = cm * glm::vec4(corner, 0.0f, 1.0f);
        glm::vec2 local;
        if (!ScreenToLocal(vm, glm::vec2(s), local)) return false;
        cb.min = glm::min(cb.min, local);
        cb.max = glm::max(cb.max, local);
    }
    // Content smaller than the view counts as view-sized, around its pivot.
    const glm::vec2 excess = (view.max - view.min) - (cb.max - cb.min);
    // A view 100 wide with content 60 wide has an excess of 40. Pivot 0 puts it all on the high
    // side and pivot 1 on the low side, so small content comes to rest against the edge its pivot
    // names.
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            cb.min[a] -= excess[a] * c->pivot[a];
            cb.max[a] += excess[a] * (1.0f - c->pivot[a]);
        }
    return true;
}

// With a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap at the low edge and
// gives -20; a delta of -250 puts the high edge at 50 and gives 50. Axes that are switched off
// give 0.
glm::vec2 ScrollRect::Offset(const Bounds& view, const Bounds& cb, glm::vec2 delta) const {
    glm::vec2 off(0.0f);
    if (movementType == MovementType::Unrestricted) return off;
    const bool enabled[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!enabled[a]) continue;
        const float lo = cb.min[a] + delta[a], hi = cb.max[a] + delta[a];
        if (lo > view.min[a]) off[a] = view.min[a] - lo;
        else if (hi < view.max[a]) off[a] = view.max[a] - hi;
    }
    return off;
}

bool ScrollRect::PointerInView(glm::vec2 screen, glm::vec2& local) const {
    const GameObject* viewObject = viewport ? viewport->gameObject() : gameObject();
    glm::mat4 vm;
    UiRect vr;
    return ComputeUiPlacement(*viewObject, vm, vr) && ScreenToLocal(vm, screen, local);
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* c = content.get();
    const glm::vec2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content || !PointerInView(e.position, pointerStart_)) return;
    velocity_ = glm::vec2(0.0f);
    dragging_ = true;
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    glm::vec2 local;
    Bounds view, cb;
    if (!dragging_ || !content || !PointerInView(e.position, local) || !ViewAndContent(view, cb)) return;
    // Measured from the start of the drag instead of adding up deltas, so the content finds its
    // place under the pointer again after being held at an edge.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it is now, so Offset needs the change from the current
    // position and not from the drag's start.
    const glm::vec2 offset = Offset(view, cb, position - content->anchoredPosition());
    // Puts the content exactly at the edge; Elastic then lets part of the pull out again. The
    // offset points against the pull, hence the subtraction below: an offset of -100 in a 100-unit
    // view ends about 35.5 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = view.max - view.min;
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewSize[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::Step(float dt) {
    Bounds view, cb;
    if (dt <= 0 || !ViewAndContent(view, cb)) return;
    RectTransform* c = content.get();
    const glm::vec2 offset = Offset(view, cb, glm::vec2(0.0f));
    // At rest inside the limits nothing is written, so the content can also be moved by other
    // code.
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        const bool enabled[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            float& v = velocity_[a];
            if (!enabled[a]) {
                v = 0;
            } else if (movementType == MovementType::Elastic && offset[a] != 0) {
                position[a] = SmoothDamp(position[a], position[a] + offset[a], v, elasticity, dt);
                if (std::fabs(v) < 1.0f) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowing independent of the frame rate: at
                // 0.135, two steps of half a second each keep about 0.367 of the speed, together
                // 0.135.
                v *= std::pow(decelerationRate, dt);
                // Ends the glide, since the decay alone would only creep towards zero.
                if (std::fabs(v) < 1.0f) v = 0;
                position[a] += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the moved position, not the one the step began with, so a fast glide ends at
            // the edge in the same step. Speed is dropped only on the axis that hit.
            const glm::vec2 back = Offset(view, cb, position - c->anchoredPosition());
            position += back;
            for (int a = 0; a < 2; ++a)
                if (back[a] != 0) velocity_[a] = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const glm::vec2 dragVelocity = (c->anchoredPosition() - previousPosition_) / dt;
        // Blends the drag speed over several frames so that one jerky frame doesn't decide the
        // throw. At 1/60 s the new sample weighs about 0.17; from 0.1 s upwards it replaces the
        // old speed.
        velocity_ = glm::mix(velocity_, dragVelocity, std::min(dt * 10.0f, 1.0f));
    }
    // Recorded on steps without a drag too, so the first drag step compares with the latest place
    // and not a stale one.
    previousPosition_ = c->anchoredPosition();
}

void ScrollRect::LateUpdate() { Step(Time::unscaledDeltaTime()); }

void ScrollRect::OnDisable() {
    // Drag events are ignored from here until another OnBeginDrag.
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Bounds view, cb;
    glm::vec2 n(0.0f);
    if (!ViewAndContent(view, cb)) return n;
    for (int a = 0; a < 2; ++a) {
        const float hidden = (cb.max[a] - cb.min[a]) - (view.max[a] - view.min[a]);
        // With nothing hidden there is no range to divide by, so the answer is one end or the
        // other. Otherwise a view of 0 to 100 over content of -50 to 250 hides 200 and gives 50 /
        // 200 = 0.25.
        if (hidden <= 1e-4f) n[a] = view.min[a] > cb.min[a] + 1e-3f ? 1.0f : 0.0f;
        else n[a] = (view.min[a] - cb.min[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalized(int a, float value) {
    Bounds view, cb;
    if (!ViewAndContent(view, cb)) return;
    const float hidden = (cb.max[a] - cb.min[a]) - (view.max[a] - view.min[a]);
    // The inverse of normalizedPosition: the low edge must lie value * hidden below the view's.
    // The result is written directly, so an axis closed to dragging can still be set by code.
    const float delta = (view.min[a] - value * hidden) - cb.min[a];
    glm::vec2 p = content->anchoredPosition();
    p[a] += delta;
    content->SetAnchoredPosition(p);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }

void ScrollRect::Reflect(Reflector& r) {
    r.Field("content", content);
    r.Field("viewport", viewport);
    r.Field("horizontal", horizontal);
    r.Field("vertical", vertical);
    RangeField(r, "movementType", movementType, 3);
    r.Field("elasticity", elasticity);
    r.Field("inertia", inertia);
    r.Field("decelerationRate", decelerationRate);
}

}  // namespace rw
