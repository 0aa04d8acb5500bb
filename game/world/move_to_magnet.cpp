/*
 * Flies one coin to its magnet, counts it and returns it to its old parent for reuse. Start
 * detaches the coin, FixedUpdate moves it step by step, and DestroyMe undoes what Start did.
 */
#include "game/world/move_to_magnet.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/state/modules.h"
#include "game/world/high_items_controller.h"
#include "game/world/item_information.h"

namespace rw {

namespace {
size_t CoinsIn(const GameObject& go) {
    const auto* item = go.GetComponent<ItemInformation>();
    size_t n = item && item->typeItem == TypeItems::coin ? 1 : 0;
    for (const Transform* child : go.transform()->children()) n += CoinsIn(*child->gameObject());
    return n;
}
}  // namespace

// Adds to the room already kept, so calls for several pick-ups sum up; a second call for the same
// root counts its coins twice.
void MoveToMagnet::KeepRoomForCoins(const GameObject& root) { KeepRoom(keptRoom() + CoinsIn(root)); }

void MoveToMagnet::Start() {
    Transform* parent = transform()->parent();
    oldParent = parent ? parent->gameObject() : nullptr;
    // Detached in place, so the moving track no longer carries the coin along during its flight.
    transform()->SetParent(nullptr, true);
    SetColliderEnabled(false);
}

void MoveToMagnet::SetColliderEnabled(bool on) {
    if (auto* c = gameObject()->GetComponent<Collider>()) c->SetEnabled(on);
}

void MoveToMagnet::FixedUpdate() {
    GameObject* magnet = myMagnet.get();
    // With the magnet gone or the run over, the coin goes back uncounted.
    if (!magnet || Modules::statusGame == StatusGame::over) return DestroyMe();
    Transform* t = transform();
    const glm::vec3 target = magnet->transform()->position();
    const glm::vec3 pos = t->position();
    const float dist = glm::length(target - pos);
    if (dist > radiusEnd) {
        t->LookAt(target);
        // speedMove is a distance per physics step: at 0.1 and 4 away, the coin covers a fortieth
        // of the way. The minimum prevents overshooting.
        t->SetPosition(pos + (target - pos) * (std::min(speedMove, dist) / dist));
        return;
    }
    if (auto* effects = HighItemsController::Instance()) effects->PlayEffectEatCoins(pos);
    Modules::AddCoinPlayer();
    DestroyMe();
}

void MoveToMagnet::DestroyMe() {
    GameObject* parent = oldParent.get();
    transform()->SetParent(parent ? parent->transform() : nullptr, true);
    SetColliderEnabled(true);
    // Pulling reads this flag, so clearing it lets a later scan take the coin again. Start is
    // needed anew then, to detach the coin and note its parent.
    SetEnabled(false);
    RestartLater();
    if (auto* item = gameObject()->GetComponent<ItemInformation>()) item->ResetItem();
    gameObject()->SetActive(false);
}

bool MoveToMagnet::Pulling(const GameObject& coin) {
    const auto* pull = coin.GetComponent<MoveToMagnet>();
    return pull && pull->enabled();
}

void MoveToMagnet::Reflect(Reflector& r) {
    r.Field("myMagnet", myMagnet);
    r.Field("speedMove", speedMove);
    r.Field("radiusEnd", radiusEnd);
    r.Field("oldParent", oldParent);
    r.Method("DestroyMe", &MoveToMagnet::DestroyMe);
}

}  // namespace rw
