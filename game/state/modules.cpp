/*
 * Holds the helpers that turn upgrade levels, seconds and text into numbers, search and change an
 * object's subtree, and repoint the server links. They work on the static fields or on the objects
 * passed in. The two model helpers rely on GetChildGameObject, so they affect just the first match
 * by name.
 */
#include "game/state/modules.h"

#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/layers.h"

namespace rw {

glm::vec2 Modules::GetTimeItemUse(TypeItems codeItem) {
    glm::vec2 pair = timeUseSkis;
    int level = levelUpgradeSkis;
    switch (codeItem) {
        case TypeItems::sneaker: pair = timeUsePower, level = levelUpgradePower; break;
        case TypeItems::magnet: pair = timeUseMagnet, level = levelUpgradeMagnet; break;
        case TypeItems::jetpack: pair = timeUseRocket, level = levelUpgradeRocket; break;
        case TypeItems::xpoint: pair = timeUseXPoint, level = levelUpgradeXPoint; break;
        case TypeItems::hoverbike: pair = timeUseCable, level = levelUpgradeCable; break;
        default: break;
    }
    // Both ends shift by the same amount, so the spread stays: a jetpack at level 2 gets 3 * 2 = 6
    // more seconds, turning (5, 10) into (11, 16).
    const float extra = timeAddPerLevel * static_cast<float>(level);
    return {pair.x + extra, pair.y + extra};
}

int Modules::SecondsToTimePerFrame(int seconds) {
    const double step = Engine::HasCurrent() ? Engine::Current().time().fixedDeltaTime
                                             : TimeState{}.fixedDeltaTime;
    // The slack keeps 1 s / 0.02 s at 50 steps despite the step's binary rounding.
    return static_cast<int>(std::ceil(seconds / step - kTimeSlack));
}

int Modules::IntParseFast(const std::string& value) {
    // Unsigned arithmetic: overflow and non-digits give a meaningless number,
    // never undefined behaviour.
    uint32_t result = 0;
    // "12" goes 1, then 10 * 1 + 2 = 12. A minus sign is taken as a digit worth -3, so "-5" yields
    // -25.
    for (unsigned char c : value) result = 10u * result + (static_cast<uint32_t>(c) - '0');
    return static_cast<int>(result);
}

GameObject* Modules::GetChildGameObject(GameObject* obj, const std::string& name) {
    if (!obj) return nullptr;
    for (Transform* child : obj->transform()->children()) {
        GameObject* go = child->gameObject();
        // A child is compared before its own subtree, yet that subtree is searched before the next
        // sibling, so a deep match under an earlier child wins over a later direct child.
        if (go->name() == name) return go;
        if (GameObject* hit = GetChildGameObject(go, name)) return hit;
    }
    return nullptr;
}

void Modules::RemoveModelUseItem(Transform* tran, const std::string& nameItem) {
    if (!tran) return;
    if (GameObject* item = GetChildGameObject(tran->gameObject(), nameItem)) Destroy(item);
}

GameObject* Modules::HideModelUseItem(Transform* tran, const std::string& nameItem) {
    GameObject* item = tran ? GetChildGameObject(tran->gameObject(), nameItem) : nullptr;
    if (item) item->SetActive(false);
    return item;
}

void Modules::SetLayer(GameObject* parent, const std::string& layerName, bool includeChildren) {
    const int layer = Layers::NameToLayer(layerName);
    if (!parent || layer < 0) return;
    parent->SetLayer(layer);
    if (!includeChildren) return;
    for (Transform* child : parent->transform()->children())
        SetLayer(child->gameObject(), layerName, true);
}

void Modules::SetServerAddress(const std::string& base) {
    // An empty base stays empty, so the links shrink to bare script names.
    const std::string folder = base.empty() || base.back() == '/' ? base : base + "/";
    // Each link keeps its script (the part after the last "/").
    for (std::string* link : {&linkPost, &linkGet, &linkGetCountry, &linkGetDataMultiplayer,
                              &linkGetMissions, &linkGetChallenge, &linkChange, &linkIconGame, &linkPrivacyPolicy})
        *link = folder + link->substr(link->rfind('/') + 1);
    // Built from the constant because this script holds a "/" itself; the loop's cut would keep
    // only "xml".
    linkGeocode = folder + kGeocodeScript;
    linkSocial = folder;
}

}  // namespace rw
