#include "game/state/load_data_game.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "game/state/modules.h"
#include "game/state/saved_fields.h"

namespace rw {

void LoadDataGame::Awake() { LoadAll(listResources); }

void LoadDataGame::Reflect(Reflector& r) { r.Field("listResources", listResources); }

void LoadDataGame::LoadAll(Handle<GameObject> resources) {
    // The screen's sleep already follows the system setting on the desktop.
    Time::SetTimeScale(1.0f);
    LoadFields({"SaveTotalUseGame"});
    if (Modules::totalUseGame == 0) {
        // The free-reward boxes count their first wait from the first start.
        Modules::SaveNewDateTime("GetSkis");
        Modules::SaveNewDateTime("GetKey");
    }
    Modules::totalUseGame = std::min(Modules::totalUseGame + 1, kMaxUseCount);
    SaveFields({"SaveTotalUseGame"});
    Modules::LoadDataSave();
    Modules::listResources = resources;
    Modules::AddDumpSection();
}

void RegisterStateComponents() {
    ComponentRegistry::Register<Modules>();
    ComponentRegistry::Register<LoadDataGame>();
}

}  // namespace rw
