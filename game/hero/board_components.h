#pragma once
// Two small components of the board: CheckUseSkis (on the hero model) shows a
// board on the hero's back while boards are in stock and none is ridden;
// PlaySparksSkis (on a board model) throws sparks from the side that rides a
// wall.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace rw {

class CheckUseSkis final : public Component {
    RW_COMPONENT(CheckUseSkis)

public:
    Handle<GameObject> boneControllSkis;  // carries the ridden board
    Handle<GameObject> meshShowSkis;      // the board on the hero's back

    void FixedUpdate() override;
    void Reflect(Reflector& r) override;
};

class PlaySparksSkis final : public Component {
    RW_COMPONENT(PlaySparksSkis)

public:
    Handle<ParticleSystem> parLeft, parRight;

    void PlayParticle(bool leftSide);
    void Reflect(Reflector& r) override;
};

}  // namespace rw
