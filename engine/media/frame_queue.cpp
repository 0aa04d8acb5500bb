/*
 * Passes slot numbers, not pixels, round a circle: Acquire, Push, Pop, Release. One mutex guards
 * both lists, the closed flag and the drop count. Buffer bytes are reached without it, so a slot
 * must have one holder at a time.
 */
#include "engine/media/frame_queue.h"

namespace rw {

FrameQueue::FrameQueue(size_t capacity, size_t frameBytes)
    : frameBytes_(frameBytes), buffers_(capacity, std::vector<uint8_t>(frameBytes)) {
    // Filled backwards because Acquire takes from the back: capacity 3 gives {2, 1, 0}, and slot 0
    // goes out first.
    for (size_t i = capacity; i-- > 0;) free_.push_back(static_cast<int>(i));
}

int FrameQueue::Acquire() {
    std::lock_guard lock(mutex_);
    if (free_.empty() || closed_) {
        ++dropped_;
        return -1;
    }
    const int slot = free_.back();
    free_.pop_back();
    return slot;
}

void FrameQueue::Push(int slot) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(slot);
    }
    // Notified after unlocking, so the woken thread needn't wait for this one's lock.
    filled_.notify_one();
}

int FrameQueue::Pop() {
    std::unique_lock lock(mutex_);
    filled_.wait(lock, [this] { return !queued_.empty() || closed_; });
    if (queued_.empty()) return -1;
    const int slot = queued_.front();
    queued_.pop_front();
    return slot;
}

void FrameQueue::Release(int slot) {
    std::lock_guard lock(mutex_);
    free_.push_back(slot);
}

void FrameQueue::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    filled_.notify_all();
}

size_t FrameQueue::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

}  // namespace rw
