// Loading the game as a headless run does: the loading scene fills the pools,
// then the main scene is built (scene files, prefabs, sounds without samples).
// The first repetition is the cold one; later ones find the parsed prefab
// files and the sounds the process already made, as a second scene load would.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/game_run.h"
#include "engine/audio/sound_library.h"
#include "engine/render/frames_drawn.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_LoadMainScene(benchmark::State& state) {
    rw::FramesDrawn::Set(false);
    rw::SoundLibrary::SkipSamples(true);
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        auto engine = rw::bench::LoadMainScene();
        state.counters["load_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.counters["loading_frames"] = static_cast<double>(engine->time().frameCount);
        const Clock::time_point t1 = Clock::now();
        engine.reset();
        state.counters["teardown_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();
    }
    rw::SoundLibrary::SkipSamples(false);
    rw::FramesDrawn::Set(true);
}
BENCHMARK(BM_LoadMainScene)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(false)->Unit(benchmark::kMillisecond);

}  // namespace
