#pragma once
// The game as the benchmarks start it: from the loading scene to the main
// scene with a settings store in memory and a fixed seed.
#include <functional>
#include <memory>

#include "engine/core/engine.h"

namespace rwbench {

constexpr double kFrame = 1.0 / 60.0;

// `prepare` runs on the new engine before the loading scene opens.
std::unique_ptr<rw::Engine> LoadMainScene(const std::function<void(rw::Engine&)>& prepare = {});
// A run played by the bot, already going at top speed.
std::unique_ptr<rw::Engine> StartBotRun(const std::function<void(rw::Engine&)>& prepare = {});

}  // namespace rwbench
