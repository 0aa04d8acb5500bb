/*
 * Plays timed events through the static Input class and checks what a game would read from it on
 * successive frames: button, touch, pointer position, back key and clicks. A test queues events
 * with Load or Push, then steps the clock with Frame, which calls BeginFrame and afterwards adds a
 * sixtieth of a second. PointerFrames does this repeatedly and writes the button state as one
 * letter a frame, so a whole history can be compared as a string. Input's state is shared by the
 * process, so the fixture resets it before and after a test.
 */
#include "engine/platform/input.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/platform/screen.h"

namespace rw {
namespace {

constexpr double kDt = 1.0 / 60.0;

InputEvent At(double time, InputEventKind kind, float x = 0, float y = 0) {
    InputEvent event;
    event.time = time;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

InputEvent SwipeAt(double time, SwipeDirection dir) {
    InputEvent event = At(time, InputEventKind::Swipe);
    event.dir = dir;
    return event;
}

// Runs frames the way the game loop does: the clock is a running sum of fixed steps.
class InputTest : public testing::Test {
protected:
    void SetUp() override { Input::Reset(540, 960); }
    void TearDown() override { Input::Reset(540, 960); }

    // The clock advances after BeginFrame, so the first frame runs at time 0 and frame i at about
    // i/60. An event at 0.05 is therefore due on frame 3, counting from 0.
    void Frame() {
        Input::BeginFrame(now_);
        now_ += kDt;
    }

    // One letter a frame: D pressed this frame, H held, U released this frame, . idle.
    std::string PointerFrames(int count) {
        std::string frames;
        for (int i = 0; i < count; ++i) {
            Frame();
            const bool down = Input::GetMouseButtonDown(0);
            const bool held = Input::GetMouseButton(0);
            const bool up = Input::GetMouseButtonUp(0);
            EXPECT_FALSE(down && !held) << "pressed but not held on frame " << i;
            EXPECT_FALSE(up && held) << "released but held on frame " << i;
            // The touch still counts on the frame it is released, although the button is no longer
            // held.
            EXPECT_EQ(Input::touchCount(), held || up ? 1 : 0) << "frame " << i;
            // Down is tested before held because a frame with a press counts as held too.
            frames += down ? 'D' : up ? 'U' : held ? 'H' : '.';
        }
        return frames;
    }

    double now_ = 0.0;
};

// The length of frames also sets how many frames are run, so trailing dots check that nothing more
// happens afterwards.
struct PointerCase {
    std::string name;
    std::vector<InputEvent> events;
    std::string frames;
};

void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

// InputTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class InputPointerSequence : public InputTest, public testing::WithParamInterface<PointerCase> {};

TEST_P(InputPointerSequence, ShowsEveryChangeOnItsOwnFrame) {
    Input::Load(GetParam().events);
    EXPECT_EQ(PointerFrames(static_cast<int>(GetParam().frames.size())), GetParam().frames);
}

// A frame shows at most one press or release, so a down and an up both at 0 give "DU" and two taps
// "DUDU". An event at 0.025 falls between frame 1 (0.017) and frame 2 (0.033) and shows on frame
// 2. Thirty summed steps may miss 0.5 by a rounding error, yet the press must still come on frame
// 30. A swipe takes four frames, so a tap due on frame 1 waits until frame 4. Events loaded out of
// order are played by time.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputPointerSequence,
    testing::Values(
        PointerCase{"HeldOverFrames",
                    {At(0, InputEventKind::Down), At(0.05, InputEventKind::Up)},
                    "DHHU.."},
        PointerCase{"DownAndUpOnOneFrame",
                    {At(0, InputEventKind::Down), At(0, InputEventKind::Up)},
                    "DU.."},
        PointerCase{"TwoTapsOnOneFrame",
                    {At(0, InputEventKind::Down), At(0, InputEventKind::Up),
                     At(0, InputEventKind::Down), At(0, InputEventKind::Up)},
                    "DUDU.."},
        PointerCase{"UpWithoutDown", {At(0, InputEventKind::Up)}, "..."},
        PointerCase{"SecondDownWhileHeld",
                    {At(0, InputEventKind::Down), At(kDt, InputEventKind::Down),
                     At(2 * kDt, InputEventKind::Up)},
                    "DHU."},
        PointerCase{"DoubleTap", {At(0, InputEventKind::DoubleTap)}, "DUDU.."},
        PointerCase{"ReleasedBetweenFrames", {At(0.025, InputEventKind::Down)}, "..DH"},
        PointerCase{"ClockSummedFromStepsReachesScriptTime",
                    {At(0.5, InputEventKind::Down)},
                    std::string(30, '.') + "DH"},
        PointerCase{"TapQueuedDuringSwipeWaits",
                    {SwipeAt(0, SwipeDirection::Left), At(kDt, InputEventKind::Down),
                     At(kDt, InputEventKind::Up)},
                    "DHHUDU."},
        PointerCase{"SwipesBackToBack",
                    {SwipeAt(0, SwipeDirection::Left), SwipeAt(0, SwipeDirection::Up)},
                    "DHHUDHHU."},
        PointerCase{"SwipeAfterDownOnSameFrameStartsNextFrame",
                    {At(0, InputEventKind::Down), At(0, InputEventKind::Up),
                     SwipeAt(0, SwipeDirection::Right)},
                    "DUDHHU."},
        PointerCase{"EventsPushedOutOfOrder",
                    {At(0.05, InputEventKind::Up), At(0, InputEventKind::Down)},
                    "DHHU."}),
    [](const auto& info) { return info.param.name; });

// The end is in pixels with y growing upwards: Up on a 960-pixel screen ends at 768, above the
// centre at 480.
struct SwipeCase {
    SwipeDirection dir;
    int width;
    int height;
    glm::vec2 end;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << "direction " << static_cast<int>(c.dir) << " on " << c.width << "x" << c.height;
}

class InputSwipe : public InputTest, public testing::WithParamInterface<SwipeCase> {};

TEST_P(InputSwipe, PlaysOutAsDownMoveMoveUpFromTheCentre) {
    const SwipeCase& c = GetParam();
    // Reset has to come before Push, since it drops queued events, and the swipe's path depends on
    // the screen size it sets.
    Input::Reset(c.width, c.height);
    Input::Push(SwipeAt(0, c.dir));
    const glm::vec2 centre(c.width / 2.0f, c.height / 2.0f);
    // The pointer is halfway on the second frame and at the end on the third, and the release
    // stays there. Left on 540x960 goes through x 270, 189, 108 and 108.
    const glm::vec2 positions[] = {centre, (centre + c.end) / 2.0f, c.end, c.end};
    const std::string letters = "DHHU";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PointerFrames(1), letters.substr(i, 1)) << "frame " << i;
        EXPECT_EQ(Input::mousePosition(), positions[i]) << "frame " << i;
    }
    EXPECT_EQ(PointerFrames(2), "..");

    // The travel must beat a 60-pixel swipe threshold of the 480 x 800 reference
    // layout, under whichever axis the canvas scales by.
    const float scale = std::max(c.width / 480.0f, c.height / 800.0f);
    // For Left on 540x960 the scale is max(1.125, 1.2) = 1.2, so 162 pixels of travel become 135
    // reference units. Doubling both screen sides doubles scale and travel and gives 135 again.
    EXPECT_GT(glm::length(c.end - centre) / scale, 60.0f);
}

// The ends lie at 20% or 80% of the screen along the swiped axis: 108 and 432 of 540, 192 and 768
// of 960.
INSTANTIATE_TEST_SUITE_P(
    Directions, InputSwipe,
    testing::Values(SwipeCase{SwipeDirection::Left, 540, 960, {108, 480}},
                    SwipeCase{SwipeDirection::Right, 540, 960, {432, 480}},
                    SwipeCase{SwipeDirection::Up, 540, 960, {270, 768}},
                    SwipeCase{SwipeDirection::Down, 540, 960, {270, 192}},
                    SwipeCase{SwipeDirection::Left, 1080, 1920, {216, 960}},
                    SwipeCase{SwipeDirection::Right, 1080, 1920, {864, 960}},
                    SwipeCase{SwipeDirection::Up, 1080, 1920, {540, 1536}},
                    SwipeCase{SwipeDirection::Down, 1080, 1920, {540, 384}}));

// The event itself carries x 0 and y 0, so the expected 540, 960 can come only from the screen
// size. Four frames cover both taps.
TEST_F(InputTest, DoubleTapIsAtTheCentre) {
    Input::Reset(1080, 1920);
    Input::Push(At(0, InputEventKind::DoubleTap));
    for (int i = 0; i < 4; ++i) {
        Frame();
        EXPECT_EQ(Input::mousePosition(), glm::vec2(540, 960)) << "frame " << i;
    }
}

TEST_F(InputTest, MoveWithoutDownOnlyMovesThePointer) {
    Input::Load({At(0, InputEventKind::Move, 12, 34), At(kDt, InputEventKind::Down, 50, 60),
                 At(2 * kDt, InputEventKind::Move, 70, 80)});
    EXPECT_EQ(PointerFrames(1), ".");
    EXPECT_EQ(Input::mousePosition(), glm::vec2(12, 34));
    EXPECT_EQ(PointerFrames(1), "D");
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50, 60));
    EXPECT_EQ(PointerFrames(1), "H");
    EXPECT_EQ(Input::mousePosition(), glm::vec2(70, 80));
}

TEST_F(InputTest, OnlyButtonZeroIsThePointer) {
    Input::Push(At(0, InputEventKind::Down));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, KeyBackLastsOneFrameEachTime) {
    // Two back keys at the same time are spread over two frames; merged into one, the second press
    // would be lost to the game.
    Input::Load({At(0, InputEventKind::KeyBack), At(0, InputEventKind::KeyBack)});
    std::string frames;
    for (int i = 0; i < 4; ++i) {
        Frame();
        frames += Input::GetKeyDown(KeyCode::Escape) ? 'K' : '.';
    }
    EXPECT_EQ(frames, "KK..");
}

// The swipe occupies frames 0 to 3. The key and click due on frame 1 and the move due on frame 2
// are held back, then take effect together on frame 4.
TEST_F(InputTest, EventsDuringSwipeWaitInOrder) {
    InputEvent click = At(kDt, InputEventKind::Click);
    click.path = "Canvas/Pause";
    Input::Load({SwipeAt(0, SwipeDirection::Right), At(kDt, InputEventKind::KeyBack),
                 click, At(2 * kDt, InputEventKind::Move, 5, 6)});
    for (int i = 0; i < 4; ++i) {
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "frame " << i;
        EXPECT_TRUE(Input::TakeClicks().empty()) << "frame " << i;
    }
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::TakeClicks(), std::vector<std::string>{"Canvas/Pause"});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(5, 6));
}

TEST_F(InputTest, ClicksAreTakenOnceAndLastOneFrame) {
    InputEvent first = At(0, InputEventKind::Click);
    first.path = "Canvas/Shop Button";
    InputEvent second = first;
    second.path = "Canvas/Menu/Play";
    // The same path is queued twice on purpose: repeats are kept, and the order is that of the
    // script.
    Input::Load({first, second, first});
    Frame();
    EXPECT_EQ(Input::TakeClicks(), (std::vector<std::string>{"Canvas/Shop Button",
                                                             "Canvas/Menu/Play",
                                                             "Canvas/Shop Button"}));
    EXPECT_TRUE(Input::TakeClicks().empty());

    // The event's time, 0, has already passed, so it becomes due on the next frame. The second
    // Frame call then discards it because nobody took it.
    Input::Push(first);
    Frame();
    Frame();
    EXPECT_TRUE(Input::TakeClicks().empty()) << "an untaken click outlived its frame";
}

TEST_F(InputTest, ResetForgetsEverythingAndSetsTheScreen) {
    Input::Load({At(0, InputEventKind::Down, 3, 4), SwipeAt(0, SwipeDirection::Up),
                 At(1, InputEventKind::KeyBack)});
    // This frame applies the press at 3, 4 and leaves the swipe and the back key pending, so Reset
    // has both current state and queued events to clear.
    Frame();
    Input::Reset(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
    // With the clock back at 0, 70 frames run up to 69/60 = 1.15 seconds, past the times of the
    // events loaded earlier. A swipe that survived Reset would show up as letters.
    now_ = 0;
    EXPECT_EQ(PointerFrames(70), std::string(70, '.'));
}

}  // namespace
}  // namespace rw
