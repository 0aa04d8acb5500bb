#pragma once
// A coin magnet worn by the hero: the magnet power-up pulls every revealed coin
// in reach; the power shoes and the hoverboard pull only the coins the hero has
// jumped over in its own lane.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

// Stored as integers in content files: never renumber.
enum class TypeMagnet { magnet = 0, sneaker = 1, hoverboard = 2 };

class MagnetController final : public Component {
    RW_COMPONENT(MagnetController)

public:
    float radiusMagnet = 10.0f;
    float speedMove = 0.1f;  // handed to the pulled coins
    float radiusEnd = 0.1f;
    TypeMagnet typeMagnet = TypeMagnet::magnet;
    float oldTime = 0;  // last scan

    // Starts pulling `coinSet` towards `objectFollow`.
    void SetupCoins(GameObject& coinSet, GameObject& objectFollow);

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    static constexpr size_t kFoundRoom = 256;
    std::vector<Collider*> found_;  // the last scan's colliders, room kept from waking
};

}  // namespace rw
