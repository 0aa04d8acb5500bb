/*
 * Decides whether content may appear in the current game state, and swaps a rejected object for
 * its alternative. GiveWay relies on StartContent's result to know whether the alternative started
 * itself or is a group whose children need starting.
 */
#include "game/world/give_way.h"

#include "game/state/modules.h"
#include "game/world/barrier_controller.h"
#include "game/world/item_information.h"

namespace rw {

bool StateAllowsContent(float nearDepth) {
    switch (Modules::statusGame) {
        case StatusGame::play: return true;
        case StatusGame::menu:
        case StatusGame::start:
        case StatusGame::flyScene: return nearDepth > Modules::rangeTakeOff;
        case StatusGame::bonusEffect: return Modules::useBonus || nearDepth > Modules::rangeTakeOff;
        default: return false;
    }
}

bool StartContent(GameObject& obj) {
    // The barrier is looked for first, so an object with both starts its barrier and not its
    // pick-up.
    if (auto* barrier = obj.GetComponent<BarrierController>()) {
        barrier->CallStart();
        return true;
    }
    if (auto* item = obj.GetComponent<ItemInformation>()) {
        item->CallStart();
        return true;
    }
    return false;
}

void GiveWay(GameObject& self, GameObject* other) {
    if (other) {
        other->SetActive(true);
        if (!StartContent(*other)) {
            // A plain group: its direct children are shown, and those with a pick-up are started.
            for (Transform* child : other->transform()->children()) {
                GameObject* go = child->gameObject();
                go->SetActive(true);
                if (auto* item = go->GetComponent<ItemInformation>()) item->CallStart();
            }
        }
    }
    // Reached without an alternative too, leaving the place empty.
    self.SetActive(false);
}

}  // namespace rw
