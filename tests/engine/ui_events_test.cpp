// Pointer routing: which object a press hits and what it calls.
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_area.h"
#include "ui_fixtures.h"

using rwtest::RectSpec;
using rwtest::Recorder;
using rwtest::UiFixture;

namespace {

// Notes the touch events it is sent.
class TouchLog final : public rw::Component {
    RW_COMPONENT(TouchLog)

public:
    // Kept in order of arrival, so tests can compare the whole sequence and not only counts.
    std::vector<std::string> events;
    void Down() { events.push_back("down"); }
    void Held() { events.push_back("held"); }
    void Up() { events.push_back("up"); }
    // TouchArea stores its methods as strings, so only the names registered here can be reached.
    // They must match the strings the tests assign.
    void Reflect(rw::Reflector& r) override {
        r.Method("Down", &TouchLog::Down);
        r.Method("Held", &TouchLog::Held);
        r.Method("Up", &TouchLog::Up);
    }
};

const RectSpec kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
const glm::vec2 kCentre{240, 400};
// Lies outside the centred rectangles of the tests but inside a full-canvas one, so a hit here
// tells the two apart.
const glm::vec2 kCorner{20, 20};

// Adds bound buttons to the canvas and recorder of the base fixture. The recorder's counter is the
// trace that a click leaves.
class UiEvents : public rwtest::UiCanvasFixture {
protected:
    // The image gives the button a graphic the pointer can hit. With the default argument `1` the
    // recorder's counter equals the number of clicks.
    rw::Button* MakeButton(rw::GameObject* parent, const std::string& name, const RectSpec& spec,
                           const std::string& argument = "1") {
        rw::Image* img = MakeImage(parent, name, spec);
        auto* b = img->gameObject()->AddComponent<rw::Button>();
        b->onClick.push_back({recorder->gameObject(), "Add", argument});
        return b;
    }
};

}  // namespace

TEST_F(UiEvents, TheTopmostRaycastTargetWins) {
    rw::Image* back = MakeImage(canvas, "Back", kFull);
    rw::Image* front = MakeImage(canvas, "Front", {.size = {100, 100}});
    rw::Image* child = MakeImage(back->gameObject(), "BackChild", {.size = {300, 300}});
    EXPECT_EQ(HitAt(kCentre), front->gameObject()) << "a later sibling is above an earlier one's child";
    // Front reaches only to y 450 and BackChild to y 550, so at 530 the choice is between the
    // child and its parent.
    EXPECT_EQ(HitAt({240, 530}), child->gameObject()) << "a child is above its parent";
    EXPECT_EQ(HitAt(kCorner), back->gameObject());

    front->raycastTarget = false;
    EXPECT_EQ(HitAt(kCentre), child->gameObject()) << "a non-target lets the hit through";
    // Two ways to take a graphic out: Front's whole object becomes inactive, while BackChild loses
    // only its image component.
    front->gameObject()->SetActive(false);
    child->SetEnabled(false);
    EXPECT_EQ(HitAt(kCentre), back->gameObject()) << "disabled graphics are not hit";

    // A canvas sorted higher is above, whatever the creation order.
    rw::GameObject* below = MakeCanvas("Below", -1);
    MakeImage(below, "Under", kFull);
    rw::GameObject* above = MakeCanvas("Above", 5);
    rw::Image* over = MakeImage(above, "Over", {.size = {50, 50}});
    EXPECT_EQ(HitAt(kCentre), over->gameObject());
    EXPECT_EQ(HitAt(kCorner), back->gameObject());
    // Now below even the canvas at -1. HitAt lays the interface out again before it looks, so the
    // new order counts without an engine frame.
    above->GetComponent<rw::Canvas>()->sortingOrder = -5;
    EXPECT_EQ(HitAt(kCentre), back->gameObject());
    EXPECT_EQ(HitAt({-5, 400}), nullptr) << "off the screen's canvases";
}

TEST_F(UiEvents, AClickCallsTheBoundMethodWithItsArgument) {
    rw::Button* button = MakeButton(canvas, "Button", {.size = {100, 60}}, "5");
    // A label on the button takes hits for it.
    auto* label = MakeRect(button->gameObject(), "Label", kFull)->AddComponent<rw::Text>();
    label->raycastTarget = true;

    Tap(kCentre);
    EXPECT_EQ(recorder->counter, 5);
    Tap(kCorner);
    EXPECT_EQ(recorder->counter, 5) << "a tap elsewhere";

    Down(kCentre);
    EXPECT_EQ(button->gameObject()->GetComponent<rw::Image>()->tint(), button->pressedColor);
    Move(kCorner);
    // Up carries no position of its own; the pointer is released where the last Down or Move left
    // it. Here that is the corner, so nothing is clicked.
    Up();
    EXPECT_EQ(recorder->counter, 5) << "released off the button";
    EXPECT_EQ(button->gameObject()->GetComponent<rw::Image>()->tint(), button->normalColor);

    Down(kCorner);
    // A click needs both the press and the release on the button, and here only the release is.
    Move(kCentre);
    Up();
    EXPECT_EQ(recorder->counter, 5) << "pressed elsewhere, released on it";

    // The scripted click of the app presses it by message.
    EXPECT_TRUE(button->gameObject()->SendMessage("OnPointerClick"));
    EXPECT_EQ(recorder->counter, 10);
}

TEST_F(UiEvents, ButtonsThatCannotBeUsedCallNothing) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas below cannot capture and get the button and its
        // panel passed in.
        void (*lock)(rw::Button&, rw::GameObject& panel);
    };
    const Case cases[] = {
        {"not interactable", [](rw::Button& b, rw::GameObject&) { b.interactable = false; }},
        {"disabled", [](rw::Button& b, rw::GameObject&) { b.SetEnabled(false); }},
        {"group not interactable",
         [](rw::Button&, rw::GameObject& p) { p.AddComponent<rw::CanvasGroup>()->interactable = false; }},
        {"inside a hidden panel", [](rw::Button&, rw::GameObject& p) { p.SetActive(false); }},
    };
    for (const Case& c : cases) {
        rw::GameObject* panel = MakeRect(canvas, "Panel", kFull);
        rw::Button* button = MakeButton(panel, "Button", {.size = {100, 60}});
        c.lock(*button, *panel);
        Frame();
        Tap(kCentre);
        // The message takes a different way in than the tap and does no hit test, so the button
        // itself has to refuse it.
        button->gameObject()->SendMessage("OnPointerClick");
        EXPECT_EQ(recorder->counter, 0) << c.what;
        // Removes the panel at once, so the next case's tap meets only its own button. The
        // recorder is shared and not reset, so a wrong click would also fail the cases after it.
        engine.DestroyImmediate(panel);
    }
}

TEST_F(UiEvents, ACanvasGroupThatBlocksNoRaycastsLetsThemThrough) {
    auto* touch = MakeRect(canvas, "Touch", kFull)->AddComponent<rw::TouchArea>();
    auto* log = touch->gameObject()->AddComponent<TouchLog>();
    // No target is set, so the method is looked up on the touch area's own object, where the log
    // sits.
    touch->downMethod = "Down";
    rw::GameObject* box = MakeRect(canvas, "Box", kFull);
    MakeButton(box, "Button", {.size = {100, 60}});
    Tap(kCentre);
    EXPECT_EQ(recorder->counter, 1);
    EXPECT_TRUE(log->events.empty());

    box->AddComponent<rw::CanvasGroup>()->blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_EQ(recorder->counter, 1);
    // Only one entry although the tap also releases, because `upMethod` was left unset.
    EXPECT_EQ(log->events, std::vector<std::string>{"down"});
}

TEST_F(UiEvents, MaskedOutPartsOfAScrollViewAreNotHit) {
    rw::Image* back = MakeImage(canvas, "Back", kFull);
    rw::Image* view = MakeImage(canvas, "View", {.size = {200, 200}});
    view->gameObject()->AddComponent<rw::RectMask>();
    // The row spans x 40 to 440, while the view shows only 140 to 340. At x 100 the pointer is on
    // the row but outside the mask.
    rw::Image* row = MakeImage(view->gameObject(), "Row", {.size = {400, 40}});
    EXPECT_EQ(HitAt(kCentre), row->gameObject());
    EXPECT_EQ(HitAt({100, 400}), back->gameObject()) << "the row's part outside the view";
    EXPECT_EQ(HitAt({240, 480}), view->gameObject()) << "the view itself above the row";

    // Nested masks intersect.
    rw::Image* inner = MakeImage(row->gameObject(), "Inner", {.size = {400, 40}});
    inner->gameObject()->AddComponent<rw::RectMask>();
    rw::Image* deep = MakeImage(inner->gameObject(), "Deep", {.size = {400, 400}});
    // Deep is 400 high, but Inner cuts it to y 380 to 420 and the view cuts it to x 140 to 340.
    // The next two points each leave one of these ranges.
    EXPECT_EQ(HitAt({240, 410}), deep->gameObject());
    EXPECT_EQ(HitAt({240, 450}), view->gameObject());
    EXPECT_EQ(HitAt({100, 410}), back->gameObject());
}

TEST_F(UiEvents, TouchAreaSendsDownHeldEveryFrameAndUp) {
    auto* touch = MakeRect(canvas, "Touch", kFull)->AddComponent<rw::TouchArea>();
    rw::GameObject* listener = engine.CreateObject("Touches");
    auto* log = listener->AddComponent<TouchLog>();
    touch->target = listener;
    touch->downMethod = "Down";
    touch->heldMethod = "Held";
    touch->upMethod = "Up";

    Down(kCentre);
    EXPECT_EQ(log->events, std::vector<std::string>{"down"});
    Frame();
    Move({300, 400});
    Frame();
    Up();
    Frame();
    // The frame of the press sends only `down`. The two plain frames and the one inside Move send
    // `held`, the release frame sends only `up`, and the frame after it sends nothing.
    EXPECT_EQ(log->events, (std::vector<std::string>{"down", "held", "held", "held", "up"}));
    // Still true after the release, since the pointer stays at its last place over the full-canvas
    // area.
    EXPECT_TRUE(rw::IsPointerOverUiObject());
}

TEST_F(UiEvents, ADragGoesToTheScrollViewAndCancelsTheClick) {
    rw::Image* view = MakeImage(canvas, "View", {.size = {200, 200}});
    auto* scroll = view->gameObject()->AddComponent<rw::ScrollRect>();
    rw::GameObject* content = MakeRect(view->gameObject(), "Content", {.size = {200, 600}});
    scroll->content = content->GetComponent<rw::RectTransform>();
    scroll->horizontal = false;
    // Without inertia the content stops with the pointer, so its final position can be checked
    // exactly.
    scroll->inertia = false;
    MakeButton(content, "Row", {.size = {200, 60}});

    Down(kCentre);
    Move(kCentre + glm::vec2(0, 4));  // under the threshold: still a click
    Up();
    EXPECT_EQ(recorder->counter, 1);

    // Read after the first click, so only the coming drag counts.
    const float before = content->GetComponent<rw::RectTransform>()->anchoredPosition().y;
    Down(kCentre);
    // Passes the threshold and starts the drag. These 20 pixels are not scrolled; the next move,
    // from 20 to 50, gives the 30 expected below.
    Move(kCentre + glm::vec2(0, 20));
    Move(kCentre + glm::vec2(0, 50));
    // Has to be checked before Up, while the pointer is still held.
    EXPECT_TRUE(rw::UiSystem::Get().events().dragging());
    Up();
    EXPECT_EQ(recorder->counter, 1) << "a drag is not a click";
    // Dragging starts at the threshold, so the content follows from there.
    EXPECT_NEAR(content->GetComponent<rw::RectTransform>()->anchoredPosition().y - before, 30, 1e-3);
}
