#pragma once
// The game as the benchmarks start it: from the loading scene to the main
// scene with a settings store in memory and a fixed seed.
#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace rwbench {

constexpr double kFrame = 1.0 / 60.0;

// `prepare` runs on the new engine before the loading scene opens.
std::unique_ptr<rw::Engine> LoadMainScene(const std::function<void(rw::Engine&)>& prepare = {});
// A run played by the bot, already going at top speed.
std::unique_ptr<rw::Engine> StartBotRun(const std::function<void(rw::Engine&)>& prepare = {});

// Runs `make`, whose physics world uses Bullet's tree broadphase when `tree`
// is set (the old way, measured beside the mover broadphase).
template <class Make>
auto WithTreeBroadphase(bool tree, Make make) {
    rw::PhysicsWorld::treeBroadphase = tree;
    auto made = make();
    rw::PhysicsWorld::treeBroadphase = false;
    return made;
}

}  // namespace rwbench
