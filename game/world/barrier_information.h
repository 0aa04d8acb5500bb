#pragma once
// The collision description of a barrier collider, read by the hero's contact
// handling: how a hit is classified, which crash it causes and what is hidden
// when the barrier is cleared away.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

// Stored as integers in content files: never renumber.
enum class TypeBarrier { normal = 0, alwaysFall = 1, neverFall = 2, slowSpeed = 3 };
enum class TypeFalling { front = 0, back = 1, backScene = 2, policeCatch = 3 };

class BarrierInformation final : public Component {
    RW_COMPONENT(BarrierInformation)

public:
    bool supportSkis = false;  // a side hit on the hoverboard bounces the hero off
    TypeBarrier typeBarrier = TypeBarrier::normal;
    TypeFalling typeFalling = TypeFalling::back;
    bool isWallLeft = false;
    bool isWallRight = false;
    bool neverDestroy = false;  // never cleared, and counts as ground
    // Hidden when the barrier is cleared; its own object unless configured.
    Handle<GameObject> parentBarrier;

    void Start() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
