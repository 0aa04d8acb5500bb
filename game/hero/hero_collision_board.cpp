// HeroController: the board takes a crash in the hero's place, clearing the
// track around it, and is lost.
#include "game/hero/hero_controller.h"
#include "game/hero/run_effects.h"
#include "game/state/modules.h"

namespace rw {

void HeroController::RebornSkis() {
    PlayEffect(Modules::parSkisCollider.get());
    Modules::PlayAudioClipFree(Modules::audioParColSkis, false);
    const GameObject* hero = Modules::mainCharacter.get();
    const glm::vec3 centre = (hero ? hero : gameObject())->transform()->position();
    ClearRoadAround(centre, Modules::rangeReborn * Modules::speedGame);
    LoseBoard();
    Modules::distanceEnemy = 2;
    statusHero = StatusHero::run;
}

void HeroController::LoseBoard() {
    if (!Modules::useSkis) return;
    // Its panel goes with it, at once: the next crash is the hero's.
    RemoveProgress(TypeItems::hoverboard);
    RemoveSkisItem(true);
}

}  // namespace rw
