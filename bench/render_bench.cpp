// Frames per second drawing the showcase at 540 × 960 (run it under Xvfb with
// Mesa's software renderer; LP_NUM_THREADS=2 stands for a two-core phone).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>
#include <memory>
#include <string>

#include "bench/bench_window.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace {

// Each iteration is one whole frame: the world steps, every camera draws and
// the frame is shown. `simulate` false draws the same frame again and again.
void DrawShowcase(benchmark::State& state, bool simulate) {
    auto window = rwbench::OpenBenchWindow(state);
    if (!window) return;
    {
        rw::Renderer renderer;
        rw::Engine engine;
        rw::RegisterRenderComponents();
        rw::RenderSettings::Reset();
        rw::Content::LoadSceneObjects("scenes/showcase.json");
        engine.Tick(1.0 / 60.0);
        for (auto _ : state) {
            if (simulate) engine.Tick(1.0 / 60.0);
            renderer.Render(window->drawableWidth(), window->drawableHeight());
            window->SwapBuffers();
        }
        glFinish();
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
        state.counters["drawCalls"] = renderer.drawCalls();
        rw::RenderSettings::Reset();
    }
}

void BM_ShowcaseFrame(benchmark::State& state) { DrawShowcase(state, true); }
void BM_ShowcaseDrawOnly(benchmark::State& state) { DrawShowcase(state, false); }

}  // namespace

BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
