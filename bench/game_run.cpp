#include "game_run.h"

#include "app/all_components.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs.h"
#include "game/bot/bot_player.h"
#include "game/state/modules.h"
#include "game/world/run_starter.h"

namespace rwbench {

std::unique_ptr<rw::Engine> LoadMainScene(const std::function<void(rw::Engine&)>& prepare) {
    auto engine = std::make_unique<rw::Engine>();
    if (prepare) prepare(*engine);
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

std::unique_ptr<rw::Engine> StartBotRun(const std::function<void(rw::Engine&)>& prepare) {
    rw::BotPlayer::enabled = true;
    rw::RunStarter::autoplay = true;
    auto engine = LoadMainScene(prepare);
    rw::BotPlayer::enabled = false;
    rw::RunStarter::autoplay = false;
    rw::Modules::speedGame = rw::Modules::maxSpeedGame;
    for (int i = 0; i < 60 * 5; ++i) engine->Tick(kFrame);
    return engine;
}

}  // namespace rwbench
