#pragma once
// A pooled effect: a sound and the particle systems of its children.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace rw {

class PlayParticle final : public Component {
    RW_COMPONENT(PlayParticle)

public:
    std::string audioPlay;  // name of a sound; empty: silent

    // The first child's particle system is playing. An effect whose holder was
    // hidden (a sparkle on a picked coin) no longer plays and is free again.
    bool IsPlay() const;
    // Plays the sound (as a coin sound when `isCoins`) and every child's particles.
    void Play(bool isCoins);

    void Awake() override;
    void Reflect(Reflector& r) override;

private:
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace rw
