// The game scene of a run drawn at 540 × 960 as the game draws it (world and
// interface, shown in a window), with the frame time's median and 95th
// percentile, and the draw calls and triangles of a frame. Run it under Xvfb;
// `taskset -c 0,1` with LP_NUM_THREADS=2 stands for a two-core phone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <epoxy/gl.h>
#include <string>
#include <vector>

#include "app/display.h"
#include "bench/track_run.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The value below which `share` of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    const auto rank = static_cast<size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(rank), samples.end());
    return samples[rank];
}

// Each iteration steps the world one frame (not timed) and draws it; the time
// runs until the frame is finished and shown.
void GameSceneDraw(benchmark::State& state) {
    std::string error;
    auto display = rw::Display::Open(kWidth, kHeight, error);
    if (!display) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    auto engine = rw::bench::StartTrackRun();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(state.max_iterations));
    double drawCalls = 0, triangles = 0;
    for (auto _ : state) {
        engine->Tick(rw::bench::kFrame);
        const auto start = std::chrono::steady_clock::now();
        display->Present();
        glFinish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000.0);
        drawCalls += display->renderer().drawCalls();
        triangles += static_cast<double>(display->renderer().triangles());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["ms_p50"] = Percentile(ms, 0.50);
    state.counters["ms_p95"] = Percentile(ms, 0.95);
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["triangles"] = triangles / frames;
}

}  // namespace

// Ten seconds of play, the same frames on every run.
BENCHMARK(GameSceneDraw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);
