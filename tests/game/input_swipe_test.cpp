// Touch input of the main page: swipe thresholds on a real screen size, one
// swipe per touch, double taps, and the stopped clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/platform/gesture.h"
#include "engine/platform/input.h"
#include "game/input/page_main_game_input.h"
#include "tests/game/hero_fixtures.h"

namespace {

using rw::Input;
using rw::InputEvent;
using rw::InputEventKind;
using rw::Modules;
using rw::PageMainGameInput;
using rwtest::HeroScene;

// The centre of the 1080 x 1920 screen, where touches start unless a test says otherwise.
constexpr float kCx = 540, kCy = 960;

// A hero in play on a 1080 x 1920 screen, and a finger on it.
struct TouchScene : HeroScene {
    PageMainGameInput* input;
    double now = 0;

    // The screen size is set before the page is created, and one frame runs so that the page has
    // been through an update before the first touch.
    TouchScene() {
        Input::Reset(1080, 1920);
        rw::GameObject* page = engine.CreateObject("Page");
        input = page->AddComponent<PageMainGameInput>();
        Frame();
    }
    // Input is shared by the whole process, so a finger left down by one test must not reach the
    // next.
    ~TouchScene() { Input::Reset(1080, 1920); }
    // One frame: the pointer events due now, then the engine.
    void Frame() {
        now = engine.time().time;
        Input::BeginFrame(now);
        Step();
    }
    // Pushes one pointer event stamped with the current engine time and makes it due at once. No
    // engine frame passes, so the caller decides when the page's handler and the next step run.
    void Event(InputEventKind kind, float x = 0, float y = 0) {
        InputEvent e;
        e.time = engine.time().time;
        e.kind = kind;
        e.x = x;
        e.y = y;
        Input::Push(e);
        Input::BeginFrame(e.time);
    }
    // Sets the pointer first and then calls the page's handler directly, in place of the touch
    // area. No frame passes, so a test that needs time between press and move adds its own Step.
    void Down(float x = kCx, float y = kCy) {
        Event(InputEventKind::Down, x, y);
        input->InputButtonDown();
    }
    void Hold(float x, float y) {
        Event(InputEventKind::Move, x, y);
        input->InputButtonStay();
    }
    // Unlike Down and Hold, this runs a frame after the handler.
    void Up() {
        Event(InputEventKind::Up);
        input->InputButtonUp();
        Step();
    }
    // Takes two frames, one while the finger is down and one inside Up. The double tap table
    // subtracts them from its gaps.
    void Tap(float x = kCx, float y = kCy) {
        Down(x, y);
        Step();
        Up();
    }
    void Wait(double s) { Seconds(s); }
    // Plays pointer events one a frame, as the input queue delivers a gesture.
    void Play(const std::vector<InputEvent>& events) {
        // Each event costs one frame, so a gesture of n events lasts n frames; the gesture pair
        // test relies on this to work out its waiting time.
        for (const InputEvent& e : events) {
            Event(e.kind, e.x, e.y);
            switch (e.kind) {
                case InputEventKind::Down: input->InputButtonDown(); break;
                case InputEventKind::Move: input->InputButtonStay(); break;
                default: input->InputButtonUp(); break;
            }
            Step();
        }
    }
};

// A finger offset from the centre in screen pixels, with y growing upwards, and the swipe it
// should give; an empty name means none.
struct ThresholdCase {
    const char* name;
    float dx, dy;
    const char* swipe;
};

class InputThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// firstSwipe stays true as long as the touch has not yet given a swipe, so it must be true exactly
// when the expected name is empty. The limits come from a scale of 2.25 across (48 x 2.25 = 108)
// and 2.4 up (48 x 2.4 = 115.2), and an offset equal to the limit does not count yet.
TEST_P(InputThreshold, ScaledToTheScreen) {
    TouchScene s;
    s.Down();
    s.Step();
    s.Hold(kCx + GetParam().dx, kCy + GetParam().dy);
    EXPECT_EQ(s.input->oldSwipe, GetParam().swipe);
    EXPECT_EQ(s.input->firstSwipe, std::string(GetParam().swipe).empty());
}

// Default sensitivity 60: 48 reference pixels, i.e. 108 px across and 115.2 px up.
INSTANTIATE_TEST_SUITE_P(Cases, InputThreshold,
                         ::testing::Values(ThresholdCase{"RightAtTheLimit", 108, 0, ""},
                                           ThresholdCase{"RightPast", 109, 0, "right"},
                                           ThresholdCase{"LeftPast", -109, 10, "left"},
                                           ThresholdCase{"UpAtTheLimit", 0, 115.2f, ""},
                                           ThresholdCase{"UpPast", 0, 115.5f, "up"},
                                           ThresholdCase{"DownPast", 30, -116, "down"},
                                           ThresholdCase{"DiagonalIsVertical", -300, -300, "down"},
                                           ThresholdCase{"WideButShort", 100, 99, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SensitivityCase {
    int sensitivity;
    float threshold;
};

class InputSensitivity : public ::testing::TestWithParam<SensitivityCase> {};

TEST_P(InputSensitivity, ThresholdsFollowTheSetting) {
    TouchScene s;
    Modules::valueSensitivity = GetParam().sensitivity;
    s.input->UpdateValueSensitivity();
    EXPECT_FLOAT_EQ(s.input->minSwipeDistX, GetParam().threshold);
    EXPECT_FLOAT_EQ(s.input->minSwipeDistY, GetParam().threshold);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputSensitivity,
                         ::testing::Values(SensitivityCase{0, 60}, SensitivityCase{50, 50}, SensitivityCase{60, 48},
                                           SensitivityCase{100, 40}, SensitivityCase{75, 45}));

TEST(InputSwipe, OneSwipePerTouch) {
    TouchScene s;
    s.Down();
    s.Step();
    s.Hold(kCx - 150, kCy);
    s.Hold(kCx - 300, kCy);
    // From the centre this point is also far enough up for a vertical swipe, yet the touch has
    // already been used for its left one.
    s.Hold(kCx - 300, kCy + 400);
    EXPECT_EQ(s.input->oldSwipe, "left");
    EXPECT_EQ(s.ctl->numberLaneNew, -1);
    EXPECT_EQ(s.ctl->addMoreMove, 0) << "no second command from the same touch";
    s.Up();
    EXPECT_EQ(s.input->oldSwipe, "");
    // Only two frames pass between the first swipe and the second, so the hero is still changing
    // lanes and the command is counted in addMoreMove instead of starting at once.
    s.Down();
    s.Step();
    s.Hold(kCx - 300, kCy);
    EXPECT_EQ(s.ctl->addMoreMove, 1) << "the next touch's swipe is queued behind the lane change";
}

TEST(InputSwipe, SwipesReachTheHero) {
    TouchScene s;
    s.Down();
    s.Hold(kCx, kCy + 400);
    EXPECT_TRUE(s.ctl->mesStartJump);
    s.Up();
    // Only one frame has passed since the jump began, so the swipe down is given in the middle of
    // it.
    s.Down();
    s.Hold(kCx, kCy - 400);
    EXPECT_TRUE(s.ctl->isDown);
}

TEST(InputDoubleTap, TapsCloseInTimeRideABoard) {
    TouchScene s;
    const int boards = Modules::totalSkis;
    s.Tap();
    s.Wait(0.15);
    s.Tap();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::totalSkis, boards - 1);
    // The pair is used up: with the old tap cleared, the second tap cannot also serve as the first
    // of another pair.
    EXPECT_EQ(s.input->oldTap, PageMainGameInput::kNoTap);
    // A third tap right after the pair is the first of a new pair.
    s.Tap();
    EXPECT_EQ(s.input->oldTap, glm::vec2(kCx, kCy));
}

struct TapCase {
    const char* name;
    double gap;  // seconds between the two downs (each tap lasts two frames)
    float shift;  // pixels between them
    bool isDouble;
};

class InputDoubleTapTable : public ::testing::TestWithParam<TapCase> {};

TEST_P(InputDoubleTapTable, TimeAndPlace) {
    TouchScene s;
    s.Tap();
    // The first tap has already used two frames since its press, so only the rest of the gap is
    // waited for and the distance between the two presses is the gap itself.
    s.Wait(GetParam().gap - 2 * rwtest::kFrame);
    s.Tap(kCx + GetParam().shift, kCy);
    EXPECT_EQ(Modules::useSkis, GetParam().isDouble);
}

// 10 reference pixels are 22.5 px on a 1080-wide screen.
INSTANTIATE_TEST_SUITE_P(Cases, InputDoubleTapTable,
                         ::testing::Values(TapCase{"Quick", 0.2, 0, true}, TapCase{"Slow", 0.3, 0, false},
                                           TapCase{"Near", 0.2, 22, true}, TapCase{"Apart", 0.2, 23, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two gestures in quick succession, as scripts and keys make them: every swipe
// starts with a press at the screen centre, like every tap there.
enum class Gesture { Tap, SwipeLeft, SwipeUp };

// Gives the pointer events of one gesture. A tap is a press and a release at the same point; the
// swipes come from the shared expansion for this screen size.
std::vector<InputEvent> Expand(Gesture g) {
    if (g == Gesture::SwipeLeft) return rw::ExpandSwipe(rw::SwipeDirection::Left, 1080, 1920);
    if (g == Gesture::SwipeUp) return rw::ExpandSwipe(rw::SwipeDirection::Up, 1080, 1920);
    InputEvent down;
    down.kind = InputEventKind::Down;
    down.x = kCx;
    down.y = kCy;
    InputEvent up = down;
    up.kind = InputEventKind::Up;
    return {down, up};
}

struct PairCase {
    const char* name;
    Gesture first;
    double gap;  // seconds from the first gesture's press to the second's
    Gesture second;
    int lane;     // where the hero ends up
    bool jumped;  // the hero left the ground
    bool board;   // a board was spent and ridden
};

class InputGesturePair : public ::testing::TestWithParam<PairCase> {};

TEST_P(InputGesturePair, ASwipeIsNotATap) {
    const PairCase& c = GetParam();
    TouchScene s;
    const int boards = Modules::totalSkis;
    const auto first = Expand(c.first);
    s.Play(first);
    // The gap counts from press to press, and playing the first gesture took one frame for each of
    // its events. Those frames are taken off, or longer gestures would get longer gaps.
    s.Wait(c.gap - static_cast<double>(first.size()) * rwtest::kFrame);
    s.Play(Expand(c.second));
    float top = s.pos().y;
    // The predicate never holds, so the run lasts its full second. It is there to record the
    // highest point, because the hero may be back on the ground when the run ends.
    s.RunUntil([&] {
        top = std::max(top, s.pos().y);
        return false;
    }, 1.0);
    EXPECT_EQ(s.ctl->numberLaneOld, c.lane);
    EXPECT_EQ(top > 1.0f, c.jumped) << "highest point " << top;
    EXPECT_EQ(Modules::useSkis, c.board);
    EXPECT_EQ(Modules::totalSkis, boards - (c.board ? 1 : 0));
}

// The last two cases guard the double tap: the press of a swipe falls close in time and place to
// that of a tap, but the two must not make a pair, so no board is spent.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputGesturePair,
    ::testing::Values(PairCase{"TwoSwipes", Gesture::SwipeLeft, 0.1, Gesture::SwipeUp, -1, true, false},
                      PairCase{"TwoTaps", Gesture::Tap, 0.2, Gesture::Tap, 0, false, true},
                      PairCase{"TapThenSwipe", Gesture::Tap, 0.1, Gesture::SwipeLeft, -1, false, false},
                      PairCase{"SwipeThenTap", Gesture::SwipeLeft, 0.1, Gesture::Tap, -1, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputClock, StoppedClockClearsAHalfMadeSwipe) {
    TouchScene s;
    s.Down();
    s.Step();
    // 50 px is below the 108 px limit, so the touch is still open for a swipe when the clock
    // stops.
    s.Hold(kCx - 50, kCy);
    ASSERT_TRUE(s.input->firstSwipe);
    rw::Time::SetTimeScale(0);
    s.Frame();
    EXPECT_FALSE(s.input->firstSwipe);
    // The clock runs again before the long move, so it is the cleared touch and not the stopped
    // clock that keeps the move from counting. No new press comes in between.
    rw::Time::SetTimeScale(1);
    s.Hold(kCx - 400, kCy);
    EXPECT_EQ(s.input->oldSwipe, "");
    EXPECT_FALSE(s.ctl->mesStartMove);
}

}  // namespace
