#include "game/world/run_starter.h"

#include "game/state/modules.h"
#include "game/world/terrain_controller.h"

namespace rw {

void RunStarter::Update() {
    SetEnabled(false);
    if (panelFakeCity) Modules::panelFakeCity = panelFakeCity;
    TerrainController* track = TerrainController::OnMainCamera();
    if (!track) return;
    // The run reset gathers the stored opponents of the coming run.
    if (Modules::listResources) Modules::listResources->SendMessage("LoadListEnemy");
    if (autoplay) {
        // The first-run guide needs its panel; a scene without one runs an
        // ordinary run (the stored guide flag is left as it is).
        if (!Modules::panelGameGuide) Modules::gameGuide = "NO";
        track->ResetTerrain();
        Modules::statusGame = StatusGame::play;
    } else {
        track->ResetTerrain();
    }
}

void RunStarter::Reflect(Reflector& r) {
    r.Field("panelFakeCity", panelFakeCity);
}

}  // namespace rw
