/*
 * Lays the pieces of one scene end to end along the depth axis and chooses which piece comes next.
 * AddNewTerrain does the laying and works from shared state: the next index, the direction, the
 * depth for an empty track and the codes to replay. ResetTerrain, SetNewScene and SetBonusScene
 * therefore prepare that state, clear the track and only then lay a window of pieces. An active
 * piece counts as being on the track, and hiding it frees it for another laying. Two methods that
 * invoke themselves again by name change the run speed, and GetPointRunTerrain turns the track
 * into a position to save.
 */
#include "game/world/terrain_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/state/modules.h"
#include "game/world/create_pool_terrains.h"
#include "game/world/terrain_dump.h"
#include "game/world/terrain_information.h"
#include "game/world/track_piece.h"

namespace rw {

namespace {
// Overtaking badges alive at once: one lasts 1 s, and one may follow every 0.2 s.
constexpr size_t kKeptBadges = 5;
// A reserve and not a limit: beyond 64 pieces the list still grows, at the price of an allocation.
constexpr size_t kShownRoom = 64;

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
}  // namespace

TerrainController* TerrainController::OnMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->gameObject()->GetComponent<TerrainController>() : nullptr;
}

void TerrainController::Awake() { AddTerrainDumpSection(); }

void TerrainController::Start() {
    if (GameObject* pool = Modules::poolTerrains.get()) poolTerrains = pool->GetComponent<CreatePoolTerrains>();
    // Copied before anything changes them: the bonus road widens both windows by one, and the
    // resets copy these originals back. Values read from scene data into the two origin fields are
    // overwritten here.
    originMaxShowFront = maxShowTerrainFront;
    // Room for the pieces on the track however far it shows (the bonus road lays more).
    listShowTerrain.reserve(kShownRoom);
    originMaxShowBack = maxShowTerrainBack;
    // The overtaking badge, shown again and again during play, is made now.
    if (const GameObject* badge = effectAvatar.get()) Engine::Current().KeepCopies(*badge, kKeptBadges);
    if (GameObject* shown = containEffectAvatar.get())
        shown->transform()->ReserveChildren(shown->transform()->childCount() + kKeptBadges);
}

// Looked up anew on each call because indexScenesNow changes between scenes. Null means there is
// nothing to lay, and callers must check for it.
const std::vector<Handle<GameObject>>* TerrainController::SceneNow() const {
    const CreatePoolTerrains* pool = poolTerrains.get();
    return pool ? pool->Scene(indexScenesNow) : nullptr;
}

// The pieces are hidden before they are forgotten: AddNewTerrain takes only inactive pieces, so
// one left active would never be laid again.
void TerrainController::ClearTrack() {
    for (const auto& h : listShowTerrain)
        if (GameObject* go = h.get()) go->SetActive(false);
    listShowTerrain.clear();
}

// Lays at most one piece, then moves runCodeTerrain one step in the running direction. The step
// counts from the planned piece, not from an alternative laid in its place, and is taken even when
// nothing was laid, so an empty entry is passed over.
void TerrainController::AddNewTerrain(bool handleSafe) {
    const auto* scene = SceneNow();
    if (!scene) return;
    const int n = static_cast<int>(scene->size());
    if (runCodeTerrain >= n) {
        // While useBonus is set the road is not repeated, so past its last piece nothing more is
        // laid; otherwise the scene starts again at index 0.
        if (Modules::useBonus) return;
        runCodeTerrain = 0;
    } else if (runCodeTerrain < 0) {
        // The backward half of the bonus road is laid: turn around.
        runCodeTerrain = static_cast<int>(listShowTerrain.size());
        // Backward laying put each piece at a lower depth than the one before. Reversed, the list
        // ends with the deepest piece, where forward laying goes on. With pieces 4, 3, 2, 1, 0 on
        // the track the size is 5, which is also the next index ahead.
        std::reverse(listShowTerrain.begin(), listShowTerrain.end());
        CancelInvoke("UpdateSpeedBack");
        Modules::speedGame = oldSpeedGame;
        Modules::startBonusRoad = true;
        runFront = 1;
        // The index is no longer negative, so this inner call cannot turn around again.
        AddNewTerrain(handleSafe);
        Modules::ShowMessageBonusRoad(2);
        return;
    }
    // Must stand before the indexing below: in an empty scene the wrap above still gives index 0.
    if (n == 0) return;
    // The guide repeats the opening pieces: with a window of 4, index 4 becomes 0.
    if (Modules::gameGuide == "YES" && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;
    const int j = runCodeTerrain;
    int chosen = j;
    GameObject* here = (*scene)[j].get();
    if (runFront >= 1 && here) {
        const std::vector<std::string>& alts = here->GetComponent<TerrainInformation>()->listTerrainRan;
        int pick = -1;
        if (!listCodeTerrain.empty()) {
            const size_t cut = listCodeTerrain.find(';');
            const std::string_view first = std::string_view(listCodeTerrain).substr(0, cut);
            if (!alts.empty()) {
                auto it = std::find(alts.begin(), alts.end(), first);
                pick = it == alts.end() ? -1 : static_cast<int>(it - alts.begin());
            }
            // Removed only after the search, because `first` points into this string. "B02;A01"
            // loses four characters and leaves "A01"; the last code has no separator, so the whole
            // string goes. A code that is not among the alternatives is used up too, and the
            // planned piece is laid.
            listCodeTerrain.erase(0, cut == std::string::npos ? cut : cut + 1);
        } else if (Random::Range(0, 100) < here->GetComponent<TerrainInformation>()->percentRan &&
                   !alts.empty()) {
            // Drawn only when no codes are left to replay. The upper bound is exclusive, so the
            // result is a valid index.
            pick = Random::Range(0, static_cast<int>(alts.size()));
        }
        if (pick >= 0) {
            // Never from the window about to be laid, nor a piece on the track.
            const auto fits = [&](int k) {
                const GameObject* p = (*scene)[k].get();
                return p && !p->activeSelf() && p->GetComponent<TerrainInformation>()->codeTerrain == alts[pick];
            };
            int found = -1;
            // With j = 10 and a window of 4, entries 0 to 9 are tried first, then 14 onwards. The
            // first match wins; without one the planned piece stays.
            for (int k = 0; k < j && found < 0; ++k)
                if (fits(k)) found = k;
            for (int k = j + maxShowTerrainFront; k < n && found < 0; ++k)
                if (fits(k)) found = k;
            if (found >= 0) chosen = found;
        }
    }
    // A piece already on the track (a scene shorter than the track) is not
    // laid twice; an empty pool entry lays nothing.
    GameObject* piece = (*scene)[chosen].get();
    if (piece && !piece->activeSelf()) {
        float z = pointCodeTerrain;
        if (!listShowTerrain.empty()) {
            const GameObject& last = *listShowTerrain.back();
            const float dir = static_cast<float>(runFront);
            // Positions are centres, so half of each length separates them. After a piece at depth
            // 20 with length 10, one of length 6 goes to 20 + 5 + 3 = 28 forward, or to 12
            // backward. The last piece's depth is read now because the track keeps moving.
            z = PieceDepth(last) + dir * 0.5f * PieceLength(last) + dir * 0.5f * PieceLength(*piece);
        }
        piece->transform()->SetLocalPosition(glm::vec3(0.0f, 0.0f, z));
        piece->SetActive(true);
        piece->GetComponent<TerrainInformation>()->Restart(handleSafe);
        listShowTerrain.emplace_back(piece);
    }
    runCodeTerrain += runFront >= 1 ? 1 : -1;
}

// Lays a new scene from depth 0. A scene remembered by SetBonusScene takes precedence over
// `indexScene`; otherwise a negative `indexScene` draws a normal one. runCodeTerrain is not set
// here, so laying goes on from the index it holds.
void TerrainController::SetNewScene(int indexScene) {
    if (GameObject* city = Modules::panelFakeCity.get()) city->SetActive(true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    runFront = 1;
    ClearTrack();
    const int entry = indexScenesNow;
    if (oldIndexScenesNow != -1) {
        indexScenesNow = oldIndexScenesNow;
        oldIndexScenesNow = -1;
    } else {
        indexScenesNow = indexScene;
        if (indexScene < 0 && !listIndexScenesNormal.empty()) {
            // With no other normal scene configured the drawn one has to do.
            const bool other = std::any_of(listIndexScenesNormal.begin(), listIndexScenesNormal.end(),
                                           [entry](int s) { return s != entry; });
            const int count = static_cast<int>(listIndexScenesNormal.size());
            // With scenes {0, 2} and 2 just left, it draws until 0 comes up; with {2} alone it
            // draws once.
            do {
                indexScenesNow = listIndexScenesNormal[Random::Range(0, count)];
            } while (other && indexScenesNow == entry);
        }
    }
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(true);
}

// Starts the bonus road at its last piece and lays it backwards: with 12 pieces and a window of 5,
// indices 11 down to 7. The speed stays 0 until UpdateSpeedBack begins. Without bonus scenes the
// current track is left untouched.
void TerrainController::SetBonusScene() {
    if (listIndexScenesBonus.empty()) return;
    if (GameObject* city = Modules::panelFakeCity.get()) city->SetActive(false);
    // Counted from the originals, so repeated bonus roads do not widen the window further.
    maxShowTerrainFront = originMaxShowFront + 1;
    maxShowTerrainBack = originMaxShowBack + 1;
    // Saved before it is zeroed; AddNewTerrain restores it when the road turns around.
    oldSpeedGame = Modules::speedGame;
    Modules::speedGame = 0;
    runFront = -1;
    ClearTrack();
    oldIndexScenesNow = indexScenesNow;
    indexScenesNow = listIndexScenesBonus[Random::Range(0, static_cast<int>(listIndexScenesBonus.size()))];
    const auto* scene = SceneNow();
    runCodeTerrain = scene ? static_cast<int>(scene->size()) - 1 : -1;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
    Invoke("UpdateSpeedBack", Modules::timeShowChest);
}

// Invokes itself until the speed reaches 10: from 0, the 14th call gives 10.5 and ends the chain.
void TerrainController::UpdateSpeedBack() {
    Modules::speedGame += 0.75f;
    if (Modules::speedGame < 10.0f) Invoke("UpdateSpeedBack", 0.25f);
}

// Outside play it only waits. The limit is tested before the step, so the speed can pass it by one
// step until the next call sets it back. That call does not invoke another, which ends the chain
// until it is started anew, as ResetTerrain does.
void TerrainController::UpdateSpeedMap() {
    if (Modules::statusGame != StatusGame::play) {
        Invoke("UpdateSpeedMap", timeChangeSpeed);
    } else if (Modules::speedGame > Modules::maxSpeedGame) {
        Modules::speedGame = Modules::maxSpeedGame;
    } else {
        Modules::speedGame += stepSpeedMove;
        Invoke("UpdateSpeedMap", timeChangeSpeed);
    }
}

void TerrainController::ResetTerrain() {
    CancelInvoke("UpdateSpeedBack");
    // Cancelled because a new chain is started below; two at once would raise the speed twice as
    // often.
    CancelInvoke("UpdateSpeedMap");
    // A bonus road cut short must not make the next SetNewScene return to its old scene.
    oldIndexScenesNow = -1;
    if (GameObject* city = Modules::panelFakeCity.get()) city->SetActive(true);
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
    indexScenesNow = Modules::indexTypeTerrain;
    runCodeTerrain = Modules::indexRunTerrain;
    pointCodeTerrain = Modules::pointRunTerrain;
    listCodeTerrain = Modules::listCodeTerrain;
    runFront = 1;
    // The list must be empty before laying, or the first piece would join the old track instead of
    // taking the saved depth.
    ClearTrack();
    for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(i != 0);
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

// Gives zeros outside the normal scenes. As a side effect it replaces listCodeTerrain, either with
// the codes on the track or with nothing.
glm::vec4 TerrainController::GetPointRunTerrain(float groundNear) {
    if (!Contains(listIndexScenesNormal, indexScenesNow)) return glm::vec4(0.0f);
    const float x = static_cast<float>(indexScenesNow);
    listCodeTerrain.clear();
    const auto* scene = SceneNow();
    const int count = scene ? static_cast<int>(scene->size()) : 0;
    int first = runCodeTerrain - maxShowTerrainFront;
    // The next index minus the window is the first piece's index: 10 - 4 = 6. Next index 2 in a
    // scene of 20 gives -2, hence 18; in the guide, which repeats only the window, it gives 2.
    if (first < 0) first += Modules::gameGuide == "YES" ? maxShowTerrainFront : count;
    const float y = static_cast<float>(first);
    if (listShowTerrain.size() >= 2 && listShowTerrain[0] && listShowTerrain[1]) {
        const GameObject& f = *listShowTerrain[0];
        const GameObject& s = *listShowTerrain[1];
        const bool fMenu = f.GetComponent<TerrainInformation>()->supportMenu;
        const bool sMenu = s.GetComponent<TerrainInformation>()->supportMenu;
        const int k = first;
        // The exact depth is kept only if the first piece supports the menu and the second does
        // too or has its near edge at least destanShowMore ahead. A second piece of length 20 at
        // depth 30 starts at 20, which is enough for 15.
        if (!(fMenu && (sMenu || PieceDepth(s) >= 0.5f * PieceLength(s) + destanShowMore))) {
            if (fMenu) {
                GetListCodeTerrainNow();
                return {x, static_cast<float>(k), 0.0f, 0.0f};
            }
            // Falls back to the nearest earlier menu piece, at depth 0 and without codes. A null
            // scene has count 0, so the loop never reads it.
            for (int i = std::min(k - 1, count - 1); i >= 0; --i)
                if (const GameObject* p = (*scene)[i].get();
                    p && p->GetComponent<TerrainInformation>()->supportMenu)
                    return {x, static_cast<float>(i), 0.0f, 0.0f};
            return {x, -1.0f, 0.0f, 0.0f};
        }
    }
    float z = 0.0f;
    if (!listShowTerrain.empty() && listShowTerrain[0]) {
        z = PieceDepth(*listShowTerrain[0]);
        GetListCodeTerrainNow();
    }
    return {x, y, z, groundNear};
}

// Appends without clearing, so the caller empties the string first. The result, such as "A01;B02",
// is the form AddNewTerrain takes apart.
void TerrainController::GetListCodeTerrainNow() {
    for (size_t i = 0; i < listShowTerrain.size(); ++i) {
        const GameObject* p = listShowTerrain[i].get();
        if (!p) continue;
        if (!listCodeTerrain.empty()) listCodeTerrain += ';';
        listCodeTerrain += p->GetComponent<TerrainInformation>()->codeTerrain;
    }
}

}  // namespace rw

namespace rw {

void TerrainController::Reflect(Reflector& r) {
    r.Field("indexScenesNow", indexScenesNow);
    r.Field("listIndexScenesNormal", listIndexScenesNormal);
    r.Field("listIndexScenesBonus", listIndexScenesBonus);
    r.Field("maxShowTerrainFront", maxShowTerrainFront);
    r.Field("maxShowTerrainBack", maxShowTerrainBack);
    r.Field("originMaxShowFront", originMaxShowFront);
    r.Field("originMaxShowBack", originMaxShowBack);
    r.Field("runFront", runFront);
    r.Field("listShowTerrain", listShowTerrain);
    r.Field("runCodeTerrain", runCodeTerrain);
    r.Field("pointCodeTerrain", pointCodeTerrain);
    r.Field("listCodeTerrain", listCodeTerrain);
    r.Field("numEditSpeed", numEditSpeed);
    r.Field("pointBySpeed", pointBySpeed);
    r.Field("timeChangeSpeed", timeChangeSpeed);
    r.Field("stepSpeedMove", stepSpeedMove);
    r.Field("destanShowMore", destanShowMore);
    r.Field("effectAvatar", effectAvatar);
    r.Field("containEffectAvatar", containEffectAvatar);
    r.Field("poolTerrains", poolTerrains);
    r.Field("oldSpeedGame", oldSpeedGame);
    r.Field("oldIndexScenesNow", oldIndexScenesNow);
    r.Field("pointFirst", pointFirst);
    r.Field("distanEffect", distanEffect);
    r.Field("speedEffect", speedEffect);
    r.Field("oldTimeEffect", oldTimeEffect);
    r.Field("oldTimeLoad", oldTimeLoad);
    r.Method("ResetTerrain", &TerrainController::ResetTerrain);
    r.Method("SetNewScene", &TerrainController::SetNewScene);
    r.Method("SetBonusScene", &TerrainController::SetBonusScene);
    r.Method("AddNewTerrain", &TerrainController::AddNewTerrain);
    r.Method("GetListCodeTerrainNow", &TerrainController::GetListCodeTerrainNow);
    // Invoke and CancelInvoke use this name and the next as strings, so a rename must change those
    // calls too.
    r.Method("UpdateSpeedMap", &TerrainController::UpdateSpeedMap);
    r.Method("UpdateSpeedBack", &TerrainController::UpdateSpeedBack);
    r.Method("LoadImage", &TerrainController::LoadImage);
}

}  // namespace rw
