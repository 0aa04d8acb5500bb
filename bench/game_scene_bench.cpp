// The game scene of a run drawn at 540 × 960 as the game draws it (world and
// interface, shown in a window), with the frame time's median and 95th
// percentile, the processor time of a frame over all threads (steadier than
// the wall clock on a busy machine), and the draw calls and triangles of a
// frame. Run it under Xvfb; `taskset -c 0,1` with LP_NUM_THREADS=2 stands for
// a two-core phone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <epoxy/gl.h>
#include <string>
#include <vector>

#include "app/display.h"
#include "bench/game_run.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Processor time of the whole process (every thread, the renderer's too), in seconds.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The value below which `share` of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    const auto rank = static_cast<size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(rank), samples.end());
    return samples[rank];
}

// Each iteration steps the world one frame (not timed) and draws it; the time
// runs until the frame is finished and shown. The arguments: the render scale
// in percent, and whether the bot plays (the hero, the pursuer and the in-run
// interface on screen) or the track runs on its own.
void GameSceneDraw(benchmark::State& state) {
    // The display serves the engine's read-backs, so the engine comes first
    // (and goes last).
    auto engine = state.range(1) != 0 ? rw::bench::StartBotRun() : rw::bench::StartTrackRun();
    std::string error;
    auto display = rw::Display::Open(kWidth, kHeight, error);
    if (!display) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    display->renderer().SetRenderScale(static_cast<float>(state.range(0)) / 100.0f);
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    double drawCalls = 0, triangles = 0, cpuSeconds = 0;
    for (auto _ : state) {
        engine->Tick(rw::bench::kFrame);
        const double cpuStart = ProcessSeconds();
        const auto start = std::chrono::steady_clock::now();
        display->Present();
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        cpuSeconds += ProcessSeconds() - cpuStart;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000.0);
        drawCalls += display->renderer().drawCalls();
        triangles += static_cast<double>(display->renderer().triangles());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_p50"] = Percentile(ms, 0.50);
    state.counters["ms_p95"] = Percentile(ms, 0.95);
    state.counters["cpu_ms"] = cpuSeconds * 1000.0 / frames;
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["triangles"] = triangles / frames;
}

}  // namespace

// Ten seconds of play, the same frames on every run, at full resolution and
// at smaller render scales.
BENCHMARK(GameSceneDraw)
    ->ArgNames({"scale", "bot"})
    ->Args({100, 0})
    ->Args({75, 0})
    ->Args({50, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(600);
