#pragma once
// Gameplay recording. The main page's record buttons and the share buttons'
// look reach the single instance as the registered RecordService; the run
// stops a recording at a crash.
// A recording is an H.264 MP4 of the drawn frames (at most 30 a second) in
// the user's videos folder ($RAILWIND_VIDEOS_DIR overrides it); the service
// is ready only where frames are drawn (never headless). Sharing hands the
// folder to the desktop's opener, playing the file itself.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "game/services/record_service.h"

namespace rw {

class VideoRecording;

class Recorder final : public Component, public RecordService {
    RW_COMPONENT(Recorder)

public:
    inline static Handle<Recorder> Instance;
    bool isEnable = false;          // the service can record (frames are drawn, a folder is known)
    bool isAvailableVideo = false;  // a recording was started since the last share

    static constexpr int kFramesPerSecond = 30;

    // Each returns true when it did something; all are false while !isEnable.
    bool StartRecord() override;
    bool PauseRecord() override;
    bool ResumeRecord() override;
    bool StopRecord() override;
    // Completes a running recording, then opens the videos folder.
    bool ShareRecord() override;
    bool AvailableVideo() const override { return isAvailableVideo; }
    // The next drawn frame becomes the thumbnail (SetThumbnail's picture, or
    // one of the recorder's own).
    bool TakeThumbnail();
    // Opens the last completed recording with the desktop's player.
    bool PlayRecord();
    bool SetThumbnail(TexturePtr texture);

    bool recording() const;
    bool paused() const;
    // The file of the current or last recording ("" before the first).
    const std::string& lastVideo() const { return lastVideo_; }
    // That file is finished and whole (its encoder completes it after a stop).
    bool videoComplete() const;
    const std::string& folder() const { return folder_; }
    const TexturePtr& thumbnail() const { return thumbnail_; }
    const VideoRecording* service() const { return recording_.get(); }

    // The "recorder" section of the state dump: the flags, the recording's
    // state (0 idle, 1 recording, 2 paused), its file and frame counts, and
    // the clock (unscaled seconds) at its start and stop.
    static nlohmann::json DumpState();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    // The service's events.
    void OnReadyForRecording(bool ready);
    void OnUploadCompleted();
    std::string NewVideoPath() const;
    void TagAndStop();
    bool WaitForVideo();
    void ReportFailure();

    std::shared_ptr<VideoRecording> recording_;
    std::string folder_;
    std::string lastVideo_;
    bool failurePending_ = false;  // a stopped recording's failure is still to be told
    double startedAt_ = -1, stoppedAt_ = -1;
    TexturePtr thumbnail_;
};

}  // namespace rw
