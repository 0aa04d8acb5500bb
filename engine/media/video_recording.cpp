#include "engine/media/video_recording.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include "engine/media/video_encoder.h"

namespace rw {

namespace {

// Nice steps the recording's threads stand below the game's.
constexpr int kNiceBelowGame = 10;

// Lowers the calling thread's priority; threads it creates afterwards (the
// encoder's) inherit it.
void LowerThisThreadsPriority() {
    const id_t self = static_cast<id_t>(gettid());
    const int nice = getpriority(PRIO_PROCESS, self);
    setpriority(PRIO_PROCESS, self, std::min(nice + kNiceBelowGame, 19));
}

}  // namespace

VideoRecording::VideoRecording(size_t queueFrames) : queueFrames_(queueFrames) {}

VideoRecording::~VideoRecording() {
    Stop();
    WaitFinished();
}

void VideoRecording::WaitFinished() {
    if (worker_.joinable()) worker_.join();
}

bool VideoRecording::Start(const std::string& path, int width, int height, int fps) {
    if (state_ != State::Idle) return false;
    WaitFinished();
    {
        std::lock_guard lock(mutex_);
        error_.clear();
        metadata_.clear();
    }
    // The worker opens the file, so the encoder's threads are its own; the
    // outcome is awaited here, so a start that fails says so at once.
    auto queue = std::make_shared<FrameQueue>(queueFrames_, static_cast<size_t>(std::max(width, 0)) *
                                                                static_cast<size_t>(std::max(height, 0)) * 4);
    std::promise<std::string> opened;
    std::future<std::string> outcome = opened.get_future();
    done_ = false;
    worker_ = std::thread(&VideoRecording::Work, this, queue, path, width, height, fps, std::move(opened));
    if (std::string error = outcome.get(); !error.empty()) {
        worker_.join();
        std::lock_guard lock(mutex_);
        error_ = std::move(error);
        return false;
    }
    width_ = width;
    height_ = height;
    fps_ = fps;
    path_ = path;
    queued_ = 0;
    written_ = 0;
    queue_ = std::move(queue);
    state_ = State::Recording;
    return true;
}

bool VideoRecording::Pause() {
    if (state_ != State::Recording) return false;
    state_ = State::Paused;
    return true;
}

bool VideoRecording::Resume() {
    if (state_ != State::Paused) return false;
    state_ = State::Recording;
    return true;
}

bool VideoRecording::Stop() {
    if (state_ == State::Idle) return false;
    if (pendingSlot_ >= 0) queue_->Release(pendingSlot_);
    pendingSlot_ = -1;
    queue_->Close();
    state_ = State::Idle;
    return true;
}

void VideoRecording::SetMetadata(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    metadata_.emplace_back(key, value);
}

uint8_t* VideoRecording::AcquireFrame() {
    if (state_ != State::Recording) return nullptr;
    if (pendingSlot_ < 0) pendingSlot_ = queue_->Acquire();
    return pendingSlot_ >= 0 ? queue_->data(pendingSlot_) : nullptr;
}

void VideoRecording::SubmitFrame() {
    if (pendingSlot_ < 0) return;
    queue_->Push(pendingSlot_);
    pendingSlot_ = -1;
    ++queued_;
}

int64_t VideoRecording::framesDropped() const {
    return queue_ ? static_cast<int64_t>(queue_->dropped()) : 0;
}

std::string VideoRecording::lastError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void VideoRecording::Work(std::shared_ptr<FrameQueue> queue, std::string path, int width, int height, int fps,
                          std::promise<std::string> opened) {
    LowerThisThreadsPriority();
    std::string error;
    std::unique_ptr<VideoEncoder> encoder = VideoEncoder::Open(path, width, height, fps, error);
    if (!encoder) {
        done_ = true;
        opened.set_value(error.empty() ? "cannot open " + path : error);
        return;
    }
    opened.set_value("");
    bool good = true;
    for (int slot; (slot = queue->Pop()) >= 0;) {
        // After a write error the rest is only given back, so capture goes on
        // dropping nothing and the error is reported at the end.
        if (good) {
            good = encoder->AddFrame(queue->data(slot));
            if (!good) error = "cannot encode a frame into " + path;
        }
        queue->Release(slot);
        if (good) written_ = encoder->framesAdded();
    }
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : metadata_) encoder->SetMetadata(key, value);
    }
    if (good && !encoder->Finish(error)) good = false;
    // The file is closed before the recording counts as finished.
    encoder.reset();
    {
        std::lock_guard lock(mutex_);
        if (!good) error_ = error;
    }
    done_ = true;
}

}  // namespace rw
