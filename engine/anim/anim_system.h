#pragma once
// Counts changes to the shape of the world's object tree, so animation players
// know when their cached path bindings must be looked up again.
#include <cstdint>

#include "engine/core/engine.h"

namespace rw {

class AnimationSystem final : public EngineSystem {
public:
    void OnObjectChanged(GameObject&) override { ++hierarchyVersion_; }
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }

private:
    uint64_t hierarchyVersion_ = 1;
};

}  // namespace rw
