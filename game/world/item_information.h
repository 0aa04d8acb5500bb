#pragma once
// A pick-up on the track or in the air lanes: decides when placed whether it
// shows or gives way, spins its model, keeps coins and air pick-ups invisible
// until they come near, and hides itself once behind the hero.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/state/type_items.h"

namespace rw {

class ItemInformation final : public Component {
    RW_COMPONENT(ItemInformation)

public:
    TypeItems typeItem = TypeItems::coin;
    int percentShow = 100;
    Handle<GameObject> objectOther;
    Handle<GameObject> pointFllow;  // camera follow point of gates
    Handle<GameObject> meshShow;    // the spinning model
    float speedRotate = 50.0f;      // degrees per second about the vertical axis
    bool heightItem = false;        // hangs in the air, for flights and high jumps
    std::string valueText;          // challenge letter
    int indexText = -1;
    bool checkShowItems = false;  // children hidden until the reveal
    bool startNow = false;

    // The decision made each time the pick-up's piece is placed.
    void CallStart();
    // Ends the pick-up's life (picked, cleared or caught by a magnet).
    void ResetItem();
    // Shows a hidden coin or air pick-up once it is near enough.
    void UpdateShowItems();

    void Awake() override;
    void FixedUpdate() override;
    void Reflect(Reflector& r) override;

private:
    // Replaces the spinning model by a copy of `model` (mission and challenge items).
    void ShowModel(const GameObject& model);
    bool RevealsWhenNear() const { return typeItem == TypeItems::coin || heightItem; }
};

}  // namespace rw
