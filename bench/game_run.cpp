/*
 * Builds the game states that the benchmarks time. LoadMainScene ticks a fresh engine from the
 * loading scene into the main one; the three starters build on it, set static game state and tick
 * on into play. Modules is reset during loading, so the starters write to it only afterwards.
 */
#include "bench/game_run.h"

#include "app/all_components.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs.h"
#include "game/bot/bot_player.h"
#include "game/screens/auto_play.h"
#include "game/state/modules.h"
#include "game/world/terrain_controller.h"

namespace rw::bench {

std::unique_ptr<Engine> LoadMainScene(const Prepare& prepare) {
    auto engine = std::make_unique<Engine>();
    // Runs before the resets below, so anything it writes to Modules does not outlast them.
    if (prepare) prepare(*engine);
    RegisterAllComponents();
    Prefs::OpenInMemory();
    Modules::ResetForTests();
    Random::InitState(1);
    SceneManager::RegisterFile("Loading", "scenes/loading.json");
    SceneManager::RegisterFile("MainGame", "scenes/main_game.json");
    SceneManager::LoadScene("Loading");
    while (SceneManager::activeScene() != "MainGame") engine->Tick(kFrame);
    for (int i = 0; i < 3; ++i) engine->Tick(kFrame);
    return engine;
}

std::unique_ptr<Engine> StartTrackRun(const Prepare& prepare) {
    auto engine = LoadMainScene(prepare);
    if (GameObject* hero = Modules::mainCharacter.get()) hero->SetActive(false);
    Modules::gameGuide = "NO";
    TerrainController::OnMainCamera()->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = Modules::maxSpeedGame;
    // 3600 ticks of 1/60 s, one simulated minute.
    for (int i = 0; i < 60 * 60; ++i) engine->Tick(kFrame);
    return engine;
}

std::unique_ptr<Engine> StartBotRun(const Prepare& prepare) {
    BotPlayer::enabled = true;
    AutoPlay::enabled = true;
    auto engine = LoadMainScene(prepare);
    // Both flags stay set through loading and the three main-scene ticks, then are cleared so that
    // later scenes don't inherit them.
    BotPlayer::enabled = false;
    AutoPlay::enabled = false;
    Modules::speedGame = Modules::maxSpeedGame;
    for (int i = 0; i < 60 * 5; ++i) engine->Tick(kFrame);
    return engine;
}

std::unique_ptr<Engine> StartRunLoop() {
    AutoPlay::enabled = true;
    auto engine = LoadMainScene();
    // 300 ticks, five simulated seconds.
    for (int i = 0; i < 60 * 5; ++i) engine->Tick(kFrame);
    return engine;
}

}  // namespace rw::bench
