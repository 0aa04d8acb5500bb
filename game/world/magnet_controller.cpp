/*
 * Searches a sphere around the wearer at short intervals and hands the coins that qualify to
 * MoveToMagnet, which moves and counts them. The three kinds share the scan and differ in which
 * coins they take and what the coins fly to.
 */
#include "game/world/magnet_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/state/modules.h"
#include "game/world/item_information.h"
#include "game/world/move_to_magnet.h"

namespace rw {

namespace {
constexpr float kScanInterval = 0.1f;
// A passed coin counts as in the hero's lane within this sideways distance.
constexpr float kLaneSlack = 0.5f;

// A revealed track coin that no magnet pulls yet.
bool Qualifies(GameObject& go) {
    auto* item = go.GetComponent<ItemInformation>();
    if (!item || item->typeItem != TypeItems::coin || MoveToMagnet::Pulling(go)) return false;
    // ItemInformation keeps a coin's children off until its reveal, so the first child stands for
    // the whole. A coin without children never qualifies.
    return go.transform()->childCount() > 0 && go.transform()->GetChild(0)->gameObject()->activeSelf();
}
}  // namespace

void MagnetController::SetupCoins(GameObject& coinSet, GameObject& objectFollow) {
    auto* pull = coinSet.GetComponent<MoveToMagnet>();
    // A finished pull leaves its component on the coin, disabled, so it is woken again and added
    // only the first time.
    if (pull) pull->SetEnabled(true);
    else pull = coinSet.AddComponent<MoveToMagnet>();
    pull->myMagnet = &objectFollow;
    pull->speedMove = speedMove;
    pull->radiusEnd = radiusEnd;
}

void MagnetController::Awake() { found_.reserve(kFoundRoom); }

void MagnetController::FixedUpdate() {
    const float now = Time::time();
    if (now - oldTime < kScanInterval) return;
    oldTime = now;
    // The weaker kinds step back while a stronger one is in use, so that they do not compete for
    // the same coins.
    if (typeMagnet == TypeMagnet::hoverboard && (Modules::useMagnet || Modules::usePower)) return;
    if (typeMagnet == TypeMagnet::sneaker && Modules::useMagnet) return;
    GameObject* hero = Modules::mainCharacter.get();
    // The magnet draws coins to its own object and can do without a hero; the others aim at the
    // hero.
    if (typeMagnet != TypeMagnet::magnet && !hero) return;
    Physics::OverlapSphereNonAlloc(transform()->position(), radiusMagnet, found_);
    for (Collider* c : found_) {
        GameObject& coin = *c->gameObject();
        if (!Qualifies(coin)) continue;
        if (typeMagnet == TypeMagnet::magnet) {
            SetupCoins(coin, *gameObject());
            continue;
        }
        const glm::vec3 h = hero->transform()->position();
        const glm::vec3 p = coin.transform()->position();
        // Jumped over means in the same lane, lower and already behind. For a hero at x 5, a coin
        // at 5.3 can count, one at 0 cannot.
        if (std::abs(p.x - h.x) <= kLaneSlack && p.y < h.y && p.z < h.z) SetupCoins(coin, *hero);
    }
}

void MagnetController::Reflect(Reflector& r) {
    r.Field("radiusMagnet", radiusMagnet);
    r.Field("speedMove", speedMove);
    r.Field("radiusEnd", radiusEnd);
    r.Field("typeMagnet", typeMagnet);
    r.Field("oldTime", oldTime);
}

}  // namespace rw
