#pragma once
// The window a drawing benchmark draws into: 540 × 960, the phone's portrait
// screen. Null (and the benchmark skipped) without a display.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace rwbench {

inline std::unique_ptr<rw::Window> OpenBenchWindow(benchmark::State& state) {
    rw::WindowConfig config;
    config.width = 540;
    config.height = 960;
    std::string error;
    auto window = rw::Window::Open(config, error);
    if (!window) state.SkipWithError(("no display: " + error).c_str());
    return window;
}

}  // namespace rwbench
