// Frames drawn on screen reach a recording at most thirty times a second of
// the clock, only while it records, only at its size and in their colours; a
// still goes into the picture asked for.
#include <gtest/gtest.h>

#include <memory>

#include "engine/media/video_recording.h"
#include "engine/render/frame_capture.h"
#include "prefs_test_support.h"
#include "render_gl_fixture.h"
#include "tests/support/video_probe.h"

namespace {

class CaptureFixture : public rwtest::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        rec_ = std::make_shared<rw::VideoRecording>(64);
        rw::FrameCapture::SetScreen(screenWidth_, screenHeight_);
        rw::FrameCapture::Attach(rec_);
    }
    void TearDown() override {
        rw::FrameCapture::Attach(nullptr);
        rw::FrameCapture::SetScreen(0, 0);
        rec_.reset();
        GlFixture::TearDown();
    }
    // Draws and offers `frames` frames, `dt` seconds apart from `start`.
    void Run(int frames, double dt, double start = 0) {
        for (int i = 0; i < frames; ++i) {
            renderer_->Render(screenWidth_, screenHeight_);
            rw::FrameCapture::Capture(*renderer_, start + i * dt);
        }
    }
    std::string File(const char* name) const { return (dir_.path() / name).string(); }

    rwtest::TempDir dir_;
    std::shared_ptr<rw::VideoRecording> rec_;
};

}  // namespace

struct RateCase {
    double gameFps;
    int frames;
    int expected;
};

class CaptureRates : public CaptureFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(CaptureRates, AtMostThirtyFramesASecond) {
    const RateCase c = GetParam();
    ASSERT_TRUE(rec_->Start(File("rate.mp4"), screenWidth_, screenHeight_, 30));
    Run(c.frames, 1.0 / c.gameFps);
    ASSERT_TRUE(rec_->Stop());
    rec_->WaitFinished();
    EXPECT_EQ(rec_->framesQueued() + rec_->framesDropped(), c.expected);
    EXPECT_EQ(rwtest::ProbeVideo(File("rate.mp4")).frames, rec_->framesQueued());
}

// One second at 60, 30 and 20 frames a second of game time.
INSTANTIATE_TEST_SUITE_P(Render, CaptureRates,
                         ::testing::Values(RateCase{60, 60, 30}, RateCase{30, 30, 30}, RateCase{20, 20, 20}));

TEST_F(CaptureFixture, NothingIsTakenWhilePausedOrAtAnotherSize) {
    ASSERT_TRUE(rec_->Start(File("size.mp4"), screenWidth_, screenHeight_, 30));
    rec_->Pause();
    Run(10, 1.0 / 30);
    rec_->Resume();
    // The window was resized: its frames no longer fit the recording.
    rw::FrameCapture::SetScreen(screenWidth_ / 2, screenHeight_);
    Run(10, 1.0 / 30, 1.0);
    rec_->Stop();
    EXPECT_EQ(rec_->framesQueued() + rec_->framesDropped(), 0);
}

// The screen is read in the order the encoder takes: what is drawn red on
// screen is red in the file, not blue.
TEST_F(CaptureFixture, TheScreensColoursReachTheFile) {
    ASSERT_TRUE(rec_->Start(File("red.mp4"), screenWidth_, screenHeight_, 30));
    const rw::UiDrawList red = rwtest::Panel(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_),
                                             {1, 0, 0, 1});
    renderer_->Render(screenWidth_, screenHeight_);
    renderer_->DrawUi(red, screenWidth_, screenHeight_);
    rw::FrameCapture::Capture(*renderer_, 0);
    ASSERT_TRUE(rec_->Stop());
    rec_->WaitFinished();
    const rwtest::VideoFacts v = rwtest::ProbeVideo(File("red.mp4"));
    ASSERT_EQ(v.frames, 1);
    EXPECT_GT(v.meanCr, 200) << "red-difference";
    EXPECT_LT(v.meanCb, 116) << "blue-difference";
}

TEST_F(CaptureFixture, StillFillsTheRequestedPictureOnce) {
    auto still = std::make_shared<rw::Texture>(0, 0, rw::PixelFormat::RGBA8);
    const uint64_t before = still->version();
    rw::FrameCapture::RequestStill(still);
    Run(1, 0);
    EXPECT_EQ(still->width(), screenWidth_);
    EXPECT_EQ(still->height(), screenHeight_);
    const uint64_t after = still->version();
    EXPECT_GT(after, before);
    Run(1, 1);
    EXPECT_EQ(still->version(), after);
}
