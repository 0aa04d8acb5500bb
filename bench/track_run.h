#pragma once
// A run of the real game at top speed for benchmarks: the loading scene builds
// the pools, the main scene opens and the track runs long enough that every
// pooled piece has been laid once.
#include <memory>

#include "engine/core/engine.h"

namespace rw::bench {

// Simulated frame length of the benchmarks' runs.
constexpr double kFrame = 1.0 / 60.0;

// The track moves on its own with the hero switched off: no one steers, and a
// hero would stumble on the first hurdle and stop the world.
std::unique_ptr<Engine> StartTrackRun();

}  // namespace rw::bench
