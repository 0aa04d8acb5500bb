// The main thread's cost of recording: reading each drawn 540 × 960 frame
// into the recording's queue, at 30 captured frames a second of game time
// (the encoding runs on its worker). Only the capture is timed, not the
// drawing, which is finished before the timer starts. Run it under Xvfb;
// counters give the frames dropped by a full queue, the main thread's time
// for the stop, and the worker's time from the stop to the complete file
// (the last frames encoded, the file rewritten with its index).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_window.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/media/video_recording.h"
#include "engine/render/frame_capture.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace {

// `gameFps` frames a second are drawn; every one of them is offered.
void CaptureWhileRecording(benchmark::State& state, double gameFps) {
    auto window = rwbench::OpenBenchWindow(state);
    if (!window) return;
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "rw-bench-recording.mp4";
    {
        rw::Renderer renderer;
        rw::Engine engine;
        rw::RegisterRenderComponents();
        rw::RenderSettings::Reset();
        rw::Content::LoadSceneObjects("scenes/showcase.json");
        auto rec = std::make_shared<rw::VideoRecording>();
        const int w = window->drawableWidth(), h = window->drawableHeight();
        if (!rec->Start(file.string(), w, h, 30)) {
            state.SkipWithError(rec->lastError().c_str());
            return;
        }
        rw::FrameCapture::SetScreen(w, h);
        rw::FrameCapture::Attach(rec);
        double now = 0;
        for (auto _ : state) {
            engine.Tick(1.0 / gameFps);
            renderer.Render(w, h);
            // The frame is drawn to the end first, as showing it needs anyway:
            // what is timed is what recording adds.
            glFinish();
            const auto start = std::chrono::steady_clock::now();
            rw::FrameCapture::Capture(renderer, now);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            window->SwapBuffers();
            now += 1.0 / gameFps;
        }
        // A stop (at a crash) leaves the file's completion to the worker.
        const auto stopStart = std::chrono::steady_clock::now();
        rec->Stop();
        state.counters["stop_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stopStart).count();
        rec->WaitFinished();
        state.counters["complete_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stopStart).count();
        state.counters["queued"] = static_cast<double>(rec->framesQueued());
        state.counters["dropped"] = static_cast<double>(rec->framesDropped());
        rw::FrameCapture::Attach(nullptr);
        rw::FrameCapture::SetScreen(0, 0);
        rw::RenderSettings::Reset();
    }
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

void BM_RecordingCaptureAt30(benchmark::State& state) { CaptureWhileRecording(state, 30); }
void BM_RecordingCaptureAt60(benchmark::State& state) { CaptureWhileRecording(state, 60); }

}  // namespace

BENCHMARK(BM_RecordingCaptureAt30)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(300);
BENCHMARK(BM_RecordingCaptureAt60)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(600);
