/*
 * Takes a pick-up from its placing to its leaving the track. CallStart puts it through a chain of
 * checks, and the first that fails hides it or gives way to other content. One that passes them
 * gets startNow, without which FixedUpdate neither spins, retires nor reveals it. Coins and air
 * pick-ups go through one more stage, with their children switched off until UpdateShowItems finds
 * them near enough.
 */
#include "game/world/item_information.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/frames_drawn.h"
#include "game/state/modules.h"
#include "game/world/give_way.h"
#include "game/world/high_items_controller.h"
#include "game/world/move_to_magnet.h"

namespace rw {

void ItemInformation::Awake() {
    // The coin effect plays as a child of the collected item: room for it
    // now keeps collecting free of allocation.
    transform()->ReserveChildren(transform()->childCount() + 1);
}

// The pick-up must already stand at its final place, because the state check reads its depth.
void ItemInformation::CallStart() {
    GameObject& self = *gameObject();
    const auto hide = [&self] { self.SetActive(false); };
    if (Modules::gameGuide == "YES") return hide();
    if (!StateAllowsContent(transform()->position().z)) return hide();
    if ((Modules::useRocket || Modules::useCable) && !heightItem) return hide();
    if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) return hide();
    if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) return hide();
    // The draw runs from 0 to 99, so a percentShow of 100 always passes, 0 never does and 30
    // passes for the draws 0 to 29.
    if (Random::Range(0, 100) >= percentShow) return GiveWay(self, objectOther.get());

    if (RevealsWhenNear()) {
        // Only the children go dark. The object itself stays active to watch its own depth, and
        // MagnetController reads the first child's state to tell whether a coin is revealed.
        for (Transform* child : transform()->children()) child->gameObject()->SetActive(false);
        checkShowItems = true;
    }
    if (typeItem == TypeItems::challenge) {
        // Letters are collected in order, so the number held is the index of the next one: with
        // two collected, entry 2, the third, is wanted.
        const size_t n = Modules::listTextColect.size();
        valueText = n < Modules::listTextRequire.size() ? Modules::listTextRequire[n] : "";
        indexText = static_cast<int>(n);
        const ListChallengeClass* letter = nullptr;
        for (const auto& c : Modules::listChallenge)
            if (c.value == valueText) {
                letter = &c;
                break;
            }
        if (!letter || !letter->model) return hide();
        ShowModel(*letter->model);
    }
    if (typeItem == TypeItems::missions) {
        const int k = Modules::indexItemMissions;
        if (k < 0 || k >= static_cast<int>(Modules::listMissions.size()) ||
            !Modules::listMissions[k].model)
            return hide();
        ShowModel(*Modules::listMissions[k].model);
    }
    startNow = true;
}

void ItemInformation::ShowModel(const GameObject& model) {
    // Pick-ups are started again and again, so the previous copy has to go or the models would
    // pile up.
    if (GameObject* old = meshShow.get()) Destroy(old);
    GameObject* copy = Engine::Current().Instantiate(model, transform(), false);
    copy->transform()->SetLocalPosition(glm::vec3(0.0f));
    meshShow = copy;
}

// Stops the spin and the reveal and turns the model back to its rest pose. It does not hide the
// pick-up; MoveToMagnet, for one, does that itself afterwards.
void ItemInformation::ResetItem() {
    startNow = false;
    if (GameObject* mesh = meshShow.get()) mesh->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void ItemInformation::FixedUpdate() {
    if (!startNow) return;
    // The model only shows, and holds nothing but its drawing: it spins only where frames are drawn.
    if (GameObject* mesh = meshShow.get(); mesh && mesh->activeSelf() && FramesDrawn::enabled())
        mesh->transform()->Rotate(glm::vec3(0.0f, speedRotate * Time::fixedDeltaTime(), 0.0f), true);
    // Depth falls as the track moves past, so with a rangeHireBack of 10 the pick-up goes at -10.
    // The return keeps one just switched off from being revealed.
    if (Modules::statusGame == StatusGame::play &&
        transform()->position().z <= -Modules::rangeHireBack) {
        gameObject()->SetActive(false);
        return;
    }
    if (RevealsWhenNear()) UpdateShowItems();
}

void ItemInformation::UpdateShowItems() {
    if (!startNow || !checkShowItems) return;
    if (MoveToMagnet::Pulling(*gameObject())) return;
    const bool flying = Modules::useRocket || Modules::useCable;
    // Air pick-ups appear only in a jump or flight, track coins only outside a flight. In jumper
    // mode alone both kinds may appear.
    if (heightItem ? !(Modules::useJumper || flying) : flying) return;
    const float depth = transform()->position().z;
    // The hero stays near the origin; without one the reveal counts from there.
    const GameObject* hero = Modules::mainCharacter.get();
    const float heroDepth = hero ? hero->transform()->position().z : 0.0f;
    // The reveal needs a depth beyond the hero and within rangeShowCoin. With the hero at 0 and a
    // range of 30, a coin at 30 appears, one at 31 waits and one at 0 stays hidden.
    if (depth > Modules::rangeShowCoin || depth <= heroDepth) return;
    if (Modules::reducedEffect <= 1 && Modules::statusGame == StatusGame::play)
        if (auto* effects = HighItemsController::Instance()) effects->PlayEffectCoin(gameObject());
    for (Transform* child : transform()->children()) child->gameObject()->SetActive(true);
    // Cleared so that the effect and the reveal come once for each CallStart.
    checkShowItems = false;
}

void ItemInformation::Reflect(Reflector& r) {
    r.Field("typeItem", typeItem);
    r.Field("percentShow", percentShow);
    r.Field("objectOther", objectOther);
    r.Field("pointFllow", pointFllow);
    r.Field("meshShow", meshShow);
    r.Field("speedRotate", speedRotate);
    r.Field("heightItem", heightItem);
    r.Field("valueText", valueText);
    r.Field("indexText", indexText);
    r.Field("checkShowItems", checkShowItems);
    r.Field("startNow", startNow);
    r.Method("CallStart", &ItemInformation::CallStart);
    r.Method("ResetItem", &ItemInformation::ResetItem);
    r.Method("UpdateShowItems", &ItemInformation::UpdateShowItems);
}

}  // namespace rw
