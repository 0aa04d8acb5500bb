// Recordings made from synthetic frames, read back as a player would: the
// frame count, size, timing, orientation, colours and tags in the file; a
// file left by a process killed while recording; the bounded queue that
// drops instead of waiting; calls out of order doing nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/media/frame_queue.h"
#include "engine/media/video_recording.h"
#include "prefs_test_support.h"
#include "tests/support/video_probe.h"

namespace {

using rw::VideoRecording;

// A frame whose top half is white and bottom half black; rows are stored
// bottom-up, as the screen is read.
void FillHalves(uint8_t* px, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) std::memset(px + row * y, y < height / 2 ? 0 : 255, row);
}

// Offers `count` frames; returns how many were taken.
int Offer(VideoRecording& rec, int count) {
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        uint8_t* px = rec.AcquireFrame();
        if (!px) continue;
        FillHalves(px, rec.width(), rec.height());
        rec.SubmitFrame();
        ++taken;
    }
    return taken;
}

// Where each fragment (a "moof" box at the top level) of an MP4 file starts.
std::vector<uint64_t> FragmentOffsets(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint64_t> offsets;
    for (uint64_t at = 0;;) {
        unsigned char head[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        uint64_t size = 0;
        for (int i = 0; i < 4; ++i) size = size << 8 | head[i];
        if (size == 1) {  // a 64-bit size follows the type
            if (!in.read(reinterpret_cast<char*>(head + 8), 8)) break;
            size = 0;
            for (int i = 8; i < 16; ++i) size = size << 8 | head[i];
        }
        if (std::memcmp(head + 4, "moof", 4) == 0) offsets.push_back(at);
        if (size < 8) break;
        at += size;
    }
    return offsets;
}

// Offers `count` frames one at a time, each once the one before is encoded.
void OfferEachEncoded(VideoRecording& rec, int count) {
    for (int i = 0; i < count; ++i) {
        while (Offer(rec, 1) == 0) std::this_thread::yield();
        while (rec.framesWritten() < i + 1) std::this_thread::yield();
    }
}

class RecordingFixture : public ::testing::Test {
protected:
    std::string File(const char* name) const { return (dir_.path() / name).string(); }
    rwtest::TempDir dir_;
};

}  // namespace

struct SizeCase {
    int width, height;
    int videoWidth, videoHeight;
};

class RecordingSizes : public RecordingFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RecordingSizes, FileHoldsEveryFrameUprightAtThirtyASecond) {
    const SizeCase c = GetParam();
    VideoRecording rec(64);
    ASSERT_TRUE(rec.Start(File("run.mp4"), c.width, c.height, 30)) << rec.lastError();
    // A roomy queue and a short recording: the worker keeps up, nothing drops.
    ASSERT_EQ(Offer(rec, 15), 15);
    ASSERT_TRUE(rec.Stop());
    rec.WaitFinished();
    EXPECT_EQ(rec.framesWritten(), 15);
    EXPECT_EQ(rec.lastError(), "");

    const rwtest::VideoFacts v = rwtest::ProbeVideo(File("run.mp4"));
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.codec, "h264");
    EXPECT_EQ(v.width, c.videoWidth);
    EXPECT_EQ(v.height, c.videoHeight);
    EXPECT_EQ(v.frames, 15);
    ASSERT_EQ(v.timestamps.size(), 15u);
    EXPECT_NEAR(v.timestamps.back() - v.timestamps.front(), 14.0 / 30.0, 1e-3);
    // The white half is at the top of the picture.
    EXPECT_GT(v.topLuma, 200);
    EXPECT_LT(v.bottomLuma, 40);
}

INSTANTIATE_TEST_SUITE_P(Media, RecordingSizes,
                         ::testing::Values(SizeCase{64, 48, 64, 48}, SizeCase{65, 49, 64, 48},
                                           SizeCase{540, 960, 540, 960}));

struct ColourCase {
    const char* name;
    uint8_t b, g, r;
    bool moreBlue, moreRed;  // Cb above or below its neutral 128, Cr likewise
};

class RecordingColours : public RecordingFixture, public ::testing::WithParamInterface<ColourCase> {};

// Frames are BGRA, the order the screen is read in: a red frame must not
// come out blue.
TEST_P(RecordingColours, FramesKeepTheirColours) {
    const ColourCase c = GetParam();
    VideoRecording rec(4);
    ASSERT_TRUE(rec.Start(File("colour.mp4"), 64, 48, 30));
    uint8_t* px = rec.AcquireFrame();
    ASSERT_NE(px, nullptr);
    for (int i = 0; i < 64 * 48; ++i) {
        px[i * 4] = c.b;
        px[i * 4 + 1] = c.g;
        px[i * 4 + 2] = c.r;
        px[i * 4 + 3] = 255;
    }
    rec.SubmitFrame();
    ASSERT_TRUE(rec.Stop());
    rec.WaitFinished();
    const rwtest::VideoFacts v = rwtest::ProbeVideo(File("colour.mp4"));
    ASSERT_EQ(v.frames, 1);
    EXPECT_EQ(v.meanCb > 140, c.moreBlue) << c.name << ": Cb " << v.meanCb;
    EXPECT_EQ(v.meanCr > 140, c.moreRed) << c.name << ": Cr " << v.meanCr;
    EXPECT_EQ(v.meanCb < 116, !c.moreBlue) << c.name << ": Cb " << v.meanCb;
    EXPECT_EQ(v.meanCr < 116, !c.moreRed) << c.name << ": Cr " << v.meanCr;
}

INSTANTIATE_TEST_SUITE_P(Media, RecordingColours,
                         ::testing::Values(ColourCase{"red", 0, 0, 255, false, true},
                                           ColourCase{"blue", 255, 0, 0, true, false},
                                           ColourCase{"green", 0, 255, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A process killed outright while recording (no stop, no handler, no exit
// code running) leaves a file that plays: every whole fragment written before
// the kill is in it, the frames upright. Then cut shorter still, as a full
// disk or a copy broken off would leave it, it still opens and plays what
// is whole.
TEST_F(RecordingFixture, AFileLeftByAKilledProcessPlaysUpToItsLastFragment) {
    const std::string path = File("killed.mp4");
    constexpr int kOffered = 100;
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            VideoRecording rec(8);
            if (rec.Start(path, 64, 48, 30)) OfferEachEncoded(rec, kOffered);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const rwtest::VideoFacts v = rwtest::ProbeVideo(path);
    ASSERT_TRUE(v.opened);
    EXPECT_EQ(v.width, 64);
    EXPECT_EQ(v.height, 48);
    // A fragment a second (30 frames); the encoder holds back fewer than 30
    // frames, so at least two whole fragments were out.
    EXPECT_GE(v.frames, 60);
    EXPECT_LE(v.frames, kOffered);
    EXPECT_GT(v.topLuma, 200);
    EXPECT_LT(v.bottomLuma, 40);
    ASSERT_EQ(v.timestamps.size(), static_cast<size_t>(v.frames));
    EXPECT_NEAR(v.timestamps.back() - v.timestamps.front(), (v.frames - 1) / 30.0, 1e-3);

    // Cut again in the middle of each later fragment: the fragments before
    // the cut still play whole.
    const std::vector<uint64_t> fragments = FragmentOffsets(path);
    ASSERT_GE(fragments.size(), 2u);
    const uint64_t size = std::filesystem::file_size(path);
    for (size_t k = 1; k < fragments.size(); ++k) {
        const uint64_t end = k + 1 < fragments.size() ? fragments[k + 1] : size;
        const std::string cut = File("cut.mp4");
        std::filesystem::copy_file(path, cut, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(cut, (fragments[k] + end) / 2);
        const rwtest::VideoFacts c = rwtest::ProbeVideo(cut);
        ASSERT_TRUE(c.opened) << "cut in fragment " << k;
        EXPECT_GE(c.frames, static_cast<int64_t>(30 * k)) << "cut in fragment " << k;
        EXPECT_LE(c.frames, static_cast<int64_t>(30 * (k + 1))) << "cut in fragment " << k;
    }
}

class RecordingLengths : public RecordingFixture, public ::testing::WithParamInterface<int> {};

// The last frame is shown for its whole frame time too, also when it is the
// only one.
TEST_P(RecordingLengths, EveryFrameIsShownForOneFrameTime) {
    const int n = GetParam();
    VideoRecording rec(64);
    ASSERT_TRUE(rec.Start(File("length.mp4"), 64, 48, 30));
    ASSERT_EQ(Offer(rec, n), n);
    ASSERT_TRUE(rec.Stop());
    rec.WaitFinished();
    const rwtest::VideoFacts v = rwtest::ProbeVideo(File("length.mp4"));
    EXPECT_EQ(v.frames, n);
    EXPECT_NEAR(v.duration, n / 30.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Media, RecordingLengths, ::testing::Values(1, 2, 31, 61));

TEST_F(RecordingFixture, PauseTakesNoFramesAndResumeLeavesNoGap) {
    VideoRecording rec(64);
    ASSERT_TRUE(rec.Start(File("paused.mp4"), 64, 48, 30));
    EXPECT_EQ(Offer(rec, 5), 5);
    ASSERT_TRUE(rec.Pause());
    EXPECT_EQ(rec.state(), VideoRecording::State::Paused);
    EXPECT_EQ(Offer(rec, 7), 0);
    ASSERT_TRUE(rec.Resume());
    EXPECT_EQ(Offer(rec, 5), 5);
    ASSERT_TRUE(rec.Stop());
    rec.WaitFinished();

    const rwtest::VideoFacts v = rwtest::ProbeVideo(File("paused.mp4"));
    ASSERT_EQ(v.frames, 10);
    // Each frame follows the one before by exactly one frame time.
    for (size_t i = 1; i < v.timestamps.size(); ++i)
        EXPECT_NEAR(v.timestamps[i] - v.timestamps[i - 1], 1.0 / 30.0, 1e-3) << "after frame " << i - 1;
}

TEST_F(RecordingFixture, CallsOutOfOrderDoNothing) {
    VideoRecording rec;
    EXPECT_FALSE(rec.Stop());
    EXPECT_FALSE(rec.Pause());
    EXPECT_FALSE(rec.Resume());
    EXPECT_EQ(rec.AcquireFrame(), nullptr);
    rec.SubmitFrame();
    EXPECT_EQ(rec.state(), VideoRecording::State::Idle);

    ASSERT_TRUE(rec.Start(File("once.mp4"), 64, 48, 30));
    EXPECT_FALSE(rec.Start(File("twice.mp4"), 64, 48, 30));
    EXPECT_FALSE(rec.Resume());
    // A frame taken but never submitted is given back at the stop.
    ASSERT_NE(rec.AcquireFrame(), nullptr);
    EXPECT_TRUE(rec.Stop());
    EXPECT_FALSE(rec.Stop());
    rec.WaitFinished();
    EXPECT_FALSE(std::filesystem::exists(File("twice.mp4")));
    EXPECT_EQ(rwtest::ProbeVideo(File("once.mp4")).frames, 0);
}

TEST_F(RecordingFixture, TagsReachTheFile) {
    VideoRecording rec;
    ASSERT_TRUE(rec.Start(File("tagged.mp4"), 64, 48, 30));
    Offer(rec, 3);
    rec.SetMetadata("title", "Railwind Rush");
    rec.SetMetadata("score", "1234");
    ASSERT_TRUE(rec.Stop());
    rec.WaitFinished();
    const rwtest::VideoFacts v = rwtest::ProbeVideo(File("tagged.mp4"));
    EXPECT_EQ(v.tags.count("title") ? v.tags.at("title") : "", "Railwind Rush");
    EXPECT_EQ(v.tags.count("score") ? v.tags.at("score") : "", "1234");
}

TEST_F(RecordingFixture, UnwritableFolderFailsWithAReason) {
    VideoRecording rec;
    EXPECT_FALSE(rec.Start(File("missing/run.mp4"), 64, 48, 30));
    EXPECT_NE(rec.lastError(), "");
    EXPECT_EQ(rec.state(), VideoRecording::State::Idle);
    EXPECT_FALSE(rec.Start(File("bad.mp4"), 0, 48, 30));
    EXPECT_FALSE(rec.Stop());
}

TEST_F(RecordingFixture, BurstBeyondTheQueueIsDroppedAndCountedNeverLost) {
    // Full-size frames offered far faster than they encode, into two buffers.
    VideoRecording rec(2);
    ASSERT_TRUE(rec.Start(File("burst.mp4"), 540, 960, 30));
    const int taken = Offer(rec, 200);
    ASSERT_TRUE(rec.Stop());
    rec.WaitFinished();
    EXPECT_EQ(rec.framesQueued(), taken);
    EXPECT_EQ(rec.framesQueued() + rec.framesDropped(), 200);
    EXPECT_GT(rec.framesDropped(), 0);
    EXPECT_EQ(rec.framesWritten(), taken);
    EXPECT_EQ(rwtest::ProbeVideo(File("burst.mp4")).frames, taken);
}

TEST_F(RecordingFixture, StopReturnsAtOnceAndTheFileIsCompletedBehindIt) {
    VideoRecording rec(64);
    ASSERT_TRUE(rec.Start(File("first.mp4"), 540, 960, 30));
    Offer(rec, 20);
    rec.SetMetadata("title", "first");
    ASSERT_TRUE(rec.Stop());
    EXPECT_EQ(rec.state(), VideoRecording::State::Idle);
    // The next recording starts once the last one's file is complete.
    ASSERT_TRUE(rec.Start(File("second.mp4"), 64, 48, 30));
    EXPECT_TRUE(rwtest::ProbeVideo(File("first.mp4")).opened);
    EXPECT_EQ(rwtest::ProbeVideo(File("first.mp4")).frames, 20);
    EXPECT_EQ(rwtest::ProbeVideo(File("first.mp4")).tags.count("title"), 1u);
    Offer(rec, 4);
    ASSERT_TRUE(rec.Stop());
    rec.WaitFinished();
    EXPECT_TRUE(rec.finished());
    EXPECT_EQ(rec.framesWritten(), 4);
    EXPECT_EQ(rwtest::ProbeVideo(File("second.mp4")).frames, 4);
}

TEST_F(RecordingFixture, ARecordingLeftRunningIsCompletedWhenItGoes) {
    {
        VideoRecording rec(64);
        ASSERT_TRUE(rec.Start(File("left.mp4"), 64, 48, 30));
        Offer(rec, 6);
    }
    EXPECT_EQ(rwtest::ProbeVideo(File("left.mp4")).frames, 6);
}

TEST(FrameQueue, FullQueueRefusesAndCountsUntilABufferComesBack) {
    rw::FrameQueue q(3, 16);
    int slots[3];
    for (int& s : slots) {
        s = q.Acquire();
        ASSERT_GE(s, 0);
        q.Push(s);
    }
    EXPECT_EQ(q.Acquire(), -1);
    EXPECT_EQ(q.Acquire(), -1);
    EXPECT_EQ(q.dropped(), 2u);
    // Frames come out in the order they went in.
    const int first = q.Pop();
    EXPECT_EQ(first, slots[0]);
    q.Release(first);
    EXPECT_EQ(q.Acquire(), first);
    EXPECT_EQ(q.dropped(), 2u);
}

TEST(FrameQueue, CloseDrainsWhatIsQueuedThenEnds) {
    rw::FrameQueue q(2, 16);
    const int a = q.Acquire();
    q.Push(a);
    q.Close();
    EXPECT_EQ(q.Pop(), a);
    EXPECT_EQ(q.Pop(), -1);
    EXPECT_EQ(q.Acquire(), -1);
}
