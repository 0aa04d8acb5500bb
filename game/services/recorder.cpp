/*
 * Records drawn frames to video files through one VideoRecording, which Start creates and attaches
 * to FrameCapture and later recordings reuse. The operations are gated by isEnable, which Update
 * refreshes from the screen width and the folder. Stopping does not wait for the encoder, so
 * Update polls for its end and reports a failure, while sharing, playing and destruction wait for
 * it. The flag failurePending_ links these paths and keeps one failure from being reported twice.
 */
#include "game/services/recorder.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/time.h"
#include "engine/media/video_recording.h"
#include "engine/platform/desktop_open.h"
#include "engine/platform/user_dirs.h"
#include "engine/render/frame_capture.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {

// The operator's or test's folder for recordings when set (absolute only),
// else the desktop's videos folder.
std::string VideosFolder() {
    // An empty or relative value is passed over: "/data/clips" is taken, "clips" falls through to
    // the desktop's folder.
    if (const char* env = std::getenv("RAILWIND_VIDEOS_DIR"); env && env[0] == '/') return env;
    return UserVideosDirectory();
}

}  // namespace

void Recorder::Awake() {
    Instance = this;
    // Registered before recording_ exists: until Start runs, isEnable is false and the operations
    // return before they touch the null pointer.
    RecordService::Register(this);
}

void Recorder::Start() {
    recording_ = std::make_shared<VideoRecording>();
    folder_ = VideosFolder();
    FrameCapture::Attach(recording_);
    // Set here as well, so that readiness does not wait for the first Update.
    OnReadyForRecording(FrameCapture::screenWidth() > 0 && !folder_.empty());
}

// Readiness follows the screen: a window may open (or close) after the start.
void Recorder::Update() {
    OnReadyForRecording(FrameCapture::screenWidth() > 0 && !folder_.empty());
    if (failurePending_ && recording_->finished()) ReportFailure();
}

// The test of lastVideo_ comes first because it also guards recording_: a path is stored only
// after a successful start, so a non-empty one means the pointer is set. Idle alone is not enough,
// as the encoder may still be writing after a stop.
bool Recorder::videoComplete() const {
    return !lastVideo_.empty() && recording_->state() == VideoRecording::State::Idle && recording_->finished() &&
           recording_->lastError().empty();
}

void Recorder::ReportFailure() {
    // Cleared whether or not there was an error, so each stop is looked at once.
    failurePending_ = false;
    if (const std::string error = recording_->lastError(); !error.empty())
        std::fprintf(stderr, "railwind-rush: recording failed: %s\n", error.c_str());
}

void Recorder::OnDestroy() {
    // Null when the component goes away before its Start. Otherwise a running recording is stopped
    // and waited for while everything is still attached, so its file is completed first.
    if (recording_) {
        TagAndStop();
        WaitForVideo();
    }
    FrameCapture::Attach(nullptr);
    RecordService::Unregister(this);
    // Another recorder may have taken over Instance since; its handle is left alone.
    if (Instance.get() == this) Instance = nullptr;
}

void Recorder::OnReadyForRecording(bool ready) { isEnable = ready; }

void Recorder::OnUploadCompleted() { isAvailableVideo = false; }

// The null test matters to DumpState, which may ask before Start has made the recording.
bool Recorder::recording() const { return recording_ && recording_->state() == VideoRecording::State::Recording; }

bool Recorder::paused() const { return recording_ && recording_->state() == VideoRecording::State::Paused; }

std::string Recorder::NewVideoPath() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 15 characters and a terminator: eight for the date, a hyphen and six for the
    // time.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two recordings in one second get a counter after the time.
    for (int n = 1;; ++n) {
        std::string name = "railwind-rush-" + std::string(stamp);
        if (n > 1) name += "-" + std::to_string(n);
        const std::filesystem::path path = std::filesystem::path(folder_) / (name + ".mp4");
        std::error_code ec;
        // With an error code, exists answers false on failure instead of throwing, so a folder
        // that cannot be examined ends the loop with the current name.
        if (!std::filesystem::exists(path, ec)) return path.string();
    }
}

bool Recorder::StartRecord() {
    // A paused recording is not idle either, so it must be stopped before a new one can start.
    if (!isEnable || recording_->state() != VideoRecording::State::Idle) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    const std::string path = NewVideoPath();
    if (!recording_->Start(path, FrameCapture::screenWidth(), FrameCapture::screenHeight(), kFramesPerSecond)) {
        std::fprintf(stderr, "railwind-rush: cannot record: %s\n", recording_->lastError().c_str());
        return false;
    }
    // These change only after a successful start; a failed one leaves the previous video, its
    // times and the share flag as they were.
    lastVideo_ = path;
    startedAt_ = Time::unscaledTimeAsDouble();
    stoppedAt_ = -1;
    isAvailableVideo = true;
    return true;
}

bool Recorder::PauseRecord() { return isEnable && recording_->Pause(); }

bool Recorder::ResumeRecord() { return isEnable && recording_->Resume(); }

// The file's tags are written as it is completed: the game's title and the
// best score at that moment.
void Recorder::TagAndStop() {
    // Makes a second stop harmless: ShareRecord and OnDestroy call this without checking the
    // state, and the stop time of an already stopped recording is kept.
    if (recording_->state() == VideoRecording::State::Idle) return;
    recording_->SetMetadata("title", InLanguage(AllLanguages::notifiTitle));
    // The cast drops the fraction, so a score of 1234.7 is tagged 1234.
    recording_->SetMetadata("score", std::to_string(static_cast<long long>(Modules::totalScore)));
    recording_->Stop();
    stoppedAt_ = Time::unscaledTimeAsDouble();
    failurePending_ = true;
}

bool Recorder::StopRecord() {
    if (!isEnable || recording_->state() == VideoRecording::State::Idle) return false;
    TagAndStop();
    return true;
}

// The file must be complete before anyone is shown it: the player waits
// for the encoder's last frames here, which a stop alone never does.
bool Recorder::WaitForVideo() {
    recording_->WaitFinished();
    // Reporting here clears the flag, so Update does not print the same failure again.
    if (failurePending_) ReportFailure();
    return videoComplete();
}

bool Recorder::ShareRecord() {
    if (!isEnable) return false;
    TagAndStop();
    if (!WaitForVideo()) return false;
    std::string error;
    if (!DesktopOpener::Open(folder_, error)) {
        std::fprintf(stderr, "railwind-rush: %s\n", error.c_str());
        return false;
    }
    // Reached only when the folder opened; after a failure isAvailableVideo stays set and the
    // share can be tried again.
    OnUploadCompleted();
    return true;
}

bool Recorder::PlayRecord() {
    // Unlike ShareRecord, this refuses a running or paused recording instead of stopping it. The
    // state is tested before the wait, so the wait is only for a recording that has already been
    // stopped.
    if (!isEnable || recording_->state() != VideoRecording::State::Idle || !WaitForVideo()) return false;
    std::string error;
    if (!DesktopOpener::Open(lastVideo_, error)) {
        std::fprintf(stderr, "railwind-rush: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool Recorder::TakeThumbnail() {
    if (!isEnable) return false;
    // An empty texture to receive the picture, made once and used again by later requests unless
    // SetThumbnail has supplied another.
    if (!thumbnail_) thumbnail_ = std::make_shared<Texture>(0, 0, PixelFormat::RGBA8);
    FrameCapture::RequestStill(thumbnail_);
    return true;
}

bool Recorder::SetThumbnail(TexturePtr texture) {
    // Only the format the recorder's own thumbnail has is accepted; a refused texture leaves the
    // current one in place.
    if (!isEnable || !texture || texture->format() != PixelFormat::RGBA8) return false;
    thumbnail_ = std::move(texture);
    return true;
}

nlohmann::json Recorder::DumpState() {
    // Without a recorder the whole section is null. Before Start only rec is null, and the sizes
    // and counts read 0.
    const Recorder* r = Instance.get();
    if (!r) return nullptr;
    const VideoRecording* rec = r->recording_.get();
    const int state = r->recording() ? 1 : r->paused() ? 2 : 0;
    // A negative time means it has not happened: a running recording has stoppedAt_ at -1, which
    // is dumped as null.
    auto stamp = [](double t) { return t < 0 ? nlohmann::json(nullptr) : nlohmann::json(t); };
    return {{"isEnable", r->isEnable},
            {"isAvailableVideo", r->isAvailableVideo},
            {"state", state},
            {"video", r->lastVideo_.empty() ? nlohmann::json(nullptr) : nlohmann::json(r->lastVideo_)},
            {"complete", r->videoComplete()},
            {"width", rec ? rec->width() : 0},
            {"height", rec ? rec->height() : 0},
            {"framesQueued", rec ? rec->framesQueued() : 0},
            {"framesDropped", rec ? rec->framesDropped() : 0},
            {"framesWritten", rec ? rec->framesWritten() : 0},
            {"startedAt", stamp(r->startedAt_)},
            {"stoppedAt", stamp(r->stoppedAt_)}};
}

void Recorder::Reflect(Reflector& r) {
    r.Field("isEnable", isEnable);
    r.Field("isAvailableVideo", isAvailableVideo);
}

}  // namespace rw
