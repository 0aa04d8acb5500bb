#pragma once
// The game as the benchmarks start it: from the loading scene to the main
// scene with a settings store in memory and a fixed seed.
#include <memory>

#include "engine/core/engine.h"

namespace rwbench {

constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<rw::Engine> LoadMainScene();

}  // namespace rwbench
