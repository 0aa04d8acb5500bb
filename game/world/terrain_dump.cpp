/*
 * Turns the track's current state into JSON for the state dump. AddTerrainDumpSection registers a
 * callback that finds the track and hands it to DumpTerrain, which adds a list of laid pieces to
 * the reflected fields. Nothing is kept between dumps.
 */
#include "game/world/terrain_dump.h"

#include "engine/core/state_dump.h"
#include "game/world/barrier_controller.h"
#include "game/world/item_information.h"
#include "game/world/terrain_controller.h"
#include "game/world/terrain_information.h"
#include "game/world/track_piece.h"

namespace rw {

namespace {
// Names of the live barriers and pick-ups shown on a piece.
void ShownContent(const TerrainInformation& info, nlohmann::json& barriers, nlohmann::json& items) {
    // Displays and insteads are both searched, since an instead may be the one showing. An object
    // counts only while it is active in the hierarchy and its startNow is set.
    for (const auto* list : {&info.listDisplays, &info.listInsteads})
        for (const auto& h : *list) {
            const GameObject* go = h.get();
            if (!go || !go->activeInHierarchy()) continue;
            if (auto* b = go->GetComponent<BarrierController>(); b && b->startNow) barriers.push_back(go->name());
            if (auto* i = go->GetComponent<ItemInformation>(); i && i->startNow) items.push_back(go->name());
        }
}
}  // namespace

nlohmann::json DumpTerrain(TerrainController& track) {
    nlohmann::json out = StateDump::Fields(track);
    nlohmann::json pieces = nlohmann::json::array();
    for (const auto& h : track.listShowTerrain) {
        const GameObject* piece = h.get();
        if (!piece) continue;
        const auto* info = piece->GetComponent<TerrainInformation>();
        // Explicit arrays make an empty list appear as [] rather than null.
        nlohmann::json barriers = nlohmann::json::array();
        nlohmann::json items = nlohmann::json::array();
        if (info) ShownContent(*info, barriers, items);
        pieces.push_back({{"code", info ? info->codeTerrain : ""},
                          {"depth", PieceDepth(*piece)},
                          {"barriers", std::move(barriers)},
                          {"items", std::move(items)}});
    }
    out["pieces"] = std::move(pieces);
    return out;
}

void AddTerrainDumpSection() {
    // The track is looked up at each dump and not captured, so the callback holds no pointer to a
    // destroyed one.
    StateDump::AddSection("terrain", [] {
        TerrainController* track = TerrainController::OnMainCamera();
        return track ? DumpTerrain(*track) : nlohmann::json(nullptr);
    });
}

}  // namespace rw
