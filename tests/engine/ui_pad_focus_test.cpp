// A game controller moving through the interface: which button takes the focus,
// what A presses, what the frame looks like, and when the controller plays instead.
#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "ui_fixtures.h"


namespace {

class PadFocusTest : public rwtest::UiCanvasFixture {
protected:
    // A 100 x 60 button at `pos` from the screen's centre whose click adds `value`.
    rw::Button* MakeButton(rw::GameObject* parent, const std::string& name, glm::vec2 pos, int value) {
        rw::Image* img = MakeImage(parent, name, {.size = {100, 60}, .position = pos});
        auto* b = img->gameObject()->AddComponent<rw::Button>();
        b->onClick.push_back({recorder->gameObject(), "Add", std::to_string(value)});
        return b;
    }
    void Pad(rw::PadButton button) {
        rw::InputEvent e;
        e.time = now + kDt;
        e.kind = rw::InputEventKind::Pad;
        e.pad = button;
        rw::Input::Push(e);
        Frame();
    }
    rw::Button* Focused() { return rw::UiSystem::Get().padFocus().focused(); }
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
    rw::Button* yes = MakeButton(box, "Yes", {-80, -200}, 10);
    rw::Button* no = MakeButton(box, "No", {80, -200}, 100);
    rw::Button* locked = MakeButton(box, "Locked", {0, 200}, 1000);
    locked->interactable = false;
    Frame();
    Pad(PadButton::Up);
    ASSERT_TRUE(Focused() == yes || Focused() == no) << "the page's button under the backdrop is never focused";
    Pad(PadButton::Right);
    EXPECT_EQ(Focused(), no);
    Pad(PadButton::Up);
    EXPECT_EQ(Focused(), no) << "a button that cannot be used is skipped";
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 100);

    // The box closes: A focuses what is on top now instead of pressing.
    box->SetActive(false);
    Frame();
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 100);
    EXPECT_EQ(Focused(), page);
    Pad(PadButton::A);
    EXPECT_EQ(recorder->counter, 101);
}

TEST_F(PadFocusTest, TheFrameIsDrawnWhileNavigatingAndAPointerPressOrBHidesIt) {
    rw::Input::SetPadNavigation(true);
    MakeButton(canvas, "Button", {100, 200}, 1);
    Frame();
    const size_t plain = DrawnVertices();
    Pad(PadButton::Down);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_EQ(DrawnVertices(), plain + 16) << "four bars around the focused button";

    rw::Input::SetPadNavigation(false);
    EXPECT_EQ(DrawnVertices(), plain) << "no frame while the controller plays";
    rw::Input::SetPadNavigation(true);

    Tap({20, 20});
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_EQ(DrawnVertices(), plain);
    Pad(PadButton::A);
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
    glm::vec2 last = rw::Input::mousePosition();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_GT(rw::Input::mousePosition().x, last.x) << "and travels right";
    Pad(PadButton::A);
    EXPECT_TRUE(rw::Input::GetMouseButtonDown(0)) << "A is a double tap";
    EXPECT_EQ(recorder->counter, 0);
}

TEST(PadKeys, StartIsTheBackKeyAndBCancelsInEitherMode) {
    for (bool navigating : {false, true}) {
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
            EXPECT_EQ(rw::Input::GetKeyDown(rw::KeyCode::Escape), button == PadButton::Start) << navigating;
            EXPECT_TRUE(rw::Input::GetKeyDown(rw::KeyCode::Cancel)) << navigating;
            EXPECT_FALSE(rw::Input::padNavigation());
            now += 0.1;
        }
    }
    rw::Input::Reset(480, 800);
}

}  // namespace
