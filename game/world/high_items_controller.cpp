/*
 * Lays a lane of coins far ahead while a jump or flight lasts, out of a fixed pool in which an
 * inactive object is a free one. FixedUpdate drives it: it follows the last coin laid, places the
 * next when that one has travelled far enough, counts coins towards the lane's length and picks
 * the next lane. Partway along a lane it may set power-ups in the other lanes. The pick-up
 * effects, drawn from pools of their own, are independent of this and are started by the pick-ups'
 * code.
 */
#include "game/world/high_items_controller.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "game/state/modules.h"
#include "game/world/item_information.h"
#include "game/world/move_to_magnet.h"
#include "game/world/play_particle.h"
#include "game/world/terrain_controller.h"

namespace rw {

namespace {
constexpr float kLaneWidth = 5.0f;

// The first effect of the pool that is not playing, or null.
PlayParticle* FreeEffect(const std::vector<Handle<GameObject>>& pool) {
    for (const auto& h : pool)
        if (GameObject* go = h.get())
            if (auto* p = go->GetComponent<PlayParticle>(); p && !p->IsPlay()) return p;
    return nullptr;
}
}  // namespace

HighItemsController* HighItemsController::Instance() {
    GameObject* pool = Modules::poolOthers.get();
    return pool ? pool->GetComponent<HighItemsController>() : nullptr;
}

void HighItemsController::Awake() {
    Engine::Current().DontDestroyOnLoad(gameObject());
    // Enough for the worst case: PlaceItemsBesideLane enters each index of listItems at most once.
    candidates_.reserve(listItems.size());
    // The air pick-ups wait switched off until the first flight: woken now,
    // with their bodies built, so that laying them then builds nothing.
    for (const auto* list : {&listCoins, &listItems})
        for (const auto& h : *list)
            if (GameObject* go = h.get(); go && !go->activeSelf()) {
                go->SetActive(true);
                go->SetActive(false);
                Physics::PrebuildBodies(*go);
                // A coin gets its MoveToMagnet at the first pull, so room is kept for one per coin
                // in this pick-up.
                MoveToMagnet::KeepRoomForCoins(*go);
            }
}

void HighItemsController::ResetAllItems() {
    for (const auto* list : {&listCoins, &listItems})
        for (const auto& h : *list)
            if (GameObject* go = h.get()) go->SetActive(false);
}

// The position must be set before CallStart, which judges by depth and may switch the object off
// again. The parent is the last terrain piece on show, with the world position kept.
void HighItemsController::Place(GameObject& obj, float x) {
    obj.SetActive(true);
    obj.transform()->SetPosition(glm::vec3(x, heighItems, farMaxItems));
    if (auto* item = obj.GetComponent<ItemInformation>()) item->CallStart();
    TerrainController* track = TerrainController::OnMainCamera();
    if (track && !track->listShowTerrain.empty())
        if (GameObject* last = track->listShowTerrain.back().get())
            obj.transform()->SetParent(last->transform(), true);
}

// The object at oldIndexCoins is the last coin laid, and its depth is the measure for laying the
// next. At most one coin is laid per step.
void HighItemsController::FixedUpdate() {
    if (Modules::statusGame != StatusGame::play) return;
    if (!Modules::useJumper && !Modules::useRocket && !Modules::useCable) {
        // lockAllItem makes the clearing run once when the flight ends, not at every step on the
        // ground.
        if (!lockAllItem) {
            ResetAllItems();
            lockAllItem = true;
        }
        return;
    }
    lockAllItem = false;
    if (oldIndexCoins < 0 || oldIndexCoins >= static_cast<int>(listCoins.size())) return;
    GameObject* c = listCoins[oldIndexCoins].get();
    if (!c) return;
    // An inactive last coin gives no depth to measure from, as at the start of a flight, so the
    // line begins anew with that same object.
    if (!c->activeSelf()) {
        Place(*c, static_cast<float>(indexLane) * kLaneWidth);
        NewLane();
        return;
    }
    // With the defaults 50 and 5, the next coin waits until the last one has come to a depth of 45
    // or less.
    if (c->transform()->position().z > farMaxItems - distance) return;
    int next = -1;
    for (int i = 0; i < static_cast<int>(listCoins.size()); ++i)
        if (GameObject* go = listCoins[i].get(); go && !go->activeSelf()) {
            next = i;
            break;
        }
    if (next < 0) return;
    float x = static_cast<float>(indexLane) * kLaneWidth;
    if (indexLane != oldLane) {
        // The first coin after a change sits midway between the lanes. One of the two is the
        // middle, so the other decides: from 0 to 1 gives 2.5, from -1 to 0 gives -2.5.
        x = 0.5f * kLaneWidth * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
        oldLane = indexLane;
    }
    Place(*listCoins[next], x);
    oldIndexCoins = next;
    runCoinLane += 1;

    // The count rises by one per coin, so this is met at most once in a lane. A jumper skips the
    // chance of percentItems.
    if (runCoinLane == RoundToInt(rangeChange.x * 0.5f) &&
        (Random::Range(0, 100) < percentItems || Modules::useJumper))
        PlaceItemsBesideLane();
    if (runCoinLane < totalCoinLane) return;
    oldLane = indexLane;
    // A side lane leads back to the middle, and the middle to either side at even odds, so coins
    // never cross two lanes at once.
    indexLane = indexLane == 0 ? (Random::Range(0, 2) == 0 ? -1 : 1) : 0;
    NewLane();
}

void HighItemsController::PlaceItemsBesideLane() {
    candidates_.clear();
    for (int i = 0; i < static_cast<int>(listItems.size()); ++i) {
        GameObject* go = listItems[i].get();
        if (!go || go->activeSelf()) continue;
        // Jetpacks and hoverbikes are offered in jumper mode only, not during a rocket or cable
        // flight.
        if (!Modules::useJumper)
            if (auto* item = go->GetComponent<ItemInformation>();
                item && (item->typeItem == TypeItems::jetpack || item->typeItem == TypeItems::hoverbike))
                continue;
        candidates_.push_back(i);
    }
    // 1 asks for an item in both lanes free of coins, 0 for one item. If 1 is drawn with fewer
    // than two candidates, nothing is laid.
    const int k = Modules::useJumper ? 1 : Random::Range(0, 2);
    int lanes[2];
    int count = 0;
    if (k == 1 && candidates_.size() >= 2) {
        // Coins in lane 1 give lanes 0 and -1; coins in lane 0 give -1 and 1.
        lanes[0] = indexLane == 0 ? -1 : 0;
        lanes[1] = indexLane == 0 ? 1 : -indexLane;
        count = 2;
    } else if (k == 0 && !candidates_.empty()) {
        lanes[0] = indexLane != 0 ? 0 : (Random::Range(0, 2) == 0 ? -1 : 1);
        count = 1;
    }
    for (int i = 0; i < count; ++i) {
        const int pick = Random::Range(0, static_cast<int>(candidates_.size()));
        Place(*listItems[candidates_[pick]], static_cast<float>(lanes[i]) * kLaneWidth);
        // Taking the pick out keeps one object from being placed in both lanes.
        candidates_.erase(candidates_.begin() + pick);
    }
}

// The count starts at 1 for the coin already laid. After a lane change that is the old lane's last
// coin, so a total of 15 brings 14 coins more. The upper end is excluded: 15 and 30 draw 15 to 29.
void HighItemsController::NewLane() {
    totalCoinLane = Random::Range(RoundToInt(rangeChange.x), RoundToInt(rangeChange.y));
    runCoinLane = 1;
}

// The effect becomes a child so that it travels with the item. With every effect busy, none is
// played.
void HighItemsController::PlayEffectCoin(GameObject* parent) {
    if (!parent) return;
    PlayParticle* effect = FreeEffect(listParCoins);
    if (!effect) return;
    effect->transform()->SetParent(parent->transform(), false);
    effect->transform()->SetLocalPosition(glm::vec3(0.0f));
    effect->Play(false);
}

// Left unparented at a world point, since the collected coin is switched off right afterwards.
void HighItemsController::PlayEffectEatCoins(const glm::vec3& point) {
    if (PlayParticle* effect = FreeEffect(listParEatCoins)) {
        effect->transform()->SetPosition(point);
        effect->Play(true);
    }
}

void HighItemsController::PlayEffectEatItems(const glm::vec3& point) {
    if (PlayParticle* effect = FreeEffect(listParEatItems)) {
        effect->transform()->SetPosition(point);
        effect->Play(false);
    }
}

void HighItemsController::Reflect(Reflector& r) {
    r.Field("heighItems", heighItems);
    r.Field("farMaxItems", farMaxItems);
    r.Field("rangeChange", rangeChange);
    r.Field("percentItems", percentItems);
    r.Field("listCoins", listCoins);
    r.Field("listItems", listItems);
    r.Field("listParCoins", listParCoins);
    r.Field("listParEatCoins", listParEatCoins);
    r.Field("listParEatItems", listParEatItems);
    r.Field("lockAllItem", lockAllItem);
    r.Field("oldIndexCoins", oldIndexCoins);
    r.Field("runCoinLane", runCoinLane);
    r.Field("totalCoinLane", totalCoinLane);
    r.Field("indexLane", indexLane);
    r.Field("oldLane", oldLane);
    r.Field("distance", distance);
    r.Method("ResetAllItems", &HighItemsController::ResetAllItems);
}

}  // namespace rw
