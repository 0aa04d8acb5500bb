// The window's frame pacing on a fake clock: each frame takes the time its
// work and its wait took, frames are due on a fixed schedule, and a stall
// restarts the schedule instead of rushing frames to catch up.
#include <gtest/gtest.h>

#include <vector>

#include "app/frame_pacer.h"

namespace {

// A clock that advances only by work the test does and by sleeps.
class FakeClock final : public rw::FramePacer::Clock {
public:
    double now = 100.0;
    double oversleep = 0;  // every sleep wakes this late
    std::vector<double> sleptUntil;
    double Now() override { return now; }
    void SleepUntil(double t) override {
        sleptUntil.push_back(t);
        if (t > now) now = t + oversleep;
    }
};

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, FramesTakeTheMeasuredTime) {
    struct Case {
        const char* what;
        std::vector<double> work;  // seconds of each frame's work
        double period, oversleep;
        std::vector<double> deltas;  // what Next returns after each frame's work
    };
    const Case cases[] = {
        {"light frames wait for 60 a second", {0.004, 0.010, 0.001}, kPeriod, 0, {kPeriod, kPeriod, kPeriod}},
        // The frame after a late one is already due: it does not wait.
        {"a heavy frame takes its own time", {0.004, 0.030, 0.004}, kPeriod, 0, {kPeriod, 0.030, 0.004}},
        {"no target: no wait", {0.004, 0.007}, 0, 0, {0.004, 0.007}},
        {"late wake-ups are measured, not drifted", {0.002, 0.002}, kPeriod, 0.001, {kPeriod + 0.001, kPeriod}},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        clock.oversleep = c.oversleep;
        rw::FramePacer pacer(clock);
        EXPECT_DOUBLE_EQ(pacer.Next(c.period, 0.5), c.period > 0 ? c.period : 0.5) << c.what;
        for (size_t i = 0; i < c.work.size(); ++i) {
            clock.now += c.work[i];
            EXPECT_NEAR(pacer.Next(c.period, 0.5), c.deltas[i], 1e-9) << c.what << ", frame " << i;
        }
    }
}

TEST(FramePacer, AStallRestartsTheSchedule) {
    FakeClock clock;
    rw::FramePacer pacer(clock);
    pacer.Next(kPeriod, kPeriod);
    clock.now += 1.0;  // a second-long hitch
    EXPECT_NEAR(pacer.Next(kPeriod, kPeriod), 1.0, 1e-9);
    // The next frames are due a period apart from the hitch, not at once.
    clock.now += 0.001;
    EXPECT_NEAR(pacer.Next(kPeriod, kPeriod), kPeriod, 1e-9);
    EXPECT_NEAR(clock.sleptUntil.back(), 101.0 + kPeriod, 1e-9);
}

}  // namespace
