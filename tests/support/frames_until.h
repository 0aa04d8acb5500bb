#pragma once
// Runs engine frames until a condition holds, sleeping a little between
// frames so that replies from a loopback server can arrive. The bound on the
// number of frames only keeps a broken case from hanging the suite.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/engine.h"

namespace rw::test {

inline bool FramesUntil(Engine& engine, const std::function<bool()>& done, double dt = 1.0 / 60,
                        int maxFrames = 20000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine.Tick(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
}

}  // namespace rw::test
