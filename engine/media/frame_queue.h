#pragma once
// A bounded pool of reusable frame buffers between the thread that captures
// frames and the thread that encodes them. The capturing side never waits:
// when every buffer is taken it is told so and the frame counts as dropped.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace rw {

class FrameQueue {
public:
    // `capacity` buffers of `frameBytes` bytes each, allocated once here.
    FrameQueue(size_t capacity, size_t frameBytes);

    // Capturing side: a free buffer's slot, or -1 (the frame is dropped and
    // counted) when all are queued or being encoded.
    int Acquire();
    uint8_t* data(int slot) { return buffers_[static_cast<size_t>(slot)].data(); }
    size_t frameBytes() const { return frameBytes_; }
    // Hands a filled buffer to the encoding side, in order.
    void Push(int slot);

    // Encoding side: the oldest filled slot; waits for one. -1 once the queue
    // is closed and empty.
    int Pop();
    // Gives an encoded buffer back for reuse.
    void Release(int slot);
    // No more frames: Pop drains what is queued and then returns -1.
    void Close();

    size_t dropped() const;

private:
    const size_t frameBytes_;
    std::vector<std::vector<uint8_t>> buffers_;
    mutable std::mutex mutex_;
    std::condition_variable filled_;
    std::vector<int> free_;
    std::deque<int> queued_;
    size_t dropped_ = 0;
    bool closed_ = false;
};

}  // namespace rw
