#pragma once
// The game as the benchmarks start it: from the loading scene (which builds the
// pools) to the main scene, with a settings store in memory and a fixed seed.
#include <memory>

#include "engine/core/engine.h"

namespace rw::bench {

// Simulated frame length of the benchmarks' runs.
constexpr double kFrame = 1.0 / 60.0;

std::unique_ptr<Engine> LoadMainScene();

// A run at top speed, long enough that every pooled piece has been laid once.
// The track moves on its own with the hero switched off: no one steers, and a
// hero would stumble on the first hurdle and stop the world.
std::unique_ptr<Engine> StartTrackRun();

// A run played by the bot, already going at top speed.
std::unique_ptr<Engine> StartBotRun();

}  // namespace rw::bench
