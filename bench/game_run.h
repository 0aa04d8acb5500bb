#pragma once
// The game as the benchmarks start it: from the loading scene (which builds the
// pools) to the main scene, with a settings store in memory and a fixed seed.
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace rw::bench {

// Simulated frame length of the benchmarks' runs.
constexpr double kFrame = 1.0 / 60.0;

// `prepare` runs on the new engine before the loading scene opens.
using Prepare = std::function<void(Engine&)>;

std::unique_ptr<Engine> LoadMainScene(const Prepare& prepare = {});

// A run at top speed, long enough that every pooled piece has been laid once.
// The track moves on its own with the hero switched off: no one steers, and a
// hero would stumble on the first hurdle and stop the world.
std::unique_ptr<Engine> StartTrackRun(const Prepare& prepare = {});

// A run played by the bot, already going at top speed.
std::unique_ptr<Engine> StartBotRun(const Prepare& prepare = {});

// The menu with runs started by AutoPlay, which stays on (the caller turns
// it off): no one steers, so each run ends at its first hurdle and the game
// goes through the pages after it back to the menu and the next run.
std::unique_ptr<Engine> StartRunLoop();

// Runs `make`, whose physics world uses Bullet's tree broadphase when `tree`
// is set (the old way, measured beside the mover broadphase).
template <class Make>
auto WithTreeBroadphase(bool tree, Make make) {
    PhysicsWorld::treeBroadphase = tree;
    auto made = make();
    PhysicsWorld::treeBroadphase = false;
    return made;
}

}  // namespace rw::bench
