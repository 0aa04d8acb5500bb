/*
 * Collects a piece's contents once and puts them back to their starting state at each placing.
 * GetStart fills the display and instead lists and records their positions under the same indexes.
 * Restart then resets everything at once or arms Update, which works through the lists a few
 * objects per frame using runReset, typeReset and startReset.
 */
#include "game/world/terrain_information.h"

#include "game/state/modules.h"
#include "game/world/barrier_controller.h"
#include "game/world/give_way.h"
#include "game/world/item_information.h"

namespace rw {

namespace {
void AppendChildren(GameObject* parent, std::vector<Handle<GameObject>>& out) {
    if (!parent) return;
    for (Transform* child : parent->transform()->children()) out.emplace_back(child->gameObject());
}

// Takes the members of each group and not the groups, so coins are reset one by one.
void AppendGrandChildren(GameObject* parent, std::vector<Handle<GameObject>>& out) {
    if (!parent) return;
    for (Transform* group : parent->transform()->children()) AppendChildren(group->gameObject(), out);
}

// A dead handle still gets a zero entry, which keeps positions and objects on matching indexes.
void RecordPositions(const std::vector<Handle<GameObject>>& objs, std::vector<glm::vec3>& out) {
    for (const auto& h : objs)
        out.push_back(h ? h->transform()->localPosition() : glm::vec3(0.0f));
}
}  // namespace

// Appends without clearing, so a second call would list the objects twice. It must run while they
// still stand at their starting positions, as those are what later resets restore.
void TerrainInformation::GetStart() {
    AppendChildren(containDisplays.get(), listDisplays);
    AppendChildren(containInsteads.get(), listInsteads);
    AppendGrandChildren(coinDisplays.get(), listDisplays);
    AppendGrandChildren(coinInsteads.get(), listInsteads);
    for (const auto& h : listObjectChilds) {
        GameObject* go = h.get();
        if (!go) continue;
        // A child that is itself a barrier or pick-up is listed directly; otherwise it is taken as
        // a holder and its children are listed.
        if (go->GetComponent<BarrierController>() || go->GetComponent<ItemInformation>())
            listDisplays.emplace_back(go);
        else
            AppendChildren(go, listDisplays);
    }
    RecordPositions(listDisplays, listOriginPointDisplays);
    RecordPositions(listInsteads, listOriginPointInsteads);
}

void TerrainInformation::ResetInstead(size_t i) {
    if (GameObject* go = listInsteads[i].get()) {
        go->SetActive(false);
        go->transform()->SetLocalPosition(listOriginPointInsteads[i]);
    }
}

// StartContent comes last, when the object is active and back in its place.
void TerrainInformation::ResetDisplay(size_t i) {
    if (GameObject* go = listDisplays[i].get()) {
        go->SetActive(true);
        go->transform()->SetLocalPosition(listOriginPointDisplays[i]);
        StartContent(*go);
    }
}

// Calling this during an unfinished spread reset starts over from the first instead, or, with
// handleSafe false, cancels the spread and finishes at once.
void TerrainInformation::Restart(bool handleSafe) {
    if (GameObject* side = objectTwoSide.get()) side->SetActive(Modules::reducedEffect != 2);
    if (handleSafe) {
        runReset = 0;
        typeReset = 0;
        startReset = true;
        return;
    }
    startReset = false;
    for (size_t i = 0; i < listInsteads.size(); ++i) ResetInstead(i);
    for (size_t i = 0; i < listDisplays.size(); ++i) ResetDisplay(i);
}

// Insteads are hidden before displays are brought back. Changing lists and finishing each use a
// turn: 25 insteads and 30 displays take 25 + 1 + 30 + 1 = 57 turns, so 6 frames at 10 per frame.
// handelPerTime must be above 0 or the reset makes no progress.
void TerrainInformation::Update() {
    if (!startReset) return;
    for (int turn = 0; turn < handelPerTime; ++turn) {
        if (typeReset == 0) {
            if (runReset < static_cast<int>(listInsteads.size())) {
                ResetInstead(static_cast<size_t>(runReset++));
            } else {
                runReset = 0;
                typeReset = 1;
            }
        } else if (runReset < static_cast<int>(listDisplays.size())) {
            ResetDisplay(static_cast<size_t>(runReset++));
        } else {
            runReset = 0;
            typeReset = 0;
            startReset = false;
            return;
        }
    }
}

void TerrainInformation::Reflect(Reflector& r) {
    r.Field("codeTerrain", codeTerrain);
    r.Field("lengthTerrain", lengthTerrain);
    r.Field("listTerrainRan", listTerrainRan);
    r.Field("percentRan", percentRan);
    r.Field("supportMenu", supportMenu);
    r.Field("objectTwoSide", objectTwoSide);
    r.Field("containDisplays", containDisplays);
    r.Field("containInsteads", containInsteads);
    r.Field("coinDisplays", coinDisplays);
    r.Field("coinInsteads", coinInsteads);
    r.Field("listObjectChilds", listObjectChilds);
    r.Field("listDisplays", listDisplays);
    r.Field("listInsteads", listInsteads);
    r.Field("listOriginPointDisplays", listOriginPointDisplays);
    r.Field("listOriginPointInsteads", listOriginPointInsteads);
    r.Field("runReset", runReset);
    r.Field("typeReset", typeReset);
    r.Field("startReset", startReset);
    r.Field("handelPerTime", handelPerTime);
    r.Method("GetStart", &TerrainInformation::GetStart);
}

}  // namespace rw
