#pragma once
// One recording at a time: the main thread captures frames into a bounded
// queue, a worker thread converts, encodes and writes them (VideoEncoder).
// The main thread never waits on the encoder: a full queue drops the frame
// and counts it, and a stop lets the worker complete the file on its own.
// The worker and the encoder's threads run at a lower priority than the
// game, so on a busy machine the recording, not the game, gives way.
// Pausing stops taking frames; the video simply continues after a resume,
// with no gap.
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/media/frame_queue.h"

namespace rw {

class VideoEncoder;

class VideoRecording {
public:
    enum class State { Idle, Recording, Paused };

    explicit VideoRecording(size_t queueFrames = 6);
    ~VideoRecording();
    VideoRecording(const VideoRecording&) = delete;
    VideoRecording& operator=(const VideoRecording&) = delete;

    // Opens `path` for width × height frames at `fps` and starts the worker
    // (after the last recording's file is complete); false (with lastError)
    // when recording already or the file cannot be made.
    bool Start(const std::string& path, int width, int height, int fps);
    bool Pause();
    bool Resume();
    // Ends the recording at once; the worker then encodes what is queued,
    // applies the tags and completes the file. False when nothing was
    // recording.
    bool Stop();
    // The last recording's file is complete (or failed: see lastError).
    bool finished() const { return !worker_.joinable() || done_.load(); }
    // Waits until it is.
    void WaitFinished();
    // A tag written into the file at Stop.
    void SetMetadata(const std::string& key, const std::string& value);

    State state() const { return state_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int fps() const { return fps_; }
    const std::string& path() const { return path_; }

    // Main thread, while recording: a buffer for one frame (width × height
    // BGRA, bottom-up), or null when the queue is full (the frame is dropped).
    uint8_t* AcquireFrame();
    // Queues the frame filled since AcquireFrame.
    void SubmitFrame();

    // Of the current or last recording: frames queued and frames dropped.
    int64_t framesQueued() const { return queued_; }
    int64_t framesDropped() const;
    // Frames in the file; final once finished.
    int64_t framesWritten() const { return written_.load(); }
    // Why the last Start or the last recording failed ("" when it did not);
    // final once finished.
    std::string lastError() const;

private:
    // Opens the file (its outcome, "" or the reason, goes to `opened`), then
    // encodes until the queue is closed.
    void Work(std::shared_ptr<FrameQueue> queue, std::string path, int width, int height, int fps,
              std::promise<std::string> opened);

    const size_t queueFrames_;
    State state_ = State::Idle;
    int width_ = 0, height_ = 0, fps_ = 0;
    std::string path_;
    std::shared_ptr<FrameQueue> queue_;
    int pendingSlot_ = -1;
    std::thread worker_;
    int64_t queued_ = 0;
    std::atomic<int64_t> written_{0};
    std::atomic<bool> done_{false};
    mutable std::mutex mutex_;  // guards error_ and metadata_
    std::string error_;
    std::vector<std::pair<std::string, std::string>> metadata_;
};

}  // namespace rw
