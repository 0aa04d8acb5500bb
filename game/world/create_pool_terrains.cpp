/*
 * Loads and checks the terrain templates, then copies them into a pool, one code per physics step.
 * Awake gathers the templates and must run before building, because FixedUpdate looks each code up
 * among them. CallStart rewinds the cursor indexI/indexJ and counts the work. FixedUpdate then
 * moves the cursor through listSceneTerrain, collecting a scene in listTerrainNow and filing it in
 * listUseTerrain when its last code is done. GetPercent and Scene read that progress from outside.
 */
#include "game/world/create_pool_terrains.h"

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/render/static_batch.h"
#include "engine/physics/physics.h"
#include "game/world/high_items_controller.h"
#include "game/world/move_to_magnet.h"
#include "game/world/terrain_information.h"
#include "game/world/track_rules.h"

namespace rw {

namespace {
// A piece that breaks the track's rules stops loading with its first fault.
void RequirePieceRules(const GameObject& piece, const std::string& file) {
    // Faults are collected in full so the message can say how many remain: three faults give the
    // first one's text plus " (and 2 more in the file)".
    std::vector<std::string> faults;
    CheckPieceRules(piece, file, faults);
    if (faults.empty()) return;
    const std::string more =
        faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more in the file)" : std::string();
    throw ContentError(faults.front() + more);
}
}  // namespace

void CreatePoolTerrains::Awake() {
    // The instances are parented to this object, so keeping it across a scene change keeps them
    // too.
    Engine::Current().DontDestroyOnLoad(gameObject());
    for (const Handle<GameObject>& h : listTypeTerrain)
        if (const GameObject* piece = h.get()) RequirePieceRules(*piece, "scene object " + transform()->Path());
    for (const std::string& file : listTypeTerrainFiles) {
        GameObject* piece = Content::LoadPrefab(file);
        RequirePieceRules(*piece, Content::Resolve(file));
        // Each piece's scenery is merged once here; every pooled copy shares it.
        StaticBatch::BuildAll(*piece);
        // Appended after the templates set in the scene, so those win in FindTemplate when a code
        // appears twice.
        listTypeTerrain.emplace_back(piece);
    }
}

void CreatePoolTerrains::CallStart() {
    indexI = indexJ = totalObject = runTime = 0;
    listTerrainNow.clear();
    listUseTerrain.clear();
    // Counted up front, since totalObject is both the divisor of GetPercent and the stop condition
    // of FixedUpdate.
    for (const auto& scene : listSceneTerrain) totalObject += static_cast<int>(scene.listTerrain.size());
    mesStart = true;
}

float CreatePoolTerrains::GetPercent() const {
    // An empty configuration has nothing to build: it is complete at once.
    if (totalObject == 0) return mesStart ? 1.0f : 0.0f;
    // With 12 codes in all and 3 handled, this gives 0.25.
    return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

const std::vector<Handle<GameObject>>* CreatePoolTerrains::Scene(int index) const {
    // A scene still being built has no entry yet and gives null. The pointer leads into
    // listUseTerrain, so don't hold it while the pool is growing or across CallStart.
    if (index < 0 || index >= static_cast<int>(listUseTerrain.size())) return nullptr;
    return &listUseTerrain[index].listTerrain;
}

GameObject* CreatePoolTerrains::FindTemplate(const std::string& code) const {
    for (const auto& h : listTypeTerrain)
        if (GameObject* t = h.get())
            if (auto* info = t->GetComponent<TerrainInformation>(); info && info->codeTerrain == code)
                return t;
    return nullptr;
}

void CreatePoolTerrains::FixedUpdate() {
    // While runTime is below totalObject a code is still left, so the loop below stops before
    // indexI passes the last scene.
    if (!mesStart || runTime >= totalObject) return;
    // Scenes without codes contribute nothing but still get their (empty) entry.
    while (indexJ == 0 && listSceneTerrain[indexI].listTerrain.empty()) {
        listUseTerrain.emplace_back();
        ++indexI;
    }
    // For scenes [A, B], [], [C], the steps make A, then B and file scene 0, then file the empty
    // scene 1, make C and file scene 2.
    const std::string& code = listSceneTerrain[indexI].listTerrain[indexJ];
    Handle<GameObject> made;
    if (GameObject* tpl = FindTemplate(code)) {
        GameObject* piece = Engine::Current().Instantiate(*tpl, transform(), false);
        piece->GetComponent<TerrainInformation>()->GetStart();
        piece->SetActive(false);
        Physics::PrebuildBodies(*piece);
        MoveToMagnet::KeepRoomForCoins(*piece);
        // Room for the air pick-ups a flight lays on the piece.
        if (const HighItemsController* air = HighItemsController::Instance())
            piece->transform()->ReserveChildren(piece->transform()->childCount() + air->listCoins.size() +
                                                air->listItems.size());
        made = piece;
    }
    // A code without a template leaves a null handle, which keeps the list parallel to its codes
    // and still counts as progress.
    listTerrainNow.push_back(made);
    runTime += 1;
    indexJ += 1;
    if (indexJ >= static_cast<int>(listSceneTerrain[indexI].listTerrain.size())) {
        listUseTerrain.emplace_back(std::move(listTerrainNow));
        // A moved-from vector has no guaranteed content, so it is cleared before the next scene
        // uses it.
        listTerrainNow.clear();
        indexJ = 0;
        indexI += 1;
        // Trailing scenes without codes get their entries too.
        while (runTime >= totalObject && indexI < static_cast<int>(listSceneTerrain.size())) {
            listUseTerrain.emplace_back();
            ++indexI;
        }
    }
}

void CreatePoolTerrains::Reflect(Reflector& r) {
    r.Field("listTypeTerrain", listTypeTerrain);
    r.Field("listTypeTerrainFiles", listTypeTerrainFiles);
    r.Field("listSceneTerrain", listSceneTerrain);
    r.Field("listUseTerrain", listUseTerrain);
    r.Field("totalObject", totalObject);
    r.Field("runTime", runTime);
    r.Field("mesStart", mesStart);
    r.Field("indexI", indexI);
    r.Field("indexJ", indexJ);
    r.Field("listTerrainNow", listTerrainNow);
    r.Method("CallStart", &CreatePoolTerrains::CallStart);
}

}  // namespace rw
