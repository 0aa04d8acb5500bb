#pragma once
// A barrier on a terrain piece: decides when its piece is placed whether it
// shows or gives way to alternative content, travels once it is near (trains
// that come towards the hero), sounds its horn once per placement when the hero
// is in its lane, and hides itself once far behind.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class BarrierController final : public Component {
    RW_COMPONENT(BarrierController)

public:
    float lengthBarrier = 0;  // along the depth axis; the position is the centre
    int percentShow = 100;
    float speedMove = 0;  // depth per physics step per unit of speedGame
    Handle<GameObject> objectOther;
    float farMoreHide = 0;
    Handle<GameObject> listLights;
    std::string audioHorn;  // name of a sound; empty: no horn
    int percentPlay = 100;
    float distancePlay = 70.0f;
    bool statusPlay = false;
    bool startNow = false;

    // The decision made each time the barrier's piece is placed.
    void CallStart();
    // The hero's clearing effects end the barrier's life.
    void ResetBarrier() { startNow = false; }

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void HornMoment();
    std::shared_ptr<const AudioClip> horn_;
};

}  // namespace rw
