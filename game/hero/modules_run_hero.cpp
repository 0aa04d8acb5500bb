// The run-flow operations of the shared state that act on the hero, the
// track and the pursuer: buying a continuation and storing the track position.
#include <cmath>

#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/run_effects.h"
#include "game/state/modules.h"
#include "game/world/terrain_controller.h"

namespace rw {

bool Modules::HandleReborn() {
    const int price = PriceSaveMe();
    if (totalKey < price) return false;
    totalKey -= price;
    SaveKey();
    HeroController* hero = HeroController::Main();
    if (hero) hero->ResetItemUse();
    RebornGame();
    if (hero) hero->ReStart();
    PlayEffect(parReborn.get());
    PlayAudioClipFree(audioParReborn, false);
    if (hero) ClearRoadAround(hero->transform()->position(), rangeReborn * speedGame);
    // The pursuer restarts behind the hero.
    if (EnemyController* pursuer = EnemyController::Main()) pursuer->ReStart(false);
    if (hero) hero->statusHero = StatusHero::run;
    return true;
}

void Modules::UpdateIndexRunTerrain() {
    TerrainController* track = TerrainController::OnMainCamera();
    if (!track) return;
    const HeroController* hero = HeroController::Main();
    const glm::vec4 point = track->GetPointRunTerrain(hero ? hero->GetGroundNear() : pointHeroTerrain);
    if (std::nearbyint(point.y) < 0) return;
    indexTypeTerrain = static_cast<int>(std::nearbyint(point.x));
    indexRunTerrain = static_cast<int>(std::nearbyint(point.y));
    pointRunTerrain = point.z;
    pointHeroTerrain = point.w;
    listCodeTerrain = track->listCodeTerrain;
    SaveIndexTypeTerrain();
    SaveIndexRunTerrain();
    SavePointRunTerrain();
    SavePointHeroTerrain();
    SaveCodeRunTerrain();
}

}  // namespace rw
