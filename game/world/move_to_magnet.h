#pragma once
// Added to a coin a magnet pulls: the coin leaves its piece, flies to the
// magnet and is counted when it arrives.
#include "engine/core/block_stock.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

// Added on a coin's first pull and kept on it: the memory comes from a stock
// kept from loading (KeepRoom, one per coin), so a first pull takes no heap block.
class MoveToMagnet final : public Component, public StockedAllocation<MoveToMagnet> {
    RW_COMPONENT(MoveToMagnet)

public:
    Handle<GameObject> myMagnet;
    float speedMove = 0.1f;  // units per physics step
    float radiusEnd = 0.1f;
    Handle<GameObject> oldParent;

    // Ends the pull: the coin goes back to its piece, hidden, ready for reuse;
    // the component stays on it, switched off, for the coin's next pull.
    void DestroyMe();
    // Whether a magnet pulls `coin` now.
    static bool Pulling(const GameObject& coin);
    // Stocks room for one more pull component per coin in `root`'s tree.
    static void KeepRoomForCoins(const GameObject& root);

    void Start() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    void SetColliderEnabled(bool on);
};

}  // namespace rw
