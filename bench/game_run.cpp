#include "game_run.h"

#include "app/all_components.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs.h"
#include "game/state/modules.h"

namespace rwbench {

std::unique_ptr<rw::Engine> LoadMainScene() {
    auto engine = std::make_unique<rw::Engine>();
    rw::RegisterAllComponents();
    rw::Prefs::OpenInMemory();
    rw::Modules::ResetForTests();
    rw::Random::InitState(1);
    rw::SceneManager::RegisterFile("Loading", "scenes/loading.json");
    rw::SceneManager::RegisterFile("MainGame", "scenes/main_game.json");
    rw::SceneManager::LoadScene("Loading");
    while (rw::SceneManager::activeScene() != "MainGame") engine->Tick(kFrame);
    for (int i = 0; i < 3; ++i) engine->Tick(kFrame);
    return engine;
}

}  // namespace rwbench
