/*
 * Unfolds and folds one row of a list over a fixed number of physics steps. Open and Close only
 * record the direction and start the run; FixedUpdate then changes the row's height step by step
 * and sets statusOpen at the end. While mesRun is true further requests are ignored, so a run
 * always finishes. Opening also folds the other open rows, spins the row's model and holds the
 * list's scroll effects still until the row is fully open.
 */
#include "game/shop/button_down_item.h"

#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "game/shop/rotate_z_models.h"
#include "game/state/modules.h"

namespace rw {

void ButtonDownItem::Awake() {
    // The scroll view's own values are noted here, before Open sets them to 0, so that
    // TurnOnEffectScroll can put them back.
    if (const ScrollRect* view = myScrollrect.get()) {
        originElas = view->elasticity;
        originDeceler = view->decelerationRate;
    }
    // From 100 to 300 in 20 steps gives 10 per step. With timeRun at 0 there is no division, and
    // the first FixedUpdate goes straight to the final height.
    stepRun = timeRun > 0 ? (maxHeightItem - minHeightItem) / static_cast<float>(timeRun) : 0.0f;
    // The button sits two levels below its row, the same nesting CloseItemOther follows downwards
    // through "AllElements" and "ButDown".
    const Transform* parent = transform()->parent();
    const Transform* row = parent ? parent->parent() : nullptr;
    if (row) layoutEdit = row->gameObject()->GetComponent<LayoutElement>();
}

void ButtonDownItem::ButtonClick() {
    if (statusOpen) Close();
    else Open();
}

void ButtonDownItem::ButtonDown() { Open(); }

void ButtonDownItem::ButtonUp() { Close(); }

void ButtonDownItem::Open() {
    if (mesRun) return;
    // Notes whether the row was really closed: ButtonDown can call this on an open row, and the
    // list content must not be moved then.
    closedAtStart_ = !statusOpen;
    typeRun = 1;
    mesRun = true;
    runTime = 0;
    TurnOffEffectScroll();
    const int height = Screen::height();
    // Turns the pointer's height from screen pixels into units of KTCScenes.y before comparing: y
    // = 540 on a screen 1080 high is half of KTCScenes.y. Below pointWorld, the content will move
    // up with the growing row to keep it in view.
    pullUp = height > 0 && Input::mousePosition().y * Modules::KTCScenes.y / static_cast<float>(height) < pointWorld;
    CloseItemOther();
    SpinRowModel(true);
}

void ButtonDownItem::Close() {
    if (mesRun) return;
    closedAtStart_ = !statusOpen;
    typeRun = -1;
    mesRun = true;
    runTime = 0;
    SpinRowModel(false);
}

void ButtonDownItem::SpinRowModel(bool on) const {
    const LayoutElement* row = layoutEdit.get();
    auto* model = row ? row->gameObject()->GetComponentInChildren<RotateZModels>(true) : nullptr;
    if (!model) return;
    if (on) model->StartRotate();
    else model->StopRotate();
}

// Children without the expected parts are passed over, and so are rows already moving, since Close
// would ignore them.
void ButtonDownItem::CloseItemOther() {
    const GameObject* list = listItems.get();
    if (!list) return;
    for (const Transform* child : list->transform()->children()) {
        GameObject* elements = Modules::GetChildGameObject(child->gameObject(), "AllElements");
        GameObject* button = elements ? Modules::GetChildGameObject(elements, "ButDown") : nullptr;
        auto* other = button ? button->GetComponent<ButtonDownItem>() : nullptr;
        if (other && other != this && other->statusOpen && !other->mesRun) other->Close();
    }
}

void ButtonDownItem::TurnOffEffectScroll() {
    if (ScrollRect* view = myScrollrect.get()) {
        view->elasticity = 0;
        view->decelerationRate = 0;
    }
}

void ButtonDownItem::TurnOnEffectScroll() {
    if (ScrollRect* view = myScrollrect.get()) {
        view->elasticity = originElas;
        view->decelerationRate = originDeceler;
    }
}

void ButtonDownItem::FixedUpdate() {
    if (!mesRun) return;
    LayoutElement* row = layoutEdit.get();
    if (runTime < timeRun) {
        runTime += 1;
        const float step = static_cast<float>(typeRun) * stepRun;
        if (row) row->preferredHeight += step;
        // The content moves by the same step as the height grows, so the two stay together during
        // the run.
        if (RectTransform* content = objParent.get(); content && closedAtStart_ && pullUp)
            content->SetAnchoredPosition({0.0f, content->anchoredPosition().y + step});
        return;
    }
    const bool opening = typeRun > 0;
    // One call after the last step sets the exact height, which removes any rounding error the
    // added steps have built up.
    if (row) row->preferredHeight = opening ? maxHeightItem : minHeightItem;
    statusOpen = opening;
    // Only Open switches the scroll effects off, so only the end of an opening restores them.
    if (opening) TurnOnEffectScroll();
    mesRun = false;
    pullUp = false;
}

void ButtonDownItem::Reflect(Reflector& r) {
    r.Field("listItems", listItems);
    r.Field("minHeightItem", minHeightItem);
    r.Field("maxHeightItem", maxHeightItem);
    r.Field("timeRun", timeRun);
    r.Field("statusOpen", statusOpen);
    r.Field("objParent", objParent);
    r.Field("myScrollrect", myScrollrect);
    r.Field("pointWorld", pointWorld);
    r.Field("originElas", originElas);
    r.Field("originDeceler", originDeceler);
    r.Field("layoutEdit", layoutEdit);
    r.Field("stepRun", stepRun);
    r.Field("mesRun", mesRun);
    r.Field("runTime", runTime);
    r.Field("typeRun", typeRun);
    r.Field("pullUp", pullUp);
    r.Method("ButtonClick", &ButtonDownItem::ButtonClick);
    r.Method("ButtonDown", &ButtonDownItem::ButtonDown);
    r.Method("ButtonUp", &ButtonDownItem::ButtonUp);
    r.Method("CloseItemOther", &ButtonDownItem::CloseItemOther);
    r.Method("TurnOffEffectScroll", &ButtonDownItem::TurnOffEffectScroll);
    r.Method("TurnOnEffectScroll", &ButtonDownItem::TurnOnEffectScroll);
}

}  // namespace rw
