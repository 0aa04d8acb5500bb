// HeroController: pick-up triggers by item kind, the camera's short look at a
// gate, and the carried balloon.
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/world/high_items_controller.h"
#include "game/world/item_information.h"
#include "game/world/move_to_magnet.h"

namespace rw {

namespace {
// Goes into the camera's timeFollow while it looks at a gate; SetBackObjectFollow resets it.
constexpr float kGateFollowTime = 0.5f;
constexpr float kGateLookSeconds = 2.0f;
constexpr float kBalloonParkSeconds = 3.0f;

// A coin being pulled by the magnet, or one whose model is not revealed yet,
// is not taken by touch.
bool CoinTakenByTouch(const GameObject& coin) {
    if (MoveToMagnet::Pulling(coin)) return false;
    const auto& children = coin.transform()->children();
    // The first child stands for the model, so an inactive one means the coin is not revealed yet.
    // A coin without children counts as revealed.
    return children.empty() || children.front()->gameObject()->activeSelf();
}
}  // namespace

void HeroController::OnTriggerEnter(Collider& other) {
    if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
    if (auto* item = other.gameObject()->GetComponent<ItemInformation>()) PickUpItem(*item);
}

// Coins, balloons, gates and tunnel markers return from their own branches. The other kinds reach
// the shared end, which plays the effect, resets the item, hides it if wanted and applies it.
void HeroController::PickUpItem(ItemInformation& item) {
    GameObject& go = *item.gameObject();
    const glm::vec3 at = go.transform()->position();
    const TypeItems kind = item.typeItem;
    HighItemsController* effects = HighItemsController::Instance();
    bool hide = true;  // trampolines and bonus roads stay in sight
    switch (kind) {
        case TypeItems::coin:
            // Returning before the reset leaves the coin active, so the magnet can go on pulling
            // it.
            if (!CoinTakenByTouch(go)) return;
            if (effects) effects->PlayEffectEatCoins(at);
            item.ResetItem();
            go.SetActive(false);
            RunFunctionItem(kind, at.x, false);
            return;
        case TypeItems::trampoline:
        case TypeItems::roadBonus:
            // The hero is lined up with the item but put back at z 0, since the track moves and
            // the hero does not.
            transform()->SetPosition(glm::vec3(at.x, at.y, 0.0f));
            hide = false;
            break;
        case TypeItems::balloon: {
            transform()->SetPosition(glm::vec3(at.x, at.y, 0.0f));
            if (GameObject* old = myHotAirBalloon.get()) Destroy(old);
            // The hero carries a copy, while the touched balloon is reset and hidden like other
            // items. The copy's collider goes off so that it is not touched as a pick-up itself.
            GameObject* carried = Engine::Current().Instantiate(go, transform(), true);
            if (auto* col = carried->GetComponent<Collider>()) col->SetEnabled(false);
            myHotAirBalloon = carried;
            item.ResetItem();
            go.SetActive(false);
            RunFunctionItem(kind, at.x, false);
            return;
        }
        case TypeItems::challenge:
            valueChallenge = item.valueText;
            indexChallenge = item.indexText;
            break;
        case TypeItems::nextGate: {
            GameObject* point = item.pointFllow.get();
            if (!point) {
                RunFunctionItem(kind, at.x, false);
                return;
            }
            itemCamera = &go;
            // Detached, the gate no longer moves or goes away with its former parent while the
            // camera looks at it.
            go.transform()->SetParent(nullptr, true);
            if (CameraController* cam = CameraController::OnMainCamera()) {
                cam->SetObjectFollow(point);
                cam->timeFollow = kGateFollowTime;
            }
            // A crash within these two seconds calls SetBackObjectFollow itself before its
            // CancelInvoke drops this call, so the gate still goes away.
            Invoke("SetBackObjectFollow", kGateLookSeconds);
            return;
        }
        case TypeItems::startTunner: Modules::SetAllowHoverbike(false); return;
        case TypeItems::endTunner: Modules::SetAllowHoverbike(true); return;
        default: break;
    }
    if (effects) effects->PlayEffectEatItems(at);
    item.ResetItem();
    if (hide) go.SetActive(false);
    RunFunctionItem(kind, at.x, false);
}

void HeroController::SetBackObjectFollow() {
    if (CameraController* cam = CameraController::OnMainCamera()) {
        cam->ResetTimeFollow();
        cam->SetObjectFollow(Modules::mainCharacter.get());
    }
    if (GameObject* gate = itemCamera.get()) Destroy(gate);
    itemCamera = nullptr;
}

// The game stays in flyScene until the balloonDown clip ends; ReturnRunBasic then sets it back to
// play.
void HeroController::LandBalloon(GameObject* floor) {
    HandleOnTerrain();
    PlayKind(TypeAniRun::balloonDown);
    EndBalloonFog();
    if (GameObject* balloon = myHotAirBalloon.get()) {
        // As a child of the floor the empty balloon moves along with it; without a floor it is
        // left with no parent.
        balloon->transform()->SetParent(floor ? floor->transform() : nullptr, true);
        Invoke("DestroyBalloon", kBalloonParkSeconds);
    }
}

void HeroController::DestroyBalloon() {
    if (GameObject* balloon = myHotAirBalloon.get()) Destroy(balloon);
    myHotAirBalloon = nullptr;
}

}  // namespace rw
