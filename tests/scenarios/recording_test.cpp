// A scripted run recorded as a player would record it (tests/scenarios/
// recording.txt): the record button on the menu, a tap to play, a crash that
// stops the recording. The file is read back with libavformat: every frame
// taken is in it, at the window's size and thirty a second of the clock. A
// headless run never records.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "run_game.h"
#include "tests/support/video_probe.h"

using nlohmann::json;
using rwtest::ReadFile;
using rwtest::RunGame;

namespace {

const std::string kDeviceEnv = "env RAILWIND_DEVICE_ID=recording-scenario-device";

// The guide done and the first-game-over gift paid, as in a second session.
// A window runs on a virtual display of its own: on a shared one another
// window taking the focus would pause the run.
json RunRecordingScript(const std::string& dir, bool window) {
    EXPECT_TRUE(rwtest::StoreProtected(dir + "/store", kDeviceEnv, {"SaveBonusWinFirst '1;0;0'", "SaveGameGuide NO"}));
    std::filesystem::create_directories(dir + "/videos");
    const auto r = RunGame(std::string(window ? "" : "--headless") + " --size 540x960 --seed 1 --seconds 29 --input " +
                               std::string(RW_SCENARIO_DIR) + "/recording.txt --prefs " + dir +
                               "/store --dump-state " + dir + "/s.json",
                           kDeviceEnv + " RAILWIND_VIDEOS_DIR=" + dir + "/videos" +
                               (window ? " xvfb-run -a -s '-screen 0 540x960x24'" : ""));
    EXPECT_EQ(r.status, 0) << r.stderrText;
    return json::parse(ReadFile(dir + "/s.json"));
}

}  // namespace

TEST(RecordingScenario, ARunFromTheMenuToItsCrashIsAVideoOfEveryFrameTaken) {
    const std::string dir = rwtest::ScratchDir("recording");
    const json s = RunRecordingScript(dir, true);
    const json& rec = s["recorder"];
    ASSERT_TRUE(rec.is_object());
    EXPECT_TRUE(rec["isEnable"]);
    EXPECT_EQ(rec["state"], 0) << "the crash stopped the recording";
    EXPECT_EQ(s["mainScreen"]["statusRecord"], 0);
    EXPECT_EQ(s["Modules"]["statusGame"], 5);
    EXPECT_EQ(s["runFlow"]["openBoxes"], json::array({"MessageSaveMe"}));
    EXPECT_TRUE(rec["isAvailableVideo"]) << "the save-me box offers it for sharing";
    EXPECT_TRUE(rec["complete"]);

    // Started by the click at 8.5 s, stopped as the save-me box opened.
    const double started = rec["startedAt"], stopped = rec["stoppedAt"];
    EXPECT_NEAR(started, 8.5, 1.0 / 30);
    EXPECT_GT(stopped, 27.25);
    EXPECT_LT(stopped, 29.0);
    // One frame every 1/30 s of the clock was taken (queued, or dropped by a
    // full queue on a busy machine).
    const int64_t queued = rec["framesQueued"], dropped = rec["framesDropped"];
    EXPECT_LE(std::abs(static_cast<double>(queued + dropped) - 30 * (stopped - started)), 1.0);
    EXPECT_GT(queued, 0);
    EXPECT_EQ(rec["framesWritten"], queued);

    ASSERT_TRUE(rec["video"].is_string());
    const std::filesystem::path video = rec["video"].get<std::string>();
    EXPECT_EQ(video.parent_path(), std::filesystem::path(dir + "/videos"));
    const rwtest::VideoFacts v = rwtest::ProbeVideo(video.string());
    ASSERT_TRUE(v.opened) << video;
    EXPECT_EQ(v.codec, "h264");
    EXPECT_EQ(v.width, 540);
    EXPECT_EQ(v.height, 960);
    EXPECT_EQ(v.frames, queued);
    EXPECT_NEAR(v.duration, static_cast<double>(queued) / 30, 1e-3);
    // The first picture is the menu under its sky, not an empty buffer.
    EXPECT_GT(v.topLuma, 40);
    EXPECT_EQ(v.tags.count("title"), 1u);
    EXPECT_EQ(v.tags.count("score") ? v.tags.at("score") : "",
              std::to_string(std::llround(s["Modules"]["totalScore"].get<double>())));
    std::filesystem::remove_all(dir);
}

TEST(RecordingScenario, AHeadlessRunNeverRecords) {
    const std::string dir = rwtest::ScratchDir("recording-headless");
    const json s = RunRecordingScript(dir, false);
    const json& rec = s["recorder"];
    EXPECT_FALSE(rec["isEnable"]);
    EXPECT_FALSE(rec["isAvailableVideo"]);
    EXPECT_TRUE(rec["video"].is_null());
    EXPECT_EQ(s["mainScreen"]["statusRecord"], 0) << "the button kept its look";
    EXPECT_TRUE(std::filesystem::is_empty(dir + "/videos"));
    std::filesystem::remove_all(dir);
}
