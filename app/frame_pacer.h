#pragma once
// Paces the frames of a windowed run by a clock: waits until the next frame is
// due at the target period and reports the time measured since the previous
// frame began, so the game advances at the speed of real time whatever the
// frame rate. Frames are due on a fixed schedule (no drift from oversleeping);
// after a stall the schedule restarts from now instead of racing to catch up.
namespace rw {

class FramePacer {
public:
    // Seconds on a monotonic clock, and a wait until a time on it.
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual double Now() = 0;
        virtual void SleepUntil(double t) = 0;
    };

    // A schedule further behind than this restarts from now.
    static constexpr double kStall = 0.25;

    explicit FramePacer(Clock& clock) : clock_(clock) {}

    // Waits for the next frame at `period` seconds a frame (0: no wait) and
    // returns the seconds since the previous call; the first call returns
    // `period` (or `fallback` when period is 0) without waiting.
    double Next(double period, double fallback);

private:
    Clock& clock_;
    double due_ = 0, last_ = 0;
    bool started_ = false;
};

// The steady clock of the machine.
class SteadyClock final : public FramePacer::Clock {
public:
    double Now() override;
    void SleepUntil(double t) override;
};

}  // namespace rw
