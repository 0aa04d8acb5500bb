// One minute of full-speed play by the bot, headless, frame by frame: the
// median and 99th percentile frame, the heap blocks made per frame once the
// run is going, and the share of the frame spent in the physics step. Run
// once with the mover broadphase and once with Bullet's tree broadphase
// (the way every moved collider used to be re-placed), side by side; and once
// as a window would run it, with the work that only serves drawing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/alloc_count.h"
#include "engine/physics/physics_world.h"
#include "engine/render/frames_drawn.h"
#include "game/state/modules.h"
#include "bench/game_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// Two systems around the physics world: the engine steps systems in the
// order they were made, so the time between them is the physics step.
struct StepClock {
    Clock::time_point started;
    Clock::duration total{};
};
StepClock g_physics;

class StepClockStart final : public rw::EngineSystem {
public:
    void FixedStep(float) override { g_physics.started = Clock::now(); }
};

class StepClockStop final : public rw::EngineSystem {
public:
    void FixedStep(float) override { g_physics.total += Clock::now() - g_physics.started; }
};

void BracketPhysics(rw::Engine& engine) {
    engine.GetSystem<StepClockStart>();
    engine.GetSystem<rw::PhysicsWorld>();
    engine.GetSystem<StepClockStop>();
}

double Percentile(std::vector<double>& sorted, double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
}

void BM_BotMinute(benchmark::State& state) {
    rw::FramesDrawn::Set(state.range(1) != 0);
    auto engine = rw::bench::WithTreeBroadphase(state.range(0) != 0, [] { return rw::bench::StartBotRun(BracketPhysics); });
    constexpr int kFrames = 60 * 60;
    std::vector<double> frameUs;
    frameUs.reserve(kFrames);
    long allocations = 0;
    long playing = 0;
    long playAllocations = 0;  // in frames that begin and end in play
    long playFrames = 0;
    Clock::duration total{};
    g_physics.total = {};
    for (auto _ : state) {
        const long before = rw::bench::AllocationCount();
        rw::bench::TraceAllocations(true);
        for (int f = 0; f < kFrames; ++f) {
            const bool wasPlaying = rw::Modules::statusGame == rw::StatusGame::play;
            const long made = rw::bench::AllocationCount();
            const Clock::time_point t0 = Clock::now();
            engine->Tick(rw::bench::kFrame);
            const Clock::duration d = Clock::now() - t0;
            total += d;
            frameUs.push_back(std::chrono::duration<double, std::micro>(d).count());
            const bool isPlaying = rw::Modules::statusGame == rw::StatusGame::play;
            playing += isPlaying;
            if (wasPlaying && isPlaying) {
                playAllocations += rw::bench::AllocationCount() - made;
                ++playFrames;
            }
        }
        rw::bench::TraceAllocations(false);
        allocations += rw::bench::AllocationCount() - before;
    }
    std::sort(frameUs.begin(), frameUs.end());
    const auto frames = static_cast<double>(frameUs.size());
    state.counters["us_per_frame_p50"] = Percentile(frameUs, 0.5);
    state.counters["us_per_frame_p99"] = Percentile(frameUs, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // The same over the frames of a run going on, without those that start
    // or end one (a crash, the pages after it, the menu).
    state.counters["allocs_per_play_frame"] = static_cast<double>(playAllocations) / static_cast<double>(std::max(playFrames, 1L));
    state.counters["physics_share"] =
        std::chrono::duration<double>(g_physics.total) / std::chrono::duration<double>(total);
    state.counters["physics_us_per_frame"] =
        std::chrono::duration<double, std::micro>(g_physics.total).count() / frames;
    // Shows that the bot really played the minute.
    state.counters["playing"] = static_cast<double>(playing) / frames;
    engine.reset();
    rw::FramesDrawn::Set(true);
}
BENCHMARK(BM_BotMinute)->ArgNames({"tree_broadphase", "frames_drawn"})->Args({0, 0})->Args({1, 0})->Args({0, 1})
    ->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(false)->Unit(benchmark::kMillisecond);

}  // namespace
