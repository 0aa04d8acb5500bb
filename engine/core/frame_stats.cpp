/*
 * Sums the time and draw calls of frames in one file-local record, which Take turns into averages
 * and clears.
 */
#include "engine/core/frame_stats.h"

#include <chrono>

namespace rw {

namespace {
struct Sums {
    int frames = 0;
    double logic = 0, physics = 0, draw = 0;
    int64_t drawCalls = 0;
};
Sums sums;
double lastTake = FrameStats::Now();
}  // namespace

void FrameStats::AddTick(double tickSeconds, double physicsSeconds) {
    ++sums.frames;
    // The tick includes the fixed steps, so a 10 ms tick with 4 ms of physics adds 6 ms of logic.
    sums.logic += tickSeconds - physicsSeconds;
    sums.physics += physicsSeconds;
}

void FrameStats::AddDraw(double seconds, int drawCalls) {
    sums.draw += seconds;
    sums.drawCalls += drawCalls;
}

FrameStats::Averages FrameStats::Take() {
    Averages a;
    a.frames = sums.frames;
    const double now = Now();
    a.seconds = now - lastTake;
    lastTake = now;
    // Ticks are the divisor for drawing too; with no tick, the averages stay zero and the reset
    // below discards any draws summed.
    if (sums.frames > 0) {
        const double n = sums.frames;
        a.logicMs = sums.logic * 1000.0 / n;
        a.physicsMs = sums.physics * 1000.0 / n;
        a.drawMs = sums.draw * 1000.0 / n;
        a.drawCalls = static_cast<double>(sums.drawCalls) / n;
    }
    sums = Sums{};
    return a;
}

double FrameStats::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace rw
