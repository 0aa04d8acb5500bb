#pragma once
// The expand button of a list row: pressing it grows the row from
// minHeightItem to maxHeightItem over timeRun physics steps (and closes any
// other open row of the list), pressing again shrinks it back. While a row
// grows the scroll view neither bounces nor glides; the row's model (a
// RotateZModels below the row) turns while the row opens and stays open. The
// row is the object two levels above the button, laid out by its LayoutElement.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace rw {

class ButtonDownItem final : public Component {
    RW_COMPONENT(ButtonDownItem)

public:
    Handle<GameObject> listItems;  // its children are the rows
    float minHeightItem = 80;
    float maxHeightItem = 160;
    int timeRun = 10;  // physics steps of one opening or closing
    bool statusOpen = false;
    Handle<RectTransform> objParent;   // the scrolled content, optional
    Handle<ScrollRect> myScrollrect;  // optional
    float pointWorld = -1;
    float originElas = 0, originDeceler = 0;
    Handle<LayoutElement> layoutEdit;
    float stepRun = 0;
    bool mesRun = false;
    int runTime = 0;
    int typeRun = 1;  // 1 opening, -1 closing
    bool pullUp = false;

    void ButtonClick();
    void ButtonDown();
    void ButtonUp();
    // Starts closing every other open, resting row of the list.
    void CloseItemOther();
    void TurnOffEffectScroll();
    void TurnOnEffectScroll();

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void Open();
    void Close();
    void SpinRowModel(bool on) const;
    bool closedAtStart_ = false;
};

}  // namespace rw
