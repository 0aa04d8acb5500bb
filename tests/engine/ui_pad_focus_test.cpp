// A game controller moving through the interface: which button takes the focus,
// what A presses, what the frame looks like, and when the controller plays instead.
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixtures.h"


namespace {

// Sends controller presses to a scene built in code and checks which button holds the focus, what
// A sets off and how much is drawn. Each press is queued and its frame run at once, so the focus
// can be read straight afterwards. Buttons add their own number to one shared counter, so the
// total tells which were pressed. The scrolling tests put a clipped list on the same helpers and
// also read how far its content has moved. Tests that expect focus switch navigation on first;
// with it off, presses become pointer gestures.
class PadFocusTest : public rwtest::UiCanvasFixture {
protected:
    // A 100 x 60 button at `pos` from the screen's centre whose click adds `value`.
    rw::Button* MakeButton(rw::GameObject* parent, const std::string& name, glm::vec2 pos, int value) {
        // Anchors and pivot keep their centred defaults, so `pos` counts from the middle of the
        // 480 x 800 screen: {100, 200} puts the button's centre at (340, 600).
        rw::Image* img = MakeImage(parent, name, {.size = {100, 60}, .position = pos});
        auto* b = img->gameObject()->AddComponent<rw::Button>();
        b->onClick.push_back({recorder->gameObject(), "Add", std::to_string(value)});
        return b;
    }
    // The event is stamped now + kDt, and Frame() advances `now` to that same value before
    // BeginFrame(), so the press is due in the frame run here. With a later stamp the checks after
    // Pad() would still see the old focus.
    void Pad(rw::PadButton button) {
        rw::InputEvent e;
        e.time = now + kDt;
        e.kind = rw::InputEventKind::Pad;
        e.pad = button;
        rw::Input::Push(e);
        Frame();
    }
    rw::Button* Focused() { return rw::UiSystem::Get().padFocus().focused(); }
    // Builds a new list without ticking the engine, so a mode change made since the last frame
    // already shows in the count.
    size_t DrawnVertices() {
        rw::UiDrawList list;
        rw::BuildUiDrawList(list);
        return list.vertices.size();
    }
};

using rw::PadButton;

TEST_F(PadFocusTest, DirectionsMoveToTheNearestButtonThatWayAndAPressesIt) {
    rw::Input::SetPadNavigation(true);
    // A 3 x 2 grid: columns at x -150, 0, 150 and rows at y 100 (top) and -100.
    rw::Button* grid[2][3];
    // Each value is a separate bit, from 1 for grid[0][0] to 32 for grid[1][2], so no two sets of
    // single presses give the same counter.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            grid[row][col] = MakeButton(canvas, "B" + std::to_string(row) + std::to_string(col),
                                        {150.0f * (col - 1), row == 0 ? 100.0f : -100.0f}, 1 << (row * 3 + col));
    Frame();
    EXPECT_EQ(Focused(), nullptr) << "no focus before the controller is used";

    struct Step {
        PadButton press;
        rw::Button* expected;
    };
    // The order matters: each step starts from the button the previous one left focused, and the
    // last leaves grid[0][2] for the A press below.
    const Step steps[] = {
        {PadButton::Up, grid[0][1]},     // the first press focuses the button nearest the centre
        {PadButton::Up, grid[0][1]},     // nothing above: the focus stays
        {PadButton::Left, grid[0][0]},
        {PadButton::Left, grid[0][0]},   // at the edge
        {PadButton::Down, grid[1][0]},
        {PadButton::Right, grid[1][1]},
        {PadButton::Right, grid[1][2]},
        {PadButton::Up, grid[0][2]},
    };
    for (const Step& s : steps) {
        Pad(s.press);
        EXPECT_EQ(Focused(), s.expected) << "after pressing " << static_cast<int>(s.press);
    }
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 1 << 2) << "A pressed the focused button only";
}

TEST_F(PadFocusTest, OnlyWhatIsOnTopTakesTheFocus) {
    rw::Input::SetPadNavigation(true);
    rw::Button* page = MakeButton(canvas, "PageButton", {0, 0}, 1);
    // A box over the page: a full-screen backdrop and two buttons of its own.
    rw::GameObject* box = MakeImage(canvas, "Box", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                    glm::vec4(0, 0, 0, 0.5f))->gameObject();
    // Yes and No are equally far from the centre, about 215 units, so the first press may choose
    // either. Locked is nearer at 200 and the page's button is right at the centre, so distance
    // alone would choose wrongly.
    rw::Button* yes = MakeButton(box, "Yes", {-80, -200}, 10);
    rw::Button* no = MakeButton(box, "No", {80, -200}, 100);
    rw::Button* locked = MakeButton(box, "Locked", {0, 200}, 1000);
    locked->interactable = false;
    Frame();
    Pad(PadButton::Up);
    ASSERT_TRUE(Focused() == yes || Focused() == no) << "the page's button under the backdrop is never focused";
    // From Yes this moves to No, and from No there is nothing further right, so both possible
    // starts end on the same button.
    Pad(PadButton::Right);
    EXPECT_EQ(Focused(), no);
    Pad(PadButton::Up);
    EXPECT_EQ(Focused(), no) << "a button that cannot be used is skipped";
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 100);

    // The box closes: A focuses what is on top now instead of pressing.
    box->SetActive(false);
    // The frame runs with the box gone before the next press. That press must leave the counter at
    // 100, and the one after it adds the page button's 1.
    Frame();
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 100);
    EXPECT_EQ(Focused(), page);
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 101);
}

// A list taller than its view: a 200-high view just above the centre (screen y
// 330..530) over six 80-high rows 100 apart, the top two in view, and a Close button
// under the view (screen y 200).
class PadScrollTest : public PadFocusTest {
protected:
    // The content hangs from the view's top, so a point `d` below the content's top is at screen y
    // 530 - d + ContentY(). Row i covers depths 10 + 100i to 90 + 100i. Unscrolled, row 1
    // therefore lies at 340..420, and row 2 at 240..320, wholly below the view's bottom at 330.
    void SetUp() override {
        PadFocusTest::SetUp();
        rw::Input::SetPadNavigation(true);
        rw::GameObject* view = MakeImage(canvas, "View", {.size = {200, 200}, .position = {0, 30}})->gameObject();
        view->AddComponent<rw::RectMask>();
        rw::GameObject* content = MakeRect(view, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {200, 600}, {0, 0}});
        scroll = view->AddComponent<rw::ScrollRect>();
        scroll->content = content->GetComponent<rw::RectTransform>();
        scroll->horizontal = false;
        // Clamped keeps the offset between 0 and 400, the 600 of content less the 200 of view. The
        // offsets expected for the rows, up to 390, fall inside that range, so the clamp does not
        // alter them.
        scroll->movementType = rw::MovementType::Clamped;
        for (int i = 0; i < 6; ++i) {
            rw::Image* img = MakeImage(content, "Row" + std::to_string(i),
                                       {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {180, 80}, {0, -50.0f - 100.0f * i}});
            rows[i] = img->gameObject()->AddComponent<rw::Button>();
            rows[i]->onClick.push_back({recorder->gameObject(), "Add", std::to_string(1 << i)});
        }
        // Bit 10 stays clear of the rows' bits 0 to 5, so a press on Close cannot be mistaken for
        // one on a row.
        close = MakeButton(canvas, "Close", {0, -200}, 1 << 10);
        Frame();
    }
    float ContentY() { return scroll->content->anchoredPosition().y; }

    rw::ScrollRect* scroll = nullptr;
    rw::Button* rows[6] = {};
    rw::Button* close = nullptr;
};

TEST_F(PadScrollTest, DirectionsGoOnPastTheViewsEdgeScrollingTheNextRowIntoView) {
    Pad(PadButton::Up);  // nearest the centre: the second row, in view
    ASSERT_EQ(Focused(), rows[1]);
    // Row 2's bottom is at depth 290 and the view shows 200, which gives the offset of 90.
    Pad(PadButton::Down);
    EXPECT_EQ(Focused(), rows[2]) << "the row below the view's edge, not the Close button beyond it";
    EXPECT_FLOAT_EQ(ContentY(), 90.0f) << "scrolled just enough to show the whole row (its bottom at the view's)";
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 1 << 2) << "the scrolled-in row is on top and takes the press";

    // Each row down adds 100 to the offset: 190 for row 3, 290 for row 4 and 390 for row 5.
    for (int i = 3; i < 6; ++i) {
        Pad(PadButton::Down);
        EXPECT_EQ(Focused(), rows[i]);
    }
    EXPECT_FLOAT_EQ(ContentY(), 390.0f) << "the last row in view";
    Pad(PadButton::Down);
    EXPECT_EQ(Focused(), close) << "past the list's end the focus leaves it";
    EXPECT_FLOAT_EQ(ContentY(), 390.0f);

    Pad(PadButton::Up);
    EXPECT_EQ(Focused(), rows[5]) << "back into the list at the rows in view";
    // Going up, a row's top is what has to fit. Row 4 begins at depth 410 and already shows at
    // offset 390; rows 3 to 0 then need 310, 210, 110 and 10.
    for (int i = 4; i >= 0; --i) Pad(PadButton::Up);
    EXPECT_EQ(Focused(), rows[0]);
    EXPECT_FLOAT_EQ(ContentY(), 10.0f) << "scrolled back up just enough to show the first row whole";
}

TEST_F(PadScrollTest, RowsOutOfViewAreReachedOnlyFromInsideAVisibleList) {
    Pad(PadButton::Up);
    Pad(PadButton::Down);
    Pad(PadButton::Down);  // row 3, the list scrolled so rows 2 and 3 show
    ASSERT_EQ(Focused(), rows[3]);
    // Three presses pass rows 4 and 5 and leave the list for Close.
    Pad(PadButton::Down);
    Pad(PadButton::Down);
    Pad(PadButton::Down);
    ASSERT_EQ(Focused(), close);
    Pad(PadButton::Up);
    EXPECT_EQ(Focused(), rows[5]) << "from outside, the nearest row in view";

    // A finger drags the list back to the top: the focused row is out of view, and A
    // brings it back before it can be pressed.
    scroll->SetVerticalNormalizedPosition(1.0f);
    Frame();
    // At offset 0 row 5 is centred at screen y -20, below the screen. The counter must stay at 0
    // here, which separates the press that scrolls from the one that clicks.
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 0);
    EXPECT_EQ(Focused(), rows[5]);
    EXPECT_FLOAT_EQ(ContentY(), 390.0f);
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 1 << 5);

    // A box over the list: its hidden rows are not reachable through it.
    rw::GameObject* box = MakeImage(canvas, "Box", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                    glm::vec4(0, 0, 0, 0.5f))->gameObject();
    rw::Button* ok = MakeButton(box, "Ok", {0, 0}, 1 << 11);
    Frame();
    for (const rw::FocusCandidate& c : rw::FocusCandidates(rw::UiSystem::Get().tree()))
        EXPECT_EQ(c.button, ok) << "only the box's button is a candidate";
}

TEST_F(PadFocusTest, TheFrameIsDrawnWhileNavigatingAndAPointerPressOrBHidesIt) {
    rw::Input::SetPadNavigation(true);
    MakeButton(canvas, "Button", {100, 200}, 1);
    Frame();
    const size_t plain = DrawnVertices();
    // The button is above the centre, yet Down focuses it: with no focus yet, the first direction
    // takes the nearest button whichever way it points.
    Pad(PadButton::Down);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(DrawnVertices(), plain + 16) << "four bars around the focused button";

    rw::Input::SetPadNavigation(false);
    EXPECT_EQ(DrawnVertices(), plain) << "no frame while the controller plays";
    rw::Input::SetPadNavigation(true);

    // (20, 20) is well away from the button at x 290..390, y 570..630, so the press hides the
    // focus without clicking.
    Tap({20, 20});
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_EQ(DrawnVertices(), plain);
    Pad(PadButton::A);
    // Two more frames let the tap made by A go down and come up, so a click it caused would be in
    // the counter by now.
    Frame();
    Frame();
    EXPECT_EQ(recorder->counter, 0) << "A presses nothing while the focus is hidden (it taps the centre)";
    EXPECT_EQ(Focused(), nullptr);
    Pad(PadButton::Left);
    EXPECT_NE(Focused(), nullptr) << "the next direction shows the focus again";
    Pad(PadButton::B);
    EXPECT_EQ(Focused(), nullptr);
}

TEST_F(PadFocusTest, WithNoFocusShownAIsATapAtTheCentre) {
    rw::Input::SetPadNavigation(true);
    // The button covers y 670..730, so the tap at (240, 400) misses it and the counter stays at 0.
    MakeButton(canvas, "Button", {100, 300}, 1);
    Frame();
    Pad(PadButton::A);
    EXPECT_FALSE(rw::Input::GetMouseButtonDown(0)) << "the tap follows on the next frame";
    Frame();
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0));
    EXPECT_EQ(rw::Input::mousePosition(), glm::vec2(240, 400));
    Frame();
    EXPECT_TRUE(rw::Input::GetMouseButtonUp(0));
    EXPECT_EQ(recorder->counter, 0);
}

TEST_F(PadFocusTest, WhileTheControllerPlaysItsPressesAreGestures) {
    rw::Input::SetPadNavigation(false);
    MakeButton(canvas, "Button", {0, 0}, 1);
    Frame();
    Pad(PadButton::Right);
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(rw::Input::padNavigation());
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0)) << "a swipe starts with a press";
    // The position is saved on the frame of the press, because the swipe's travel is spread over
    // the frames that follow.
    glm::vec2 last = rw::Input::mousePosition();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_GT(rw::Input::mousePosition().x, last.x) << "and travels right";
    Pad(PadButton::A);
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0)) << "A is a double tap";
    EXPECT_EQ(recorder->counter, 0);
}

TEST(PadKeys, StartIsTheBackKeyAndBCancelsInEitherMode) {
    for (bool navigating : {false, true}) {
        // Input is shared static state, so each mode starts from a reset, and the last line of the
        // test clears it again for whatever runs next.
        rw::Input::Reset(480, 800);
        rw::Input::SetPadNavigation(navigating);
        double now = 0.0;
        for (PadButton button : {PadButton::Start, PadButton::B}) {
            rw::InputEvent e;
            e.kind = rw::InputEventKind::Pad;
            e.pad = button;
            e.time = now;
            rw::Input::Push(e);
            rw::Input::BeginFrame(now);
            // Start gives both Escape and Cancel, while B gives Cancel alone.
            EXPECT_EQ(rw::Input::GetKeyDown(rw::KeyCode::Escape), button == PadButton::Start) << navigating;
            EXPECT_TRUE(rw::Input::GetKeyDown(rw::KeyCode::Cancel)) << navigating;
            EXPECT_FALSE(rw::Input::padNavigation());
            now += 0.1;
        }
    }
    rw::Input::Reset(480, 800);
}

}  // namespace
