#pragma once
// A one-shot effect object: when made it plays its sound (one of a list, if
// given) and destroys itself once its particles are done and `timeMore`
// seconds more have passed; a negative `timeMore` keeps it.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace rw {

class DestroyParticle final : public Component {
    RW_COMPONENT(DestroyParticle)

public:
    // A sound of this name counts as a coin sound (rising pitch).
    static constexpr const char* kCoinSound = "EatCoin";

    std::string sound;                   // sound clip; empty: silent
    std::vector<std::string> listSound;  // when not empty, one is drawn at random
    float timeMore = 0.0f;

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
