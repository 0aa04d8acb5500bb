/*
 * Keeps a running due time and sleeps until it, measuring the real gap between calls separately.
 */
#include "app/frame_pacer.h"

#include <chrono>
#include <thread>

#include "engine/core/frame_stats.h"

namespace rw {

double FramePacer::Next(double period, double fallback) {
    if (!started_) {
        started_ = true;
        last_ = due_ = clock_.Now();
        return period > 0 ? period : fallback;
    }
    if (period > 0) {
        due_ += period;
        // With due_ at 10.0, a clock at 10.3 is over the 0.25 limit and resets due_ to 10.3; at
        // 10.2 the schedule stands and the wait ends at once.
        if (clock_.Now() > due_ + kStall) due_ = clock_.Now();
        clock_.SleepUntil(due_);
    }
    const double now = clock_.Now();
    const double dt = now - last_;
    last_ = now;
    return dt;
}

double SteadyClock::Now() { return FrameStats::Now(); }

void SteadyClock::SleepUntil(double t) {
    const auto until = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(t)));
    std::this_thread::sleep_until(until);
}

}  // namespace rw
