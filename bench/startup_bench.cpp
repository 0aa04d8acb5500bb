// Per-frame costs that start-up adds: the frame-time measurement every engine
// frame pays, the window's pacing step, the sound system's start of a
// one-shot with its count by clip, and the overlay's 30-line cut.
#include <benchmark/benchmark.h>

#include <string>

#include "app/frame_pacer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_library.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stats.h"
#include "game/state/debug_controller.h"

namespace {

void BM_FrameStatsTick(benchmark::State& state) {
    for (auto _ : state) {
        const double start = rw::FrameStats::Now();
        const double physics = rw::FrameStats::Now() - start;
        rw::FrameStats::AddTick(rw::FrameStats::Now() - start, physics);
    }
    benchmark::DoNotOptimize(rw::FrameStats::Take());
}
BENCHMARK(BM_FrameStatsTick);

// A clock that never waits, so the step itself is measured.
class CountingClock final : public rw::FramePacer::Clock {
public:
    double now = 0;
    double Now() override { return now += 1e-4; }
    void SleepUntil(double t) override {
        if (t > now) now = t;
    }
};

void BM_FramePacerNext(benchmark::State& state) {
    CountingClock clock;
    rw::FramePacer pacer(clock);
    for (auto _ : state) benchmark::DoNotOptimize(pacer.Next(1.0 / 60.0, 1.0 / 60.0));
}
BENCHMARK(BM_FramePacerNext);

void BM_OneShotStartCounted(benchmark::State& state) {
    rw::Engine engine;
    rw::AudioSystem& audio = engine.GetSystem<rw::AudioSystem>();
    rw::AudioSystem::StartArgs args;
    args.clip = rw::SoundLibrary::Get("coin");
    args.oneShot = true;
    for (auto _ : state) {
        const rw::VoiceId v = audio.Start(nullptr, args);
        audio.Stop(v);
    }
    state.counters["started"] = static_cast<double>(audio.startedCount());
}
BENCHMARK(BM_OneShotStartCounted);

void BM_OverlayCut(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 33; ++i) text += "\nFPS:" + std::to_string(50 + i);
    for (auto _ : state) benchmark::DoNotOptimize(rw::DebugController::LastLines(text, rw::DebugController::kMaxLines));
}
BENCHMARK(BM_OverlayCut);

}  // namespace
