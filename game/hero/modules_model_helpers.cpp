// Operations of Modules that dress the hero and its display copies: worn item
// models, renderer switches and the head-start button's lock.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/hero/button_item_buy.h"
#include "game/state/modules.h"
#include "game/world/item_add_hero.h"
#include "game/world/magnet_controller.h"

namespace rw {

namespace {
// Where a worn model goes on the hero: the table's entry for the body and the
// bone it names (both null when there is none).
struct WornPlace {
    const SetupItemBody* setup = nullptr;
    GameObject* bone = nullptr;
};

WornPlace PlaceOf(Transform* tran, const std::string& codeBody, const GameObject* itemAdd) {
    if (!tran || !itemAdd) return {};
    const auto* table = itemAdd->GetComponent<ItemAddHero>();
    const SetupItemBody* setup = table ? table->ForBody(codeBody) : nullptr;
    GameObject* bone = setup ? Modules::GetChildGameObject(tran->gameObject(), setup->nameBoneAdd) : nullptr;
    return bone ? WornPlace{setup, bone} : WornPlace{};
}
}  // namespace

void Modules::ReserveModelRoom(Transform* tran, const std::string& codeBody, const GameObject* itemAdd) {
    if (GameObject* bone = PlaceOf(tran, codeBody, itemAdd).bone) {
        Transform* t = bone->transform();
        t->ReserveChildren(t->children().capacity() + 1);
    }
}

GameObject* Modules::SetModelUseItem(Transform* tran, const std::string& codeBody,
                                     const GameObject* itemAdd, const std::string& nameItem,
                                     bool autoScale) {
    const auto [setup, bone] = PlaceOf(tran, codeBody, itemAdd);
    if (!bone) return nullptr;
    // Worn and taken off again and again during a run: the copy is kept when
    // taken off and worn again next time.
    GameObject* copy = Engine::Current().InstantiateReused(*itemAdd, bone->transform()->position(),
                                                           glm::quat(1, 0, 0, 0));
    if (copy->name() != nameItem) copy->SetName(nameItem);
    // A magnet scans at once, as a new copy does.
    if (auto* magnet = copy->GetComponent<MagnetController>())
        if (const auto* fresh = itemAdd->GetComponent<MagnetController>()) magnet->oldTime = fresh->oldTime;
    Transform* t = copy->transform();
    t->SetParent(bone->transform(), true);
    t->SetLocalPosition(setup->localPoint);
    t->SetLocalEulerAngles(setup->localAngle);
    if (autoScale) t->SetLocalScale(t->localScale() * setup->localScale);
    return copy;
}

// A child named in `nameStop` is left out together with everything below it. The starting object
// is switched whatever its name is.
void Modules::SetAllRenderer(Transform* tran, const std::vector<std::string>& nameStop, bool status) {
    if (!tran) return;
    if (auto* r = tran->gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(status);
    for (Transform* child : tran->children())
        if (std::find(nameStop.begin(), nameStop.end(), child->gameObject()->name()) == nameStop.end())
            SetAllRenderer(child, nameStop, status);
}

void Modules::SetAllowHoverbike(bool valueSet) {
    // An unchanged value never reaches the button, so a new button needs a real change of the flag
    // to get its lock drawn.
    if (allowUseHoverbike == valueSet) return;
    allowUseHoverbike = valueSet;
    GameObject* button = ButtonItemBuy::HeadStartButton();
    Transform* lock = button ? button->transform()->Find("IconLock") : nullptr;
    if (!lock) return;
    // The lock object stays active; only its image and its children are switched.
    if (auto* icon = lock->gameObject()->GetComponent<Image>()) icon->SetEnabled(!valueSet);
    for (Transform* part : lock->children()) part->gameObject()->SetActive(!valueSet);
}

}  // namespace rw
