// The recorder as the main page's record buttons use it: nothing happens
// where no frames are drawn; where they are, the buttons move it through
// recording, paused and stopped, each step acting once, and every recording
// lands as a file in the videos folder and offers itself for sharing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../engine/prefs_test_support.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/frame_capture.h"
#include "engine/ui/button.h"
#include "game/services/recorder.h"
#include "game/state/button_status.h"
#include "game/state/modules.h"
#include "screens_fixtures.h"
#include "tests/support/fake_url_opener.h"
#include "tests/support/frames_until.h"

namespace {

using rw::Recorder;

// Each test sets the drawn screen size first, calls Make, then drives the recorder through its own
// methods and reads the outcome from return values, flags and the files in the folder. The size
// set by FrameCapture::SetScreen is static and outlives a test, so TearDown puts it back to 0 by
// 0. RAILWIND_VIDEOS_DIR points at a temporary folder, so Videos lists just what the running test
// recorded.
class RecorderFixture : public ::testing::Test {
protected:
    // The tick lets the new component start before a test reads isEnable, so SetScreen has to come
    // before this call. The engine owns the object; the pointer must not be used once the object
    // is destroyed.
    Recorder* Make() {
        rw::GameObject* obj = engine_.CreateObject("Recorder");
        Recorder* rec = obj->AddComponent<Recorder>();
        engine_.Tick(1.0 / 60.0);
        return rec;
    }
    void TearDown() override { rw::FrameCapture::SetScreen(0, 0); }
    std::vector<std::filesystem::path> Videos() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path())) out.push_back(e.path());
        return out;
    }

    rwtest::ScreensState state_;
    rw::Engine engine_;
    rwtest::TempDir dir_;
    // Declared after dir_ because its initialiser reads dir_.str(). Members end in reverse order,
    // so the variable's scope ends before the folder object does.
    rwtest::ScopedEnv videos_{"RAILWIND_VIDEOS_DIR", dir_.str()};
};

}  // namespace

TEST_F(RecorderFixture, WithoutDrawnFramesEveryOperationIsRefused) {
    rw::FrameCapture::SetScreen(0, 0);
    Recorder* rec = Make();
    // The recorder registers itself as the instance even when it cannot record, so code that
    // reaches it through Instance still finds it.
    EXPECT_EQ(Recorder::Instance.get(), rec);
    EXPECT_FALSE(rec->isEnable);
    EXPECT_FALSE(rec->StartRecord());
    EXPECT_FALSE(rec->PauseRecord());
    EXPECT_FALSE(rec->ResumeRecord());
    EXPECT_FALSE(rec->StopRecord());
    EXPECT_FALSE(rec->ShareRecord());
    EXPECT_FALSE(rec->PlayRecord());
    EXPECT_FALSE(rec->TakeThumbnail());
    EXPECT_FALSE(rec->isAvailableVideo);
    EXPECT_TRUE(Videos().empty());
}

// One button press: what the call returns, and what both flags read afterwards. A paused recorder
// reports recording as false, so the two flags are never expected true together.
struct ButtonStep {
    const char* op;
    bool result;
    bool recording, paused;
};

TEST_F(RecorderFixture, RecordButtonsActOnceEachInTurn) {
    rw::FrameCapture::SetScreen(64, 48);
    Recorder* rec = Make();
    ASSERT_TRUE(rec->isEnable);
    // Four of the eleven presses are accepted: start, pause, resume and stop, in that order. The
    // others are refused and must leave the flags as they were; a second start, for example,
    // returns false while the recording runs on.
    const ButtonStep steps[] = {
        {"stop", false, false, false},  {"pause", false, false, false}, {"start", true, true, false},
        {"start", false, true, false},  {"resume", false, true, false}, {"pause", true, false, true},
        {"pause", false, false, true},  {"resume", true, true, false},  {"stop", true, false, false},
        {"stop", false, false, false},  {"resume", false, false, false},
    };
    for (const ButtonStep& s : steps) {
        const std::string op = s.op;
        // Any name other than the first three falls through to StopRecord, so a mistyped op would
        // press stop.
        const bool got = op == "start"   ? rec->StartRecord()
                         : op == "pause" ? rec->PauseRecord()
                         : op == "resume" ? rec->ResumeRecord()
                                          : rec->StopRecord();
        EXPECT_EQ(got, s.result) << op;
        EXPECT_EQ(rec->recording(), s.recording) << "after " << op;
        EXPECT_EQ(rec->paused(), s.paused) << "after " << op;
    }
    EXPECT_TRUE(rec->isAvailableVideo);
    const auto videos = Videos();
    // A pause and resume stay inside one file, and the refused second start adds none. The
    // assertion ends the test on an empty list before videos[0] is read.
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0], std::filesystem::path(rec->lastVideo()));
    EXPECT_EQ(videos[0].extension(), ".mp4");
    // Searching backwards from position 0 can match at the very beginning alone, which makes this
    // a prefix test.
    EXPECT_EQ(videos[0].filename().string().rfind("railwind-rush-", 0), 0u);
}

TEST_F(RecorderFixture, EachRecordingGetsItsOwnFileAndTheShareButtonFollows) {
    rw::FrameCapture::SetScreen(64, 48);
    Recorder* rec = Make();
    rw::GameObject* share = engine_.CreateObject("ButShareVideo");
    auto* button = share->AddComponent<rw::Button>();
    share->AddComponent<rw::ButtonStatus>();
    rw::Modules::SetStatusButShareVideo(share);
    EXPECT_FALSE(button->interactable) << "nothing recorded yet";
    ASSERT_TRUE(rec->StartRecord());
    ASSERT_TRUE(rec->StopRecord());
    // Kept as a separate string, because lastVideo names the newer file once the second recording
    // starts.
    const std::string first = rec->lastVideo();
    ASSERT_TRUE(rec->StartRecord());
    ASSERT_TRUE(rec->StopRecord());
    // No tick runs between the two recordings, so engine time is the same for both and the names
    // must differ by something else.
    EXPECT_NE(rec->lastVideo(), first);
    EXPECT_EQ(Videos().size(), 2u);
    EXPECT_TRUE(rec->isAvailableVideo);
    // The button's state is worked out during this call, so it is made again now that a video is
    // on offer.
    rw::Modules::SetStatusButShareVideo(share);
    EXPECT_TRUE(button->interactable);
}

TEST_F(RecorderFixture, RemovingTheRecorderCompletesItsRecording) {
    rw::FrameCapture::SetScreen(64, 48);
    Recorder* rec = Make();
    ASSERT_TRUE(rec->StartRecord());
    // Read while the recorder still exists; after the destruction below, rec may no longer be
    // used.
    const std::string path = rec->lastVideo();
    engine_.Destroy(rec->gameObject());
    // The tick carries the removal through. StopRecord is never called, so the removal itself has
    // to finish the file and clear Instance.
    engine_.Tick(1.0 / 60.0);
    EXPECT_EQ(Recorder::Instance.get(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(RecorderFixture, ShareShowsTheFolderOfACompleteRecordingAndPlayOpensTheFile) {
    rwtest::FakeUrlOpener opener;
    rw::FrameCapture::SetScreen(64, 48);
    Recorder* rec = Make();
    // Nothing recorded yet: nothing to share or play, and no opener runs.
    EXPECT_FALSE(rec->ShareRecord());
    EXPECT_FALSE(rec->PlayRecord());
    EXPECT_TRUE(opener.Arguments().empty());

    ASSERT_TRUE(rec->StartRecord());
    // Sharing while recording completes the file first.
    ASSERT_TRUE(rec->ShareRecord());
    EXPECT_FALSE(rec->recording());
    // Sharing hands over the folder, while playing further down hands over the file itself.
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{dir_.str()});
    EXPECT_FALSE(rec->isAvailableVideo) << "the share completed";

    opener.Forget();
    // Playing still works after the share has withdrawn the offer, so it does not depend on
    // isAvailableVideo.
    ASSERT_TRUE(rec->PlayRecord());
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{rec->lastVideo()});
}

TEST_F(RecorderFixture, AFailedShareKeepsTheVideoOnOffer) {
    rwtest::FakeUrlOpener opener;
    // With no opener both calls fail, and the flag has to survive, since a completed share is what
    // clears it.
    opener.RemoveOpener();
    rw::FrameCapture::SetScreen(64, 48);
    Recorder* rec = Make();
    ASSERT_TRUE(rec->StartRecord());
    ASSERT_TRUE(rec->StopRecord());
    EXPECT_FALSE(rec->ShareRecord());
    EXPECT_FALSE(rec->PlayRecord());
    EXPECT_TRUE(rec->isAvailableVideo);
}

TEST_F(RecorderFixture, AFolderThatCannotBeMadeRefusesTheStart) {
    // A file stands where the folder should be.
    const std::string blocked = (dir_.path() / "blocked").string();
    // The temporary stream closes at the end of this statement, leaving a regular file, and no
    // folder can be created beneath one.
    std::ofstream(blocked) << "x";
    rwtest::ScopedEnv videos("RAILWIND_VIDEOS_DIR", blocked + "/videos");
    rw::FrameCapture::SetScreen(64, 48);
    Recorder* rec = Make();
    // Being enabled depends on drawn frames and not on the folder, so the obstacle shows up at the
    // start of a recording.
    ASSERT_TRUE(rec->isEnable);
    EXPECT_FALSE(rec->StartRecord());
    EXPECT_FALSE(rec->isAvailableVideo);
    EXPECT_FALSE(rec->recording());
}

TEST_F(RecorderFixture, DumpTellsTheRecordingsStateFileAndClock) {
    rw::FrameCapture::SetScreen(64, 48);
    Recorder* rec = Make();
    ASSERT_TRUE(rec->StartRecord());
    ASSERT_TRUE(rec->PauseRecord());
    nlohmann::json d = Recorder::DumpState();
    // State 2 is paused; after the stop below it reads 0.
    EXPECT_EQ(d["state"], 2);
    EXPECT_EQ(d["video"], rec->lastVideo());
    EXPECT_EQ(d["complete"], false);
    EXPECT_TRUE(d["startedAt"].is_number());
    EXPECT_TRUE(d["stoppedAt"].is_null());
    // Time passes while the recording is paused, and the clock counts it: the span between start
    // and stop comes to 0.25.
    engine_.Tick(0.25);
    ASSERT_TRUE(rec->StopRecord());
    // The encoder completes the file behind the stop.
    ASSERT_TRUE(rw::test::FramesUntil(engine_, [&] { return rec->videoComplete(); }));
    d = Recorder::DumpState();
    EXPECT_EQ(d["state"], 0);
    EXPECT_EQ(d["complete"], true);
    EXPECT_EQ(d["width"], 64);
    // The stop time is taken at StopRecord, so the frames spent waiting for the file to complete
    // do not lengthen the span.
    EXPECT_NEAR(d["stoppedAt"].get<double>() - d["startedAt"].get<double>(), 0.25, 1e-6);
}
